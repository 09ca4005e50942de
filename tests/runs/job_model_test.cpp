// The job model: its growth, the rows of the job list, and the start times
// and durations that the page refresh keeps consistent.
#include <gtest/gtest.h>

#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "job_fixture.h"
#include "shell/hooks.h"

namespace velkaspor {
namespace {

// Builds a job straight into the global job arrays, without the page, so each test can set start
// times and durations the page would not produce itself.
class JobModel : public testing::JobFixture {
protected:
    // A job of the given steps (case path, start, duration), shown.
    void make_job(const std::vector<std::tuple<std::string, double, double>>& steps) {
        // Releasing first makes ENSURE_JOBS allocate afresh with exactly the step count, rather
        // than growing the arrays of an earlier job.
        release_job_steps();
        ENSURE_JOBS(static_cast<int>(steps.size()));
        for (size_t i = 0; i < steps.size(); ++i) {
            // Step arrays are 1-based, so element i of the list is step i + 1.
            const int k = static_cast<int>(i) + 1;
            JOB_ARRAYS.JOB_CASEFILES(k) = std::get<0>(steps[i]);
            JOB_ARRAYS.JOB_TSTART(k) = std::get<1>(steps[i]);
            JOB_ARRAYS.JOB_DURATION(k) = std::get<2>(steps[i]);
        }
        // The flags mark the job present, open and unmodified, so any JOB_MODIFIED seen later
        // comes from the code under test.
        JOB_STATE.JOB_N_STEPS = static_cast<int>(steps.size());
        JOB_FLAGS.JOB_PRESENT = JOB_FLAGS.JOB_OPEN = true;
        JOB_FLAGS.JOB_MODIFIED = false;
    }
};

// Empty arrays get exactly the count asked for (capacity 1). Growing to 2 jumps to capacity 5,
// keeps step 1 and fills slots 2 to 5 with "-", start -1 and duration 0. Asking for 4 then fits
// within 5 and changes nothing.
TEST_F(JobModel, EnsureJobsAllocatesExactlyThenGrowsWithRoomKeepingSteps) {
    release_job_steps();
    ENSURE_JOBS(1);
    EXPECT_EQ(JOB_STATE.JOB_CAPACITY, 1);
    JOB_ARRAYS.JOB_CASEFILES(1) = "/a.vkc";
    JOB_ARRAYS.JOB_DURATION(1) = 100.0;
    JOB_ARRAYS.JOB_TSTART(1) = 0.0;
    ENSURE_JOBS(2);
    EXPECT_EQ(JOB_STATE.JOB_CAPACITY, 5);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(1), "/a.vkc");
    EXPECT_EQ(JOB_ARRAYS.JOB_DURATION(1), 100.0);
    EXPECT_EQ(JOB_ARRAYS.JOB_TSTART(1), 0.0);
    for (int k = 2; k <= 5; ++k) {
        EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(k), "-");
        EXPECT_EQ(JOB_ARRAYS.JOB_TSTART(k), -1.0);
        EXPECT_EQ(JOB_ARRAYS.JOB_DURATION(k), 0.0);
        EXPECT_EQ(JOB_ARRAYS.JOB_LIST_ROWS(k), "-");
    }
    // The list rows start one index below the step arrays, which start at 1.
    EXPECT_EQ(JOB_ARRAYS.JOB_LIST_ROWS.lbound(), 0);
    ENSURE_JOBS(4);
    EXPECT_EQ(JOB_STATE.JOB_CAPACITY, 5);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES.ubound(), 5);
}

// A row is the step number right-aligned in 3, then start and duration each as a sign or blank
// plus 7 decimals in E notation, then the path, all tab-separated. For example 1.5e-3 becomes "
// 1.5000000E-03". The values of an unset slot (-1, 0, "-") format the same way.
TEST_F(JobModel, StepRowsHoldNumberTimesInScientificNotationAndPath) {
    EXPECT_EQ(job_header_row(), "Step\tT_start (sec)\tDuration (sec)\tCase file");
    struct Case {
        double start, duration;
        std::string path, row;
    } cases[] = {
        {0.0, 100.0, "/jobs/a.vkc", "  1\t 0.0000000E+00\t 1.0000000E+02\t/jobs/a.vkc"},
        {1.5e-3, 2.5e10, "/b.vkc", "  1\t 1.5000000E-03\t 2.5000000E+10\t/b.vkc"},
        {-1.0, 0.0, "-", "  1\t-1.0000000E+00\t 0.0000000E+00\t-"},
    };
    release_job_steps();
    ENSURE_JOBS(1);
    for (const Case& c : cases) {
        JOB_ARRAYS.JOB_TSTART(1) = c.start;
        JOB_ARRAYS.JOB_DURATION(1) = c.duration;
        JOB_ARRAYS.JOB_CASEFILES(1) = c.path;
        EXPECT_EQ(job_step_row(1), c.row);
    }
    // A row never exceeds 260 characters.
    JOB_ARRAYS.JOB_CASEFILES(1) = "/" + std::string(400, 'x');
    // The 401-character path would make the row far longer, and it is cut to exactly 260.
    EXPECT_EQ(job_step_row(1).size(), 260u);
}

TEST_F(JobModel, PageRefreshShowsStepsAndCorrectsStartTimesMarkingTheJobModified) {
    // Step 3 is given start 100, but step 2 ends at 100 + 50 = 150. The refresh chains the start
    // times, moves step 3 to 150 and marks the job modified, which the "   *" on the job file
    // label shows. The list holds the header plus 3 steps.
    make_job({{"/a.vkc", 0.0, 100.0}, {"/b.vkc", 100.0, 50.0}, {"/c.vkc", 100.0, 10.0}});
    JOB_FLAGS.JOB_FILE_PATH = "/jobs/run.vkj";
    JOB_STATE.JOB_CYCLES = 3;
    HOOKS.SHOW_PARAMETERS();
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(row(0), job_header_row());
    EXPECT_EQ(row(3), "  3\t 1.5000000E+02\t 1.0000000E+01\t/c.vkc");
    EXPECT_EQ(JOB_ARRAYS.JOB_TSTART(3), 150.0);
    EXPECT_TRUE(JOB_FLAGS.JOB_MODIFIED);
    EXPECT_EQ(page().get_text(1482), "Job file   *");
    EXPECT_EQ(page().get_text(1483), "/jobs/run.vkj");
    EXPECT_EQ(page().get_int(1485), 3);
    EXPECT_EQ(page().get_text(1484), "3");
    EXPECT_TRUE(page().get_flag(1479, Index::Visible).value_or(false));
    EXPECT_EQ(DLG(101).get_text(1154), "Job");

    // Consistent start times leave an unmodified job unmodified.
    JOB_FLAGS.JOB_MODIFIED = false;
    // The start times are now chained, so this refresh changes nothing: the flag stays false and
    // the label loses its asterisk.
    HOOKS.SHOW_PARAMETERS();
    EXPECT_FALSE(JOB_FLAGS.JOB_MODIFIED);
    EXPECT_EQ(page().get_text(1482), "Job file");
}

TEST_F(JobModel, EditedCaseTimesReachEveryStepOfThatCaseOnlyWhenEdited) {
    // Steps 1 and 3 both use /a.vkc, which is set below as the present case with times 10 to 40.
    make_job({{"/a.vkc", 0.0, 100.0}, {"/b.vkc", 100.0, 50.0}, {"/a.vkc", 150.0, 100.0}});
    HOOKS.SHOW_PARAMETERS();
    CASE_FILE.CASE_FILE_PATH = "/a.vkc";
    CASE_PARAMETERS.TSTART = 10.0;
    CASE_PARAMETERS.TEND = 40.0;

    // No time field edited: the durations stay as they are.
    HOOKS.REFRESH_JOB_DURATIONS();
    EXPECT_EQ(JOB_ARRAYS.JOB_DURATION(1), 100.0);
    EXPECT_FALSE(JOB_FLAGS.JOB_MODIFIED);

    // With the flag set, every step of /a.vkc gets TEND − TSTART = 30 while step 2 keeps 50. The
    // starts chain again: 0 + 30 = 30, then 30 + 50 = 80. The flag is cleared, and row 3 shows the
    // new values.
    JOB_FLAGS.CASE_TIMES_EDITED = true;
    HOOKS.REFRESH_JOB_DURATIONS();
    EXPECT_EQ(JOB_ARRAYS.JOB_DURATION(1), 30.0);
    EXPECT_EQ(JOB_ARRAYS.JOB_DURATION(2), 50.0);
    EXPECT_EQ(JOB_ARRAYS.JOB_DURATION(3), 30.0);
    EXPECT_EQ(JOB_ARRAYS.JOB_TSTART(2), 30.0);
    EXPECT_EQ(JOB_ARRAYS.JOB_TSTART(3), 80.0);
    EXPECT_TRUE(JOB_FLAGS.JOB_MODIFIED);
    EXPECT_FALSE(JOB_FLAGS.CASE_TIMES_EDITED);
    EXPECT_EQ(row(3), "  3\t 8.0000000E+01\t 3.0000000E+01\t/a.vkc");
}

}  // namespace
}  // namespace velkaspor
