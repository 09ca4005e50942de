// Edit text as a user meets it: the case edited is the case the pages hold,
// whatever became of its file; a file of the user's at the edited name is
// not replaced unasked, also one that came while the editor was open; the
// edited case replaces the case only when it loads, and a text the reader
// refuses, or one without a block of a case, leaves the case as it stood.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "keyboard.h"
#include "one_case_fixture.h"
#include "shell/status_toolbar.h"
#include "shell/text_viewer.h"

namespace velkaspor::testing {
namespace {

constexpr int SHOW_ORIGINAL_CASE = 30008, EDIT_TEXT = 1039, TEXT_EDITOR = 120, TEXT_FIELD = 1086, OK = 1,
              CANCEL = 2, CASE_PATH = 1006;

// A decays to B at 0.04/s from 1.0, for 10 s, printed five times.
std::string one_case(const std::string& tend_line = "TEND=1.0E+01") {
    return "$Identification\n one\n$Chemical reactions\nRE1:A=B;A=4.0E-2\n$Concentrations\nCON(A)=1.0\n"
           "$Integration\n" +
           tend_line + "\n$Output control\nPRINTS=5\n$Graphics\nPE1:A\nPLOT(TIME;PE1)\n$End data\n";
}

class EditText : public OneCaseFlows {
protected:
    std::string one() const { return path("one.vkc"); }
    std::string edited() const { return path("one_edited.vkc"); }
    // The program started on one.vkc, the internal editor chosen, the
    // case file's text looked at (where Edit text is).
    void start_on_one() {
        // Nothing of an earlier start is left at the edited name or the view's.
        std::filesystem::remove(edited());
        std::filesystem::remove(path("one.vkt"));
        start_on_case(write_case("one.vkc", one_case()));
        SETTINGS.MY_EDITOR = 1;
        look_at_case_text();
    }
    // Show > Show original Case file, then on to the first page: the watch
    // of the file shown ends with the Text Output page in front, so that
    // what Edit text makes of a file changed since is its own doing.
    void look_at_case_text() {
        click(main_window(), SHOW_ORIGINAL_CASE);
        settle();
        show_page(TAB_IDENTIFICATION);
    }
    // Edit text, on the Text Output page.
    void click_edit_text() {
        show_page(TAB_TEXT_OUTPUT);
        click(main_window(), EDIT_TEXT);
        settle();
    }
    // Edit text, the internal editor answered by ANSWER; the text it opened
    // with.
    std::string edit_text(std::function<void(Dialog&)> answer) {
        opened.clear();
        responder.answer_dialog(TEXT_EDITOR, [this, answer](Dialog& d) {
            opened = d.get_text(TEXT_FIELD).value_or("");
            answer(d);
        });
        click_edit_text();
        return opened;
    }
    static void ok(Dialog& d) { click(d, OK); }
    static void cancel(Dialog& d) { click(d, CANCEL); }
    std::string case_named() { return main_window().get_text(CASE_PATH).value_or(""); }
    std::string final_time_shown() { return trim(show_page(TAB_INTEGRATION).get_text(FLOW_FINAL_TIME).value_or("")); }
    // The Final Time shown, as a number (the pages show it as typed or as
    // the case writes it).
    double final_time() { return std::stod(final_time_shown()); }
    int editor_runs() const { return static_cast<int>(std::count(responder.dialogs.begin(), responder.dialogs.end(), TEXT_EDITOR)); }
    // Exit, answered Cancel: whether it asked to save the case.
    bool exit_asks_to_save() {
        responder.boxes.clear();
        responder.answer_box(ANSWER_CANCEL);
        click(main_window(), FLOW_EXIT);
        settle();
        return !responder.boxes.empty() && has(responder.boxes[0].text, "Do you want to save the case file");
    }
    bool any_box_says(const std::string& part) const { return box_shown(part); }
    // An external editor: a script that does BODY to the file "$1".
    void use_external_editor(const std::string& body) {
        const std::filesystem::path p = folder / "bin" / "my-editor";
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        ::chmod(p.c_str(), 0755);
        SETTINGS.MY_EDITOR = 2;
        SETTINGS.MY_EDITOR_FILE = p.string();
    }

    std::string opened;  // the text the internal editor opened with
};

// Fault guarded: the editor read the case's file, also when it no longer
// held the case: with the run copy of an analysed edit removed, or the
// unedited case's file moved away, the load failed ("Error opening input
// file") and the main window was the empty Untitled case: a save wrote
// Untitled.vkc without the reaction, Analyze had no data, Exit asked nothing.
TEST_F(EditText, TheCaseIsEditedAsThePagesHoldItWhenItsFileIsGone) {
    struct Loss {
        const char* what;
        const char* final_time;  // typed and analysed first; none: the case stays unedited
        bool told;  // a box says the file is lost
    };
    const Loss losses[] = {
        {"the run copy of an analysed edit removed", "3", false},
        {"the unedited case's file moved away", nullptr, true},
    };
    for (const Loss& loss : losses) {
        for (const bool confirmed : {false, true}) {
            SCOPED_TRACE(std::string(loss.what) + (confirmed ? ", OK" : ", Cancel"));
            start_on_one();
            if (loss.final_time) {
                type_final_time(loss.final_time);
                ASSERT_TRUE(analyze()) << log();
                look_at_case_text();
                ASSERT_TRUE(std::filesystem::exists(path("one.tmp")));
                std::filesystem::remove(path("one.tmp"));
            } else {
                std::filesystem::rename(one(), path("moved.vkc"));
            }
            const std::string before = pages_shown();
            const double tend = loss.final_time ? 3.0 : 10.0;
            responder.boxes.clear();
            const std::string opened = edit_text(confirmed ? ok : cancel);
            EXPECT_TRUE(has(opened, "RE1:A=B;A=4.0E-2")) << opened;
            EXPECT_EQ(case_setting(opened, "TEND="), tend) << opened;
            EXPECT_FALSE(any_box_says("Error")) << ::testing::PrintToString(box_texts());
            EXPECT_EQ(any_box_says("cannot be read: it has been moved or removed"), loss.told)
                << ::testing::PrintToString(box_texts());
            EXPECT_EQ(pages_differ(pages_shown(), before), "");
            if (!confirmed) {
                EXPECT_EQ(case_named(), one());
                EXPECT_TRUE(case_unsaved());
                EXPECT_FALSE(std::filesystem::exists(edited()));
                EXPECT_TRUE(exit_asks_to_save()) << ::testing::PrintToString(box_texts());
                continue;
            }
            // The edited case is the case, in a file the user will find.
            EXPECT_EQ(case_named(), edited());
            EXPECT_EQ(status_text(1), "Ready for Analysis");
            EXPECT_EQ(status_text(2), "Case file [one_edited.vkc] loaded");
            EXPECT_EQ(case_setting(read_file(edited()), "TEND="), tend) << read_file(edited());
            EXPECT_FALSE(case_unsaved());
            responder.boxes.clear();
            ASSERT_TRUE(analyze()) << log() << ::testing::PrintToString(box_texts());
            EXPECT_DOUBLE_EQ(FINISHED_RUN.PARAMETERS.TEND, tend);
            const std::string saved = save_onto(path("saved.vkc"));
            EXPECT_TRUE(holds(saved, "RE1:A=B;A=4.0E-2")) << saved;
            EXPECT_EQ(case_setting(saved, "TEND="), tend) << saved;
        }
    }
}

// Fault guarded: a case file rewritten outside with "TEND=abc" was what the
// editor opened, not the case the pages hold, and OK made the spoiled text
// the case (Final Time 0) under "All the useable data are loaded" and
// "Error loading the case file". A file rewritten into another sound case
// is not what is edited either, but it is no loss to tell of.
TEST_F(EditText, AFileChangedOutsideIsNotWhatIsEdited) {
    struct Change {
        const char* what;
        std::string text;
        bool lost;  // the file no longer loads: the case is marked changed and a box says so
    };
    const Change changes[] = {
        {"spoiled", one_case("TEND=abc"), true},
        {"rewritten as another sound case", one_case("TEND=7.0"), false},
    };
    for (const Change& change : changes) {
        for (const bool confirmed : {false, true}) {
            SCOPED_TRACE(std::string(change.what) + (confirmed ? ", OK" : ", Cancel"));
            start_on_one();
            write_case("one.vkc", change.text);
            const std::string before = pages_shown();
            responder.boxes.clear();
            const std::string opened = edit_text(confirmed ? ok : cancel);
            EXPECT_EQ(case_setting(opened, "TEND="), 10.0) << opened;
            const std::vector<std::string> told =
                change.lost ? std::vector<std::string>{"The case file " + one() +
                                                       "\rhas been changed since the case was loaded and can no "
                                                       "longer be loaded.\rThe case is edited as Velkaspor shows "
                                                       "it, and is marked changed: save it to keep it."}
                            : std::vector<std::string>{};
            EXPECT_EQ(box_texts(), told);
            EXPECT_EQ(pages_differ(pages_shown(), before), "");
            EXPECT_EQ(final_time_shown(), "1.0000000E+01");
            if (!confirmed) {
                EXPECT_EQ(case_named(), one());
                EXPECT_EQ(case_unsaved(), change.lost);
                EXPECT_EQ(read_file(one()), change.text);
                continue;
            }
            EXPECT_EQ(case_named(), edited());
            EXPECT_FALSE(case_unsaved());
            EXPECT_EQ(read_file(one()), change.text);
        }
    }
}

// Fault guarded: a file of the user's named like the edited case
// ("one_edited.vkc", the user's own notes) was replaced by the case without
// a question, by the internal editor's OK and by the copy handed to an
// external editor alike, and the main window named it.
TEST_F(EditText, AFileOfTheUsersAtTheEditedNameIsReplacedOnlyOnYes) {
    const std::string notes = "my own notes on one\n";
    for (const bool external : {false, true}) {
        SCOPED_TRACE(external ? "external editor, a case with edits" : "internal editor, an unedited case");
        start_on_one();
        write_case("one_edited.vkc", notes);
        if (external) {
            use_external_editor("exit 0");
            type_final_time("3");
        }
        const std::string before = pages_shown();

        // Return: No is the default, and nothing is written or opened.
        responder.boxes.clear();
        const int editor_runs_before = editor_runs();
        responder.press_enter();
        click_edit_text();
        ASSERT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());
        EXPECT_TRUE(has(box_texts()[0], edited())) << box_texts()[0];
        EXPECT_TRUE(has(box_texts()[0], "Do you want to replace it")) << box_texts()[0];
        EXPECT_EQ(responder.boxes[0].default_button, 2);
        EXPECT_EQ(read_file(edited()), notes);
        EXPECT_EQ(editor_runs(), editor_runs_before);
        EXPECT_EQ(case_named(), one());
        EXPECT_EQ(pages_differ(pages_shown(), before), "");

        // Yes: the user chose to replace it.
        responder.boxes.clear();
        responder.answer_box(ANSWER_YES);
        if (external) click_edit_text();
        else edit_text(ok);
        EXPECT_EQ(case_named(), edited());
        EXPECT_EQ(case_setting(read_file(edited()), "TEND="), external ? 3.0 : 10.0) << read_file(edited());
        EXPECT_EQ(pages_differ(pages_shown(), before), "");

        // The edited case's own file, as the program wrote it, asks nothing.
        SETTINGS.MY_EDITOR = 1;
        responder.boxes.clear();
        edit_text(ok);
        EXPECT_TRUE(responder.boxes.empty()) << box_texts().front();
        EXPECT_EQ(case_named(), edited());
    }
}

// Fault guarded: an edited text the reader took only with its corrections
// was told as "All the useable data are loaded" and then "Error loading the
// case file", though it was the case shown. And a case file the external
// editor left refused by the reader left the empty case in place of the
// user's, its only copy unmarked.
TEST_F(EditText, TheEditedCaseIsTheCaseOnlyWhenItLoads) {
    // Corrected: the reader's own box says what it did, and nothing else.
    start_on_one();
    responder.boxes.clear();
    edit_text([](Dialog& d) {
        std::string text = d.get_text(TEXT_FIELD).value_or("");
        text.replace(text.find("TEND=1.0E+01"), 12, "TEND=abc");
        d.set_text(TEXT_FIELD, text);
        click(d, OK);
    });
    EXPECT_EQ(case_named(), edited());
    EXPECT_TRUE(any_box_says("All the useable data are loaded")) << ::testing::PrintToString(box_texts());
    EXPECT_FALSE(any_box_says("Error loading")) << ::testing::PrintToString(box_texts());
    EXPECT_FALSE(any_box_says("could not be loaded")) << ::testing::PrintToString(box_texts());

    // Refused, the user's file edited in place: the case stays as it stood,
    // marked changed, for the file holds it no more.
    start_on_one();
    use_external_editor("sed -i '1i stray words' \"$1\"");
    const std::string before = pages_shown();
    responder.boxes.clear();
    click_edit_text();
    ASSERT_FALSE(box_texts().empty());
    EXPECT_EQ(box_texts().back(), "The edited case could not be loaded: its text is kept in\r" + one() +
                                      "\rThe case stays as it was, and is marked changed: save it to keep it.");
    EXPECT_EQ(case_named(), one());
    EXPECT_EQ(rtrim(CASE_FILE.CASE_FILE_PATH), one());
    EXPECT_EQ(pages_differ(pages_shown(), before), "");
    EXPECT_TRUE(case_unsaved());
    EXPECT_TRUE(exit_asks_to_save()) << ::testing::PrintToString(box_texts());
    responder.answer_box(ANSWER_YES);  // replace the file changed since?
    EXPECT_EQ(case_setting(save_onto(one()), "TEND="), 10.0) << read_file(one());
}

// Fault guarded: an emptied text (Ctrl+A, Delete, OK) became the case: no
// box, the window named the empty one_edited.vkc, the case was not marked
// changed, Exit asked nothing, and the Final Time typed was gone. A run
// refuses a text that holds no block of a case, blank lines or a comment
// alone too, and runs nothing of one with its end of data alone: the case
// stands as it stood, and a box names the file that keeps the text.
TEST_F(EditText, ATextWithoutABlockGivesBackTheCaseWithItsEdits) {
    struct Edit {
        const char* what;
        const char* keys;    // typed into the internal editor after Ctrl+A, Delete; none: EDITOR is used
        const char* editor;  // the user's editor, a script on "$1"
        bool typed;          // a Final Time typed first, so the case is edited and its view is what is edited
    };
    const Edit edits[] = {
        {"emptied", "", nullptr, true},
        {"blank lines typed", "   \n\n  \n", nullptr, true},
        {"a comment alone typed", "* nothing yet\n", nullptr, true},
        {"an end of data alone typed", "$End data\n", nullptr, true},
        {"emptied in the user's editor", nullptr, ": > \"$1\"", true},
        {"blank lines from the user's editor", nullptr, "printf '\\n   \\n\\t\\n' > \"$1\"", true},
        {"the unedited case's own file emptied in the user's editor", nullptr, ": > \"$1\"", false},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        start_on_one();
        if (e.typed) type_final_time("3");
        if (e.editor) {
            use_external_editor(e.editor);
        } else {
            responder.answer_dialog(TEXT_EDITOR, [&e](Dialog& d) {
                shown_by_window_manager(d);
                d.control(TEXT_FIELD)->setFocus();
                QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(focused(), Qt::Key_Delete);
                type_as_user(std::string(e.keys) + "\t");
                EXPECT_EQ(focused(), d.control(OK));
                type_as_user("\n");
            });
        }
        const std::string before = pages_shown();
        // An edited case is edited in a copy; an unedited one in its own file.
        const std::string kept = e.typed ? edited() : one();
        responder.boxes.clear();
        click_edit_text();
        EXPECT_EQ(box_texts(), std::vector<std::string>{
                                   "The edited case could not be loaded (its text holds no block of a case): its "
                                   "text is kept in\r" + kept + "\rThe case stays as it was" +
                                   (e.typed ? "." : ", and is marked changed: save it to keep it.")});
        EXPECT_FALSE(has(read_file(kept), "RE1:")) << read_file(kept);
        EXPECT_EQ(case_named(), one());
        EXPECT_EQ(rtrim(CASE_FILE.CASE_FILE_PATH), one());
        EXPECT_EQ(status_text(3), "Edited case not loaded");
        EXPECT_EQ(pages_differ(pages_shown(), before), "");
        EXPECT_EQ(final_time(), e.typed ? 3.0 : 10.0);
        EXPECT_TRUE(case_unsaved());
        EXPECT_TRUE(exit_asks_to_save()) << ::testing::PrintToString(box_texts());
        if (!e.typed) continue;
        // The text kept is the program's own writing when its own editor
        // wrote it, and the next edit goes over it without a word; what the
        // user's editor saved there is asked about first.
        SETTINGS.MY_EDITOR = 1;
        responder.boxes.clear();
        if (e.editor) {
            responder.press_enter();
            click_edit_text();
            EXPECT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());
            EXPECT_TRUE(any_box_says("The file " + edited() + " is there already"))
                << ::testing::PrintToString(box_texts());
            EXPECT_EQ(case_named(), one());
            continue;
        }
        edit_text(ok);
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        EXPECT_EQ(case_named(), edited());
        EXPECT_EQ(final_time(), 3.0);
    }
}

// Fault guarded: a file another program wrote at the edited name while the
// internal editor was open was replaced on OK without a question: the only
// question came before the editor opened. It is asked as the edited text is
// written, of a file that appeared there and of one that changed after a
// Yes to replacing it; No keeps it and the case as it stood. The view
// (one.vkt), written before the editor opened, is not written again.
TEST_F(EditText, AFileWrittenAtTheEditedNameWhileTheEditorIsOpenIsReplacedOnlyOnYes) {
    struct Meanwhile {
        const char* what;
        bool there_before;  // a file of the user's was there before, replaced on a Yes
        bool replace;       // the answer as the text is written
    };
    const Meanwhile cases[] = {
        {"appeared, Return", false, false},
        {"appeared, Yes", false, true},
        {"changed after a Yes, Return", true, false},
        {"changed after a Yes, Yes", true, true},
    };
    const std::string view = path("one.vkt"), notes = "notes another program wrote\n";
    for (const Meanwhile& m : cases) {
        SCOPED_TRACE(m.what);
        start_on_one();
        type_final_time("3");
        const std::string before = pages_shown();
        const int runs_before = editor_runs();
        responder.boxes.clear();
        if (m.there_before) {
            write_case("one_edited.vkc", "the user's first notes\n");
            responder.answer_box(ANSWER_YES);
        }
        edit_text([&](Dialog& d) {
            std::string text = d.get_text(TEXT_FIELD).value_or("");
            EXPECT_TRUE(with_final_time(text, "5.0")) << text;
            d.set_text(TEXT_FIELD, text);
            write_case("one_edited.vkc", notes);
            write_case("one.vkt", notes);
            if (m.replace) responder.answer_box(ANSWER_YES);
            else responder.press_enter();
            click(d, OK);
        });
        EXPECT_EQ(editor_runs(), runs_before + 1);
        const std::vector<std::string> boxes = box_texts();
        ASSERT_EQ(boxes.size(), (m.there_before ? 2u : 1u) + (m.replace ? 0u : 1u)) << ::testing::PrintToString(boxes);
        const size_t asked = m.there_before ? 1 : 0;
        EXPECT_TRUE(has(boxes[asked], "The file " + edited() + " is there already")) << boxes[asked];
        EXPECT_TRUE(has(boxes[asked], "Do you want to replace it with the edited case?")) << boxes[asked];
        EXPECT_EQ(responder.boxes[asked].default_button, 2);
        EXPECT_EQ(read_file(view), notes);
        if (!m.replace) {
            EXPECT_EQ(boxes.back(), "The file " + edited() +
                                        " is kept as it is.\rThe edited text is not written, and the case stays as "
                                        "it was.");
            EXPECT_EQ(read_file(edited()), notes);
            EXPECT_EQ(case_named(), one());
            EXPECT_EQ(pages_differ(pages_shown(), before), "");
            EXPECT_EQ(final_time(), 3.0);
            EXPECT_TRUE(case_unsaved());
            continue;
        }
        EXPECT_EQ(case_named(), edited());
        EXPECT_EQ(case_setting(read_file(edited()), "TEND="), 5.0) << read_file(edited());
        EXPECT_EQ(final_time(), 5.0);
        EXPECT_FALSE(case_unsaved());
    }
}

// The user's own editor saves the file it edits: that save is the edit,
// and the program writes nothing while the editor runs. Files another
// program writes beside it meanwhile are kept (the view one.vkt beside a
// changed case's copy, one_edited.vkc beside a case edited in its own
// file), and a later write of the program there asks first.
TEST_F(EditText, NoWriteOfTheProgramFollowsTheUsersEditorOverAFileThatCameMeanwhile) {
    const std::string notes = "notes another program wrote\n";
    for (const bool edited_first : {true, false}) {
        SCOPED_TRACE(edited_first ? "a changed case, edited in a copy" : "an unedited case, edited in its own file");
        start_on_one();
        if (edited_first) type_final_time("3");
        const std::string beside = edited_first ? path("one.vkt") : edited();
        use_external_editor("sed -i 's/^TEND=.*/TEND=5.0/' \"$1\"\nprintf '" + notes.substr(0, notes.size() - 1) +
                            "\\n' > " + beside);
        responder.boxes.clear();
        click_edit_text();
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        EXPECT_EQ(case_named(), edited_first ? edited() : one());
        EXPECT_EQ(final_time(), 5.0);
        EXPECT_EQ(read_file(beside), notes);
        if (edited_first) continue;
        // The next edit of a changed case writes the text at the edited
        // name: the file that came there is the user's.
        type_final_time("4");
        responder.press_enter();
        click_edit_text();
        EXPECT_TRUE(any_box_says("The file " + edited() + " is there already")) << ::testing::PrintToString(box_texts());
        EXPECT_EQ(read_file(edited()), notes);
        EXPECT_EQ(final_time(), 4.0);
    }
}

// Fault guarded: for the user's own editor the edited text was copied from
// the view of the case (NAME.vkt) after the question about a file at the
// edited name: what another program wrote into the view meanwhile was the
// text edited, in place of the case the pages hold.
TEST_F(EditText, TheUsersEditorGetsTheCaseThePagesHoldWhateverTheViewBecameMeanwhile) {
    start_on_one();
    type_final_time("3");
    write_case("one_edited.vkc", "notes of the user's\n");
    use_external_editor("cp \"$1\" " + path("seen.vkc"));
    responder.look_at_boxes = [this](const BoxRequest&) { write_case("one.vkt", "another program's text\n"); };
    responder.boxes.clear();
    responder.answer_box(ANSWER_YES);  // replace one_edited.vkc
    click_edit_text();
    responder.look_at_boxes = nullptr;
    ASSERT_TRUE(any_box_says("The file " + edited() + " is there already")) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(case_setting(read_file(path("seen.vkc")), "TEND="), 3.0);
    EXPECT_EQ(case_named(), edited());
    EXPECT_EQ(final_time(), 3.0);
}

// Fault guarded: the view of a changed case (NAME.vkt beside it), which
// Show present Case and Edit text write, replaced a file of the user's of
// that name without a question.
TEST_F(EditText, AFileOfTheUsersAtTheViewsNameIsReplacedOnlyOnYes) {
    constexpr int SHOW_PRESENT_CASE = 30019;
    start_on_one();
    type_final_time("3");
    const std::string view = path("one.vkt"), notes = "my notes, not a case\n";
    write_case("one.vkt", notes);
    const std::string question = "The file " + view + " is there already, and Velkaspor did not write it.";
    for (const bool through_edit_text : {false, true}) {
        SCOPED_TRACE(through_edit_text ? "Edit text" : "Show present Case");
        responder.boxes.clear();
        responder.press_enter();
        if (through_edit_text) {
            click_edit_text();
            EXPECT_EQ(editor_runs(), 0);
        } else {
            click(main_window(), SHOW_PRESENT_CASE);
            settle();
        }
        EXPECT_TRUE(any_box_says(question)) << ::testing::PrintToString(box_texts());
        EXPECT_EQ(read_file(view), notes);
        EXPECT_EQ(final_time_shown(), "3");
    }
    // Yes replaces it; the view written then is the program's own, and
    // the next one goes over it without a word.
    responder.boxes.clear();
    responder.answer_box(ANSWER_YES);
    click(main_window(), SHOW_PRESENT_CASE);
    settle();
    EXPECT_EQ(case_setting(read_file(view), "TEND="), 3.0);
    responder.boxes.clear();
    edit_text(cancel);
    EXPECT_FALSE(any_box_says(question));
    EXPECT_EQ(editor_runs(), 1);
}

// Fault guarded: an edited text that could not be written was told as
// "Error opening the case file", naming no file.
TEST_F(EditText, AnEditedTextThatCannotBeWrittenNamesItsFile) {
    start_on_one();
    std::filesystem::create_directory(edited());  // no file can be written there
    responder.boxes.clear();
    responder.answer_box(ANSWER_YES);  // replace what is there?
    edit_text(ok);
    EXPECT_TRUE(any_box_says("Error opening the case file\r" + edited())) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(case_named(), one());
    EXPECT_EQ(CASE_PARAMETERS.TEND, 10.0);
    std::filesystem::remove(edited());
}

// Fault guarded: the watch of the case file shown looked at the file while
// the text editor was open over it, and offered to load the file another
// program had changed in the meantime, under the text being edited.
TEST_F(EditText, TheFileWatchWaitsWhileTheEditorIsOpen) {
    start_on_one();
    std::vector<std::string> while_open;
    edit_text([&](Dialog& d) {
        write_case("one.vkc", one_case("TEND=7.0"));
        std::filesystem::last_write_time(one(), std::filesystem::last_write_time(one()) + std::chrono::seconds(2));
        responder.boxes.clear();
        TIMERPROCU();
        while_open = box_texts();
        cancel(d);
    });
    EXPECT_EQ(while_open, std::vector<std::string>{});
    // Once the editor is closed the watch asks, as it asks of an unedited
    // case, and Return takes the file.
    EXPECT_TRUE(any_box_says("has been modified outside Velkaspor")) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(CASE_PARAMETERS.TEND, 7.0);
}

}  // namespace
}  // namespace velkaspor::testing
