#include "shell/layout.h"

#include <algorithm>

#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

#include "casemodel/case_flags.h"
#include "platform/bars.h"
#include "platform/dialog_window.h"
#include "shell/deferred_timers.h"
#include "shell/hooks.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int MIN_PANE = 72;

// The sizes that one layout works with.
struct Frame {
    int W = 0, H = 0;  // client area of the main window
    int F = 8;         // window font size, points
    int s(int n) const { return n * F / 8; }
};

void place(Dialog& d, int id, int x, int y, int w, int h) {
    if (QWidget* c = d.control(id)) c->setGeometry(x, y, std::max(w, 1), std::max(h, 1));
}

// Keeps a control where it is and gives it new bounds (right and bottom edges).
void stretch(Dialog& d, int id, int right, int bottom) {
    if (QWidget* c = d.control(id)) c->setGeometry(c->x(), c->y(), std::max(right - c->x(), 1), std::max(bottom - c->y(), 1));
}

void move_to(Dialog& d, int id, int x, int y) {
    if (QWidget* c = d.control(id)) c->move(x, y);
}

// Controls of the template's right column keep their distance to the page's
// right edge; the rules below place the ones they name.
void anchor_right_column(Dialog& page, int page_width) {
    const DialogTemplate* t = page.dialog_template();
    if (t == nullptr) return;
    const int template_width = page.units_x(t->w);
    for (const ControlTemplate& ct : t->controls) {
        if (ct.id <= 0 || ct.x * 100 < t->w * 85 || ct.w <= 1) continue;
        place(page, ct.id, page_width - (template_width - page.units_x(ct.x)), page.units_y(ct.y),
              page.units_x(ct.w), page.units_y(ct.h));
    }
}

void lay_out_main(const Frame& f, Dialog& main) {
    const int W = f.W, H = f.H, F = f.F;
    place(main, 1011, 0, 90, W - 4, H - 110);
    if (ToolBar* bar = WINDOW_STATE.TOOLBAR) bar->setGeometry(0, 0, W, bar->height());
    if (StatusBar* bar = WINDOW_STATE.STATUS_BAR) bar->setGeometry(2, H - 30, W - 4, bar->height());
    const int title_w = W - f.s(230) - 32;
    place(main, 1154, 8, 37, f.s(65), F + 10);
    place(main, 1038, f.s(65) + 8, 37, title_w, F + 10);
    place(main, 1052, W - f.s(165) - 4, 37, f.s(40), F + 10);
    place(main, 1007, W - f.s(125) - 4, 37, f.s(125), F + 10);
    place(main, 1099, 8, 65, f.s(65), F + 10);
    place(main, 1006, f.s(65) + 8, 65, title_w, F + 10);
    place(main, 1039, W - f.s(60) - 7, 65, f.s(60), F + 12);
    place(main, 1073, W - f.s(60) - 5, 65, f.s(60), F + 12);
    place(main, 1537, W - f.s(170) - 12, 65, f.s(110), F + 12);
    place(main, 1152, W - f.s(60) - 8, 65, f.s(30), F + 12);
    place(main, 1153, W - f.s(30) - 4, 65, f.s(30), F + 12);
}

int pane_height(int pane) { return SETTINGS.FORMULA_PANE_SIZES[static_cast<size_t>(pane)]; }

void lay_out_reactions(const Frame& f, Dialog& page) {
    const int W = f.W, H = f.H, F = f.F, P = pane_height(PANE_REACTIONS);
    const int column = W - f.s(75) - 28;
    int y = 4;
    for (int id : {1042, 1072, 1071, 1039, 1070, 1073}) {
        const int h = id == 1073 ? 2 * F + 24 : F + 12;
        place(page, id, column, y, f.s(75) + 10, h);
        y += id == 1073 ? h + 4 : 28;
    }
    const int pane_top = H - P - 146;
    place(page, 1016, 4, pane_top, W - f.s(75) - 58, P);
    place(page, 1018, W - f.s(75) - 52, pane_top, 18, P);
    move_to(page, 1051, 4, pane_top - F - 8);
    stretch(page, 1012, column - 8, std::min(pane_top - F - 10, 4 + H - P - 159));
    move_to(page, 1074, column, std::max(H - P - 146, 144));
}

void lay_out_formula_page(const Frame& f, Dialog& page, int list, int pane, int pane_offset, int save_min) {
    const int W = f.W, H = f.H, P = pane_height(pane);
    const int column = W - f.s(75) - 20;
    place(page, 1016, 4, H - P - pane_offset, column - 12, P);
    place(page, list, 4, 40, column - 12, H - P - 186);
    move_to(page, 1074, column, std::max(H - P - 140, save_min));
    move_to(page, 1211, column, H - 186);
}

void lay_out_graphics_setup(const Frame& f, Dialog& page) {
    const int W = f.W, H = f.H, P = pane_height(PANE_GRAPHICS_SETUP);
    const int column = W - f.s(75) - 20;
    const int pane_top = H - P - 145;
    place(page, 1016, 4, pane_top, column - 12, P);
    if (QWidget* list = page.control(1063))
        list->setGeometry(list->x(), list->y(), column - 12 - list->x() + 4,
                          std::max(std::min(H - f.s(50) - P - 254, pane_top - 4 - list->y()), 20));
    stretch(page, 1155, column - 8, page.control(1155) ? page.control(1155)->y() + page.control(1155)->height() : 0);
    move_to(page, 1074, column, std::max(H - P - 140, f.s(8) + 322));
    move_to(page, 1211, column, H - 186);
}

void lay_out_text_output(const Frame& f, Dialog& page) {
    const int W = f.W, H = f.H, F = f.F;
    place(page, 1015, 0, F + 12, W - 32, H - F - 154);
    place(page, 1252, W - F - 24, F + 12, F + 10, H - F - 172 + 8);
    place(page, 1209, W - F - 24, 0, F + 10, F + 10);
    stretch(page, 1208, W - F - 30, F + 10);
}

void lay_out_graph_row(Dialog& page, int W, int y, int auto_x) {
    place(page, 1468, 5, y, 24, 16);
    place(page, 1262, 80, y, 150, 16);
    place(page, 1271, W / 2 - 95, y, 12, 16);
    place(page, 1269, W / 2 - 82, y, 70, 16);
    place(page, 1272, W / 2 + 5, y, 12, 16);
    place(page, 1270, W / 2 + 18, y, 70, 16);
    place(page, 1410, auto_x, y - 2, 40, 20);
    place(page, 1467, W - 90, y, 24, 16);
    place(page, 1266, W - 64, y, 50, 16);
}

void lay_out_graphics_output(const Frame& f, Dialog& page) {
    const int W = f.W, H = f.H;
    place(page, 1023, 0, 0, W - 15, H - 160);
    lay_out_graph_row(page, W, H - 157, W - f.s(35) - 220);
    place(page, 1263, W - f.s(20) - 190, H - 159, 100, 20);
}

void lay_out_tabular(const Frame& f, Dialog& page) {
    const int W = f.W, H = f.H, F = f.F;
    place(page, 1023, f.s(125) + 12, f.s(35) + 50, W - f.s(210) - 36, H - f.s(35) - 220);
    if (QWidget* list = page.control(1499)) list->setGeometry(W / 2 - 100, list->y(), 300, list->height());
    place(page, 1319, 2, 6, W - 4, F + 10);
    lay_out_graph_row(page, W, H - F - 151, W / 2 + 100);
    place(page, 1463, W / 2 - 150, H - F - 151, 60, 16);
}

void lay_out_identification(const Frame& f, Dialog& page) {
    const int W = f.W, H = f.H, F = f.F;
    const int text_w = W - f.s(135) - 35;
    const int x = f.s(50) + 9;
    const int column = W - f.s(85) - 15;
    static const int job_group[] = {1322, 1482, 1483, 1480, 1479, 1046, 1056, 1054, 1047,
                                    1049, 1050, 1055, 1487, 1484, 1485};
    if (!JOB_FLAGS.JOB_OPEN) {
        place(page, 1048, x, 40, text_w, H - 182);
        // Out of sight below the page.
        for (int id : job_group)
            if (QWidget* c = page.control(id)) c->move(c->x(), H + 100);
        return;
    }
    const int text_h = H - 182 - 2 * ((H - 150) / 3);
    place(page, 1048, x, 40, text_w, text_h);
    int y = 40 + text_h + 8;
    place(page, 1322, x, y, text_w, F + 10);
    place(page, 1482, x, y + F + 14, f.s(40), F + 10);
    place(page, 1483, x + f.s(40) + 4, y + F + 12, text_w - f.s(40) - 4, F + 10);
    place(page, 1480, x, y + 2 * F + 28, f.s(60), F + 10);
    const int list_top = y + 3 * F + 40;
    place(page, 1479, x, list_top, text_w, std::max(H - 150 - list_top, 20));
    int by = y;
    for (int id : {1046, 1056, 1054, 1047, 1049, 1050, 1055}) {
        place(page, id, column, by, f.s(85), F + 12);
        by += F + 16;
    }
    place(page, 1487, column, by, f.s(85), 2 * F + 28);
    place(page, 1484, column + 6, by + F + 12, f.s(40), F + 10);
    place(page, 1485, column + f.s(40) + 10, by + F + 12, 16, F + 10);
}

// The heading of a page across its width.
void lay_out_heading(const Frame& f, int page_id, int heading) {
    Dialog& page = DLG(page_id);
    const int F = f.F;
    if (page_id == 141) place(page, heading, f.W / 2 - 150, 8, 300, F + 10);
    else if (page_id == 140 || page_id == 137) place(page, heading, 2, page_id == 140 ? 6 : 8, f.W - 4, F + 10);
    else place(page, heading, 4, 10, f.W - 28 - f.s(85), F + 10);
}

void lay_out_pages(const Frame& f) {
    const int page_width = f.W - 12;
    for (int k = 1; k <= 15; ++k) {
        Dialog& page = DLG(PAGE_DIALOG_IDS[static_cast<size_t>(k)]);
        if (page.window() != nullptr) anchor_right_column(page, page_width);
    }
    static const std::pair<int, int> headings[] = {{154, 1321}, {109, 1135}, {111, 1320}, {117, 1299},
                                                   {143, 1215}, {142, 1136}, {138, 1134}, {118, 1307},
                                                   {141, 1143}, {140, 1319}, {106, 1314}, {137, 1142}};
    for (const auto& [page, id] : headings) lay_out_heading(f, page, id);
    const int W = f.W, H = f.H, F = f.F;
    lay_out_reactions(f, DLG(105));
    lay_out_formula_page(f, DLG(138), 1113, PANE_REFRESHABLES, 142, 92);
    lay_out_formula_page(f, DLG(142), 1120, PANE_EXCHANGE, 140, 92);
    lay_out_graphics_setup(f, DLG(143));
    lay_out_text_output(f, DLG(107));
    lay_out_graphics_output(f, DLG(112));
    lay_out_tabular(f, DLG(140));
    lay_out_identification(f, DLG(154));
    place(DLG(109), 1017, 4, 40, W - f.s(65) - 38, H - F - 176);
    place(DLG(141), 1121, 2, 40, W - f.s(65) - 30, H - 182);
    place(DLG(106), 1018, f.s(101) + 4, 104, W - f.s(166) - 44, H - 248);
    // The Comment button low in each page's button column.
    for (int k = 1; k <= 15; ++k) {
        const int id = PAGE_DIALOG_IDS[static_cast<size_t>(k)];
        const int y = id == 140 ? H - f.s(16) - 170 : std::max(H - f.s(16) - 150, 164);
        if (QWidget* c = DLG(id).control(1075)) c->move(c->x(), y);
    }
}

// The tab bar of our tab control may be taller than one row; the pages
// below it are that much lower than the rules assume.
int tab_bar_excess(Dialog& main) {
    constexpr int NOMINAL_TAB_BAR = 22;
    QTabWidget* tabs = main.tab_control(1011);
    if (tabs == nullptr || tabs->tabBar() == nullptr) return 0;
    return std::max(0, tabs->tabBar()->sizeHint().height() - NOMINAL_TAB_BAR);
}

void start_shown_page_redraw() {
    const int tab = WINDOW_STATE.SELECTED_TAB;
    const auto& pos = WINDOW_STATE.TAB_POSITIONS;
    if (tab == pos[TAB_GRAPHICS_OUTPUT]) start_redraw(RedrawPane::Graph, 10);
    else if (tab == pos[TAB_GRAPHICS_SETUP]) start_redraw(RedrawPane::PlotExpression, 10);
    else if (tab == pos[TAB_EXCHANGE]) start_redraw(RedrawPane::Exchange, 10);
    else if (tab == pos[TAB_REFRESHABLES]) start_redraw(RedrawPane::Refreshables, 10);
}

}  // namespace

int formula_pane_limit(int pane, int H) {
    switch (pane) {
        case PANE_REACTIONS: return H - 185;
        case PANE_EXCHANGE: return H - 320;
        default: return H - 245;
    }
}

void RESIZE_VELKASPOR() {
    Dialog& main = DLG(101);
    auto* window = dynamic_cast<DialogWindow*>(main.window());
    if (window == nullptr || window->isMinimized()) return;
    Frame f;
    f.F = SETTINGS.WINDOW_FONT_SIZE > 0 ? SETTINGS.WINDOW_FONT_SIZE : 8;
    // At least 100 F x (10 F + 550) pixels.
    const int min_w = 100 * f.F, min_h = 10 * f.F + 550;
    if (window->width() < min_w || window->height() < min_h)
        window->resize(std::max(window->width(), min_w), std::max(window->height(), min_h));
    WINDOW_STATE.LAST_LAYOUT_WIDTH = window->width();
    WINDOW_STATE.LAST_LAYOUT_HEIGHT = window->height();
    f.W = window->width();
    f.H = window->height() - (window->menu_bar() ? window->menu_bar()->sizeHint().height() : 0);
    for (int pane = 0; pane < 4; ++pane) {
        int& size = SETTINGS.FORMULA_PANE_SIZES[static_cast<size_t>(pane)];
        size = std::max(std::min(size, formula_pane_limit(pane, f.H)), MIN_PANE);
    }
    lay_out_main(f, main);
    Frame pages = f;
    pages.H -= tab_bar_excess(main);
    lay_out_pages(pages);
    if (!CASE_FLAGS.CASE_LOADING) HOOKS.SHOW_PARAMETERS();
    start_shown_page_redraw();
    SETWINDOWFONTS();
}

}  // namespace velkaspor
