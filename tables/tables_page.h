// The Tabular Data page (dialog 140): the tables of the case listed in its
// selector, the chosen one shown as its entry lines or as a zoomable graph,
// removed, exported, and imported through the import choice (dialog 177).
#pragma once

#include <functional>
#include <string>

#include "platform/dialog.h"
#include "tables/table_services.h"

class QWidget;

namespace velkaspor {

inline constexpr int TABLES_PAGE = 140;
inline constexpr int IMPORT_CHOICE = 177;

// The page's state beside SELECTED_TABLE (casemodel/page_flags.h) and the
// view copies of the tab switch.
struct TablesPageState {
    std::string SELECTED_TABLE_HEADER;  // selector text of the table last picked, 30 characters
    bool X_LOG = false;                 // the graph's logarithmic x axis ("x-Log", 1463)
    std::string TABLE_TYPE_WORD;        // lower-case kind word of the table last shown: "time", "temp", ...
};
extern TablesPageState TABLES_PAGE_STATE;

// What the page needs of the table dialogs built later; an empty member
// answers "Not yet programmed".
struct TablesPageSeams {
    std::function<void()> OPEN_TABLE_LIBRARIAN;  // the table extraction librarian (dialog 172)
    std::function<void()> CHANGE_TABLE_TYPE;     // the Change Table Type dialog (171) on SELECTED_TABLE
    // Sets zoom and scroll so the table's x range shows; empty: the full view.
    std::function<void()> AUTO_XSCALE_TABLE;
};
extern TablesPageSeams TABLES_SEAMS;

// The page's routine for its selector, buttons and graph controls and for
// the three ways of dialog 177; it passes everything on to TABLE_EDITOR_SUB.
void TABLE_EDITOR(Dialog& DLG, int ID, Event KIND);
void TABLE_EDITOR_SUB(Dialog& DLG, int ID, Event KIND);
// Import (1258 of the page): shows the import choice. No run gate.
void TABLE_ADDER(Dialog& DLG, int ID, Event KIND);
// Cancel (2) of the import choice: hides it.
void ADDTABLE(Dialog& DLG, int ID, Event KIND);

// The page refresh's part for this page: selector, summary, kind, entries
// and the view shown; brings SELECTED_TABLE into 0..N_TABLES.
void SHOW_TABULAR_PAGE();
// The page's start-up state: table view, no x-Log, "Change type" hidden,
// the graph's full view.
void TABLES_PAGE_START();

// Visible span of the table graph at trackbar position Z: int(1000 / s^Z),
// s the square root of 2 in single precision.
int table_zoom_span(int Z);

// Writes the clipboard's text (up to a NUL) into FILE, replacing it; writes
// nothing when the clipboard holds no text. A failed write is warned. True
// when FILE now holds the clipboard's text.
bool CLIPBOARDTOFILE(QWidget* OWNER, const std::string& FILE);

// The table routines' warning and query, on the shell's boxes.
TableServices desktop_table_services();

}  // namespace velkaspor
