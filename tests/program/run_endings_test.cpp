// Every way a run can end leaves the program up and the user's case as it
// was: no timer or refresh reads a case that a run or a load is replacing,
// and the run reads its file into a case of its own.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../casemodel/case_snapshot.h"
#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "program_fixture.h"
#include "runs/run_state.h"
#include "shell/number_fields.h"

namespace velkaspor::testing {
namespace {

constexpr int ANALYZE = 1013, PROGRESS = 108, STOP = 1114;
constexpr int FINAL_TIME = 1027, PRINTS = 1067;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A case with primary yields, comments and a comparison with a data file,
// whose run ends one way.
struct Ending {
    const char* name;
    const char* rate;         // the rate constant of RE1
    const char* integration;  // the integration block's lines
    const char* data;         // the data file's text
    bool stopped_by_user;     // Stop is clicked at once
    bool error;               // the run ends with an error (or Stop)
};

const Ending ENDINGS[] = {
    // Found by the engine's reader: the start after the end.
    {"error_at_reading", "1.0", "TSTART=1000.0\nTEND=900.0\n", "0,1\n1,2\n", false, true},
    // Found while integrating: a rate constant that cannot be evaluated.
    {"error_in_the_solver", "<K", "TEND=1.0\n", "0,1\n1,2\n", false, true},
    // Found after the results are written: the comparison's data file.
    {"error_at_writing", "1.0", "TEND=1.0\n", "0;1,0\n1;abc\n", false, true},
    {"stopped", "1.0", "TEND=1.0E6\nEPS=1.0E-10\n", "0,1\n1,2\n", true, true},
    {"success", "1.0", "TEND=1.0\n", "0,1\n1,2\n", false, false},
};

std::string case_text(const Ending& e) {
    return std::string("$Identification\n a case that ends one way\n$Chemical reactions\nRE1:A=B;A=") + e.rate +
           " ! a note\nRE2:B=C;A=0.5\n$Concentrations\nCON(A)=1.0\n$Integration\n" + e.integration +
           "$Output control\nPRINTS=4 ! four prints\n"
           "$Irradiation\nTOTALDOSE=10.0\nRADTIME=1.0E-3\nG(A)=1.0\nG(B)=2.0 ! a yield\nG(C)=0.5\n" +
           (std::string(e.rate) == "<K" ? "$Refreshable parameters\n<K = SQRT(0.5-TIME)\n" : "") +
           "$Graphics\nPE1:A\nDF1:\"data.csv\"\nSSD(DF1,PE1)\n$End data\n";
}

class RunEndings : public ProgramFixture, public ::testing::WithParamInterface<Ending> {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    // Analyze, with every timer fired behind each box the run shows, as a
    // user who waits before answering lets them fire.
    void analyze_with_timers_behind_the_boxes() {
        responder.look_at_boxes = [this](const BoxRequest&) {
            ++boxes_seen;
            fire_pending_timers();
            process_events();
        };
        click(main_window(), ANALYZE);
        if (GetParam().stopped_by_user) click(DLG(PROGRESS), STOP);
        wait_for_run_end();
        fire_pending_timers();
        settle();
    }
    int boxes_seen = 0;
};

// Fault guarded: after a run that stopped with an error, the report's watch
// refreshed the pages while the worker's reader had emptied the case's lines
// (8 primary yields counted, none there): "array index 1 outside its bounds
// 1..0" ended the program, and the case in memory was lost. A second Analyze
// with the report in front raced with it.
TEST_P(RunEndings, AnalyzeAgainLeavesTheProgramUpAndTheCaseAsItWas) {
    const Ending& e = GetParam();
    std::ofstream(folder / "data.csv") << e.data;
    ASSERT_TRUE(start({write_case("ends.vkc", case_text(e))}));
    const std::string before = case_snapshot();
    analyze_with_timers_behind_the_boxes();
    EXPECT_EQ(RUN_ERROR.load(), e.error) << log();
    show_page(TAB_TEXT_OUTPUT);
    analyze_with_timers_behind_the_boxes();
    EXPECT_EQ(RUN_ERROR.load(), e.error) << log();
    if (e.error) {
        EXPECT_GT(boxes_seen, 0);
    }
    EXPECT_EQ(CASE_PARAMETERS.N_PRIMARY_YIELDS, 3);
    EXPECT_EQ(case_snapshot(), before);
    // The case is its file's: nothing to save, and the file is as it was.
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(read_file(folder / "ends.vkc"), case_text(e));
    // Every page shows the case, and a third run finds it whole.
    show_every_page();
    analyze_with_timers_behind_the_boxes();
    EXPECT_EQ(CASE_PARAMETERS.N_PRIMARY_YIELDS, 3);
    EXPECT_FALSE(RUN_ACTIVE.load());
}

INSTANTIATE_TEST_SUITE_P(EveryWay, RunEndings, ::testing::ValuesIn(ENDINGS),
                         [](const ::testing::TestParamInfo<Ending>& i) { return std::string(i.param.name); });

using RunCopy = ProgramFixture;

// Fault guarded: with Final Time emptied, Analyze ran 0 to 0 and the case
// read back from the run copy lost its prints: Number of prints read 0, and
// a save after Final Time was typed back wrote no PRINTS line.
TEST_F(RunCopy, AnEmptiedFinalTimeKeepsThePrintsOfTheCase) {
    ASSERT_TRUE(start({write_case("prints.vkc",
                                  "$Chemical reactions\nRE1:A=B;A=1.0\n$Concentrations\nCON(A)=1.0\n"
                                  "$Integration\nTEND=10.0\n$Output control\nPRINTS=6 ! six rows\n$End data\n")}));
    reset_run_records();
    Dialog& integration = show_page(TAB_INTEGRATION);
    type_text(integration, FINAL_TIME, "");
    leave(integration, FINAL_TIME);
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    EXPECT_EQ(CASE_PARAMETERS.PRINTS, 6);
    Dialog& output = show_page(TAB_OUTPUT_CONTROL);
    EXPECT_EQ(DLGGETIVALUE(output, PRINTS), 6);
    show_page(TAB_INTEGRATION);
    type_text(integration, FINAL_TIME, "10");
    leave(integration, FINAL_TIME);
    show_page(TAB_IDENTIFICATION);
    const std::string saved = save_case_as("saved.vkc");
    EXPECT_TRUE(has(saved, "PRINTS=6")) << saved;
    EXPECT_TRUE(has(saved, "six rows")) << saved;
}

// Fault guarded: a comment shortened in the run copy, beside a value typed
// longer than it was read, came back shortened into the open case.
TEST_F(RunCopy, ACommentTheRunCopyShortensStaysWholeInTheOpenCase) {
    // The line as read fills a case line; the value typed is longer.
    const std::string comment(1012, 'c');
    ASSERT_TRUE(start({write_case("long.vkc", "$Chemical reactions\nRE1:A=B;A=1.0\n$Concentrations\nCON(A)=1.0\n"
                                              "$Integration\nTEND=1.0 ! " + comment + "\n$End data\n")}));
    reset_run_records();
    Dialog& integration = show_page(TAB_INTEGRATION);
    type_text(integration, FINAL_TIME, "2.000000000000000000");
    leave(integration, FINAL_TIME);
    show_page(TAB_IDENTIFICATION);
    const std::string before = case_snapshot();
    ASSERT_TRUE(has(before, comment));
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    ASSERT_FALSE(RUN_ERROR.load()) << log();
    // The run copy had no room for the whole comment, and said so.
    ASSERT_FALSE(box_texts().empty());
    EXPECT_TRUE(has(box_texts().front(), "is shortened")) << box_texts().front();
    EXPECT_EQ(case_snapshot(), before);
}

// Fault guarded: a case file the reader refused when Analyze read it (here
// spoiled outside the program since it was loaded) left the user with the
// empty case in place of the case in memory.
TEST_F(RunCopy, ACaseFileTheCheckRefusesLeavesTheCaseAsTheUserHadIt) {
    const std::string path = write_case("kept.vkc", "$Chemical reactions\nRE1:A=B;A=1.0 ! a note\n$Concentrations\n"
                                                    "CON(A)=1.0\n$Integration\nTEND=1.0\n$End data\n");
    ASSERT_TRUE(start({path}));
    reset_run_records();
    const std::string before = case_snapshot();
    write_case("kept.vkc", "$Chemical reactions\nRE1:A=B;A=\n$End data\n");
    click(main_window(), ANALYZE);
    settle();
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_TRUE(has(box_texts().back(), "The analysis is not run")) << box_texts().back();
    EXPECT_EQ(case_snapshot(), before);
}

// Fault guarded: the Integration page moved a Final Time before the Initial
// Time after it, with a warning, but left the case unmarked: Analyze ran the
// file's times, which the engine refuses, while the page showed others, and
// leaving the case dropped the change without a question.
TEST_F(RunCopy, AFinalTimeThePageAdjustsIsRunAndOfferedForSaving) {
    ASSERT_TRUE(start({write_case("times.vkc", "$Chemical reactions\nRE1:A=B;A=1.0\n$Concentrations\nCON(A)=1.0\n"
                                               "$Integration\nTSTART=10.0\nTEND=9.0\n$End data\n")}));
    reset_run_records();
    show_page(TAB_INTEGRATION);
    show_page(TAB_IDENTIFICATION);
    EXPECT_TRUE(has(box_texts().back(), "Final time has been adjusted")) << box_texts().back();
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    EXPECT_FALSE(RUN_ERROR.load()) << log();
}

}  // namespace
}  // namespace velkaspor::testing
