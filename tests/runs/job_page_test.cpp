// The Job Control page as a user works it: New Job from a first case, then
// steps added, inserted, copied, removed and opened, and the cycles set.
#include <gtest/gtest.h>

#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "job_fixture.h"
#include "shell/status_toolbar.h"

namespace velkaspor {
namespace {

using testing::StepCase;

constexpr int INSERT = 1054, COPY = 1047, EDIT = 1049, REMOVE = 1050, RUN_JOB = 1055, ADD = 1056;

class JobPage : public testing::JobFixture {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::vector<std::string> step_paths() const {
        std::vector<std::string> p;
        for (int k = 1; k <= JOB_STATE.JOB_N_STEPS; ++k) p.push_back(JOB_ARRAYS.JOB_CASEFILES(k));
        return p;
    }
    // A job of the named cases, each lasting TEND = 100 s.
    void job_of(const std::vector<std::string>& names) {
        new_job(step_case(names[0]));
        for (size_t i = 1; i < names.size(); ++i) add_step(step_case(names[i]));
    }
    void expect_step_buttons(bool on) {
        for (int id : {INSERT, COPY, EDIT, REMOVE}) EXPECT_EQ(enabled(id), on) << id;
    }
};

TEST_F(JobPage, NewJobMakesAOneStepJobOfTheChosenCaseAndShowsTheJobControls) {
    const std::string first = step_case("first.vkc", {.tend = 250.0, .save = false});
    new_job(first);
    ASSERT_EQ(responder.files.size(), 1u);
    EXPECT_EQ(responder.files[0].title, "Velkaspor input for first step");
    EXPECT_EQ(responder.files[0].filter, "Velkaspor case (*.vkc,*.dat)|*.vkc;*.dat|Any file|*.*||");
    EXPECT_TRUE(JOB_FLAGS.JOB_PRESENT);
    EXPECT_TRUE(JOB_FLAGS.JOB_OPEN);
    EXPECT_TRUE(JOB_FLAGS.JOB_MODIFIED);
    // A name of its own: "first.vkj" gave the job's report and table the
    // names of the case's results, which the job then replaced.
    EXPECT_EQ(JOB_FLAGS.JOB_FILE_PATH, path("first_job.vkj"));
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 1);
    EXPECT_EQ(JOB_STATE.JOB_CYCLES, 1);
    EXPECT_EQ(JOB_STATE.JOB_N_SPECIES, 3);
    EXPECT_EQ(JOB_STATE.JOB_N_PE, 1);
    EXPECT_EQ(JOB_STATE.JOB_N_PLOTS, 0);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(row(1), "  1\t 0.0000000E+00\t 2.5000000E+02\t" + first);
    EXPECT_EQ(page().get_text(1483), path("first_job.vkj"));
    EXPECT_EQ(page().get_text(1482), "Job file   *");
    EXPECT_TRUE(page().get_flag(ADD, Index::Visible).value_or(false));
    EXPECT_EQ(DLG(101).get_text(1154), "Job");
    EXPECT_EQ(DLG(101).get_text(1006), first);
    EXPECT_EQ(status_text(2), "Case file [first.vkc] loaded");
    // A case without SAVE was once switched to SAVE and marked changed,
    // though nothing was edited: the job's step copies carry SAVE instead.
    EXPECT_FALSE(CASE_PARAMETERS.SAVE);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_TRUE(enabled(RUN_JOB));
    EXPECT_TRUE(enabled(ADD));
    expect_step_buttons(false);
}

TEST_F(JobPage, CancelledQuestionsAndDialogsLeaveJobAndCaseAsTheyWere) {
    job_of({"a.vkc", "b.vkc"});
    const std::string present = CASE_FILE.CASE_FILE_PATH;
    // New Job: save the changed job? Cancel.
    responder.boxes.clear();
    responder.answer_box(ANSWER_CANCEL);
    click(DLG(101), 1046);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text,
              "Do you want to save the present Job file " + path("a_job.vkj") + " before loading another?");
    // New Job: use the present case? No, then cancel the file dialog.
    responder.answer_box(ANSWER_NO);
    responder.answer_box(ANSWER_NO);
    responder.answer_file("");
    click(DLG(101), 1046);
    // Add: cancel the file dialog.
    responder.answer_file("");
    click(page(), ADD);
    EXPECT_EQ(step_paths(), (std::vector<std::string>{path("a.vkc"), path("b.vkc")}));
    EXPECT_EQ(JOB_FLAGS.JOB_FILE_PATH, path("a_job.vkj"));
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, present);
}

TEST_F(JobPage, AddRecordsThePlotCommandsOnceAndRefusesACaseThatDiffers) {
    new_job(step_case("a.vkc"));
    add_step(step_case("b.vkc"));
    EXPECT_EQ(JOB_STATE.JOB_N_PLOTS, 1);
    EXPECT_EQ(responder.files.back().title, "Velkaspor case for next job step");
    EXPECT_EQ(status_text(2), "Case file [b.vkc] added to list");
    EXPECT_EQ(row(2), "  2\t 1.0000000E+02\t 1.0000000E+02\t" + path("b.vkc"));
    // The next dialog starts at the case chosen last.
    add_step(step_case("c.vkc", {.plot_command = "PLOT(PE1) ! other"}));
    EXPECT_EQ(responder.files.back().start, path("b.vkc"));
    EXPECT_EQ(last_box(),
              "The plotcommands differs from those in the first case\rIt must be corrected in the case file c.vkc to be "
              "accepted");
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 2);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path("b.vkc"));  // the refused case does not replace the case shown
    add_step(step_case("d.vkc", {.species = "A+B=D"}));
    EXPECT_EQ(last_box(),
              "The list of species differs from the species in a previous case\rIt must be corrected for the case "
              "file d.vkc to be accepted");
    EXPECT_EQ(rows(), 3);
}

TEST_F(JobPage, InsertPutsTheCaseBeforeTheSelectedStepAfterOfferingCorrections) {
    job_of({"a.vkc", "b.vkc"});
    const std::string inserted = step_case("i.vkc", {.tend = 10.0, .plot_command = "PLOT(PE1) ! mine"});
    select_step(0);  // the header row
    expect_step_buttons(false);
    select_step(2);
    expect_step_buttons(true);
    responder.boxes.clear();
    responder.answer_file(inserted);
    responder.answer_box(ANSWER_YES);
    click(page(), INSERT);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text,
              "The plotcommands differs from those in the first case\rShall I correct the case file i.vkc");
    EXPECT_EQ(responder.files.back().title, "Velkaspor case to insert before the selected job step");
    EXPECT_EQ(step_paths(), (std::vector<std::string>{path("a.vkc"), inserted, path("b.vkc")}));
    EXPECT_EQ(row(3), "  3\t 1.1000000E+02\t 1.0000000E+02\t" + path("b.vkc"));
    EXPECT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 1);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);  // the correction waits to be saved
    // After the refresh no row is selected.
    expect_step_buttons(false);

    // Declined correction: not accepted, the job unchanged.
    select_step(1);
    responder.answer_box(ANSWER_NO);  // save the corrected case first? No
    responder.answer_file(step_case("j.vkc", {.plot_expression = "PE1: B"}));
    responder.answer_box(ANSWER_NO);
    click(page(), INSERT);
    EXPECT_EQ(last_box(), "The case is not accepted");
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 3);
}

TEST_F(JobPage, InsertingIntoAOneStepJobComparesPlotCommandsWithAnEmptyReference) {
    new_job(step_case("a.vkc"));
    select_step(1);
    responder.answer_file(step_case("b.vkc"));
    responder.answer_box(ANSWER_NO);
    click(page(), INSERT);
    EXPECT_EQ(last_box(), "The case is not accepted");
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 1);
}

TEST_F(JobPage, RemoveMovesLaterStepsUpAndAnEmptyJobCannotRun) {
    job_of({"s1.vkc", "s2.vkc", "s3.vkc", "s4.vkc", "s5.vkc"});
    select_step(3);
    click(page(), REMOVE);
    EXPECT_EQ(step_paths(), (std::vector<std::string>{path("s1.vkc"), path("s2.vkc"), path("s4.vkc"), path("s5.vkc")}));
    EXPECT_EQ(row(4), "  4\t 3.0000000E+02\t 1.0000000E+02\t" + path("s5.vkc"));
    for (int k = 4; k >= 1; --k) {
        select_step(1);
        click(page(), REMOVE);
    }
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 0);
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(enabled(RUN_JOB));
    // The emptied job takes a new first step.
    add_step(step_case("new.vkc", {.species = "X=Y"}));
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 1);
    EXPECT_EQ(row(1), "  1\t 0.0000000E+00\t 1.0000000E+02\t" + path("new.vkc"));
    EXPECT_TRUE(enabled(RUN_JOB));
}

TEST_F(JobPage, CopyOfThePresentCaseIsNamedAfterTheJobInTheJobFolder) {
    job_of({"run.vkc", "b.vkc"});
    select_step(2);  // b.vkc, the present case
    click(page(), COPY);
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 3);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(3), path("run_job_3.vkc"));
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path("run_job_3.vkc"));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_FALSE(CASE_FLAGS.CASE_SAVED);
    // Copying a step whose case is not the present one loads it and names
    // the copy beside it.
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::copy_file(path("b.vkc"), folder / "sub" / "c.vkc");
    responder.answer_box(ANSWER_NO);  // save the unsaved copy run_job_3 first? No
    add_step((folder / "sub" / "c.vkc").string());
    select_step(1);
    click(page(), COPY);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(5), path("run_job_5.vkc"));
    responder.boxes.clear();
    select_step(4);
    responder.answer_box(ANSWER_NO);  // save the unsaved copy run_job_5 first? No, and No again
    responder.answer_box(ANSWER_NO);
    click(page(), COPY);
    ASSERT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[1].text, "Do you want to save the case file " + path("run_job_5.vkc") +
                                           " before loading the selected?");
    ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 6);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(6), (folder / "sub" / "run_job_6.vkc").string());
    EXPECT_EQ(row(6), "  6\t 5.0000000E+02\t 1.0000000E+02\t" + (folder / "sub" / "run_job_6.vkc").string());
}

TEST_F(JobPage, EditStepOpensTheStepCaseOnTheIntegrationPage) {
    job_of({"a.vkc", "b.vkc"});
    double_click(page(), 1479, 2);  // step 1
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path("a.vkc"));
    EXPECT_EQ(DLG(101).get_text(1006), path("a.vkc"));
    EXPECT_EQ(DLG(101).get_int(1011), WINDOW_STATE.TAB_POSITIONS[TAB_INTEGRATION]);
    EXPECT_EQ(status_text(2), "Case file [a.vkc] loaded");
    // The present case keeps its unsaved edits marked when it is the step's.
    CASE_FLAGS.CASE_MODIFIED = true;
    select_step(1);
    click(page(), EDIT);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(JobPage, CyclesFollowTheSpinWithinOneToAHundred) {
    new_job(step_case("a.vkc"));
    JOB_FLAGS.JOB_MODIFIED = false;
    step_up_down(page(), 1485, 5);
    EXPECT_EQ(JOB_STATE.JOB_CYCLES, 6);
    EXPECT_TRUE(JOB_FLAGS.JOB_MODIFIED);
    step_up_down(page(), 1485, 500);
    EXPECT_EQ(JOB_STATE.JOB_CYCLES, 100);
    step_up_down(page(), 1485, -500);
    EXPECT_EQ(JOB_STATE.JOB_CYCLES, 1);
    EXPECT_EQ(page().get_text(1484), "1");
}

}  // namespace
}  // namespace velkaspor
