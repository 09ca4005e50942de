#include "tables/table_graph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QImage>

#include "casedata/edit_format.h"
#include "casedata/free_values.h"
#include "casemodel/page_flags.h"
#include "casemodel/ui_case_arrays.h"
#include "graphics/scales.h"
#include "platform/widgets.h"
#include "shell/windows.h"
#include "tables/table_kinds.h"
#include "tables/table_store.h"
#include "tables/tables_page.h"

namespace velkaspor {
namespace {

constexpr int PANE = 1023, SCROLL_BAR = 1262, X_LOW = 1267, X_HIGH = 1266, LOW_PREFIX = 1468, HIGH_PREFIX = 1467;
constexpr double SMALLEST_LOG_X = 1e-20;
constexpr Colour BLACK = 0, CURVE_1 = rgb(0, 0, 255), CURVE_2 = rgb(255, 0, 0), PANE_GREY = rgb(192, 192, 192);
constexpr float SCREEN_SIZE = 40.0f;

struct Range {
    double lo = 0.0, span = 1.0;
};

struct Points {
    std::vector<double> x, y1, y2;
    bool two = false;
};

// The entries of table I; false when an entry holds too few numbers.
bool read_points(int i, Points& p) {
    p.two = table_kind(table_header(i)).columns == 3;
    const int n = p.two ? 3 : 2;
    for (const std::string& e : table_entries(i)) {
        double v[3] = {};
        if (!read_free_values(e, n, v)) return false;
        p.x.push_back(v[0]);
        p.y1.push_back(v[1]);
        p.y2.push_back(v[2]);
    }
    return !p.x.empty();
}

// On a logarithmic x axis the points stand at the exponents of their x.
void to_log_x(Points& p) {
    for (double& x : p.x) x = std::log10(std::max(x, SMALLEST_LOG_X));
}

// The visible x limits under the graph: values, or exponents after "10^".
void show_limits(Dialog& page, const Range& xr, bool log_x) {
    const auto text = [log_x](double v) { return log_x ? edit::F(v, 8, 3) : edit::ES(v, 13, 5); };
    page.set_text(X_LOW, text(xr.lo));
    page.set_text(X_HIGH, text(xr.lo + xr.span));
    page.set_flag(LOW_PREFIX, log_x, Index::Visible);
    page.set_flag(HIGH_PREFIX, log_x, Index::Visible);
}

// The y range from 0 or the smallest value to the largest.
Range y_range(const std::vector<double>& y) {
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    Range r{std::min(0.0, *lo), *hi - std::min(0.0, *lo)};
    if (!(r.span > 0.0)) r.span = 1.0;
    return r;
}

void centred(DrawDevice& dc, int x, int y, const std::string& text) {
    dc.text_out(x - dc.text_extent(text).width / 2, y, text);
}

void curve(DrawDevice& dc, const Points& p, const std::vector<double>& y, Colour colour, const Range& xr,
           const Range& yr, int left, int bottom, int right, int top) {
    const auto px = [&](double v) { return static_cast<int>(left + (v - xr.lo) / xr.span * (right - left)); };
    const auto py = [&](double v) { return static_cast<int>(bottom + (v - yr.lo) / yr.span * (top - bottom)); };
    dc.set_pen(colour, 1);
    for (size_t k = 0; k < p.x.size(); ++k) {
        const int x = px(p.x[k]), yy = py(y[k]);
        if (k == 0) dc.move_to(x, yy);
        else dc.line_to(x, yy);
    }
    for (size_t k = 0; k < p.x.size(); ++k) {
        const int x = px(p.x[k]), yy = py(y[k]);
        dc.rectangle(x - 2, yy - 2, x + 3, yy + 3);
    }
}

}  // namespace

void PLOT_TABLE(DrawDevice& DC, float SIZE, int LEFT, int BOTTOM, int RIGHT, int TOP) {
    const int m = static_cast<int>(2.5f * SIZE), h = static_cast<int>(1.3f * SIZE);
    const int font_height = DC.text_extent("X").height;
    DC.set_text_colour(BLACK);
    DC.set_pen(BLACK, 1);
    DC.no_brush();
    const int selected = PAGE_FLAGS.SELECTED_TABLE;
    Points p;
    if (selected <= 0 || selected > UI_CASE_ARRAYS.N_TABLES || !read_points(selected, p)) {
        centred(DC, (LEFT + RIGHT) / 2, (TOP + BOTTOM) / 2, "No table data available");
        return;
    }
    const bool log_x = TABLES_PAGE_STATE.X_LOG;
    if (log_x) to_log_x(p);
    const int left = LEFT + m, right = p.two ? RIGHT - m : RIGHT - m / 2;
    const int bottom = BOTTOM - h, top = TOP + h + font_height;
    // The page's scroll bar and zoom choose the visible part of the x range.
    Dialog& page = DLG(TABLES_PAGE);
    const double position = page.get_int(SCROLL_BAR).value_or(0);
    const double span = page.get_int(SCROLL_BAR, Index::PageStep).value_or(SCROLL_RANGE);
    const double full_lo = p.x.front();
    double full_span = p.x.back() - full_lo;
    if (!(full_span > 0.0)) full_span = 1.0;
    const Range xr{full_lo + position / SCROLL_RANGE * full_span, span / SCROLL_RANGE * full_span};
    show_limits(page, xr, log_x);

    centred(DC, (LEFT + RIGHT) / 2, TOP + h / 2, "Table " + table_header(selected).substr(6));
    DC.rectangle(left, top - 1, right + 1, bottom + 1);
    const Range y1 = y_range(p.y1);
    DC.text_out(LEFT + 2, top, edit::ES(y1.lo + y1.span, 10, 3));
    DC.text_out(LEFT + 2, bottom - font_height, edit::ES(y1.lo, 10, 3));
    DC.set_clip(left + 1, top, right, bottom);
    curve(DC, p, p.y1, CURVE_1, xr, y1, left, bottom, right, top);
    if (p.two) curve(DC, p, p.y2, CURVE_2, xr, y_range(p.y2), left, bottom, right, top);
    DC.clear_clip();
    if (p.two) {
        const Range y2 = y_range(p.y2);
        DC.text_out(right + 4, top, edit::ES(y2.lo + y2.span, 10, 3));
        DC.text_out(right + 4, bottom - font_height, edit::ES(y2.lo, 10, 3));
    }
}

void DRAW_TABLE() {
    auto* pane = dynamic_cast<DrawingPane*>(DLG(TABLES_PAGE).control(PANE));
    if (pane == nullptr || pane->image().isNull()) return;
    QImage& image = pane->image();
    {
        auto dc = image_device(image);
        dc->fill_rect(1, 1, image.width() - 1, image.height() - 1, PANE_GREY);
        PLOT_TABLE(*dc, SCREEN_SIZE, 0, image.height(), image.width(), 0);
        dc->finish();
    }
    pane->update();
}

}  // namespace velkaspor
