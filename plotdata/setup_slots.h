// The plot-expression and data-file slot lists as the Graphics Setup page
// edits them: list entries, item numbers, growth, free numbers, the Insert
// move and the filling of a data-file slot. No window is needed, so the
// page refresh and the tests use these directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "casedata/farray.h"
#include "plotdata/warn_sink.h"

namespace velkaspor {

// What the editors of the page hold while a command runs.
struct GraphicsSlotState {
    FArray<int> FREE_PE_NUMBERS;  // free plot-expression numbers, ascending, then zeros
    FArray<int> FREE_DF_NUMBERS;  // free data-file numbers, ascending, then zeros
    int CURRENT_DF = 0;           // the data file being worked on
};
extern GraphicsSlotState GRAPHICS_SLOTS;

inline constexpr int FORMULA_TEXT_WIDTH = 1000;  // the text a formula pane shows

// The number of a list entry "PE12:..." or "DF3:...": the text from its
// third character up to its first ":"; nullopt when that is no integer.
std::optional<int> slot_entry_number(std::string_view entry);

// List entries of the Graphics Setup page. A plot-expression line
// "PE3:A+2*B!total A" shows as "PE3:<tab>A+2*B<tab>! total A"; data file n
// as "DF2:<tab>file" with "<tab>! comment" when it has one.
std::string pe_list_entry(std::string_view line);
std::string df_list_entry(int n);

// A plot-expression line "PE3:A+2*B!total A" from its parts, whole; a
// blank comment leaves out the "!".
std::string plot_expression_line(int number, std::string_view expression, std::string_view comment);
// The expression (after the first ":", up to the first "!") and the comment
// (after that "!") of a plot-expression line, both left-adjusted.
void split_plot_expression(std::string_view line, std::string& expression, std::string& comment);

// Grow the lists to NEWCAP slots, keeping the used ones; never shrink.
void REALLOCATE_PE_LIST(int NEWCAP);
void REALLOCATE_DF_LIST(int NEWCAP);
// Rebuild the free-number list, growing the slot list by doubling first
// when it has no free slot; the first free number.
int free_pe_numbers();
int free_df_numbers();

// Makes room for a new plot expression in front of expression N: N - 1 when
// that slot is free, else N after moving N up to the next free slot by one
// (growing when there is none). Returns the new expression's number; LAST
// becomes the last expression moved (0 when none moved).
int make_room_before(int N, int& LAST);
// After expressions FIRST to LAST moved up by one: the plot commands and
// comparison commands name them by their new numbers (comments untouched).
void renumber_expression_references(int FIRST, int LAST);
// N_PLOT_EXPRESSIONS becomes the number of plot expressions the list holds.
void count_plot_expressions();

// Slot N of the data-file lists takes FILE and COMMENT, and the header and
// counts ANALYZE_DF finds for the file.
void fill_data_file_slot(int N, const std::string& file, std::string_view comment, const WarnSink& warn);
// Frees slot N: blank label and header, no rows or columns; the file name
// and comment stay, unread while the label is blank.
void drop_data_file_slot(int N);
// The highest data-file number in use (0 when none): the comparison setup
// lists the data files up to it.
int highest_data_file();

}  // namespace velkaspor
