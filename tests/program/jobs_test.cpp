// Jobs run in the program as main() assembles it: a job made on the Job
// Control page and started with "Run job" runs its steps one after the
// other, each going on from the end of the step before, behind the progress
// dialog; Stop, a failing step and a step case that differs from the first
// end the job with their message; the graph marks the steps.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QRect>
#include <QWidget>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "jobs_fixture.h"
#include "plotdata/graph_view.h"
#include "runs/progress.h"
#include "tests/support/number_rows.h"
#include "shell/status_toolbar.h"
#include "support/another_user.h"

namespace velkaspor::testing {
namespace {

constexpr double K = 1.0E-2;   // rate constant of A -> B, 1/s
constexpr double A0 = 1.0E-3;  // start concentration of A

// Column COLUMN of a run's plot table at time T, interpolated in its
// logarithm (exact for an exponential decay between the rows).
double log_interpolated(const std::vector<std::vector<double>>& rows, double t, int column) {
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i][0] < t) continue;
        const double t0 = rows[i - 1][0], t1 = rows[i][0];
        if (t1 == t0) return rows[i][column];
        const double w = (t - t0) / (t1 - t0);
        return std::exp((1 - w) * std::log(rows[i - 1][column]) + w * std::log(rows[i][column]));
    }
    return rows.back()[column];
}

// The value of "CON(NAME)" in a save file.
double saved_conc(const std::string& save_text, const std::string& name) {
    for (const std::string& line : lines_of(save_text))
        if (line.rfind("CON(" + name + ")", 0) == 0) return std::stod(line.substr(line.find('=') + 1));
    return -1.0;
}


// One case split at 100 s and 150 s runs as three steps, each from the end
// time and end concentrations of the step before; the job's end values and
// its joined plot table agree with one engine run over the whole 300 s.
TEST_F(Jobs, AJobOfOneCaseSplitInTimeEqualsOneRunOfTheWholeTime) {
    make_job({write_case("first.vkc", decay_case(100.0)), write_case("second.vkc", decay_case(50.0)),
              write_case("third.vkc", decay_case(150.0))});
    run_job();
    ASSERT_TRUE(RUN_ACTIVE.load() || !WORKER_THREAD.ENDED) << ::testing::PrintToString(box_texts());
    run_to_end();

    EXPECT_TRUE(RUN_RESULT.load());
    EXPECT_FALSE(RUN_ERROR.load());
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_TRUE(has(log(), "- ok -")) << log();
    EXPECT_EQ(status_text(3), "Simulation completed - see Report");

    // The whole time in one engine run, in a folder of its own.
    const std::filesystem::path alone = folder / "alone";
    std::filesystem::create_directories(alone);
    std::ofstream(alone / "whole.vkc", std::ios::binary) << decay_case(300.0);
    const std::string command = std::string(VELKASPOR_RUN) + " " + (alone / "whole.vkc").string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::vector<double>> whole = number_rows(read_file(alone / "whole.tbl"));
    ASSERT_GT(whole.size(), 2u);

    // End time and concentrations of every step; the last equal the run's end.
    const FArray2<double>& m = JOB_ARRAYS.JOB_END_CONC;
    ASSERT_EQ(m.ubound2(), 3);
    const double ends[] = {0.0, 100.0, 150.0, 300.0};
    for (int k = 0; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(m(0, k), ends[k]);
        // A = A0 exp(-K t), B = A0 - A (mol/l); the engine's tolerance is 1e-8.
        EXPECT_NEAR(m(1, k), A0 * std::exp(-K * ends[k]), 1.0E-5 * A0);
        EXPECT_NEAR(m(1, k) + m(2, k), A0, 1.0E-5 * A0);
        if (k > 0) {
            EXPECT_NEAR(m(1, k), log_interpolated(whole, ends[k], 1), 2.0E-4 * m(1, k));
        }
    }
    const std::string whole_save = read_file(alone / "whole.sav");
    EXPECT_NEAR(m(1, 3), saved_conc(whole_save, "A"), 1.0E-5 * m(1, 3));
    EXPECT_NEAR(m(2, 3), saved_conc(whole_save, "B"), 1.0E-5 * m(2, 3));

    // The joined plot table: every row of every step, in time order from 0
    // to 300 s, each equal to the whole run's table at its time.
    const FArray2<double>& g = CASE_ARRAYS.GRAPH_DATA;
    const int n = CASE_PARAMETERS.N_STORED_POINTS;
    ASSERT_GT(n, 6);
    EXPECT_DOUBLE_EQ(g(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(g(n, 0), 300.0);
    for (int i = 0; i <= n; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_LE(g(i - 1, 0), g(i, 0));
        }
        EXPECT_NEAR(g(i, 1), log_interpolated(whole, g(i, 0), 1), 3.0E-4 * g(i, 1));
        EXPECT_NEAR(g(i, 1) + g(i, 2), A0, 2.0E-4 * A0);
    }
    EXPECT_EQ(number_rows(job_file(".tbl")).size(), static_cast<size_t>(n + 1));

    // The job's files: the table, the report, the results, the step files.
    EXPECT_EQ(lines_of(job_file(".tbl")).at(0), "# Velkaspor job " + paths().BASE);
    const std::vector<std::string> report = lines_of(job_file(".res"));
    EXPECT_EQ(report, (std::vector<std::string>{"# Velkaspor job " + paths().BASE, "#", "---------"}));
    const std::vector<std::string> results = lines_of(job_file(".rej"));
    ASSERT_GE(results.size(), 9u);
    EXPECT_EQ(results[4].substr(0, 25), "Step/cycle  TIME         ");
    EXPECT_EQ(results[5].substr(0, 7), "   0/0 ");
    EXPECT_EQ(results[8].substr(0, 20), "   3/1   3.00000E+02");
    for (int k = 1; k <= 3; ++k)
        for (const char* ext : {".tmp", ".res", ".tbl", ".sav"})
            EXPECT_TRUE(std::filesystem::exists(job_step_base(paths().BASE, k) + ext)) << k << ext;

    // After the job the case the user had open (the step added last) is
    // open again, as its file holds it.
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path("third.vkc"));
    EXPECT_EQ(main_window().get_text(1006), CASE_FILE.CASE_FILE_PATH);
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_FALSE(case_unsaved());
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TSTART, 0.0);
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TEND, 150.0);
    // "Last saved" gives that case the job's end concentrations, from the
    // last step's save file, in case form.
    EXPECT_EQ(PATHS.LAST_SAVED_CONC_FILE, job_step_base(paths().BASE, 3) + ".sav");
    EXPECT_TRUE(DLG(109).get_flag(1072, Index::Enabled).value_or(false));

    // The progress dialog counted the steps; the graph marks them.
    EXPECT_EQ(steps_shown, (std::map<std::string, int>{{"Step 1", 33}, {"Step 2", 66}, {"Step 3", 100}}));
    EXPECT_EQ(of_text, "of 3");
    const GraphJobSteps marks = GRAPH_JOB_STEPS();
    EXPECT_TRUE(marks.JOB_MODE);
    EXPECT_EQ(marks.JOB_DURATION, (std::vector<double>{100.0, 50.0, 150.0}));
    EXPECT_EQ(marks.JOB_CYCLES, 1);

    // A single analysis afterwards is no job: the marks go.
    click(main_window(), 1013);
    wait_for_run_end();
    EXPECT_FALSE(GRAPH_JOB_STEPS().JOB_MODE);
}

// Fault guarded: a job opened at start (the most recent file) kept the
// layout made before it was open, its group over the Identification box,
// until it was loaded again from the menu.
TEST_F(Jobs, AJobOpenedAtStartIsLaidOutAsOneLoadedFromTheMenu) {
    make_job({write_case("a.vkc", decay_case(100.0)), write_case("b.vkc", decay_case(50.0))});
    const std::string job = path("laid_out.vkj");
    responder.answer_file(job);
    click(main_window(), 30046);
    settle();
    ASSERT_TRUE(std::filesystem::exists(job));
    stop();
    JOB_FLAGS.JOB_OPEN = false;  // as a new process has it
    std::ofstream(folder / "Velkaspor.ini", std::ios::binary) << "[Velkaspor]\r\nProject[1]=" << job << "\r\n";
    // The text keeps the upper part of the page, the job list reaches its bottom.
    const auto expect_job_layout = [&](const char* when) {
        const QRect text = page().control(1048)->geometry(), heading = page().control(1322)->geometry();
        EXPECT_LT(text.bottom(), heading.top()) << when << ": the job group lies over the text";
        EXPECT_GT(page().control(1479)->geometry().bottom(), page().window()->height() - 30) << when;
    };
    ASSERT_TRUE(start());
    ASSERT_TRUE(JOB_FLAGS.JOB_PRESENT);
    ASSERT_EQ(JOB_FLAGS.JOB_FILE_PATH, job);
    expect_job_layout("opened at start");
    responder.answer_file(job);
    click(main_window(), 30045);
    settle();
    ASSERT_TRUE(JOB_FLAGS.JOB_PRESENT);
    expect_job_layout("loaded from the menu");
}

// A case that does not ask for a save file still hands its end state to the
// next step: each step started again from its own start values, and the job
// reported success with identical rows.
// Guards: a new job proposed its first case's name, and its report and
// table then replaced that case's results without a word.
TEST_F(Jobs, AJobReplacesNoCaseResultsUnasked) {
    const std::string first = write_case("first.vkc", decay_case(100.0));
    const std::string report = write_case("first.res", "the case's report\n");
    const std::string table = write_case("first.tbl", "the case's table\n");
    make_job({first, write_case("second.vkc", decay_case(50.0))});
    EXPECT_EQ(JOB_FLAGS.JOB_FILE_PATH, path("first_job.vkj"));
    run_job();
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(read_file(report), "the case's report\n");
    EXPECT_EQ(read_file(table), "the case's table\n");

    // A job saved under the case's name asks first; No keeps the files.
    responder.answer_file(path("first.vkj"));
    click(main_window(), 30046);
    settle();
    ASSERT_EQ(JOB_FLAGS.JOB_FILE_PATH, path("first.vkj"));
    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);
    click(page(), RUN_JOB);
    settle();
    ASSERT_EQ(box_texts(), (std::vector<std::string>{"The job would replace files that it did not write:\r" + table +
                                                     "\r" + report + "\rDo you want to replace them?"}));
    // Regression: Enter gave the user's files to the job (Yes was the default).
    EXPECT_EQ(default_answer(responder.boxes[0]), ANSWER_NO);
    EXPECT_FALSE(RUN_ACTIVE.load());
    // Regression: the main window named the last step's case while the
    // first step's was loaded, so that Exit's save wrote it over the other.
    // The case the user had open, the step added last, is open again.
    EXPECT_EQ(main_window().get_text(1006), path("second.vkc"));
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path("second.vkc"));
    EXPECT_EQ(read_file(report), "the case's report\n");
    EXPECT_EQ(read_file(table), "the case's table\n");

    // Yes: the job runs; its own files are not asked about again.
    responder.answer_box(ANSWER_YES);
    click(page(), RUN_JOB);
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(lines_of(read_file(report)).at(0), "# Velkaspor job " + path("first"));
    responder.boxes.clear();
    click(page(), RUN_JOB);
    run_to_end();
    EXPECT_TRUE(RUN_RESULT.load());
    EXPECT_TRUE(responder.boxes.empty()) << ::testing::PrintToString(box_texts());
}

// Guards: the progress dialog showed the estimate of an earlier phase ("1:08
// left") at 100 % while it saved the graphics table.
TEST_F(Jobs, TheProgressDialogLeavesNoTimeAtTheEndOfARun) {
    make_job({write_case("a.vkc", decay_case(100.0, "PE1: A\nPE2: B\nPE3: A+B\n"))});
    // A clock that runs ten seconds a reading while the case is calculated
    // and stands still while the table is saved: a long run, a quick table.
    long seconds = 0;
    const auto saved_clock = PROGRESS_CLOCK_SOURCE;
    PROGRESS_CLOCK_SOURCE = [&seconds] {
        if (DLG(PROGRESS).get_text(1020).value_or("").rfind("Saving graphics table", 0) != 0) seconds += 10;
        return ClockReading{static_cast<int>(10 + seconds / 3600 % 12), static_cast<int>(seconds / 60 % 60),
                            static_cast<int>(seconds % 60)};
    };
    click(main_window(), 1013);  // Analyze
    // The run to its end, without the poll that closes the dialog.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!WORKER_THREAD.ENDED && std::chrono::steady_clock::now() < deadline) {
        process_events();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    process_events();
    EXPECT_GT(seconds, 60);
    EXPECT_EQ(DLG(PROGRESS).get_text(1410).value_or(""), "100%");
    EXPECT_EQ(DLG(PROGRESS).get_text(1022).value_or("?"), " ");
    PROGRESS_CLOCK_SOURCE = saved_clock;
    wait_for_run_end();
    EXPECT_TRUE(RUN_RESULT.load());
}

class JobSteps : public Jobs, public ::testing::WithParamInterface<bool> {};

// Guards: without SAVE in its case each step started again from its own
// start values, and the job reported success with identical rows.
TEST_P(JobSteps, ChainWhetherOrNotTheirCasesAskForASaveFile) {
    const bool save = GetParam();
    // A -> B with k = 1/s from A = 1 mol/l, three steps of 5 s each.
    // With SAVE, the second step's case names a save file of its own, which
    // the job leaves alone: the step writes its own beside its other files.
    const auto text = [save](const std::string& save_line) {
        return "$Chemical reactions\nRE1:A=B;A=1.0\n$Concentrations\nCON(A)=1.0\n"
               "$Integration\nTEND=5.0\nEPS=1.0E-9\n$Output control\nPRINTS=1\n" +
               std::string(save ? save_line : "") + "$End data\n";
    };
    const std::string named = path("named.sav");
    const std::vector<std::string> steps = {write_case("s1.vkc", text("SAVE\n")),
                                            write_case("s2.vkc", text("SAVE " + named + "\n")),
                                            write_case("s3.vkc", text("SAVE\n"))};
    // A case without SAVE is left as its file holds it, unmarked: the only
    // question is "Save the job first?".
    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);
    make_job(steps);
    click(page(), RUN_JOB);
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_FALSE(RUN_ERROR.load());
    EXPECT_EQ(responder.boxes.size(), 1u) << ::testing::PrintToString(box_texts());
    const FArray2<double>& m = JOB_ARRAYS.JOB_END_CONC;
    ASSERT_EQ(m.ubound2(), 3);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(m(0, k), 5.0 * k);
        // A = exp(-t) mol/l at t = 5, 10, 15 s.
        EXPECT_NEAR(m(1, k), std::exp(-5.0 * k), 1.0E-4 * std::exp(-5.0 * k));
        EXPECT_TRUE(std::filesystem::exists(job_step_base(paths().BASE, k) + ".sav"));
    }
    EXPECT_FALSE(std::filesystem::exists(named));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSave, JobSteps, ::testing::Bool());

// Fault guarded: a step's copy in the job's folder looked for the case's
// data file there, not beside the case.
TEST_F(Jobs, AStepFindsItsCasesDataFileInTheCasesOwnFolder) {
    const std::filesystem::path cases = folder / "cases";
    std::filesystem::create_directories(cases);
    for (const char* name : {"compare_data.vkc", "compare_data.csv"})
        std::filesystem::copy_file(std::filesystem::path(VELKASPOR_EXAMPLES) / name, cases / name);
    make_job({(cases / "compare_data.vkc").string()});
    std::filesystem::create_directories(folder / "jobs");
    JOB_FLAGS.JOB_FILE_PATH = (folder / "jobs" / "run.vkj").string();
    responder.answer_box(ANSWER_NO);  // the case is not saved first either
    run_job();
    ASSERT_TRUE(RUN_ACTIVE.load() || !WORKER_THREAD.ENDED) << ::testing::PrintToString(box_texts());
    run_to_end();
    EXPECT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_FALSE(RUN_ERROR.load());
    ASSERT_TRUE(CASE_ARRAYS.SSD_RESULTS.allocated());
    EXPECT_GT(CASE_ARRAYS.SSD_RESULTS(1), 0.0);
    EXPECT_TRUE(std::filesystem::exists(folder / "jobs" / "run_1.res"));
}

TEST_F(Jobs, CyclesRepeatTheStepsAndTheTimeGoesOn) {
    make_job({write_case("a.vkc", decay_case(100.0)), write_case("b.vkc", decay_case(50.0))});
    step_up_down(page(), 1485, 1);
    settle();
    ASSERT_EQ(JOB_STATE.JOB_CYCLES, 2);
    run_job();
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    const FArray2<double>& m = JOB_ARRAYS.JOB_END_CONC;
    ASSERT_EQ(m.ubound2(), 4);
    const double ends[] = {0.0, 100.0, 150.0, 250.0, 300.0};
    for (int k = 0; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(m(0, k), ends[k]) << k;
        EXPECT_NEAR(m(1, k), A0 * std::exp(-K * ends[k]), 1.0E-5 * A0) << k;
    }
    std::vector<std::string> heads;
    for (const std::string& line : lines_of(job_file(".rej")))
        if (line.size() > 6 && line[4] == '/' && std::isdigit(static_cast<unsigned char>(line[3])))
            heads.push_back(line.substr(0, 6));
    EXPECT_EQ(heads, (std::vector<std::string>{"   0/0", "   1/1", "   2/1", "   1/2", "   2/2"}));
    EXPECT_EQ(steps_shown.size(), 4u);
    EXPECT_EQ(of_text, "of 4");
    EXPECT_EQ(GRAPH_JOB_STEPS().JOB_CYCLES, 2);
}

// Stop works in every step (the first step's end at 100 % had disabled it
// for the rest of the job), and the job ends there with the engine's reason.
TEST_F(Jobs, StopDuringStepTwoEndsTheJobCleanlyAndSaysSo) {
    make_job({write_case("a.vkc", decay_case(100.0)), write_case("b.vkc", decay_case(100.0)),
              write_case("c.vkc", decay_case(100.0))});
    run_job();
    bool stop_enabled = false;
    run_to_end(2, [&] {
        stop_enabled = DLG(PROGRESS).get_flag(STOP, Index::Enabled).value_or(false);
        click(DLG(PROGRESS), STOP);
    });
    EXPECT_TRUE(stop_enabled);
    EXPECT_TRUE(RUN_ERROR.load());
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_TRUE(has(log(), "- stopped with error(s) -")) << log();
    EXPECT_EQ(status_text(3), "Simulation stopped with error(s)");
    EXPECT_TRUE(box_shown("Velkaspor stopped after error - see Report")) << ::testing::PrintToString(box_texts());
    const std::string step2_report = read_file(job_step_base(paths().BASE, 2) + ".res");
    EXPECT_TRUE(has(step2_report, "Calculation stopped by user"));
    EXPECT_FALSE(std::filesystem::exists(job_step_base(paths().BASE, 3) + ".tmp"));
    // No results of a job that did not end; the report is closed with its end line.
    EXPECT_FALSE(job_file_exists(".rej"));
    EXPECT_EQ(lines_of(job_file(".res")).back(), "---------");
    EXPECT_DOUBLE_EQ(JOB_ARRAYS.JOB_END_CONC(0, 1), 100.0);
    EXPECT_DOUBLE_EQ(JOB_ARRAYS.JOB_END_CONC(0, 2), 0.0);

    // The program takes commands again: the job runs once more, to its end.
    responder.boxes.clear();
    steps_shown.clear();
    run_job();
    ASSERT_TRUE(RUN_ACTIVE.load() || !WORKER_THREAD.ENDED) << ::testing::PrintToString(box_texts()) << log();
    run_to_end();
    EXPECT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(steps_shown.size(), 3u);
}

// A step whose report cannot be created runs no engine; the job read its
// released result arrays as end values. It ends there, interrupted, saying why.
TEST_F(Jobs, AStepWhoseReportCannotBeCreatedEndsTheJobInterrupted) {
    make_job({write_case("a.vkc", decay_case(100.0)), write_case("b.vkc", decay_case(100.0)),
              write_case("c.vkc", decay_case(100.0))});
    // The report is written under a temporary name first: a folder there refuses it.
    const std::string part = job_step_base(paths().BASE, 2) + ".res.part";
    std::filesystem::create_directories(part);
    std::ofstream(part + "/keep") << "a folder that is not empty stays\n";
    run_job();
    run_to_end();
    EXPECT_FALSE(RUN_RESULT.load());
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_TRUE(box_shown("Unable to create reportfile: " + job_step_base(paths().BASE, 2) + ".res"))
        << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(has(log(), "- aborted -")) << log();
    EXPECT_EQ(status_text(3), "Simulation interrupted");
    EXPECT_FALSE(std::filesystem::exists(job_step_base(paths().BASE, 3) + ".tmp"));
    EXPECT_FALSE(job_file_exists(".rej"));
    EXPECT_DOUBLE_EQ(JOB_ARRAYS.JOB_END_CONC(0, 2), 0.0);
    EXPECT_EQ(lines_of(job_file(".res")).back(), "---------");
}

// Fault guarded: a step's report landed on a data file its case names
// ("<case>_job_1.res" beside the job), replacing the data. The step is refused
// before anything is written, and the user is told why.
TEST_F(Jobs, AStepWhoseReportWouldReplaceItsDataFileIsRefused) {
    const std::string data = "1.0E+01 9.0E-04\n5.0E+01 6.0E-04\n";
    std::ofstream(path("a_job_1.res")) << data;
    make_job({write_case("a.vkc", decay_case(100.0, "PE1: A\nDF1:\"a_job_1.res\"\nSSD(DF1,PE1)\n"))});
    ASSERT_EQ(job_step_base(paths().BASE, 1), path("a_job_1"));
    run_job();
    run_to_end();
    EXPECT_FALSE(RUN_RESULT.load());
    EXPECT_TRUE(box_shown("The job would replace the data file of step 1\r" + path("a_job_1.res") +
                          "\rby the report of step 1\r"))
        << ::testing::PrintToString(box_texts());
    EXPECT_EQ(read_file(path("a_job_1.res")), data);
    EXPECT_FALSE(std::filesystem::exists(path("a_job_1.tmp")));
}

// Fault guarded: a step whose case file or data file is a file the job
// itself writes was offered in a generic question and, after Yes, read the
// job's file in place of its own (one layout ended as a success without its
// comparison). The job is refused before it writes anything, naming the
// step, its file and the file that would replace it.
TEST_F(Jobs, AJobThatWouldReplaceAStepsInputIsRefusedBeforeItRuns) {
    const std::string measured = "1.0E+01 9.0E-04\n5.0E+01 6.0E-04\n";
    const std::string comparison = "PE1: A\nPE2: B\nDF1:\"j_1.tbl\"\nSSD(DF1,PE1)\n";
    struct Layout {
        const char* what;
        std::vector<std::pair<std::string, std::string>> steps;  // case file, its text
        std::string input, input_role, written_role;
    };
    const Layout layouts[] = {
        {"a data file that is an earlier step's plot table",
         {{"a.vkc", decay_case(100.0)}, {"b.vkc", decay_case(100.0, comparison)}},
         "j_1.tbl", "the data file of step 2", "the plot table of step 1"},
        {"a case file that is an earlier step's save file",
         {{"a.vkc", decay_case(100.0)}, {"j_1.sav", decay_case(100.0)}},
         "j_1.sav", "the case file of step 2", "the save file of step 1"},
        {"a case file that is an earlier step's case copy",
         {{"a.vkc", decay_case(100.0)}, {"j_1.tmp", decay_case(100.0)}},
         "j_1.tmp", "the case file of step 2", "the case copy of step 1"},
        {"a data file that is the job table",
         {{"a.vkc", decay_case(100.0, "PE1: A\nPE2: B\nDF1:\"j.tbl\"\n")}},
         "j.tbl", "the data file of step 1", "the job table"},
        {"a data file that is the job report",
         {{"a.vkc", decay_case(100.0, "PE1: A\nPE2: B\nDF1:\"j.res\"\n")}},
         "j.res", "the data file of step 1", "the job report"},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        std::vector<std::string> cases;
        for (const auto& [name, text] : l.steps) cases.push_back(write_case(name, text));
        if (!std::filesystem::exists(path(l.input))) write_case(l.input, measured);
        const std::string before = read_file(path(l.input));
        make_job(cases);
        JOB_FLAGS.JOB_FILE_PATH = path("j.vkj");
        responder.boxes.clear();
        run_job();
        settle();
        EXPECT_FALSE(RUN_ACTIVE.load());
        EXPECT_EQ(box_texts(), (std::vector<std::string>{
                                   "Do you want to save the job file " + path("j.vkj") + " before leaving?",
                                   "The job would replace " + l.input_role + "\r" + path(l.input) + "\rby " +
                                       l.written_role + "\r" + path(l.input) +
                                       "\rThe job does not run: rename the file, or save the job under "
                                       "another name."}));
        EXPECT_EQ(read_file(path(l.input)), before);
        // The case the user had open (the step added last) is open again.
        EXPECT_EQ(main_window().get_text(1006), cases.back());
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, cases.back());
        for (const char* job_file : {"j.tbl", "j.res", "j_1.tmp", "j_1.res"})
            EXPECT_EQ(std::filesystem::exists(path(job_file)), l.input == job_file) << job_file;
        for (const std::string& c : cases) std::filesystem::remove(c);
        std::filesystem::remove(path(l.input));
        stop();
        ASSERT_TRUE(start());
        reset_run_records();
    }

    // None of these replaces a step's input, and each runs without a
    // question: steps that share a case, a data file that is another case's
    // plot table or save file, a job run again from its own step's copy.
    const std::string shared = write_case("a.vkc", decay_case(100.0, "PE1: A\nPE2: B\nDF1:\"other.tbl\"\n"
                                                                     "DF2:\"other.sav\"\n"));
    // Each holds points a graph can take: it is no file of this job's either way.
    const std::string points = "TIME A\n1.0E+01 9.0E-04\n5.0E+01 6.0E-04\n";
    const std::string other_table = write_case("other.tbl", points);
    const std::string other_save = write_case("other.sav", points);
    make_job({shared, shared});
    JOB_FLAGS.JOB_FILE_PATH = path("j.vkj");
    responder.boxes.clear();
    run_job();
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());  // only: save the job first?
    EXPECT_EQ(read_file(other_table), points);
    EXPECT_EQ(read_file(other_save), points);

    // The first step's copy, run again as the first step of the same job.
    const std::string copy = path("j_1.tmp");
    stop();
    ASSERT_TRUE(start());
    reset_run_records();
    make_job({copy, shared});
    JOB_FLAGS.JOB_FILE_PATH = path("j.vkj");
    responder.boxes.clear();
    run_job();
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(std::filesystem::exists(path("j_2.res")));
}

// Fault guarded: a step whose data file held no points by the time the step
// was loaded lost its comparison ("Bad SSD command"), and the job still
// ended as a success, its comparison silently dropped.
TEST_F(Jobs, AJobWhoseComparisonCannotBeMadeDoesNotEndAsASuccess) {
    const std::string measured = write_case("measured.csv", "1.5E+02 3.0E-04\n1.8E+02 1.8E-04\n");
    make_job({write_case("a.vkc", decay_case(100.0)),
              write_case("b.vkc", decay_case(100.0, "PE1: A\nPE2: B\nDF1:\"measured.csv\"\nSSD(DF1,PE1)\n"))});
    run_job();
    // While step 1 runs, the data file of step 2 loses its points.
    run_to_end(1, [&] { std::ofstream(measured) << "no points here\n"; });
    EXPECT_TRUE(RUN_ERROR.load());
    EXPECT_TRUE(box_shown("The comparison of job step #2 cannot be made: its case " + path("b.vkc") +
                          " lost 1 SSD command(s) as it was loaded\rThe job cannot go on"))
        << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(has(log(), "- stopped with error(s) -")) << log();
    EXPECT_FALSE(job_file_exists(".rej"));
    EXPECT_FALSE(std::filesystem::exists(job_step_base(paths().BASE, 2) + ".tmp"));
}

// A later step's case that no longer loads (gone from its folder) ends the job with its message.
TEST_F(Jobs, AStepCaseThatCannotBeLoadedEndsTheJobWithAnError) {
    const std::string b = write_case("b.vkc", decay_case(100.0));
    make_job({write_case("a.vkc", decay_case(100.0)), b});
    run_job();
    // Step 1 runs; then step 2's case goes before the job loads it again.
    bool spoilt = false;
    run_to_end(1, [&] { spoilt = std::filesystem::remove(b); });
    ASSERT_TRUE(spoilt);
    EXPECT_TRUE(RUN_ERROR.load());
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_TRUE(box_shown("Error loading case " + b)) << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(has(log(), "- stopped with error(s) -")) << log();
    EXPECT_FALSE(job_file_exists(".rej"));
}

// Fault guarded: the job's table and report were opened by their names, so
// in a shared folder a link another user put there led the job's text into
// a private file of the user's.
TEST_F(Jobs, AJobFollowsNoLinkAnotherUserPutInASharedFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    make_job({write_case("a.vkc", decay_case(100.0))});
    const std::filesystem::path victim = folder / "victim";
    std::filesystem::create_directories(victim);
    std::ofstream((victim / "notes.txt").string()) << "the user's notes\n";
    ::chmod((victim / "notes.txt").c_str(), 0600);
    ::chmod(folder.c_str(), 01777);
    const std::string report = paths().REPORT;
    ASSERT_TRUE(as_another_user([&] {
        if (::symlink("victim/notes.txt", report.c_str()) != 0) ::_exit(3);
    }));
    responder.answer_box(ANSWER_NO);   // the job is not saved first
    responder.answer_box(ANSWER_YES);  // files no run of the job wrote may go
    click(page(), RUN_JOB);
    settle();
    ::chmod(folder.c_str(), 0755);
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_EQ(read_file((victim / "notes.txt").string()), "the user's notes\n");
    EXPECT_TRUE(std::filesystem::is_symlink(report));
    EXPECT_TRUE(box_shown("another user (nobody)")) << ::testing::PrintToString(box_texts());
}

// The job's files cannot be created: the job does not run, and says why.
TEST_F(Jobs, AJobWhoseFilesCannotBeCreatedDoesNotRun) {
    make_job({write_case("a.vkc", decay_case(100.0))});
    std::filesystem::create_directories(paths().TABLE);
    run_job();
    settle();
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_TRUE(WORKER_THREAD.ENDED);
    EXPECT_EQ(RUN_RECORDS.RUN_TIMER, 0);
    EXPECT_TRUE(box_shown("Unable to create the job file " + paths().TABLE)) << ::testing::PrintToString(box_texts());

    EXPECT_FALSE(job_file_exists(".res"));

    // A FIFO of the job table's name blocked the program for ever.
    std::filesystem::remove(paths().TABLE);
    ASSERT_EQ(::mkfifo(paths().TABLE.c_str(), 0644), 0);
    responder.boxes.clear();
    run_job();
    settle();
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_TRUE(box_shown("Unable to create the job file " + paths().TABLE)) << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(std::filesystem::is_fifo(paths().TABLE));

    // The first step's case cannot be saved: said, and the job report closed.
    std::filesystem::remove(paths().TABLE);
    const std::string step = job_step_base(paths().BASE, 1) + ".tmp";
    std::filesystem::create_directories(step);
    std::ofstream(step + "/keep") << "a folder that is not empty stays\n";
    responder.boxes.clear();
    run_job();
    settle();
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_TRUE(WORKER_THREAD.ENDED);
    EXPECT_TRUE(box_shown("Error saving Velkaspor Case " + step)) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(lines_of(job_file(".res")).back(), "---------");
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path("a.vkc"));
    EXPECT_EQ(main_window().get_text(1006), path("a.vkc"));
}

// A step case with other plot expressions is offered for correction when the
// job runs; the corrected case is saved over the step's file, and the job runs.
TEST_F(Jobs, PlotExpressionsThatDifferAreCorrectedInTheStepsCaseFileBeforeTheJobRuns) {
    const std::string b = write_case("b.vkc", decay_case(100.0));
    make_job({write_case("a.vkc", decay_case(100.0)), b});
    write_case("b.vkc", decay_case(100.0, "PE1: B\nPE2: A\n"));
    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);   // save the job first? No
    responder.answer_box(ANSWER_YES);  // correct b.vkc? Yes
    click(page(), RUN_JOB);
    run_to_end();
    ASSERT_GE(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[1].text,
              "The plotexpressions differs from those in the first case\rShall I correct the case file b.vkc");
    EXPECT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    std::vector<std::string> pe;
    for (const std::string& line : lines_of(read_file(b)))
        if (line.rfind("PE", 0) == 0) pe.push_back(line);
    ASSERT_EQ(pe.size(), 2u);
    EXPECT_EQ(pe[0].back(), 'A');
    EXPECT_EQ(pe[1].back(), 'B');

    // Declined: the job does not run.
    write_case("b.vkc", decay_case(100.0, "PE1: B\nPE2: A\n"));
    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);  // save the job first? No
    responder.answer_box(ANSWER_NO);  // correct b.vkc? No
    click(page(), RUN_JOB);
    settle();
    EXPECT_EQ(responder.boxes.back().text, "The case must be repaired");
    EXPECT_FALSE(RUN_ACTIVE.load());
}

// Fault guarded: a job that was going to be refused (its first step's
// comparison lost, files kept that it would replace, a step's input it would
// write over) first asked to correct a later step's plot commands, with Yes
// as the default, and Yes rewrote that step's case file. A refused job asks
// nothing that writes a file; the correction is offered with No as default.
TEST_F(Jobs, ARefusedJobLeavesItsStepCasesAsTheyWereWhateverTheAnswer) {
    const std::string points = "1.5E+02 3.0E-04\n1.8E+02 1.8E-04\n";
    const auto compared = [](const std::string& data) {
        return "PE1: A\nPE2: B\nDF1:\"" + data + "\"\nSSD(DF1,PE1)\nPLOT(PE1,DF1)\n";
    };
    // Plot commands that differ from the first step's.
    const std::string other_plots = decay_case(100.0, "PE1: A\nPE2: B\nPLOT(PE1,PE2)\n");
    struct Refusal {
        const char* what;
        std::string first, prod;    // the job is made of two copies of FIRST, then prod.vkc holds PROD
        std::string gone, foreign;  // a data file gone before the run; a file no run of the job wrote
        std::string refusal;        // what the box that refuses the job says
        bool any_answer;            // refused whether the questions are answered Yes or No
    };
    const Refusal refusals[] = {
        // prod.vkc agrees with pre.vkc, but pre.vkc's plot command loses its
        // curve with its data file.
        {"the first step's comparison, whose data file is not made yet", decay_case(100.0, compared("pre.tbl")),
         decay_case(100.0, compared("prod.csv")), "pre.tbl", "",
         "The comparison of job step #1 cannot be made: its case " + path("pre.vkc"), true},
        {"files the job did not write are kept", decay_case(100.0), other_plots, "", "j.tbl",
         "The job would replace files that it did not write:\r" + path("j.tbl"), false},
        {"a step's data file that the job would write over", decay_case(100.0, "PE1: A\nPE2: B\nDF1:\"j.res\"\n"),
         other_plots, "", "", "The job would replace the data file of step 1\r" + path("j.res"), true},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        for (const char* data : {"pre.tbl", "prod.csv", "j.res"}) write_case(data, points);
        const std::string first = write_case("pre.vkc", r.first);
        make_job({first, write_case("prod.vkc", r.first)});
        responder.answer_file(path("j.vkj"));
        click(main_window(), 30046);  // Save job as: the run asks nothing about the job
        settle();
        const std::string prod = write_case("prod.vkc", r.prod);
        if (!r.gone.empty()) std::filesystem::remove(path(r.gone));
        if (!r.foreign.empty()) write_case(r.foreign, "the user's file\n");
        const std::string first_text = read_file(first), prod_text = read_file(prod);
        for (const int answer : {0, ANSWER_YES}) {
            if (answer == ANSWER_YES && !r.any_answer) continue;
            SCOPED_TRACE(answer == 0 ? "Enter to every box" : "Yes to every box");
            Responder answers;
            if (answer != 0)
                for (int i = 0; i < 20; ++i) answers.answer_box(answer);
            click(page(), RUN_JOB);
            settle();
            EXPECT_FALSE(RUN_ACTIVE.load());
            std::vector<std::string> shown;
            for (const BoxRequest& b : answers.boxes) shown.push_back(b.text);
            const auto refused = [&](const std::string& t) { return has(t, r.refusal); };
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), refused)) << ::testing::PrintToString(shown);
            for (const std::string& t : shown) EXPECT_FALSE(has(t, "Shall I correct")) << t;
            EXPECT_EQ(read_file(first), first_text);
            EXPECT_EQ(read_file(prod), prod_text);
            EXPECT_FALSE(job_file_exists("_1.tmp"));
        }
        stop();
        for (const char* name : {"pre.vkc", "prod.vkc", "j.vkj", "j.tbl", "j.res", "prod.csv", "pre.tbl"})
            std::filesystem::remove(path(name));
        ASSERT_TRUE(start());
        reset_run_records();
    }

    // A job that may run offers the correction, with No as the default:
    // Enter keeps the step's case file as it is, and the job does not run.
    const std::string a = write_case("a.vkc", decay_case(100.0));
    make_job({a, write_case("prod.vkc", decay_case(100.0))});
    const std::string prod = write_case("prod.vkc", other_plots);
    responder.boxes.clear();
    run_job();  // No to saving the job; Enter to what follows
    settle();
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Do you want to save the job file " + JOB_FLAGS.JOB_FILE_PATH +
                                                         " before leaving?",
                                                     "The plotcommands differs from those in the first "
                                                     "case\rShall I correct the case file prod.vkc",
                                                     "The case must be repaired"}));
    ASSERT_EQ(responder.boxes.size(), 3u);
    EXPECT_EQ(default_answer(responder.boxes[1]), ANSWER_NO);
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_EQ(read_file(prod), other_plots);
}

// Fault guarded: a Final Time edited with a job loaded reached the job's
// durations at once; when the edit was dropped (No to saving the case) the
// case came back with its old time, but the job kept the new one, ran it and
// saved it, and the job loaded again had other durations.
TEST_F(Jobs, AStepShowsRunsSavesAndReloadsTheDurationItsCaseFileHolds) {
    constexpr int FINAL_TIME = 1027;
    const std::string a = write_case("a.vkc", decay_case(100.0)), b = write_case("b.vkc", decay_case(50.0));
    make_job({a, b});  // b.vkc is the case open
    const std::string job = path("j.vkj");
    // Final Time 80 s for b.vkc, looked at on the job page, then dropped as
    // the same case is added again.
    type_text(show_page(TAB_INTEGRATION), FINAL_TIME, "80");
    settle();
    show_page(TAB_IDENTIFICATION);
    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);  // save b.vkc before creating the next step? No
    responder.answer_file(b);
    click(page(), ADD_STEP);
    settle();
    ASSERT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 3);
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TEND, 50.0);
    expect_durations(job, {100.0, 50.0, 50.0});
    // The job runs them: its steps end at 100, 150 and 200 s.
    click(page(), RUN_JOB);  // the job is saved: no question
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_DOUBLE_EQ(JOB_ARRAYS.JOB_END_CONC(0, 2), 150.0);
    EXPECT_DOUBLE_EQ(JOB_ARRAYS.JOB_END_CONC(0, 3), 200.0);

    // Saved (Yes), the edited time is what b.vkc holds: both of its steps
    // take it, though another case is loaded next.
    type_text(show_page(TAB_INTEGRATION), FINAL_TIME, "80");
    settle();
    show_page(TAB_IDENTIFICATION);
    responder.answer_box(ANSWER_YES);  // save b.vkc before creating the next step? Yes
    responder.answer_file(b);          // Save case as
    responder.answer_file(a);
    click(page(), ADD_STEP);
    settle();
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 4);
    EXPECT_EQ(case_setting(read_file(b), "TEND="), 80.0);
    expect_durations(job, {100.0, 80.0, 80.0, 100.0});
}

// Fault guarded: a step's case file written over by a save of another case
// (its times never edited: Save case as, the job's correction of a step's
// case) kept its old duration in the job list; the job ran and saved it,
// and the job loaded again showed the one the file held.
TEST_F(Jobs, AStepsDurationFollowsItsCaseFileWhicheverSaveWritesIt) {
    constexpr int LOAD_CASE = 30002, SAVE_CASE_AS = 30005;
    const std::string a = write_case("a.vkc", decay_case(100.0)), b = write_case("b.vkc", decay_case(50.0));
    const std::string job = path("j.vkj");
    make_job({a, b});  // b.vkc is the case open

    // b.vkc's case saved over a.vkc.
    responder.answer_file(a);
    click(main_window(), SAVE_CASE_AS);
    settle();
    ASSERT_EQ(case_setting(read_file(a), "TEND="), 50.0);
    EXPECT_EQ(listed_durations(), (std::vector<double>{50.0, 50.0}));
    run_job();
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    EXPECT_DOUBLE_EQ(JOB_ARRAYS.JOB_END_CONC(0, 1), 50.0);
    EXPECT_DOUBLE_EQ(JOB_ARRAYS.JOB_END_CONC(0, 2), 100.0);
    expect_durations(job, {50.0, 50.0});

    // A case loaded from outside the job, saved over b.vkc.
    responder.answer_file(write_case("c.vkc", decay_case(30.0)));
    click(main_window(), LOAD_CASE);
    settle();
    responder.answer_file(b);
    click(main_window(), SAVE_CASE_AS);
    settle();
    ASSERT_EQ(case_setting(read_file(b), "TEND="), 30.0);
    expect_durations(job, {50.0, 30.0});

    // b.vkc replaced with other plot expressions and another time: the job's
    // correction saves it, and the job runs the time it holds.
    write_case("b.vkc", decay_case(70.0, "PE1: B\nPE2: A\n"));
    responder.boxes.clear();
    responder.answer_box(ANSWER_YES);  // correct b.vkc? Yes
    click(page(), RUN_JOB);            // the job is saved: no question
    run_to_end();
    ASSERT_TRUE(RUN_RESULT.load()) << ::testing::PrintToString(box_texts());
    ASSERT_TRUE(box_shown("Shall I correct the case file b.vkc")) << ::testing::PrintToString(box_texts());
    EXPECT_DOUBLE_EQ(JOB_ARRAYS.JOB_END_CONC(0, 2), 120.0);
    expect_durations(job, {50.0, 70.0});
}

// Insert offers to correct a case whose species differ from the first
// step's (it was refused outright); the correction marks the case changed.
TEST_F(Jobs, InsertOffersToCorrectTheSpeciesAndMarksTheCorrectedCase) {
    make_job({write_case("a.vkc", decay_case(100.0)), write_case("b.vkc", decay_case(100.0))});
    const std::string other = write_case("other.vkc", decay_case(100.0, "PE1: A\nPE2: B\n", "A=C"));
    choose(page(), JOB_LIST, 3);  // step 2
    responder.boxes.clear();
    responder.answer_file(other);
    responder.answer_box(ANSWER_YES);
    click(page(), INSERT_STEP);
    settle();
    ASSERT_FALSE(responder.boxes.empty());
    EXPECT_EQ(responder.boxes[0].text,
              "The list of species differs from the species in the first case\rShall I correct the case file "
              "other.vkc");
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 3);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(2), other);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(rtrim(CASE_ARRAYS.SPECIES_NAMES(2)), "B");

    // Declined: not accepted, the job unchanged.
    choose(page(), JOB_LIST, 2);
    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);  // save the corrected case first? No
    responder.answer_file(other);
    responder.answer_box(ANSWER_NO);
    click(page(), INSERT_STEP);
    EXPECT_EQ(responder.boxes.back().text, "The case is not accepted");
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 3);
}

// A step case refused for its plot expressions was reported as "added to
// list" while the job kept only its first step. The case refused does not
// take the place of the case shown.
TEST_F(Jobs, ARefusedStepCaseIsReportedAsNotAddedAndLeavesTheCaseShown) {
    const std::string first = example("water_single_pulse.vkc");
    const std::string train = example("water_pulse_train.vkc");
    make_job({first});
    JOB_FLAGS.JOB_MODIFIED = false;
    responder.boxes.clear();
    responder.answer_file(train);
    click(page(), ADD_STEP);
    settle();
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text,
              "The plotexpressions differs from those in a previous case\rIt must be corrected for the case file "
              "water_pulse_train.vkc to be accepted");
    EXPECT_EQ(status_text(2), "Case file [water_pulse_train.vkc] not added to list");
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 1);
    EXPECT_FALSE(JOB_FLAGS.JOB_MODIFIED);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, first);
    EXPECT_EQ(main_window().get_text(1006), first);

    // A case that agrees is added, and said to be.
    responder.boxes.clear();
    responder.answer_file(first);
    click(page(), ADD_STEP);
    settle();
    EXPECT_TRUE(responder.boxes.empty()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(status_text(2), "Case file [water_single_pulse.vkc] added to list");
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 2);

    // Insert declined: said not added, and the main window names the case
    // it showed before, which is the case in memory again.
    choose(page(), JOB_LIST, 2);
    responder.boxes.clear();
    responder.answer_file(train);
    responder.answer_box(ANSWER_NO);  // correct the plot expressions? No
    click(page(), INSERT_STEP);
    settle();
    EXPECT_EQ(responder.boxes.back().text, "The case is not accepted");
    EXPECT_EQ(status_text(2), "Case file [water_pulse_train.vkc] not added to list");
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 2);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, first);
    EXPECT_EQ(main_window().get_text(1006), first);

    // Insert with the correction: added.
    choose(page(), JOB_LIST, 2);
    responder.answer_file(train);
    responder.answer_box(ANSWER_YES);  // correct the plot expressions? Yes
    click(page(), INSERT_STEP);
    settle();
    EXPECT_EQ(status_text(2), "Case file [water_pulse_train.vkc] added to list");
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 3);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(1), train);
}

// Fault guarded: a step the reader refused (Add, Insert or Copy a step)
// left the empty "Untitled" case in place of the user's, whose edits were
// lost; only a step the job's own checks refused gave the case back.
TEST_F(Jobs, AStepTheReaderRefusesGivesTheUsersEditedCaseBack) {
    constexpr int FINAL_TIME = 1027, CASE_FILE_TITLE = 1099;
    const std::string refused = "stray words\n" + decay_case(100.0);
    struct Row {
        const char* what;
        const char* refused_file;  // the step's file the reader refuses
        std::function<void(const std::string& file)> act;
        std::string box;  // the last box, over the case given back
    };
    const Row rows[] = {
        {"Add a step", "x.vkc",
         [&](const std::string& x) {
             responder.answer_box(ANSWER_NO);  // save the case first? No
             responder.answer_file(x);
             click(page(), ADD_STEP);
         },
         "Error loading Case file %\rIt is not added to the job"},
        {"Insert a step", "x.vkc",
         [&](const std::string& x) {
             choose(page(), JOB_LIST, 2);      // step 1
             responder.answer_box(ANSWER_NO);  // save the case first? No
             responder.answer_file(x);
             click(page(), INSERT_STEP);
         },
         "Error loading Case file %\rIt is not added to the job"},
        {"Copy a step spoilt since", "a.vkc",
         [&](const std::string&) {
             choose(page(), JOB_LIST, 2);      // step 1
             responder.answer_box(ANSWER_NO);  // save the case before the next step? No
             responder.answer_box(ANSWER_NO);  // before loading the selected? No
             click(page(), COPY_STEP);
         },
         "Error loading Case file %\rIt is not copied"},
        {"Run job with a step spoilt since", "a.vkc",
         [&](const std::string&) {
             responder.answer_box(ANSWER_NO);  // save the case first? No
             run_job();
             run_to_end();
         },
         "Error loading job step #1: the case file %\r"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        stop();
        ASSERT_TRUE(start());
        const std::string c = write_case("c.vkc", decay_case(50.0));
        make_job({write_case("a.vkc", decay_case(100.0)), c});  // c.vkc is the case open
        type_text(show_page(TAB_INTEGRATION), FINAL_TIME, "80");
        settle();
        ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        const std::string x = write_case(r.refused_file, refused);
        responder.boxes.clear();
        r.act(x);
        settle();
        std::string box = r.box;
        box.replace(box.find('%'), 1, x);
        ASSERT_FALSE(box_texts().empty());
        EXPECT_EQ(box_texts().back().rfind(box, 0), 0u) << ::testing::PrintToString(box_texts());
        // The reader's error says why.
        EXPECT_TRUE(box_shown("MISPLACED COMMAND BEFORE FIRST BLOCK")) << ::testing::PrintToString(box_texts());
        EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 2);
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, c);
        EXPECT_EQ(main_window().get_text(1006), c);
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        EXPECT_EQ(main_window().get_text(CASE_FILE_TITLE), "Case file   *");
        EXPECT_EQ(status_text(1), "Case changed");
        EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TEND, 80.0);
        EXPECT_DOUBLE_EQ(std::stod(show_page(TAB_INTEGRATION).get_text(FINAL_TIME).value_or("-1")), 80.0);
        EXPECT_EQ(read_file(x), refused);
        EXPECT_EQ(read_file(c), decay_case(50.0));
    }
}

// Fault guarded: New job whose first case the reader refuses left the run
// state of the case before ("Ready for Analysis") in the status bar over
// the empty case.
TEST_F(Jobs, ANewJobWhoseFirstCaseIsRefusedShowsTheStatusOfAnEmptyCase) {
    stop();
    ASSERT_TRUE(start({write_case("a.vkc", decay_case(100.0))}));
    ASSERT_EQ(status_text(1), "Ready for Analysis");
    const std::string refused = write_case("refused.vkc", "$Chemical reactions\nRE1: A = B ; A=1.0\n$Concentrations\n"
                                                          "CON(A)=1.0\n$Isotopes\nNR1: X = Y ; k=1.0\nGG(A)=x\n"
                                                          "$End data\n");
    responder.answer_box(ANSWER_NO);  // the present case as first step? No
    responder.answer_file(refused);
    click(main_window(), NEW_JOB);
    settle();
    ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, "Untitled") << ::testing::PrintToString(box_texts());
    EXPECT_EQ(status_text(1), "Ready");
    EXPECT_EQ(status_text(2), "Empty case");
}

// A step's copy once took the name "<job>_<n>.vkc" whatever was there: a
// case of the user's or the file of another step.
TEST_F(Jobs, ACopiedStepTakesANameNoOtherFileHas) {
    make_job({write_case("a.vkc", decay_case(100.0))});
    const std::string base = paths().BASE;
    const std::string users = base + "_2.vkc";
    std::ofstream(users) << decay_case(50.0);
    const std::string before = read_file(users);
    choose(page(), JOB_LIST, 2);  // step 1
    click(page(), COPY_STEP);
    settle();
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 2);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(2), base + "_3.vkc");
    // The next copy is step 3, whose name the copy before already has.
    choose(page(), JOB_LIST, 2);
    responder.answer_box(ANSWER_NO);  // save the copy before the next step? No
    responder.answer_box(ANSWER_NO);  // before loading the selected? No
    click(page(), COPY_STEP);
    settle();
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 3);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(3), base + "_4.vkc");
    EXPECT_EQ(read_file(users), before);
}

}  // namespace
}  // namespace velkaspor::testing
