#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QTabWidget>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_work.h"
#include "engine/ui_services.h"
#include "shell/apply.h"
#include "shell/callback_table.h"
#include "shell/status_toolbar.h"
#include "shell_fixture.h"

namespace velkaspor {
namespace {

using testing::lines_of;
using testing::read_file;
using Startup = testing::ShellFixture;

TEST_F(Startup, MainWindowWithMenuToolbarStatusBarAndFifteenTabs) {
    ASSERT_TRUE(start());
    Dialog& main = DLG(101);
    EXPECT_EQ(main.title(), "Velkaspor - Version 0.10 - 01-dec-2025");
    QTabWidget* tabs = main.tab_control(1011);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 15);
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(tabs->tabText(k - 1).toStdString(), TAB_TITLES[static_cast<size_t>(k)]);
        // The tab shows the page (in the area that scrolls it when it is larger).
        EXPECT_TRUE(tabs->widget(k - 1)->isAncestorOf(DLG(PAGE_DIALOG_IDS[static_cast<size_t>(k)]).window()));
    }
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, 1);
    ASSERT_NE(main.menu_bar(), nullptr);
    EXPECT_EQ(main.menu_bar()->actions().size(), 5);
    EXPECT_TRUE(main.menu_item(30041)->isChecked());
    EXPECT_EQ(DLG(111).get_int(1119, Index::Count), 3);
    EXPECT_EQ(DLG(111).get_text(1119, 3), "Ignore exchange equations");
    EXPECT_EQ(DLG(118).get_text(1513, 2), "kcal / (K x mol)");
    ASSERT_TRUE(WINDOW_STATE.TOOLBAR);
    EXPECT_EQ(WINDOW_STATE.TOOLBAR->button_count(), 10);
    EXPECT_EQ(WINDOW_STATE.TOOLBAR->tip(6), "Analyze (CTRL+F5)");
    EXPECT_EQ(status_text(1), "Ready");
    EXPECT_EQ(status_text(2), "No data");
    EXPECT_EQ(status_text(3), (folder / "Velkaspor.ini").string());
    EXPECT_EQ(main.get_text(1006), "Untitled");
    // Every dialog of the table is set up; the hidden modeless ones exist hidden.
    for (const DialogRow& row : DIALOG_TABLE()) {
        EXPECT_TRUE(DLG(row.id).is_set_up()) << row.id;
        if (row.created == Creation::HiddenModeless) {
            EXPECT_TRUE(DLG(row.id).is_created()) << row.id;
            EXPECT_FALSE(DLG(row.id).is_visible()) << row.id;
        }
    }
    // Every tip is bound to its control.
    for (int i = 1; i <= 88; ++i) EXPECT_TRUE(TIP_TABLE[static_cast<size_t>(i)].window) << i;
    // A first start (no settings file, nothing loaded) says so.
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].title, "Velkaspor Warning");
    EXPECT_EQ(responder.boxes[0].text, "An empty (default) case is loaded - fill in data or load an existing case file");
}

TEST_F(Startup, LogHeaderAndScreenshotWithACaseLoaded) {
    ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
    auto lines = lines_of(log());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Velkaspor (Version 0.10) - started on ", 0), 0u);
    EXPECT_EQ(lines[0].size(), std::string("Velkaspor (Version 0.10) - started on ").size() + 18);
    EXPECT_EQ(lines[1], "  --- Error log ---");
    QWidget* w = DLG(101).window();
    QImage shot = w->grab().toImage();
    EXPECT_GE(shot.width(), 780);
    EXPECT_GE(shot.height(), 600);
    // Kept in the build tree for a look at the main window.
    EXPECT_TRUE(shot.save(QString::fromStdString((start_folder / "main_window.png").string())));
}

TEST_F(Startup, ExitWritesTheSettingsFileInItsFixedOrderAndEndsTheProgram) {
    ASSERT_TRUE(start());
    click(DLG(101), 30001);
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
    EXPECT_FALSE(LOG.is_open());
    auto lines = lines_of(read_file(ini()));
    std::vector<std::string> keys;
    for (const auto& l : lines) keys.push_back(l.find('=') == std::string::npos ? l : l.substr(0, l.find('=') + 1));
    const std::vector<std::string> expected{
        "[Velkaspor]", "Project[1]=", "Project[2]=", "Project[3]=", "Project[4]=", "Project[5]=", "Project[6]=",
        "Project[7]=", "Project[8]=", "Font=", "Fontsize=", "GraphicsFont=", "GraphicsFontsize=",
        "WindowFontsize=", "Left margin=", "Right margin=", "Top margin=", "Bottom margin=",
        "Graphic Setup formula=", "Refreshables formula=", "Reactions formula=", "Exchange Equation formula=",
        "Graphic Colours=", "Graphic Linetypes=", "My editor=", "My editor file=", "Show button tips=", "Debug=",
        "Window="};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(lines[9], "Font=Courier New");
    EXPECT_EQ(lines[14], "Left margin=2.0");
    EXPECT_EQ(lines[18], "Graphic Setup formula=  100");
    EXPECT_EQ(lines[22], "Graphic Colours=0 255 65280 16711680 16711935 32896 8388608 32896 0 ");
    EXPECT_EQ(lines[23], "Graphic Linetypes=1 1 1 1 1 1 1 1 ");
    // Fault guarded: the settings were written with CR LF line ends.
    EXPECT_EQ(read_file(ini()).find('\r'), std::string::npos);
}

TEST_F(Startup, ASecondCopySaysSoAndEnds) {
    LogFile first;
    ASSERT_EQ(first.open_exclusive((folder / "Velkaspor.log").string()), 0);
    first.line("first copy");
    EXPECT_FALSE(start());
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Unable to open the log file - Velkaspor may already be running");
    EXPECT_EQ(responder.boxes[0].title, "Velkaspor Warning");
    EXPECT_FALSE(DLG(124).is_set_up());  // no start-up window
    EXPECT_EQ(read_file(folder / "Velkaspor.log"), "first copy\n");  // its log left alone
}

// Fault guarded: a log file that was a FIFO kept the program from starting,
// waiting for ever for a reader.
TEST_F(Startup, ALogFileThatIsAFifoIsRefusedAtOnce) {
    const std::string log = (folder / "Velkaspor.log").string();
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    // Should the start wait on the FIFO, a reader comes after a while, so
    // that the test fails instead of hanging.
    std::atomic<bool> started{false};
    std::thread rescue([&] {
        for (int k = 0; k < 100 && !started; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!started) {
            const int fd = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    });
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_FALSE(start());
    started = true;
    rescue.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10)) << "the start waited on the FIFO";
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Unable to open the log file " + log + "\rIt is not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(log));
}

#ifdef VELKASPOR_PROGRAM
// The guard holds between processes: the program itself runs as the first
// copy, and a second start beside it is turned away without touching the
// first copy's log.
TEST_F(Startup, TheRunningProgramTurnsASecondCopyAway) {
    namespace fs = std::filesystem;
    // The program keeps its log in its own folder: a link to it in the test's folder.
    const fs::path program = folder / "velkaspor";
    std::error_code ec;
    fs::create_hard_link(VELKASPOR_PROGRAM, program, ec);
    if (ec) fs::copy_file(VELKASPOR_PROGRAM, program);
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(QString::fromStdString(program.string()),
                {QString::fromStdString(example("water_single_pulse.vkc"))});
    ASSERT_TRUE(first.waitForStarted());
    // Once it has loaded its case it is surely holding its log.
    std::string first_log;
    for (int i = 0; i < 1200 && first_log.find("- ok -") == std::string::npos && !first.waitForFinished(50); ++i)
        first_log = log();
    ASSERT_NE(first_log.find("- ok -"), std::string::npos) << first_log;
    EXPECT_FALSE(start());
    first.kill();
    first.waitForFinished();
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Unable to open the log file - Velkaspor may already be running");
    EXPECT_EQ(log(), first_log);
}
#endif

TEST_F(Startup, TheCaseOnTheCommandLineIsLoaded) {
    const std::string file = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({file, "ignored.vkc"}));
    // The case data hold the case.
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_TRUE(CASE_FLAGS.CASE_SAVED);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_FALSE(CASE_FLAGS.CASE_LOADING);
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 41);
    EXPECT_EQ(CASE_ARRAYS.REACTION_LINES(41).rfind("RE41:O3[-]+H[+]=OH+O2", 0), 0u) << CASE_ARRAYS.REACTION_LINES(41);
    EXPECT_EQ(CASE_PARAMETERS.TEND, 5.0E-6);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, file);
    EXPECT_FALSE(CASE_FILE.CASE_FILE_DATE.empty());
    EXPECT_EQ(PATHS.REPORT_FILE_PATH, (folder / "water_single_pulse.res").string());
    // Its log lines, status texts and place among the recent files.
    auto lines = lines_of(log());
    ASSERT_EQ(lines.size(), 5u) << log();
    EXPECT_EQ(lines[2], "------------------");
    EXPECT_EQ(lines[3], "Loading Case file " + file);
    EXPECT_EQ(lines[4], "- ok -");
    EXPECT_EQ(status_text(1), "Ready for Analysis");
    EXPECT_EQ(status_text(2), "Case file [water_single_pulse.vkc] loaded");
    EXPECT_EQ(DLG(101).get_text(1006), file);
    EXPECT_EQ(SETTINGS.RECENT_FILES[1], file);
    EXPECT_EQ(DLG(101).menu_item(30009)->text().toStdString(), "&1." + file);
    EXPECT_EQ(PROGRAM_TITLE, "Velkaspor - Version 0.10 01-dec-2025");  // for the report header
    EXPECT_TRUE(responder.boxes.empty());  // a case was loaded: no first-start word
}

// Fault guarded: a relative name stopped meaning the file once the load had
// moved the current folder to the case's, so the recent files and the
// settings file kept a name that no longer led to the case.
TEST_F(Startup, ARelativeNameIsKeptAsTheFileItNamedAndExitWritesItToTheSettings) {
    example("water_single_pulse.vkc");
    std::filesystem::create_directories(folder / "elsewhere");
    std::filesystem::current_path(folder / "elsewhere");
    const std::string file = (folder / "water_single_pulse.vkc").string();
    ASSERT_TRUE(start({"../water_single_pulse.vkc"}));
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, file);
    EXPECT_EQ(lines_of(log()).at(3), "Loading Case file " + file);
    click(DLG(101), 30001);
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
    EXPECT_FALSE(LOG.is_open());
    auto ini_lines = lines_of(read_file(ini()));
    ASSERT_GE(ini_lines.size(), 3u);
    EXPECT_EQ(ini_lines[0], "[Velkaspor]");
    EXPECT_EQ(ini_lines[1], "Project[1]=" + file);
    EXPECT_EQ(ini_lines[2], "Project[2]=");
}

TEST_F(Startup, AMostRecentCaseWithOneFaultIsReportedAndDropped) {
    const std::string file = write_case("faulty.vkc", "$Chemical reactions\nRE1: A = B ; A=1\n$Isotopes\nGG(Q)=1\n$End data\n");
    std::ofstream(ini(), std::ios::binary) << "[Velkaspor]\r\nProject[1]=" << file << "\r\nProject[2]=/a/other.vkc\r\n";
    ASSERT_TRUE(start());
    std::vector<std::string> texts;
    for (const BoxRequest& b : responder.boxes) texts.push_back(b.text);
    const std::vector<std::string> expected{
        "ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:\rGG(Q)=1",
        "Error in input: ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:\rGG(Q)=1\rCheck the whole case",
        "Error loading Case file " + file};
    EXPECT_EQ(texts, expected);
    // The reader's lines reach the program's log, then the outcome.
    auto lines = lines_of(log());
    const std::vector<std::string> tail(lines.begin() + 2, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"------------------", "Loading Case file " + file,
                                              "ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:", " - in line: GG(Q)=1",
                                              "Loading failed"}));
    EXPECT_FALSE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, "Untitled");
    EXPECT_EQ(status_text(2), "Empty case");
    EXPECT_EQ(DLG(101).get_text(1006), "Untitled");
    EXPECT_EQ(SETTINGS.RECENT_FILES[1], "/a/other.vkc");  // dropped from the head of the list
    EXPECT_TRUE(std::filesystem::exists(folder / "Velkaspor_errors.tmp"));  // the copy for the viewer
}

// Fault guarded (on a first start, without settings file): the word on the
// default case followed the reader's "all the useable data are loaded" and
// put the defaults over the data the reader had kept.
TEST_F(Startup, ACaseWithSeveralFaultsIsLeftToTheReadersSummary) {
    const std::string file = write_case("faults.vkc", "$Integration\nFOO=1\nBAR=2\nTEND=7\n$End data\n");
    ASSERT_TRUE(start({file}));
    ASSERT_FALSE(responder.boxes.empty());
    EXPECT_EQ(responder.boxes[0].text.rfind("2 error(s) found in input\rAll the useable data are loaded", 0), 0u);
    for (const BoxRequest& b : responder.boxes) {
        EXPECT_EQ(b.text.find("Error loading Case file"), std::string::npos);
        EXPECT_EQ(b.text.find("An empty (default) case is loaded"), std::string::npos);
    }
    auto lines = lines_of(log());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Loading failed"), 0);
    EXPECT_EQ(lines.at(4), "Unknown variable in line      2: \"FOO=1\"");
    // The case stays as the reader left it, under its own name.
    EXPECT_FALSE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_EQ(CASE_PARAMETERS.TEND, 7.0);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, file);
    EXPECT_EQ(status_text(2), "Case file: " + file);
}

TEST_F(Startup, AMissingMostRecentCaseGivesAnEmptyCaseWithoutAWord) {
    const std::string gone = (folder / "gone.vkc").string();
    std::ofstream(ini(), std::ios::binary) << "[Velkaspor]\r\nProject[1]=" << gone << "\r\n";
    ASSERT_TRUE(start());
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(status_text(2), "Empty case");
    EXPECT_EQ(DLG(101).get_text(1006), "Untitled");
    EXPECT_EQ(SETTINGS.RECENT_FILES[1], "");
    EXPECT_EQ(lines_of(log()).size(), 2u);
}

// Fault guarded: a name the system cannot look up (here a link to itself)
// threw out of the start-up timer and ended the program.
TEST_F(Startup, ANameThatCannotBeLookedUpCountsAsMissing) {
    const auto loop = folder / "loop.vkc";
    std::filesystem::create_symlink(loop, loop);
    ASSERT_TRUE(start({loop.string()}));
    EXPECT_EQ(status_text(2), "Empty case");
    EXPECT_EQ(DLG(101).get_text(1006), "Untitled");
}

TEST_F(Startup, AFolderGivenAsTheCaseCannotBeOpened) {
    ASSERT_TRUE(start({folder.string()}));
    ASSERT_GE(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[0].text, "Error opening input file :" + folder.string());
    EXPECT_EQ(responder.boxes[1].text, "Error loading Case file " + folder.string());
    EXPECT_EQ(lines_of(log()).back(), "Loading failed");
    EXPECT_EQ(status_text(2), "Empty case");
}

TEST_F(Startup, AJobFileOpensNothingUntilJobsCanBeRead) {
    auto file = folder / "steps.VKJ";
    std::ofstream(file) << "x\n";
    ASSERT_TRUE(start({file.string()}));
    EXPECT_EQ(status_text(2), "No data");
    EXPECT_EQ(DLG(101).get_text(1006), "Untitled");
    EXPECT_EQ(lines_of(log()).size(), 2u);
}

// Fault guarded: Exit and the restart without settings file used to be
// accepted while a run's worker thread still used the case data.
TEST_F(Startup, ExitAndRestartAreRefusedWhileARunIsActive) {
    ASSERT_TRUE(start());
    responder.boxes.clear();
    RUN_ACTIVE = true;
    click(DLG(101), 30001);
    click(DLG(101), 30027);
    DLG(101).command(2);
    EXPECT_FALSE(WINDOW_STATE.QUIT_POSTED);
    EXPECT_TRUE(LOG.is_open());
    EXPECT_FALSE(std::filesystem::exists(ini()));
    ASSERT_EQ(responder.boxes.size(), 3u);
    EXPECT_EQ(responder.boxes[0].text, "An analysis is running - stop it first (Stop Calculation)");
    // Other commands do nothing during a run; Stop passes.
    STOP_REQUESTED = false;
    DLG(108).set_flag(1114, true, Index::Enabled);
    VELKASPORAPPLY(DLG(108), 1114, Event::Click);
    EXPECT_TRUE(STOP_REQUESTED);
    click(DLG(101), 1014);
    EXPECT_TRUE(responder.dialogs.empty());
    RUN_ACTIVE = false;
    click(DLG(101), 30001);
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
}

TEST_F(Startup, ExitAsksForAChangedCaseAndCancelKeepsTheProgram) {
    ASSERT_TRUE(start());
    responder.boxes.clear();
    CASE_FLAGS.CASE_PRESENT = CASE_FLAGS.CASE_MODIFIED = true;
    DLG(101).set_text(1006, "/data/water.vkc");
    int saves = 0;
    bool save_succeeds = false;
    HOOKS.VELKASPORCASEFILE = [&saves, &save_succeeds](Dialog&, int id, Event) {
        saves += id == 30005;
        if (save_succeeds) CASE_FLAGS.CASE_MODIFIED = false;
    };
    responder.answer_box(ANSWER_CANCEL);
    click(DLG(101), 30001);
    EXPECT_FALSE(WINDOW_STATE.QUIT_POSTED);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Do you want to save the case file /data/water.vkc before leaving?");
    EXPECT_EQ(responder.boxes[0].buttons, BoxButtons::YesNoCancel);
    // Yes, but the case was not saved (save dialog cancelled, write failed):
    // leaving would lose the edits.
    responder.answer_box(ANSWER_YES);
    click(DLG(101), 30001);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(WINDOW_STATE.QUIT_POSTED);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    save_succeeds = true;
    responder.answer_box(ANSWER_YES);
    click(DLG(101), 30001);
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
}

TEST_F(Startup, StartWithoutIniFileRestartsTheLogAndIgnoresTheSettings) {
    std::ofstream(ini()) << "[Velkaspor]\r\nFontsize=14\r\n";
    ASSERT_TRUE(start());
    EXPECT_EQ(SETTINGS.PRINT_FONTS.report.size, "14");
    responder.boxes.clear();
    click(DLG(101), 30027);
    EXPECT_EQ(SETTINGS.PRINT_FONTS.report.size, "10");
    auto lines = lines_of(log());
    EXPECT_EQ(lines.size(), 2u);  // a fresh header only
    EXPECT_EQ(responder.boxes.size(), 1u);  // counts as a first start
}

TEST_F(Startup, MenuSwitchesAndAbout) {
    ASSERT_TRUE(start());
    click(DLG(101), 30033);
    EXPECT_FALSE(SETTINGS.SHOW_TIPS);
    EXPECT_FALSE(DLG(101).menu_item(30033)->isChecked());
    DLG(101).menu_item(30042)->trigger();
    EXPECT_EQ(SETTINGS.WINDOW_FONT_SIZE, 10);
    EXPECT_TRUE(DLG(101).menu_item(30042)->isChecked());
    EXPECT_FALSE(DLG(101).menu_item(30041)->isChecked());
    std::string version;
    responder.answer_dialog(103, [&version](Dialog& d) {
        version = d.get_text(1008).value_or("");
        click(d, 1);
    });
    click(DLG(101), 1014);
    EXPECT_EQ(version, "Version 0.10");
    responder.boxes.clear();
    click(DLG(101), 30026);  // a command without a routine
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Not yet programmed");
}

TEST_F(Startup, ButtonTipsAppearOverTheButtonAndGoAway) {
    ASSERT_TRUE(start());
    DLG(101).set_int(1011, 3);  // Concentrations
    QWidget* add = DLG(109).control(1042);
    Message m;
    m.kind = Message::MouseMove;
    m.widget = add;
    tips_on_message(m);
    EXPECT_GT(TIMER_IDS.T, 0);
    fire_pending_timers(1);
    ASSERT_NE(tip_box(), nullptr);
    EXPECT_EQ(TIP_STATE.TIP_TEXT, "Add a new concentration");
    EXPECT_EQ(TIP_STATE.height, 18);
    m.widget = DLG(109).control(1017);
    tips_on_message(m);
    EXPECT_EQ(tip_box(), nullptr);
}

TEST(SettingsFolder, ProgramFolderWhenWritableElseTheUserConfiguration) {
    auto base = std::filesystem::temp_directory_path() / ("velkaspor_cfg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    EXPECT_EQ(settings_folder(base.string(), "", "/home/x"), base.string() + "/");
    EXPECT_EQ(settings_folder("/nonexistent/velkaspor", (base / "xdg").string(), "/home/x"), (base / "xdg" / "velkaspor").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(base / "xdg" / "velkaspor"));
    EXPECT_EQ(settings_folder("/nonexistent/velkaspor", "", base.string()), (base / ".config" / "velkaspor").string() + "/");
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace velkaspor
