#include "shell/layout.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>

#include "casemodel/case_flags.h"
#include "engine/ui_services.h"
#include "platform/bars.h"
#include "platform/dialog_window.h"
#include "platform/timers.h"
#include "shell/deferred_timers.h"
#include "shell/hooks.h"
#include "shell/page_layout.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {

LayoutState LAYOUT_STATE;

namespace {

constexpr int TAB_CONTROL = 1011;
constexpr int RUN_END_POLL_MS = 100;

// The sizes that one layout works with.
struct Frame {
    int W = 0, H = 0;  // client area of the main window
    int F = 8;         // window font size, points
    int s(int n) const { return n * F / 8; }
};

void place(Dialog& d, int id, int x, int y, int w, int h) {
    if (QWidget* c = d.control(id)) c->setGeometry(x, y, std::max(w, 1), std::max(h, 1));
}

int hint_width(Dialog& d, int id) {
    QWidget* c = d.control(id);
    return c ? c->sizeHint().width() : 0;
}

// The width of a row's label also once it is marked as changed ("   *").
int label_width(Dialog& d, int id) {
    auto* label = qobject_cast<QLabel*>(d.control(id));
    if (label == nullptr) return 0;
    QString text = label->text();
    while (text.endsWith('*') || text.endsWith(' ')) text.chop(1);
    const int marked = label->fontMetrics().horizontalAdvance(text + QStringLiteral("   *"));
    return std::max(label->sizeHint().width(), marked + 2 * label->frameWidth() + 4);
}

int hint_height(Dialog& d, int id) {
    QWidget* c = d.control(id);
    if (c == nullptr) return 0;
    if (auto* label = qobject_cast<QLabel*>(c))
        return std::max(label->sizeHint().height(), label->fontMetrics().height() + 2 * label->frameWidth());
    return c->sizeHint().height();
}

// A label beside a field of the same row, centred on the field's height.
void place_row_label(Dialog& d, int id, int x, int row_y, int row_h, int w) {
    const int h = std::min(hint_height(d, id), row_h);
    place(d, id, x, row_y + (row_h - h) / 2, w, h);
}

// A date as the date field shows it (a case loaded later brings its own),
// with a little room around it.
int date_width(Dialog& main) {
    auto* date = qobject_cast<QLabel*>(main.control(1007));
    if (date == nullptr) return 0;
    const QFontMetrics& fm = date->fontMetrics();
    const int text = std::max(fm.horizontalAdvance(QStringLiteral("Wed 28-mmm-2088 28:58")),
                              fm.horizontalAdvance(date->text()));
    return text + 2 * date->frameWidth() + 2 * date->indent() + 6;
}

QStackedWidget* page_stack(QTabWidget* tabs) {
    return tabs ? tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Places the main window's own controls.
void lay_out_main(const Frame& f, Dialog& main) {
    const int W = f.W, H = f.H, F = f.F;
    const int toolbar_h = WINDOW_STATE.TOOLBAR ? WINDOW_STATE.TOOLBAR->sizeHint().height() : 0;
    if (ToolBar* bar = WINDOW_STATE.TOOLBAR) bar->setGeometry(0, 0, W, toolbar_h);
    // The status bar keeps itself at the bottom, as high as its text.
    const int status_h = WINDOW_STATE.STATUS_BAR ? WINDOW_STATE.STATUS_BAR->height() : 0;
    if (StatusBar* bar = WINDOW_STATE.STATUS_BAR) bar->setGeometry(0, H - status_h, W, status_h);

    // The case heading row: the title stretches between its label and the date.
    const int row1_y = std::max(37, toolbar_h + 6);
    const int row1_h = std::max({F + 10, hint_height(main, 1038), hint_height(main, 1007)});
    const int date_w = std::max(f.s(125), date_width(main));
    const int dated_w = std::max(f.s(40), hint_width(main, 1052));
    const int date_x = W - date_w - 4;
    const int dated_x = date_x - 4 - dated_w;
    const int field_x = std::max({f.s(65), label_width(main, 1154), label_width(main, 1099)}) + 12;
    place_row_label(main, 1154, 8, row1_y, row1_h, field_x - 12);
    place(main, 1038, field_x, row1_y, dated_x - 8 - field_x, row1_h);
    place_row_label(main, 1052, dated_x, row1_y, row1_h, dated_w);
    place(main, 1007, date_x, row1_y, date_w, row1_h);

    // The case file row; the page buttons keep to the right edge.
    const int row2_y = std::max(65, row1_y + row1_h + 6);
    const int row2_h = std::max({F + 12, hint_height(main, 1006), hint_height(main, 1537)});
    const int next_w = std::max(f.s(30), hint_width(main, 1153));
    const int prev_w = std::max(f.s(30), hint_width(main, 1152));
    const int colours_w = std::max(f.s(110), hint_width(main, 1537));
    const int next_x = W - 4 - next_w, prev_x = next_x - 4 - prev_w, colours_x = prev_x - 6 - colours_w;
    place(main, 1153, next_x, row2_y, next_w, row2_h);
    place(main, 1152, prev_x, row2_y, prev_w, row2_h);
    place(main, 1537, colours_x, row2_y, colours_w, row2_h);
    for (int id : {1039, 1073}) {
        const int w = std::max(f.s(60), hint_width(main, id));
        place(main, id, W - 4 - w, row2_y, w, row2_h);
    }
    const int file_h = std::max(F + 10, hint_height(main, 1006));
    place_row_label(main, 1099, 8, row2_y, row2_h, field_x - 12);
    place(main, 1006, field_x, row2_y + (row2_h - file_h) / 2, std::min(dated_x - 8, colours_x - 8) - field_x, file_h);

    const int tabs_y = std::max(90, row2_y + row2_h + 2);
    place(main, TAB_CONTROL, 0, tabs_y, W - 4, H - status_h - 2 - tabs_y);
    // A new font changes the tab rows: let the tab control fit its pages now.
    if (QTabWidget* tabs = main.tab_control(TAB_CONTROL)) {
        QEvent relayout(QEvent::LayoutRequest);
        QApplication::sendEvent(tabs, &relayout);
    }
}

// The widget that holds a page in the tab control's page area.
QWidget* page_holder(QStackedWidget* stack, QWidget* page) {
    for (QWidget* w = page; w != nullptr; w = w->parentWidget())
        if (w->parentWidget() == stack) return w;
    return nullptr;
}

// A page is laid out again whenever its size changes: its holder gives it
// the page area, or its template's size when the area is smaller (and lets
// it scroll then).
class PageSizeWatcher : public QObject {
public:
    PageSizeWatcher(Dialog& page, QObject* parent) : QObject(parent), page_(page) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) lay_out_page(page_);
        return false;
    }

private:
    Dialog& page_;
};

void watch_page_size(Dialog& page) {
    static const QString name = QStringLiteral("page_size_watcher");
    QWidget* w = page.window();
    if (w->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new PageSizeWatcher(page, w);
    watcher->setObjectName(name);
    w->installEventFilter(watcher);
}

// Every page takes the tab control's page area and is laid out for it.
void lay_out_pages() {
    QStackedWidget* stack = page_stack(DLG(101).tab_control(TAB_CONTROL));
    for (int k = 1; k <= 15; ++k) {
        Dialog& page = DLG(PAGE_DIALOG_IDS[static_cast<size_t>(k)]);
        QWidget* w = page.window();
        if (w == nullptr) continue;
        if (const DialogTemplate* t = page.dialog_template())
            w->setMinimumSize(page.units_x(t->w), page.units_y(t->h));
        if (QWidget* holder = stack ? page_holder(stack, w) : nullptr) {
            holder->setGeometry(stack->contentsRect());
            // Hidden pages too: their holders place them only once shown.
            w->resize(w->minimumSize().expandedTo(stack->contentsRect().size()));
        }
        watch_page_size(page);
        lay_out_page(page);
    }
}

// The page area changes size also without a layout (a font that changes
// the number of tab rows): the pages follow it at once.
class PageAreaWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize && watched == parent()) lay_out_pages();
        return false;
    }
};

void watch_page_area(QStackedWidget* stack) {
    static const QString name = QStringLiteral("page_area_watcher");
    if (stack == nullptr || stack->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new PageAreaWatcher(stack);
    watcher->setObjectName(name);
    stack->installEventFilter(watcher);
}

// The room the screen gives a window: its available area without the
// frame the window manager puts around the window.
QSize screen_room(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize frame = window->frameGeometry().size() - window->size();
    return screen->availableGeometry().size() - frame;
}

// The smallest main window (with its menu) that shows every page whole,
// or the screen's room when that is less.
QSize smallest_window(const Frame& f, Dialog& main, QWidget* window, QWidget* client) {
    QSize need(100 * f.F, 10 * f.F + 550);
    QTabWidget* tabs = main.tab_control(TAB_CONTROL);
    QStackedWidget* stack = page_stack(tabs);
    if (tabs == nullptr || stack == nullptr) return need.boundedTo(screen_room(window));
    const QSize page = smallest_page_size();
    const int around_w = window->width() - client->width() + (tabs->width() - stack->width()) + 4;
    const int below_tabs = client->height() - tabs->geometry().bottom() - 1;
    const int around_h = window->height() - client->height() + tabs->y() + (tabs->height() - stack->height()) + below_tabs;
    // Never more than the screen gives: the pages scroll in what there is.
    return need.expandedTo(QSize(page.width() + around_w, page.height() + around_h)).boundedTo(screen_room(window));
}

// A window that grew past the screen's edge moves back onto the screen.
// (The window system may report the new size later: count with SIZE.)
void keep_on_screen(QWidget* window, QSize size) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const QRect old_frame = window->frameGeometry();
    const QSize margins = old_frame.size() - window->size();
    const QRect frame(old_frame.topLeft(), size + margins);
    const int dx = std::max(room.left() - frame.left(), std::min(0, room.right() - frame.right()));
    const int dy = std::max(room.top() - frame.top(), std::min(0, room.bottom() - frame.bottom()));
    if (dx != 0 || dy != 0) window->move(window->pos() + QPoint(dx, dy));
}

void start_shown_page_redraw() {
    const int tab = WINDOW_STATE.SELECTED_TAB;
    const auto& pos = WINDOW_STATE.TAB_POSITIONS;
    if (tab == pos[TAB_GRAPHICS_OUTPUT]) start_redraw(RedrawPane::Graph, 10);
    else if (tab == pos[TAB_GRAPHICS_SETUP]) start_redraw(RedrawPane::PlotExpression, 10);
    else if (tab == pos[TAB_EXCHANGE]) start_redraw(RedrawPane::Exchange, 10);
    else if (tab == pos[TAB_REFRESHABLES]) start_redraw(RedrawPane::Refreshables, 10);
}

// While a run is active (or finishing) or a load replaces the case data,
// the pages are filled from them only once that has ended.
bool run_busy() { return case_data_busy(); }

void refresh_after_run() {
    if (run_busy()) {
        start_timer(LAYOUT_STATE.REFRESH_TIMER, RUN_END_POLL_MS, refresh_after_run);
        return;
    }
    if (!LAYOUT_STATE.REFRESH_SKIPPED) return;
    LAYOUT_STATE.REFRESH_SKIPPED = false;
    if (!CASE_FLAGS.CASE_LOADING) HOOKS.SHOW_PARAMETERS();
    start_shown_page_redraw();
}

}  // namespace

void RESIZE_VELKASPOR() {
    Dialog& main = DLG(101);
    auto* window = dynamic_cast<DialogWindow*>(main.window());
    if (window == nullptr || window->isMinimized()) return;
    Frame f;
    f.F = SETTINGS.WINDOW_FONT_SIZE > 0 ? SETTINGS.WINDOW_FONT_SIZE : 8;
    // The fonts first: the pages' dialog units follow them.
    SETWINDOWFONTS();
    QWidget* client = window->client();
    // Large enough for the pages (a wider window may need fewer tab rows);
    // a window made larger is laid out again for its new size. A maximised
    // window keeps the screen's size (a new size would restore it).
    const bool maximised = window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    for (int pass = 0; pass < 3; ++pass) {
        f.W = client->width();
        f.H = client->height();
        lay_out_main(f, main);
        if (maximised) break;
        const QSize need = smallest_window(f, main, window, client);
        const QSize was = window->size();
        if (window->minimumSize() != need) window->setMinimumSize(need);  // may enlarge it already
        if (const QSize size = was.expandedTo(need); size != was) {
            window->resize(size);
            keep_on_screen(window, size);
        }
        if (client->width() == f.W && client->height() == f.H) break;
    }
    // Its frame whole on the screen (placed before the window manager framed it, it may not be).
    if (!maximised) keep_on_screen(window, window->size());
    WINDOW_STATE.LAST_LAYOUT_WIDTH = window->width();
    WINDOW_STATE.LAST_LAYOUT_HEIGHT = window->height();
    QStackedWidget* stack = page_stack(main.tab_control(TAB_CONTROL));
    watch_page_area(stack);
    lay_out_pages();
    if (run_busy()) {
        LAYOUT_STATE.REFRESH_SKIPPED = true;
        start_timer(LAYOUT_STATE.REFRESH_TIMER, RUN_END_POLL_MS, refresh_after_run);
    } else {
        if (!CASE_FLAGS.CASE_LOADING) HOOKS.SHOW_PARAMETERS();
        start_shown_page_redraw();
    }
    SETWINDOWFONTS();
}

}  // namespace velkaspor
