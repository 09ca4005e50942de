/*
 * Handles the Tabular Data page and its import choice through TABLE_EDITOR_SUB. It refuses while a
 * table dialog is open or a run is active, takes the selected table from the selector, and passes
 * the event to a handler chosen by dialog and control. Each handler returns an Ending that finish
 * applies: packing the store and marking the case, resetting the zoom, or only refreshing. Export
 * and the two imports hand their work to the exchange routines and map the TableEnding they return
 * with from_exchange. The TABLES_SEAMS members are called when they are set, and otherwise give a
 * "Not yet programmed" warning.
 */
#include "tables/tables_page.h"

#include <filesystem>
#include <optional>

#include <QApplication>
#include <QWidget>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_tables.h"
#include "casemodel/ui_case_arrays.h"
#include "engine/ui_services.h"
#include "plotdata/graph_view.h"
#include "plotdata/scales.h"
#include "platform/file_dialogs.h"
#include "shell/deferred_timers.h"
#include "shell/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/tab_switch.h"
#include "shell/windows.h"
#include "tables/table_exchange.h"
#include "tables/table_store.h"
#include "tables/table_text.h"

namespace velkaspor {

TablesPageState TABLES_PAGE_STATE;
TablesPageSeams TABLES_SEAMS;

namespace {

constexpr int SELECTOR = 1499, AS_TABLE = 1501, AS_GRAPH = 1502, HEAD_TEXT = 1164, REMOVE = 1259,
              CHANGE_TYPE = 1274, EXPORT = 1260, SCROLL_BAR = 1262, ZOOM_BAR = 1263, X_LOG = 1463,
              AUTO = 1410, X_LOW = 1267, X_HIGH = 1266;
constexpr int EXTRACT = 1417, PASTE = 1273, IMPORT_FILE = 1258;
constexpr int TABLE_EDITOR_DIALOG = 173, TABLE_LIBRARIAN_DIALOG = 172;
constexpr int HEADER_TEXT_WIDTH = 30;
constexpr int GRAPH_REDRAW_MS = 100;
constexpr int PRINT_BUTTON = 9, SAVE_BUTTON = 10;

// A: pack, mark, refresh. B: reset the zoom, mark, refresh. View: reset the
// zoom and refresh, unmarked (the case file keeps no view or selection).
// C: refresh. D: nothing.
enum class Ending { A, B, View, C, D };

Dialog& page() { return DLG(TABLES_PAGE); }

// Does nothing for a dialog that is not created or has no window.
void raise(int dialog) {
    Dialog& d = DLG(dialog);
    if (!d.is_created() || d.window() == nullptr) return;
    d.window()->raise();
    d.window()->activateWindow();
}

// While a table dialog is open or a run is active the page only brings the
// open dialogs to the front.
bool refused() {
    const bool editor = BUSY_FLAGS.TABLE_DIALOGS_OPEN[TABLE_EDITOR_OPEN];
    const bool librarian = BUSY_FLAGS.TABLE_DIALOGS_OPEN[TABLE_LIBRARIAN_OPEN];
    if (!editor && !librarian && !RUN_ACTIVE.load()) return false;
    if (editor) raise(TABLE_EDITOR_DIALOG);
    if (librarian) raise(TABLE_LIBRARIAN_DIALOG);
    return true;
}

// A page step of the whole SCROLL_RANGE, with scroll and zoom at 0, shows the graph's full x
// range.
void full_view(Dialog& p) {
    p.set_int(SCROLL_BAR, SCROLL_RANGE, Index::PageStep);
    p.set_int(SCROLL_BAR, 0);
    p.set_int(ZOOM_BAR, 0);
}

// Every ending except D then calls HOOKS.SHOW_PARAMETERS and asks each top-level widget to
// repaint. A packs the store before it marks the case, and B and View blank the two axis limit
// fields.
void finish(Ending ending) {
    if (ending == Ending::D) return;
    if (ending == Ending::A) {
        DEFRAG_TABLES();
        CASE_FLAGS.CASE_MODIFIED = true;
    } else if (ending == Ending::B || ending == Ending::View) {
        page().set_text(X_LOW, " ");
        page().set_text(X_HIGH, " ");
        full_view(page());
        if (ending == Ending::B) CASE_FLAGS.CASE_MODIFIED = true;
    }
    HOOKS.SHOW_PARAMETERS();
    for (QWidget* w : QApplication::topLevelWidgets()) w->update();
}

// Nothing, and any value outside the four named cases, ends in D.
Ending from_exchange(TableEnding e) {
    switch (e) {
    case TableEnding::Store: return Ending::A;
    case TableEnding::Reset: return Ending::B;
    case TableEnding::Refresh: return Ending::C;
    case TableEnding::Nothing: break;
    }
    return Ending::D;
}

// An unreadable selector gives "", so the result is then the empty text cut to WIDTH.
std::string selector_text(int width) { return cut(left_adjusted(page().get_text(SELECTOR).value_or("")), width); }

void not_programmed() { WARN("Not yet programmed"); }

// Only the text before the first NUL counts, so a text that starts with NUL, or holds only blanks,
// tabs and line ends before it, counts as blank.
bool is_blank_text(const std::string& text) {
    return text.substr(0, text.find('\0')).find_first_not_of(" \t\r\n") == std::string::npos;
}

// Serves the AS_TABLE, AS_GRAPH and X_LOG clicks. AUTO is enabled only while the x axis is linear,
// and the print and save tips name the view now shown.
Ending view_switch() {
    Dialog& p = page();
    note_table_view();
    TABLES_PAGE_STATE.X_LOG = p.get_flag(X_LOG).value_or(false);
    p.set_flag(AUTO, !TABLES_PAGE_STATE.X_LOG, Index::Enabled);
    const bool graph = table_graph_shown();
    TOOLBARTIPTEXT(PRINT_BUTTON, graph ? "Print graph (CTRL+P)" : "Print table (CTRL+P)");
    TOOLBARTIPTEXT(SAVE_BUTTON, graph ? "Save graph (CTRL+S)" : "Save table (CTRL+S)");
    GRAPH_VIEW_STATE.DRAWN_TABLE = 0;
    if (graph) start_redraw(RedrawPane::Table, GRAPH_REDRAW_MS);
    // Only the look of the page changed: nothing to pack, nothing to save.
    return Ending::C;
}

Ending auto_scale() {
    // Without the seam, Auto falls back to the full view. Either way a redraw starts after
    // GRAPH_REDRAW_MS.
    if (TABLES_SEAMS.AUTO_XSCALE_TABLE) TABLES_SEAMS.AUTO_XSCALE_TABLE();
    else full_view(page());
    start_redraw(RedrawPane::Table, GRAPH_REDRAW_MS);
    return Ending::C;
}

// The trackbar keeps the middle of the visible part where it was.
Ending zoom_or_scroll(int ID) {
    Dialog& p = page();
    if (ID == ZOOM_BAR) {
        // Position and span fall back to 0 and SCROLL_RANGE when the scroll bar cannot be read.
        // keep_zoom_centre adjusts both for the new zoom position, and the new span becomes the
        // scroll bar's page step. A plain scroll only redraws.
        int position = p.get_int(SCROLL_BAR).value_or(0);
        int span = p.get_int(SCROLL_BAR, Index::PageStep).value_or(SCROLL_RANGE);
        keep_zoom_centre(p.get_int(ZOOM_BAR).value_or(0), position, span);
        p.set_int(SCROLL_BAR, span, Index::PageStep);
        p.set_int(SCROLL_BAR, position);
    }
    start_redraw(RedrawPane::Table, GRAPH_REDRAW_MS);
    return Ending::C;
}

// A selection outside 1..N_TABLES only refreshes. Every other path returns B, so the zoom is reset
// and the case is marked modified even when the selector does not match or the user declines.
Ending remove_table() {
    const int n = UI_CASE_ARRAYS.N_TABLES;
    int& selected = PAGE_FLAGS.SELECTED_TABLE;
    if (n == 0 || selected <= 0 || selected > n) return Ending::C;
    const std::string header = cut(table_header(selected), TABLE_TEXT_WIDTH);
    // The selector must still show the table the user is about to lose.
    if (rtrimmed(selector_text(TABLE_TEXT_WIDTH)) != rtrimmed(header)) return Ending::B;
    if (!ASK_NY("Do you really want to remove the " + header)) return Ending::B;
    // The selection becomes 0 and the head text is blanked, and the store is packed here because
    // finish packs only for A.
    take_table_out(selected);
    selected = 0;
    page().set_text(HEAD_TEXT, " ");
    DEFRAG_TABLES();
    return Ending::B;
}

// With no table selected, D leaves everything as it is. Otherwise A packs the store and marks the
// case, even when the seam is absent and only the warning was shown.
Ending change_type() {
    if (PAGE_FLAGS.SELECTED_TABLE == 0) return Ending::D;
    if (TABLES_SEAMS.CHANGE_TABLE_TYPE) TABLES_SEAMS.CHANGE_TABLE_TYPE();
    else not_programmed();
    return Ending::A;
}

Ending export_selected() {
    const int selected = PAGE_FLAGS.SELECTED_TABLE;
    // With no tables or no selection, only a refresh happens. The proposed file name is built from
    // the case path and the selector text.
    if (UI_CASE_ARRAYS.N_TABLES == 0 || selected <= 0) return Ending::C;
    const std::string proposal = default_export_name(CASE_FILE.CASE_FILE_PATH, selector_text(TABLE_TEXT_WIDTH));
    const std::string path = rtrimmed(SAVE_FILEW(page().window(), proposal, "Export table",
                                                 "Semicolon separated file|*.csv|Textfile|*.txt|"));
    // The returned path is right-trimmed, so a cancelled dialog or a path of blanks ends in D
    // without exporting.
    if (path.empty()) return Ending::D;
    return from_exchange(export_table(selected, path, desktop_table_services()));
}

Ending import_exchange_file() {
    DLG(IMPORT_CHOICE).show(false);
    const SplitPath& folder = split_path(CASE_FILE.CASE_FILE_PATH);
    // The file dialog opens in the case file's drive and directory with the pattern "*.*".
    const std::string path = rtrimmed(FIND_FILEW(page().window(), folder.DRIVE + folder.DIRECTORY + "*.*",
                                                 "Table file to import",
                                                 "Semicolon separated table file|*.csv|Textfile|*.txt|"));
    if (path.empty()) return Ending::D;
    return from_exchange(import_table_file(path, desktop_table_services()));
}

Ending import_clipboard() {
    Dialog& choice = DLG(IMPORT_CHOICE);
    choice.show(false);
    // Without text there is nothing to import: the file of an earlier paste
    // must not be read again as if it were new.
    const std::optional<std::string> text = clipboard_text();
    if (!text || is_blank_text(*text)) {
        WARN("The clipboard holds no table");
        return Ending::D;
    }
    // PASTED_TABLE_FILE, made absolute, receives the clipboard text and is then imported. When
    // CLIPBOARDTOFILE fails, whether for no text or for a failed write it has already warned
    // about, the page ends in D.
    const std::string path = std::filesystem::absolute(PASTED_TABLE_FILE).string();
    if (!CLIPBOARDTOFILE(choice.window(), path)) return Ending::D;
    return from_exchange(import_pasted_file(path, desktop_table_services()));
}

Ending extract() {
    DLG(IMPORT_CHOICE).show(false);
    if (TABLES_SEAMS.OPEN_TABLE_LIBRARIAN) TABLES_SEAMS.OPEN_TABLE_LIBRARIAN();
    else not_programmed();
    // Extraction is left to the librarian or the warning, so nothing is packed or refreshed here.
    return Ending::D;
}

Ending choice_button(int ID) {
    switch (ID) {
    case EXTRACT: return extract();
    case PASTE: return import_clipboard();
    case IMPORT_FILE: return import_exchange_file();
    default: return Ending::D;
    }
}

// A selector change stores the first 30 characters of its text and ends in View, which resets the
// zoom without marking the case. The scroll and zoom bars act only on Change events, and every
// other control acts only on Click.
Ending page_event(int ID, Event KIND) {
    if (ID == SELECTOR && KIND == Event::SelectionChange) {
        TABLES_PAGE_STATE.SELECTED_TABLE_HEADER = cut(page().get_text(SELECTOR).value_or(""), HEADER_TEXT_WIDTH);
        return Ending::View;
    }
    if (ID == SCROLL_BAR || ID == ZOOM_BAR) return KIND == Event::Change ? zoom_or_scroll(ID) : Ending::D;
    if (KIND != Event::Click) return Ending::D;
    switch (ID) {
    case AS_TABLE:
    case AS_GRAPH:
    case X_LOG: return view_switch();
    case AUTO: return auto_scale();
    case REMOVE: return remove_table();
    case CHANGE_TYPE: return change_type();
    case EXPORT: return export_selected();
    default: return Ending::D;
    }
}

}  // namespace

int table_zoom_span(int Z) {
    // Starting from position 0 and the full SCROLL_RANGE, keep_zoom_centre gives the span for Z,
    // and the position it computes is dropped.
    int position = 0, span = SCROLL_RANGE;
    keep_zoom_centre(Z, position, span);
    return span;
}

void TABLE_EDITOR(Dialog& DLG, int ID, Event KIND) { TABLE_EDITOR_SUB(DLG, ID, KIND); }

void TABLE_EDITOR_SUB(Dialog& DLG, int ID, Event KIND) {
    // When refused, the selection is not updated either.
    if (refused()) return;
    // The selector's first entry is the prompt line, so position k + 1 means table k. An
    // unreadable selector gives 1, and that means 0, no table. The upper bound is not checked
    // here: remove_table checks it, and SHOW_TABULAR_PAGE clamps it.
    PAGE_FLAGS.SELECTED_TABLE = page().get_int(SELECTOR).value_or(1) - 1;
    if (PAGE_FLAGS.SELECTED_TABLE < 0) PAGE_FLAGS.SELECTED_TABLE = 0;
    // Events from dialog 177 go to choice_button and all others to page_event. Both pass through
    // the same refusal and selection update.
    finish(DLG.id() == IMPORT_CHOICE ? choice_button(ID) : page_event(ID, KIND));
}

void TABLE_ADDER(Dialog&, int ID, Event) {
    // Only IMPORT_FILE shows the choice, and no refusal check applies here.
    if (ID == IMPORT_FILE) DLG(IMPORT_CHOICE).show(true);
}

void ADDTABLE(Dialog&, int, Event) { DLG(IMPORT_CHOICE).show(false); }

// Routes the exchange routines' warnings and yes/no questions to the shell's WARN and ASK_YN.
TableServices desktop_table_services() {
    TableServices s;
    s.WARN = [](const std::string& text) { WARN(text); };
    s.ASK_YN = [](const std::string& text) { return ASK_YN(text); };
    return s;
}

void TABLES_PAGE_START() {
    // The state is reset even when the page is not set up, but the controls are set only once it
    // is.
    TABLES_PAGE_STATE = TablesPageState{};
    Dialog& p = page();
    if (!p.is_set_up()) return;
    p.set_flag(AS_TABLE, true);
    p.set_flag(AS_GRAPH, false);
    p.set_flag(X_LOG, false);
    p.set_flag(CHANGE_TYPE, false, Index::Visible);
    p.set_int(SCROLL_BAR, 0, Index::RangeMin);
    // The scroll bar ranges over 0..SCROLL_RANGE and the zoom bar over 0..ZOOM_POSITIONS, with
    // full_view putting both at the start.
    p.set_int(SCROLL_BAR, SCROLL_RANGE, Index::RangeMax);
    p.set_int(ZOOM_BAR, 0, Index::RangeMin);
    p.set_int(ZOOM_BAR, ZOOM_POSITIONS, Index::RangeMax);
    full_view(p);
}

}  // namespace velkaspor
