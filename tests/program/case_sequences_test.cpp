// Sequences that no table lists: random orders of what a user does with a
// case (an edit of a list or a field, Save case as onto its own file or
// another, Analyze with the file changed while the balance warning waits,
// a job run, Load, the watch of the case file shown, Edit text answered OK
// with or without an edit, with the text emptied, or Cancel, the file
// changed, spoiled or moved away by another program, a file of the user's
// at the edited name, there before or come while the editor is open),
// checking after every step that what a save would write shows what the
// pages show, that a run ran what the pages show, that the case is named
// by the file it came from, that the pages changed only by the user's own
// edit, a load the user chose, a Yes the user gave, or a reload of an
// unedited case's changed file, and that a save over a file changed since
// it was read asks first; and after Edit text, that the editor opened on
// the case the pages hold and that a file of the user's at the edited name
// was replaced only on a Yes.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "one_case_fixture.h"
#include "reactions/balance_dialogs.h"
#include "runs/run_state.h"
#include "shell/case_text_edit.h"
#include "shell/status_toolbar.h"
#include "shell/text_viewer.h"

namespace velkaspor::testing {
namespace {

constexpr int CASE_PATH = 1006, REACTION_LIST = 1012, REACTION_EDITOR = 113, FIELD_A = 1075,
              SHOW_ORIGINAL_CASE = 30008, EDIT_TEXT = 1039, TEXT_EDITOR = 120, TEXT_FIELD = 1086, CANCEL = 2;

bool starts(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// The case of every list, with a reaction that leaves the mass out of
// balance and UNBAL: every Analyze shows the balance warning.
std::string unbalanced_every_list_case() {
    std::string text = every_list_case();
    text.replace(text.find("RE3: H + H = H2 ; A=5.0E9 ! third\n"), 34,
                 "RE3: H + H = H2 ; A=5.0E9 ! third\nRE4: H2O2 = OH ; A=1.0E-3 ! unbalanced\n");
    text.replace(text.find("HCV(OH)=75.0 ! heat\n"), 20, "HCV(OH)=75.0 ! heat\nUNBAL\n");
    return text;
}

// What became of the user's file behind the program.
enum class FileState { AS_READ, CHANGED, SPOILED, GONE };

// How the user answers the internal editor of Edit text.
enum class TextAnswer { OK_UNCHANGED, OK_EDITED, OK_REFUSED, OK_EMPTIED, CANCEL };

class CaseSequences : public OneCaseFlows, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        OneCaseFlows::SetUp();
        rng.seed(GetParam());
        // Each box is answered as a user might, by chance where either
        // answer is a user's own choice.
        responder.look_at_boxes = [this](const BoxRequest& box) { answer(box.text); };
        responder.look_at_files = [this](const FileRequest& request) { answer_file(request); };
    }
    void TearDown() override {
        responder.look_at_boxes = nullptr;
        responder.look_at_files = nullptr;
        OneCaseFlows::TearDown();
    }
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    void note(const std::string& what) { steps << "\n" << ++step << ": " << what; }

    void answer(const std::string& text) {
        if (starts(text, "Do you want to save the case file") ||
            starts(text, "Do you want to save the present case file")) {
            const bool yes = coin();
            note(std::string("  asked to save the case: ") + (yes ? "Yes" : "No"));
            responder.answer_box(yes ? ANSWER_YES : ANSWER_NO);
            saved_on_request |= yes;
        } else if (text.find("has been changed since the case was loaded.") != std::string::npos) {
            const bool yes = coin();
            asked_changed_since = true;
            note(std::string("  asked to replace a file changed since: ") + (yes ? "Yes" : "No"));
            responder.answer_box(yes ? ANSWER_YES : ANSWER_NO);
        } else if (starts(text, "The casefile has been modified outside Velkaspor\rDo you want to load")) {
            const bool yes = coin();
            watch_answered_yes = yes;
            note(std::string("  asked to load the changed file: ") + (yes ? "Yes" : "No"));
            responder.answer_box(yes ? ANSWER_YES : ANSWER_NO);
        } else if (has(text, "Do you want to replace it with the edited case?")) {
            asked_to_replace = true;
            note(std::string("  asked to replace ") + edited_name() + ": " + (replace_yes ? "Yes" : "No"));
            responder.answer_box(replace_yes ? ANSWER_YES : ANSWER_NO);
        } else if (starts(text, "Do you want to use the present case file")) {
            responder.answer_box(ANSWER_YES);
        } else if (starts(text, "Do you want to save the job file") ||
                   starts(text, "Do you want to save the present Job file")) {
            responder.answer_box(ANSWER_NO);
        } else {
            note("  told: " + text);
            said.push_back(text);
        }
    }

    // A save dialog is answered with the file the step saves onto (the
    // user's own after a Yes to saving it), an open dialog with the user's
    // file: each when it comes, so that no answer waits for a later dialog.
    void answer_file(const FileRequest& request) {
        // A job's file dialogs are cancelled: the job keeps its own file.
        if (!starts(request.filter, "Velkaspor case")) return;
        const std::string chosen = request.save && !save_target.empty() ? save_target : file();
        // An open dialog offers only the files there are.
        if (!request.save && !std::filesystem::exists(chosen)) return;
        if (request.save) saved_on_request = true;
        else loaded_on_request = true;
        responder.answer_file(chosen);
    }

    // The file as the program read it, and what may become of it.
    std::string file() { return users_case_file(); }
    bool file_loads() { return state == FileState::AS_READ || state == FileState::CHANGED; }
    // The file holds the case as the program last read or wrote it.
    void forget_file_state() { state = FileState::AS_READ; }
    // A save the user asked for in the step, done: the file holds the case.
    void note_saves() {
        if (saved_on_request && !case_unsaved()) {
            state = FileState::AS_READ;
            unsound.erase(file());
            saved_on_request = false;
        }
    }
    // Another program acts only on a file the case came from.
    bool has_a_file() { return file() != "Untitled" && !file().empty(); }
    void write_outside(const std::string& text) {
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
        written_in_step = true;
        unsound.erase(file());
    }
    // A sound case of the user's file, as another program might write it.
    std::string outside_text() {
        std::string text = unbalanced_every_list_case();
        const std::string tend = "TEND=" + std::to_string(1 + pick(5)) + ".0E-3";
        text.replace(text.find("TEND=1.0E-3"), 11, tend);
        text.replace(text.find("! first"), 7, "! outside " + std::to_string(step));
        return text;
    }

    // The actions.
    void edit_a_list() {
        const int which = pick(3);
        const std::string tag = std::to_string(step);
        user_edit = true;
        if (which == 0) {
            Dialog& page = show_page(TAB_REACTIONS);
            if (page.get_int(REACTION_LIST, Index::Count).value_or(0) < 2) return;
            note("reaction 2's rate typed as " + tag + ".0E9");
            responder.answer_dialog(REACTION_EDITOR, [tag](Dialog& d) {
                type_text(d, FIELD_A, tag + ".0E9");
                click(d, EDITOR_OK);
            });
            double_click(page, REACTION_LIST, 2);
            settle();
            return;
        }
        const char* kind = which == 1 ? "start concentration" : "plot expression";
        for (const Route& r : routes()) {
            if (std::string(r.kind) != kind) continue;
            // The case the user loaded may hold no such line.
            if (row_of(show_page(r.tab), r.list, r.entry) <= 0) return;
            note(std::string(kind) + "'s comment typed as edit " + tag);
            open_editor(r, [tag](Dialog& d) {
                type_text(d, FLOW_COMMENT, "edit " + tag);
                click(d, EDITOR_OK);
            });
        }
    }
    void edit_a_field() {
        const std::string value = std::to_string(1 + pick(5)) + ".0E-3";
        note("Final Time typed as " + value);
        user_edit = true;
        type_final_time(value);
    }
    // Save case as onto TARGET: a file changed since it was read is not
    // written over unasked.
    void save_onto_file(const std::string& target) {
        note("Save case as onto " + target);
        const bool over_changed = target == file() && (state == FileState::CHANGED || state == FileState::SPOILED);
        const bool existed = std::filesystem::exists(target);
        const std::string text_before = existed ? read_file(target) : std::string();
        asked_changed_since = false;
        save_target = target;
        click(main_window(), FLOW_SAVE_CASE_AS);
        settle();
        save_target.clear();
        saved_on_request = false;
        if (over_changed) {
            EXPECT_TRUE(asked_changed_since) << steps.str();
        }
        const bool written = std::filesystem::exists(target) && (!existed || read_file(target) != text_before);
        if (written) unsound.erase(target);
        if (written && file() == target) forget_file_state();
    }
    void save_as_own_file() { save_onto_file(file()); }
    void save_as_another_file() { save_onto_file(path(coin() ? "other.vkc" : "every.vkc")); }
    void run() {
        change_while_warned = coin();
        note(std::string("Analyze") +
             (change_while_warned ? ", the file rewritten while the balance warning waits" : ""));
        // An unedited case whose changed file loads is read again first.
        const bool reload = !case_unsaved() && state == FileState::CHANGED;
        if (reload) expected = pages_of_file(file());
        const bool lost = !case_unsaved() && (state == FileState::SPOILED || state == FileState::GONE);
        outside_while_warned = outside_text();
        changed_while_warned = false;
        responder.answer_dialog(WARNING_DIALOG, [this](Dialog& d) { continue_from_warning(d); });
        RUN_RESULT = false;
        const bool ran = analyze();
        if (reload) forget_file_state();
        if (changed_while_warned) state = FileState::CHANGED;
        if (lost) {
            EXPECT_TRUE(case_unsaved()) << "a case whose file is lost is marked changed" << steps.str();
        }
        if (!ran) {
            note("  the run did not run or failed");
            return;
        }
        // The run ran the case the pages show, whatever the file holds now.
        EXPECT_DOUBLE_EQ(FINISHED_RUN.PARAMETERS.TEND, CASE_PARAMETERS.TEND) << steps.str();
        const std::string read = FINISHED_RUN.STRINGS.RUN_CASE_NAME;
        if (!changed_while_warned) {
            EXPECT_EQ(pages_differ(pages_of_file(rtrimmed(read)), pages_shown()), "") << "the run read " << read
                                                                                       << steps.str();
        }
    }
    // Continue in the balance warning, the file rewritten first when the
    // step says so; a warning that a refused analysis never showed comes
    // at a later one, which it then serves.
    void continue_from_warning(Dialog& d) {
        if (change_while_warned && std::filesystem::exists(file())) {
            note("  the file rewritten while the warning waits");
            write_outside(outside_while_warned);
            changed_while_warned = true;
        }
        click(d, BUTTON_CONTINUE);
    }
    void run_a_job() {
        if (!JOB_FLAGS.JOB_OPEN) {
            note("New job of the present case");
            click(main_window(), NEW_JOB);
            settle();
            note_saves();
            if (loaded_on_request) forget_file_state();
            if (JOB_STATE.JOB_N_STEPS < 1) return;
        }
        note("Run job");
        const bool lost = !case_unsaved() && JOB_STATE.JOB_N_STEPS > 0 && has_a_file() &&
                          (state == FileState::SPOILED || state == FileState::GONE);
        click(page(), RUN_JOB);
        run_to_end();
        if (lost) {
            EXPECT_TRUE(case_unsaved()) << "a case whose file is lost is marked changed" << steps.str();
        }
    }
    void load_again() {
        // The open dialog offers the files there are.
        if (!std::filesystem::exists(file())) return;
        note("Load case " + file());
        click(main_window(), FLOW_LOAD_CASE);
        settle();
    }
    void watch_the_file() {
        if (coin()) change_the_file_outside();
        note("Show original Case file, watched");
        const bool loads = state == FileState::CHANGED;
        const std::string of_file = loads ? pages_of_file(file()) : std::string();
        watch_answered_yes = false;
        click(main_window(), SHOW_ORIGINAL_CASE);
        settle();
        if (std::filesystem::exists(file())) {
            namespace fs = std::filesystem;
            fs::last_write_time(file(), fs::last_write_time(file()) + std::chrono::seconds(2));
        }
        fire_pending_timers(1);
        settle();
        if (watch_answered_yes && loads) {
            expected = of_file;
            forget_file_state();
        }
    }
    // The name the edited text of the case goes to.
    std::string edited_name() {
        const SplitPath sp = split_path(file());
        return edited_case_path(sp.DIRECTORY, sp.NAME, sp.EXTENSION);
    }
    // The internal editor, answered as the step says (unchanged when the
    // text has no Final Time to edit); a queued answer a step whose editor
    // never opened left serves the next one.
    void answer_the_editor(Dialog& d) {
        editor_answer_queued = false;
        opened_text = d.get_text(TEXT_FIELD).value_or("");
        if (notes_while_open) write_notes(edited_name());
        if (text_answer == TextAnswer::CANCEL) {
            click(d, CANCEL);
            return;
        }
        edited_final_time = std::to_string(1 + pick(5)) + ".0E-3";
        // Emptied, or left with blank lines only: no block of a case.
        std::string text = text_answer == TextAnswer::OK_EMPTIED ? std::string(coin() ? "" : "  \r\n\r\n") : opened_text;
        if ((text_answer == TextAnswer::OK_EDITED || text_answer == TextAnswer::OK_REFUSED) &&
            !with_final_time(text, edited_final_time)) {
            note("  no Final Time in the text: OK unchanged");
            text_answer = TextAnswer::OK_UNCHANGED;
        }
        // A stray line before the first block: the reader refuses the text,
        // as a run does.
        if (text_answer == TextAnswer::OK_REFUSED) text = "stray words\r\n" + text;
        d.set_text(TEXT_FIELD, text);
        click(d, EDITOR_OK);
    }
    // Edit text on the case file's text: the file there as the case has it,
    // or changed, spoiled or moved away after the text was looked at; at
    // times a file of the user's where the edited text goes, there before
    // Edit text or written while the editor is open.
    void edit_as_text() {
        // The text shown is the file's: there is none to show.
        if (!has_a_file() || !std::filesystem::exists(file())) return;
        note("Show original Case file, then the pages");
        click(main_window(), SHOW_ORIGINAL_CASE);
        settle();
        // The watch of the file shown ends with its page: what becomes of
        // a file changed now is the doing of Edit text alone.
        show_page(TAB_IDENTIFICATION);
        switch (pick(5)) {
            case 0: change_the_file_outside(); break;
            case 1: spoil_the_file(); break;
            case 2: move_the_file_away(); break;
            default: break;
        }
        const std::string target = edited_name();
        const int notes = target != file() ? pick(6) : 5;
        if (notes == 0) write_notes(target);
        notes_while_open = notes == 1;
        text_answer = static_cast<TextAnswer>(pick(5));
        replace_yes = coin();
        asked_to_replace = false;
        const char* answers[] = {"OK unchanged", "OK with Final Time edited", "OK with a stray line on top",
                                 "OK with the text emptied", "Cancel"};
        note(std::string("Edit text, answered ") + answers[static_cast<int>(text_answer)]);
        const bool lost = !case_unsaved() && (state == FileState::SPOILED || state == FileState::GONE);
        const bool unsaved_before = case_unsaved();
        const std::string before = pages_shown(), case_before = file();
        // The program's own writing there (a text it wrote that did not
        // become the case) is no file of the user's.
        const bool foreign = std::filesystem::exists(target) && target != file() &&
                             !(own_writing.count(target) && read_file(target) == own_writing[target]);
        std::string target_before = foreign ? read_file(target) : std::string();
        const auto editor_runs = std::count(responder.dialogs.begin(), responder.dialogs.end(), TEXT_EDITOR);
        if (!editor_answer_queued) {
            responder.answer_dialog(TEXT_EDITOR, [this](Dialog& d) { answer_the_editor(d); });
            editor_answer_queued = true;
        }
        opened_text.clear();
        show_page(TAB_TEXT_OUTPUT);
        click(main_window(), EDIT_TEXT);
        settle();
        const bool edited = std::count(responder.dialogs.begin(), responder.dialogs.end(), TEXT_EDITOR) > editor_runs;
        const bool came_while_open = edited && notes_while_open;
        notes_while_open = false;
        // The edit started from the case the pages hold.
        if (edited) {
            std::ofstream(path("opened.vkc"), std::ios::binary | std::ios::trunc) << opened_text;
            EXPECT_EQ(pages_differ(pages_of_file(path("opened.vkc")), before), "") << steps.str();
        }
        // A file at the edited name that is not the case's own is the user's,
        // also one that came while the editor was open.
        if (came_while_open) target_before = read_file(target);
        const bool confirmed = edited && text_answer != TextAnswer::CANCEL;
        if (foreign || came_while_open) {
            EXPECT_TRUE(asked_to_replace || !(foreign ? edited : confirmed)) << steps.str();
            if (!(asked_to_replace && replace_yes)) {
                EXPECT_EQ(read_file(target), target_before) << steps.str();
            }
        }
        const bool written = confirmed && !(came_while_open && !replace_yes);
        const bool taken = written && text_answer != TextAnswer::OK_REFUSED && text_answer != TextAnswer::OK_EMPTIED;
        if (written) own_writing[target] = read_file(target);
        if (taken) {
            // The user's own edit: the edited case is the case, from the
            // file the program wrote it to.
            user_edit = true;
            EXPECT_EQ(file(), target) << steps.str();
            EXPECT_FALSE(case_unsaved()) << steps.str();
            EXPECT_EQ(pages_differ(pages_shown(), pages_of_file(target)), "") << steps.str();
            if (text_answer == TextAnswer::OK_UNCHANGED) {
                EXPECT_EQ(pages_differ(pages_shown(), before), "") << steps.str();
            } else {
                EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TEND, std::stod(edited_final_time)) << steps.str();
            }
            unsound.erase(target);
            forget_file_state();
            return;
        }
        // Refused, cancelled or not replacing the user's file: the case
        // stays as it stood, named as it was; a case its file no longer
        // holds is marked changed.
        EXPECT_EQ(file(), case_before) << steps.str();
        EXPECT_EQ(case_unsaved(), unsaved_before || lost || (written && target == case_before)) << steps.str();
        if (!written) return;
        unsound.insert(target);
        if (target == case_before) state = FileState::SPOILED;
    }
    void write_notes(const std::string& target) {
        note("the user's own notes written to " + target);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << "notes of the user's, step " << step << "\n";
        unsound.erase(target);
    }
    void change_the_file_outside() {
        if (!has_a_file()) return;
        const std::string text = outside_text();
        note("the file " + file() + " rewritten by another program");
        write_outside(text);
        state = FileState::CHANGED;
    }
    void spoil_the_file() {
        if (!has_a_file()) return;
        std::string text = unbalanced_every_list_case();
        text.replace(text.find("TEND=1.0E-3"), 11, "TEND=abc ! spoiled at step " + std::to_string(step));
        note("the file " + file() + " spoiled by another program");
        write_outside(text);
        unsound.insert(file());
        state = FileState::SPOILED;
    }
    void move_the_file_away() {
        if (!std::filesystem::exists(file())) return;
        note("the file " + file() + " moved away by another program");
        std::filesystem::rename(file(), file() + ".moved");
        written_in_step = true;
        unsound.insert(file());
        state = FileState::GONE;
    }

    // After every step: the pages changed only as the user had them changed,
    // a save shows the pages, the window names the case's file.
    // The step's start: what a reload of the unedited case may show.
    void begin_step() {
        all_sound_before = unsound.empty();
        written_in_step = false;
        reloaded_pages = !case_unsaved() && state == FileState::CHANGED ? pages_of_file(file()) : std::string();
    }
    void check() {
        // A load the user chose, and a save the user asked for, leave the
        // file as the case has it.
        note_saves();
        if (loaded_on_request) forget_file_state();
        const std::string now = pages_shown();
        // An unedited case whose file changed may be read again from it.
        if (!reloaded_pages.empty() && pages_differ(now, reloaded_pages).empty()) {
            expected = now;
            if (!written_in_step) forget_file_state();
        }
        if (!user_edit && !loaded_on_request) {
            EXPECT_EQ(pages_differ(now, expected), "") << steps.str();
        }
        expected = now;
        user_edit = loaded_on_request = saved_on_request = false;
        expect_a_save_shows_the_pages(steps.str());
        EXPECT_EQ(main_window().get_text(CASE_PATH).value_or(""), file()) << steps.str();
        // Every file of the sequence sound: nothing has a fault to tell.
        const bool sound = all_sound_before && unsound.empty();
        for (const std::string& text : said) {
            EXPECT_FALSE(has(text, "nothing to save")) << text << steps.str();
            if (sound) {
                EXPECT_FALSE(has(text, "Error")) << text << steps.str();
            }
        }
        said.clear();
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    std::mt19937 rng;
    std::ostringstream steps;
    int step = 0;
    std::vector<std::string> said;
    std::string expected;  // the pages as no step but the user's may change them
    std::string reloaded_pages;  // the pages of the changed file of an unedited case; empty when none
    std::set<std::string> unsound;  // the files spoiled or moved away by another program
    std::map<std::string, std::string> own_writing;  // what Edit text last wrote at an edited name
    bool all_sound_before = true;
    bool written_in_step = false;  // the file was written or moved by another program in this step
    FileState state = FileState::AS_READ;
    bool user_edit = false;
    bool loaded_on_request = false, saved_on_request = false;  // in this step
    bool asked_changed_since = false, watch_answered_yes = false;
    std::string save_target;  // the file the step's Save case as is onto
    TextAnswer text_answer = TextAnswer::CANCEL;  // the step's answer to the internal editor
    bool replace_yes = false, asked_to_replace = false;  // a file at the edited name replaced
    bool notes_while_open = false;  // the user's notes are written at the edited name while the editor is open
    bool editor_answer_queued = false;
    std::string opened_text;         // the text the internal editor opened with
    std::string edited_final_time;   // the Final Time typed into it
    bool change_while_warned = false, changed_while_warned = false;
    std::string outside_while_warned;
};

TEST_P(CaseSequences, ASaveAndARunCopyShowWhatThePagesShow) {
    write_case("data.csv", EVERY_LIST_DATA);
    start_on_case(write_case("every.vkc", unbalanced_every_list_case()));
    SETTINGS.MY_EDITOR = 1;  // Edit text in the program's own editor
    expected = pages_shown();
    constexpr int STEPS = 30;
    for (int i = 0; i < STEPS && !HasFatalFailure(); ++i) {
        begin_step();
        switch (pick(14)) {
            case 0:
            case 1: edit_a_list(); break;
            case 2: edit_a_field(); break;
            case 3: save_as_own_file(); break;
            case 4: save_as_another_file(); break;
            case 5: run(); break;
            case 6: run_a_job(); break;
            case 7: load_again(); break;
            case 8: change_the_file_outside(); break;
            case 9: watch_the_file(); break;
            case 10: spoil_the_file(); break;
            case 11: move_the_file_away(); break;
            case 12:
            case 13: edit_as_text(); break;
        }
        check();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CaseSequences, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace velkaspor::testing
