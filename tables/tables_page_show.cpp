// What the page refresh shows on the Tabular Data page, and the clipboard's
// text put into a file for the clipboard import.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/ui_case_arrays.h"
#include "platform/file_dialogs.h"
#include "shell/deferred_timers.h"
#include "shell/messages.h"
#include "shell/windows.h"
#include "tables/table_kinds.h"
#include "tables/table_store.h"
#include "tables/table_text.h"
#include "tables/tables_page.h"

namespace velkaspor {
namespace {

constexpr int SELECTOR = 1499, AS_TABLE = 1501, AS_GRAPH = 1502, SUMMARY = 1165, KIND_TEXT = 1268,
              STATUS_TEXT = 1261, HEAD_TEXT = 1164, ENTRIES = 1117, PANE = 1023, REMOVE = 1259,
              CHANGE_TYPE = 1274, EXPORT = 1260, EDIT = 1419;
constexpr int HEADER_TEXT_WIDTH = 30;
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

void show_selected(Dialog& p, int selected) {
    p.set_int(ENTRIES, 0, Index::Count);
    if (selected == 0) {
        p.set_text(KIND_TEXT, " ");
        p.set_text(STATUS_TEXT, " ");
        p.set_flag(CHANGE_TYPE, false, Index::Visible);
        return;
    }
    const std::string& header = table_header(selected);
    p.set_text(HEAD_TEXT, cut(header, HEADER_TEXT_WIDTH));
    const TableKind kind = table_kind(header);
    p.set_text(KIND_TEXT, kind_text(kind));
    p.set_flag(CHANGE_TYPE, kind.family == TableFamily::Unknown, Index::Visible);
    const std::vector<std::string> entries = table_entries(selected);
    p.set_text(STATUS_TEXT, "with " + std::to_string(entries.size()) + " entries");
    // The values stand in the list's tab columns.
    for (const std::string& e : entries) p.set_text(ENTRIES, join_blank_runs(left_adjusted(e), '\t'), Index::AddEntry);
}

void show_view(Dialog& p) {
    const bool graph = p.get_flag(AS_GRAPH).value_or(false);
    p.set_flag(ENTRIES, !graph, Index::Visible);
    p.set_flag(HEAD_TEXT, !graph, Index::Visible);
    p.set_flag(PANE, graph, Index::Visible);
    for (int id : GRAPH_CONTROLS) p.set_flag(id, graph, Index::Visible);
    for (int id : {1422, 1423}) p.set_flag(id, false, Index::Visible);
    if (graph) start_redraw(RedrawPane::Table, GRAPH_FIRST_DRAW_MS);
}

}  // namespace

void SHOW_TABULAR_PAGE() {
    Dialog& p = DLG(TABLES_PAGE);
    if (!p.is_set_up()) return;
    const int n = UI_CASE_ARRAYS.N_TABLES;
    int& selected = PAGE_FLAGS.SELECTED_TABLE;
    fill_selector(p, n);
    selected = std::clamp(selected, 0, n);
    if (CASE_PARAMETERS.N_TABLE_LINES <= 0) selected = 0;
    p.set_int(SELECTOR, selected + 1);
    for (int id : {EDIT, REMOVE, EXPORT, AS_TABLE, AS_GRAPH}) p.set_flag(id, selected > 0, Index::Enabled);
    if (CASE_PARAMETERS.N_TABLE_LINES <= 0 || n == 0) {
        p.set_text(SUMMARY, " No tables available");
        p.set_text(HEAD_TEXT, " ");
    } else {
        p.set_text(SUMMARY, summary(selected, n));
    }
    show_selected(p, selected);
    show_view(p);
}

void CLIPBOARDTOFILE(QWidget*, const std::string& FILE) {
    const std::optional<std::string> text = clipboard_text();
    if (!text) return;
    const std::string data = text->substr(0, text->find('\0'));
    // Written beside the file and renamed over it, so a failed write leaves
    // the old file whole.
    const std::string temporary = FILE + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (out && out.flush()) {
            out.close();
            std::error_code ec;
            std::filesystem::rename(temporary, FILE, ec);
            if (!ec) return;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    WARN("Problem storing text in " + FILE);
}

}  // namespace velkaspor
