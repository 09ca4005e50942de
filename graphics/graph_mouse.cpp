#include "graphics/graph_mouse.h"

#include <algorithm>
#include <cmath>

#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QWidget>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/page_flags.h"
#include "plotdata/graph_view.h"
#include "graphics/graphics_output_page.h"
#include "plotdata/scales.h"
#include "platform/dialog.h"
#include "platform/timers.h"
#include "shell/deferred_timers.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/tab_switch.h"
#include "shell/windows.h"

namespace velkaspor {

MouseActions MOUSE_ACTIONS;

namespace {

constexpr int TABLES_PAGE = 140;
constexpr int PANE = 1023, SCROLL_BAR = 1262, ZOOM_BAR = 1263;
constexpr int X_VALUE = 1269, Y_VALUE = 1270, X_LABEL = 1271, Y_LABEL = 1272;
constexpr int REDRAW_MS = 100;
constexpr int LEAST_ZOOM_PIXELS = 10;  // a shorter range is a click, not a zoom
constexpr double LOG10_SQRT2 = 0.15051499783199063;
constexpr double FIXED_Y_LIMIT = 99.98999786376953;  // 99.99 in single precision
// The pointer over the graph: the program's cursors 136 and 137.
enum class PanCursor { Arrow, Ready, Panning };

// The page a message belongs to, and where on its pane it points.
struct Target {
    Dialog* page = nullptr;
    QWidget* pane = nullptr;
    bool table = false;
    int x = 0, y = 0;
};

// The graph page while a plot is shown, or the table page while a table is
// shown as a graph; messages for the page's other controls do not count.
bool find_target(const Message& M, Target& t) {
    if (M.dialog == nullptr || M.widget == nullptr) return false;
    if (M.control_id != 0 && M.control_id != PANE) return false;
    const int id = M.dialog->id();
    if (id == GRAPHICS_OUTPUT_PAGE) {
        if (GRAPH_STATE.CURRENT_PLOT <= 0 || GRAPH_VIEW_STATE.GRAPH_UNAVAILABLE) return false;
    } else if (id == TABLES_PAGE) {
        if (!table_graph_shown() || PAGE_FLAGS.SELECTED_TABLE <= 0) return false;
        t.table = true;
    } else {
        return false;
    }
    t.page = M.dialog;
    t.pane = M.dialog->control(PANE);
    if (t.pane == nullptr) return false;
    // Positions on the page are moved into the pane's own coordinates.
    const QPoint p = t.pane->mapFromGlobal(M.widget->mapToGlobal(QPoint(M.x, M.y)));
    t.x = p.x();
    t.y = p.y();
    return true;
}

bool inside(const PlotFrame& f, int x, int y) { return x >= f.left && x <= f.right && y >= f.top && y <= f.bottom; }

void show_readout(Dialog& page, bool show) {
    for (int id : {X_VALUE, Y_VALUE, X_LABEL, Y_LABEL}) page.set_flag(id, show, Index::Visible);
}

int& redraw_slot(bool table) { return table ? TIMER_IDS.A : TIMER_IDS.GRAPH_TIMER; }

void redraw(bool table) { start_redraw(table ? RedrawPane::Table : RedrawPane::Graph, REDRAW_MS); }

bool redraw_pending(bool table) { return redraw_slot(table) != 0; }

void clear_marks() { GRAPH_VIEW_STATE.ZOOM_SELECTION = {}; }

// The fraction of the frame's width left of X.
double x_fraction(const PlotFrame& f, int x) {
    return f.right > f.left ? static_cast<double>(x - f.left) / (f.right - f.left) : 0.0;
}

double linear_x(const PlotFrame& f, int x) {
    const GraphViewState& S = GRAPH_VIEW_STATE;
    return S.X_VIEW_LO + x_fraction(f, x) * S.X_VIEW_SPAN;
}

std::string left_adjusted_field(const std::string& text, int width) { return pad(trim(text), width); }

std::string x_text(double v, const std::string& format) {
    const std::optional<std::string> t = format_real(trim(format), v, 24);
    return left_adjusted_field(t.value_or(edit::ES(v, 13, 5)), 15);
}

int view_width(Dialog& page) { return std::max(1, page.get_int(SCROLL_BAR, Index::PageStep).value_or(SCROLL_RANGE)); }

void set_cursor(QWidget* pane, PanCursor c) {
    if (c == PanCursor::Ready) pane->setCursor(Qt::OpenHandCursor);
    else if (c == PanCursor::Panning) pane->setCursor(Qt::ClosedHandCursor);
    else pane->unsetCursor();
}

// The pointer is off the plot area (beside the frame, or gone from the pane):
// no mark stays, no action goes on, and no value is read out.
void pointer_away(Dialog& page, QWidget* pane, bool table, bool left_down) {
    if (left_down && GRAPH_VIEW_STATE.ZOOM_SELECTION[0] != GRAPH_VIEW_STATE.ZOOM_SELECTION[2]) redraw(table);
    clear_marks();
    MOUSE_ACTIONS.MOUSE_ACTION_STATE = MouseActions::Idle;
    show_readout(page, false);
    for (int id : {X_VALUE, Y_VALUE}) page.set_text(id, "");
    if (pane->cursor().shape() != Qt::ArrowCursor) set_cursor(pane, PanCursor::Arrow);
}

// The left button went up after a range was marked: zoom into it, or, for a
// click on a zoomed view, get ready to pan.
void end_marking(const Target& t) {
    MouseActions& A = MOUSE_ACTIONS;
    const PlotFrame& f = GRAPH_VIEW_STATE.PLOT_FRAME;
    std::array<int, 4>& z = GRAPH_VIEW_STATE.ZOOM_SELECTION;
    const int a = std::min(z[0], z[2]), b = std::max(z[0], z[2]);
    Dialog& page = *t.page;
    const int level = page.get_int(ZOOM_BAR).value_or(0);
    const int width = f.right - f.left;
    if (b - a > LEAST_ZOOM_PIXELS && width > 0) {
        // A logarithmic x axis shows all its decades; it does not zoom.
        if (!GRAPH_VIEW_STATE.GRAPH_XLOG) {
            const long long V = view_width(page), S = page.get_int(SCROLL_BAR).value_or(0);
            const int start = static_cast<int>(S + (a - f.left) * V / width);
            const int fresh = std::max(1, static_cast<int>((b - a) * V / width));
            // The trackbar's last position, on the graph and the table graph alike.
            const int L = std::min(static_cast<int>(std::log10(1000.0 / fresh) / LOG10_SQRT2), ZOOM_POSITIONS);
            ProgramChange quiet(page);
            page.set_int(SCROLL_BAR, fresh, Index::PageStep);
            page.set_int(SCROLL_BAR, std::clamp(start, 0, SCROLL_RANGE));
            page.set_int(ZOOM_BAR, L);
        }
        redraw(t.table);
        clear_marks();
        A.MOUSE_ACTION_STATE = MouseActions::Idle;
        return;
    }
    if (level == 0) {
        A.MOUSE_ACTION_STATE = MouseActions::Ready;
        return;
    }
    page.set_text(X_VALUE, x_text(linear_x(f, t.x), "(es13.5)"));
    set_cursor(t.pane, PanCursor::Ready);
    A.MOUSE_ACTION_STATE = MouseActions::Armed;
}

void pan(const Target& t, bool left_down) {
    MouseActions& A = MOUSE_ACTIONS;
    if (!left_down) {
        A.MOUSE_ACTION_STATE = MouseActions::Idle;
        set_cursor(t.pane, PanCursor::Arrow);
        return;
    }
    if (!redraw_pending(t.table)) {
        const PlotFrame& f = GRAPH_VIEW_STATE.PLOT_FRAME;
        Dialog& page = *t.page;
        const double V = view_width(page);
        const int width = std::max(1, f.right - f.left);
        const int S = static_cast<int>(A.PAN_SCROLL - static_cast<double>(t.x - A.PAN_X) * V / width);
        ProgramChange quiet(page);
        page.set_int(SCROLL_BAR, std::clamp(S, 0, SCROLL_RANGE));
        redraw(t.table);
    }
    set_cursor(t.pane, PanCursor::Panning);
}

// The pane takes its mouse messages once the message loop has looked at
// them: passed on to the page, a release would come to the mouse actions a
// second time. A pointer that leaves the pane at once, over no part of the
// page, sends the page no move that would hide the read-out: the leave does.
class PaneMouseSink : public QObject {
public:
    PaneMouseSink(QWidget* pane, int page) : QObject(pane), pane_(pane), page_(page) {}
    bool eventFilter(QObject*, QEvent* e) override {
        const auto t = e->type();
        if (t == QEvent::Leave) pointer_away(DLG(page_), pane_, page_ == TABLES_PAGE, false);
        return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove ||
               t == QEvent::MouseButtonDblClick;
    }

private:
    QWidget* pane_;
    int page_;
};

}  // namespace

void mouse_readout(int X, int Y, bool TABLE, std::string& XTEXT, std::string& YTEXT) {
    const GraphViewState& S = GRAPH_VIEW_STATE;
    const PlotFrame& f = S.PLOT_FRAME;
    const double fx = x_fraction(f, X);
    if (S.GRAPH_XLOG) XTEXT = x_text(std::pow(10.0, S.X_VIEW_SPAN + fx * S.X_DECADES), S.X_READOUT_FORMAT);
    else XTEXT = x_text(S.X_VIEW_LO + fx * S.X_VIEW_SPAN, S.X_READOUT_FORMAT);
    const double fy = f.bottom > f.top ? static_cast<double>(f.bottom - Y) / (f.bottom - f.top) : 0.0;
    const bool ylog = !TABLE && S.GRAPH_YLOG;
    const double origin = TABLE ? S.TABLE_Y_ORIGIN : S.Y_ORIGIN;
    const double span = TABLE ? S.TABLE_Y_SPAN : S.Y_SPAN;
    const double y = ylog ? std::pow(10.0, span + fy * S.Y_DECADES) : origin + fy * span;
    const bool fixed = !ylog && span > 1.0 && span < FIXED_Y_LIMIT;
    YTEXT = trim(fixed ? edit::F(y, 7, 2) : edit::ES(y, 9, 2));
}

void CHECKMOUSEACTION(const Message& M) {
    const bool mouse = M.kind == Message::MouseMove || M.kind == Message::MousePress ||
                       M.kind == Message::MouseRelease || M.kind == Message::MouseDoubleClick;
    Target t;
    if (!mouse || !find_target(M, t)) return;
    MouseActions& A = MOUSE_ACTIONS;
    std::array<int, 4>& z = GRAPH_VIEW_STATE.ZOOM_SELECTION;
    const bool left_down = M.left;
    Dialog& page = *t.page;
    if (!inside(GRAPH_VIEW_STATE.PLOT_FRAME, t.x, t.y)) {
        pointer_away(page, t.pane, t.table, left_down);
        return;
    }
    show_readout(page, true);
    std::string x, y;
    mouse_readout(t.x, t.y, t.table, x, y);
    page.set_text(X_VALUE, x);
    page.set_text(Y_VALUE, y);
    if (A.MOUSE_ACTION_STATE == MouseActions::Idle) A.MOUSE_ACTION_STATE = MouseActions::Ready;
    switch (A.MOUSE_ACTION_STATE) {
        case MouseActions::Ready:
            clear_marks();
            if (left_down) {
                z = {t.x, t.y, t.x, t.y};
                A.MOUSE_ACTION_STATE = MouseActions::Marking;
            }
            break;
        case MouseActions::Marking:
            if (left_down) {
                if (M.kind == Message::MouseMove && !redraw_pending(t.table)) {
                    z[2] = t.x;
                    z[3] = t.y;
                    redraw(t.table);
                }
            } else {
                // The range ends where the button went up, even when the last
                // move found a redraw pending.
                z[2] = t.x;
                z[3] = t.y;
                end_marking(t);
            }
            break;
        case MouseActions::Armed:
            if (left_down) {
                A.PAN_SCROLL = page.get_int(SCROLL_BAR).value_or(0);
                A.PAN_X = t.x;
                A.PAN_Y = t.y;
                set_cursor(t.pane, PanCursor::Panning);
                A.MOUSE_ACTION_STATE = MouseActions::Panning;
            } else {
                set_cursor(t.pane, PanCursor::Ready);
            }
            break;
        case MouseActions::Panning: pan(t, left_down); break;
        default: break;
    }
}

void track_graph_mouse() {
    for (int id : {GRAPHICS_OUTPUT_PAGE, TABLES_PAGE}) {
        QWidget* pane = DLG(id).control(PANE);
        if (pane == nullptr || pane->findChild<PaneMouseSink*>() != nullptr) continue;
        pane->setMouseTracking(true);
        pane->installEventFilter(new PaneMouseSink(pane, id));
    }
}

}  // namespace velkaspor
