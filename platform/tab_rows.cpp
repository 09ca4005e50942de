#include "platform/tab_rows.h"

#include <algorithm>
#include <limits>

#include <QHoverEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace velkaspor {
namespace {

using Sums = std::vector<long>;  // sums[i]: width of the tabs before tab i

long span(const Sums& sums, int from, int to) { return sums[static_cast<size_t>(to)] - sums[static_cast<size_t>(from)]; }

// First tab of each of ROWS rows (tabs kept in order, no row empty) such
// that the widest row is as narrow as it can be.
std::vector<int> balanced_starts(const Sums& sums, int rows) {
    const int n = static_cast<int>(sums.size()) - 1;
    constexpr long NONE = std::numeric_limits<long>::max();
    // widest[g][j]: narrowest widest row of the first j tabs in g rows;
    // start[g][j]: first tab of the last of those rows.
    std::vector<std::vector<long>> widest(static_cast<size_t>(rows) + 1, std::vector<long>(static_cast<size_t>(n) + 1, NONE));
    std::vector<std::vector<int>> start(static_cast<size_t>(rows) + 1, std::vector<int>(static_cast<size_t>(n) + 1, 0));
    widest[0][0] = 0;
    for (int g = 1; g <= rows; ++g)
        for (int j = g; j <= n; ++j)
            for (int i = g - 1; i < j; ++i) {
                const long before = widest[static_cast<size_t>(g - 1)][static_cast<size_t>(i)];
                if (before == NONE) continue;
                const long w = std::max(before, span(sums, i, j));
                if (w < widest[static_cast<size_t>(g)][static_cast<size_t>(j)]) {
                    widest[static_cast<size_t>(g)][static_cast<size_t>(j)] = w;
                    start[static_cast<size_t>(g)][static_cast<size_t>(j)] = i;
                }
            }
    std::vector<int> starts(static_cast<size_t>(rows));
    for (int g = rows, j = n; g >= 1; --g) {
        j = start[static_cast<size_t>(g)][static_cast<size_t>(j)];
        starts[static_cast<size_t>(g - 1)] = j;
    }
    return starts;
}

long widest_row(const Sums& sums, const std::vector<int>& starts) {
    const int n = static_cast<int>(sums.size()) - 1;
    long widest = 0;
    for (size_t r = 0; r < starts.size(); ++r) {
        const int end = r + 1 < starts.size() ? starts[r + 1] : n;
        widest = std::max(widest, span(sums, starts[r], end));
    }
    return widest;
}

}  // namespace

TabRowLayout lay_out_tab_rows(const std::vector<int>& widths, int row_height, int width, int selected) {
    TabRowLayout out;
    const int n = static_cast<int>(widths.size());
    if (n == 0) return out;
    Sums sums(static_cast<size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i) sums[static_cast<size_t>(i) + 1] = sums[static_cast<size_t>(i)] + widths[static_cast<size_t>(i)];
    std::vector<int> starts{0};
    for (int rows = 2; rows <= n && widest_row(sums, starts) > width; ++rows) starts = balanced_starts(sums, rows);
    out.rows = static_cast<int>(starts.size());
    out.height = out.rows * row_height;
    out.rects.resize(static_cast<size_t>(n));
    out.row_of.resize(static_cast<size_t>(n));

    auto row_end = [&](int r) { return r + 1 < out.rows ? starts[static_cast<size_t>(r) + 1] : n; };
    int selected_row = 0;
    for (int r = 0; r < out.rows; ++r)
        if (selected >= starts[static_cast<size_t>(r)] && selected < row_end(r)) selected_row = r;
    for (int r = 0; r < out.rows; ++r) {
        const int first = starts[static_cast<size_t>(r)], end = row_end(r), count = end - first;
        // The selected row next to the page; the rows after it follow above,
        // those before it come round at the top.
        const int from_page = (r - selected_row + out.rows) % out.rows;
        const int y = (out.rows - 1 - from_page) * row_height;
        const long extra = out.rows > 1 ? std::max(0L, width - span(sums, first, end)) : 0;
        int x = 0;
        for (int i = first; i < end; ++i) {
            const int k = i - first;
            const int w = widths[static_cast<size_t>(i)] + static_cast<int>(extra / count + (k < extra % count ? 1 : 0));
            out.rects[static_cast<size_t>(i)] = QRect(x, y, w, row_height);
            out.row_of[static_cast<size_t>(i)] = from_page;
            x += w;
        }
    }
    return out;
}

TabRowBar::TabRowBar(QWidget* parent) : QTabBar(parent) {
    // Every tab is always shown whole: no scroll arrows, no shortened titles.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setDrawBase(false);
    setAttribute(Qt::WA_Hover);
    install_tab_rows_access();
}

int TabRowBar::available_width() const { return parentWidget() ? parentWidget()->width() : width(); }

TabRowLayout TabRowBar::layout_for(int width) const {
    std::vector<int> widths;
    int row_height = 0;
    for (int i = 0; i < count(); ++i) {
        const QSize s = tabSizeHint(i);
        widths.push_back(s.width());
        row_height = std::max(row_height, s.height());
    }
    return lay_out_tab_rows(widths, row_height, width, currentIndex());
}

TabRowLayout TabRowBar::row_layout() const { return layout_for(width()); }

// The tab control asks for the bar's size as it lays itself out: the rows
// that its own width needs.
QSize TabRowBar::sizeHint() const {
    const int w = available_width();
    return {w, layout_for(w).height};
}

QSize TabRowBar::minimumSizeHint() const {
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, tabSizeHint(i).width());
    return {widest, layout_for(available_width()).height};
}

int TabRowBar::tab_at(const QPoint& p) const {
    const TabRowLayout l = row_layout();
    for (size_t i = 0; i < l.rects.size(); ++i)
        if (l.rects[i].contains(p)) return static_cast<int>(i);
    return -1;
}

void TabRowBar::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    const TabRowLayout l = row_layout();
    const int n = count();
    const int current = currentIndex();
    auto draw = [&](int i) {
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        opt.rect = l.rects[static_cast<size_t>(i)];
        const int row = l.row_of[static_cast<size_t>(i)];
        const bool first = i == 0 || l.row_of[static_cast<size_t>(i) - 1] != row;
        const bool last = i == n - 1 || l.row_of[static_cast<size_t>(i) + 1] != row;
        opt.position = first && last ? QStyleOptionTab::OnlyOneTab
                     : first         ? QStyleOptionTab::Beginning
                     : last          ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
        opt.selectedPosition = !first && current == i - 1 ? QStyleOptionTab::PreviousIsSelected
                             : !last && current == i + 1  ? QStyleOptionTab::NextIsSelected
                                                          : QStyleOptionTab::NotAdjacent;
        opt.row = row;
        if (i == hovered_ && isTabEnabled(i)) opt.state |= QStyle::State_MouseOver;
        else opt.state &= ~QStyle::State_MouseOver;
        p.drawControl(QStyle::CE_TabBarTab, opt);
    };
    // The selected tab last, over the edges of its neighbours.
    for (int i = 0; i < n; ++i)
        if (i != current) draw(i);
    if (current >= 0 && current < n) draw(current);
}

void TabRowBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const int i = tab_at(e->position().toPoint());
    if (i >= 0 && isTabEnabled(i)) setCurrentIndex(i);
    e->accept();
}

bool TabRowBar::event(QEvent* e) {
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverMove) {
        const int i = tab_at(static_cast<QHoverEvent*>(e)->position().toPoint());
        if (i != hovered_) {
            hovered_ = i;
            update();
        }
    } else if (e->type() == QEvent::HoverLeave && hovered_ != -1) {
        hovered_ = -1;
        update();
    }
    return QTabBar::event(e);
}

// A title, a font or a tab that came or went may change the number of rows:
// the tab control then gives the bar its new height.
void TabRowBar::tabLayoutChange() {
    if (layout_for(available_width()).height != height()) updateGeometry();
    update();
}

TabRowWidget::TabRowWidget(QWidget* parent) : QTabWidget(parent) {
    bar_ = new TabRowBar(this);
    setTabBar(bar_);
}

}  // namespace velkaspor
