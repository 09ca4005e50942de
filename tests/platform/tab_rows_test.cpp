// Tab controls whose tabs wrap into rows: where each tab goes, and the
// control built from a template with the multi-line style; pages bound to
// the tabs of a tab control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QMouseEvent>
#include <QTabWidget>

#include "platform/dialog.h"
#include "platform/tab_rows.h"
#include "platform/test_driver.h"
#include "qt_support.h"

namespace velkaspor {
namespace {

// Natural width of the tabs of each row, as the rows are placed.
std::vector<int> row_widths(const std::vector<int>& widths, const TabRowLayout& l) {
    std::vector<int> sums(static_cast<size_t>(l.rows), 0);
    for (size_t i = 0; i < widths.size(); ++i) sums[static_cast<size_t>(l.row_of[i])] += widths[i];
    return sums;
}

TEST(TabRowLayout, TabsThatFitStayInOneRowAtTheirOwnWidths) {
    const TabRowLayout l = lay_out_tab_rows({80, 120, 60}, 24, 400, 1);
    EXPECT_EQ(l.rows, 1);
    EXPECT_EQ(l.height, 24);
    EXPECT_EQ(l.rects, (std::vector<QRect>{{0, 0, 80, 24}, {80, 0, 120, 24}, {200, 0, 60, 24}}));
    EXPECT_EQ(lay_out_tab_rows({}, 24, 400, 0).rows, 0);
}

TEST(TabRowLayout, FewestRowsEachFilledAndTheWidestRowAsNarrowAsItCanBe) {
    // 420 pixels of tabs in 300: two rows. Filling the first row up would
    // leave 120 + 60 + 60 + 60 | 60 + 60; balanced, neither row exceeds 240.
    const std::vector<int> widths{120, 60, 60, 60, 60, 60};
    const TabRowLayout l = lay_out_tab_rows(widths, 20, 300, 0);
    ASSERT_EQ(l.rows, 2);
    EXPECT_EQ(l.height, 40);
    for (int w : row_widths(widths, l)) EXPECT_LE(w, 240);
    // Order kept: left to right within a row, the rows one after the other;
    // each row reaches the full width.
    for (size_t i = 1; i < widths.size(); ++i) {
        const bool starts_row = l.row_of[i] != l.row_of[i - 1];
        const bool ends_row = i + 1 == widths.size() || l.row_of[i + 1] != l.row_of[i];
        EXPECT_EQ(l.rects[i].left(), starts_row ? 0 : l.rects[i - 1].right() + 1) << i;
        if (ends_row) {
            EXPECT_EQ(l.rects[i].right(), 299) << i;
        }
    }
    // A tab wider than the control gets a row of its own.
    EXPECT_EQ(lay_out_tab_rows({50, 500, 50}, 20, 300, 0).rows, 3);
}

TEST(TabRowLayout, TheRowOfTheSelectedTabLiesNextToThePage) {
    const std::vector<int> widths(6, 100);  // two tabs a row in 250
    for (int selected = 0; selected < 6; ++selected) {
        SCOPED_TRACE(selected);
        const TabRowLayout l = lay_out_tab_rows(widths, 20, 250, selected);
        ASSERT_EQ(l.rows, 3);
        EXPECT_EQ(l.row_of[static_cast<size_t>(selected)], 0);
        EXPECT_EQ(l.rects[static_cast<size_t>(selected)].top(), 40);  // the bottom row
        // The rows after it follow above it, the ones before it come round.
        const int natural = selected / 2;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(l.row_of[static_cast<size_t>(i)], (i / 2 - natural + 3) % 3) << i;
    }
}

constexpr const char* SCRIPT = R"(
501 DIALOGEX 0, 0, 100, 60
STYLE WS_CHILD
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT           "Page", 1, 4, 4, 40, 10
END

500 DIALOGEX 0, 0, 240, 160
STYLE WS_CAPTION | WS_THICKFRAME
CAPTION "Tabs"
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL         "", 10, "SysTabControl32", TCS_MULTILINE | WS_TABSTOP, 2, 2, 236, 156
    CONTROL         "", 11, "SysTabControl32", WS_TABSTOP, 2, 2, 236, 156
END
)";

class MultiLineTabs : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qt_app();
        ASSERT_EQ(resources.read(SCRIPT, "tabs.rc"), "");
        ASSERT_TRUE(dlg.setup(resources, 500));
        ASSERT_TRUE(dlg.create_modeless(nullptr, true));
        for (int id : {10, 11}) {
            dlg.set_int(id, 12, Index::Count);
            for (int k = 1; k <= 12; ++k) dlg.set_text(id, "Section number " + std::to_string(k), k);
        }
        process_events();
    }
    ResourceSet resources;
    Dialog dlg;
};

TEST_F(MultiLineTabs, EveryTabIsShownWholeAboveThePage) {
    auto* tabs = dynamic_cast<TabRowWidget*>(dlg.tab_control(10));
    ASSERT_NE(tabs, nullptr);
    TabRowBar* bar = tabs->row_bar();
    const TabRowLayout l = bar->row_layout();
    ASSERT_GT(l.rows, 1);
    EXPECT_EQ(bar->height(), l.height);
    for (const QRect& r : l.rects) EXPECT_TRUE(bar->rect().contains(r)) << r.x() << "," << r.y();
    EXPECT_GE(tabs->currentWidget()->mapTo(tabs, QPoint(0, 0)).y(), bar->geometry().bottom());
    // Without the style the control keeps one scrolling row.
    EXPECT_EQ(dynamic_cast<TabRowWidget*>(dlg.tab_control(11)), nullptr);
    EXPECT_TRUE(dlg.tab_control(11)->usesScrollButtons());
}

TEST_F(MultiLineTabs, AClickSelectsTheTabUnderTheMouseAndBringsItsRowToThePage) {
    std::vector<int> selected;
    dlg.on(10, [&selected](Dialog& d, int id, Event) { selected.push_back(d.get_int(id).value_or(0)); });
    TabRowBar* bar = dynamic_cast<TabRowWidget*>(dlg.tab_control(10))->row_bar();
    const QRect target = bar->row_layout().rects[10];
    ASSERT_NE(bar->row_layout().row_of[10], 0);  // not yet in the row next to the page
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(target.center()), bar->mapToGlobal(QPointF(target.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    EXPECT_EQ(dlg.get_int(10), 11);
    EXPECT_EQ(selected, std::vector<int>{11});
    EXPECT_EQ(bar->row_layout().row_of[10], 0);
}

TEST_F(MultiLineTabs, AWiderControlNeedsFewerRowsAndGivesThePageTheirRoom) {
    auto* tabs = dlg.tab_control(10);
    TabRowBar* bar = dynamic_cast<TabRowWidget*>(tabs)->row_bar();
    const int rows = bar->rows();
    const int page_height = tabs->currentWidget()->height();
    tabs->resize(tabs->width() * 3, tabs->height());
    process_events();
    EXPECT_LT(bar->rows(), rows);
    EXPECT_EQ(bar->height(), bar->row_layout().height);
    EXPECT_GT(tabs->currentWidget()->height(), page_height);
}

// Fault guarded: binding the pages moved the selection to another tab, so
// a box shown during start-up stood over a page nobody had chosen.
TEST_F(MultiLineTabs, BindingPagesToTheTabsKeepsTheSelection) {
    int changes = 0;
    dlg.on(10, [&changes](Dialog&, int, Event) { ++changes; });
    dlg.set_int(10, 3);
    std::vector<Dialog> pages(12);
    for (int k = 1; k <= 12; ++k) {
        Dialog& page = pages[static_cast<size_t>(k - 1)];
        ASSERT_TRUE(page.setup(resources, 501));
        ASSERT_TRUE(page.create_modeless(dlg.tab_control(10), false));
        ASSERT_TRUE(dlg.bind_tab_page(10, k, page));
    }
    EXPECT_EQ(dlg.get_int(10), 3);
    EXPECT_TRUE(dlg.tab_control(10)->currentWidget()->isAncestorOf(pages[2].window()));
    EXPECT_EQ(dlg.get_text(10, 12), "Section number 12");  // titles stay
    EXPECT_EQ(changes, 0);  // the program's own changes notify no one
}

}  // namespace
}  // namespace velkaspor
