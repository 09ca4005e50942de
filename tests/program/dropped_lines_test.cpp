// What the reader leaves out of a case (a data-file line whose file cannot
// be used, the plot curves and comparisons that name it, a setting that its
// page would refuse) is never saved unasked: a job checks and runs its
// steps' cases without leaving one of them open in place of the user's
// case, and the question before a changed case is left names what a save
// would drop.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../casemodel/case_snapshot.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/setting_limits.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/default_values.h"
#include "casemodel/reader_work.h"
#include "jobs_fixture.h"
#include "platform/bars.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int EXIT = 30001, LOAD_CASE = 30002, NEW_CASE = 30022, ANALYZE = 1013, CASE_PATH = 1006,
              CASE_FILE_TITLE = 1099;
constexpr int RELATIVE_ACCURACY = 1024;
constexpr int IRRADIATION = 106, PULSES = 1054, TOTAL_DURATION = 1034;

// Step 2 compares with the plot table that step 1's case writes when it is
// run alone: a job writes its steps' files under its own names, so that
// table is not there when the job checks its steps.
const std::string READS_A_TABLE = "PE1: A\nPE2: B\nDF1:\"a.tbl\"\nSSD(DF1,PE1)\n";

// Files in the test's folder whose name holds PART.
std::vector<std::string> files_named(const std::filesystem::path& folder, const std::string& part) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (has(entry.path().filename().string(), part)) found.push_back(entry.path().filename().string());
    return found;
}

class DroppedLines : public Jobs {
protected:
    std::string title() { return main_window().get_text(CASE_FILE_TITLE).value_or("?"); }
    // Loads case file C with Load case.
    void load_case_file(const std::string& c) {
        responder.answer_file(c);
        click(main_window(), LOAD_CASE);
        settle();
    }
    // Loads TEXT as the case file c.vkc, which the load is to open naming
    // NAMED as what a save drops, changed when it names any; its path.
    std::string load_naming(const std::string& text, const std::vector<std::string>& named) {
        const std::string c = write_case("c.vkc", text);
        load_case_file(c);
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        EXPECT_EQ(LOAD_STATE.DROPPED, named);
        EXPECT_EQ(case_unsaved(), !named.empty());
        return c;
    }
    // The program started again as at first: no recent case is opened.
    void start_afresh() {
        stop();
        std::filesystem::remove(folder / "Velkaspor.ini");
        ASSERT_TRUE(start());
    }
    // Exit, answering No to the QUESTIONS expected; the boxes shown.
    std::vector<std::string> exit_saving_nothing(int questions) {
        responder.boxes.clear();
        for (int i = 0; i < questions; ++i) responder.answer_box(ANSWER_NO);
        click(main_window(), EXIT);
        settle();
        return box_texts();
    }
    std::string job_question() const {
        return "Do you want to save the job file " + JOB_FLAGS.JOB_FILE_PATH + " before leaving?";
    }
};

// Fault guarded: after Run job, the step case whose data file could not be
// used was left open with a star, and Exit's save wrote it without its DF1
// line and its SSD command.
TEST_F(DroppedLines, ARunJobLeavesTheUsersCaseOpenAsItWasAndNoStepCaseToSave) {
    struct Layout {
        const char* what;
        int open_step;              // the step whose case the user has open
        bool table_made_by_step_1;  // the data file appears while step 1 runs
    };
    const Layout layouts[] = {
        {"the step that cannot compare is open; the job fails at it", 2, false},
        {"step 1 is open; the data file appears in time and the job succeeds", 1, true},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        const std::vector<std::string> steps = {write_case("a.vkc", decay_case(100.0)),
                                                write_case("b.vkc", decay_case(100.0, READS_A_TABLE))};
        const std::vector<std::string> texts = {read_file(steps[0]), read_file(steps[1])};
        make_job(steps);
        if (l.open_step == 1) {
            choose(page(), JOB_LIST, 2);
            click(page(), EDIT_STEP);
            settle();
        }
        const std::string open = steps[static_cast<size_t>(l.open_step - 1)];
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, open);
        // Step 2's case, added without what the reader left out, is marked
        // as a load marks it; step 1's is as its file holds it.
        const bool marked = l.open_step == 2;
        ASSERT_EQ(case_unsaved(), marked);

        if (marked) responder.answer_box(ANSWER_NO);  // save the case first? No
        run_job();
        run_to_end(1, [&] {
            if (l.table_made_by_step_1) write_case("a.tbl", "1.5E+02 3.0E-04\n1.8E+02 1.8E-04\n");
        });
        EXPECT_EQ(RUN_RESULT.load() && !RUN_ERROR.load(), l.table_made_by_step_1)
            << ::testing::PrintToString(box_texts());
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, open);
        EXPECT_EQ(main_window().get_text(CASE_PATH), open);
        EXPECT_EQ(title(), marked ? "Case file   *" : "Case file");
        EXPECT_EQ(case_unsaved(), marked);

        const std::vector<std::string> asked = exit_saving_nothing(marked ? 2 : 1);
        ASSERT_EQ(asked.size(), marked ? 2u : 1u) << ::testing::PrintToString(asked);
        if (marked) {
            const std::string question = "Do you want to save the case file " + open + " before leaving?";
            EXPECT_EQ(asked[0].rfind(question + "\rSaving it drops", 0), 0u);
        }
        EXPECT_EQ(asked.back(), job_question());
        EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
        EXPECT_EQ(read_file(steps[0]), texts[0]);
        EXPECT_EQ(read_file(steps[1]), texts[1]);
        EXPECT_TRUE(files_named(folder, ".kept").empty());

        std::filesystem::remove(path("a.tbl"));
        stop();
        ASSERT_TRUE(start());
        reset_run_records();
    }
}

// The user's edits that were not saved before Run job (No to "save it
// first?") were lost: the job left its last step's copy open instead.
TEST_F(DroppedLines, ARunJobKeepsTheUsersUnsavedEditsMarked) {
    const std::vector<std::string> steps = {write_case("a.vkc", decay_case(100.0)),
                                            write_case("b.vkc", decay_case(100.0))};
    const std::string b_text = read_file(steps[1]);
    make_job(steps);
    type_text(show_page(TAB_INTEGRATION), RELATIVE_ACCURACY, "1.0E-6");
    settle();
    ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);

    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);  // save the case first? No
    run_job();
    run_to_end();
    EXPECT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    ASSERT_FALSE(box_texts().empty());
    EXPECT_EQ(box_texts()[0], "Do you want to save the case file " + steps[1] + " before leaving?");

    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, steps[1]);
    EXPECT_EQ(main_window().get_text(CASE_PATH), steps[1]);
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.EPS, 1.0E-6);
    EXPECT_EQ(show_page(TAB_INTEGRATION).get_text(RELATIVE_ACCURACY).value_or("?").find("1.0"), 0u);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(title(), "Case file   *");
    EXPECT_EQ(read_file(steps[1]), b_text);
    EXPECT_TRUE(files_named(folder, ".kept").empty());

    EXPECT_EQ(exit_saving_nothing(2),
              (std::vector<std::string>{"Do you want to save the case file " + steps[1] + " before leaving?",
                                        job_question()}));
    EXPECT_EQ(read_file(steps[1]), b_text);
}

// Fault guarded: the user's unsaved case was kept through a job as a file
// written and read again, so it came back with what such a file loses: a
// comment the save shortened beside a value typed longer than it was read.
TEST_F(DroppedLines, ARunJobGivesBackTheUsersChangedCaseWhole) {
    std::string b = decay_case(100.0);
    // The line as read fills a case line; the value typed is longer.
    const std::string comment(1010, 'c');
    b.replace(b.find("EPS=1.0E-8"), 10, "EPS=1.0E-8 ! " + comment);
    make_job({write_case("a.vkc", decay_case(100.0)), write_case("b.vkc", b)});
    type_text(show_page(TAB_INTEGRATION), RELATIVE_ACCURACY, "2.00000000000E-8");
    show_page(TAB_IDENTIFICATION);
    ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    const std::string before = case_snapshot();
    ASSERT_TRUE(has(before, comment));

    responder.answer_box(ANSWER_NO);  // save the case first? No
    run_job();
    run_to_end();
    EXPECT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(case_snapshot(), before);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_TRUE(files_named(folder, ".kept").empty());
}

// With no case of the user's open (New case's empty one), the job left its
// last step's copy open, and its graph and "Last saved" end state with it.
TEST_F(DroppedLines, ARunJobLeavesTheEmptyCaseEmpty) {
    make_job({write_case("a.vkc", decay_case(100.0)), write_case("b.vkc", decay_case(100.0))});
    click(main_window(), NEW_CASE);
    settle();
    ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, "Untitled");
    run_job();
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, "Untitled");
    EXPECT_EQ(main_window().get_text(CASE_PATH), "Untitled");
    EXPECT_EQ(CASE_PARAMETERS.N_SPECIES, 0);
    EXPECT_EQ(title(), "Case file");
    // The job's curves and end state are of another system than the case shown.
    EXPECT_FALSE(CASE_ARRAYS.GRAPH_DATA.allocated());
    EXPECT_FALSE(DLG(109).get_flag(1072, Index::Enabled).value_or(true));
    EXPECT_TRUE(files_named(folder, ".kept").empty());
    EXPECT_EQ(exit_saving_nothing(1), std::vector<std::string>{job_question()});
}

// Fault guarded: the job's offer to correct a step's plot commands, which
// differed only because the reader had left out a curve whose data file was
// gone, saved the step's case without a word of its DF1 line and its SSD
// command going too.
TEST_F(DroppedLines, TheJobsOfferToCorrectAStepCaseNamesWhatItsSaveWouldDrop) {
    const auto compared = [](const std::string& data) {
        return "PE1: A\nPE2: B\nDF1:\"" + data + "\"\nSSD(DF1,PE1)\nPLOT(PE1,DF1)\n";
    };
    for (const char* data : {"a.csv", "b.csv"}) write_case(data, "1.5E+02 3.0E-04\n1.8E+02 1.8E-04\n");
    const std::vector<std::string> steps = {write_case("a.vkc", decay_case(100.0, compared("a.csv"))),
                                            write_case("b.vkc", decay_case(100.0, compared("b.csv")))};
    const std::string b_text = read_file(steps[1]);
    make_job(steps);
    std::filesystem::remove(path("b.csv"));  // on a disk no longer mounted

    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);                      // save the job first? No
    for (int i = 0; i < 3; ++i) responder.press_enter();  // the reader's warnings on b.vkc
    responder.answer_box(ANSWER_NO);                      // correct b.vkc? No
    click(page(), RUN_JOB);
    settle();
    const std::string offer =
        "The plotcommands differs from those in the first case\rShall I correct the case file b.vkc\rSaving it "
        "drops what could not be read: the data file line DF1 (b.csv not found), what the plot command "
        "PLOT(PE1,DF1) cannot draw, the comparison SSD(DF1,PE1)";
    const std::vector<std::string> shown = box_texts();
    const auto at = std::find(shown.begin(), shown.end(), offer);
    ASSERT_NE(at, shown.end()) << ::testing::PrintToString(shown);
    ASSERT_NE(at + 1, shown.end());
    EXPECT_EQ(at[1], "The case must be repaired");
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_EQ(read_file(steps[1]), b_text);
    // The case the user had open is open again, unmarked.
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, steps[1]);
    EXPECT_EQ(main_window().get_text(CASE_PATH), steps[1]);
    EXPECT_EQ(title(), "Case file");
}

// Each box of SHOWN is shown once.
void expect_each_once(const std::vector<std::string>& shown) {
    std::vector<std::string> distinct = shown;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(shown.size(), distinct.size()) << ::testing::PrintToString(shown);
}

// Fault guarded: the reader's warnings about a step's case came once for
// each load of it: three times around Run job (its check, its first step,
// the user's case given back) and once for each step that names the case.
TEST_F(DroppedLines, TheReadersWarningsAboutAStepsCaseComeOncePerAction) {
    const std::string a =
        write_case("a.vkc", decay_case(100.0, "PE1: A\nPE2: B\nDF1:\"gone.csv\"\nSSD(DF1,PE1)\nPLOT(PE1,DF1)\n"));
    const std::string job = path("j.vkj");
    struct Action {
        const char* what;
        std::function<void()> act;
        std::string also;  // a box the action shows besides the reader's warnings
    };
    const Action actions[] = {
        {"New job", [&] {
             responder.answer_file(a);
             click(main_window(), NEW_JOB);
         }, ""},
        {"Add the same case as a step", [&] {
             responder.answer_file(a);
             click(page(), ADD_STEP);
         }, ""},
        {"Run job, refused at its first step", [&] {
             responder.answer_box(ANSWER_NO);  // save the case first? No
             run_job();
         }, "The comparison of job step #1 cannot be made: its case " + a +
                " lost 1 SSD command(s) as it was loaded\rThe job does not run"},
        {"Load job of two steps of the case", [&] {
             responder.answer_file(job);
             click(main_window(), 30046);  // Save job as
             settle();
             responder.boxes.clear();
             responder.answer_file(job);
             click(main_window(), 30045);  // Load job
         }, ""},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.what);
        responder.boxes.clear();
        action.act();
        settle();
        const std::vector<std::string> shown = box_texts();
        expect_each_once(shown);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Bad SSD command: SSD(DF1,PE1)"), shown.end())
            << ::testing::PrintToString(shown);
        if (!action.also.empty()) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), action.also), shown.end())
                << ::testing::PrintToString(shown);
        }
    }
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 2);
    EXPECT_FALSE(RUN_ACTIVE.load());
}

// Fault guarded: a job opened at start loaded its steps' case once per step,
// and each load told the reader's warnings again.
TEST_F(DroppedLines, TheReadersWarningsAboutAJobOpenedAtStartComeOnce) {
    const std::string a =
        write_case("a.vkc", decay_case(100.0, "PE1: A\nPE2: B\nDF1:\"gone.csv\"\nSSD(DF1,PE1)\nPLOT(PE1,DF1)\n"));
    make_job({a, a});
    const std::string job = path("j.vkj");
    responder.answer_file(job);
    click(main_window(), 30046);  // Save job as
    settle();
    stop();
    responder.boxes.clear();
    ASSERT_TRUE(start({job}));
    const std::vector<std::string> shown = box_texts();
    expect_each_once(shown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Bad SSD command: SSD(DF1,PE1)"), shown.end())
        << ::testing::PrintToString(shown);
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 2);
}

// A case opened by the user whose data file is missing is marked changed by
// the reader's corrections; Exit's "save it?" said nothing of what a save
// would drop, and Yes (the default) wrote the case without its DF1 line, its
// comparison plot's curve and its SSD command.
TEST_F(DroppedLines, TheSaveQuestionNamesWhatTheReaderLeftOut) {
    const std::string c = path("compare_data.vkc");
    std::filesystem::copy_file(std::filesystem::path(VELKASPOR_EXAMPLES) / "compare_data.vkc", c);
    const std::string text = read_file(c);
    const std::string question = "Do you want to save the case file " + c;
    const std::string drops =
        "\rSaving it drops what could not be read: the data file line DF1 (compare_data.csv not found), what the "
        "plot command PLOT(PE1,DF1) cannot draw, the comparison SSD(DF1,PE1)";
    const auto open_it = [&] {
        load_case_file(c);
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        ASSERT_EQ(title(), "Case file   *");
    };
    const auto new_case_cancelled = [&] {
        responder.boxes.clear();
        responder.answer_box(ANSWER_CANCEL);
        click(main_window(), NEW_CASE);
        settle();
        return box_texts();
    };

    open_it();
    EXPECT_EQ(new_case_cancelled(), std::vector<std::string>{question + " before starting a new case?" + drops});
    // Yes would write the file without those lines: Enter keeps it as it is.
    EXPECT_EQ(default_answer(responder.boxes.at(0)), ANSWER_NO);
    // Analysed, the case runs from its copy, written without those lines:
    // the user's file still holds them, and the question still says so.
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    ASSERT_TRUE(RUN_RESULT.load()) << log();
    EXPECT_EQ(new_case_cancelled(), std::vector<std::string>{question + " before starting a new case?" + drops});
    EXPECT_EQ(exit_saving_nothing(1), std::vector<std::string>{question + " before leaving?" + drops});
    EXPECT_TRUE(WINDOW_STATE.QUIT_POSTED);
    EXPECT_EQ(read_file(c), text);

    // Saved under a name the user chose, the case has lost them: a later
    // change is offered for saving plainly.
    start_afresh();
    open_it();
    responder.answer_box(ANSWER_YES);  // save it without them? Yes
    EXPECT_FALSE(has(save_case_as("saved.vkc"), "DF1:"));
    type_text(show_page(TAB_INTEGRATION), RELATIVE_ACCURACY, "1.0E-6");
    settle();
    EXPECT_EQ(new_case_cancelled(), std::vector<std::string>{"Do you want to save the case file " +
                                                             path("saved.vkc") + " before starting a new case?"});
    // The user's own edits, with nothing dropped, are saved by a plain Enter.
    EXPECT_EQ(default_answer(responder.boxes.at(0)), ANSWER_YES);
    EXPECT_EQ(read_file(c), text);
}

// Each part the reader leaves out is named, with why where it can say.
TEST_F(DroppedLines, TheSaveQuestionNamesEachKindOfPartLeftOut) {
    struct Row {
        const char* what;
        std::string text;
        std::string named;
    };
    write_case("empty.csv", "no points here\n");
    const Row rows[] = {
        {"a data file without points", decay_case(100.0, "PE1: A\nPE2: B\nDF1:\"empty.csv\"\n"),
         "the data file line DF1 (empty.csv holds no data)"},
        {"a table given twice",
         "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n$Tabular data\n"
         "TABLE TEMP RE1\n1 2\n2 3\nTABLE TEMP RE1\n3 4\n4 5\n$End data\n",
         "the repeated table TABLE TEMP Re1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string c = write_case("c.vkc", r.text);
        load_case_file(c);
        ASSERT_EQ(title(), "Case file   *");
        responder.boxes.clear();
        expect_question_naming(c, {r.named});
        EXPECT_EQ(read_file(c), r.text);
        start_afresh();
    }
}

// Fault guarded: a line the reader could not use (an unknown setting or
// command, a line of no kind it knows) was listed in the log at load, and a
// save after the user's own edits dropped it without a word. A fault of the
// file does not mark the case changed; the question names it.
TEST_F(DroppedLines, ALineTheReaderCannotUseIsNamedByTheSaveQuestion) {
    struct Row {
        const char* what;
        std::string line;
        std::string named;
    };
    const Row rows[] = {
        {"an unknown setting", "FOO=1.0 ! a note", "the line FOO=1.0 (an unknown setting)"},
        {"an unknown command", "FROBNICATE", "the line FROBNICATE (an unknown command)"},
        {"a setting of another kind used as a command", "EPS", "the line EPS (an unknown command)"},
        {"a flag given a value", "DIFFEQ=1", "the line DIFFEQ=1 (a flag given a value)"},
        {"a line of no kind", "XYZ: 3", "the line XYZ: 3 (bad syntax)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string text = "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n"
                                 "$Integration\nTEND=10.0\n" + r.line + "\n$Graphics\nPE1: A\nPLOT(PE1)\n$End data\n";
        const std::string c = write_case("c.vkc", text);
        load_case_file(c);
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        EXPECT_EQ(title(), "Case file");
        type_text(show_page(TAB_INTEGRATION), RELATIVE_ACCURACY, "1.0E-5");
        settle();
        responder.boxes.clear();
        expect_question_naming(c, {r.named});
        EXPECT_EQ(read_file(c), text);
        start_afresh();
    }
}

// Fault guarded: a line a save drops went without a word when a name given
// before it held its words: a "*" comment beside a comment cut at 1023
// bytes, beside SAVE or PRINTS given twice, after a block given again or a
// mistyped reaction, a comment line or a plot expression whose words a name
// of an earlier line held. And "$End data" with text after it on its line,
// which ends the data for a run as for the load, came back as "$End data"
// alone. Each dropped line is named now by an entry of its own, and a line
// the save keeps by none.
TEST_F(DroppedLines, EachLineASaveDropsIsNamedByAnEntryOfItsOwn) {
    struct Row {
        const char* what;
        std::string text;
        std::vector<std::string> named;
        std::vector<std::string> tail = {};  // the last lines of the saved case, where they tell
    };
    // Lines 1 to 6; the rows' own lines begin at line 7.
    const std::string reactions = "$Chemical reactions\nRE1:A=B;A=1.0E-2\n";
    const std::string blocks = reactions + "$Concentrations\nCON(A)=1.0E-3\n$Integration\nTEND=10.0\n";
    const auto not_kept = [](const std::string& what, int line) {
        return what + " (line " + std::to_string(line) + ", not kept by the case)";
    };
    const Row rows[] = {
        {"a comment line beside a comment cut at 1023 bytes",
         "$Chemical reactions\nRE1:A=B;A=1.0E-2 ! " + std::string(1030, 'c') + "\n* comment\n" +
             blocks.substr(reactions.size()) + "$End data\n",
         {"the end of the comment of line 2 (beyond 1023 characters)", not_kept("the comment line * comment", 3)}},
        {"a comment line beside SAVE given twice", blocks + "$Output control\nSAVE\nSAVE\n* given again\n$End data\n",
         {"the line SAVE (given again in line 9)", not_kept("the comment line * given again", 10)}},
        {"a comment line beside PRINTS given twice",
         blocks + "$Output control\nPRINTS=5\nPRINTS=6\n* line\n$End data\n",
         {"the setting PRINTS=5 (given again in line 9)", not_kept("the comment line * line", 10)}},
        {"a comment line after a block given again",
         blocks + "$Integration\nTEND=2.0\n$Output control\nPRINTS=5\n* the repeated block\nDIG=5\n$End data\n",
         {"the repeated header $Integration (line 7)", "the lines of the repeated block $Integration (from line 8)",
          not_kept("the comment line * the repeated block", 11)}},
        {"a comment line of words of a mistyped reaction",
         reactions + "RX2: B=C;A=1.0E-2\n* B=C\n" + blocks.substr(reactions.size()) + "$End data\n",
         {"the line RX2:B=C;A=1.0E-2 (an unknown list)", not_kept("the comment line * B=C", 4)}},
        {"a comment line of a data file's label",
         blocks + "$Graphics\nPE1: A\nDF1:\"gone.csv\"\n* DF1\n$End data\n",
         {"the data file line DF1 (gone.csv not found)", not_kept("the comment line * DF1", 10)}},
        {"comment lines of words of a name given before", blocks + "! first\n* not kept\n! first line\n$End data\n",
         {not_kept("the comment line ! first", 7), not_kept("the comment line * not kept", 8),
          not_kept("the comment line ! first line", 9)}},
        {"a plot expression a part of one named before", blocks + "$Graphics\nPE1: AB\nPE1: A\nPE1: C\n$End data\n",
         {not_kept("the line PE1: AB", 8), not_kept("the line PE1: A", 9)}},
        {"text after a tab on the line of $End data", blocks + "$End data\tx\n",
         {not_kept("the text x after $End data", 7)}, {"$End data"}},
        {"text after a blank on the line of $End data, with a comment and a line after",
         blocks + "$End data x ! note\nNotes\n", {not_kept("the text x after $End data", 7)},
         {"$End data ! note", "Notes"}},
        {"text after the name of another block", blocks + "$Output control\tof the paper ! note\nPRINTS=5\n$End data\n",
         {not_kept("the text of the paper after $Output control", 7)}},
        {"a block's name spelt otherwise past the letters a run reads",
         "$Chemical equations\n" + blocks.substr(blocks.find('\n') + 1) + "$End data\n",
         {not_kept("the header $Chemical equations (a save writes $Chemical reactions)", 1)}},
        // Kept as they are: nothing to name.
        {"a block's name cut short, and written in other letters and blanks",
         "$Chemical\n" + blocks.substr(blocks.find('\n') + 1) + "$OUTPUT CONTROL\nPRINTS=5\n$End data\n", {}},
        {"$End data with a comment", blocks + "$End data ! no more data\nNotes after the data:\n  the rate\n", {},
         {"$End data ! no more data", "Notes after the data:", "  the rate"}},
        {"$End data with lines of text after it", blocks + "$End data\nsome text\n\tmore x\n", {},
         {"$End data", "some text", "\tmore x"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string c = load_naming(r.text, r.named);
        if (!r.named.empty()) expect_question_naming(c, r.named);

        responder.boxes.clear();
        if (!r.named.empty()) responder.answer_box(ANSWER_YES);  // save it without them? Yes
        const std::string saved = save_case_as("saved.vkc");
        EXPECT_EQ(box_texts().size(), r.named.empty() ? 0u : 1u);
        const std::vector<std::string> lines = lines_of(saved);
        ASSERT_GE(lines.size(), r.tail.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(r.tail.size()), lines.end()), r.tail);
        EXPECT_EQ(read_file(c), r.text);
    }
}

// TEXT with the lines SETTINGS at the head of its block BLOCK ("$Irradiation").
std::string with_lines(std::string text, const std::string& block, const std::string& settings) {
    const size_t header = text.find(block + "\n");
    return text.insert(header + block.size() + 1, settings);
}

// A case whose settings lie in BLOCK ("$Irradiation") with the lines
// SETTINGS; the other blocks are those of a small decay.
std::string case_with(const std::string& block, const std::string& settings) {
    return with_lines(
        "$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n$Integration\nTEND=10.0\n"
        "$Output control\n$Irradiation\nTOTALDOSE=10.0\n$Miscellaneous\n$Graphics\nPE1: A\nPLOT(PE1)\n$End data\n",
        block, settings);
}

// Fault guarded: a case kept with listed errors ("RADTIME=2.0E-5}" beside
// NRR=1), or one whose settings were numbers out of their fields' bounds,
// left values that its pages refused: once the Irradiation page had been
// shown, every page change, Save case as and Load answered "Time of final
// Radiation must be > 0.0" until a time was typed. The reader leaves such a
// line out, keeps the value before it and names the line among what a save
// drops; a case its pages take is loaded as it is.
TEST_F(DroppedLines, ASettingItsPageWouldRefuseIsLeftOutAndNamed) {
    const std::string no_duration = "the pulses have no duration above 0 that holds them";
    struct Row {
        std::string block, settings;
        std::vector<std::string> named;  // what a save drops; empty: the case loads as it is
        std::function<void()> expect;    // the values kept
    };
    const CaseParameters& P = CASE_PARAMETERS;
    const auto no_pulses = [&P] {
        EXPECT_EQ(std::max(P.NRR, 0), 0);
        EXPECT_EQ(P.TTRAIN, 0.0);
    };
    const auto one_pulse = [&P] {
        EXPECT_EQ(P.NRR, 1);
        EXPECT_EQ(P.TTRAIN, 1.0E-5);
        EXPECT_EQ(P.RADTIME, 1.0E-5);
    };
    const Row rows[] = {
        {"$Irradiation", "NRR=1\nRADTIME=2.0E-5}\n",
         {"the setting RADTIME=2.0E-5} (not a number)", "the setting NRR=1 (" + no_duration + ")"}, no_pulses},
        {"$Irradiation", "NRR=3\nRADTIME=1.0E-5\n", {"the setting NRR=3 (" + no_duration + ")"}, one_pulse},
        {"$Irradiation", "NRR=3\nTTRAIN=2.0E-5\nRADTIME=1.0E-5\n",
         {"the setting TTRAIN=2.0E-5 (too short for the pulses)", "the setting NRR=3 (" + no_duration + ")"},
         one_pulse},
        {"$Irradiation", "NRR=2\nTTRAIN=-1.0\nRADTIME=1.0E-5\n",
         {"the setting TTRAIN=-1.0 (not a number of 0 or more)", "the setting NRR=2 (" + no_duration + ")"},
         one_pulse},
        {"$Irradiation", "NRR=-2\n", {"the setting NRR=-2 (not a whole number of 0 or more)"}, no_pulses},
        {"$Irradiation", "RADTIME=1.0E-5\nTOTALDOSE=-5.0\n",
         {"the setting TOTALDOSE=-5.0 (not a number of 0 or more)"}, [&P] { EXPECT_EQ(P.TOTALDOSE, 10.0); }},
        {"$Integration", "EPS=0\n", {"the setting EPS=0 (not a number above 0)"},
         [&P] { EXPECT_EQ(P.EPS, DEFAULT_EPS); }},
        {"$Integration", "EPS=1.0E-7\nEPS=-1.0E-6\n", {"the setting EPS=-1.0E-6 (not a number above 0)"},
         [&P] { EXPECT_EQ(P.EPS, 1.0E-7); }},
        {"$Integration", "TSTART=-1.0\n", {"the setting TSTART=-1.0 (not a number of 0 or more)"},
         [&P] { EXPECT_EQ(P.TSTART, 0.0); }},
        {"$Integration", "HMAX=-2.0\n", {"the setting HMAX=-2.0 (not a number of 0 or more)"},
         [&P] { EXPECT_EQ(P.HMAX, 0.0); }},
        {"$Integration", "JT=4\n", {"the setting JT=4 (not a whole number from 1 to 3)"},
         [&P] { EXPECT_EQ(P.JT, 1); }},
        {"$Output control", "PRINTS=-2\n", {"the setting PRINTS=-2 (not a whole number of 0 or more)"},
         [&P] { EXPECT_EQ(P.PRINTS, 0); }},
        {"$Miscellaneous", "TEMP=-10.0\n", {"the setting TEMP=-10.0 (not a number of 0 or more)"},
         [&P] { EXPECT_EQ(P.TEMP, 0.0); }},
        {"$Miscellaneous", "R=-8.314\n", {"the setting R=-8.314 (not a number of 0 or more)"},
         [&P] { EXPECT_EQ(P.R, DEFAULT_GAS_CONSTANT); }},
        {"$Graphics", "MAXPLOTSTEPS=0\n", {"the setting MAXPLOTSTEPS=0 (not a whole number above 0)"},
         [&P] { EXPECT_EQ(P.MAXPLOTSTEPS, DEFAULT_PLOT_STEPS); }},
        // Taken as they are: pulses that fill their train to the last
        // rounding of its decimal sum, a single pulse, bounds themselves.
        {"$Irradiation", "NRR=3\nTTRAIN=0.3\nRADTIME=0.1\n", {}, [&P] { EXPECT_EQ(P.NRR, 3); }},
        {"$Irradiation", "NRR=1\nRADTIME=1.0E-5\n", {}, one_pulse},
        {"$Integration", "TSTART=0\nJT=3\nHMAX=0\n", {}, [&P] { EXPECT_EQ(P.JT, 3); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.settings);
        const std::string c = write_case("c.vkc", case_with(r.block, r.settings));
        load_case_file(c);
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        EXPECT_EQ(LOAD_STATE.DROPPED, r.named);
        r.expect();
        // Every page takes what it shows: none keeps the user.
        responder.boxes.clear();
        show_every_page();
        show_page(TAB_IRRADIATION);
        show_page(TAB_IDENTIFICATION);
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        r.expect();
        if (r.named.empty()) {
            // Nothing changed: New case asks nothing.
            EXPECT_FALSE(case_unsaved());
            click(main_window(), NEW_CASE);
            settle();
            EXPECT_EQ(box_texts(), std::vector<std::string>{});
            continue;
        }
        expect_question_naming(c, r.named);
        responder.answer_box(ANSWER_NO);
        click(main_window(), NEW_CASE);
        settle();
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, "Untitled");
    }
}

// The lines of TEXT that set one of the settings of SETTINGS ("DIG=20\n").
std::vector<std::string> setting_lines(const std::string& text, const std::string& settings) {
    std::vector<std::string> keys;
    for (const std::string& line : lines_of(settings))
        if (line.find('=') != std::string::npos) keys.push_back(line.substr(0, line.find('=') + 1));
    std::vector<std::string> found;
    for (const std::string& line : lines_of(text))
        for (const std::string& key : keys)
            if (line.rfind(key, 0) == 0) {
                found.push_back(line);
                break;
            }
    return found;
}

// Fault guarded: the reader corrected settings without a word, and a save
// wrote values the file did not hold: RADPRS above PRINTS became PRINTS,
// prints without a time span 0, DIG=0 2, LINELE=2000 1023, NRR=0 beside a
// pulse width one pulse, a single pulse's own width its train's; TENDRAD and
// a setting given twice went. A value the engine refuses is now left out and
// named as what a save drops; one it runs as the page shows it (DIG=20 runs
// with 12 digits, PRINTS above the page's 100000) comes back as the file had
// it.
TEST_F(DroppedLines, ASettingTheReaderCorrectsIsNamedOrComesBackAsItWas) {
    struct Row {
        std::string text, settings;      // the case, and the settings lines it was made with
        std::vector<std::string> named;  // what a save drops; empty: the case loads as it is
        std::vector<std::string> saved;  // the lines of those settings a save writes
        std::function<void()> expect;    // the values the pages show
    };
    const CaseParameters& P = CASE_PARAMETERS;
    const auto output = [](const std::string& settings) { return case_with("$Output control", settings); };
    const auto irradiation = [](const std::string& settings) { return case_with("$Irradiation", settings); };
    const auto output_limits = [&P](int digits, int width) {
        return [&P, digits, width] {
            EXPECT_EQ(P.DIG, digits);
            EXPECT_EQ(P.LINELE, width);
        };
    };
    const auto one_pulse = [&P](double width) {
        return [&P, width] {
            EXPECT_EQ(P.NRR, 1);
            EXPECT_EQ(P.TTRAIN, width);
            EXPECT_EQ(P.RADTIME, width);
        };
    };
    std::string temp_and_programme = case_with("$Miscellaneous", "TEMP=300.0\nTABLE TIME TEMP\n");
    temp_and_programme.insert(temp_and_programme.find("$End data"), "$Tabular data\nTABLE TIME TEMP\n0 300\n10 310\n");
    const Row rows[] = {
        {output("PRINTS=5\nRADPRS=10\n"), "PRINTS=5\nRADPRS=10\n",
         {"the setting RADPRS=10 (more than the number of prints, 5)"}, {"PRINTS=5"},
         [&P] { EXPECT_EQ(P.RADPRS, 0); }},
        {output("RADPRS=3\n"), "RADPRS=3\n", {"the setting RADPRS=3 (more than the number of prints, 0)"}, {},
         [&P] { EXPECT_EQ(P.RADPRS, 0); }},
        {with_lines(output("PRINTS=5\n"), "$Integration", "TSTART=10.0\n"), "PRINTS=5\n",
         {"the setting PRINTS=5 (the final time is the initial time: there is no time to print in)"}, {},
         [&P] { EXPECT_EQ(P.PRINTS, 0); }},
        {output("DIG=0\n"), "DIG=0\n", {"the setting DIG=0 (not a whole number above 0)"}, {},
         output_limits(DEFAULT_DIGITS, DEFAULT_LINE_LENGTH)},
        {output("LINELE=-3\n"), "LINELE=-3\n", {"the setting LINELE=-3 (not a whole number from 1 to 1023)"}, {},
         output_limits(DEFAULT_DIGITS, DEFAULT_LINE_LENGTH)},
        {output("LINELE=2000\n"), "LINELE=2000\n", {"the setting LINELE=2000 (not a whole number from 1 to 1023)"},
         {}, output_limits(DEFAULT_DIGITS, DEFAULT_LINE_LENGTH)},
        {irradiation("NRR=0\nRADTIME=1.0E-5\n"), "NRR=0\nRADTIME=1.0E-5\n",
         {"the setting NRR=0 (a pulse width is given: it is taken for one pulse)"},
         {"NRR=1", "RADTIME=1.0E-05"}, one_pulse(1.0E-5)},
        {irradiation("NRR=1\nTTRAIN=2.0E-5\nRADTIME=1.0E-5\n"), "NRR=1\nTTRAIN=2.0E-5\nRADTIME=1.0E-5\n",
         {"the setting RADTIME=1.0E-5 (a single pulse lasts its whole train)"},
         {"NRR=1", "TTRAIN=2.0E-05", "RADTIME=2.0E-05"}, one_pulse(2.0E-5)},
        {irradiation("TENDRAD=1.0E-5\n"), "TENDRAD=1.0E-5\n",
         {"the setting TENDRAD=1.0E-5 (the irradiation ends with its pulse train)"}, {}, [] {}},
        {case_with("$Integration", "EPS=1.0E-7\nEPS=1.0E-6\n"), "EPS=1.0E-7\n",
         {"the setting EPS=1.0E-7 (given again in line 7)"}, {"EPS=1.0E-06"}, [&P] { EXPECT_EQ(P.EPS, 1.0E-6); }},
        {temp_and_programme, "TEMP=300.0\n", {"the setting TEMP=300.0 (a TABLE TIME TEMP is given)"}, {},
         [&P] { EXPECT_EQ(P.TEMP, 0.0); }},
        // Run as the pages show them, and written back as the file gave them.
        {output("DIG=20\nLINELE=50\n"), "DIG=20\nLINELE=50\n", {}, {"DIG=20", "LINELE=  50"},
         output_limits(MAX_DIGITS, MIN_LINE_LENGTH)},
        {output("DIG=1\nLINELE=1023\n"), "DIG=1\nLINELE=1023\n", {}, {"DIG= 1", "LINELE=1023"},
         output_limits(MIN_DIGITS, MAX_LINE_LENGTH)},
        {output("PRINTS=200000\n"), "PRINTS=200000\n", {}, {"PRINTS=200000"},
         [&P] { EXPECT_EQ(P.PRINTS, 200000); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.settings);
        const std::string c = load_naming(r.text, r.named);
        // The log of this load names each as the reader's other faults.
        const std::string logged = log().substr(log().rfind("Loading Case file"));
        const std::string setting = "the setting ";
        for (const std::string& n : r.named)
            EXPECT_TRUE(has(logged, n.substr(setting.size(), n.find('=') - setting.size()))) << logged;
        // Every page takes what it shows, and shows what the case holds.
        responder.boxes.clear();
        show_every_page();
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        r.expect();
        if (!r.named.empty()) expect_question_naming(c, r.named);
        if (!r.named.empty()) responder.answer_box(ANSWER_YES);  // save it without them? Yes
        EXPECT_EQ(setting_lines(save_case_as("saved.vkc"), r.settings), r.saved);
        click(main_window(), NEW_CASE);
        settle();
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, "Untitled");
    }
}

// Fault guarded: Save case as (the File menu, the toolbar, Alt+S), also as
// New job took the present case for its first step, wrote a case over its
// own file without what the reader had left out (an unknown line, a setting
// it refused, a data file line whose file is gone with its curve and its
// comparison); only the question on leaving the case named it. Every save
// names it first, No the default, and a Yes to a question that named it is
// not asked again.
TEST_F(DroppedLines, EverySaveNamesWhatItDropsBeforeItWrites) {
    struct Case {
        std::string text;
        std::vector<std::string> named;
        std::string drops() const {
            std::string list;
            for (const std::string& n : named) list += (list.empty() ? "" : ", ") + n;
            return "\rSaving it drops what could not be read: " + list;
        }
    };
    // The reader lists its errors: the case is kept, but not as a sound one.
    const Case own_lines{case_with("$Output control", "RADPRS=9\nPRINTS=4\nKEEPME=2 ! a line of the user's own\n"),
                         {"the line KEEPME=2 (an unknown setting)",
                          "the setting RADPRS=9 (more than the number of prints, 4)"}};
    const Case data_gone{decay_case(100.0, "PE1: A\nPE2: B\nDF1:\"gone.csv\"\nSSD(DF1,PE1)\nPLOT(PE1,DF1)\n"),
                         {"the data file line DF1 (gone.csv not found)", "what the plot command PLOT(PE1,DF1) cannot draw",
                          "the comparison SSD(DF1,PE1)"}};
    const std::string c = path("c.vkc");
    struct Way {
        const char* what;
        const Case& kase;
        std::vector<std::string> boxes;       // the last names what the save drops
        std::function<void(int answer)> act;  // ANSWER to that question; after Yes, c.vkc is chosen
        bool no_keeps_case;                   // No leaves the case open, still changed
    };
    const auto save_as_by = [&](const std::function<void()>& press) {
        return [&, press](int answer) {
            responder.answer_file(c);
            responder.answer_box(answer);
            press();
        };
    };
    const std::string save_as = "Do you want to save the case file " + c + "?";
    const std::string save_present = "Do you want to save the present case file " + c + "?";
    const auto new_job = [&](int answer) {
        if (CASE_FLAGS.CASE_PRESENT) responder.answer_box(ANSWER_YES);  // the present case as first step? Yes
        responder.answer_box(answer);
        responder.answer_file(answer == ANSWER_YES ? c : "");  // No: no other first case chosen
        click(main_window(), NEW_JOB);
    };
    const Way ways[] = {
        {"Save case as from the File menu", own_lines, {save_as + own_lines.drops()},
         save_as_by([&] { click(main_window(), 30005); }), true},
        {"the toolbar's Save", own_lines, {save_as + own_lines.drops()},
         save_as_by([] { WINDOW_STATE.TOOLBAR.data()->press(3); }), true},
        {"Alt+S", data_gone, {save_as + data_gone.drops()},
         save_as_by([] { press_key(DLG(109).control(1017), Qt::Key_S, Qt::AltModifier, "s"); }), true},
        {"New job, the present case as its first step", data_gone,
         {"Do you want to use the present case file " + c + " as first step?", save_present + data_gone.drops()},
         new_job, true},
        {"New job, a case kept with its errors listed", own_lines, {save_present + own_lines.drops()}, new_job,
         true},
        {"Yes to saving first before New case", own_lines,
         {"Do you want to save the case file " + c + " before starting a new case?" + own_lines.drops()},
         [&](int answer) {
             responder.answer_box(answer);
             if (answer == ANSWER_YES) responder.answer_file(c);
             click(main_window(), NEW_CASE);
         },
         false},
    };
    for (const Way& w : ways) {
        for (const int answer : {ANSWER_NO, ANSWER_YES}) {
            SCOPED_TRACE(std::string(w.what) + (answer == ANSWER_NO ? ", No" : ", Yes"));
            start_afresh();  // no case or job of the way before to ask about
            write_case("c.vkc", w.kase.text);
            load_case_file(c);
            ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, c);
            ASSERT_EQ(LOAD_STATE.DROPPED, w.kase.named);
            responder.boxes.clear();
            w.act(answer);
            settle();
            EXPECT_EQ(box_texts(), w.boxes);
            ASSERT_FALSE(responder.boxes.empty());
            EXPECT_EQ(default_answer(responder.boxes.back()), ANSWER_NO);
            if (answer == ANSWER_NO) {
                EXPECT_EQ(read_file(c), w.kase.text);
                if (!w.no_keeps_case) continue;
                EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, c);
                EXPECT_EQ(title(), "Case file   *");
                EXPECT_EQ(LOAD_STATE.DROPPED, w.kase.named);
                continue;
            }
            const std::string saved = read_file(c);
            for (const char* gone : {"RADPRS=9", "KEEPME", "DF1:", "SSD("}) EXPECT_FALSE(has(saved, gone)) << saved;
            // The file holds the case as it is: nothing is left to name.
            EXPECT_TRUE(LOAD_STATE.DROPPED.empty());
            EXPECT_FALSE(case_unsaved());
            EXPECT_EQ(title(), "Case file");
        }
    }
}

}  // namespace
}  // namespace velkaspor::testing
