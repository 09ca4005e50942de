// What every data-block list page shares: the event gate, the selection
// rules of Edit and Remove, the edits of the block's line array, the key of
// a line, the split of a "KEY(name)=value!comment" line, and the removal
// queries. A page keeps its own line form, checks and messages.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casedata/farray.h"
#include "platform/dialog.h"
#include "shell/shell_state.h"

namespace velkaspor {

struct LibrarianForm;

// Control ids shared by the list pages.
inline constexpr int ID_EDIT = 1039;
inline constexpr int ID_ADD = 1042;
inline constexpr int ID_ADD_FROM_FILE = 1071;
inline constexpr int ID_REMOVE = 1070;
inline constexpr int ID_SORT = 1081;
// The formula pane of the pages that draw their entries, and its Save button.
inline constexpr int ID_FORMULA_PANE = 1016;
inline constexpr int ID_SAVE_FORMULA = 1074;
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

// A block held as names (refreshable parameters, symbolic constants) seen
// as lines whose key from the second character is the name: what a
// librarian marks its entries against.
struct NameKeys {
    FArray<std::string> lines;
    int count = 0;
    NameKeys(std::string_view keyword, const FArray<std::string>& names, int n);
    LineBlock block() { return {lines, count}; }
};
// Index (1-based) of the first of names 1..n equal to `name`, 0 when none.
int find_name(const FArray<std::string>& names, int n, std::string_view name);

// True when a page must ignore every event: a run is active, or the page's
// librarian (an index of LIBRARIAN_OPEN, -1 for none) is shown.
bool page_events_held(int librarian = -1);

int entry_count(const Dialog& d, int list_id);
// Edit for exactly one selected entry, Remove for one or more.
void enable_by_selection(Dialog& page, int list_id);
void enable_edit_remove(Dialog& page, bool edit, bool remove);

// Appends one line (cut to a case line) at the end of the block.
void append_line(LineBlock block, std::string_view line);
// Removes the lines at the given 1-based indexes; the others keep their
// order. An emptied block is released.
void remove_lines(LineBlock block, const std::vector<int>& indexes);

// Array elements 1..count: one appended, or those at `indexes` removed
// (the others keep their order, an emptied array is released). The caller
// keeps the count.
template <class T>
void append_entry(FArray<T>& a, int count, T value) {
    a.resize_keep(count + 1);
    a(count + 1) = std::move(value);
}
template <class T>
void remove_entries(FArray<T>& a, int count, const std::vector<int>& indexes) {
    std::vector<T> kept;
    for (int i = 1; i <= count; ++i)
        if (std::find(indexes.begin(), indexes.end(), i) == indexes.end()) kept.push_back(std::move(a(i)));
    if (kept.empty()) return a.release();
    a.allocate(1, static_cast<int>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i) a(static_cast<int>(i) + 1) = std::move(kept[i]);
}

// Texts compared as blank-padded fields, character by character on their
// codes: "k1" before "k10", upper-case letters before lower-case ones.
bool padded_greater(std::string_view a, std::string_view b);
// The pages' Sort: for i = 1..n-1 and j = i+1..n, entries i and j change
// places when `greater(i, j)`. Not stable; this exact loop settles the
// order of entries that compare equal.
void exchange_sort(int n, const std::function<bool(int, int)>& greater, const std::function<void(int, int)>& swap);

// The wait cursor for as long as the object lives.
struct WaitCursor {
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The formula a page's pane shows (CURRENT_FORMULA), and its drawing into
// the pane of the page: a blank formula draws an empty pane.
std::string& current_formula(FormulaPane pane);
void draw_formula(Dialog& page, std::string_view formula);
// True while the tab of that section is the one shown.
bool tab_is_shown(TabPosition tab);
// Selects entry k of a list again after a refill and brings it into view
// (the entry after it first, so that both are shown); no event reaches the
// page, but Edit and Remove follow the selection shown.
void reselect_entry(Dialog& page, int list_id, int k);

// Key of a line: from the 1-based position `from` up to the first "=" after
// it (the rest of the line when there is none), trailing blanks dropped, so
// that keys compare as blank-padded texts.
std::string line_key(std::string_view line, int from);
// Index (1-based) of the first line of the block whose key equals `key`, 0 when none.
int find_key(const LineBlock& block, std::string_view key, int from);

// A line "KEY(name)=value!comment" in its parts (blanks may stand between
// the ")" and the "="); nullopt when it lacks the "(" or has no ")=" at
// least two characters after it.
struct LineFields {
    std::string name, value, comment;
};
std::optional<LineFields> split_line(std::string_view line);
// "KEY(" name ")=" value, then "!" and the comment (leading blanks removed)
// when there is one; whole, the caller sees that it fits a case line.
std::string build_line(std::string_view keyword, std::string_view name, std::string_view value,
                       std::string_view comment);

// The Edit path's refusal of a line without the page's form: quotes the
// line and asks whether to remove it (default No); on Yes removes it, marks
// the case changed and refreshes the pages.
void offer_to_remove_illegal_line(LineBlock block, int index);

// After a stored change: the case is modified and the pages are refilled.
void case_changed();

// One query per selected line, quoting it: Yes/No/Yes to all/Cancel while
// further lines follow, Yes/No/Cancel for the last. Returns the confirmed
// lines (Yes to all confirms the rest, Cancel stops).
// With `yes_to_all` false every query is Yes/No/Cancel; with `to_the_last`
// the last one offers Yes to all too.
struct QueryForm {
    bool yes_to_all = true;
    bool to_the_last = false;
};
std::vector<int> confirm_each(const LineBlock& block, const std::vector<int>& selected, std::string_view question,
                              QueryForm form = {});

// An editor dialog ended with neither OK nor Cancel.
void unexpected_action();
// OK goes on; Cancel ends quietly; any other result warns "Unexpected action".
bool editor_accepted(int result);
// A field of a dialog, trailing blanks removed.
std::string field_text(const Dialog& d, int id);

// What a list page does for its list and buttons: a selection change, a
// double click (Edit) and a click on a shared button id go to the page's
// actions; an empty action is a button the page does not have.
struct PageActions {
    std::function<void(Dialog&)> select, add, edit, remove, sort, add_from_file;
    std::string not_programmed = "Not yet programmed";   // a click on another control
    std::function<void()> unexpected = unexpected_action;  // another event kind
};
void dispatch_page(Dialog& page, int list_id, int id, Event kind, const PageActions& actions);
// What a librarian with Accept, Accept all and Close does: Close hides it,
// Accept and Accept all go to `accept` (true for all), a selection change
// of its list enables Accept.
void dispatch_librarian(Dialog& lib, const LibrarianForm& form, int id, Event kind,
                        const std::function<void(Dialog&, bool all)>& accept);

// True when the list shows the block's lines (not only its placeholders).
bool block_shown(const Dialog& page, int list_id, const LineBlock& block);
// The line Edit opens: the first selected entry when the list shows lines;
// 0 when there is none.
int line_to_edit(const Dialog& page, int list_id, const LineBlock& block);

}  // namespace velkaspor
