// Wrappers that drive a list view (a report-style list with columns) one
// operation each, on the records the list-view routines fill: column,
// item and hit-test records. Each returns the operation's result as an
// integer, as the list views' callers test it (-1 or 0 for failure).
#pragma once

#include <string>

class QTreeWidget;

namespace velkaspor {

// Item state bits and extended styles the callers use.
inline constexpr int LVIS_FOCUSED = 0x1;
inline constexpr int LVIS_SELECTED = 0x2;
inline constexpr int LVS_EX_GRIDLINES = 0x1;
inline constexpr int LVS_EX_FULLROWSELECT = 0x20;

struct LvColumn {
    int width = 100;   // pixels
    std::string text;  // the column's title
};

struct LvItem {
    int item = 0;     // 0-based row
    int subitem = 0;  // 0 the item's own text, k column k
    std::string text;
    int state = 0;       // LVIS_* bits (GETITEM fills them in)
    int state_mask = 0;  // the bits SETITEMSTATE changes
};

struct LvHitTest {
    int x = 0, y = 0;  // point in the list view's client area (its rows' area)
    int item = -1;     // row hit, -1 for none
};

// Inserts column INDEX (0-based); returns its index or -1.
int LISTVIEW_INSERTCOLUMN(QTreeWidget* LISTVIEW, int INDEX, const LvColumn& COLUMN);
// Deletes column INDEX; 1 on success, 0 when there is no such column.
int LISTVIEW_DELETECOLUMN(QTreeWidget* LISTVIEW, int INDEX);
// Inserts a row at ITEM.item (at the end when beyond it) with ITEM.text;
// returns its index or -1.
int LISTVIEW_INSERTITEM(QTreeWidget* LISTVIEW, const LvItem& ITEM);
// Sets the text of ITEM.subitem of row ITEM.item; 1 or 0.
int LISTVIEW_SETITEM(QTreeWidget* LISTVIEW, const LvItem& ITEM);
// Fills ITEM.text and ITEM.state of row ITEM.item, column ITEM.subitem; 1 or 0.
int LISTVIEW_GETITEM(QTreeWidget* LISTVIEW, LvItem& ITEM);
// Sets the text of column SUBITEM of row ITEM; 1 or 0.
int LISTVIEW_SETITEMTEXT(QTreeWidget* LISTVIEW, int ITEM, int SUBITEM, const std::string& TEXT);
// Sets the state bits of STATE_MASK of row ITEM (-1: every row) to STATE,
// then updates the view at once; 1 or 0.
int LISTVIEW_SETITEMSTATE(QTreeWidget* LISTVIEW, int ITEM, int STATE, int STATE_MASK);
// Removes every row; 1.
int LISTVIEW_DELETEALLITEMS(QTreeWidget* LISTVIEW);
// Scrolls row ITEM into view; 1 or 0.
int LISTVIEW_ENSUREVISIBLE(QTreeWidget* LISTVIEW, int ITEM, bool PARTIAL_OK);
// The index of the topmost visible row (0 when empty).
int LISTVIEW_GETTOPINDEX(QTreeWidget* LISTVIEW);
// Sets the extended style (grid lines, full-row selection); returns the old one.
int LISTVIEW_SETEXTENDEDLISTVIEWSTYLE(QTreeWidget* LISTVIEW, int STYLE);
// The row under the point of HIT (filled into HIT.item); returns it, -1 for none.
int LISTVIEW_HITTEST(QTreeWidget* LISTVIEW, LvHitTest& HIT);

}  // namespace velkaspor
