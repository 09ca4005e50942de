// What a case goes through in the program as main() assembles it, from
// opening to leaving: edits that an analysis ran stay a change of the
// user's case until they are in a file of the user's choice; every command
// that leaves the case asks first; the recent files hold the user's own
// files; a missing file named at start is said so; a new job leaves its
// case unmarked; fields the program fills act as if typed where their
// routines count on it; a load shows nothing of the case before; Esc never
// ends the program.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "plotdata/graph_view.h"
#include "program_fixture.h"
#include "runs/job_model.h"
#include "runs/job_output.h"
#include "runs/run_state.h"
#include "shell/status_toolbar.h"
#include "tables/table_editor.h"

namespace velkaspor::testing {
namespace {

constexpr int MAIN = 101, CASE_PATH_LABEL = 1006, CASE_FILE_TITLE = 1099, TAB_CONTROL = 1011;
constexpr int NEW_CASE = 30022, LOAD_CASE = 30002, SAVE_CASE_AS = 30005, FIRST_RECENT = 30009, EXIT = 30001,
              START_WITHOUT_INI = 30027, ANALYZE = 1013, NEW_JOB = 1046, LOAD_JOB = 30045, SAVE_JOB_AS = 30046,
              SHOW_PRESENT_JOB = 30024;
constexpr int IRRADIATION = 106, TOTAL_DOSE = 1053, FINAL_TIME = 1027;
constexpr int TEXT_PAGE = 107, REPORT = 1015, REPORT_SCROLL = 1252, SHOWN_FILE = 1208;
constexpr int GRAPH = 112, PANE = 1023, X_VALUE = 1269, Y_VALUE = 1270, X_LABEL = 1271;
constexpr int JOB_PAGE = 154, ADD_STEP = 1056, RUN_JOB = 1055, JOB_LIST = 1479;
constexpr int BALANCE_WARNING = 178;

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A first-order decay A -> B over 10 s, with or without SAVE.
std::string decay_case(bool save) {
    return std::string("$Identification\n decay\n$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\n"
                       "CON(A)=1.0E-3\n$Integration\nTEND=10.0\n$Output control\nPRINTS=2\n") +
           (save ? "SAVE\n" : "") + "$Graphics\nPE1: A\nPLOT(PE1)\n$End data\n";
}

class CaseLifecycle : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::string disk(const std::string& name) const { return read_file(folder / name); }
    std::string text(int dialog, int id, int index = Index::Value) {
        return DLG(dialog).get_text(id, index).value_or("?");
    }
    std::string heading() { return text(MAIN, CASE_FILE_TITLE); }
    // The case copy that overall step K of the present job runs from.
    static std::string step_copy(int k) {
        return job_step_base(job_paths(JOB_FLAGS.JOB_FILE_PATH).BASE, k) + ".tmp";
    }
    std::vector<std::string> recent_files() {
        std::vector<std::string> listed;
        for (int k = 0; k < 8; ++k) {
            const std::string item = DLG(MAIN).menu_item(FIRST_RECENT + k)->text().toStdString();
            if (item.size() > 3) listed.push_back(item.substr(3));
        }
        return listed;
    }
    void command(int id) {
        click(main_window(), id);
        settle();
    }
    // The File menu's command for the recent file PATH.
    int recent_entry(const std::string& path) {
        const std::vector<std::string> listed = recent_files();
        const auto at = std::find(listed.begin(), listed.end(), path);
        EXPECT_NE(at, listed.end()) << path;
        return FIRST_RECENT + static_cast<int>(at - listed.begin());
    }
    // New Job on the present case, saved as NAME; its path.
    std::string save_new_job(const std::string& name) {
        responder.answer_box(ANSWER_YES);  // the present case is the job's first step
        command(NEW_JOB);
        responder.answer_file(path(name));
        command(SAVE_JOB_AS);
        EXPECT_TRUE(std::filesystem::exists(folder / name));
        return path(name);
    }
    // Analyze, through the balance warning of a case that declares itself
    // unbalanced (water is a species).
    void analyze() {
        responder.answer_dialog(BALANCE_WARNING, [](Dialog& d) { click(d, 1); });
        command(ANALYZE);
        wait_for_run_end();
        settle();
        std::string said;
        for (const BoxRequest& b : responder.boxes) said += b.text + "\n";
        for (int d : responder.dialogs) said += "dialog " + std::to_string(d) + "\n";
        ASSERT_TRUE(RUN_RESULT.load()) << log() << said;
    }
    // The total dose typed on the Irradiation page, as a user changes it.
    void type_total_dose(const std::string& dose) {
        Dialog& page = show_page(TAB_IRRADIATION);
        type_text(page, TOTAL_DOSE, dose);
        settle();
        ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    }
};

// The value of the setting NAME ("TOTALDOSE=") in a case text; -1 without it.
double setting(const std::string& case_text, const std::string& name) {
    for (const std::string& line : lines_of(case_text))
        if (line.rfind(name, 0) == 0) return std::stod(line.substr(name.size()));
    return -1.0;
}

// Edits that an analysis ran were once only in its ".tmp" run copy: Exit
// left without a word, and the user's file kept the old values.
TEST_F(CaseLifecycle, AnalyzedEditsStayAChangeOfTheUsersCaseUntilSavedWhereTheUserChooses) {
    const std::string users = example("water_single_pulse.vkc");
    const std::string run_copy = path("water_single_pulse.tmp");
    const std::string before = disk("water_single_pulse.vkc");
    ASSERT_TRUE(start({users}));
    type_total_dose("35.0");
    analyze();

    // Fault guarded: the Case file field named the run copy "NAME.tmp".
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), users);
    EXPECT_EQ(status_text(2), "Case file [water_single_pulse.vkc] loaded");
    EXPECT_EQ(setting(disk("water_single_pulse.tmp"), "TOTALDOSE="), 35.0);
    EXPECT_EQ(disk("water_single_pulse.vkc"), before);
    EXPECT_EQ(heading(), "Case file   *");

    // Every command that leaves the case asks, naming the user's file;
    // Cancel keeps the case and its mark.
    struct Leaving {
        int id;
        const char* ending;
    };
    for (const Leaving& c : {Leaving{EXIT, " before leaving?"}, Leaving{2, " before leaving?"},
                             Leaving{LOAD_CASE, " before loading another?"},
                             Leaving{NEW_CASE, " before starting a new case?"},
                             Leaving{START_WITHOUT_INI, " before starting afresh?"}}) {
        SCOPED_TRACE(c.id);
        responder.boxes.clear();
        responder.files.clear();
        responder.answer_box(ANSWER_CANCEL);
        if (c.id == 2) close_window(main_window());
        else command(c.id);
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].text, "Do you want to save the case file " + users + c.ending);
        EXPECT_TRUE(responder.files.empty());
        EXPECT_FALSE(WINDOW_STATE.QUIT_POSTED);
        EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), users);
        EXPECT_EQ(heading(), "Case file   *");
    }

    // Another analysis without edits runs the copy again, not the user's
    // file the field names; the edits stay pending.
    analyze();
    EXPECT_TRUE(has(disk("water_single_pulse.res"), "INPUT DATA FILE: " + run_copy));
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), users);
    EXPECT_EQ(heading(), "Case file   *");

    // Yes saves where the user had the case from, not over the run copy.
    responder.boxes.clear();
    responder.answer_box(ANSWER_YES);
    responder.answer_file(users);
    command(EXIT);
    ASSERT_EQ(responder.files.size(), 1u);
    EXPECT_TRUE(responder.files[0].save);
    EXPECT_EQ(responder.files[0].start, users);
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
    EXPECT_EQ(setting(disk("water_single_pulse.vkc"), "TOTALDOSE="), 35.0);
}

// Save case as after an analysis puts the edits into a file of the user's
// choice: the mark goes, and leaving asks nothing.
TEST_F(CaseLifecycle, SavingTheAnalyzedCaseEndsThePendingChange) {
    ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
    type_total_dose("35.0");
    analyze();
    responder.answer_file(path("dosed.vkc"));
    command(SAVE_CASE_AS);
    EXPECT_EQ(heading(), "Case file");
    EXPECT_EQ(setting(disk("dosed.vkc"), "TOTALDOSE="), 35.0);
    responder.boxes.clear();
    command(EXIT);
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.at(0).text;
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
}

// The case text edited after an analysis once went to "<name>_edited.tmp",
// a scratch name beside the run copy that nothing asked to save.
TEST_F(CaseLifecycle, AnAnalyzedCaseEditedAsTextGoesToAFileOfTheUsersName) {
    constexpr int SHOW_PRESENT_CASE = 30019, EDIT_TEXT = 1039, TEXT_EDITOR = 120;
    ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
    type_total_dose("35.0");
    analyze();
    SETTINGS.MY_EDITOR = 1;  // the internal editor
    responder.answer_dialog(TEXT_EDITOR, [](Dialog& d) { click(d, 1); });
    command(SHOW_PRESENT_CASE);
    command(EDIT_TEXT);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path("water_single_pulse_edited.vkc"));
    EXPECT_EQ(setting(disk("water_single_pulse_edited.vkc"), "TOTALDOSE="), 35.0);
}

// The recent files once filled with run copies and job step copies, and
// with a relative "Untitled.tmp" whose meaning moved with the current
// folder.
TEST_F(CaseLifecycle, RecentFilesHoldOnlyTheUsersFilesByWholePaths) {
    // Left by an older start: a run copy, a view, a relative name.
    std::ofstream(folder / "Velkaspor.ini", std::ios::binary)
        << "[Velkaspor]\r\nProject[1]=" << path("old.tmp") << "\r\nProject[2]=Untitled.tmp\r\nProject[3]="
        << path("old.vkt") << "\r\nProject[4]=" << path("kept.vkc") << "\r\n";
    write_case("kept.vkc", decay_case(true));
    const std::string users = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({users}));
    EXPECT_EQ(recent_files(), (std::vector<std::string>{users, path("kept.vkc")}));

    // A job runs its steps from copies "<job>_<k>.tmp".
    const std::string first = write_case("first.vkc", decay_case(true));
    responder.answer_box(ANSWER_NO);  // not the present case as first step
    responder.answer_file(first);
    command(NEW_JOB);
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 1);
    responder.answer_box(ANSWER_NO);  // the job is not saved first
    click(DLG(JOB_PAGE), RUN_JOB);
    wait_for_run_end();
    settle();
    ASSERT_TRUE(std::filesystem::exists(step_copy(1)));

    // A changed case runs as its copy beside it; a changed new case as
    // "Untitled.tmp", in no folder of its own.
    responder.answer_file(users);
    command(LOAD_CASE);
    type_total_dose("35.0");
    analyze();
    responder.answer_box(ANSWER_NO);  // the analysed edits are not saved
    command(NEW_CASE);
    type_total_dose("1.0");
    command(ANALYZE);
    wait_for_run_end();
    settle();

    EXPECT_EQ(recent_files(), (std::vector<std::string>{users, first, path("kept.vkc")}));
    responder.answer_box(ANSWER_NO);  // neither the new case
    responder.answer_box(ANSWER_NO);  // nor the job is saved
    command(EXIT);
    ASSERT_TRUE(WINDOW_STATE.QUIT_POSTED);
    const std::string ini = read_file(folder / "Velkaspor.ini");
    EXPECT_FALSE(has(ini, ".tmp")) << ini;
    EXPECT_FALSE(has(ini, ".vkt")) << ini;
}

// A case or job file named on the command line that is not there once gave
// an empty case without a word.
TEST_F(CaseLifecycle, AMissingFileNamedAtStartIsSaidSoBeforeTheEmptyCase) {
    struct Named {
        const char *kind, *file;
        int dialog, label;  // where the empty case or job shows "Untitled"
    };
    for (const Named& n : {Named{"case", "no_such.vkc", MAIN, CASE_PATH_LABEL},
                           Named{"job", "no_such.vkj", JOB_PAGE, 1483}}) {
        SCOPED_TRACE(n.kind);
        responder.boxes.clear();
        // Regression: behind the box that said the file did not exist, the
        // heading and the status line showed it as the case's (the job's) file.
        std::vector<std::string> behind_the_box;
        responder.look_at_boxes = [&](const BoxRequest&) {
            behind_the_box.push_back(text(n.dialog, n.label) + " | " + WINDOW_STATE.STATUS_BAR->text(2));
        };
        ASSERT_TRUE(start({path(n.file)}));
        responder.look_at_boxes = nullptr;
        const std::string said = std::string("The ") + n.kind + " file " + path(n.file) + " does not exist";
        ASSERT_FALSE(responder.boxes.empty());
        EXPECT_EQ(responder.boxes[0].text, said);
        EXPECT_EQ(behind_the_box[0], std::string("Untitled | Empty ") + n.kind);
        EXPECT_TRUE(has(log(), said + "\nLoading failed")) << log();
        EXPECT_EQ(text(n.dialog, n.label), "Untitled");
        stop();
    }
    // The most recent file gone since the last start is no file the user named.
    write_case("gone.vkc", decay_case(true));
    ASSERT_TRUE(start({path("gone.vkc")}));
    command(EXIT);
    std::filesystem::remove(folder / "gone.vkc");
    responder.boxes.clear();
    ASSERT_TRUE(start());
    for (const BoxRequest& b : responder.boxes) EXPECT_FALSE(has(b.text, "does not exist")) << b.text;
}

// Fault guarded: the empty "Untitled" case that a start shows took typed
// edits (the heading showed "Case file *"), yet Exit, the close box, Load
// case and Load job threw them away without a question.
TEST_F(CaseLifecycle, TheEmptyCaseOfAStartIsOfferedForSavingAsAnyCase) {
    enum class Start { First, RecentGone, NamedMissing };
    struct Leaving {
        int id;
        const char* ending;
    };
    for (Start how : {Start::First, Start::RecentGone, Start::NamedMissing}) {
        for (const Leaving& c : {Leaving{EXIT, " before leaving?"}, Leaving{2, " before leaving?"},
                                 Leaving{LOAD_CASE, " before loading another?"},
                                 Leaving{LOAD_JOB, " before leaving?"}}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(how)) + " " + std::to_string(c.id));
            std::filesystem::remove(folder / "Velkaspor.ini");
            if (how == Start::RecentGone)
                std::ofstream(folder / "Velkaspor.ini", std::ios::binary)
                    << "[Velkaspor]\r\nProject[1]=" << path("gone.vkc") << "\r\n";
            ASSERT_TRUE(start(how == Start::NamedMissing ? std::vector<std::string>{path("gone.vkc")}
                                                         : std::vector<std::string>{}));
            ASSERT_EQ(text(MAIN, CASE_PATH_LABEL), "Untitled");
            type_total_dose("35.0");
            EXPECT_EQ(heading(), "Case file   *");
            responder.boxes.clear();
            responder.answer_box(ANSWER_CANCEL);
            if (c.id == 2) close_window(main_window());
            else command(c.id);
            ASSERT_EQ(responder.boxes.size(), 1u);
            EXPECT_EQ(responder.boxes[0].text, std::string("Do you want to save the case file Untitled") + c.ending);
            EXPECT_FALSE(WINDOW_STATE.QUIT_POSTED);
            EXPECT_EQ(heading(), "Case file   *");
            EXPECT_EQ(CASE_PARAMETERS.TOTALDOSE, 35.0);
            stop();
        }
    }
}

// Fault guarded: Analyze of a changed case wrote its run copy "NAME.tmp"
// before any check, so that a data file of that name, however the case
// names it, held the case text and the measured data were gone.
TEST_F(CaseLifecycle, TheRunCopyOfAChangedCaseReplacesNoDataFile) {
    const std::string measured = "1.0 9.9E-04\n5.0 9.5E-04\n";
    const std::string copy = path("case.tmp");
    std::filesystem::create_symlink(copy, folder / "link.csv");
    struct Named {
        const char* in_case;  // the data file as the case names it
        std::string read;     // the file the run would read
    };
    for (const Named& n : {Named{"case.tmp", copy}, Named{"./case.tmp", copy}, Named{"link.csv", path("link.csv")}}) {
        SCOPED_TRACE(n.in_case);
        write_case("case.tmp", measured);
        const std::string users = write_case(
            "case.vkc", "$Identification\n decay\n$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\n"
                        "CON(A)=1.0E-3\n$Integration\nTEND=10.0\n$Output control\nPRINTS=2\n$Graphics\nPE1: A\n"
                        "DF1:\"" + std::string(n.in_case) + "\"\nSSD(DF1,PE1)\nPLOT(PE1)\n$End data\n");
        ASSERT_TRUE(start({users}));
        type_total_dose("35.0");
        responder.boxes.clear();
        command(ANALYZE);
        wait_for_run_end();
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].text,
                  "The analysis is not run: the changed case is run from its copy\r" + copy +
                      "\rwhich would replace the data file the case reads\r" + n.read +
                      "\rNothing is written. Rename the data file, or save the case under another name.");
        EXPECT_EQ(disk("case.tmp"), measured);
        EXPECT_FALSE(std::filesystem::exists(folder / "case.res"));
        EXPECT_FALSE(RUN_ACTIVE.load());
        EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), users);
        EXPECT_EQ(heading(), "Case file   *");
        stop();
    }

    // A data file that is another case's plot table or save file is no
    // file of this run's: the changed case runs.
    write_case("other.tbl", measured);
    write_case("other.sav", measured);
    ASSERT_TRUE(start({write_case("ok.vkc", std::string(decay_case(false)).replace(
                                                decay_case(false).find("PLOT(PE1)"), 9,
                                                "DF1:\"other.tbl\"\nDF2:\"other.sav\"\nPLOT(PE1)"))}));
    type_text(show_page(TAB_INTEGRATION), FINAL_TIME, "20.0");
    settle();
    ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    analyze();
    EXPECT_EQ(disk("other.tbl"), measured);
    EXPECT_EQ(disk("other.sav"), measured);
    EXPECT_TRUE(std::filesystem::exists(folder / "ok.tmp"));
}

// New Job once switched SAVE on in a case without it and marked the
// untouched case changed: the heading showed "*", and Add a step and Run
// job asked to save it. The job's step copies carry SAVE instead.
TEST_F(CaseLifecycle, ANewJobLeavesAnUntouchedCaseUnmarkedAndStillChainsItsSteps) {
    const std::string first = write_case("first.vkc", decay_case(false));
    const std::string second = write_case("second.vkc", decay_case(false));
    ASSERT_TRUE(start({first}));
    responder.answer_box(ANSWER_YES);  // the present case is the first step
    command(NEW_JOB);
    EXPECT_EQ(heading(), "Case file");
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);

    responder.boxes.clear();
    responder.answer_file(second);
    click(DLG(JOB_PAGE), ADD_STEP);
    settle();
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.at(0).text;
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 2);
    EXPECT_EQ(heading(), "Case file");

    responder.answer_box(ANSWER_NO);  // the job is not saved first
    click(DLG(JOB_PAGE), RUN_JOB);
    wait_for_run_end();
    settle();
    ASSERT_EQ(responder.boxes.size(), 1u) << responder.boxes.back().text;
    EXPECT_EQ(responder.boxes[0].text,
              "Do you want to save the job file " + JOB_FLAGS.JOB_FILE_PATH + " before leaving?");
    EXPECT_TRUE(RUN_RESULT.load()) << log();
    // Step 2 went on from step 1's end, through the save file of its copy:
    // A(10 s) = 1.0E-3 mol/dm3 * exp(-1.0E-2/s * 10 s).
    const std::string step2 = read_file(step_copy(2));
    EXPECT_TRUE(has(step2, "SAVE")) << step2;
    EXPECT_EQ(disk("first.vkc"), decay_case(false));
    EXPECT_NEAR(setting(step2, "CON(A)="), 1.0E-3 * std::exp(-0.1), 1.0E-3 * 1.0E-3) << step2;
}

// Choosing a rate table's type fills Table start, yet "New table" stayed
// disabled until the value was typed again: the fill fired no change.
TEST_F(CaseLifecycle, TheRateTableTypeFillsTableStartAsIfTyped) {
    constexpr int TABLES = 140, EDITOR = 173, CREATE = 1424, TYPE_LIST = 1433, START = 1441, END = 1084,
                  NUMBER_MODE = 1449, NUMBER = 1443, NEW_TABLE = 3, CANCEL = 2;
    ASSERT_TRUE(start({write_case("decay.vkc", decay_case(true))}));
    Dialog& editor = DLG(EDITOR);
    auto enabled = [&editor](int id) { return editor.get_flag(id, Index::Enabled).value_or(false); };

    // A rate table, three entries: 200 K to 400 K.
    show_page(TAB_TABULAR);
    click(DLG(TABLES), CREATE);
    click(editor, NUMBER_MODE);
    type_text(editor, NUMBER, "3");
    ASSERT_FALSE(enabled(NEW_TABLE));
    responder.boxes.clear();
    choose(editor, TYPE_LIST, 3);
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.at(0).text;
    EXPECT_EQ(text(EDITOR, START), "2.0000000E+02");
    EXPECT_TRUE(enabled(NEW_TABLE));
    EXPECT_EQ(text(EDITOR, END), "4.0000000E+02");
    EXPECT_EQ(text(EDITOR, NUMBER), "3");
    click(editor, NEW_TABLE);
    ASSERT_EQ(TABLE_EDITOR_STATE.TABLE_BUILD_ENTRIES, 3);
    EXPECT_EQ(trim(TABLE_EDITOR_STATE.cell(1, 3)), "4.0000000E+02");
    click(editor, CANCEL);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

// The nuclear reaction editor gave a refused keystroke in k the k of the
// reaction shown before (or none): the k it shows is its last good text.
TEST_F(CaseLifecycle, TheRateShownInTheNuclearReactionEditorIsWhatARefusedKeyGivesBack) {
    constexpr int NR_LIST = 1108, NR_EDITOR = 146, SPIN = 1176, RATE = 1066, MOTHER = 1181;
    ASSERT_TRUE(start({example("isotope_chain.vkc")}));
    Dialog& page = show_page(TAB_ISOTOPES);
    std::string restored, mother;
    responder.answer_dialog(NR_EDITOR, [&](Dialog& d) {
        step_up_down(d, SPIN, -1);  // from NR2 (Y90) to NR1 (SR90)
        mother = d.get_text(MOTHER).value_or("");
        type_text(d, RATE, "x");
        restored = d.get_text(RATE).value_or("");
        click(d, 2);
    });
    responder.boxes.clear();
    double_click(page, NR_LIST, 2);
    settle();
    EXPECT_EQ(mother, "SR90");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "You must enter a proper number");
    EXPECT_EQ(restored, "7.630e-10");
}

// A load once left the last run's report name on the Text Output tab over
// an empty pane (and its text a scroll away), the graph's read-out, and
// "Simulation completed" in the status bar; a job, however loaded, left the
// last run's curves on the graph under its own case's plot commands, and so
// did a new job on another case.
TEST_F(CaseLifecycle, ALoadOrANewCaseShowsNothingOfTheCaseBefore) {
    const std::string water = example("water_single_pulse.vkc");
    const std::string gamma = example("gamma_steady_state.vkc");
    ASSERT_TRUE(start({write_case("decay.vkc", decay_case(true))}));
    const std::string job = save_new_job("decay.vkj");
    const int text_tab = WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT];
    constexpr int JOB_FROM_RECENT = -1;
    struct Load {
        int id;
        std::string chosen;  // the file chosen in the command's dialog
    };
    // A new job on another case last: its changed job would be asked about.
    for (const Load& c : {Load{LOAD_CASE, gamma}, Load{NEW_CASE, ""}, Load{LOAD_JOB, job}, Load{LOAD_CASE, job},
                          Load{JOB_FROM_RECENT, ""}, Load{NEW_JOB, gamma}}) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.chosen);
        responder.answer_file(water);
        command(LOAD_CASE);
        analyze();
        ASSERT_TRUE(CASE_ARRAYS.GRAPH_DATA.allocated());
        ASSERT_EQ(text(MAIN, TAB_CONTROL, text_tab), "Report");
        ASSERT_FALSE(text(TEXT_PAGE, REPORT).empty());
        ASSERT_EQ(status_text(3), "Simulation completed - see Report");
        // The pointer over the middle of the graph shows its values.
        show_page(TAB_GRAPHICS_OUTPUT);
        settle();
        const PlotFrame& f = GRAPH_VIEW_STATE.PLOT_FRAME;
        QWidget* pane = DLG(GRAPH).control(PANE);
        const QPointF at((f.left + f.right) / 2, (f.top + f.bottom) / 2);
        QMouseEvent move(QEvent::MouseMove, at, pane->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pane, &move);
        ASSERT_TRUE(DLG(GRAPH).get_flag(X_VALUE, Index::Visible).value_or(false));

        if (c.id == NEW_JOB) responder.answer_box(ANSWER_NO);  // not the present case as first step
        if (!c.chosen.empty()) responder.answer_file(c.chosen);
        command(c.id == JOB_FROM_RECENT ? recent_entry(job) : c.id);
        if (c.chosen == job || c.id == JOB_FROM_RECENT) {
            ASSERT_EQ(JOB_FLAGS.JOB_FILE_PATH, job);
        }
        // The graph has no curve of the run before.
        show_page(TAB_GRAPHICS_OUTPUT);
        settle();
        EXPECT_FALSE(CASE_ARRAYS.GRAPH_DATA.allocated());
        if (c.id != NEW_CASE) {
            EXPECT_TRUE(GRAPH_VIEW_STATE.GRAPH_UNAVAILABLE);
        }
        EXPECT_EQ(graph_pixels_of(QColor(255, 0, 0)), 0);
        EXPECT_EQ(text(MAIN, TAB_CONTROL, text_tab), "Text Output");
        EXPECT_EQ(text(TEXT_PAGE, REPORT), "");
        EXPECT_EQ(text(TEXT_PAGE, SHOWN_FILE), "");
        EXPECT_EQ(status_text(3), c.id == NEW_CASE ? "New Case" : "");
        for (int readout : {X_VALUE, Y_VALUE, X_LABEL})
            EXPECT_FALSE(DLG(GRAPH).get_flag(readout, Index::Visible).value_or(true)) << readout;
        EXPECT_EQ(text(GRAPH, X_VALUE), "");
        // Scrolling the empty page brings no old report back.
        show_page(TAB_TEXT_OUTPUT);
        move_to(DLG(TEXT_PAGE), REPORT_SCROLL, 5);
        settle();
        EXPECT_FALSE(has(text(TEXT_PAGE, REPORT), "WATER RADIOLYSIS")) << text(TEXT_PAGE, REPORT);
    }
}

// The job named at start and loaded again by "Start without ini-file" drew
// the curves of the run before under its own case's plot commands.
TEST_F(CaseLifecycle, AJobNamedAtStartShowsNoGraphOfTheRunBeforeARestart) {
    ASSERT_TRUE(start({example("temperature_ramp.vkc")}));
    const std::string compare = example("compare_data.vkc");
    responder.answer_box(ANSWER_NO);  // not the present case as first step
    responder.answer_file(compare);
    command(NEW_JOB);
    responder.answer_file(path("compare.vkj"));
    command(SAVE_JOB_AS);
    stop();
    ASSERT_TRUE(start({path("compare.vkj")}));
    ASSERT_EQ(status_text(2), "Job file [compare.vkj] loaded");
    // A job named at start once showed "- filename -" and no steps.
    EXPECT_EQ(text(MAIN, CASE_PATH_LABEL), compare);
    EXPECT_EQ(DLG(JOB_PAGE).get_int(JOB_LIST, Index::Count).value_or(0), 2);  // the header and step 1
    responder.answer_file(path("temperature_ramp.vkc"));
    command(LOAD_CASE);
    analyze();
    ASSERT_TRUE(CASE_ARRAYS.GRAPH_DATA.allocated());
    command(START_WITHOUT_INI);
    ASSERT_EQ(JOB_FLAGS.JOB_FILE_PATH, path("compare.vkj"));
    ASSERT_EQ(status_text(2), "Job file [compare.vkj] loaded");
    show_page(TAB_GRAPHICS_OUTPUT);
    settle();
    EXPECT_TRUE(GRAPH_VIEW_STATE.GRAPH_UNAVAILABLE);
    EXPECT_EQ(graph_pixels_of(QColor(255, 0, 0)), 0);
}

// New case left "Case changed" and the name of the case before in the
// status bar.
TEST_F(CaseLifecycle, ANewCaseShowsTheStatusOfAnEmptyCase) {
    ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
    type_total_dose("35.0");
    ASSERT_EQ(status_text(1), "Case changed");
    responder.answer_box(ANSWER_NO);  // the edits are given up
    command(NEW_CASE);
    EXPECT_EQ(status_text(1), "Ready");
    EXPECT_EQ(status_text(2), "Empty case");
    EXPECT_EQ(status_text(3), "New Case");
}

// A refused load left "Case changed" in the status bar over the empty
// untitled case: the one of the case given up before it, or one set by the
// reader's corrections of the refused file, which also starred the heading
// and made Exit offer the empty case for saving.
TEST_F(CaseLifecycle, ARefusedLoadShowsTheStatusOfAnEmptyCase) {
    // Refused for its isotope yield; its dose in krad is converted first.
    const std::string refused = "$Chemical reactions\nRE1: ALPHA = BETA ; A=1.0\n$Concentrations\nCON(ALPHA)=1.0\n"
                                "$Isotopes\nNR1: XENON = CESIUM ; k=1.0\nGG(ALPHA)=x\n";
    struct Row {
        const char* what;
        bool changed_before;
        std::string text;
    };
    const Row rows[] = {
        {"the case before was changed", true, refused + "$End data\n"},
        {"the reader corrected the refused file", false,
         refused + "$Irradiation\nTOTALDOSE=2.0\n$Miscellaneous\nDOSEUNIT=k\n$End data\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
        if (r.changed_before) {
            type_total_dose("35.0");
            ASSERT_EQ(status_text(1), "Case changed");
            responder.answer_box(ANSWER_NO);  // the edits are given up
        }
        responder.answer_file(write_case("refused.vkc", r.text));
        command(LOAD_CASE);
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, "Untitled");
        EXPECT_EQ(status_text(1), "Ready");
        EXPECT_EQ(status_text(2), "Empty case");
        EXPECT_EQ(heading(), "Case file");
        EXPECT_FALSE(case_unsaved());
        responder.boxes.clear();
        command(EXIT);
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
        stop();
    }
}

// Fault guarded: a start on a case the reader refused showed the empty
// "Untitled" case, which Save case as then wrote over the refused file the
// user chose (after its replace question); a refused Load case said there
// was nothing to save, and after giving up edits wrote the empty case too.
TEST_F(CaseLifecycle, AfterARefusedCaseFromAnyStartSaveCaseAsHasNothingToSave) {
    const std::string refused = "stray words\n" + decay_case(true);
    enum class Way { Named, FirstRecent, WithoutIni, LoadCase, LoadCaseEditsGivenUp, RecentFile };
    struct Row {
        const char* what;
        Way way;
    };
    const Row rows[] = {
        {"named on the command line", Way::Named},
        {"the first recent file of a start", Way::FirstRecent},
        {"named, then Start without ini-file", Way::WithoutIni},
        {"File > Load case", Way::LoadCase},
        {"File > Load case, the edits before given up", Way::LoadCaseEditsGivenUp},
        {"File > recent file", Way::RecentFile},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CASE_FLAGS = CaseFlags{};  // as a new process has them, whatever the row before left
        std::filesystem::remove(folder / "Velkaspor.ini");
        const std::string bad = write_case("bad.vkc", refused);
        const std::string good = write_case("good.vkc", decay_case(true));
        switch (r.way) {
            case Way::Named: ASSERT_TRUE(start({bad})); break;
            case Way::FirstRecent:
                std::ofstream(folder / "Velkaspor.ini", std::ios::binary)
                    << "[Velkaspor]\r\nProject[1]=" << bad << "\r\n";
                ASSERT_TRUE(start());
                break;
            case Way::WithoutIni:
                ASSERT_TRUE(start({bad}));
                command(START_WITHOUT_INI);
                break;
            case Way::LoadCase:
            case Way::LoadCaseEditsGivenUp:
                ASSERT_TRUE(start({good}));
                if (r.way == Way::LoadCaseEditsGivenUp) {
                    type_total_dose("35.0");
                    responder.answer_box(ANSWER_NO);  // save the edits first? No
                }
                responder.answer_file(bad);
                command(LOAD_CASE);
                break;
            case Way::RecentFile:
                std::ofstream(folder / "Velkaspor.ini", std::ios::binary)
                    << "[Velkaspor]\r\nProject[1]=" << good << "\r\nProject[2]=" << bad << "\r\n";
                ASSERT_TRUE(start());
                ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, good);
                command(recent_entry(bad));
                break;
        }
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, "Untitled") << ::testing::PrintToString(box_texts());
        ASSERT_EQ(text(MAIN, CASE_PATH_LABEL), "Untitled");
        // A user who would pick the refused file and say Yes to every question.
        const auto listed = [this] {
            std::vector<std::string> names;
            for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::vector<std::string> files_before = listed();
        responder.boxes.clear();
        responder.files.clear();
        responder.look_at_files = [&](const FileRequest&) { responder.answer_file(bad); };
        responder.look_at_boxes = [&](const BoxRequest&) { responder.answer_box(ANSWER_YES); };
        command(SAVE_CASE_AS);
        responder.look_at_files = nullptr;
        responder.look_at_boxes = nullptr;
        EXPECT_EQ(box_texts(), std::vector<std::string>{"There is nothing to save"});
        EXPECT_TRUE(responder.files.empty());
        EXPECT_EQ(disk("bad.vkc"), refused);
        EXPECT_EQ(listed(), files_before);
        stop();
    }
    // Once edited, the empty case is the user's and is saved where chosen.
    ASSERT_TRUE(start({path("bad.vkc")}));
    type_total_dose("35.0");
    EXPECT_EQ(setting(save_case_as("mine.vkc"), "TOTALDOSE="), 35.0);
    EXPECT_EQ(disk("bad.vkc"), refused);
}

// Show present Job file showed the job of before once a case had been
// loaded in its place.
TEST_F(CaseLifecycle, ThePresentJobIsShownOnlyWhileAJobIsLoaded) {
    ASSERT_TRUE(start({write_case("decay.vkc", decay_case(true))}));
    const std::string job = save_new_job("decay.vkj");
    const int text_tab = WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT];
    command(SHOW_PRESENT_JOB);
    ASSERT_EQ(text(MAIN, TAB_CONTROL, text_tab), "Present Jobfile");
    ASSERT_EQ(text(TEXT_PAGE, SHOWN_FILE), job);

    responder.answer_file(example("water_single_pulse.vkc"));
    command(LOAD_CASE);
    responder.boxes.clear();
    command(SHOW_PRESENT_JOB);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "No case to show");
    EXPECT_NE(text(MAIN, TAB_CONTROL, text_tab), "Present Jobfile");
    EXPECT_EQ(text(TEXT_PAGE, SHOWN_FILE), "");

    // Loaded again, it shows again.
    responder.answer_file(job);
    command(LOAD_JOB);
    responder.boxes.clear();
    command(SHOW_PRESENT_JOB);
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.at(0).text;
    EXPECT_EQ(text(TEXT_PAGE, SHOWN_FILE), job);
}

// Esc on the main window once ended the program at once when the case was
// unchanged.
TEST_F(CaseLifecycle, EscNeverEndsTheProgramTheCloseBoxStillDoes) {
    ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
    for (int tab : {TAB_IDENTIFICATION, TAB_CONCENTRATIONS, TAB_GRAPHICS_OUTPUT}) {
        Dialog& page = show_page(tab);
        QWidget* target = page.window()->focusWidget() ? page.window()->focusWidget() : page.window();
        press_key(target, Qt::Key_Escape);
        press_key(main_window().window(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(WINDOW_STATE.QUIT_POSTED) << tab;
        EXPECT_TRUE(LOG.is_open());
    }
    responder.boxes.clear();
    close_window(main_window());
    settle();
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
}

}  // namespace
}  // namespace velkaspor::testing
