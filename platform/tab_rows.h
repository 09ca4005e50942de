// A tab control whose tabs wrap into rows: tabs that do not fit beside each
// other in the control's width take as many rows as they need, balanced and
// each filled to the full width, and the row of the selected tab lies next
// to the page (the multi-line style of a tab control). Qt's own tab bar
// keeps one row and scrolls instead.
#pragma once

#include <vector>

#include <QRect>
#include <QTabBar>
#include <QTabWidget>

namespace velkaspor {

// Where each tab goes in a given width; rects are in the bar's coordinates.
struct TabRowLayout {
    std::vector<QRect> rects;  // by tab index
    std::vector<int> row_of;   // row of each tab, 0 = the row next to the page
    int rows = 0;
    int height = 0;
};

// Splits tabs of natural widths WIDTHS into as few rows of at most WIDTH as
// possible, keeping their order and making the widest row as narrow as it
// can be; more than one row: each row is stretched to WIDTH. The row of tab
// SELECTED lies at the bottom, the others follow it in turn above.
TabRowLayout lay_out_tab_rows(const std::vector<int>& widths, int row_height, int width, int selected);

class TabRowBar : public QTabBar {
public:
    explicit TabRowBar(QWidget* parent);
    TabRowLayout row_layout() const;
    int rows() const { return row_layout().rows; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    void tabLayoutChange() override;

private:
    TabRowLayout layout_for(int width) const;
    int available_width() const;
    int tab_at(const QPoint& p) const;
    int hovered_ = -1;
    int hinted_height_ = -1;  // the height last asked for
};

// Lets a screen reader find each tab of a TabRowBar where it is drawn
// (once per program; a TabRowBar installs it).
void install_tab_rows_access();

class TabRowWidget : public QTabWidget {
public:
    explicit TabRowWidget(QWidget* parent);
    TabRowBar* row_bar() const { return bar_; }

private:
    TabRowBar* bar_ = nullptr;
};

}  // namespace velkaspor
