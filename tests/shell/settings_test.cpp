/*
 * Checks the settings file the shell keeps. VELKASPORINISAVE writes SETTINGS and the main window's
 * geometry, and read_settings_file parses them back. The reader falls back to defaults for
 * unreadable or out-of-range values and gathers unknown lines into one message box plus the log.
 * Each test starts the shell in its own fresh folder, then writes or edits the ini file before
 * reading it, so the file alone decides the result. Further tests cover the recent-files order
 * kept by SORT_PROJ, saving into a missing folder or over a FIFO, and split_path.
 */
#include <sys/stat.h>

#include <QAction>

#include "casemodel/case_file.h"
#include "shell/settings_file.h"
#include "shell_fixture.h"

namespace velkaspor {
namespace {

using testing::lines_of;
using testing::read_file;
using SettingsFile = testing::ShellFixture;

// Every setting is given a value other than its default and saved. SETTINGS and the window are
// then reset, so the read has to restore each value from the file.
TEST_F(SettingsFile, WrittenAndReadBackEverySettingComesBack) {
    ASSERT_TRUE(start());
    Settings& s = SETTINGS;
    // Index 0 stays empty; the listed files run from index 1, which is what Project[1] maps to.
    s.RECENT_FILES = {"", "/a/one.vkc", "/a/two.vkj", "/a/three.vkc", "", "", "", "", ""};
    s.PRINT_FONTS.report = {"DejaVu Sans Mono", "11"};
    s.PRINT_FONTS.graphics = {"DejaVu Serif", "9"};
    s.WINDOW_FONT_SIZE = 12;
    // Fault guarded: a margin of more than two decimals came back cut.
    s.PAGE_MARGINS = {1.5f, 2.25f, 0.1f, 1.234f};
    s.FORMULA_PANE_SIZES = {120, 130, 140, 150};
    s.CURVE_COLOURS = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.CURVE_LINE_TYPES = {0, 4, 3, 2, 1, 1, 2, 3, 4};
    s.MY_EDITOR = 2;
    s.MY_EDITOR_FILE = "/usr/bin/gedit";
    s.SHOW_TIPS = false;
    s.DEBUG_MODE = true;
    QWidget* w = WINDOW_STATE.MAIN_WINDOW;
    // The geometry is saved along with the settings and is checked against the reset geometry
    // after the read.
    w->setGeometry(-20, 40, 900, 700);
    const Settings written = s;
    VELKASPORINISAVE();
    SETTINGS = Settings{};
    w->setGeometry(10, 10, 100, 100);
    ASSERT_TRUE(read_settings_file());
    EXPECT_EQ(s.RECENT_FILES, (std::array<std::string, 9>{"", "/a/one.vkc", "/a/two.vkj", "/a/three.vkc", "", "", "", "", ""}));
    EXPECT_EQ(s.PRINT_FONTS.report.name, written.PRINT_FONTS.report.name);
    EXPECT_EQ(s.PRINT_FONTS.report.size, "11");
    EXPECT_EQ(s.PRINT_FONTS.graphics.name, "DejaVu Serif");
    EXPECT_EQ(s.WINDOW_FONT_SIZE, 12);
    EXPECT_EQ(s.PAGE_MARGINS, (std::array<float, 4>{1.5f, 2.25f, 0.1f, 1.234f}));
    EXPECT_EQ(s.FORMULA_PANE_SIZES, written.FORMULA_PANE_SIZES);
    EXPECT_EQ(s.CURVE_COLOURS, written.CURVE_COLOURS);
    EXPECT_EQ(s.CURVE_LINE_TYPES, written.CURVE_LINE_TYPES);
    EXPECT_EQ(s.MY_EDITOR, 2);
    EXPECT_EQ(s.MY_EDITOR_FILE, "/usr/bin/gedit");
    EXPECT_FALSE(s.SHOW_TIPS);
    EXPECT_TRUE(s.DEBUG_MODE);
    EXPECT_EQ(w->x(), 0);  // a negative left edge comes back at 0
    EXPECT_EQ(w->width(), 900);
    EXPECT_EQ(w->height(), 700);
    EXPECT_EQ(START_VALUES.FILE_TO_OPEN, "/a/one.vkc");  // the most recent file opens next time
    // The save goes through a .tmp file beside the ini, and none may remain afterwards.
    EXPECT_FALSE(std::filesystem::exists(folder / "Velkaspor.ini.tmp"));
}

TEST_F(SettingsFile, ValuesThatDoNotReadTakeTheirDefaultsOrStay) {
    ASSERT_TRUE(start());
    responder.boxes.clear();
    // Project[2] repeats Project[1] and Project[3] is Untitled. font=Arial differs from Font only
    // in case, and " Debug=Y" has a leading space, so keys are matched exactly and these two count
    // as unknown.
    std::ofstream(ini()) << "[Velkaspor]\r\n"
                            "Project[1]=/x/first.vkc\r\n"
                            "Project[2]=/x/first.vkc\r\n"
                            "Project[3]=Untitled\r\n"
                            "Project[4]=/x/second.vkc\r\n"
                            "Font=\r\n"
                            "WindowFontsize=6\r\n"
                            "Left margin=abc\r\n"
                            "Right margin=1.50\r\n"
                            "Graphic Colours=1 2 3\r\n"
                            "Show button tips=yes\r\n"
                            "font=Arial\r\n"
                            " Debug=Y\r\n"
                            "Window=1,2,3\r\n";
    // Set before the read so the check below can show that the three-number Graphic Colours line
    // changes nothing.
    SETTINGS.CURVE_COLOURS[1] = 77;
    ASSERT_TRUE(read_settings_file());
    const Settings& s = SETTINGS;
    EXPECT_EQ(s.RECENT_FILES[1], "/x/first.vkc");
    EXPECT_EQ(s.RECENT_FILES[2], "/x/second.vkc");  // repeated and Untitled entries dropped
    EXPECT_EQ(s.RECENT_FILES[3], "");
    EXPECT_EQ(START_VALUES.FILE_TO_OPEN, "/x/first.vkc");
    // The empty Font= keeps Courier New, WindowFontsize 6 becomes 8, the unreadable left margin
    // takes 2.0, and "1.50" reads as 1.5.
    EXPECT_EQ(s.PRINT_FONTS.report.name, "Courier New");
    EXPECT_EQ(s.WINDOW_FONT_SIZE, 8);
    EXPECT_EQ(s.PAGE_MARGINS[0], 2.0f);
    EXPECT_EQ(s.PAGE_MARGINS[1], 1.5f);
    EXPECT_EQ(s.CURVE_COLOURS[1], 77);
    EXPECT_FALSE(s.SHOW_TIPS);  // only an upper-case Y counts
    // Regression: one box per unknown line (hundreds for a damaged file).
    ASSERT_EQ(responder.boxes.size(), 1u);
    // Two or more unknown lines give one box with the count, the ini path and the log path; each
    // line itself goes to the log, in full.
    EXPECT_EQ(responder.boxes[0].text, "2 wrong ini-parameters in " + ini().string() +
                                           " were ignored; they are listed in the log file " + LOG.path());
    const std::string log = read_file(LOG.path());
    EXPECT_NE(log.find("Velkaspor.ini: Wrong ini-parameter: font=Arial\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Velkaspor.ini: Wrong ini-parameter:  Debug=Y\n"), std::string::npos) << log;

    // A single unknown line is named in its box.
    responder.boxes.clear();
    // With exactly one unknown line, the box quotes that line instead of giving a count.
    std::ofstream(ini()) << "[Velkaspor]\r\nfont=Arial\r\n";
    ASSERT_TRUE(read_settings_file());
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Wrong ini-parameter: font=Arial");
}

// Values had no upper bound: WindowFontsize=99999 made the program take
// 7 GB at every start, and Window= sizes overflowed. Each is replaced by
// its default, with a line in the log.
TEST_F(SettingsFile, ValuesBeyondWhatAScreenShowsTakeTheirDefaults) {
    ASSERT_TRUE(start());
    QWidget* w = WINDOW_STATE.MAIN_WINDOW;
    w->setGeometry(30, 40, 900, 700);
    const QRect before = w->geometry();
    // GraphicsFontsize 12.5 and a Graphic Setup formula of 150 are within their bounds and are
    // kept as written. The Window line, with extreme and zero sizes, is rejected as a whole.
    std::ofstream(ini()) << "[Velkaspor]\r\n"
                            "WindowFontsize=99999\r\n"
                            "Fontsize=500\r\n"
                            "GraphicsFontsize=12.5\r\n"
                            "Top margin=1E30\r\n"
                            "Bottom margin=-3\r\n"
                            "Reactions formula=99999\r\n"
                            "Graphic Setup formula=150\r\n"
                            "Window=-2147483647,2147483647,0,600,0,1,\r\n";
    ASSERT_TRUE(read_settings_file());
    const Settings& s = SETTINGS;
    EXPECT_EQ(s.WINDOW_FONT_SIZE, 8);
    EXPECT_EQ(s.PRINT_FONTS.report.size, "10");
    EXPECT_EQ(s.PRINT_FONTS.graphics.size, "12.5");
    EXPECT_EQ(s.PAGE_MARGINS[2], 2.0f);
    EXPECT_EQ(s.PAGE_MARGINS[3], 2.0f);
    EXPECT_EQ(s.FORMULA_PANE_SIZES[PANE_REACTIONS], 200);
    EXPECT_EQ(s.FORMULA_PANE_SIZES[PANE_GRAPHICS_SETUP], 150);
    EXPECT_EQ(w->geometry(), before) << "the window keeps its placement";
    // lines_of strips the CR, so whole log lines can be compared exactly.
    const std::vector<std::string> log = lines_of(read_file(LOG.path()));
    for (const char* line : {"Velkaspor.ini: WindowFontsize=99999 is out of range; 8 is used",
                             "Velkaspor.ini: Fontsize=500 is out of range; 10 is used",
                             "Velkaspor.ini: Top margin=1E30 is out of range; 2.0 is used",
                             "Velkaspor.ini: Bottom margin=-3 is out of range; 2.0 is used",
                             "Velkaspor.ini: Reactions formula=99999 is out of range; 200 is used",
                             "Velkaspor.ini: Window=-2147483647,2147483647,0,600,0,1, is out of range; the default "
                             "placement is used"})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line << "\n" << ::testing::PrintToString(log);
}

TEST_F(SettingsFile, OnlyTheHeaderCountsAsAStartWithSettingsAndFontSizeIsChecked) {
    ASSERT_TRUE(start());
    // The header line is enough for read_settings_file to return true. Font size 10 checks menu
    // item 30042 and unchecks 30041.
    std::ofstream(ini()) << "[Velkaspor]\r\nWindowFontsize=10\r\n";
    EXPECT_TRUE(read_settings_file());
    check_window_font_items();
    EXPECT_TRUE(DLG(101).menu_item(30042)->isChecked());
    EXPECT_FALSE(DLG(101).menu_item(30041)->isChecked());
    std::filesystem::remove(ini());
    // With no file, the read returns false.
    EXPECT_FALSE(read_settings_file());
}

TEST_F(SettingsFile, RecentFilesPutTheCurrentFileFirstAndRewriteTheMenu) {
    ASSERT_TRUE(start());
    // Slots 1 to 8 hold /f/1 to /f/8. A new path goes first and shifts the others down, so /f/8
    // drops out and /f/7 ends in slot 8. The first menu item becomes &1. followed by the path.
    for (int i = 1; i <= 8; ++i) SETTINGS.RECENT_FILES[static_cast<size_t>(i)] = "/f/" + std::to_string(i);
    CASE_FILE.CASE_FILE_PATH = "/f/new";
    SORT_PROJ(false);
    EXPECT_EQ(SETTINGS.RECENT_FILES[1], "/f/new");
    EXPECT_EQ(SETTINGS.RECENT_FILES[8], "/f/7");
    EXPECT_EQ(DLG(101).menu_item(30009)->text().toStdString(), "&1./f/new");
    // A path already in the list moves to the front from its old place: /f/5 leaves slot 6, and
    // /f/6 stays in slot 7.
    CASE_FILE.CASE_FILE_PATH = "/f/5";
    SORT_PROJ(false);
    EXPECT_EQ(SETTINGS.RECENT_FILES[1], "/f/5");
    EXPECT_EQ(SETTINGS.RECENT_FILES[2], "/f/new");
    EXPECT_EQ(SETTINGS.RECENT_FILES[7], "/f/6");
    // Untitled is never added, so the order stays as it was.
    CASE_FILE.CASE_FILE_PATH = "Untitled";
    SORT_PROJ(false);
    EXPECT_EQ(SETTINGS.RECENT_FILES[1], "/f/5");
}

// Regression: a settings file that could not be made was skipped without a
// word, and the session's settings were lost at Exit.
TEST_F(SettingsFile, AFolderThatCannotTakeTheFileIsNamedInAWarning) {
    ASSERT_TRUE(start());
    // The ini path points into a folder that is not there; the save must say so and must not
    // create the folder.
    PATHS.INI_FILE_PATH = (folder / "missing" / "Velkaspor.ini").string();
    responder.boxes.clear();
    VELKASPORINISAVE();
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text,
              "Unable to save the setup to " + PATHS.INI_FILE_PATH + "\rThe folder does not exist");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// Regression: the settings were renamed over whatever held the file's name,
// a FIFO or a device too.
TEST_F(SettingsFile, ANameThatIsNoRegularFileIsNotRenamedOver) {
    ASSERT_TRUE(start());
    // With a FIFO at the ini's name, the save refuses with a box, the FIFO keeps its type, and no
    // .part file is left behind.
    PATHS.INI_FILE_PATH = (folder / "fifo.ini").string();
    ASSERT_EQ(::mkfifo(PATHS.INI_FILE_PATH.c_str(), 0644), 0);
    responder.boxes.clear();
    VELKASPORINISAVE();
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text,
              "Unable to save the setup to " + PATHS.INI_FILE_PATH + "\rIt is not a regular file");
    EXPECT_EQ(std::filesystem::symlink_status(PATHS.INI_FILE_PATH).type(), std::filesystem::file_type::fifo);
    const auto temporaries = [this] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().extension() == ".part";
        return n;
    };
    EXPECT_EQ(temporaries(), 0);

    // Regression: a FIFO left at the temporary name held the program at its
    // open, and was then removed: it is a file of someone's, and stays.
    PATHS.INI_FILE_PATH = (folder / "plain.ini").string();
    ASSERT_EQ(::mkfifo((PATHS.INI_FILE_PATH + ".tmp").c_str(), 0644), 0);
    responder.boxes.clear();
    VELKASPORINISAVE();
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(PATHS.INI_FILE_PATH));
    EXPECT_TRUE(std::filesystem::is_fifo(PATHS.INI_FILE_PATH + ".tmp"));
    EXPECT_EQ(temporaries(), 0);
}

// Start-up decides by the extension whether a file is a job, and puts the
// report beside the file.
TEST(SplitPath, FolderNameAndExtension) {
    // The directory keeps its trailing slash, and the extension keeps its dot and letter case.
    SplitPath p = split_path("/home/u/cases/water.VKJ");
    EXPECT_EQ(p.DIRECTORY, "/home/u/cases/");
    EXPECT_EQ(p.NAME, "water");
    EXPECT_EQ(p.EXTENSION, ".VKJ");
    EXPECT_EQ(split_path("plain").EXTENSION, "");
    // A name whose only dot is the leading one is all name, with no extension.
    EXPECT_EQ(split_path("/x/.hidden").NAME, ".hidden");
}

}  // namespace
}  // namespace velkaspor
