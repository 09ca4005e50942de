// The reaction list as the page and the editor change it: entry numbers,
// free numbers, the room an insert makes, the fields of a listed reaction
// and the lines the editor builds from its fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"
#include "reactions/reaction_fields.h"
#include "reactions/reaction_list.h"

namespace velkaspor {
namespace {

// RE_LIST with the given slots ("" a free number).
void set_list(const std::vector<std::string>& slots) {
    // The slots are numbered from 1. An empty vector allocates 1..0. FREE_NUMBERS is released, so
    // each test has to rebuild it with build_reaction_free_numbers.
    SlotLists& S = SLOT_LISTS;
    S.RE_LIST_CAPACITY = static_cast<int>(slots.size());
    S.RE_LIST.allocate(1, S.RE_LIST_CAPACITY);
    for (int i = 1; i <= S.RE_LIST_CAPACITY; ++i) S.RE_LIST(i) = slots[static_cast<size_t>(i - 1)];
    S.FREE_NUMBERS.release();
}

// A zero-based copy of the slots, so slots()[4] is slot 5.
std::vector<std::string> slots() {
    std::vector<std::string> v;
    for (int i = 1; i <= SLOT_LISTS.RE_LIST_CAPACITY; ++i) v.push_back(SLOT_LISTS.RE_LIST(i));
    return v;
}

// The list of 12 sets the upper bound. Any number above the capacity, such as 13, reads as 0.
TEST(ReactionList, EntryNumbersReadBetweenThePrefixAndTheColon) {
    set_list(std::vector<std::string>(12));
    EXPECT_EQ(entry_number("Re12:A=B\t;A=1"), 12);
    EXPECT_EQ(entry_number("!Re3:A=B"), 3);
    EXPECT_EQ(entry_number(" - no reactions specified -"), 0);
    EXPECT_EQ(entry_number("Re13:A=B"), 0);  // beyond the list: no slot to touch
    EXPECT_EQ(entry_number("Rex:A=B"), 0);
}

// An empty list grows to one slot, which becomes free number 1. In the second case slots 2 and 4
// are free, so N_FREE_NUMBERS is 2, and the entry after the last free number reads 0. A full list
// of 2 doubles to 4, and its first free number is 3.
TEST(ReactionList, FreeNumbersGrowAFullListByDoubling) {
    set_list({});
    build_reaction_free_numbers();
    EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY, 1);
    EXPECT_EQ(SLOT_LISTS.FREE_NUMBERS(1), 1);
    set_list({"Re1:A=B", "", "Re3:A=B", ""});
    build_reaction_free_numbers();
    EXPECT_EQ(SLOT_LISTS.N_FREE_NUMBERS, 2);
    EXPECT_EQ(SLOT_LISTS.FREE_NUMBERS(1), 2);
    EXPECT_EQ(SLOT_LISTS.FREE_NUMBERS(2), 4);
    EXPECT_EQ(SLOT_LISTS.FREE_NUMBERS(3), 0);
    set_list({"Re1:A=B", "Re2:A=B"});
    build_reaction_free_numbers();
    EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY, 4);
    EXPECT_EQ(SLOT_LISTS.FREE_NUMBERS(1), 3);
}

// The slot just before n, that is n - 1, is taken when it is free, and nothing moves.
TEST(ReactionList, InsertTakesTheFreeSlotBeforeOrMovesTheReactionsUp) {
    set_list({"Re1:A=B", "Re2:B=C", "Re3:C=D", "", "Re5:E=F"});
    build_reaction_free_numbers();
    EXPECT_EQ(open_slot_before(5), 4);  // slot 4 free: nothing moves
    EXPECT_EQ(slots()[4], "Re5:E=F");

    set_list({"Re1:A=B", "Re2:B=C", "Re3:C=D", "Re4:D=E", "Re5:E=F", "!Re6:F=G;A=1!off", "Re7:G=H", ""});
    build_reaction_free_numbers();
    // Slot 4 is taken, so the reactions from slot 5 up to the free slot 8 move up one place. Each
    // gets its new number, and the "!" mark and the rate part stay as written. Slot 5 is left
    // empty.
    EXPECT_EQ(open_slot_before(5), 5);
    EXPECT_EQ(slots(), (std::vector<std::string>{"Re1:A=B", "Re2:B=C", "Re3:C=D", "Re4:D=E", "", "Re6:E=F",
                                                 "!Re7:F=G;A=1!off", "Re8:G=H"}));

    set_list({"Re1:A=B", "Re2:B=C", ""});
    build_reaction_free_numbers();
    EXPECT_EQ(open_slot_before(1), 1);  // n = 1 never takes slot 0
    // For n = 1 there is no slot before it, so slot 1 itself is emptied and the rest move up.
    EXPECT_EQ(slots(), (std::vector<std::string>{"", "Re2:A=B", "Re3:B=C"}));

    set_list({"Re1:A=B", "Re2:B=C", "", "Re4:D=E"});
    build_reaction_free_numbers();
    // Slot 3 is free and lies just before 4, so it is returned as it stands.
    EXPECT_EQ(open_slot_before(4), 3);
    set_list({"", "Re2:B=C", "Re3:C=D"});  // every slot above 3 taken: the list doubles first
    build_reaction_free_numbers();
    // Slot 2 is taken and no slot above 3 is free; slot 1 lies below the range that can move. The
    // list doubles from 3 to 6 slots, and Re3 moves to slot 4 as Re4.
    EXPECT_EQ(open_slot_before(3), 3);
    EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY, 6);
    EXPECT_EQ(slots()[3], "Re4:C=D");
}

// A row is the count of used slots up to and including the slot. Slot 3 is on row 2, and the empty
// slot 2 counts only slot 1, giving 1.
TEST(ReactionList, RowsCountTheUsedSlotsAndRestoreDropsTheMark) {
    set_list({"Re1:A=B", "", "!Re3:A=B;A=1"});
    EXPECT_EQ(reaction_row(3), 2);
    EXPECT_EQ(reaction_row(2), 1);
    // Restoring drops the leading "!" and keeps the rest of the line.
    restore_reaction(3);
    EXPECT_EQ(SLOT_LISTS.RE_LIST(3), "Re3:A=B;A=1");
}

// A tab before ";" or "!" is trimmed. The exponent letter of A is lowered, so "1.0E+10" reads
// "1.0e+10". The comment loses its blanks.
TEST(ReactionFields, AListedReactionSplitsIntoTheEditorsFields) {
    auto f = fields_of_entry("Re3:A+B=C\t;A=1.0E+10,Ea=5000\t! note");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->number, "3");
    EXPECT_EQ(f->reaction, "A+B=C");
    EXPECT_EQ(f->a, "1.0e+10");
    EXPECT_EQ(f->ea, "5000");
    EXPECT_EQ(f->comment, "note");
    EXPECT_FALSE(f->use_table);

    // Reading stops at the unknown key X. It and everything after it, B=3 included, join the
    // comment, with one blank before the old comment, so B stays empty.
    f = fields_of_entry("Re4:A=B;A=1,X=2,B=3!old");  // an unknown key goes before the comment
    ASSERT_TRUE(f);
    EXPECT_EQ(f->a, "1");
    EXPECT_EQ(f->b, "");
    EXPECT_EQ(f->comment, "X=2,B=3 old");

    // A=TABLE sets use_table, whatever case the word has.
    f = fields_of_entry("Re5: C = D ; A=TABLE , B=2");  // blanks as a case file may hold them
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->use_table);
    EXPECT_EQ(f->a, "TABLE");  // kept as written, so OK stores the line unchanged
    EXPECT_EQ(f->b, "2");

    // The placeholder line of an empty list gives no fields.
    EXPECT_FALSE(fields_of_entry(" - no reactions specified -"));
}

// Slot 1 is taken and nine are free. KRATE is the only refreshable, and there are no tables.
class ReactionFieldChecks : public ::testing::Test {
protected:
    void SetUp() override {
        set_list({"Re1:A=B;A=1", "", "", "", "", "", "", "", "", ""});
        CASE_PARAMETERS.N_REFRESHABLES = 1;
        CASE_ARRAYS.REFR_NAMES.allocate(1, 1);
        CASE_ARRAYS.REFR_NAMES(1) = "KRATE";
        UI_CASE_ARRAYS.N_TABLES = 0;
    }
    void TearDown() override {
        CASE_PARAMETERS.N_REFRESHABLES = 0;
        CASE_ARRAYS.REFR_NAMES.release();
    }
    // Only the number, the reaction and A are set. Every other field stays at its default.
    static ReactionFields fields(const char* number, const char* reaction, const char* a) {
        ReactionFields f;
        f.number = number;
        f.reaction = reaction;
        f.a = a;
        return f;
    }
};

// Each case stops at its first failed check. For example, "A+B=C-" names the "-" and hands back
// the reaction without it as the field text.
TEST_F(ReactionFieldChecks, ANewReactionIsRefusedWithTheFieldsMessage) {
    struct Case {
        ReactionFields f;
        const char* message;
        int field;
        const char* field_text;
    };
    const Case cases[] = {
        {fields("0", "A=B", "1"), "We need a proper reaction-number", FIELD_NUMBER, "*"},
        {fields("-3", "A=B", "1"), "We need a proper reaction-number", FIELD_NUMBER, "*"},
        {fields("abc", "A=B", "1"), "We need a proper reaction-number", FIELD_NUMBER, "*"},
        {fields("100000", "A=B", "1"), "We need a proper reaction-number", FIELD_NUMBER, "*"},
        {fields("1", "A=B", "1"), "You must choose an unused reaction-number", FIELD_NUMBER, "*"},
        {fields("2", "A+B=", "1"), "The reaction must contain a single \"=\" inside the text\rA+B=", 0, ""},
        {fields("2", "=A+B", "1"), "The reaction must contain a single \"=\" inside the text\r=A+B", 0, ""},
        {fields("2", "A=B=C", "1"), "The reaction must contain a single \"=\" inside the text\rA=B=C", 0, ""},
        {fields("2", "A+B=C-", "1"), "Syntax error - illegal character \"-\"", FIELD_REACTION, "A+B=C"},
        {fields("2", "A=B", ""), "You must fill in a proper A-value", FIELD_A, ""},
        {fields("2", "A=B", "1,5"), "You must fill in a proper A-value", FIELD_A, ""},
        {fields("2", "A=B", "<KRATEX"), "The refreshable \"KRATEX\" is not defined", 0, ""},
    };
    for (const Case& c : cases) {
        const FieldCheck r = check_new_reaction(c.f);
        ASSERT_TRUE(r.rejection) << c.message;
        EXPECT_EQ(r.rejection->message, c.message);
        EXPECT_EQ(r.rejection->field, c.field) << c.message;
        // The field text is compared only when a field is named. A field of 0 means the message
        // alone.
        if (c.field != 0) {
            EXPECT_EQ(r.rejection->field_text, c.field_text) << c.message;
        }
    }
    ReactionFields f = fields("2", "A=B", "1");
    f.ea = "x";
    const FieldCheck r = check_new_reaction(f);
    ASSERT_TRUE(r.rejection);
    EXPECT_EQ(r.rejection->message, "You must fill in a proper EA-value");
    // A bad EA value is reported through the focus, not through the field.
    EXPECT_EQ(r.rejection->focus, FIELD_EA);
    // A blank reaction ends the command instead of returning to a field.
    EXPECT_TRUE(check_new_reaction(fields("2", "  ", "1")).rejection->ends_command);
}

// Empty fields are left out. The values follow as A, then B, with the comment after "!" and no
// blank.
TEST_F(ReactionFieldChecks, ANewReactionBuildsItsLine) {
    ReactionFields f = fields("7", "A+B=C", "1.5e10");
    f.b = "-0.5";
    f.comment = "test";
    FieldCheck r = check_new_reaction(f);
    ASSERT_FALSE(r.rejection);
    EXPECT_EQ(r.number, 7);
    EXPECT_EQ(r.line, "Re7:A+B=C;A=1.5e10,B=-0.5!test");
    r = check_new_reaction(fields("3", "A=B", "<KRATE"));
    // A refreshable reference for A is stored as written.
    EXPECT_EQ(r.line, "Re3:A=B;A=<KRATE");
    // A number beyond the list grows it to that number and 20 more.
    r = check_new_reaction(fields("20", "A=B", "1"));
    ASSERT_FALSE(r.rejection);
    // Number 20 lies past the 10 slots, so the list grows to 20 + 20 = 40.
    EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY, 40);
}

TEST_F(ReactionFieldChecks, AnEditedReactionIsCheckedByItsOwnRules) {
    const RestoreValues restore{"1.0e+10", "", "", ""};
    ReactionFields f = fields("3", "A + B=C", "1");
    FieldCheck r = check_edited_reaction(f, 3, restore);
    ASSERT_TRUE(r.rejection);
    // The message repeats the built line and the text from where parsing failed.
    EXPECT_EQ(r.rejection->message, "Syntax error in the reaction:\rRe3:A + B=C\r- at:  B=C");
    EXPECT_EQ(check_edited_reaction(fields("3", " ", "1"), 3, restore).rejection->message,
              "The reaction may not be empty");
    r = check_edited_reaction(fields("3", "A=B", "1e"), 3, restore);
    EXPECT_EQ(r.rejection->message, "You must fill in a proper A-value");
    // A bad A value hands back the A value the dialog opened with, not the typed text.
    EXPECT_EQ(r.rejection->field_text, "1.0e+10");  // the value the dialog opened with
    r = check_edited_reaction(fields("3", "A=B", "<NOPE"), 3, restore);
    EXPECT_EQ(r.rejection->message, "You must specify a known refreshable parameter");
    EXPECT_EQ(r.rejection->field, FIELD_A);
    // Regression: Q=<KRATE was stored, a line every run refused; a run reads
    // EA, B and Q as numbers.
    for (const char* q : {"<NOPE", "<KRATE"}) {
        f = fields("3", "A=B", "1");
        f.q = q;
        // Q is refused whether the refreshable is known or not.
        r = check_edited_reaction(f, 3, restore);
        ASSERT_TRUE(r.rejection) << q;
        EXPECT_EQ(r.rejection->message, "You must fill in a proper Q-value\rOnly A may name a refreshable parameter");
        EXPECT_EQ(r.rejection->field, FIELD_Q);
    }
    // No rate constant: the next value would be glued onto the reaction text.
    f = fields("3", "A=B", "");
    f.ea = "5000";
    EXPECT_EQ(check_edited_reaction(f, 3, restore).rejection->message, "You must fill in a proper A-value");

    // The parameter's name runs to the end of the rate part for a run: it goes last.
    f = fields("3", "A+B=C", "<KRATE");
    f.ea = "5000";
    f.q = "-2.5e3";
    f.comment = "note";
    r = check_edited_reaction(f, 3, restore);
    ASSERT_FALSE(r.rejection);
    // The order is Ea, then Q, and A comes last, because a reference's name runs to the end of the
    // rate part.
    EXPECT_EQ(r.line, "Re3:A+B=C;Ea=5000,Q=-2.5e3,A=<KRATE!note");
}

// When no table names the reaction, use_table is cleared along with the refusal.
TEST_F(ReactionFieldChecks, AnEditedReactionFromATableNeedsATableNamingIt) {
    ReactionFields f = fields("3", "A=B", "table");
    f.use_table = true;
    FieldCheck r = check_edited_reaction(f, 3, {});
    ASSERT_TRUE(r.rejection);
    EXPECT_EQ(r.rejection->message, "There is no table available for RE3");
    EXPECT_TRUE(r.rejection->clear_table);

    CASE_ARRAYS.TABLE_LINES.allocate(1, 2);
    CASE_ARRAYS.TABLE_LINES(1) = "Rate of re3 (k vs T)";
    CASE_ARRAYS.TABLE_LINES(2) = "300 1e5";
    UI_CASE_ARRAYS.N_TABLES = 1;
    UI_CASE_ARRAYS.TABLE_START.allocate(1, 1);
    UI_CASE_ARRAYS.TABLE_START(1) = 1;
    // The header "Rate of re3 (k vs T)" names reaction 3 whatever the case of its letters. The
    // line keeps A as typed.
    r = check_edited_reaction(f, 3, {});
    ASSERT_FALSE(r.rejection);
    EXPECT_EQ(r.line, "Re3:A=B;A=table");
    UI_CASE_ARRAYS.N_TABLES = 0;
}

}  // namespace
}  // namespace velkaspor

namespace velkaspor {
namespace {

// Rate-table headers follow the reactions an insertion moves up; other
// tables and headers of reactions outside the moved range stay.
TEST(ReactionList, RateTablesFollowTheReactionsThatMoved) {
    // A number may follow "re" after a blank, and the header keeps its case and blanks when
    // renumbered. Headers naming no reaction read 0 and stay as they are.
    struct Case {
        const char* header;
        int reaction;
        const char* as_reaction_8;
    } cases[] = {
        {"TABLE TEMP Re7", 7, "TABLE TEMP Re8"},
        {"table temp re 12 from the handbook", 12, "table temp re 8 from the handbook"},
        {"TABLE TIME TEMP", 0, "TABLE TIME TEMP"},
        {"TABLE TIME TEMP TEMP2", 0, "TABLE TIME TEMP TEMP2"},
        {"TABLE PASTED DATA", 0, "TABLE PASTED DATA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rate_table_reaction(c.header), c.reaction) << c.header;
        EXPECT_EQ(renumbered_rate_table_header(c.header, 8), c.as_reaction_8) << c.header;
    }

    const std::vector<std::string> lines{"TABLE TEMP Re2", "1 1", "TABLE TEMP Re3", "1 1", "TABLE TIME TEMP",
                                         "0 300", "TABLE TEMP Re5", "1 1"};
    CASE_ARRAYS.TABLE_LINES.allocate(1, static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) CASE_ARRAYS.TABLE_LINES(static_cast<int>(i) + 1) = lines[i];
    UiCaseArrays& U = UI_CASE_ARRAYS;
    U.N_TABLES = 4;
    U.TABLE_START.allocate(1, 4);
    for (int t = 1; t <= 4; ++t) U.TABLE_START(t) = 2 * t - 1;
    follow_moved_reactions(3, 4);  // reactions 3 and 4 became 4 and 5
    // Re2 and Re5 lie outside the moved range 3..4, so they stay. The TIME table names no
    // reaction.
    EXPECT_EQ(CASE_ARRAYS.TABLE_LINES(1), "TABLE TEMP Re2");
    EXPECT_EQ(CASE_ARRAYS.TABLE_LINES(3), "TABLE TEMP Re4");
    EXPECT_EQ(CASE_ARRAYS.TABLE_LINES(5), "TABLE TIME TEMP");
    EXPECT_EQ(CASE_ARRAYS.TABLE_LINES(7), "TABLE TEMP Re5");
    // Resets the table count and frees the arrays, so later tests start with no tables.
    U.N_TABLES = 0;
    U.TABLE_START.release();
    CASE_ARRAYS.TABLE_LINES.release();
}

}  // namespace
}  // namespace velkaspor
