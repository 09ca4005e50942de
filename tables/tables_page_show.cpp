// What the page refresh shows on the Tabular Data page, and the clipboard's
// text put into a file for the clipboard import.
#include <algorithm>
#include <cctype>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/ui_case_arrays.h"
#include "platform/clipboard.h"
#include "shell/deferred_timers.h"
#include "shell/messages.h"
#include "shell/tab_split.h"
#include "shell/tab_switch.h"
#include "shell/windows.h"
#include "tables/table_kinds.h"
#include "tables/table_store.h"
#include "tables/tables_page.h"

namespace velkaspor {
namespace {

constexpr int SELECTOR = 1499, AS_TABLE = 1501, AS_GRAPH = 1502, SUMMARY = 1165, KIND_TEXT = 1268,
              STATUS_TEXT = 1261, HEAD_TEXT = 1164, ENTRIES = 1117, PANE = 1023, REMOVE = 1259,
              CHANGE_TYPE = 1274, EXPORT = 1260, EDIT = 1419, FULL_TABLE = 1422, SIMULATION_RANGE = 1423,
              LOW_PREFIX = 1468, HIGH_PREFIX = 1467;
constexpr int HEADER_TEXT_WIDTH = 30;
constexpr int HEADER_COLUMNS = 3;
constexpr size_t TYPE_WORD_WIDTH = 50;
constexpr int GRAPH_FIRST_DRAW_MS = 10;
// The graph view's controls beside the pane: scroll, zoom, axis limits,
// read-out, x-Log and Auto. The exponent prefixes belong to the drawing.
constexpr int GRAPH_CONTROLS[] = {1262, 1263, 1463, 1410, 1267, 1266, 1271, 1272, 1269, 1270};

void fill_selector(Dialog& p, int n) {
    p.set_int(SELECTOR, 0, Index::Count);
    p.set_text(SELECTOR, n == 0 ? " There are no tables in this case" : " Select a table to view", Index::AddEntry);
    for (int i = 1; i <= n; ++i) p.set_text(SELECTOR, left_adjusted(table_header(i)), Index::AddEntry);
}

std::string summary(int selected, int n) {
    if (selected == 0) return "The present case contains " + std::to_string(n) + " table(s)";
    if (n > 1) return "Showing table number " + std::to_string(selected) + " out of " + std::to_string(n) + " table(s)";
    return "Showing the only table";
}

// The lower-case word after the head's first TAB: "time", "temp" or another.
std::string type_word(const std::string& head) {
    const size_t tab = head.find('\t');
    std::string word = left_adjusted(tab == std::string::npos ? head : head.substr(tab + 1));
    word = word.substr(0, std::min(word.find('\t'), TYPE_WORD_WIDTH));
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return rtrim(word);
}

// No table chosen: nothing of a table that was shown before stays in view.
void show_no_table(Dialog& p) {
    p.set_text(HEAD_TEXT, " ");
    p.set_int(ENTRIES, 0, Index::Count);
    p.set_flag(CHANGE_TYPE, false, Index::Visible);
}

void show_table(Dialog& p, int selected) {
    // The head's words and the entries' values stand in the same tab columns.
    const std::string head = cut(TABSPLIT(cut(table_header(selected), HEADER_TEXT_WIDTH), ' ', HEADER_COLUMNS),
                                 HEADER_TEXT_WIDTH);
    p.set_text(HEAD_TEXT, head);
    std::string& word = TABLES_PAGE_STATE.TABLE_TYPE_WORD;
    word = type_word(head);
    // A rate table made in the editor names no reaction yet ("RExx"): it is
    // given one by a change of type, as a pasted table is given its kind.
    const TableKind kind = table_kind(table_header(selected));
    const bool reaction_named = !kind.reaction.empty() &&
                                kind.reaction.find_first_not_of("0123456789") == std::string::npos;
    const bool known = word == "time" || (word == "temp" && reaction_named);
    p.set_text(KIND_TEXT, word == "time" ? "Temperature table" : word == "temp" ? "Reaction table" : "Unknown table type");
    p.set_flag(CHANGE_TYPE, !known, Index::Visible);
    const std::vector<std::string> entries = table_entries(selected);
    p.set_text(STATUS_TEXT, "with " + std::to_string(entries.size()) + " entries");
    const int columns = static_cast<int>(std::count(head.begin(), head.end(), '\t'));
    p.set_int(ENTRIES, 0, Index::Count);
    for (const std::string& e : entries) p.set_text(ENTRIES, TABSPLIT(e, ' ', columns), Index::AddEntry);
}

void show_view(Dialog& p) {
    note_table_view();
    const bool graph = table_graph_shown();
    p.set_flag(ENTRIES, !graph, Index::Visible);
    p.set_flag(HEAD_TEXT, !graph, Index::Visible);
    p.set_flag(PANE, graph, Index::Visible);
    for (int id : GRAPH_CONTROLS) p.set_flag(id, graph, Index::Visible);
    // "Full table" and "Simulation range" are the rate table graph's own.
    if (!graph || TABLES_PAGE_STATE.TABLE_TYPE_WORD != "temp")
        for (int id : {FULL_TABLE, SIMULATION_RANGE}) p.set_flag(id, false, Index::Visible);
    if (!graph)
        for (int id : {LOW_PREFIX, HIGH_PREFIX}) p.set_flag(id, false, Index::Visible);
    if (graph) start_redraw(RedrawPane::Table, GRAPH_FIRST_DRAW_MS);
}

}  // namespace

void SHOW_TABULAR_PAGE() {
    Dialog& p = DLG(TABLES_PAGE);
    if (!p.is_set_up()) return;
    const int n = UI_CASE_ARRAYS.N_TABLES;
    int& selected = PAGE_FLAGS.SELECTED_TABLE;
    fill_selector(p, n);
    p.set_text(KIND_TEXT, " ");
    p.set_text(STATUS_TEXT, " ");
    const bool no_tables = CASE_PARAMETERS.N_TABLE_LINES <= 0 || n == 0;
    selected = no_tables ? 0 : std::clamp(selected, 0, n);
    p.set_text(SUMMARY, no_tables ? " No tables available" : summary(selected, n));
    p.set_int(SELECTOR, selected + 1);
    for (int id : {EDIT, REMOVE, EXPORT, AS_TABLE, AS_GRAPH}) p.set_flag(id, selected > 0, Index::Enabled);
    if (selected > 0) {
        show_table(p, selected);
    } else {
        show_no_table(p);
    }
    show_view(p);
}

bool CLIPBOARDTOFILE(QWidget*, const std::string& FILE) {
    int err = 0;
    switch (clipboard_to_file(FILE, &err)) {
        case ClipboardStore::Stored: return true;
        case ClipboardStore::NoText: break;
        case ClipboardStore::WriteFailed:
            WARN("Problem storing text in " + rtrim(FILE) + " \r" + write_refusal_cause(rtrim(FILE), err));
            break;
    }
    return false;
}

}  // namespace velkaspor
