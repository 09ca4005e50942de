/*
 * Carries out list-view operations on a QTreeWidget whose top-level items are the rows and whose
 * columns are the subitems. Column insertions and deletions rebuild the header titles and shift
 * each row's texts, so text stays under its column. State changes run with the widget's signals
 * blocked, and the extended style is kept as a dynamic property on the widget so the old value can
 * be returned. A null view or a bad index gives -1 or 0.
 */
#include "platform/list_view.h"

#include <algorithm>

#include <QHeaderView>
#include <QTreeWidget>

namespace velkaspor {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QTreeWidgetItem* row(QTreeWidget* v, int item) {
    // A null view or an index outside the top-level rows gives null, which each caller turns into
    // failure.
    if (v == nullptr || item < 0 || item >= v->topLevelItemCount()) return nullptr;
    return v->topLevelItem(item);
}

const char* STYLE_PROPERTY = "velkaspor_extended_style";

}  // namespace

int LISTVIEW_INSERTCOLUMN(QTreeWidget* LISTVIEW, int INDEX, const LvColumn& COLUMN) {
    if (LISTVIEW == nullptr || INDEX < 0) return -1;
    const int n = LISTVIEW->columnCount();
    // An index past the last column appends: with 3 columns, INDEX 7 inserts at 3.
    const int at = std::min(INDEX, n);
    QStringList titles;
    for (int c = 0; c < n; ++c) titles << LISTVIEW->headerItem()->text(c);
    titles.insert(at, q(COLUMN.text));
    // Texts of the rows move with their columns.
    for (int r = 0; r < LISTVIEW->topLevelItemCount(); ++r) {
        QTreeWidgetItem* it = LISTVIEW->topLevelItem(r);
        // Shifting from the right end down moves each text before it is overwritten: with n 3 and
        // at 1, column 3 gets column 2's text, 2 gets 1's, then 1 is cleared.
        for (int c = n; c > at; --c) it->setText(c, it->text(c - 1));
        it->setText(at, QString());
    }
    // The count grows before the titles are set, so setHeaderLabels covers the new column.
    LISTVIEW->setColumnCount(n + 1);
    LISTVIEW->setHeaderLabels(titles);
    LISTVIEW->setColumnWidth(at, COLUMN.width);
    return at;
}

int LISTVIEW_DELETECOLUMN(QTreeWidget* LISTVIEW, int INDEX) {
    if (LISTVIEW == nullptr || INDEX < 0 || INDEX >= LISTVIEW->columnCount()) return 0;
    const int n = LISTVIEW->columnCount();
    QStringList titles;
    for (int c = 0; c < n; ++c)
        if (c != INDEX) titles << LISTVIEW->headerItem()->text(c);
    for (int r = 0; r < LISTVIEW->topLevelItemCount(); ++r) {
        QTreeWidgetItem* it = LISTVIEW->topLevelItem(r);
        // Each text moves one column left, over the deleted one.
        for (int c = INDEX; c + 1 < n; ++c) it->setText(c, it->text(c + 1));
    }
    LISTVIEW->setColumnCount(n - 1);
    // Deleting the only column leaves no titles to set.
    if (n > 1) LISTVIEW->setHeaderLabels(titles);
    return 1;
}

int LISTVIEW_INSERTITEM(QTreeWidget* LISTVIEW, const LvItem& ITEM) {
    // A row needs at least one column to hold its text; the text goes to column 0 and ITEM.subitem
    // is not used.
    if (LISTVIEW == nullptr || LISTVIEW->columnCount() == 0) return -1;
    // Positions are clamped: a negative one inserts first, one past the end appends.
    const int at = std::clamp(ITEM.item, 0, LISTVIEW->topLevelItemCount());
    auto* it = new QTreeWidgetItem(QStringList{q(ITEM.text)});
    LISTVIEW->insertTopLevelItem(at, it);
    return at;
}

int LISTVIEW_SETITEM(QTreeWidget* LISTVIEW, const LvItem& ITEM) {
    return LISTVIEW_SETITEMTEXT(LISTVIEW, ITEM.item, ITEM.subitem, ITEM.text);
}

int LISTVIEW_GETITEM(QTreeWidget* LISTVIEW, LvItem& ITEM) {
    QTreeWidgetItem* it = row(LISTVIEW, ITEM.item);
    // On failure ITEM is left unchanged.
    if (it == nullptr || ITEM.subitem < 0 || ITEM.subitem >= LISTVIEW->columnCount()) return 0;
    ITEM.text = it->text(ITEM.subitem).toStdString();
    ITEM.state = (it->isSelected() ? LVIS_SELECTED : 0) | (LISTVIEW->currentItem() == it ? LVIS_FOCUSED : 0);
    return 1;
}

int LISTVIEW_SETITEMTEXT(QTreeWidget* LISTVIEW, int ITEM, int SUBITEM, const std::string& TEXT) {
    QTreeWidgetItem* it = row(LISTVIEW, ITEM);
    if (it == nullptr || SUBITEM < 0 || SUBITEM >= LISTVIEW->columnCount()) return 0;
    it->setText(SUBITEM, q(TEXT));
    return 1;
}

int LISTVIEW_SETITEMSTATE(QTreeWidget* LISTVIEW, int ITEM, int STATE, int STATE_MASK) {
    if (LISTVIEW == nullptr) return 0;
    // The widget's own signals are held back until return, so these changes reach no selection
    // handlers.
    const QSignalBlocker quiet(LISTVIEW);
    const auto apply = [&](QTreeWidgetItem* it) {
        if (STATE_MASK & LVIS_SELECTED) it->setSelected((STATE & LVIS_SELECTED) != 0);
        // The focus bit is only ever set: clearing it in STATE leaves the current item as it is,
        // and NoUpdate moves the current item without touching the selection.
        if ((STATE_MASK & LVIS_FOCUSED) && (STATE & LVIS_FOCUSED))
            LISTVIEW->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
    };
    if (ITEM == -1) {
        for (int r = 0; r < LISTVIEW->topLevelItemCount(); ++r) apply(LISTVIEW->topLevelItem(r));
    } else {
        QTreeWidgetItem* it = row(LISTVIEW, ITEM);
        if (it == nullptr) return 0;
        apply(it);
    }
    // Repaints the rows so the new states show at once.
    LISTVIEW->viewport()->update();
    return 1;
}

int LISTVIEW_DELETEALLITEMS(QTreeWidget* LISTVIEW) {
    if (LISTVIEW == nullptr) return 0;
    const QSignalBlocker quiet(LISTVIEW);
    LISTVIEW->clear();
    return 1;
}

int LISTVIEW_ENSUREVISIBLE(QTreeWidget* LISTVIEW, int ITEM, bool PARTIAL_OK) {
    QTreeWidgetItem* it = row(LISTVIEW, ITEM);
    if (it == nullptr) return 0;
    // PARTIAL_OK scrolls as little as needed; otherwise the row is centred.
    LISTVIEW->scrollToItem(it, PARTIAL_OK ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtCenter);
    return 1;
}

int LISTVIEW_GETTOPINDEX(QTreeWidget* LISTVIEW) {
    if (LISTVIEW == nullptr) return 0;
    // The row at the top-left of the viewport; with none there, as in an empty list, the result is
    // 0.
    QTreeWidgetItem* top = LISTVIEW->itemAt(0, 0);
    return top == nullptr ? 0 : LISTVIEW->indexOfTopLevelItem(top);
}

int LISTVIEW_SETEXTENDEDLISTVIEWSTYLE(QTreeWidget* LISTVIEW, int STYLE) {
    if (LISTVIEW == nullptr) return 0;
    // A widget never given a style has no property, so the first call returns 0.
    const int old = LISTVIEW->property(STYLE_PROPERTY).toInt();
    LISTVIEW->setProperty(STYLE_PROPERTY, STYLE);
    // Only these two bits change the view; any other bits are stored and returned but have no
    // effect.
    if (STYLE & LVS_EX_FULLROWSELECT) LISTVIEW->setSelectionBehavior(QAbstractItemView::SelectRows);
    else LISTVIEW->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Grid lines: the rows keep their lines apart with alternating shades,
    // which leaves the selection's own colours alone.
    LISTVIEW->setAlternatingRowColors((STYLE & LVS_EX_GRIDLINES) != 0);
    return old;
}

int LISTVIEW_HITTEST(QTreeWidget* LISTVIEW, LvHitTest& HIT) {
    HIT.item = -1;
    if (LISTVIEW == nullptr) return -1;
    // HIT.x and HIT.y are taken in viewport coordinates.
    QTreeWidgetItem* it = LISTVIEW->itemAt(HIT.x, HIT.y);
    if (it != nullptr) HIT.item = LISTVIEW->indexOfTopLevelItem(it);
    return HIT.item;
}

}  // namespace velkaspor
