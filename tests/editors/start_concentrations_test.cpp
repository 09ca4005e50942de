// The Concentrations page as a user works it: the list's selection, the
// editor dialog with its live value check, removal, the librarian and Last
// saved, and the gates of a run and of a shown librarian.
#include <gtest/gtest.h>

#include "casemodel/case_file.h"
#include "editors/start_concentrations.h"
#include "shell/last_saved.h"
#include "editors_fixture.h"

namespace velkaspor {
namespace {

constexpr int PAGE = 109, LIST = 1017, EDITOR = 115, LIBRARIAN = 122, LIB_LIST = 1101;

class ConcentrationsPageTest : public testing::EditorsFixture {
protected:
    Dialog& page() { return DLG(PAGE); }
    Dialog& lib() { return DLG(LIBRARIAN); }
    // Answers the next editor dialog: types into the fields given, then OK.
    void answer_editor(std::string species, std::string value, std::string comment = {}) {
        responder.answer_dialog(EDITOR, [=](Dialog& d) {
            if (!species.empty()) type_text(d, 1083, species);
            type_text(d, 1073, value);
            if (!comment.empty()) type_text(d, 1079, comment);
            click(d, 1);
        });
    }
    void cancel_editor() {
        responder.answer_dialog(EDITOR, [](Dialog& d) { click(d, 2); });
    }
};

TEST_F(ConcentrationsPageTest, EditAndRemoveFollowTheSelection) {
    EXPECT_EQ(entries(page(), LIST), (std::vector<std::string>{"CON(A)=1.0E-3", "CON(B)=2.0E-3 ! two"}));
    EXPECT_FALSE(enabled(page(), 1039));
    EXPECT_FALSE(enabled(page(), 1072));  // Last saved waits for a run
    choose(page(), LIST, 2);
    EXPECT_TRUE(enabled(page(), 1039));
    EXPECT_TRUE(enabled(page(), 1070));
    select_rows(page(), LIST, {1, 2});
    EXPECT_FALSE(enabled(page(), 1039));
    EXPECT_TRUE(enabled(page(), 1070));
    select_rows(page(), LIST, {});
    EXPECT_FALSE(enabled(page(), 1070));
}

TEST_F(ConcentrationsPageTest, AddAppendsTheLineAndRefusesASpeciesThatHasOne) {
    answer_editor("C", "3.0E-3", "  new one");
    click(page(), 1042);
    EXPECT_EQ(conc().back(), "Con(C)=3.0E-3!new one");
    EXPECT_EQ(DLG(EDITOR).title(), "Add a new concentration");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(enabled(page(), 1039));
    EXPECT_FALSE(enabled(page(), 1070));

    // An equal key is refused and the dialog comes again with blank fields;
    // a key that differs in letter case is not equal.
    std::string species_shown = "?";
    answer_editor("A", "5");
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        species_shown = d.get_text(1083).value_or("?");
        type_text(d, 1083, "a");
        type_text(d, 1073, "5");
        click(d, 1);
    });
    click(page(), 1042);
    // No reaction names "a" (names keep their letter case): the user hears at
    // once what the analysis would refuse.
    EXPECT_EQ(warnings(), (std::vector<std::string>{"We already have a Concentration specified for this species",
                                                    "CON-VALUE ERROR: UNKNOWN SPECIES: a\rNo reaction of the case "
                                                    "names this species: an analysis refuses the concentration "
                                                    "until one does"}));
    EXPECT_EQ(species_shown, "");
    EXPECT_EQ(conc().back(), "Con(a)=5");
}

TEST_F(ConcentrationsPageTest, AddWithoutValueOrSpeciesOrCancelledAddsNothing) {
    answer_editor("C", "");
    click(page(), 1042);
    answer_editor("", "1.0");  // a nameless line would be lost by the next Edit
    click(page(), 1042);
    cancel_editor();
    click(page(), 1042);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Nothing is added", "Nothing is added"}));
    EXPECT_EQ(conc().size(), 2u);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(ConcentrationsPageTest, TheValueFieldIsCheckedAtEveryKeystroke) {
    struct Case { const char* typed; const char* shown; int warnings; };
    const Case cases[] = {
        {"1.5E-3", "1.5E-3", 0},
        {"1,5", "15", 1},        // the comma is taken out
        {"1.5x", "1.5", 1},      // the letter is refused
        {"#K9,x", "#K9,x", 0},   // a symbolic constant is not checked
    };
    for (const Case& c : cases) {
        responder.boxes.clear();
        std::string shown;
        responder.answer_dialog(EDITOR, [&](Dialog& d) {
            type_text(d, 1073, c.typed);
            shown = d.get_text(1073).value_or("");
            click(d, 2);
        });
        click(page(), 1042);
        EXPECT_EQ(shown, c.shown) << c.typed;
        EXPECT_EQ(static_cast<int>(warnings().size()), c.warnings) << c.typed;
        for (const auto& w : warnings()) EXPECT_EQ(w, "You must enter a proper (real) value");
    }
}

TEST_F(ConcentrationsPageTest, TheLiveCheckLetsANumberBeTypedButNotOtherText) {
    auto warned = [this](const std::string& typed) {
        responder.boxes.clear();
        responder.answer_dialog(EDITOR, [&](Dialog& d) {
            type_text(d, 1073, typed);
            click(d, 2);
        });
        click(page(), 1042);
        return !warnings().empty();
    };
    // Typed a character at a time: every prefix is passed on the way to a number.
    for (const char* typed : {"3.0E-3", "-1.5D+07", ".5", "+2e4", "1-3", "  1.0 E 3", "-."})
        EXPECT_FALSE(warned(typed)) << typed;
    for (const char* bad : {"1.5x", "E", "1.2.3", "T", "1E-3E", "abc"}) EXPECT_TRUE(warned(bad)) << bad;
}

TEST_F(ConcentrationsPageTest, EditShowsTheLineAndStoresItInPlace) {
    std::string species, value, comment;
    bool species_enabled = true;
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        species = d.get_text(1083).value_or("");
        value = d.get_text(1073).value_or("");
        comment = d.get_text(1079).value_or("");
        species_enabled = d.get_flag(1083, Index::Enabled).value_or(true);
        type_text(d, 1073, "#K2");
        click(d, 1);
    });
    double_click(page(), LIST, 2);
    EXPECT_EQ(species, "B");
    EXPECT_EQ(value, "2.0E-3");
    EXPECT_EQ(comment, " two");
    EXPECT_FALSE(species_enabled);
    EXPECT_EQ(DLG(EDITOR).title(), "Concentrations Editor");
    EXPECT_EQ(CONC_PAGE.CONC_EDIT_LINE, 2);
    // An undeclared constant is only a warning; a declared one is silent.
    EXPECT_EQ(warnings(), (std::vector<std::string>{"The symbolic constant #K2 is not yet declared"}));
    EXPECT_EQ(conc(), (std::vector<std::string>{"CON(A)=1.0E-3", "Con(B)=#K2!two"}));

    responder.boxes.clear();
    answer_editor("", "#K1");
    choose(page(), LIST, 1);
    click(page(), 1039);
    EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(conc().front(), "Con(A)=#K1");
}

TEST_F(ConcentrationsPageTest, EditKeepsTheLineWhenTheValueIsEmptiedOrUnfinished) {
    responder.answer_dialog(EDITOR, [](Dialog& d) {
        type_text(d, 1073, "");
        click(d, 1);
    });
    double_click(page(), LIST, 1);
    // "4E-" passes the live check while typed, but not as a value.
    std::string second_value;
    responder.answer_dialog(EDITOR, [](Dialog& d) {
        type_text(d, 1073, "4E-");
        click(d, 1);
    });
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        second_value = d.get_text(1073).value_or("");
        click(d, 2);
    });
    double_click(page(), LIST, 1);
    EXPECT_EQ(second_value, "4E-");
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Nothing is changed: a concentration needs a value",
                                                    "You must enter a proper (real) value"}));
    EXPECT_EQ(conc().front(), "CON(A)=1.0E-3");
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

// Regression: Add took a value whose end made it no number (the live check
// lets an exponent being typed pass), and "#NAME" of no constant, without a
// word; every run refused the line.
TEST_F(ConcentrationsPageTest, AddRefusesWhatARunCannotReadAndTellsOfAnUndeclaredConstant) {
    const std::string long_value = "1." + std::string(30, '0') + "E";
    answer_editor("C", long_value);
    cancel_editor();
    click(page(), 1042);
    answer_editor("C", "#NOPE");
    click(page(), 1042);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"You must enter a proper (real) value",
                                                    "The symbolic constant #NOPE is not yet declared"}));
    EXPECT_EQ(conc().back(), "Con(C)=#NOPE");  // kept: the constant may be declared later
}

// Guards: Edit deleted a line it could not take apart without asking.
TEST_F(ConcentrationsPageTest, EditOfALineWithoutItsFormRemovesItOnlyWhenTheUserSaysSo) {
    CASE_ARRAYS.CONC_LINES(1) = "CON A=1";
    testing::refill_editor_pages();
    for (int answer : {ANSWER_NO, ANSWER_YES}) {
        responder.boxes.clear();
        responder.answer_box(answer);
        double_click(page(), LIST, 1);
        EXPECT_TRUE(responder.dialogs.empty());
        ASSERT_EQ(responder.boxes.size(), 1u);
        EXPECT_EQ(responder.boxes[0].title, "Velkaspor Query");
        EXPECT_EQ(responder.boxes[0].text,
                  "Illegal format - the line cannot be edited:\rCON A=1\rDo you want to remove it?");
        if (answer == ANSWER_NO) {
            EXPECT_EQ(conc(), (std::vector<std::string>{"CON A=1", "CON(B)=2.0E-3 ! two"}));
            EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
        }
    }
    EXPECT_EQ(conc(), (std::vector<std::string>{"CON(B)=2.0E-3 ! two"}));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(ConcentrationsPageTest, RemoveAsksOnceForTheSelection) {
    select_rows(page(), LIST, {1, 2});
    responder.answer_box(ANSWER_NO);
    click(page(), 1070);
    EXPECT_EQ(conc().size(), 2u);
    EXPECT_EQ(responder.boxes.at(0).text, "Do you really want to remove the selected Concentration(s)");
    EXPECT_EQ(refreshes, 0);

    select_rows(page(), LIST, {1, 2});
    responder.answer_box(ANSWER_YES);
    click(page(), 1070);
    EXPECT_TRUE(conc().empty());
    EXPECT_FALSE(CASE_ARRAYS.CONC_LINES.allocated());
    EXPECT_EQ(entries(page(), LIST), (std::vector<std::string>{" - no concentrations specified -"}));
    EXPECT_FALSE(enabled(page(), 1070));
    EXPECT_EQ(CONC_PAGE.CONC_EDIT_LINE, 0);
    // Edit and Remove on the placeholder do nothing.
    responder.boxes.clear();
    choose(page(), LIST, 1);
    click(page(), 1039);
    click(page(), 1070);
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_TRUE(responder.dialogs.empty());
}

TEST_F(ConcentrationsPageTest, TheLibrarianMergesChosenLinesByKey) {
    const std::string path = write_case("library.sta",
                                        "$Concentrations\n CON(A) = 7.0 ! new A\nCON(C)=3.0\ncon(D)=4.0\nG(C)=1\n");
    responder.answer_file(path);
    click(page(), 1071);
    EXPECT_EQ(responder.files.at(0).start, "");  // the current folder
    EXPECT_EQ(responder.files.at(0).title, "Concentrations library - select file to add from");
    EXPECT_TRUE(lib().is_visible());
    EXPECT_TRUE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_CONCENTRATIONS]);
    EXPECT_EQ(lib().get_text(1103), path);
    EXPECT_EQ(entries(lib(), LIB_LIST), (std::vector<std::string>{"\u00A4CON(A)=7.0!newA", "CON(C)=3.0", "con(D)=4.0"}));
    EXPECT_FALSE(enabled(lib(), 4));
    EXPECT_TRUE(enabled(lib(), 5));

    // While the librarian is shown the page does nothing.
    click(page(), 1042);
    EXPECT_TRUE(responder.dialogs.empty());

    select_rows(lib(), LIB_LIST, {1, 3});
    EXPECT_TRUE(enabled(lib(), 4));
    click(lib(), 4);
    EXPECT_FALSE(lib().is_visible());
    EXPECT_FALSE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_CONCENTRATIONS]);
    EXPECT_EQ(conc(), (std::vector<std::string>{"CON(A)=7.0!newA", "CON(B)=2.0E-3 ! two", "con(D)=4.0"}));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);

    // The next Add from file starts at the file shown last; Close changes nothing.
    responder.answer_file(path);
    click(page(), 1071);
    EXPECT_EQ(responder.files.at(1).start, (folder / "").string());
    click(lib(), 2);
    EXPECT_FALSE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_CONCENTRATIONS]);
    EXPECT_EQ(conc().size(), 3u);
}

TEST_F(ConcentrationsPageTest, ALibraryFileThatCannotBeOpenedOrIsCancelledShowsNoLibrarian) {
    responder.answer_file((folder / "missing.sta").string());
    click(page(), 1071);
    responder.answer_file("");
    click(page(), 1071);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Error opening library file: " + (folder / "missing.sta").string()}));
    EXPECT_FALSE(lib().is_visible());
    EXPECT_FALSE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_CONCENTRATIONS]);
}

// As the end of a successful run of the case shown that wrote the save file PATH.
void run_saved(const std::string& path) {
    CASE_FILE.CASE_FILE_PATH = "case.vkc";
    RUN_STRINGS.SAVE_FILE_NAME = PATHS.LAST_SAVED_CONC_FILE = path;
    note_run_save_file(true);
}

TEST_F(ConcentrationsPageTest, LastSavedMergesTheSaveFileOfTheLastRun) {
    run_saved(write_case("last.sav", "$Concentrations\nCON(A)= 5.0000000E-04\nCON(D)= 1.0000000E-06\n"));
    EXPECT_TRUE(enabled(page(), 1072));
    click(page(), 1072);
    EXPECT_EQ(conc(), (std::vector<std::string>{"CON(A)= 5.0000000E-04", "CON(B)=2.0E-3 ! two",
                                                "CON(D)= 1.0000000E-06"}));
    EXPECT_FALSE(lib().is_visible());
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);

    run_saved((folder / "deleted.sav").string());
    click(page(), 1072);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Error opening last saved concentrations:"}));
}

// Guards: Last saved merged the end state of whichever case had run last.
TEST_F(ConcentrationsPageTest, LastSavedRefusesTheSaveFileOfAnotherCase) {
    run_saved(write_case("last.sav", "CON(A)= 5.0000000E-04\n"));
    // Another case came in without the page being refreshed.
    CASE_FILE.CASE_FILE_PATH = "other.vkc";
    RUN_STRINGS.SAVE_FILE_NAME = "last.sav";
    click(page(), 1072);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"There is no save file of a run of this case"}));
    EXPECT_EQ(conc(), (std::vector<std::string>{"CON(A)=1.0E-3", "CON(B)=2.0E-3 ! two"}));
    EXPECT_FALSE(enabled(page(), 1072));
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(ConcentrationsPageTest, NothingHappensWhileARunIsActive) {
    const std::string path = write_case("library.sta", "CON(C)=3.0\n");
    responder.answer_file(path);
    click(page(), 1071);
    RUN_ACTIVE = true;
    click(lib(), 5);
    click(lib(), 2);
    EXPECT_TRUE(lib().is_visible());
    BUSY_FLAGS.LIBRARIAN_OPEN[LIB_CONCENTRATIONS] = false;
    lib().show(false);
    select_rows(page(), LIST, {1});
    for (int id : {1042, 1039, 1070, 1071, 1072}) click(page(), id);
    double_click(page(), LIST, 1);
    EXPECT_TRUE(responder.dialogs.empty());
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(responder.files.size(), 1u);
    EXPECT_EQ(conc().size(), 2u);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

}  // namespace
}  // namespace velkaspor
