// The File menu's case commands in the program as main() assembles it: Save
// case as, Load case, the recent files, New case, and the "save first?"
// questions of Exit, the close box and Load job, which go on only once the
// case is on disk.
#include <sys/stat.h>

#include <QAction>
#include <QFont>
#include <QWidget>

#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "platform/bars.h"
#include "program_fixture.h"
#include "shell/log_file_window.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int MAIN = 101, CASE_PATH_LABEL = 1006, CASE_FILE_TITLE = 1099;
constexpr int NEW_CASE = 30022, LOAD_CASE = 30002, SAVE_CASE_AS = 30005, FIRST_RECENT = 30009, EXIT = 30001,
              LOAD_JOB = 30045, SAVE_JOB_AS = 30046, SHOW_PRESENT_CASE = 30019;
constexpr int CONC_PAGE = 109, CONC_LIST = 1017, CONC_EDITOR = 115, SPECIES = 1083, VALUE = 1073;
constexpr int EDIT = 1039, ADD = 1042, OK = 1;
constexpr int NEW_JOB = 1046, JOB_PAGE = 154, JOB_LIST = 1479, ADD_STEP = 1056;

std::string text(int dialog, int id, int index = Index::Value) { return DLG(dialog).get_text(id, index).value_or("?"); }
std::string menu_text(int id) { return DLG(MAIN).menu_item(id)->text().toStdString(); }
bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The lines of two texts that differ (line by line; a missing line counts).
std::vector<std::string> changed_lines(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = lines_of(before), b = lines_of(after);
    std::vector<std::string> changed;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
        if (x != y) changed.push_back(x + " -> " + y);
    }
    return changed;
}

class FileMenu : public ProgramFixture {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::string disk(const std::string& name) const { return read_file(folder / name); }

    // Takes the program down as the fixture does and starts it again.
    void restart(std::vector<std::string> arguments = {}) {
        stop();
        ASSERT_TRUE(start(std::move(arguments)));
    }
    void command(int id) {
        click(main_window(), id);
        settle();
    }
    void save_as(const std::string& chosen) {
        responder.answer_file(chosen);
        command(SAVE_CASE_AS);
    }
    void load(const std::string& chosen) {
        responder.answer_file(chosen);
        command(LOAD_CASE);
    }
    // The Concentrations page's entries, as the user sees them (without the
    // line that says there are none).
    std::vector<std::string> concentrations() {
        show_page(TAB_CONCENTRATIONS);
        std::vector<std::string> e;
        const int n = DLG(CONC_PAGE).get_int(CONC_LIST, Index::Count).value_or(0);
        for (int i = 1; i <= n; ++i) {
            const std::string row = text(CONC_PAGE, CONC_LIST, i);
            if (!has(row, "no concentrations specified")) e.push_back(row);
        }
        return e;
    }
    // Gives the start concentration of SPECIES the value VALUE through the
    // page's editor.
    void edit_concentration(const std::string& species, const std::string& value) {
        const std::vector<std::string> rows = concentrations();
        int row = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (has(rows[i], "(" + species + ")")) row = static_cast<int>(i) + 1;
        ASSERT_GT(row, 0) << species << " is not on the Concentrations page";
        choose(DLG(CONC_PAGE), CONC_LIST, row);
        responder.answer_dialog(CONC_EDITOR, [value](Dialog& d) {
            type_text(d, VALUE, value);
            click(d, OK);
        });
        click(DLG(CONC_PAGE), EDIT);
        settle();
        ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    }
    void add_concentration(const std::string& species, const std::string& value) {
        show_page(TAB_CONCENTRATIONS);
        responder.answer_dialog(CONC_EDITOR, [species, value](Dialog& d) {
            type_text(d, SPECIES, species);
            type_text(d, VALUE, value);
            click(d, OK);
        });
        click(DLG(CONC_PAGE), ADD);
        settle();
    }
    // The example case as the program writes it, under NAME, and the
    // program started on it.
    std::string written_example(const std::string& name) {
        const std::string source = example("water_single_pulse.vkc");
        if (!start({source})) return "";
        save_as(path(name));
        restart({path(name)});
        return path(name);
    }
};

TEST_F(FileMenu, SaveCaseAsWritesTheEditedCaseUnderTheNewNameOnly) {
    const std::string original = written_example("original.vkc");
    ASSERT_EQ(text(MAIN, CASE_PATH_LABEL), original);
    const std::string before = disk("original.vkc");
    ASSERT_TRUE(has(before, "CON(O2)"));

    edit_concentration("O2", "3.75E-4");
    EXPECT_EQ(text(MAIN, CASE_FILE_TITLE), "Case file   *");
    responder.files.clear();
    save_as(path("edited"));  // no extension: ".vkc" is added
    ASSERT_EQ(responder.files.size(), 1u);
    EXPECT_TRUE(responder.files[0].save);
    EXPECT_EQ(responder.files[0].title, "Save Velkaspor case");
    EXPECT_EQ(responder.files[0].filter, "Velkaspor case (*.vkc)|*.vkc|Any file|*.*||");
    EXPECT_EQ(responder.files[0].start, original);

    // One line differs: the edited concentration. The original is untouched.
    const std::vector<std::string> changed = changed_lines(before, disk("edited.vkc"));
    ASSERT_EQ(changed.size(), 1u) << ::testing::PrintToString(changed);
    EXPECT_TRUE(has(changed[0], "CON(O2)") && has(changed[0], "3.75")) << changed[0];
    EXPECT_EQ(disk("original.vkc"), before);
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), path("edited.vkc"));
    EXPECT_EQ(text(MAIN, CASE_FILE_TITLE), "Case file");
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(status_text(2), "Case file [edited.vkc] loaded");
    EXPECT_EQ(menu_text(FIRST_RECENT), "&1." + path("edited.vkc"));

    // Started again on the saved file, the page shows the value.
    restart({path("edited.vkc")});
    bool shown = false;
    for (const std::string& row : concentrations()) shown = shown || (has(row, "(O2)") && has(row, "3.75"));
    EXPECT_TRUE(shown) << ::testing::PrintToString(concentrations());
}

// Regression guard: the case writer renames its finished file into place;
// a chosen name that is a FIFO or a folder is refused, named with the
// cause, and left as it was, and the case stays the changed one it was.
TEST_F(FileMenu, SaveCaseAsNeverReplacesANameThatIsNoRegularFile) {
    const std::string water = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({water}));
    edit_concentration("O2", "3.75E-4");
    const std::string fifo = path("fifo.vkc"), folder_name = path("folder.vkc");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(folder_name);
    for (const auto& [chosen, type] : {std::pair{fifo, std::filesystem::file_type::fifo},
                                       std::pair{folder_name, std::filesystem::file_type::directory}}) {
        responder.boxes.clear();
        save_as(chosen);
        ASSERT_EQ(responder.boxes.size(), 1u) << chosen;
        EXPECT_EQ(responder.boxes[0].text, "Error saving Velkaspor Case " + chosen + "\rIt is not a regular file");
        EXPECT_EQ(std::filesystem::symlink_status(chosen).type(), type) << chosen;
        EXPECT_FALSE(std::filesystem::exists(chosen + ".part")) << chosen;
        EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), water);
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    }
    // The same case goes to a plain file at once.
    save_as(path("plain.vkc"));
    EXPECT_TRUE(has(disk("plain.vkc"), "3.75"));
}

TEST_F(FileMenu, ExitYesSavesTheChangeAndOnlyIt) {
    const std::string original = written_example("original.vkc");
    const std::string before = disk("original.vkc");
    edit_concentration("H[+]", "2.5E-7");
    responder.boxes.clear();
    responder.answer_box(ANSWER_YES);
    responder.answer_file(original);
    command(EXIT);
    ASSERT_FALSE(responder.boxes.empty());
    EXPECT_EQ(responder.boxes[0].text, "Do you want to save the case file " + original + " before leaving?");
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
    const std::vector<std::string> changed = changed_lines(before, disk("original.vkc"));
    ASSERT_EQ(changed.size(), 1u) << ::testing::PrintToString(changed);
    EXPECT_TRUE(has(changed[0], "CON(H[+])") && has(changed[0], "2.5")) << changed[0];
}

// "Yes, save first" once meant leaving (or loading over the edits) even when
// the save dialog was cancelled or the file could not be written.
TEST_F(FileMenu, SaveFirstGoesOnOnlyWhenTheCaseWasSaved) {
    const std::string original = written_example("original.vkc");
    const std::string before = disk("original.vkc");
    responder.answer_box(ANSWER_YES);  // New Job: the present case is its first step
    command(NEW_JOB);
    ASSERT_EQ(DLG(JOB_PAGE).get_int(JOB_LIST, Index::Count).value_or(0), 2);  // header and step 1
    edit_concentration("O2", "3.75E-4");
    struct Step {
        const char* what;
        int dialog, command;
        std::string chosen;  // answer of the save dialog: cancelled, unwritable
    };
    const Step steps[] = {
        {"Exit, save cancelled", MAIN, EXIT, ""},
        {"Exit, save failed", MAIN, EXIT, path("no such folder/edited.vkc")},
        {"close box, save cancelled", MAIN, 2, ""},
        {"Load case, save cancelled", MAIN, LOAD_CASE, ""},
        {"Load job, save cancelled", MAIN, LOAD_JOB, ""},
        {"job page, Add step, save cancelled", JOB_PAGE, ADD_STEP, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        responder.boxes.clear();
        responder.files.clear();
        responder.answer_box(ANSWER_YES);
        responder.answer_file(s.chosen);
        if (s.command == 2) close_window(main_window());
        else click(DLG(s.dialog), s.command);
        settle();
        EXPECT_EQ(DLG(JOB_PAGE).get_int(JOB_LIST, Index::Count).value_or(0), 2);
        EXPECT_FALSE(WINDOW_STATE.QUIT_POSTED);
        EXPECT_TRUE(LOG.is_open());
        // Only the save dialog was shown: no file was chosen to load over the case.
        ASSERT_EQ(responder.files.size(), 1u);
        EXPECT_TRUE(responder.files[0].save);
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), original);
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, original);
        EXPECT_EQ(text(MAIN, CASE_FILE_TITLE), "Case file   *");
        EXPECT_EQ(disk("original.vkc"), before);
        bool kept = false;
        for (const std::string& row : concentrations()) kept = kept || (has(row, "(O2)") && has(row, "3.75"));
        EXPECT_TRUE(kept);
        if (!s.chosen.empty()) {
            ASSERT_GE(responder.boxes.size(), 2u);
            EXPECT_EQ(responder.boxes[1].text,
                      "Error saving Velkaspor Case " + s.chosen + "\rThe folder does not exist");
        }
    }
}

// Fault guarded: a field the page in front refused ("Time of final Radiation
// must be > 0.0") held up Load case, New case and Exit: the user could not
// leave the case before typing a time. The page still says what it refuses,
// and the changed case is still offered for saving.
TEST_F(FileMenu, AFieldThePageRefusesHoldsUpNoCommandThatLeavesTheCase) {
    constexpr int TOTAL_DURATION = 1034;
    const std::string water = example("water_single_pulse.vkc");
    const std::string gamma = example("gamma_steady_state.vkc");
    const std::string text_of_water = disk("water_single_pulse.vkc");
    struct Leave {
        int id;
        const char* ending;
    };
    ASSERT_TRUE(start({water}));
    const Leave commands[] = {{LOAD_CASE, " before loading another?"},
                              {NEW_CASE, " before starting a new case?"},
                              {EXIT, " before leaving?"}};
    for (const Leave& l : commands) {
        SCOPED_TRACE(l.ending);
        type_text(show_page(TAB_IRRADIATION), TOTAL_DURATION, "0");
        settle();
        responder.boxes.clear();
        responder.press_enter();          // the page's warning
        responder.answer_box(ANSWER_NO);  // save the changed case first? No
        if (l.id == LOAD_CASE) responder.answer_file(gamma);
        command(l.id);
        EXPECT_EQ(box_texts(), (std::vector<std::string>{"Time of final Radiation must be > 0.0",
                                                        "Do you want to save the case file " + water + l.ending}));
        if (l.id == EXIT) {
            EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
        } else {
            EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, l.id == LOAD_CASE ? gamma : std::string("Untitled"));
        }
        EXPECT_EQ(disk("water_single_pulse.vkc"), text_of_water);
        restart({water});
    }
}

TEST_F(FileMenu, LoadCaseOpensTheChosenCaseAndACancelledDialogChangesNothing) {
    const std::string water = example("water_single_pulse.vkc");
    const std::string gamma = example("gamma_steady_state.vkc");
    ASSERT_TRUE(start({water}));
    edit_concentration("O2", "3.75E-4");
    JOB_FLAGS.JOB_MODIFIED = true;

    // Cancelled: the case stays as it is, changed, and so do the flags.
    responder.boxes.clear();
    responder.files.clear();
    responder.answer_box(ANSWER_NO);
    load("");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Do you want to save the case file " + water + " before loading another?");
    ASSERT_EQ(responder.files.size(), 1u);
    EXPECT_FALSE(responder.files[0].save);
    EXPECT_EQ(responder.files[0].title, "Velkaspor input");
    EXPECT_EQ(responder.files[0].filter,
              "Velkaspor case (*.vkc,*.dat)|*.vkc;*.dat|Velkaspor job (*.vkj)|*.vkj|Any file|*.*||");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_TRUE(JOB_FLAGS.JOB_MODIFIED);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, water);
    EXPECT_EQ(text(MAIN, CASE_FILE_TITLE), "Case file   *");
    responder.files.clear();
    responder.answer_file("");
    command(LOAD_JOB);
    EXPECT_TRUE(JOB_FLAGS.JOB_MODIFIED);
    JOB_FLAGS.JOB_MODIFIED = false;

    // Chosen: the case is loaded in place of the changed one.
    responder.answer_box(ANSWER_NO);
    load(gamma);
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), gamma);
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(text(MAIN, CASE_FILE_TITLE), "Case file");
    EXPECT_EQ(status_text(1), "Ready for Analysis");
    EXPECT_EQ(status_text(2), "Case file [gamma_steady_state.vkc] loaded");
    EXPECT_TRUE(has(log(), "Loading Case file " + gamma + "\n- loaded -"));
    EXPECT_EQ(PATHS.REPORT_FILE_PATH, path("gamma_steady_state.res"));
    EXPECT_EQ(DLG(MAIN).get_int(1011).value_or(0), 1);
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, 1);
    std::vector<std::string> rows = concentrations();
    for (const std::string& row : rows) EXPECT_FALSE(has(row, "3.75")) << row;
    EXPECT_EQ(menu_text(FIRST_RECENT), "&1." + gamma);
    EXPECT_EQ(menu_text(FIRST_RECENT + 1), "&2." + water);
}

// A job file chosen in the case's Open dialog (its extension in any letter
// case) is loaded as a job; the question before it names the present case.
TEST_F(FileMenu, LoadCaseHandsAJobFileToTheJobCommands) {
    const std::string water = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({water}));
    responder.answer_box(ANSWER_YES);  // New Job: the present case is its first step
    command(NEW_JOB);
    responder.answer_file(path("pulse.VKJ"));
    command(SAVE_JOB_AS);
    ASSERT_TRUE(std::filesystem::exists(folder / "pulse.VKJ"));
    command(NEW_CASE);
    add_concentration("O2", "2.5E-4");

    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);  // do not save the new case before loading
    responder.answer_box(ANSWER_NO);  // ... nor before leaving it for the job
    load(path("pulse.VKJ"));
    ASSERT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[0].text, "Do you want to save the case file Untitled before loading another?");
    EXPECT_EQ(responder.boxes[1].text, "Do you want to save the case file Untitled before leaving?");
    EXPECT_TRUE(JOB_FLAGS.JOB_PRESENT);
    EXPECT_EQ(JOB_FLAGS.JOB_FILE_PATH, path("pulse.VKJ"));
    EXPECT_EQ(status_text(2), "Job file [pulse.VKJ] loaded");
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), water);
}

TEST_F(FileMenu, RecentFilesNameTheLastCasesOpenThemAndDropARemovedOne) {
    ASSERT_TRUE(start());
    const std::string text_of_case = read_file(std::filesystem::path(VELKASPOR_EXAMPLES) / "gamma_steady_state.vkc");
    for (const char* name : {"a.vkc", "b.vkc", "c.vkc", "d.vkc"}) load(write_case(name, text_of_case));
    const std::vector<std::string> listed{path("d.vkc"), path("c.vkc"), path("b.vkc"), path("a.vkc")};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(menu_text(FIRST_RECENT + k - 1), "&" + std::to_string(k) + "." + listed[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(menu_text(FIRST_RECENT + 4), "&5.");
    // Entries without a file have nothing to open and are disabled.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(DLG(MAIN).menu_item(FIRST_RECENT + k - 1)->isEnabled(), k <= 4) << k;

    // The third entry opens b, which moves to the top.
    command(FIRST_RECENT + 2);
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), path("b.vkc"));
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_EQ(status_text(2), "Case file [b.vkc] loaded");
    EXPECT_EQ(menu_text(FIRST_RECENT), "&1." + path("b.vkc"));
    EXPECT_EQ(menu_text(FIRST_RECENT + 1), "&2." + path("d.vkc"));
    EXPECT_EQ(menu_text(FIRST_RECENT + 2), "&3." + path("c.vkc"));

    // c is gone from the disk: reported and dropped; b stays the case.
    std::filesystem::remove(folder / "c.vkc");
    responder.boxes.clear();
    command(FIRST_RECENT + 2);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "The case file " + path("c.vkc") + " has been removed");
    EXPECT_EQ(menu_text(FIRST_RECENT + 2), "&3." + path("a.vkc"));
    EXPECT_EQ(menu_text(FIRST_RECENT + 3), "&4.");
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), path("b.vkc"));
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path("b.vkc"));

    // The list outlives the program.
    command(EXIT);
    restart();
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), path("b.vkc"));
    EXPECT_EQ(menu_text(FIRST_RECENT + 1), "&2." + path("d.vkc"));
    EXPECT_EQ(menu_text(FIRST_RECENT + 2), "&3." + path("a.vkc"));
}

// Regression: a settings file with 200 damaged lines gave 200 boxes at start.
TEST_F(FileMenu, ADamagedSettingsFileGivesOneBoxThatPointsToTheLog) {
    std::ofstream ini(folder / "Velkaspor.ini");
    ini << "[Velkaspor]\n";
    for (int k = 1; k <= 200; ++k) ini << "line " << k << "=?\n";
    ini.close();
    ASSERT_TRUE(start());
    const std::string said = "200 wrong ini-parameters in " + path("Velkaspor.ini") +
                             " were ignored; they are listed in the log file " + path("Velkaspor.log");
    ASSERT_FALSE(responder.boxes.empty());
    EXPECT_EQ(responder.boxes[0].text, said);
    for (size_t k = 1; k < responder.boxes.size(); ++k)
        EXPECT_EQ(responder.boxes[k].text.find("ini-parameter"), std::string::npos) << responder.boxes[k].text;
    EXPECT_NE(log().find("Velkaspor.ini: Wrong ini-parameter: line 1=?\n"), std::string::npos);
    EXPECT_NE(log().find("Velkaspor.ini: Wrong ini-parameter: line 200=?\n"), std::string::npos);
}

// The menu items, the toolbar's New, Open and Save buttons and Alt+S reach
// the case commands (they did nothing before).
TEST_F(FileMenu, ToolbarMenuAndAltSReachTheCaseCommands) {
    const std::string water = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({water}));
    for (int id : {NEW_CASE, LOAD_CASE, SAVE_CASE_AS, FIRST_RECENT})
        EXPECT_TRUE(DLG(MAIN).menu_item(id)->isEnabled()) << id;
    ToolBar* toolbar = WINDOW_STATE.TOOLBAR.data();
    ASSERT_NE(toolbar, nullptr);

    responder.answer_file(path("by_toolbar.vkc"));
    toolbar->press(3);  // Save case as
    settle();
    EXPECT_TRUE(std::filesystem::exists(folder / "by_toolbar.vkc"));
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), path("by_toolbar.vkc"));

    toolbar->press(1);  // New case
    settle();
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), "Untitled");

    responder.answer_file(water);
    toolbar->press(2);  // Load case
    settle();
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), water);

    edit_concentration("O2", "3.75E-4");
    responder.files.clear();
    responder.answer_file(path("by_key.vkc"));
    press_key(DLG(CONC_PAGE).control(CONC_LIST), Qt::Key_S, Qt::AltModifier, "s");
    settle();
    ASSERT_EQ(responder.files.size(), 1u);
    EXPECT_TRUE(responder.files[0].save);
    EXPECT_TRUE(has(disk("by_key.vkc"), "3.75E-4"));
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

// New case once kept parts of the case before it (block comments, the plot
// steps, ...): saved, it must equal the default case of a fresh start.
TEST_F(FileMenu, NewCaseLeavesNothingOfTheOldCase) {
    ASSERT_TRUE(start());
    save_as(path("fresh.vkc"));
    const std::string fresh = disk("fresh.vkc");

    std::string rich = read_file(std::filesystem::path(VELKASPOR_EXAMPLES) / "../tests/data/all_blocks.vkc");
    ASSERT_FALSE(rich.empty());
    auto insert_after = [&rich](const std::string& line, const std::string& added) {
        const size_t at = rich.find(line + "\n");
        ASSERT_NE(at, std::string::npos) << line;
        rich.insert(at + line.size() + 1, added + "\n");
    };
    insert_after("$Chemical reactions", "! water radiolysis, kept under the header");
    insert_after("$Concentrations", "! air-saturated");
    insert_after("PLOT(PE1,PE2)", "MAXPLOTSTEPS=500");
    load(write_case("rich.vkc", rich));
    ASSERT_TRUE(CASE_FLAGS.CASE_PRESENT) << log();
    ASSERT_EQ(CASE_PARAMETERS.MAXPLOTSTEPS, 500);
    edit_concentration("H2O", "55.0");

    // New case once threw the changed case away without a word: it asks
    // first, as Load case does; Cancel keeps the case.
    responder.boxes.clear();
    responder.answer_box(ANSWER_CANCEL);
    command(NEW_CASE);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text,
              "Do you want to save the case file " + path("rich.vkc") + " before starting a new case?");
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), path("rich.vkc"));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    responder.answer_box(ANSWER_NO);
    command(NEW_CASE);
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), "Untitled");
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(text(MAIN, CASE_FILE_TITLE), "Case file");
    EXPECT_EQ(status_text(3), "New Case");
    EXPECT_EQ(CASE_PARAMETERS.MAXPLOTSTEPS, 2048);
    // The tab switch knows the page in front (it was another before New).
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, 1);
    EXPECT_EQ(DLG(MAIN).get_int(1011).value_or(-1), 1);
    EXPECT_TRUE(concentrations().empty()) << ::testing::PrintToString(concentrations());

    // The refresh gives every shown case one identification line (blank
    // here); the fresh start's default case was saved before any refresh.
    save_as(path("new.vkc"));
    const std::string empty_identification = "\n$Identification\n\n";
    std::string saved = disk("new.vkc");
    if (saved.rfind(empty_identification + "\n$", 0) == 0) saved.erase(0, empty_identification.size());
    EXPECT_EQ(saved, fresh);
}

// Show present Case once refused a changed case that has no file yet.
TEST_F(FileMenu, ShowPresentCaseShowsAChangedUntitledCase) {
    ASSERT_TRUE(start());
    command(NEW_CASE);
    add_concentration("O2", "2.5E-4");
    ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    responder.boxes.clear();
    command(SHOW_PRESENT_CASE);
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.at(0).text;
    EXPECT_EQ(text(MAIN, 1011, WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT]), "Present Casefile");
    EXPECT_TRUE(has(text(107, 1015), "(O2)=2.5E-4")) << text(107, 1015);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), "Untitled");
    // The view file is no case to reopen.
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(has(menu_text(FIRST_RECENT + k), ".vkt"));
}

TEST_F(FileMenu, LogFileWindowShowsItsTextInAFixedPitchFont) {
    ASSERT_TRUE(start());
    LOG_FILE_WINDOW = "line one\r\nline two";
    std::string shown;
    bool fixed = false;
    responder.answer_dialog(168, [&](Dialog& d) {
        shown = d.get_text(1145).value_or("");
        const QFont font = d.control(1145)->font();
        fixed = font.fixedPitch() && font.pointSize() == 8;
        click(d, OK);
    });
    DLG(168).run_modal(main_window().window());
    EXPECT_TRUE(has(shown, "line one") && has(shown, "line two")) << shown;
    EXPECT_TRUE(fixed);
}

}  // namespace
}  // namespace velkaspor::testing
