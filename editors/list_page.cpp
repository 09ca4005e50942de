/*
 * Shared helpers of the data-block list pages. A LineBlock holds references to a case line array
 * and its count, so a copy passed by value still edits the case. The helpers gate a page's events
 * and enable Edit and Remove from the selection. They append, remove, key and sort lines, split
 * and build "KEY(name)=value!comment" lines, and confirm removals line by line. dispatch_page
 * routes a page's list and button events to its PageActions, and dispatch_librarian does the same
 * for a librarian's buttons.
 */
#include "editors/list_page.h"

#include <algorithm>

#include <QApplication>

#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "editors/librarian.h"
#include "engine/ui_services.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

// Each line is the keyword followed by the name. With "P" and "K1" the line is "PK1", whose key
// from position 2 is "K1"; n of 0 leaves the array unallocated and count 0.
NameKeys::NameKeys(std::string_view keyword, const FArray<std::string>& names, int n) {
    if (n > 0) lines.allocate(1, n);
    for (int i = 1; i <= n; ++i) lines(i) = std::string(keyword) + names(i);
    count = n;
}

int find_name(const FArray<std::string>& names, int n, std::string_view name) {
    const std::string wanted = rtrim(name);
    // Trailing blanks are dropped on both sides, so "K1  " finds "K1".
    for (int i = 1; i <= n; ++i)
        if (rtrim(names(i)) == wanted) return i;
    return 0;
}

bool page_events_held(int librarian) {
    if (RUN_ACTIVE) return true;
    // An active run holds every page; otherwise only a page whose librarian flag is set, and -1
    // skips the flag lookup.
    return librarian >= 0 && BUSY_FLAGS.LIBRARIAN_OPEN[static_cast<size_t>(librarian)];
}

int entry_count(const Dialog& d, int list_id) { return d.get_int(list_id, Index::Count).value_or(0); }

void enable_edit_remove(Dialog& page, bool edit, bool remove) {
    page.set_flag(ID_EDIT, edit, Index::Enabled);
    page.set_flag(ID_REMOVE, remove, Index::Enabled);
}

void enable_by_selection(Dialog& page, int list_id) {
    const size_t n = page.selected_entries(list_id).size();
    // No selection disables both, and two or more enable Remove only.
    enable_edit_remove(page, n == 1, n >= 1);
}

void append_line(LineBlock block, std::string_view line) {
    block.lines.resize_keep(block.count + 1);
    block.lines(++block.count) = cut(line);
}

void remove_lines(LineBlock block, const std::vector<int>& indexes) {
    // Counts the block positions found in indexes, so duplicated or out-of-range indexes never
    // lower count by more than the lines removed.
    int gone = 0;
    for (int i = 1; i <= block.count; ++i)
        if (std::find(indexes.begin(), indexes.end(), i) != indexes.end()) ++gone;
    remove_entries(block.lines, block.count, indexes);
    block.count -= gone;
}

// Example: "k1" against "k10" compares the pad blank (32) with "0" (48), so "k1" is not greater;
// "AB " equals "AB".
bool padded_greater(std::string_view a, std::string_view b) {
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (ca != cb) return ca > cb;
    }
    return false;
}

// n of 0 or 1 does nothing. greater is asked again after each swap, because position i then holds
// another entry.
void exchange_sort(int n, const std::function<bool(int, int)>& greater, const std::function<void(int, int)>& swap) {
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (greater(i, j)) swap(i, j);
}

// Qt keeps override cursors on a stack, so nested WaitCursor objects each undo only their own.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

std::string& current_formula(FormulaPane pane) { return PAGE_FLAGS.CURRENT_FORMULA[static_cast<size_t>(pane)]; }

void draw_formula(Dialog& page, std::string_view formula) {
    HOOKS.DRAWEXPRESSION(page, ID_FORMULA_PANE, is_blank(formula) ? std::string(" ") : std::string(formula));
}

bool tab_is_shown(TabPosition tab) {
    const int position = WINDOW_STATE.TAB_POSITIONS[static_cast<size_t>(tab)];
    // A position of 0 means the section has no tab, so it is never shown, even when SELECTED_TAB
    // is 0.
    return position > 0 && position == WINDOW_STATE.SELECTED_TAB;
}

void reselect_entry(Dialog& page, int list_id, int k) {
    // A k of 0 or less, nothing selected before the refill, leaves the list as it is.
    if (k <= 0) return;
    page.set_flag(list_id, true, k + 1);
    page.set_flag(list_id, false, k + 1);
    page.set_flag(list_id, true, k);
    enable_by_selection(page, list_id);
}

std::string line_key(std::string_view line, int from) {
    // Example: line_key("CON(A) = 3", 1) gives "CON(A)". Every line shorter than from gets the
    // empty key, so these all match one another.
    if (from < 1 || static_cast<size_t>(from) > line.size()) return {};
    std::string_view rest = line.substr(static_cast<size_t>(from - 1));
    return rtrim(rest.substr(0, rest.find('=')));
}

int find_key(const LineBlock& block, std::string_view key, int from) {
    for (int i = 1; i <= block.count; ++i)
        if (line_key(block.lines(i), from) == key) return i;
    return 0;
}

std::optional<LineFields> split_line(std::string_view line) {
    LineFields f;
    // Example: "CON(A)  = 5 ! note" gives name "A", value " 5" and comment " note"; only trailing
    // blanks are dropped here.
    const size_t bang = line.find('!');
    if (bang != std::string_view::npos) {
        f.comment = rtrim(line.substr(bang + 1));
        line = line.substr(0, bang);
    }
    const size_t a = line.find('(');
    if (a == std::string_view::npos) return std::nullopt;
    // The ")" that ends the name is the first one followed by "=", blanks
    // allowed between them: the save file sets its "=" signs in one column.
    size_t b = a, equals = std::string_view::npos;
    // A ")" not followed by "=" is skipped: in "CON(f(x))=1" the first ")" is followed by ")", so
    // the name is "f(x)".
    while ((b = line.find(')', b + 1)) != std::string_view::npos) {
        equals = line.find_first_not_of(" \t", b + 1);
        if (equals != std::string_view::npos && line[equals] == '=') break;
    }
    // No ")=" leaves b at npos; "CON()=1" is refused as well, since its name would be empty.
    if (b == std::string_view::npos || b <= a + 1) return std::nullopt;
    f.name = rtrim(line.substr(a + 1, b - a - 1));
    f.value = rtrim(line.substr(equals + 1));
    return f;
}

std::string build_line(std::string_view keyword, std::string_view name, std::string_view value,
                       std::string_view comment) {
    // Example: ("CON(", "A ", "5", " note") gives "CON(A)=5!note".
    std::string line = std::string(keyword) + rtrim(name) + ")=" + std::string(value);
    if (!is_blank(comment)) line = rtrim(line) + "!" + trim(comment);
    return line;
}

void offer_to_remove_illegal_line(LineBlock block, int index) {
    if (!ASK_NY("Illegal format - the line cannot be edited:\r" + rtrim(block.lines(index)) +
                "\rDo you want to remove it?"))
        return;
    remove_lines(block, {index});
    case_changed();
}

void case_changed() {
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
}

std::vector<int> confirm_each(const LineBlock& block, const std::vector<int>& selected, std::string_view question,
                              QueryForm form) {
    std::vector<int> confirmed;
    bool all = false;
    // Out-of-range lines are skipped without a query. Any answer other than C, N or A counts as
    // Yes. Example: three lines, with A for the second, confirm the second and the third, and the
    // third is not asked.
    for (size_t k = 0; k < selected.size(); ++k) {
        const int line = selected[k];
        if (line < 1 || line > block.count) continue;
        if (!all) {
            const std::string text = std::string(question) + block.lines(line);
            const bool offer_all = form.yes_to_all && (form.to_the_last || k + 1 < selected.size());
            const char answer = offer_all ? ASK_NYAC(text) : ASK_NYC(text);
            if (answer == 'C') break;
            if (answer == 'N') continue;
            all = answer == 'A';
        }
        confirmed.push_back(line);
    }
    return confirmed;
}

void unexpected_action() { WARN("Unexpected action"); }

bool editor_accepted(int result) {
    if (result == ID_OK) return true;
    if (result != ID_CANCEL) unexpected_action();
    return false;
}

std::string field_text(const Dialog& d, int id) { return rtrim(d.get_text(id).value_or("")); }

void dispatch_page(Dialog& page, int list_id, int id, Event kind, const PageActions& actions) {
    // Any other event on the list goes to unexpected.
    if (id == list_id) {
        if (kind == Event::SelectionChange) actions.select(page);
        else if (kind == Event::DoubleClick) actions.edit(page);
        else actions.unexpected();
        return;
    }
    if (kind != Event::Click) return actions.unexpected();
    const std::function<void(Dialog&)>* action = nullptr;
    switch (id) {
        case ID_ADD: action = &actions.add; break;
        case ID_EDIT: action = &actions.edit; break;
        case ID_REMOVE: action = &actions.remove; break;
        case ID_SORT: action = &actions.sort; break;
        case ID_ADD_FROM_FILE: action = &actions.add_from_file; break;
        default: break;
    }
    // An id without a button here, or a button whose action is empty, warns with not_programmed.
    if (action != nullptr && *action) return (*action)(page);
    WARN(actions.not_programmed);
}

void dispatch_librarian(Dialog& lib, const LibrarianForm& form, int id, Event kind,
                        const std::function<void(Dialog&, bool all)>& accept) {
    switch (id) {
        case ID_CANCEL: return hide_librarian(lib, form);
        case ID_ACCEPT:
        case ID_ACCEPT_ALL: return accept(lib, id == ID_ACCEPT_ALL);
        default:
            // On the list, events other than a selection change are ignored, and Accept all is not
            // touched here.
            if (id != form.list_id) return WARN("Not yet programmed");
            if (kind == Event::SelectionChange) lib.set_flag(ID_ACCEPT, true, Index::Enabled);
    }
}

bool block_shown(const Dialog& page, int list_id, const LineBlock& block) {
    return entry_count(page, list_id) > 0 && block.count > 0;
}

int line_to_edit(const Dialog& page, int list_id, const LineBlock& block) {
    if (!block_shown(page, list_id, block)) return 0;
    const std::vector<int> picked = page.selected_entries(list_id);
    // A selection past block.count, such as a placeholder entry, gives 0.
    return picked.empty() || picked.front() > block.count ? 0 : picked.front();
}

}  // namespace velkaspor
