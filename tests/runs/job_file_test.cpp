// The job file: a job saved and read back, case paths relative to the job's
// folder, the species check while reading, and faulty files refused with a
// message that names the file and the line.
#include <gtest/gtest.h>

#include <filesystem>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "job_fixture.h"
#include "runs/job_file.h"
#include "shell/command_handler.h"
#include "shell/status_toolbar.h"

namespace velkaspor {
namespace {

using testing::lines_of;
using testing::read_file;
using testing::StepCase;

// These helpers build a job through the Job Control page, save it through `SAVEJOB`, read it back
// through `LOADJOB` from a cleared state, and write job texts by hand.
class JobFile : public testing::JobFixture {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // A job of the named cases (TEND 100 s each) made on the Job Control page.
    void job_of(const std::vector<std::string>& paths) {
        // The first case starts the job and each further path is added as a step; the assertion
        // catches a step that the page refused.
        new_job(paths[0]);
        for (size_t i = 1; i < paths.size(); ++i) add_step(paths[i]);
        ASSERT_EQ(JOB_STATE.JOB_N_STEPS, static_cast<int>(paths.size()));
    }
    bool save_as(const std::string& file) {
        // `SAVEJOB` writes to whatever `JOB_FILE_PATH` holds, so the path is set first.
        JOB_FLAGS.JOB_FILE_PATH = file;
        return SAVEJOB();
    }
    bool load(const std::string& file, bool ask = true) {
        // Steps and job state are cleared so that nothing from the job just saved or built can
        // satisfy the reader's checks.
        release_job_steps();
        JOB_STATE = JobState{};
        JOB_FLAGS.JOB_FILE_PATH = file;
        // `ask` false makes the reader silent: no message boxes and no file dialog.
        return LOADJOB(ask);
    }
    std::string job_text(const std::string& steps, const std::string& tail = "$Graphics\n$Output control\nCYCLES=1\n"
                                                                            "$End Job\n") const {
        return "$Velkaspor Job\n$Job List\n" + steps + tail;
    }
    // The default start value begins with a blank, which gives "TSTART  0.0E+00" with two blanks,
    // the form the writer uses.
    std::string step_lines(int k, const std::string& case_name, const std::string& start = " 0.0E+00") const {
        return "STEP " + std::to_string(k) + "\nTSTART " + start + "\nDURATION  1.0E+02\nCASEFILE ./" + case_name +
               "\n";
    }
    std::vector<std::string> step_paths() const {
        std::vector<std::string> p;
        for (int k = 1; k <= JOB_STATE.JOB_N_STEPS; ++k) p.push_back(JOB_ARRAYS.JOB_CASEFILES(k));
        return p;
    }
    bool box_contains(const std::string& text) const {
        for (const BoxRequest& b : responder.boxes)
            if (b.text.find(text) != std::string::npos) return true;
        return false;
    }
};

// The TEND values are 100 and 50, so with steps a, b, a the stored start times are the running
// sums 0, 100 and 150.
TEST_F(JobFile, SavedJobReadsBackWithItsStepsCyclesPlotCommandsAndIdentification) {
    std::filesystem::create_directories(folder / "sub");
    const std::string a = step_case("a.vkc", {.tend = 100.0});
    const std::string b = step_case("sub/b.vkc", {.tend = 50.0});
    job_of({a, b, a});  // two steps may use the same case
    JOB_STATE.JOB_CYCLES = 3;
    JOB_STATE.JOB_N_IDENT = 3;
    JOB_ARRAYS.JOB_IDENT_LINES.allocate(1, 3);
    JOB_ARRAYS.JOB_IDENT_LINES(1) = "Three steps   ";
    JOB_ARRAYS.JOB_IDENT_LINES(3) = "  after a blank line";
    CASE_ARRAYS.PLOT_LINES(1) = "PLOT( PE1 , PE1 ) ! two curves";
    const std::string job = path("job.vkj");
    ASSERT_TRUE(save_as(job));
    // The save records the job file's folder with a trailing separator, and relative `CASEFILE`
    // lines are made against it.
    EXPECT_EQ(JOB_STATE.JOB_FOLDER, folder.string() + "/");
    const std::vector<std::string> expected = {
        "$Velkaspor Job", "Three steps", "", "  after a blank line", "$Job List",
        "STEP 1", "TSTART  0.0E+00", "DURATION  1.0E+02", "CASEFILE ./a.vkc",
        "STEP 2", "TSTART  1.0E+02", "DURATION  5.0E+01", "CASEFILE ./sub/b.vkc",
        "STEP 3", "TSTART  1.5E+02", "DURATION  1.0E+02", "CASEFILE ./a.vkc",
        "$Graphics", "PLOT(PE1,PE1) ! two curves", "$Output control", "CYCLES=3", "$End Job"};
    EXPECT_EQ(lines_of(read_file(job)), expected);
    // The save leaves no file under the job's name with ".tmp" added.
    EXPECT_FALSE(std::filesystem::exists(job + ".tmp"));

    responder.boxes.clear();
    ASSERT_TRUE(load(job));
    // The streamed text is evaluated only when the expectation fails, which is exactly when a box
    // exists.
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes[0].text;
    EXPECT_EQ(step_paths(), (std::vector<std::string>{a, b, a}));
    EXPECT_EQ(JOB_ARRAYS.JOB_DURATION(2), 50.0);
    EXPECT_EQ(JOB_ARRAYS.JOB_TSTART(3), 150.0);
    EXPECT_EQ(JOB_STATE.JOB_CYCLES, 3);
    ASSERT_EQ(JOB_STATE.JOB_N_IDENT, 3);
    EXPECT_EQ(JOB_ARRAYS.JOB_IDENT_LINES(2), "");
    EXPECT_EQ(JOB_ARRAYS.JOB_IDENT_LINES(3), "  after a blank line");
    ASSERT_EQ(JOB_STATE.JOB_N_PLOTS, 1);
    EXPECT_EQ(JOB_ARRAYS.JOB_PLOT_LINES(1), "PLOT(PE1,PE1) ! two curves");
    EXPECT_EQ(JOB_STATE.JOB_N_SPECIES, 3);
    EXPECT_FALSE(JOB_FLAGS.JOB_MODIFIED);
    // Loading leaves the last step's case (a.vkc) as the present case.
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, a);  // the last step's case is the present one
    EXPECT_EQ(status_text(2), "Case file [a.vkc] loaded");
    // Row 0 of the step list is the header row, and the step rows follow it.
    EXPECT_EQ(JOB_ARRAYS.JOB_LIST_ROWS(0), job_header_row());
}

TEST_F(JobFile, AJobMovedWithItsCasesFindsThemInTheNewFolder) {
    std::filesystem::create_directories(folder / "old/sub");
    job_of({step_case("old/a.vkc"), step_case("old/sub/b.vkc")});
    ASSERT_TRUE(save_as(path("old/job.vkj")));
    // Because the steps were written relative to the job's folder ("./a.vkc", "./sub/b.vkc"),
    // moving the whole folder keeps them findable.
    std::filesystem::rename(folder / "old", folder / "new");
    ASSERT_TRUE(load(path("new/job.vkj")));
    EXPECT_EQ(step_paths(), (std::vector<std::string>{path("new/a.vkc"), path("new/sub/b.vkc")}));
}

TEST_F(JobFile, CasePathsOutsideTheJobFolderAreWrittenInFull) {
    struct Case {
        const char* case_path;
        const char* folder;
        const char* line;
    } cases[] = {
        {"/jobs/sub/a.vkc", "/jobs/", "CASEFILE ./sub/a.vkc"},
        {"/jobs/a.vkc", "/jobs/", "CASEFILE ./a.vkc"},
        {"/jobsx/a.vkc", "/jobs/", "CASEFILE /jobsx/a.vkc"},
        {"/other/a.vkc", "/jobs/", "CASEFILE /other/a.vkc"},
        {"/jobs/a.vkc", "", "CASEFILE /jobs/a.vkc"},
    };
    // With an empty job folder, no path counts as inside it, so the path is written in full.
    for (const Case& c : cases) EXPECT_EQ(job_case_line(c.case_path, c.folder), c.line) << c.case_path;
    EXPECT_EQ(job_case_path("CASEFILE ./sub/a.vkc", "/jobs/"), "/jobs/sub/a.vkc");
    // Blanks after `CASEFILE` are skipped and backslashes become slashes before the path is joined
    // to the job folder.
    EXPECT_EQ(job_case_path("CASEFILE    .\\sub\\a.vkc", "/jobs/"), "/jobs/sub/a.vkc");
    EXPECT_EQ(job_case_path("CASEFILE /x/a.vkc", "/jobs/"), "/x/a.vkc");
    // Regression: a relative name without "./" was taken from the current
    // folder, which the load of the step before had moved.
    EXPECT_EQ(job_case_path("CASEFILE sub/a.vkc", "/jobs/"), "/jobs/sub/a.vkc");
    // ".." is kept as written, with no normalising of the joined path.
    EXPECT_EQ(job_case_path("CASEFILE ../x/a.vkc", "/jobs/"), "/jobs/../x/a.vkc");
}

TEST_F(JobFile, PlotCommandsLoseTheirBlanksButKeepTheirComment) {
    const std::string long_command = "PLOT(" + std::string(250, 'A') + ")";
    struct Case {
        std::string command, written;
    } cases[] = {
        {"PLOT( A , B ) ! two curves", "PLOT(A,B) ! two curves"},
        {"PLOT( A , B )   ! c  d ", "PLOT(A,B) ! c  d"},
        {"PLOT( A ; B )", "PLOT(A;B)"},
        {"PLOT(A)!c", "PLOT(A)!c"},
        // A long command is kept whole: cut, it would differ from the case's.
        {long_command, long_command},
    };
    for (const Case& c : cases) EXPECT_EQ(job_plot_command(c.command), c.written) << c.command;
}

TEST_F(JobFile, TheReaderAcceptsWhatTheFormatAllows) {
    const std::string a = step_case("a.vkc");
    step_case("b.vkc", {.tend = 30.0});
    struct Case {
        const char* what;
        std::string text;
        int steps, cycles;
        bool modified;
    } cases[] = {
        {"header in small letters", "$velkaspor job\n$job list\n" + step_lines(1, "a.vkc") + "$end job\n", 1, 1, false},
        {"later step line in small letters",
         job_text(step_lines(1, "a.vkc") + "step 2\nTSTART  1.0E+02\nDURATION 1\nCASEFILE ./b.vkc\n"), 2, 1, false},
        {"no output section", job_text(step_lines(1, "a.vkc"), "$End Job\n"), 1, 1, false},
        {"cycles in small letters, blanks before the sign", job_text(step_lines(1, "a.vkc"),
                                                                      "$Output control\ncycles = 7\n$End Job"),
         1, 7, false},
        {"stored start time off the running sum",
         job_text(step_lines(1, "a.vkc") + step_lines(2, "b.vkc", " 9.9E+01")), 2, 1, true},
        {"graphics section after the output section",
         job_text(step_lines(1, "a.vkc"), "$Output control\nCYCLES=4\n$Graphics\nPLOT(PE1)\n$End Job\n"), 1, 4,
         false},
        {"no steps", job_text("", "$End Job\n"), 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        responder.boxes.clear();
        // The same file name is rewritten in each row, so only this row's text is read.
        const std::string job = write_case("in.vkj", c.text);
        ASSERT_TRUE(load(job)) << (responder.boxes.empty() ? "" : responder.boxes[0].text);
        EXPECT_EQ(JOB_STATE.JOB_N_STEPS, c.steps);
        EXPECT_EQ(JOB_STATE.JOB_CYCLES, c.cycles);
        EXPECT_EQ(JOB_FLAGS.JOB_MODIFIED, c.modified);
        if (c.steps >= 1) {
            // "./a.vkc" is resolved against the job's folder to the full path of a.
            EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(1), a);
        }
    }
}

TEST_F(JobFile, FaultyFilesAreRefusedWithAMessageNamingFileAndLine) {
    step_case("a.vkc");
    step_case("other.vkc", {.species = "X+Y=Z"});
    struct Case {
        const char* what;
        std::string text;
        const char* detail;  // part of the message after the file's name
    } cases[] = {
        {"empty file", "", "the file is empty"},
        {"first line the step-list header", "$Job List\n" + step_lines(1, "a.vkc") + "$End Job\n", "line 1"},
        {"no step-list header", "$Velkaspor Job\nident\n$Graphics\n$End Job\n", "line 3"},
        {"ends in the identification", "$Velkaspor Job\nident\n", "ends before"},
        {"first step line in small letters", "$Velkaspor Job\n$Job List\nstep 1\n$End Job\n", "line 3"},
        {"no end line", job_text(step_lines(1, "a.vkc"), ""), "ends before \"$End Job\""},
        {"end line with more text", job_text(step_lines(1, "a.vkc"), "$End Job now\n"), "line 7"},
        {"unreadable step number", job_text("STEP x\n"), "line 3: unreadable step number"},
        {"step number 0", job_text(step_lines(0, "a.vkc")), "line 3: step number 0"},
        {"huge step number", job_text(step_lines(2000000000, "a.vkc")), "line 3: step number"},
        {"bad cycles line", job_text(step_lines(1, "a.vkc"), "$Output control\nREPEAT=2\n$End Job\n"), "line 8"},
        {"cycles not an integer", job_text(step_lines(1, "a.vkc"), "$Output control\nCYCLES=7.5\n$End Job\n"),
         "line 8"},
        {"cycles line without number", job_text(step_lines(1, "a.vkc"), "$Output control\nCYCLES=\n$End Job\n"),
         "line 8"},
        {"unreadable duration", job_text("STEP 1\nDURATION ten\n"), "line 4: duration"},
        {"unexpected line", job_text(step_lines(1, "a.vkc") + "SPEED 3\n"), "line 7 is no line"},
        {"species of a later step differ", job_text(step_lines(1, "a.vkc") + step_lines(2, "other.vkc")),
         "species differ"},
        // A left-out number made a step without a case; a repeated one dropped steps.
        {"a step number left out", job_text(step_lines(1, "a.vkc") + step_lines(3, "a.vkc")),
         "line 7: step number 3 where step 2 is expected"},
        {"a step number repeated", job_text(step_lines(1, "a.vkc") + step_lines(1, "a.vkc")),
         "line 7: step number 1 where step 2 is expected"},
        {"not starting at 1", job_text(step_lines(2, "a.vkc")), "line 3: step number 2 where step 1 is expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        responder.boxes.clear();
        const std::string job = write_case("bad.vkj", c.text);
        EXPECT_FALSE(load(job));
        ASSERT_FALSE(responder.boxes.empty());
        const std::string& last = responder.boxes.back().text;
        // `rfind` with position 0 matches only at the start, so this checks that the message
        // begins with the prefix naming the file.
        EXPECT_EQ(last.rfind("Error loading jobfile " + job + "\r", 0), 0u) << last;
        EXPECT_NE(last.find(c.detail), std::string::npos) << last;
    }
    // A file that cannot be opened gets its own message, without the "Error loading" prefix.
    EXPECT_FALSE(load(path("absent.vkj")));
    EXPECT_EQ(responder.boxes.back().text, "Can't open jobfile " + path("absent.vkj"));
    // Without ASK the reader stays silent.
    responder.boxes.clear();
    EXPECT_FALSE(load(path("absent.vkj"), false));
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(JobFile, TheWarningsThatComeBeforeTheFailure) {
    step_case("a.vkc");
    step_case("other.vkc", {.species = "X+Y=Z"});
    responder.boxes.clear();
    // A failure is preceded by a warning: the first box quotes the stray line, and the last box is
    // the load error.
    EXPECT_FALSE(load(write_case("j.vkj", job_text(step_lines(1, "a.vkc") + "SPEED 3\n"))));
    ASSERT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[0].text, "Unexpected line in Job file " + path("j.vkj") + "\rSPEED 3");
    responder.boxes.clear();
    EXPECT_FALSE(load(write_case("j.vkj", job_text(step_lines(1, "a.vkc") + step_lines(2, "other.vkc")))));
    ASSERT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[0].text,
              "The list of species differs from the species in a previous case\rIt must be corrected for the case "
              "file other.vkc to be accepted");
    // A second graphics section is only a warning.
    responder.boxes.clear();
    // Here the step list ends at "$Graphics" and a second graphics section follows. The later
    // section's command replaces the earlier one and raises only a warning.
    EXPECT_TRUE(load(write_case(
        "j.vkj", job_text(step_lines(1, "a.vkc") + "$Graphics\nPLOT(PE1)\n",
                          "$Graphics\nPLOT(PE1,PE1)\n$End Job\n"))));
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Misplaced PLOT-command(s) at\rPLOT(PE1,PE1)");
    EXPECT_EQ(JOB_ARRAYS.JOB_PLOT_LINES(1), "PLOT(PE1,PE1)");
}

TEST_F(JobFile, AMissingCaseIsReplacedByTheUsersChoiceOrEndsTheLoad) {
    const std::string a = step_case("a.vkc");
    const std::string job = write_case("j.vkj", job_text(step_lines(1, "gone.vkc")));
    responder.boxes.clear();
    // The queued file answers the dialog opened for the missing case; taking it marks the job
    // modified.
    responder.answer_file(a);
    ASSERT_TRUE(load(job));
    EXPECT_EQ(responder.boxes.at(0).text, "The case file " + path("gone.vkc") + "\rin job " + job +
                                              " does not exist\rselect another for step #1");
    EXPECT_EQ(responder.files.back().title, "Velkaspor case for next job step");
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(1), a);
    EXPECT_TRUE(JOB_FLAGS.JOB_MODIFIED);
    // Cancel: no further message.
    responder.boxes.clear();
    // An empty answer cancels: the load fails after the first message alone.
    responder.answer_file("");
    EXPECT_FALSE(load(job));
    EXPECT_EQ(responder.boxes.size(), 1u);
    responder.boxes.clear();
    // Without `ask`, no message and no dialog appear, so the missing case simply fails the load.
    EXPECT_FALSE(load(job, false));
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(JobFile, AJobFileThatCannotBeCreatedIsReported) {
    EXPECT_FALSE(save_as(path("no/such/folder/j.vkj")));
    EXPECT_EQ(last_box(), "Error saving job file " + path("no/such/folder/j.vkj"));
    // A failed save creates none of the missing folders.
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

TEST_F(JobFile, SaveJobAsAndLoadJobOfTheFileMenu) {
    job_of({step_case("a.vkc"), step_case("b.vkc", {.tend = 20.0})});
    responder.boxes.clear();
    responder.answer_file(path("menu"));  // no extension: ".vkj" is added
    // This command saves the job under a chosen name; the answer "menu" has no extension, so
    // ".vkj" is added.
    click(DLG(101), 30046);
    ASSERT_EQ(responder.files.back().title, "Save Velkaspor Job");
    EXPECT_EQ(responder.files.back().filter, "Velkaspor Job (*.vkj)|*.vkj|Any file|*.*||");
    ASSERT_TRUE(std::filesystem::exists(folder / "menu.vkj"));
    EXPECT_EQ(JOB_FLAGS.JOB_FILE_PATH, path("menu.vkj"));
    EXPECT_TRUE(JOB_FLAGS.JOB_SAVED);
    EXPECT_FALSE(JOB_FLAGS.JOB_MODIFIED);
    EXPECT_EQ(page().get_text(1483), path("menu.vkj"));
    EXPECT_EQ(status_text(2), "Job file [menu.vkj] saved");
    // The saved job enters the recent files list at index 1.
    EXPECT_EQ(SETTINGS.RECENT_FILES[1], path("menu.vkj"));

    // A new job replaces it; loading the saved one brings it back.
    responder.answer_box(ANSWER_NO);  // not the present case as first step
    new_job(step_case("c.vkc"));
    responder.boxes.clear();
    responder.answer_box(ANSWER_NO);  // do not save the new job
    responder.answer_file(path("menu.vkj"));
    click(DLG(101), 30045);
    EXPECT_EQ(responder.files.back().title, "Velkaspor job file");
    // The new job's file name is made from its first case, so c.vkc gives "c_job.vkj", and the
    // loader asks whether to save it first.
    EXPECT_EQ(responder.boxes.at(0).text,
              "Do you want to save the Job file " + path("c_job.vkj") + " before loading another?");
    ASSERT_TRUE(JOB_FLAGS.JOB_PRESENT);
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 2);
    EXPECT_EQ(status_text(2), "Job file [menu.vkj] loaded");
    EXPECT_TRUE(enabled(1055));
    // One header row plus the two steps read.
    EXPECT_EQ(rows(), 3);

    // A job that fails to load says so; Run job follows the steps read.
    write_case("bad.vkj", "nothing\n");
    responder.boxes.clear();
    responder.answer_file(path("bad.vkj"));
    click(DLG(101), 30045);
    EXPECT_FALSE(JOB_FLAGS.JOB_PRESENT);
    EXPECT_EQ(last_box(), "Error loading job " + path("bad.vkj"));
    // A failed load leaves no job present, and control 1055 (Run job, per the comment above) is
    // disabled.
    EXPECT_FALSE(enabled(1055));
}

// Saving the job once cleared the flag that makes the case writer write the
// edited reactions, so a later Save case lost the edits.
TEST_F(JobFile, SaveJobAsLeavesTheCasesReactionEditsToBeSaved) {
    job_of({step_case("a.vkc")});
    CASE_FLAGS.REACTIONS_EDITED = true;
    responder.answer_file(path("kept.vkj"));
    click(DLG(101), 30046);
    ASSERT_TRUE(JOB_FLAGS.JOB_SAVED);
    EXPECT_TRUE(CASE_FLAGS.REACTIONS_EDITED);
}

// The seam takes a target path and writes the present job there. No identification lines were set,
// so index 3 is the first step's TSTART line.
TEST_F(JobFile, PresentJobIsWrittenThroughTheSaveSeam) {
    job_of({step_case("a.vkc")});
    ASSERT_TRUE(COMMAND_SEAMS.SAVEJOB);
    ASSERT_TRUE(COMMAND_SEAMS.SAVEJOB(path("view.vkt")));
    EXPECT_EQ(lines_of(read_file(folder / "view.vkt")).at(3), "TSTART  0.0E+00");
}

// This fixture is the plain shell one, so the runs must be installed by the test itself before
// startup.
class JobFileStartUp : public testing::ShellFixture {};

TEST_F(JobFileStartUp, AJobNamedOnTheCommandLineIsLoaded) {
    install_runs();
    const std::string a = write_case("a.vkc", "$Identification\n a\n$Chemical reactions\nRE1:A+B=C;A=1.0\n"
                                              "$Concentrations\nCON(A)=1.0E-3\n$Integration\nTEND=100.0\n"
                                              "$Output control\nPRINTS=2\nSAVE\n$End data\n");
    const std::string job = write_case("j.vkj", "$Velkaspor Job\n$Job List\nSTEP 1\nTSTART 0\nDURATION 1\n"
                                                "CASEFILE ./a.vkc\n$End Job\n");
    // A job file named as the startup argument is loaded as a job, and its single step's case path
    // is resolved against the job's folder.
    ASSERT_TRUE(start({job}));
    EXPECT_TRUE(JOB_FLAGS.JOB_PRESENT);
    EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 1);
    EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(1), a);
    // Control 1055 on page 154 is enabled once the job is present.
    EXPECT_TRUE(DLG(154).get_flag(1055, Index::Enabled).value_or(false));
    EXPECT_EQ(status_text(2), "Job file [j.vkj] loaded");
}

}  // namespace
}  // namespace velkaspor
