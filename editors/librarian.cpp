/*
 * Reads a library file and keeps, in file order, the lines whose compressed text matches the
 * page's keyword, putting the scan's mark before each whose key the case block already holds. The
 * entries go both into the librarian's list and into LIBRARIAN_ENTRIES under the dialog id, and
 * Accept takes its texts from the stored copy. add_from_file chooses the file, fills and shows the
 * librarian and sets its LIBRARIAN_OPEN flag. librarian_items then gives the selected or all
 * entries, merge_by_key or replace_all writes them into the block, and hide_librarian clears the
 * flag again.
 */
#include "editors/librarian.h"

#include <fstream>

#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_line.h"
#include "shell/file_dialogs.h"
#include "shell/messages.h"
#include "shell/shell_state.h"

namespace velkaspor {

namespace {

// The line without blanks and tabs, cut before its comment.
std::string compressed(std::string_view line) { return HEAD(COMPRESS(line), 0, "!"); }

// An empty prefix never matches, so with an empty mark merge_by_key appends every item with "="
// and replace_all keeps every item as it is.
bool starts_with(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::vector<std::string>> read_library_file(const std::string& path, const LibraryScan& scan,
                                                          const LineBlock& block) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> entries;
    std::string line;
    while (std::getline(in, line)) {
        // The stream is binary, so getline leaves the carriage return of a CRLF line in place; it
        // is dropped here before the line is cut.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = cut(line);
        const std::string text = compressed(line);
        if (!CEQUAL(text, scan.keyword)) continue;
        const std::string form = scan.compressed_entries ? COMPRESS(line) : left_adjusted(line);
        // The key is taken from the compressed text at scan.key_from, so blanks inside the file's
        // key do not stop a match; a marked entry is cut again so that the mark does not make it
        // longer than a case line.
        const bool known = find_key(block, line_key(text, scan.key_from), scan.key_from) > 0;
        entries.push_back(known ? cut(scan.mark + form) : form);
    }
    return entries;
}

std::map<int, std::vector<std::string>> LIBRARIAN_ENTRIES;

// operator[] creates an empty list for a dialog id not yet filled, so its librarian yields no
// entries instead of failing.
std::vector<std::string>& librarian_entries(int dialog_id) { return LIBRARIAN_ENTRIES[dialog_id]; }

void fill_librarian(Dialog& lib, const LibrarianForm& form, std::vector<std::string> entries) {
    lib.set_int(form.list_id, 0, Index::Count);
    for (const std::string& e : entries) lib.set_text(form.list_id, e, Index::AddEntry);
    // Accept all depends only on the file's entries; the placeholder that add_from_file may add
    // afterwards reaches the widget but not LIBRARIAN_ENTRIES.
    lib.set_flag(ID_ACCEPT_ALL, !entries.empty(), Index::Enabled);
    librarian_entries(form.dialog_id) = std::move(entries);
}

bool add_from_file(Dialog& page, const LibrarianForm& form, const LineBlock& block) {
    Dialog& lib = *Dialog::find(form.dialog_id);
    const std::string shown = rtrim(lib.get_text(form.file_field).value_or(""));
    // The path shown in the field starts the file dialog, "*.sta" when the field is empty; an
    // empty result is taken as a cancel, and the librarian stays hidden.
    PATHS.LIBRARY_FILE = shown.empty() ? "*.sta" : shown;
    PATHS.LIBRARY_FILE = FIND_FILEW(page.window(), PATHS.LIBRARY_FILE, form.title, form.filter);
    if (PATHS.LIBRARY_FILE.empty()) return false;
    const auto entries = read_library_file(PATHS.LIBRARY_FILE, form.scan, block);
    if (!entries) {
        WARN("Error opening library file: " + rtrim(PATHS.LIBRARY_FILE));
        return false;
    }
    fill_librarian(lib, form, *entries);
    lib.set_text(form.file_field, PATHS.LIBRARY_FILE);
    if (entries->empty() && !form.placeholder.empty()) lib.set_text(form.list_id, form.placeholder, Index::AddEntry);
    lib.show(true);
    // While this flag is set, page_events_held makes the page ignore its events.
    BUSY_FLAGS.LIBRARIAN_OPEN[static_cast<size_t>(form.flag)] = true;
    // Accept starts disabled; dispatch_librarian enables it at the list's first selection change.
    if (form.has_accept) lib.set_flag(ID_ACCEPT, false, Index::Enabled);
    return true;
}

std::vector<std::string> librarian_items(const Dialog& lib, const LibrarianForm& form, bool all) {
    const std::vector<std::string>& entries = librarian_entries(form.dialog_id);
    if (all) return entries;
    std::vector<std::string> items;
    // Positions are 1-based; one past the stored entries, such as the placeholder's 1 in an empty
    // file, is dropped.
    for (int k : lib.selected_entries(form.list_id))
        if (k <= static_cast<int>(entries.size())) items.push_back(entries[static_cast<size_t>(k - 1)]);
    return items;
}

void merge_by_key(const std::vector<std::string>& items, LineBlock block, const LibraryScan& scan) {
    for (const std::string& item : items) {
        if (item.find('=') == std::string::npos || starts_with(item, scan.mark)) continue;
        append_line(block, item);
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    for (const std::string& item : items) {
        if (item.find('=') == std::string::npos || !starts_with(item, scan.mark)) continue;
        const std::string line = item.substr(scan.mark.size());
        // The key that marked the entry: that of the compressed line.
        const int at = find_key(block, line_key(compressed(line), scan.key_from), scan.key_from);
        // A marked item whose key is no longer in the block is dropped, not appended.
        if (at == 0) continue;
        block.lines(at) = cut(line);
        CASE_FLAGS.CASE_MODIFIED = true;
    }
}

void replace_all(const std::vector<std::string>& items, LineBlock block, const std::string& mark) {
    // A file without lines offers no Accept all; should one come, the case keeps its set.
    if (items.empty()) return;
    // The array is reallocated to exactly the number of items, and count, counted up from 0
    // through its reference, ends equal to that number.
    block.lines.release();
    block.lines.allocate(1, static_cast<int>(items.size()));
    block.count = 0;
    for (const std::string& item : items)
        block.lines(++block.count) = cut(starts_with(item, mark) ? item.substr(mark.size()) : item);
}

void hide_librarian(Dialog& lib, const LibrarianForm& form) {
    lib.show(false);
    BUSY_FLAGS.LIBRARIAN_OPEN[static_cast<size_t>(form.flag)] = false;
}

}  // namespace velkaspor
