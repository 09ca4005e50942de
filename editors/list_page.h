// What every data-block list page shares: the event gate, the selection
// rules of Edit and Remove, the edits of the block's line array, the key of
// a line, the split of a "KEY(name)=value!comment" line, and the removal
// queries. A page keeps its own line form, checks and messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casedata/farray.h"
#include "platform/dialog.h"

namespace velkaspor {

// Control ids shared by the list pages.
inline constexpr int ID_EDIT = 1039;
inline constexpr int ID_ADD = 1042;
inline constexpr int ID_ADD_FROM_FILE = 1071;
inline constexpr int ID_REMOVE = 1070;
// Ids of the librarians' buttons and of an editor dialog's results.
inline constexpr int ID_OK = 1;
inline constexpr int ID_CANCEL = 2;
inline constexpr int ID_ACCEPT = 4;
inline constexpr int ID_ACCEPT_ALL = 5;

// A block of case lines: lines(1..count), kept without trailing blanks.
struct LineBlock {
    FArray<std::string>& lines;
    int& count;
};

// True when a page must ignore every event: a run is active, or the page's
// librarian (an index of LIBRARIAN_OPEN, -1 for none) is shown.
bool page_events_held(int librarian = -1);

// The 1-based indexes of the selected entries of a list, in list order.
std::vector<int> selected_entries(const Dialog& d, int list_id);
int entry_count(const Dialog& d, int list_id);
// Edit for exactly one selected entry, Remove for one or more.
void enable_by_selection(Dialog& page, int list_id);
void enable_edit_remove(Dialog& page, bool edit, bool remove);

// Appends one line (cut to a case line) at the end of the block.
void append_line(LineBlock block, std::string_view line);
// Removes the lines at the given 1-based indexes; the others keep their
// order. An emptied block is released.
void remove_lines(LineBlock block, const std::vector<int>& indexes);

// Key of a line: from the 1-based position `from` up to the first "=" after
// it (the rest of the line when there is none), trailing blanks dropped, so
// that keys compare as blank-padded texts.
std::string line_key(std::string_view line, int from);
// Index (1-based) of the first line of the block whose key equals `key`, 0 when none.
int find_key(const LineBlock& block, std::string_view key, int from);

// A line "KEY(name)=value!comment" in its parts; nullopt when it lacks the
// "(" or has no ")=" at least two characters after it.
struct LineFields {
    std::string name, value, comment;
};
std::optional<LineFields> split_line(std::string_view line);
// "KEY(" name ")=" value, then "!" and the comment (leading blanks removed)
// when there is one; cut to a case line.
std::string build_line(std::string_view keyword, std::string_view name, std::string_view value,
                       std::string_view comment);

// The Edit path's refusal of a line without the page's form: warns
// "Illegal format - line removed", removes the line, marks the case changed
// and refreshes the pages.
void remove_illegal_line(LineBlock block, int index);

// After a stored change: the case is modified and the pages are refilled.
void case_changed();

// One query per selected line, quoting it: Yes/No/Yes to all/Cancel while
// further lines follow, Yes/No/Cancel for the last. Returns the confirmed
// lines (Yes to all confirms the rest, Cancel stops).
std::vector<int> confirm_each(const LineBlock& block, const std::vector<int>& selected, std::string_view question);

// An editor dialog ended with neither OK nor Cancel.
void unexpected_action();
// OK goes on; Cancel ends quietly; any other result warns "Unexpected action".
bool editor_accepted(int result);
// A field of a dialog, trailing blanks removed.
std::string field_text(const Dialog& d, int id);

// True when the list shows the block's lines (not only its placeholders).
bool block_shown(const Dialog& page, int list_id, const LineBlock& block);
// The line Edit opens: the first selected entry when the list shows lines;
// 0 when there is none.
int line_to_edit(const Dialog& page, int list_id, const LineBlock& block);

}  // namespace velkaspor
