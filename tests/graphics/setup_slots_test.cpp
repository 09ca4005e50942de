// The slot lists of the Graphics Setup page without windows: entries,
// numbers, growth, free numbers and the Insert move.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/slot_lists.h"
#include "plotdata/setup_slots.h"

namespace velkaspor {
namespace {

using Lines = std::vector<std::string>;

// PE_LIST holds LINES as slots 1, 2, ... (blank strings are free slots).
void set_pe_list(const Lines& lines) {
    // Sets the capacity to exactly the number of lines, so a list without blanks is full.
    SlotLists& S = SLOT_LISTS;
    S.PE_LIST_CAPACITY = static_cast<int>(lines.size());
    S.PE_LIST.allocate(1, S.PE_LIST_CAPACITY);
    for (int i = 1; i <= S.PE_LIST_CAPACITY; ++i) S.PE_LIST(i) = lines[static_cast<size_t>(i - 1)];
}

// Reads every slot up to the capacity, blanks included.
Lines pe_list() {
    Lines lines;
    for (int i = 1; i <= SLOT_LISTS.PE_LIST_CAPACITY; ++i) lines.push_back(SLOT_LISTS.PE_LIST(i));
    return lines;
}

// An entry's number is the digits between a two-letter prefix and the colon, with spaces allowed
// around them; no digits, no colon, a one-letter prefix or a character before the prefix give no
// number.
TEST(SetupSlots, EntryNumbers) {
    const struct {
        const char* entry;
        std::optional<int> number;
    } cases[] = {
        {"PE3:\tA", 3},          {"DF12:\tfile.csv", 12}, {"PE 7 :A", 7},
        {"PE:A", std::nullopt},  {"P:A", std::nullopt},   {"PEx:A", std::nullopt},
        {"PE3 A", std::nullopt}, {"!PE3:A", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(slot_entry_number(c.entry), c.number) << c.entry;
}

TEST(SetupSlots, PlotExpressionLinesAndEntries) {
    // Expression and comment are trimmed, and a blank comment leaves out the "!".
    EXPECT_EQ(plot_expression_line(3, "  A+2*B  ", "  total A"), "PE3:A+2*B!total A");
    EXPECT_EQ(plot_expression_line(12, "A", "   "), "PE12:A");
    std::string expression, comment;
    split_plot_expression("PE3:A+2*B!total A", expression, comment);
    EXPECT_EQ(expression, "A+2*B");
    EXPECT_EQ(comment, "total A");
    split_plot_expression("PE4: C / D ", expression, comment);
    EXPECT_EQ(expression, "C / D");
    EXPECT_EQ(comment, "");
    // List entries put a tab after the label and a tab before "! "; the text after the colon is
    // not trimmed, so PE4's leading space stays.
    EXPECT_EQ(pe_list_entry("PE3:A+2*B!total A"), "PE3:\tA+2*B\t! total A");
    EXPECT_EQ(pe_list_entry("PE4: C"), "PE4:\t C");
}

// free_pe_numbers returns the first free number and lists all free numbers in FREE_PE_NUMBERS,
// padded with zeros up to the capacity; only a list with no free slot grows, by doubling, and an
// empty list becomes one slot.
TEST(SetupSlots, FreeNumbersGrowByDoublingOnlyWhenFull) {
    const struct {
        Lines slots;
        int first_free;
        int capacity;
        std::vector<int> free;
    } cases[] = {
        {{}, 1, 1, {1}},
        {{"PE1:A", "PE2:B", "", "PE4:D"}, 3, 4, {3, 0, 0, 0}},
        {{"PE1:A", "PE2:B", "PE3:C", "PE4:D"}, 5, 8, {5, 6, 7, 8, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        set_pe_list(c.slots);
        EXPECT_EQ(free_pe_numbers(), c.first_free);
        EXPECT_EQ(SLOT_LISTS.PE_LIST_CAPACITY, c.capacity);
        std::vector<int> free;
        for (int i = 1; i <= c.capacity; ++i) free.push_back(GRAPHICS_SLOTS.FREE_PE_NUMBERS(i));
        EXPECT_EQ(free, c.free);
        // N_FREE_NUMBERS counts the nonzero entries: 1, 1 and 4 in the three cases.
        EXPECT_EQ(SLOT_LISTS.N_FREE_NUMBERS, static_cast<int>(std::count_if(free.begin(), free.end(), [](int n) { return n > 0; })));
    }
    // The last case's list of four grew to eight, and its old lines stay in their slots.
    EXPECT_EQ(SLOT_LISTS.PE_LIST(4), "PE4:D");  // growth keeps the lines
}

// make_room_before(n, last) returns the number for a new entry in front of slot n and sets last to
// the highest old number it moved, or 0 if none. In the first case C moves into the free slot 4
// and B into 3, relabelled with their comments kept; in the second, slot 1 is already free; in the
// third, the full list grows to four first.
TEST(SetupSlots, InsertMovesUpToTheNextFreeSlot) {
    const struct {
        Lines before;
        int in_front_of;
        int number;
        int last_moved;
        Lines after;
    } cases[] = {
        {{"PE1:A", "PE2:B!b", "PE3:C", "", "PE5:E"}, 2, 2, 3, {"PE1:A", "", "PE3:B!b", "PE4:C", "PE5:E"}},
        {{"", "PE2:B", "PE3:C"}, 2, 1, 0, {"", "PE2:B", "PE3:C"}},
        {{"PE1:A", "PE2:B"}, 1, 1, 2, {"", "PE2:A", "PE3:B", ""}},
    };
    for (const auto& c : cases) {
        set_pe_list(c.before);
        int last = -1;
        EXPECT_EQ(make_room_before(c.in_front_of, last), c.number);
        EXPECT_EQ(last, c.last_moved);
        EXPECT_EQ(pe_list(), c.after);
    }
}

// Fault guarded: an Insert moved the expressions up without the commands
// that name them, which then plotted and compared other expressions.
TEST(SetupSlots, RenumberingFollowsTheMovedExpressionsInEveryCommand) {
    // renumber_expression_references(2, 3) raises PE2 and PE3 by one, matching the move in the
    // first Insert case above.
    CaseArrays& A = CASE_ARRAYS;
    CaseParameters& P = CASE_PARAMETERS;
    const Lines plots{"PLOT(TIME;PE1,PE2,PE3,PE12) ! PE2 stays in the title", "PLOT(PE3;PE4:YLOG)", "PLOT(TIME;DF1(2))"};
    const Lines after{"PLOT(TIME;PE1,PE3,PE4,PE12) ! PE2 stays in the title", "PLOT(PE4;PE4:YLOG)",
                      "PLOT(TIME;DF1(2))"};
    A.PLOT_LINES.allocate(1, 3);
    for (int i = 1; i <= 3; ++i) A.PLOT_LINES(i) = plots[static_cast<size_t>(i - 1)];
    P.N_PLOT_COMMANDS = 3;
    A.SSD_LINES.allocate(1, 2);
    A.SSD_LINES(1) = "SSD(DF1,PE3) ! fit";
    A.SSD_LINES(2) = "SSD(DF2,PE1)";
    P.N_SSD_COMMANDS = 2;
    renumber_expression_references(2, 3);
    // Names are renumbered wherever they stand, the x name included, so PLOT(PE3;PE4:YLOG) becomes
    // PE4 twice, while PE1, PE12, data-file names and the comment are untouched.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(A.PLOT_LINES(i), after[static_cast<size_t>(i - 1)]);
    // SSD commands follow the same rule, and their comments are kept.
    EXPECT_EQ(A.SSD_LINES(1), "SSD(DF1,PE4) ! fit");
    EXPECT_EQ(A.SSD_LINES(2), "SSD(DF2,PE1)");
}

TEST(SetupSlots, DataFileListsGrowTogetherAndKeepTheirSlots) {
    SlotLists& S = SLOT_LISTS;
    S.DF_LIST_CAPACITY = 0;
    // Starts with all six data-file arrays released and capacity 0.
    for (auto* l : {&S.DF_LABELS, &S.DF_FILES, &S.DF_COMMENTS, &S.DF_HEADERS}) l->release();
    S.DF_NROWS.release();
    S.DF_NCOLS.release();
    // With no slots, the first free number is 1.
    EXPECT_EQ(free_df_numbers(), 1);
    // The file does not exist; the sink ignores whatever is reported, and the slot is filled
    // anyway, with the comment trimmed.
    fill_data_file_slot(1, "no_such_file.csv", "  first", [](const std::string&) {});
    EXPECT_EQ(S.DF_LABELS(1), "DF1:no_such_file.csv");
    EXPECT_EQ(S.DF_COMMENTS(1), "first");
    EXPECT_EQ(free_df_numbers(), 2);
    // The six arrays grow together, each to the new capacity of two.
    ASSERT_EQ(S.DF_LIST_CAPACITY, 2);
    for (int n : {S.DF_FILES.ubound(), S.DF_COMMENTS.ubound(), S.DF_HEADERS.ubound(), S.DF_NROWS.ubound(),
                  S.DF_NCOLS.ubound()})
        EXPECT_EQ(n, 2);
    EXPECT_EQ(S.DF_FILES(1), "no_such_file.csv");
    EXPECT_EQ(S.DF_LABELS(2), "");
    EXPECT_EQ(S.DF_NROWS(2), 0);
    // highest_data_file goes by the labels: dropping slot 1 blanks its label and the result falls
    // to 0, while its file name stays in DF_FILES.
    EXPECT_EQ(highest_data_file(), 1);
    EXPECT_EQ(df_list_entry(1), "DF1:\tno_such_file.csv\t! first");
    drop_data_file_slot(1);
    EXPECT_EQ(highest_data_file(), 0);
    EXPECT_EQ(S.DF_FILES(1), "no_such_file.csv");  // kept, unread while the label is blank
}

}  // namespace
}  // namespace velkaspor
