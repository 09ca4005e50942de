// The job's plot commands against a step's: commands that draw the same
// graph agree however they are spelled (a job file may hold "PLOT(PE1)"
// where its cases hold "PLOT(TIME;PE1)"), commands that draw another graph
// are refused, and a refused step leaves the case shown as it was.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "jobs_fixture.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int LOAD_CASE = 30002, LOAD_JOB = 30045;
constexpr int CASE_PATH = 1006, CASE_FILE_TITLE = 1099, FINAL_TIME = 1027;

// A decays to B at 0.04/s from 1.0 mol/l for TEND s, printed four times;
// its graph is drawn by PLOT_LINE.
std::string decay(const std::string& plot_line, const std::string& tend = "1.0E+01",
                  const std::string& expressions = "PE1:A\n") {
    return "$Identification\n one\n$Chemical reactions\nRE1:A=B;A=4.0E-2\n$Concentrations\nCON(A)=1.0\n"
           "$Integration\nTEND=" + tend + "\n$Output control\nPRINTS=4\nSAVE\n$Graphics\n" + expressions +
           plot_line + "\n$End data\n";
}

// A job of the case files NAMES (beside it), each step 10 s, whose graphics
// section holds PLOT_LINE.
std::string job_of(const std::vector<std::string>& names, const std::string& plot_line = "PLOT(PE1)") {
    std::string text = "$Velkaspor Job\n$Job List\n";
    for (size_t k = 0; k < names.size(); ++k)
        text += "STEP " + std::to_string(k + 1) + "\nTSTART  " + std::to_string(10 * k) +
                ".0\nDURATION  10.0\nCASEFILE ./" + names[k] + "\n";
    return text + "$Graphics\n" + plot_line + "\n$Output control\nCYCLES=1\n$End Job\n";
}

const std::string PLOTS_DIFFER = "The plotcommands differs from those in the first case\rIt must be corrected in the "
                                 "case file ";

class JobPlotCommands : public Jobs {
protected:
    void load_job(const std::string& job) {
        if (JOB_FLAGS.JOB_PRESENT && JOB_FLAGS.JOB_MODIFIED) responder.answer_box(ANSWER_NO);  // save the job?
        responder.answer_file(job);
        click(main_window(), LOAD_JOB);
        settle();
    }
    void add_step(const std::string& c) {
        responder.answer_file(c);
        click(page(), ADD_STEP);
        settle();
    }
    // What the main window shows of the present case, and what it holds.
    std::vector<std::string> case_shown() {
        // The field shows the value as typed until the page is filled again.
        const double final_time = std::stod(show_page(TAB_INTEGRATION).get_text(FINAL_TIME).value_or("-1"));
        show_page(TAB_IDENTIFICATION);
        return {rtrim(CASE_FILE.CASE_FILE_PATH),
                main_window().get_text(CASE_PATH).value_or("?"),
                main_window().get_text(CASE_FILE_TITLE).value_or("?"),
                CASE_FLAGS.CASE_MODIFIED ? "changed" : "unchanged",
                "final time " + std::to_string(final_time),
                "TEND " + std::to_string(CASE_PARAMETERS.TEND),
                CASE_PARAMETERS.N_PLOT_COMMANDS > 0 ? rtrim(CASE_ARRAYS.PLOT_LINES(1)) : "no plot command"};
    }
};

// Fault guarded: a job file whose graphics held PLOT(PE1) beside cases
// holding PLOT(TIME;PE1) refused every Add and Copy a step, even of the
// first step's own file ("The plotcommands differs from those in the first
// case"), while Load job and Run job took it.
TEST_F(JobPlotCommands, StepsThatDrawTheJobsGraphAreTakenHoweverItIsSpelled) {
    const std::string one = write_case("one.vkc", decay("PLOT(TIME;PE1)"));
    const std::string two = write_case("two.vkc", decay("PLOT (TIME;  PE1)", "2.0E+01"));
    load_job(write_case("one.vkj", job_of({"one.vkc"})));
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 1) << ::testing::PrintToString(box_texts());
    responder.boxes.clear();

    add_step(one);  // the first step's own file
    add_step(two);  // another case drawing the same graph
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 3) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(status_text(2), "Case file [two.vkc] added to list");

    choose(page(), JOB_LIST, 2);  // step 1
    click(page(), COPY_STEP);
    settle();
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 4) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(4), path("one_4.vkc"));
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path("one_4.vkc"));
    EXPECT_TRUE(box_texts().empty()) << ::testing::PrintToString(box_texts());

    // Insert before step 2, the copy not saved.
    choose(page(), JOB_LIST, 3);
    responder.answer_box(ANSWER_NO);  // save one_4.vkc before creating the next step? No
    responder.answer_file(one);
    click(page(), INSERT_STEP);
    settle();
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 5);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(2), one);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Do you want to save the case file " + path("one_4.vkc") +
                                                    " before creating next step?"});
    // Each case keeps its commands as written: nothing was corrected.
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(read_file(two), decay("PLOT (TIME;  PE1)", "2.0E+01"));
}

// Commands agree when they draw the same graph: the same axes, curves in
// the same order, the same options and title. A command naming what the
// case has not (a data file) agrees only with its very text, since the
// graph would draw less than it says.
TEST_F(JobPlotCommands, ACommandAgreesWithAnotherThatDrawsTheSameGraph) {
    struct Row {
        const char* job;   // the job file's command
        const char* step;  // the step case's command
        bool agree;
    };
    const Row rows[] = {
        {"PLOT(PE1)", "PLOT(TIME;PE1)", true},
        {"PLOT( time ; pe1 , pe2 )", "PLOT(TIME;PE1,PE2)", true},
        {"PLOT(PE1) ! decay of A", "PLOT(TIME;PE1) !   decay of A", true},
        {"PLOT(PE1:GRID,MARK)", "PLOT(TIME;PE1:MARK,GRID)", true},
        {"PLOT(PE1) ! decay of A", "PLOT(TIME;PE1) ! decay of a", false},
        {"PLOT(PE1:YLOG)", "PLOT(TIME;PE1)", false},
        {"PLOT(PE2;PE1)", "PLOT(TIME;PE1)", false},
        {"PLOT(PE1,PE2)", "PLOT(TIME;PE2,PE1)", false},
        {"PLOT(PE1,DF1)", "PLOT(TIME;PE1)", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.job) + " against " + r.step);
        const std::string c = write_case("c.vkc", decay(r.step, "1.0E+01", "PE1:A\nPE2:B\n"));
        load_job(write_case("j.vkj", job_of({"c.vkc"}, r.job)));
        ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 1) << ::testing::PrintToString(box_texts());
        responder.boxes.clear();
        add_step(c);
        EXPECT_EQ(JOB_STATE.JOB_N_STEPS, r.agree ? 2 : 1);
        EXPECT_EQ(box_texts(), r.agree ? std::vector<std::string>{}
                                       : std::vector<std::string>{PLOTS_DIFFER + "c.vkc to be accepted"});
    }
}

// Fault guarded: a step refused for its plot commands left its case in
// place of the one shown, the user's edits gone; a refused Copy left the
// main window naming the copy, j_3.vkc, a file that does not exist.
TEST_F(JobPlotCommands, ARefusedStepLeavesTheCaseShownAsItWas) {
    const std::string one = write_case("one.vkc", decay("PLOT(TIME;PE1)"));
    const std::string other = write_case("other.vkc", decay("PLOT(TIME;PE1:YLOG)"));
    // Load job checks the species only: the job takes other.vkc as step 2.
    load_job(write_case("j.vkj", job_of({"one.vkc", "other.vkc"})));
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 2) << ::testing::PrintToString(box_texts());
    responder.answer_file(one);
    click(main_window(), LOAD_CASE);
    settle();
    // The case shown holds an edit: a Final Time of 80 s.
    type_text(show_page(TAB_INTEGRATION), FINAL_TIME, "80");
    settle();
    show_page(TAB_IDENTIFICATION);
    const std::vector<std::string> before = case_shown();
    ASSERT_EQ(before[3], "changed");
    ASSERT_EQ(before[4], "final time " + std::to_string(80.0));

    struct Way {
        const char* what;
        std::function<void()> act;
        std::string box;  // the last box, which refuses the step
    };
    const Way ways[] = {
        {"Add a step",
         [&] {
             responder.answer_box(ANSWER_NO);  // save one.vkc before creating the next step? No
             add_step(other);
         },
         PLOTS_DIFFER + "other.vkc to be accepted"},
        {"Insert a step",
         [&] {
             choose(page(), JOB_LIST, 3);      // before step 2
             responder.answer_box(ANSWER_NO);  // save one.vkc before creating the next step? No
             responder.answer_file(other);
             responder.answer_box(ANSWER_NO);  // correct other.vkc? No
             click(page(), INSERT_STEP);
             settle();
         },
         "The case is not accepted"},
        {"Copy a step",
         [&] {
             choose(page(), JOB_LIST, 3);      // step 2, other.vkc
             responder.answer_box(ANSWER_NO);  // save one.vkc before creating the next step? No
             responder.answer_box(ANSWER_NO);  // save one.vkc before loading the selected? No
             click(page(), COPY_STEP);
             settle();
         },
         PLOTS_DIFFER + "other.vkc to be accepted"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        responder.boxes.clear();
        w.act();
        ASSERT_FALSE(responder.boxes.empty());
        EXPECT_EQ(responder.boxes.back().text, w.box);
        EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 2);
        EXPECT_EQ(status_text(2), "Case file [other.vkc] not added to list");
        EXPECT_EQ(case_shown(), before);
    }
    EXPECT_FALSE(std::filesystem::exists(path("j_3.vkc")));
    EXPECT_EQ(read_file(one), decay("PLOT(TIME;PE1)"));

    // The edit is the case's still: the save question names one.vkc.
    responder.boxes.clear();
    responder.answer_box(ANSWER_CANCEL);
    click(main_window(), 30022);  // New case
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Do you want to save the case file " + one +
                                                    " before starting a new case?"});
}

// Fault guarded: a job whose steps spelled one plot command two ways was
// refused at Run job, after an offer to rewrite a step's case file.
// The job file's short spelling beside the cases' long one runs as before:
// each step goes on from the end of the one before, A = exp(-0.04 t) mol/l.
TEST_F(JobPlotCommands, AJobOfBothSpellingsRunsAsItDid) {
    write_case("one.vkc", decay("PLOT(TIME;PE1)"));
    write_case("short.vkc", decay("PLOT(PE1)"));
    struct Run {
        const char* what;
        const char* job;  // a job of its own: no run finds the files of another
        std::vector<std::string> steps;
    };
    const Run runs[] = {
        {"the job file as written", "one.vkj", {"one.vkc"}},
        {"steps spelled both ways", "both.vkj", {"one.vkc", "short.vkc", "one.vkc"}},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        load_job(write_case(r.job, job_of(r.steps)));
        ASSERT_EQ(JOB_STATE.JOB_N_STEPS, static_cast<int>(r.steps.size())) << ::testing::PrintToString(box_texts());
        responder.boxes.clear();
        click(page(), RUN_JOB);  // the job is as its file holds it: no question
        run_to_end();
        ASSERT_TRUE(RUN_RESULT.load() && !RUN_ERROR.load()) << ::testing::PrintToString(box_texts());
        EXPECT_FALSE(box_shown("plotcommands")) << ::testing::PrintToString(box_texts());
        const FArray2<double>& m = JOB_ARRAYS.JOB_END_CONC;
        ASSERT_EQ(m.ubound2(), static_cast<int>(r.steps.size()));
        for (int k = 1; k <= m.ubound2(); ++k) {
            SCOPED_TRACE(k);
            const double t = 10.0 * k;
            EXPECT_DOUBLE_EQ(m(0, k), t);
            // The engine's default tolerance; B = 1 - A.
            EXPECT_NEAR(m(1, k), std::exp(-0.04 * t), 1.0E-4);
            EXPECT_NEAR(m(1, k) + m(2, k), 1.0, 1.0E-6);
        }
    }
}

}  // namespace
}  // namespace velkaspor::testing
