// The Table Editor (dialog 173): builds a new temperature programme or rate
// table, generated from start, end and step (or number of entries) or typed
// entry by entry, or goes through the entries of an existing table; "Accept
// Table" checks it and writes it into the table store.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/dialog.h"

class QTreeWidget;

namespace velkaspor {

inline constexpr int TABLE_EDITOR_DIALOG = 173;
inline constexpr int TABLE_CELL_WIDTH = 20;

// The editor's own state; nothing of it goes into the case file.
struct TableEditorState {
    // The work grid: cell (column k, entry i) as it will be written; "-"
    // unfilled. Cell 4 of an entry is its comment, written after it again.
    std::vector<std::array<std::string, 4>> TABLE_BUILD_CELLS;
    int TABLE_BUILD_CAPACITY = 0;  // rows allocated in the grid; 0 at every opening
    int TABLE_BUILD_ENTRIES = 0;   // entries of the table in the editor
    int TABLE_BUILD_COLUMNS = 2;   // value columns, 2 or 3
    int TABLE_BUILD_ENTRY = 1;     // the current entry (1-based)
    int TABLE_BUILD_FIELD = 0;     // entry field worked in last (1..3); where the focus goes
    int TABLE_BUILD_STATE = 0;     // entry-by-entry building state 0..5
    std::array<std::string, 3> TABLE_BUILD_TITLES;  // the header's words after "TABLE"
    std::string TABLE_BUILD_HEADER;                 // header being edited, or the chosen type text
    std::string TABLE_BUILD_COMMENT;                // comment of the header edited, written after it again
    bool TABLE_BUILD_ACCEPT_OK = false;             // "Accept Table" enabled
    bool TABLE_BUILD_TIME_KIND = true;              // first title "TIME": a temperature programme
    bool TABLE_BUILD_TEMP2 = false;                 // third title "DATA2" or "TEMP2"
    bool TABLE_BUILD_EMPTY = true;                  // nothing loaded or built since opening
    // Defaults of start and end: time start, time end, temperature start, temperature end.
    std::array<double, 4> TABLE_BUILD_RANGES{0.0, 0.0, 200.0, 400.0};
    double step = 0.0;      // generation step, and the step the free editing proposes with
    std::string type_text;  // the type chosen in the type list

    // Cell (K, I), both 1-based.
    std::string& cell(int K, int I) { return TABLE_BUILD_CELLS[static_cast<size_t>(I - 1)][static_cast<size_t>(K - 1)]; }
};
extern TableEditorState TABLE_EDITOR_STATE;

// The callback of dialog 173 and of "Create" and "Edit" of the Tabular
// Data page; passes everything on to TABLE_BUILDER_SUB.
void TABLE_BUILDER(Dialog& DLG, int ID, Event KIND);
void TABLE_BUILDER_SUB(Dialog& DLG, int ID, Event KIND);
// Rebuilds the list view LISTVIEW from the work grid: "#" and NCOLS columns,
// NROWS rows.
void BUILD_NEW_TABLE_VIEW(QTreeWidget* LISTVIEW, int NCOLS, int NROWS);
// Makes the work grid hold at least N rows; it never shrinks.
void ENSURE_TABLE_DATA(int N);
// The edit format a number written like S is written with again: "(fW.0)",
// "(fW.D)" or "(esW.DEe)", W the length of S.
std::string COMMON_FORMAT(const std::string& S);
// Drops a last "." of S and left-adjusts it.
void FIX_DOT(std::string& S);
// VALUE written with FORMAT as COMMON_FORMAT gives it ("(fW.D)", "(esW.D)",
// "(esW.DEe)"); an empty text for a format it does not know.
std::string write_with_format(const std::string& FORMAT, double VALUE);

// The parts of the editor's work, in the two files that hold them.
namespace table_editor {
Dialog& editor();
// "^", "v", "PgUp", "PgDn", the list view clicked, "Enter", "Finish Table",
// "Insert entry", "Remove entry", "Accept Table"; false for another id.
bool entry_event(int ID, double start);
// Shows the current entry in the entry fields and the list.
void show_entry();
// The end of an entry event: state shown, Accept and Finish enabled or not.
void end_entry_event();
// The common end of the editor's events: Accept follows TABLE_BUILD_ACCEPT_OK.
void common_end();
// First, second and third prompt lines.
void prompt(const std::string& a, const std::string& b, const std::string& c);
}  // namespace table_editor

}  // namespace velkaspor
