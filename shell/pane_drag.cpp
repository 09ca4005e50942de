/*
 * Resizes the formula pane of the four pages in PANE_PAGES when its top edge is dragged with the
 * left button. pane_edge_drag takes every mouse message: a move with no button down sets the
 * vertical-size cursor over the edge, a left press on the edge starts a drag and draws a rubber
 * band, moves shift the band within limits and the release ends the drag. One static DragState
 * holds the drag between calls. end_drag adds the distance from the press height to the last band
 * height to the pane's entry in FORMULA_PANE_SIZES, then calls RESIZING.
 */
#include "shell/pane_drag.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QPointer>
#include <QRubberBand>
#include <QWidget>

#include "shell/deferred_timers.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int FORMULA_PANE = 1016;
constexpr int TAB_CONTROL = 1011;
constexpr int EDGE_SLACK = 2;  // pixels above and below the edge that still grab it
constexpr int BAND_HEIGHT = 6;
constexpr int BELOW_PANE_ROOM = 100;  // the tab control keeps this much below the edge

struct PanePage {
    int tab;
    FormulaPane pane;
    int minimum;  // lowest edge, pixels from the tab control's top
};

// The tab field is a section index, turned into a tab position through TAB_POSITIONS and into a
// page dialog through PAGE_DIALOG_IDS.
constexpr PanePage PANE_PAGES[] = {{TAB_REACTIONS, PANE_REACTIONS, 142},
                                   {TAB_EXCHANGE, PANE_EXCHANGE, 120},
                                   {TAB_REFRESHABLES, PANE_REFRESHABLES, 120},
                                   {TAB_GRAPHICS_SETUP, PANE_GRAPHICS_SETUP, 200}};

struct DragState {
    bool dragging = false;
    bool sizing_cursor = false;
    int press = 0;  // edge height at the press, from the tab control's top
    int last = 0;   // edge height drawn last
    const PanePage* page = nullptr;
    // QPointer reads as null once the band widget is deleted, so !d.band also catches a band
    // removed elsewhere.
    QPointer<QRubberBand> band;
};

DragState& drag() {
    static DragState d;
    return d;
}

const PanePage* pane_page(int tab) {
    for (const PanePage& p : PANE_PAGES)
        if (WINDOW_STATE.TAB_POSITIONS[p.tab] == tab) return &p;
    return nullptr;
}

QWidget* tab_control() { return DLG(101).control(TAB_CONTROL); }
QWidget* pane_of(const PanePage& p) { return DLG(PAGE_DIALOG_IDS[p.tab]).control(FORMULA_PANE); }

// The pointer's height in the tab control.
int height_in_tabs(const Message& m) {
    // The point is mapped from the widget that got the message into tab-control coordinates, so
    // the height does not depend on which child widget received the message.
    return tab_control()->mapFromGlobal(m.widget->mapToGlobal(QPoint(m.x, m.y))).y();
}

bool on_edge(const Message& m, const PanePage& p) {
    QWidget* pane = pane_of(p);
    if (pane == nullptr || !pane->isVisible()) return false;
    const QPoint at = pane->mapFromGlobal(m.widget->mapToGlobal(QPoint(m.x, m.y)));
    // The pointer grabs the edge when it lies strictly inside the pane's width and within 2 pixels
    // above or below its top, y from -2 to 2.
    return at.x() > 0 && at.x() < pane->width() && std::abs(at.y()) <= EDGE_SLACK;
}

void set_cursor(bool sizing) {
    DragState& d = drag();
    // One override cursor is pushed and popped per change; sizing_cursor records whether one is
    // pushed, so repeated calls do not stack overrides.
    if (sizing && !d.sizing_cursor) QApplication::setOverrideCursor(Qt::SizeVerCursor);
    if (!sizing && d.sizing_cursor) QApplication::restoreOverrideCursor();
    d.sizing_cursor = sizing;
}

void show_band(int height) {
    DragState& d = drag();
    QWidget* tabs = tab_control();
    QWidget* pane = pane_of(*d.page);
    if (!d.band) d.band = new QRubberBand(QRubberBand::Line, tabs);
    const QPoint left = pane->mapTo(tabs, QPoint(0, 0));
    // The 6-pixel band is centred on HEIGHT: for height 300 its top is at 297.
    d.band->setGeometry(left.x(), height - BAND_HEIGHT / 2, pane->width() - 2, BAND_HEIGHT);
    d.band->show();
}

void end_drag() {
    DragState& d = drag();
    set_cursor(false);
    d.dragging = false;
    if (d.band) d.band->deleteLater();
    d.band = nullptr;
    if (d.page == nullptr) return;
    int& size = SETTINGS.FORMULA_PANE_SIZES[static_cast<size_t>(d.page->pane)];
    // Moving the edge up makes the pane taller: press 300 and last 250 add 50 pixels; without a
    // page the sizes and layout are left alone.
    size += d.press - d.last;
    d.page = nullptr;
    RESIZING();
}

}  // namespace

bool pane_drag_active() { return drag().dragging; }

void pane_edge_drag(const Message& m, int tab) {
    DragState& d = drag();
    if (tab_control() == nullptr || m.widget == nullptr) return;
    const PanePage* page = pane_page(tab);
    const bool edge = page != nullptr && on_edge(m, *page);
    switch (m.kind) {
        case Message::MouseMove:
            if (d.dragging && m.left) {
                const int limit = tab_control()->height() - BELOW_PANE_ROOM;
                // The limit is applied first and the minimum last, so the minimum wins if they
                // cross: with a tab control 500 high and minimum 142, a pointer at 450 gives 400
                // and one at 100 gives 142.
                const int y = std::max(std::min(height_in_tabs(m), limit), d.page->minimum);
                if (y != d.last) show_band(y);
                d.last = y;
            } else if (!m.left) {
                // Only with no button down does the cursor follow the edge, so a left drag that
                // did not start on the edge keeps its cursor.
                set_cursor(edge);
            }
            break;
        case Message::MousePress:
            if (!edge || !m.left) break;
            set_cursor(true);
            d.dragging = true;
            d.page = page;
            d.press = d.last = height_in_tabs(m);
            show_band(d.press);
            break;
        case Message::MouseRelease:
            if (d.dragging && !m.left) end_drag();
            break;
        default:
            break;
    }
}

}  // namespace velkaspor
