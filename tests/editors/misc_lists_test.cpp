// The Miscellaneous page's maximum-concentration and heat-capacity lists as
// a user works them: the species picker, the Heat Capacity Editor with its
// live value check, the removal queries, and the page refilled by the real
// page refresh after every change.
#include <gtest/gtest.h>

#include "editors/misc_lists.h"
#include "editors_fixture.h"
#include "shell/page_refresh_steps.h"

namespace velkaspor {
namespace {

constexpr int PAGE = 118, PICKER = 132, PICKER_LIST = 1160, EDITOR = 155, COMBO = 1160, VALUE = 1096;
constexpr int MAXCON = 1095, MAXCON_ADD = 1402, MAXCON_REMOVE = 1403;
constexpr int HCV = 1096, HCV_ADD = 1404, HCV_REMOVE = 1405, HCV_EDIT = 1406;

class MiscListsTest : public testing::EditorsFixture {
protected:
    void SetUp() override {
        EditorsFixture::SetUp();
        HOOKS.SHOW_PARAMETERS = [this] {
            ++refreshes;
            show_miscellaneous_lists();
        };
        show_miscellaneous_lists();
    }
    Dialog& page() { return DLG(PAGE); }
    void pick(std::vector<int> rows) {
        responder.answer_dialog(PICKER, [this, rows](Dialog& d) {
            offered = entries(d, PICKER_LIST);
            title = d.title();
            select_rows(d, PICKER_LIST, rows);
            click(d, 1);
        });
    }
    // Answers the next heat capacity editor: records what it offers, types
    // the species (when given) and the value, then OK.
    void answer_editor(std::string species, std::string value) {
        responder.answer_dialog(EDITOR, [this, species, value](Dialog& d) {
            offered = entries(d, COMBO);
            title = d.title();
            shown_species = d.get_text(COMBO).value_or("?");
            shown_value = d.get_text(VALUE).value_or("?");
            combo_enabled = enabled(d, COMBO);
            if (!species.empty()) type_text(d, COMBO, species);
            if (!value.empty()) type_text(d, VALUE, value);
            click(d, 1);
        });
    }
    void add_hcv(const std::string& species, const std::string& value) {
        answer_editor(species, value);
        click(page(), HCV_ADD);
    }
    std::vector<std::string> maxcon() const { return testing::block(CASE_ARRAYS.MAXCON_LINES, CASE_PARAMETERS.N_MAXCON); }
    std::vector<std::string> hcv() const {
        return testing::block(CASE_ARRAYS.HCV_LINES, CASE_PARAMETERS.N_HEAT_CAPACITIES);
    }

    std::vector<std::string> offered;
    std::string title, shown_species, shown_value;
    bool combo_enabled = false;
};

TEST_F(MiscListsTest, MaximumConcentrationSpeciesArePickedOnce) {
    pick({1, 3});
    click(page(), MAXCON_ADD);
    EXPECT_EQ(title, "Select species for concentrations maxima in output");
    EXPECT_EQ(offered, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(maxcon(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(entries(page(), MAXCON), maxcon());

    // Held species are not offered; OK with nothing chosen still marks the case.
    CASE_FLAGS.CASE_MODIFIED = false;
    pick({});
    click(page(), MAXCON_ADD);
    EXPECT_EQ(offered, (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(maxcon().size(), 2u);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);

    pick({1, 2});
    click(page(), MAXCON_ADD);
    EXPECT_EQ(maxcon(), (std::vector<std::string>{"A", "C", "B", "D"}));
    EXPECT_FALSE(enabled(page(), MAXCON_ADD));
}

TEST_F(MiscListsTest, RemovalAsksByNameOrByNumber) {
    pick({1, 2, 3});
    click(page(), MAXCON_ADD);
    add_hcv("A", "1.5");
    add_hcv("B", "2.5");
    struct Case {
        int list, remove;
        std::vector<int> rows;
        std::string question;
    };
    for (const Case& c : {Case{MAXCON, MAXCON_REMOVE, {2}, "Do you really want to remove B from the list"},
                          Case{MAXCON, MAXCON_REMOVE, {1, 3}, "Do you really want to remove the 2 species from the list"},
                          Case{HCV, HCV_REMOVE, {1}, "Do you really want to remove HCV(A)=1.5 from the list"},
                          Case{HCV, HCV_REMOVE, {1, 2}, "Do you really want to remove the 2 values from the list"}}) {
        select_rows(page(), c.list, c.rows);
        EXPECT_TRUE(enabled(page(), c.remove));
        responder.answer_box(ANSWER_NO);
        click(page(), c.remove);
        EXPECT_EQ(responder.boxes.back().text, c.question);
        EXPECT_EQ(responder.boxes.back().title, "Velkaspor Query");
    }
    EXPECT_EQ(maxcon().size(), 3u);
    EXPECT_EQ(hcv().size(), 2u);

    select_rows(page(), MAXCON, {1, 3});
    responder.answer_box(ANSWER_YES);
    click(page(), MAXCON_REMOVE);
    EXPECT_EQ(maxcon(), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(enabled(page(), MAXCON_REMOVE));
    select_rows(page(), HCV, {1, 2});
    responder.answer_box(ANSWER_YES);
    click(page(), HCV_REMOVE);
    EXPECT_TRUE(hcv().empty());
    EXPECT_TRUE(entries(page(), HCV).empty());
}

TEST_F(MiscListsTest, AddOffersSpeciesWithoutHeatCapacityAndStoresWhatIsTyped) {
    add_hcv("C", "2.5E3");
    EXPECT_EQ(title, "Select new species for setting heat capacity");
    EXPECT_EQ(shown_species, " - select - ");
    EXPECT_EQ(shown_value, "");
    EXPECT_TRUE(combo_enabled);
    EXPECT_EQ(offered, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(hcv(), (std::vector<std::string>{"HCV(C)=2.5E3"}));

    // A typed name is taken as it stands, even one that names no species
    // (a reaction added later may name it); a run refuses it until then, so
    // the user is told. Regression: it was stored without a word.
    add_hcv("Xyz", "7");
    EXPECT_EQ(offered, (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(hcv().back(), "HCV(Xyz)=7");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"HCV-ERROR: UNKNOWN SPECIES: Xyz\rNo reaction of the case names "
                                                    "this species: an analysis refuses the heat capacity until one "
                                                    "does"}));
    responder.boxes.clear();

    // No species chosen, or no value: nothing is added.
    add_hcv("", "3");
    add_hcv("D", "");
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Nothing added", "Nothing added"}));
    EXPECT_EQ(hcv().size(), 2u);

    // A cancelled editor adds nothing and says nothing.
    responder.answer_dialog(EDITOR, [](Dialog& d) { close_window(d); });
    click(page(), HCV_ADD);
    EXPECT_EQ(hcv().size(), 2u);
    EXPECT_EQ(warnings().size(), 2u);
}

// The sorted list shows lines out of their stored order: Edit must change
// the line that the chosen entry shows.
TEST_F(MiscListsTest, EditChangesTheLineTheSortedEntryShows) {
    add_hcv("B", "2");
    add_hcv("A", "1");
    EXPECT_EQ(entries(page(), HCV), (std::vector<std::string>{"HCV(A)=1", "HCV(B)=2"}));
    select_rows(page(), HCV, {1, 2});
    EXPECT_FALSE(enabled(page(), HCV_EDIT));
    EXPECT_TRUE(enabled(page(), HCV_REMOVE));
    select_rows(page(), HCV, {1});
    EXPECT_TRUE(enabled(page(), HCV_EDIT));

    answer_editor("", "5.5");
    click(page(), HCV_EDIT);
    EXPECT_EQ(title, "Change heat capacity for A");
    EXPECT_EQ(shown_species, "A");
    EXPECT_EQ(shown_value, "1");
    EXPECT_FALSE(combo_enabled);
    EXPECT_EQ(hcv(), (std::vector<std::string>{"HCV(B)=2", "HCV(A)=5.5"}));

    // A double click edits too; an emptied value changes nothing.
    responder.answer_dialog(EDITOR, [](Dialog& d) {
        d.set_text(VALUE, "");
        click(d, 1);
    });
    double_click(page(), HCV, 2);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Nothing changed"}));
    EXPECT_EQ(hcv().front(), "HCV(B)=2");

    // Edit keeps the species and stores the value without its leading blanks.
    responder.answer_dialog(EDITOR, [](Dialog& d) {
        d.set_text(VALUE, "  7.0");
        click(d, 1);
    });
    double_click(page(), HCV, 2);
    EXPECT_EQ(hcv().front(), "HCV(B)=7.0");
}

TEST_F(MiscListsTest, TheValueCheckKeepsOnlyNumbers) {
    struct Case {
        std::string typed, left;
        size_t warned;
    };
    // Typed a character at a time; a comma is dropped, a text that cannot
    // become a number empties the field.
    for (const Case& c : {Case{"1.5E-3", "1.5E-3", 0}, Case{"1,5", "15", 1}, Case{"x", "", 1},
                          Case{"2x", "", 1}}) {
        responder.boxes.clear();
        std::string left = "?";
        responder.answer_dialog(EDITOR, [&](Dialog& d) {
            type_text(d, VALUE, c.typed);
            left = d.get_text(VALUE).value_or("?");
            close_window(d);
        });
        click(page(), HCV_ADD);
        EXPECT_EQ(left, c.left) << c.typed;
        EXPECT_EQ(warnings().size(), c.warned) << c.typed;
        for (const std::string& w : warnings()) EXPECT_EQ(w, "Please enter a proper value");
    }

    // Choosing a species names it in the title.
    std::string chosen_title;
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        choose(d, COMBO, 2);
        chosen_title = d.title();
        close_window(d);
    });
    click(page(), HCV_ADD);
    EXPECT_EQ(chosen_title, "Specify heat capacity for B");
}

TEST_F(MiscListsTest, NothingChangesWhileARunIsActive) {
    add_hcv("A", "1");
    RUN_ACTIVE = true;
    const size_t runs = responder.dialogs.size();
    select_rows(page(), HCV, {1});
    EXPECT_FALSE(enabled(page(), HCV_EDIT));
    for (int id : {MAXCON_ADD, HCV_ADD, HCV_EDIT, HCV_REMOVE}) click(page(), id);
    EXPECT_EQ(responder.dialogs.size(), runs);
    EXPECT_EQ(hcv().size(), 1u);
}

}  // namespace
}  // namespace velkaspor
