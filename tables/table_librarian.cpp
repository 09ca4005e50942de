/*
 * Lets the user pick a standard or case file, lists each header line followed by two numbers, and
 * copies the chosen tables into the case's table store. OPEN_TABLE_LIBRARIAN fills the dialog list
 * and remembers the path in PATHS.LIBRARY_FILE. On Accept or Accept all, accept rereads that file
 * and walks it forward once for the chosen entries in list order. It then calls DEFRAG_TABLES,
 * marks the case modified and clears the table selection.
 */
#include "tables/table_librarian.h"

#include <QApplication>
#include <QWidget>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "casedata/fixed_text.h"
#include "casedata/free_values.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_tables.h"
#include "casemodel/ui_case_arrays.h"
#include "engine/ui_services.h"
#include "shell/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/windows.h"
#include "tables/table_store.h"
#include "tables/table_text.h"
#include "tables/tables_page.h"

namespace velkaspor {
namespace {

constexpr int PATH_FIELD = 1439, LIST = 1438, ACCEPT = 4, ACCEPT_ALL = 5, CLOSE = 2;
// The existing-table mark ("¤") and the blanks of an unmarked entry.
constexpr const char* MARK = "\u00A4 ";
// An unmarked entry starts with two blanks; take_entry drops one and left-adjusts the rest, just
// as it drops the mark character and left-adjusts the blank after it.
constexpr const char* NO_MARK = "  ";

Dialog& librarian() { return DLG(TABLE_LIBRARIAN_DIALOG); }
bool& open_flag() { return BUSY_FLAGS.TABLE_DIALOGS_OPEN[TABLE_LIBRARIAN_OPEN]; }

// The file's lines, each as its first 80 characters; nullopt when unreadable.
std::optional<std::vector<std::string>> read_lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(cut(line, TABLE_TEXT_WIDTH));
    }
    return lines;
}

std::string normalised(std::string header) {
    FIX_HD(header);
    return cut(header, TABLE_TEXT_WIDTH);
}

bool is_header(const std::string& line) {
    // The sixth character must be a blank, so "TABLETIME" is not taken as a header here.
    std::string head = pad(line, 6).substr(0, 6);
    CAPS(head);
    return head == "TABLE ";
}

// Whether two numbers follow the header at line I (0-based), on one line or
// on two; AT is put past the lines the attempt used.
bool two_numbers_follow(const std::vector<std::string>& lines, size_t i, size_t& at) {
    at = i + 1;
    double v[2];
    if (at >= lines.size()) return false;
    // Two values on the first line succeed at once; otherwise one value there and one on the next
    // line also count, e.g. "0.5" then "300", while a first line with no value fails.
    if (read_free_values(lines[at], 2, v)) return ++at, true;
    if (!read_free_values(lines[at], 1, v)) return ++at, false;
    ++at;
    if (at >= lines.size()) return false;
    return read_free_values(lines[at++], 1, v);
}

bool may_replace(const std::string& header) {
    for (int i = 1; i <= table_count(); ++i) {
        const std::string stored = normalised(table_header(i));
        if (stored == header) return true;
        // Any two temperature programmes count as rivals whatever their columns, so "TABLE TIME
        // TEMP TEMP2" in the file is marked when the case holds "TABLE TIME TEMP".
        if (stored.rfind("TABLE TIME", 0) == 0 && header.rfind("TABLE TIME", 0) == 0) return true;
    }
    return false;
}

void repaint_all() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->update();
}

bool first_reads_as_real(const std::string& line) { return first_free_real(line).has_value(); }

// Takes one listed entry from the file from line AT on; an entry whose
// header is not found again is skipped (the file is then at its end).
void take_entry(const std::string& entry, const std::vector<std::string>& lines, size_t& at) {
    const bool marked = entry.rfind("\u00A4", 0) == 0;
    const std::string H = normalised(left_adjusted(entry.substr(marked ? std::string("\u00A4").size() : 1)));
    while (at < lines.size() && normalised(lines[at]) != H) ++at;
    if (at >= lines.size()) return;
    ++at;
    std::vector<std::string> entries;
    for (; at < lines.size(); ++at) {
        const std::string& l = lines[at];
        // The run of entries ends at a line starting with T or t, as the next header does, or at a
        // line whose first field does not read as a real number.
        if (!l.empty() && (l[0] == 'T' || l[0] == 't')) break;
        if (!first_reads_as_real(l)) break;
        entries.push_back(l);
    }
    if (marked) {
        // Each stored table of this header is taken out after its own Yes, and i advances only
        // past a non-matching header; a No returns before appending, keeping removals already
        // made.
        for (int i = 1; i <= table_count();) {
            if (normalised(table_header(i)) != H) {
                ++i;
                continue;
            }
            if (!ASK_YN(rtrim(H) + " ready to be replaced?")) return;
            take_table_out(i);
        }
    }
    append_table(H, entries);
}

void accept(bool all) {
    Dialog& d = librarian();
    d.show(false);
    const std::string path = rtrim(PATHS.LIBRARY_FILE);
    const std::optional<std::vector<std::string>> lines = read_lines(path);
    if (!lines) {
        WARN_0("Error reopening the file: " + path);
        open_flag() = false;
        return;
    }
    std::vector<int> chosen;
    if (all) {
        for (int k = 1; k <= d.get_int(LIST, Index::Count).value_or(0); ++k) chosen.push_back(k);
    } else {
        chosen = d.selected_entries(LIST);
    }
    size_t at = 0;
    // One AT is shared by all entries; this works because the list was built by a forward scan and
    // keeps file order.
    for (int k : chosen) take_entry(d.get_text(LIST, k).value_or(""), *lines, at);
    DEFRAG_TABLES();
    CASE_FLAGS.CASE_MODIFIED = true;
    open_flag() = false;
    PAGE_FLAGS.SELECTED_TABLE = 0;
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace

void OPEN_TABLE_LIBRARIAN() {
    const std::string proposal = is_blank(PATHS.LIBRARY_FILE) ? "*.sta" : PATHS.LIBRARY_FILE;
    const std::string path = rtrim(FIND_FILEW(DLG(TABLES_PAGE).window(), proposal,
                                              "Table extraction - select file with table(s)",
                                              "Standard file or case file (*.sta;*.vkc;*.dat)|*.sta;*.vkc;*.dat|all files|*.*||"));
    if (path.empty()) return;
    const std::optional<std::vector<std::string>> lines = read_lines(path);
    if (!lines) {
        WARN("Error opening library file: " + path);
        return;
    }
    PATHS.LIBRARY_FILE = path;
    Dialog& d = librarian();
    d.set_text(PATH_FIELD, path);
    d.set_int(LIST, 0, Index::Count);
    int found = 0;
    for (size_t i = 0; i < lines->size();) {
        size_t next = i + 1;
        // two_numbers_follow moves NEXT past the lines it tried; a found header resets it to i + 1
        // below, while a header without numbers keeps that advance.
        if (is_header((*lines)[i]) && two_numbers_follow(*lines, i, next)) {
            const std::string header = normalised((*lines)[i]);
            d.set_text(LIST, (may_replace(header) ? MARK : NO_MARK) + header, Index::AddEntry);
            ++found;
            // The numbers read belong to the table: the scan goes on with them.
            next = i + 1;
        }
        i = next;
    }
    if (found == 0) {
        WARN("The file " + path + " contains no tables");
        return;
    }
    d.show(true);
    open_flag() = true;
}

void TABLE_LIBRARIAN(Dialog& DLG, int ID, Event KIND) {
    // While a run is active every event is ignored, the repaint included.
    if (RUN_ACTIVE.load()) return;
    // Accept is enabled only once the list selection changes.
    if (ID == LIST && KIND == Event::SelectionChange) DLG.set_flag(ACCEPT, true, Index::Enabled);
    else if (ID == CLOSE) {
        DLG.show(false);
        open_flag() = false;
    } else if (ID == ACCEPT || ID == ACCEPT_ALL) {
        accept(ID == ACCEPT_ALL);
    }
    repaint_all();
}

}  // namespace velkaspor
