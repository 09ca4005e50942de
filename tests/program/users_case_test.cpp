// The case the pages show is the user's: a job gives it back as it stood, a
// file watch never replaces its edits by default, a case whose file is gone
// or spoiled is kept and offered for saving, and a run runs the text that
// was checked, whatever another program writes into the file meanwhile.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "one_case_fixture.h"
#include "reactions/balance_dialogs.h"
#include "runs/run_state.h"
#include "shell/case_model_bridge.h"
#include "shell/status_toolbar.h"
#include "shell/text_viewer.h"
#include "support/temp_files.h"

namespace velkaspor::testing {
namespace {

constexpr int LOAD_JOB = 30045, SHOW_ORIGINAL_CASE = 30008, PRINTS_FIELD = 1067;

// A decays to B at 0.04/s from 1.0, for 10 s, printed four times.
std::string one_case(const std::string& tend_line = "TEND=1.0E+01") {
    return "$Identification\n one\n$Chemical reactions\nRE1:A=B;A=4.0E-2\n$Concentrations\nCON(A)=1.0\n"
           "$Integration\n" +
           tend_line + "\n$Output control\nPRINTS=4\nSAVE\n$Graphics\nPE1:A\nPLOT(TIME;PE1)\n$End data\n";
}

// The same case rewritten by another program: another rate, another time.
std::string one_case_outside() {
    return "$Identification\n one, rewritten outside\n$Chemical reactions\nRE1:A=B;A=1.0E-1 ! outside\n"
           "$Concentrations\nCON(A)=1.0\n$Integration\nTEND=7.0\n$Output control\nPRINTS=4\nSAVE\n"
           "$Graphics\nPE1:A\nPLOT(TIME;PE1)\n$End data\n";
}

std::string one_job() {
    return "$Velkaspor Job\n$Job List\nSTEP 1\nTSTART  0.0\nDURATION  10.0\nCASEFILE ./one.vkc\n"
           "$Graphics\nPLOT(PE1)\n$Output control\nCYCLES=1\n$End Job\n";
}

// The file at PATH gets a later date, as a write a moment later would give
// it: the watch compares dates to the second.
void date_later(const std::string& path) {
    namespace fs = std::filesystem;
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
}

class UsersCase : public OneCaseFlows {
protected:
    std::string one() const { return path("one.vkc"); }
    void start_on_one(const std::string& text = one_case()) { start_on_case(write_case("one.vkc", text)); }
    void load_one_job() {
        responder.answer_file(write_case("one.vkj", one_job()));
        click(main_window(), LOAD_JOB);
        settle();
        ASSERT_EQ(main_window().get_text(1006).value_or(""), one());
    }
    // Run job, No to every question, to its end.
    void run_one_job(const std::function<void()>& while_it_runs = {}) {
        if (case_unsaved()) responder.answer_box(ANSWER_NO);  // save the case before leaving?
        if (JOB_FLAGS.JOB_MODIFIED) responder.answer_box(ANSWER_NO);  // save the job first?
        click(page(), RUN_JOB);
        run_to_end(while_it_runs ? 1 : 0, while_it_runs);
        settle();
    }
    std::string final_time_shown() { return trim(show_page(TAB_INTEGRATION).get_text(FLOW_FINAL_TIME).value_or("")); }
    // Exit, answered Cancel: the boxes it showed.
    std::vector<std::string> boxes_of_exit() {
        responder.boxes.clear();
        responder.answer_box(ANSWER_CANCEL);
        click(main_window(), FLOW_EXIT);
        settle();
        return box_texts();
    }
    static bool asks_to_save(const std::vector<std::string>& boxes) {
        return !boxes.empty() && has(boxes.front(), "Do you want to save the case file");
    }
    // A at the end of the last run, from its save file; -1 without one.
    double end_of_a() { return saved_concentration(PATHS.LAST_SAVED_CONC_FILE, "A"); }
};

// Fault guarded: after an Analyze of an edited case its file is the run
// copy, and a case not marked changed was given back by reading its file
// again: the job handed back the run copy (no prints while Final Time was
// empty, a comment shortened to fit beside a long value), with the record
// of the copy, so that a save over the user's file changed outside no
// longer asked.
TEST_F(UsersCase, AJobGivesTheCaseBackAsItStood) {
    struct Way {
        const char* what;
        std::string text;
        std::string final_time;  // typed before the Analyze
    };
    const std::string comment(1005, 'c');
    const Way ways[] = {
        {"Final Time emptied, which leaves the prints out of the run copy", one_case(), ""},
        {"a long comment the run copy shortens beside a long value", one_case("TEND=5.0 ! " + comment),
         "5.00000000000001"},
        {"Final Time typed", one_case(), "5"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        start_on_one(w.text);
        load_one_job();
        type_final_time(w.final_time);
        analyze();  // each box answered by Enter
        const std::string before = pages_shown();
        run_one_job();
        EXPECT_EQ(pages_differ(pages_shown(), before), "");
        EXPECT_TRUE(case_unsaved());
        EXPECT_EQ(main_window().get_text(1006).value_or(""), one());
        EXPECT_EQ(trim(show_page(TAB_OUTPUT_CONTROL).get_text(PRINTS_FIELD).value_or("")), "4");

        // The record of the user's file is the one of its load.
        write_case("one.vkc", one_case_outside());
        responder.boxes.clear();
        responder.press_enter();
        EXPECT_EQ(save_onto(one()), one_case_outside());
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_TRUE(has(box_texts()[0], "has been changed since the case was loaded")) << box_texts()[0];
        EXPECT_EQ(responder.boxes[0].default_button, 2);

        // What the pages show is what a save writes, the whole comment too.
        type_final_time("5.0");
        responder.answer_box(ANSWER_YES);
        const std::string saved = save_onto(one());
        EXPECT_TRUE(holds(saved, "PRINTS=4")) << saved;
        if (w.text.find(comment) != std::string::npos) {
            EXPECT_TRUE(holds(saved, comment)) << saved;
        }
        EXPECT_EQ(pages_differ(pages_of_file(one()), pages_shown()), "");
    }
}

// Fault guarded: a case loaded and left unchanged whose file another
// program spoiled before or during the job came back as the empty
// "Untitled" case, and Exit asked nothing: the only sound copy was lost.
TEST_F(UsersCase, AJobKeepsACaseWhoseFileWasSpoiled) {
    for (const bool during : {false, true}) {
        SCOPED_TRACE(during ? "spoiled while the job runs" : "spoiled before the job");
        start_on_one();
        load_one_job();
        const std::string before = pages_shown();
        const auto spoil = [this] { write_case("one.vkc", one_case("TEND=abc")); };
        if (!during) spoil();
        run_one_job(during ? std::function<void()>(spoil) : std::function<void()>());
        EXPECT_EQ(main_window().get_text(1006).value_or(""), one());
        EXPECT_EQ(pages_differ(pages_shown(), before), "");
        EXPECT_TRUE(case_unsaved());
        EXPECT_TRUE(box_shown("can no longer be loaded")) << ::testing::PrintToString(box_texts());
        EXPECT_TRUE(asks_to_save(boxes_of_exit())) << ::testing::PrintToString(box_texts());
        // The case is saved as the pages show it.
        responder.answer_box(ANSWER_YES);  // replace the file changed since?
        const std::string saved = save_onto(one());
        EXPECT_TRUE(holds(saved, "TEND=1.0E+01")) << saved;
    }
}

// Fault guarded: New job of the present case loaded it from its file
// again: a file moved away left the empty "Untitled" case, a spoiled one
// what the reader could use of it, in place of the only sound copy.
TEST_F(UsersCase, NewJobKeepsAPresentCaseWhoseFileIsLost) {
    const std::vector<std::pair<const char*, std::function<void()>>> losses = {
        {"moved away", [this] { std::filesystem::rename(one(), path("moved.vkc")); }},
        {"spoiled", [this] { write_case("one.vkc", one_case("TEND=abc")); }},
    };
    for (const auto& [what, lose] : losses) {
        SCOPED_TRACE(what);
        start_on_one();
        const std::string before = pages_shown();
        lose();
        responder.answer_box(ANSWER_YES);  // the present case as first step?
        click(main_window(), NEW_JOB);
        settle();
        EXPECT_EQ(JOB_STATE.JOB_N_STEPS, 0);
        EXPECT_TRUE(box_shown("The job is not made")) << ::testing::PrintToString(box_texts());
        EXPECT_EQ(main_window().get_text(1006).value_or(""), one());
        EXPECT_EQ(pages_differ(pages_shown(), before), "");
        EXPECT_TRUE(case_unsaved());
    }
}

// Fault guarded: a case whose file was moved away ran into "Error opening
// input file" and "the case has input errors", stayed unmarked, and Exit
// ended the program without asking: the case's only copy was lost.
TEST_F(UsersCase, AnAnalysisKeepsACaseWhoseFileIsGone) {
    start_on_one();
    const std::string before = pages_shown();
    std::filesystem::rename(one(), path("moved.vkc"));
    analyze();
    EXPECT_FALSE(RUN_ACTIVE.load());
    ASSERT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(has(box_texts()[0], "cannot be read")) << box_texts()[0];
    EXPECT_TRUE(has(box_texts()[0], "is marked changed")) << box_texts()[0];
    EXPECT_EQ(pages_differ(pages_shown(), before), "");
    EXPECT_TRUE(case_unsaved());
    EXPECT_TRUE(asks_to_save(boxes_of_exit())) << ::testing::PrintToString(box_texts());
    // Saved again where it was, it runs.
    save_onto(one());
    EXPECT_FALSE(case_unsaved());
    EXPECT_TRUE(analyze()) << log();
}

// Fault guarded: a case file changed outside into one the reader loads only
// with its corrections (a keyword it does not know, RADPRS above PRINTS)
// was called "cannot be loaded" right after the reader's "All the useable
// data are loaded". The case stays, and the box says plainly why.
TEST_F(UsersCase, AFileChangedIntoCorrectionsIsNotTakenAndSaysWhy) {
    start_on_one();
    const std::string before = pages_shown();
    std::string corrected = one_case_outside();
    corrected.replace(corrected.find("PRINTS=4"), 8, "PRINTS=4\nRADPRS=9\nKEEPME=2");
    write_case("one.vkc", corrected);
    analyze();
    EXPECT_FALSE(RUN_ACTIVE.load());
    ASSERT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(has(box_texts()[0], "does not load as it is")) << box_texts()[0];
    EXPECT_TRUE(has(box_texts()[0], "log file")) << box_texts()[0];
    EXPECT_TRUE(has(log(), "KEEPME")) << log();
    EXPECT_EQ(pages_differ(pages_shown(), before), "");
    EXPECT_TRUE(case_unsaved());
}

// Fault guarded: the watch of the case file shown offered a changed file
// with Yes as the default and without a word of the edits it drops: Return
// lost the Final Time typed. With edits of its own the case is replaced
// only on a Yes, and after No it stays the user's: the next Analyze runs
// the pages, and a save over the file asks first.
TEST_F(UsersCase, TheFileWatchNeverTakesEditsByDefault) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "Return");
        start_on_one();
        type_final_time("15");
        click(main_window(), SHOW_ORIGINAL_CASE);
        settle();
        ASSERT_EQ(RESULT_VIEW.WATCHED_FILE, one());
        write_case("one.vkc", one_case("TEND=3.0E+01"));
        date_later(one());
        responder.boxes.clear();
        if (yes) responder.answer_box(ANSWER_YES);
        else responder.press_enter();
        fire_pending_timers(1);
        settle();
        ASSERT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());
        const BoxRequest& question = responder.boxes[0];
        EXPECT_TRUE(has(question.text, "The casefile has been modified outside Velkaspor")) << question.text;
        EXPECT_TRUE(has(question.text, "TEND=1.5E+01")) << question.text;
        EXPECT_EQ(question.default_button, 2);
        if (yes) {
            EXPECT_EQ(final_time_shown(), "3.0000000E+01");
            EXPECT_FALSE(case_unsaved());
            continue;
        }
        EXPECT_EQ(final_time_shown(), "1.5000000E+01");
        EXPECT_TRUE(case_unsaved());
        ASSERT_TRUE(analyze()) << log();
        EXPECT_DOUBLE_EQ(FINISHED_RUN.PARAMETERS.TEND, 15.0);
        EXPECT_FALSE(has(status_text(2), "modified externally")) << status_text(2);
        responder.boxes.clear();
        responder.press_enter();
        save_onto(one());
        EXPECT_TRUE(box_shown("has been changed since the case was loaded")) << ::testing::PrintToString(box_texts());
    }
}

// An unedited case's watch asks as before, Yes the default; No keeps the
// case shown, which its file no longer holds: it is marked changed.
TEST_F(UsersCase, TheFileWatchOfAnUneditedCaseKeepsItOnNo) {
    start_on_one();
    click(main_window(), SHOW_ORIGINAL_CASE);
    settle();
    write_case("one.vkc", one_case("TEND=3.0E+01"));
    date_later(one());
    responder.answer_box(ANSWER_NO);
    fire_pending_timers(1);
    settle();
    ASSERT_EQ(box_texts(), std::vector<std::string>{"The casefile has been modified outside Velkaspor\rDo you "
                                                    "want to load the modified case"});
    EXPECT_EQ(responder.boxes[0].default_button, 1);
    EXPECT_EQ(final_time_shown(), "1.0000000E+01");
    EXPECT_TRUE(case_unsaved());
    ASSERT_TRUE(analyze()) << log();
    EXPECT_DOUBLE_EQ(FINISHED_RUN.PARAMETERS.TEND, 10.0);
}

// Fault guarded: the file was read again before the balance warning and
// once more by the worker after it: a file rewritten while the warning
// waited ran to its new time while Final Time showed the old one.
TEST_F(UsersCase, ARunRunsTheCaseCheckedWhateverTheFileBecomesMeanwhile) {
    const std::string unbalanced = "$Identification\n unbalanced\n$Chemical reactions\nRE1:A=B;A=1.0\nRE2:B=A+C;A=0.5\n"
                                   "$Concentrations\nCON(A)=1.0\n$Integration\nTEND=1.0\n$Output control\nSAVE\n"
                                   "$Graphics\nPE1:A\n$Miscellaneous\nUNBAL\n$End data\n";
    start_on_case(write_case("unbal.vkc", unbalanced));
    std::string outside = unbalanced;
    outside.replace(outside.find("TEND=1.0"), 8, "TEND=2.5");
    responder.answer_dialog(WARNING_DIALOG, [&](Dialog& d) {
        write_case("unbal.vkc", outside);
        click(d, BUTTON_CONTINUE);
    });
    ASSERT_TRUE(analyze()) << log();
    EXPECT_DOUBLE_EQ(FINISHED_RUN.PARAMETERS.TEND, 1.0);
    EXPECT_EQ(final_time_shown(), "1.0000000E+00");
    EXPECT_TRUE(has(read_file(path("unbal.res")), "1.0000E+00")) << read_file(path("unbal.res"));
    // The file changed since the case was read: the next run reads it again.
    responder.answer_dialog(WARNING_DIALOG, [](Dialog& d) { click(d, BUTTON_CONTINUE); });
    ASSERT_TRUE(analyze()) << log();
    EXPECT_DOUBLE_EQ(FINISHED_RUN.PARAMETERS.TEND, 2.5);
    EXPECT_EQ(final_time_shown(), "2.5000000E+00");
}

// The shell's services with another program at work: it writes the case
// file the moment a save has put it in place.
class WriterAfterSave : public ShellCaseModelServices {
public:
    std::string file, text;
    void SORT_PROJ(bool flag) override {
        ShellCaseModelServices::SORT_PROJ(flag);
        if (!file.empty()) write_file(file, text);
        file.clear();
    }
};

// Fault guarded: the record of a saved file was read back from the disk
// after the save, so that another program's text written a moment after
// counted as the program's own: the next Analyze ran the file while the
// pages showed the user's case, and the next save went over the outside
// text without the question.
TEST_F(UsersCase, TheRecordOfASaveIsOfTheTextItWrote) {
    start_on_one();
    type_final_time("12");
    WriterAfterSave writer;
    writer.file = one();
    writer.text = one_case_outside();
    set_case_model_services(&writer);
    save_onto(one());
    install_case_model_services();
    EXPECT_EQ(read_file(one()), one_case_outside());
    EXPECT_TRUE(changed_since_read(one()));
    // The case holds no edit: its file, changed since, is read again.
    ASSERT_TRUE(analyze()) << log();
    EXPECT_DOUBLE_EQ(FINISHED_RUN.PARAMETERS.TEND, 7.0);
    EXPECT_EQ(final_time_shown(), "7.0000000E+00");
    EXPECT_NEAR(end_of_a(), std::exp(-0.1 * 7.0), 1e-4 * std::exp(-0.1 * 7.0));
}

}  // namespace
}  // namespace velkaspor::testing
