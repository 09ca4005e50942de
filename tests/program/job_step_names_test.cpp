// A job step is the case file chosen for it. A case the reader corrects on
// its way into a job (kept with the errors it listed, or loaded with parts
// left out) is that file's case: shown under its name with its own values,
// offered for saving under that name with what a save would drop, saved in
// the job under that name and run as that file, or refused by the job with
// its name. A case the reader refuses is no step: a step command gives the
// case shown before back, and the empty case a load leaves in its place
// carries no file's name.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_work.h"
#include "jobs_fixture.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int LOAD_CASE = 30002, NEW_CASE = 30022, LOAD_JOB = 30045, SAVE_JOB_AS = 30046;
constexpr int CASE_PATH = 1006, CASE_FILE_TITLE = 1099, PRINTS_FIELD = 1067;

// A small decay whose identification names it NAME, with the output
// control lines OUTPUT.
std::string named_case(const std::string& name, const std::string& output) {
    return "$Identification\n case " + name +
           "\n$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\nCON(A)=1.0E-3\n$Integration\nTEND=10.0\n"
           "$Output control\n" + output + "$Graphics\nPE1: A\nPLOT(PE1)\n$End data\n";
}

// A case the reader refuses outright (a yield of no number).
const std::string REFUSED = "$Chemical reactions\nRE1: A = B ; A=1.0\n$Concentrations\nCON(A)=1.0\n$Isotopes\n"
                            "NR1: X = Y ; k=1.0\nGG(A)=x\n$End data\n";

// The ways a reader corrects r.vkc (4 prints, where a.vkc has 5).
struct Correction {
    const char* what;
    std::string output;  // r.vkc's output control lines
    bool runs;           // a job runs it; else the job refuses it by name
};
const Correction CORRECTIONS[] = {
    {"kept with the errors the reader listed", "RADPRS=9\nPRINTS=4\nKEEPME=2\n", false},
    {"loaded with a comment line left out", "PRINTS=4\n! a note of the user's\nLINELE=80\n", true},
};

class JobStepNames : public Jobs {
protected:
    std::string shown() { return main_window().get_text(CASE_PATH).value_or("?"); }
    std::string title() { return main_window().get_text(CASE_FILE_TITLE).value_or("?"); }
    void load_case_file(const std::string& c) {
        responder.answer_file(c);
        click(main_window(), LOAD_CASE);
        settle();
    }
    // The program started afresh with ARGUMENTS, no recent file opened.
    void restart(const std::vector<std::string>& arguments) {
        stop();
        std::filesystem::remove(folder / "Velkaspor.ini");
        ASSERT_TRUE(start(arguments));
        reset_run_records();
    }
    // A job file j.vkj of the cases named, each given beside it.
    std::string job_of(const std::vector<std::string>& names) {
        std::string text = "$Velkaspor Job\n$Job List\n";
        for (size_t k = 0; k < names.size(); ++k)
            text += "STEP " + std::to_string(k + 1) + "\nTSTART  " + (k == 0 ? "0" : std::to_string(k) + "0") +
                    ".0\nDURATION  10.0\nCASEFILE ./" + names[k] + "\n";
        return write_case("j.vkj", text + "$Graphics\nPLOT(PE1)\n$Output control\nCYCLES=1\n$End Job\n");
    }
    void load_job(const std::string& job) {
        responder.answer_file(job);
        click(main_window(), LOAD_JOB);
        settle();
    }
    // The number of prints the Output Control page shows.
    int prints_shown() {
        const std::string text = trim(show_page(TAB_OUTPUT_CONTROL).get_text(PRINTS_FIELD).value_or("-1"));
        show_page(TAB_IDENTIFICATION);
        return std::stoi(text);
    }
    // The CASEFILE lines of the job saved now as saved.vkj.
    std::vector<std::string> saved_case_lines() {
        responder.answer_file(path("saved.vkj"));
        click(main_window(), SAVE_JOB_AS);
        settle();
        std::vector<std::string> found;
        for (const std::string& line : lines_of(read_file(path("saved.vkj"))))
            if (line.rfind("CASEFILE", 0) == 0) found.push_back(line);
        return found;
    }
    // The boxes of New case (a question answered by Enter).
    std::vector<std::string> boxes_of_new_case() {
        responder.boxes.clear();
        click(main_window(), NEW_CASE);
        settle();
        return box_texts();
    }
    // The question's line on what a save drops, as a load names it.
    static std::string drops(const std::vector<std::string>& named) {
        std::string list;
        for (const std::string& n : named) list += (list.empty() ? "" : ", ") + n;
        return "\rSaving it drops what could not be read: " + list;
    }
    // The case copy that overall step K of the job ran.
    std::string step_copy(int k) { return read_file(job_step_base(paths().BASE, k) + ".tmp"); }
};

// Fault guarded: a corrected case brought into a job took the name of the
// case before it. Started on a.vkc, Load job of [a.vkc, r.vkc] showed
// a.vkc with r.vkc's 4 prints; Run job ran a.vkc twice and never r.vkc, and
// Yes to its save question wrote r.vkc's case over a.vkc; Add a step did
// the same, and as a first step such a case became "Untitled", which the
// job then ran and saved as its step.
TEST_F(JobStepNames, ACorrectedCaseEntersAJobUnderItsOwnName) {
    struct Way {
        const char* what;
        std::function<void()> enter;  // brings r.vkc into a job; the program runs on a.vkc
        std::vector<std::string> steps;
    };
    const Way ways[] = {
        {"File > Load Velkaspor job", [&] { load_job(job_of({"a.vkc", "r.vkc"})); }, {"a.vkc", "r.vkc"}},
        {"the job opened at start", [&] { restart({job_of({"a.vkc", "r.vkc"})}); }, {"a.vkc", "r.vkc"}},
        {"New job, r.vkc its first step",
         [&] {
             responder.answer_box(ANSWER_NO);  // the present case as first step? No
             responder.answer_file(path("r.vkc"));
             click(main_window(), NEW_JOB);
         },
         {"r.vkc"}},
        {"Add a step",
         [&] {
             load_job(job_of({"a.vkc"}));
             responder.answer_file(path("r.vkc"));
             click(page(), ADD_STEP);
         },
         {"a.vkc", "r.vkc"}},
        {"Insert a step",
         [&] {
             load_job(job_of({"a.vkc", "a.vkc"}));
             choose(page(), JOB_LIST, 3);  // before step 2
             responder.answer_file(path("r.vkc"));
             click(page(), INSERT_STEP);
         },
         {"a.vkc", "r.vkc", "a.vkc"}},
        {"Edit step",
         [&] {
             load_job(job_of({"r.vkc", "a.vkc"}));
             choose(page(), JOB_LIST, 2);  // step 1
             click(page(), EDIT_STEP);
         },
         {"r.vkc", "a.vkc"}},
    };
    for (const Correction& c : CORRECTIONS) {
        const std::string a = write_case("a.vkc", named_case("a", "PRINTS=5\n"));
        const std::string r = write_case("r.vkc", named_case("r", c.output));
        const std::string a_text = read_file(a), r_text = read_file(r);
        // What a load of r.vkc by itself names, and its mark.
        load_case_file(r);
        const std::vector<std::string> named = LOAD_STATE.DROPPED;
        ASSERT_FALSE(named.empty()) << c.what;
        ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED) << c.what;
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(c.what) + ", " + w.what);
            restart({a});
            w.enter();
            settle();
            ASSERT_EQ(JOB_STATE.JOB_N_STEPS, static_cast<int>(w.steps.size())) << ::testing::PrintToString(box_texts());
            const int step = static_cast<int>(std::find(w.steps.begin(), w.steps.end(), "r.vkc") - w.steps.begin()) + 1;
            EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(step), r);
            EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, r);
            EXPECT_EQ(shown(), r);
            EXPECT_FALSE(has(status_text(2), "a.vkc") || has(status_text(2), "Empty case")) << status_text(2);
            EXPECT_EQ(CASE_PARAMETERS.PRINTS, 4);
            EXPECT_EQ(prints_shown(), 4);
            EXPECT_EQ(LOAD_STATE.DROPPED, named);
            EXPECT_EQ(title(), "Case file   *");

            // The save question names r.vkc and what it drops, Enter keeping
            // the file; Yes proposes r.vkc (the save is cancelled here).
            responder.boxes.clear();
            responder.answer_box(ANSWER_YES);
            responder.answer_file("");
            click(main_window(), NEW_CASE);
            settle();
            EXPECT_EQ(box_texts(), std::vector<std::string>{"Do you want to save the case file " + r +
                                                            " before starting a new case?" + drops(named)});
            if (!responder.boxes.empty()) {
                EXPECT_EQ(default_answer(responder.boxes[0]), ANSWER_NO);
            }
            ASSERT_FALSE(responder.files.empty());
            EXPECT_EQ(responder.files.back().start, r);
            ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, r);

            std::vector<std::string> expected_lines;
            for (const std::string& s : w.steps) expected_lines.push_back("CASEFILE ./" + s);
            EXPECT_EQ(saved_case_lines(), expected_lines);

            responder.boxes.clear();
            responder.answer_box(ANSWER_NO);  // save the case first? No
            click(page(), RUN_JOB);
            run_to_end();
            if (c.runs) {
                EXPECT_TRUE(RUN_RESULT.load() && !RUN_ERROR.load()) << ::testing::PrintToString(box_texts());
                for (size_t k = 0; k < w.steps.size(); ++k) {
                    const bool is_r = w.steps[k] == "r.vkc";
                    const std::string copy = step_copy(static_cast<int>(k) + 1);
                    EXPECT_TRUE(has(copy, is_r ? "case r" : "case a")) << "step " << k + 1;
                    EXPECT_EQ(case_setting(copy, "PRINTS="), is_r ? 4 : 5) << "step " << k + 1;
                }
            } else {
                EXPECT_TRUE(box_shown("Error loading job step #" + std::to_string(step) + ": the case file " + r +
                                      "\rErrors in input (see the log-file)\rCheck it"))
                    << ::testing::PrintToString(box_texts());
                EXPECT_FALSE(job_file_exists(".rej"));
            }
            // The case shown is r.vkc's again, as it was.
            EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, r);
            EXPECT_EQ(shown(), r);
            EXPECT_EQ(CASE_PARAMETERS.PRINTS, 4);
            EXPECT_EQ(LOAD_STATE.DROPPED, named);
            EXPECT_EQ(title(), "Case file   *");
            EXPECT_EQ(read_file(a), a_text);
            EXPECT_EQ(read_file(r), r_text);
        }
    }
}

// Copy a step of a corrected case: a case the reader kept only with its
// listed errors is not copied (its copy would be the reader's correction,
// saved without a word); one loaded with a part left out is copied under
// the copy's own name, which its save question and its save take, and the
// job runs the copy.
TEST_F(JobStepNames, ACopiedStepOfACorrectedCaseIsTheCopysOwnOrRefusedByName) {
    for (const Correction& c : CORRECTIONS) {
        SCOPED_TRACE(c.what);
        restart({write_case("a.vkc", named_case("a", "PRINTS=5\n"))});
        const std::string r = write_case("r.vkc", named_case("r", c.output));
        const std::string r_text = read_file(r);
        load_job(job_of({"a.vkc", "r.vkc"}));
        responder.answer_box(ANSWER_NO);  // save r.vkc before loading the selected? No
        choose(page(), JOB_LIST, 2);      // step 1
        click(page(), EDIT_STEP);
        settle();
        ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, path("a.vkc"));
        responder.boxes.clear();
        choose(page(), JOB_LIST, 3);  // step 2, r.vkc
        click(page(), COPY_STEP);
        settle();
        if (!c.runs) {
            EXPECT_TRUE(box_shown("The case file " + r + " holds errors (see the log-file)\rIt is not copied"))
                << ::testing::PrintToString(box_texts());
            EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 2);
            EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, r);
            EXPECT_EQ(shown(), r);
            EXPECT_EQ(read_file(r), r_text);
            continue;
        }
        ASSERT_EQ(JOB_STATE.JOB_N_STEPS, 3) << ::testing::PrintToString(box_texts());
        const std::string copy = job_step_base(paths().BASE, 3) + ".vkc";
        EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(3), copy);
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, copy);
        EXPECT_EQ(shown(), copy);
        EXPECT_EQ(prints_shown(), 4);

        // Run job: the copy is saved first, under its own name.
        responder.boxes.clear();
        responder.answer_box(ANSWER_YES);  // save the copy first? Yes
        responder.answer_file(copy);
        responder.answer_box(ANSWER_NO);  // save the job first? No
        click(page(), RUN_JOB);
        run_to_end();
        ASSERT_FALSE(responder.boxes.empty());
        EXPECT_EQ(responder.boxes[0].text.rfind("Do you want to save the case file " + copy + " before leaving?", 0),
                  0u);
        ASSERT_FALSE(responder.files.empty());
        EXPECT_EQ(responder.files.back().start, copy);
        EXPECT_TRUE(RUN_RESULT.load() && !RUN_ERROR.load()) << ::testing::PrintToString(box_texts());
        EXPECT_EQ(case_setting(read_file(copy), "PRINTS="), 4);
        EXPECT_EQ(case_setting(step_copy(3), "PRINTS="), 4);
        EXPECT_EQ(read_file(r), r_text);
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, copy);
        EXPECT_EQ(shown(), copy);
    }
}

// Fault guarded: a case the reader refused outright kept the name of its
// file over the empty case (a save question would have written the empty
// case over it) or became "Untitled" in the job, which then ran and saved
// a step of that name. Such a case is no step: the command says which file
// it refuses; a step added or inserted leaves the case shown before, any
// other command the empty case, "Untitled", with nothing to save.
TEST_F(JobStepNames, ACaseTheReaderRefusesIsNoStepAndLendsTheEmptyCaseNoName) {
    struct Way {
        const char* what;
        std::function<void(const std::string& refused)> enter;
        std::string box;     // names the file refused
        int steps;           // the job's steps after, -1: no job
        std::string status;  // the status bar's word
        bool case_back;      // the case before is shown again, else "Untitled"
    };
    const Way ways[] = {
        {"New job",
         [&](const std::string& x) {
             responder.answer_box(ANSWER_NO);  // the present case as first step? No
             responder.answer_file(x);
             click(main_window(), NEW_JOB);
         },
         "Error loading Case file %\rThe job is not made", -1, "Empty case", false},
        {"Add a step",
         [&](const std::string& x) {
             load_job(job_of({"a.vkc"}));
             responder.answer_file(x);
             click(page(), ADD_STEP);
         },
         "Error loading Case file %\rIt is not added to the job", 1, "Case file [x.vkc] not added to list", true},
        {"Insert a step",
         [&](const std::string& x) {
             load_job(job_of({"a.vkc", "a.vkc"}));
             choose(page(), JOB_LIST, 3);
             responder.answer_file(x);
             click(page(), INSERT_STEP);
         },
         "Error loading Case file %\rIt is not added to the job", 2, "Case file [x.vkc] not added to list", true},
        {"File > Load Velkaspor job",
         [&](const std::string&) { load_job(job_of({"a.vkc", "x.vkc"})); },
         "Error loading jobfile " + path("j.vkj") + "\rstep 2, line 10: the case file % cannot be loaded", -1,
         "Empty case", false},
        {"Edit step of a case spoilt since",
         [&](const std::string& x) {
             write_case("x.vkc", named_case("x", "PRINTS=4\n"));
             load_job(job_of({"x.vkc", "a.vkc"}));
             write_case("x.vkc", REFUSED);
             choose(page(), JOB_LIST, 2);  // step 1
             click(page(), EDIT_STEP);
             EXPECT_EQ(JOB_ARRAYS.JOB_CASEFILES(1), x);
         },
         "Error loading Case file %", 2, "Empty case", false},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        restart({write_case("a.vkc", named_case("a", "PRINTS=5\n"))});
        const std::string x = write_case("x.vkc", REFUSED);
        responder.boxes.clear();
        w.enter(x);
        settle();
        std::string box = w.box;
        box.replace(box.find('%'), 1, x);
        EXPECT_TRUE(box_shown(box)) << ::testing::PrintToString(box_texts());
        if (w.steps < 0) {
            EXPECT_FALSE(JOB_FLAGS.JOB_PRESENT);
        } else {
            EXPECT_EQ(JOB_STATE.JOB_N_STEPS, w.steps);
        }
        for (int k = 1; k <= std::max(w.steps, 0); ++k) EXPECT_NE(JOB_ARRAYS.JOB_CASEFILES(k), "Untitled");
        const std::string left = w.case_back ? path("a.vkc") : "Untitled";
        EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, left);
        EXPECT_EQ(shown(), left);
        EXPECT_EQ(status_text(2), w.status);
        // Nothing to save: no question offers the empty case, or the untouched
        // case given back, for the refused file.
        EXPECT_EQ(boxes_of_new_case(), std::vector<std::string>{});
        EXPECT_EQ(read_file(x), REFUSED);
    }
}

// Fault guarded: a case the reader refused as a job ran said only "Error
// loading job step #2 check it", and the user's case given back after the
// job, when its file no longer loaded as it stood (kept with an unknown
// line the reader listed), came back as the empty case under its name.
TEST_F(JobStepNames, RunJobNamesAStepItRefusesAndGivesTheUsersCorrectedCaseBack) {
    const std::string a = write_case("a.vkc", named_case("a", "PRINTS=5\n"));
    const std::string b = write_case("b.vkc", named_case("b", "PRINTS=5\n"));
    restart({a});
    load_job(job_of({"a.vkc", "b.vkc"}));
    const std::string k = write_case("k.vkc", named_case("k", "KEEPME=2\nPRINTS=4\n"));
    load_case_file(k);
    ASSERT_TRUE(LOAD_STATE.INPUT_ERRORS_SHOWN);
    const std::vector<std::string> named = LOAD_STATE.DROPPED;
    ASSERT_FALSE(named.empty());

    // A job that runs: the user's case comes back whole, under its name.
    click(page(), RUN_JOB);
    run_to_end();
    EXPECT_TRUE(RUN_RESULT.load() && !RUN_ERROR.load()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, k);
    EXPECT_EQ(shown(), k);
    EXPECT_EQ(CASE_PARAMETERS.PRINTS, 4);
    EXPECT_EQ(CASE_PARAMETERS.N_SPECIES, 2);
    EXPECT_EQ(LOAD_STATE.DROPPED, named);

    // A step whose case the reader now refuses is named, with why.
    write_case("b.vkc", REFUSED);
    responder.boxes.clear();
    click(page(), RUN_JOB);
    run_to_end();
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_TRUE(box_shown("Error loading job step #2: the case file " + b + "\r"))
        << ::testing::PrintToString(box_texts());
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, k);
    EXPECT_EQ(shown(), k);
    EXPECT_EQ(CASE_PARAMETERS.PRINTS, 4);
}

}  // namespace
}  // namespace velkaspor::testing
