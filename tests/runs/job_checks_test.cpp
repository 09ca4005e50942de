// Every step of a job must match the first: species and plot-expression
// slots compared exactly, plot commands by the graph they draw; the plot
// data can be corrected.
#include <gtest/gtest.h>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/load_case.h"
#include "casemodel/slot_lists.h"
#include "job_fixture.h"
#include "runs/job_checks.h"

namespace velkaspor {
namespace {

using testing::StepCase;

// Each helper works on the shared case and job globals directly: `load` makes a file the present
// case, `reference` records that case as the job's first step, and `job_of` sets up a step list
// with no loading at all, leaving loading and recording to `JOB_CHECK`.
class JobChecks : public testing::JobFixture {
protected:
    // `LOADCASE` reads the file named by `CASE_FILE_PATH`, so the path must be set first; the
    // assertion message names the file that failed to load.
    void load(const std::string& path) {
        CASE_FILE.CASE_FILE_PATH = path;
        ASSERT_TRUE(LOADCASE(false)) << path;
    }
    // Makes the case at PATH the job's reference, as New Job records it.
    void reference(const std::string& path) {
        // The recording calls read the present case, so it must be loaded before either runs.
        load(path);
        record_first_step_species_and_pe();
        record_job_plot_lines();
    }
    void job_of(const std::vector<std::string>& paths) {
        // Steps from an earlier call are released before capacity for the new count is made;
        // `JOB_CASEFILES` is indexed from 1.
        release_job_steps();
        ENSURE_JOBS(static_cast<int>(paths.size()));
        for (size_t i = 0; i < paths.size(); ++i) JOB_ARRAYS.JOB_CASEFILES(static_cast<int>(i) + 1) = paths[i];
        JOB_STATE.JOB_N_STEPS = static_cast<int>(paths.size());
    }
};

TEST_F(JobChecks, EachCheckFindsExactDifferencesAndTheCorrectionMakesThePlotDataAgree) {
    reference(step_case("first.vkc"));
    // `species`, `pe` and `plots` are the expected answers of `CHECK_RNA`, `CHECK_PE` and
    // `CHECK_PLOTS` when asked without correcting.
    struct Case {
        const char* what;
        StepCase step;
        bool species, pe, plots;
    } cases[] = {
        {"same", {}, true, true, true},
        {"species in another order", {.species = "B+A=C"}, false, true, true},
        {"one species renamed", {.species = "A+D=C"}, false, true, true},
        {"more species", {.species = "A+B=C+D"}, false, true, true},
        {"same expression under a higher number", {.plot_expression = "PE1: A\nPE3: B"}, true, false, true},
        {"expression text differs", {.plot_expression = "PE1: B"}, true, false, true},
        {"extra plot command", {.plot_command = "PLOT(PE1)\nPLOT(PE1,PE1)"}, true, true, false},
        {"no plot command", {.plot_command = ""}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row's step differs from the default step case only in the field it sets.
        load(step_case("step.vkc", c.step));
        EXPECT_EQ(CHECK_RNA(false), c.species);
        EXPECT_EQ(CHECK_PE(false), c.pe);
        EXPECT_EQ(CHECK_PLOTS(false), c.plots);
        // A correcting call returns true, and the plain checks that follow confirm that the
        // present case now agrees with the reference.
        EXPECT_TRUE(CHECK_PE(true));
        EXPECT_TRUE(CHECK_PLOTS(true));
        EXPECT_TRUE(CHECK_PE(false));
        EXPECT_TRUE(CHECK_PLOTS(false));
        // The correction sizes the present case to the reference: in the "extra plot command" row
        // the case has 2 commands and afterwards 1, the reference's count.
        EXPECT_EQ(SLOT_LISTS.PE_LIST_CAPACITY, JOB_STATE.JOB_N_PE);
        EXPECT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, JOB_STATE.JOB_N_PLOTS);
    }
    // Letter case, blanks and the implied time axis are spellings of one
    // command: a job file keeps its commands as written.
    for (const char* other : {"plot(PE1)", "PLOT( PE1)", "PLOT(PE1) ", "PLOT(TIME;PE1)"}) {
        SCOPED_TRACE(other);
        CASE_ARRAYS.PLOT_LINES(1) = other;
        EXPECT_TRUE(CHECK_PLOTS(false));
    }
}

TEST_F(JobChecks, SpeciesCorrectionTakesTheReferenceNamesAndKeepsTheListFrame) {
    // The reference has four species (A, B, C, D) and the step has two (X, Y); the correction must
    // grow the list to four.
    reference(step_case("first.vkc", {.species = "A+B=C+D"}));
    load(step_case("step.vkc", {.species = "X=Y"}));
    EXPECT_TRUE(CHECK_RNA(true));
    EXPECT_EQ(CASE_PARAMETERS.N_SPECIES, JOB_STATE.JOB_N_SPECIES);
    const int n = CASE_PARAMETERS.N_SPECIES;
    for (int i = 1; i <= n; ++i) EXPECT_EQ(CASE_ARRAYS.SPECIES_NAMES(i), JOB_ARRAYS.JOB_SPECIES(i));
    // Index 0 and index `n+2` are the frame entries around the species names, and they survive the
    // correction.
    EXPECT_EQ(CASE_ARRAYS.SPECIES_NAMES(0), "TIME");
    EXPECT_EQ(CASE_ARRAYS.SPECIES_NAMES(n + 2), "TEMP2");
}

TEST_F(JobChecks, JobCheckRecordsTheFirstStepAndRepairsLaterStepsOnRequest) {
    const std::string first = step_case("first.vkc");
    const std::string second = step_case("second.vkc", {.plot_expression = "PE1: A\nPE3: B"});
    job_of({first, second});
    // A zeroed reference proves that `JOB_CHECK` records the first step again rather than trusting
    // the old values.
    JOB_STATE.JOB_N_PE = 0;  // stale reference: the check takes it again
    // This queues the answer Yes for the repair question that the second step raises.
    responder.answer_box(ANSWER_YES);
    EXPECT_TRUE(JOB_CHECK());
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text,
              "The plotexpressions differs from those in the first case\rShall I correct the case file second.vkc");
    // One expression, taken from the first step's single PE1.
    EXPECT_EQ(JOB_STATE.JOB_N_PE, 1);
    // The step checked last stays loaded as the present case.
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, second);
    // The repair was written to the step's own file: the next check asks nothing.
    responder.boxes.clear();
    EXPECT_TRUE(JOB_CHECK());
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(JobChecks, JobCheckFailsWithItsReasonAndLeavesRefusedStepsUntouched) {
    const std::string first = step_case("first.vkc");
    struct Case {
        const char* what;
        std::string second;
        int answer;  // to a question, 0 when none is asked
        std::string message;
    } cases[] = {
        {"missing case", (folder / "missing.vkc").string(), 0,
         "Error loading job step #2: the case file " + (folder / "missing.vkc").string() +
             "\rThe file cannot be opened\rCheck it"},
        {"species differ", step_case("species.vkc", {.species = "A+B=D"}), 0,
         "The list of species differs from the species in the first case\rIt must be corrected in the case file "
         "species.vkc to be accepted"},
        {"plot commands refused", step_case("plots.vkc", {.plot_command = "PLOT(PE1) ! other"}), ANSWER_NO,
         "The case must be repaired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The step file's text is read before the check and compared after it, so a refused or
        // uncorrectable step must not be written.
        const std::string before = testing::read_file(c.second);
        job_of({first, c.second});
        responder.boxes.clear();
        // An answer is queued only for the row that is expected to ask a question.
        if (c.answer != 0) responder.answer_box(c.answer);
        EXPECT_FALSE(JOB_CHECK());
        EXPECT_EQ(last_box(), c.message);
        EXPECT_EQ(testing::read_file(c.second), before);
    }
    // One step: loaded and recorded, nothing compared.
    job_of({step_case("only.vkc", {.plot_command = "PLOT(PE1,PE1)"})});
    // With a single step there is nothing to compare, yet the step's plot command is still
    // recorded as the job's.
    EXPECT_TRUE(JOB_CHECK());
    EXPECT_EQ(JOB_STATE.JOB_N_PLOTS, 1);
    EXPECT_EQ(JOB_ARRAYS.JOB_PLOT_LINES(1), CASE_ARRAYS.PLOT_LINES(1));
}

}  // namespace
}  // namespace velkaspor
