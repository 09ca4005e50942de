// Tab switching, the keyboard shortcuts, the mouse wheel on the report and
// the deferred layout, as a user works them in the started shell.
#include <tuple>

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QListWidget>
#include <QWheelEvent>

#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "engine/ui_services.h"
#include "platform/file_dialogs.h"
#include "platform/widgets.h"
#include "shell/case_model_bridge.h"
#include "shell/key_dispatch.h"
#include "shell/layout.h"
#include "shell/status_toolbar.h"
#include "text_viewer_fixture.h"

namespace velkaspor {
namespace {

class TabSwitch : public testing::TextViewerFixture {
protected:
    Dialog& main() { return DLG(101); }
    void choose_tab(int tab) {
        choose(main(), 1011, tab);
        process_events();
    }
    QWidget* window() { return main().window(); }
    // A notch of the mouse wheel over WIDGET (forward when STEPS > 0).
    void turn_wheel(QWidget* widget, int steps) {
        const QPointF at(5, 5);
        QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &e);
    }
    void fill_list(int page, int list, const std::vector<std::string>& entries) {
        DLG(page).set_int(list, 0, Index::Count);
        for (const std::string& e : entries) DLG(page).set_text(list, e, Index::AddEntry);
    }
};

TEST_F(TabSwitch, ShowingAPagePreparesItAndLeavingItSavesItsFields) {
    int saved_from = 0, plot_draws = 0;
    HOOKS.SAVEPARAM = [&](int TAB, int&) { saved_from = TAB; };
    HOOKS.TIMERPROCP = [&] { ++plot_draws; };
    ASSERT_TRUE(start());
    CASE_PARAMETERS.HMAX = 2.5;

    choose_tab(TAB_INTEGRATION);
    EXPECT_EQ(saved_from, TAB_IDENTIFICATION);
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, TAB_INTEGRATION);
    EXPECT_EQ(DLG(111).get_text(1026), "2.50000E+00");
    EXPECT_EQ(DLG(111).get_flag(1043, Index::Visible), true);

    choose_tab(TAB_GRAPHICS_SETUP);
    EXPECT_EQ(saved_from, TAB_INTEGRATION);
    fire_pending_timers();
    EXPECT_EQ(plot_draws, 1);

    // The Text Output page offers "Edit text" only for a case shown as text.
    START_VALUES.CASE_TEXT_SHOWN = true;
    choose_tab(TAB_TEXT_OUTPUT);
    EXPECT_EQ(main().get_flag(1039, Index::Visible), true);
    // Enabled once the program has the case text editor; until then held.
    EXPECT_EQ(main().get_flag(1039, Index::Enabled), !main().is_held_disabled(1039));
    choose_tab(TAB_REACTIONS);
    EXPECT_EQ(main().get_flag(1039, Index::Visible), false);
    EXPECT_EQ(main().get_flag(1073, Index::Visible), true);
}

TEST_F(TabSwitch, ARefusedFieldKeepsThePageAndARunFreezesTheTabs) {
    ASSERT_TRUE(start());
    HOOKS.SAVEPARAM = [](int TAB, int& NEWTAB) { NEWTAB = TAB; };
    choose_tab(TAB_CONCENTRATIONS);
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, TAB_IDENTIFICATION);
    EXPECT_EQ(main().get_int(1011), TAB_IDENTIFICATION);

    HOOKS.SAVEPARAM = [](int, int&) {};
    RUN_ACTIVE = true;
    choose_tab(TAB_CONCENTRATIONS);
    RUN_ACTIVE = false;
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, TAB_IDENTIFICATION);
}

TEST_F(TabSwitch, CtrlAAndCtrlCWorkOnTheListOfThePageShown) {
    ASSERT_TRUE(start());
    choose_tab(TAB_CONCENTRATIONS);
    fill_list(109, 1017, {"A = 1.0  ", "B = 2.0"});
    QWidget* list = DLG(109).control(1017);
    press_key(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(DLG(109).get_int(1017, 1), 1);
    EXPECT_EQ(DLG(109).get_int(1017, 2), 2);
    // Remove is enabled for the selection (the shell alone lacks the
    // concentrations editor, whose button is then held disabled).
    EXPECT_EQ(DLG(109).get_flag(1070, Index::Enabled), !DLG(109).is_held_disabled(1070));
    press_key(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard_text(), "A = 1.0\nB = 2.0\n");  // LF line ends, as on this desktop

    // An empty list still takes the key; a page without a list leaves it.
    fill_list(109, 1017, {});
    EXPECT_TRUE(ACCELCHAR(1, Message{}));
    choose_tab(TAB_IDENTIFICATION);
    EXPECT_FALSE(ACCELCHAR(1, Message{}));
    EXPECT_FALSE(ACCELCHAR(1400, Message{}));
    EXPECT_TRUE(ACCELCHAR(30044, Message{}));
}

TEST_F(TabSwitch, WheelTurnsWaitForTheReportAndKeysPageThroughIt) {
    ASSERT_TRUE(start());
    case_model_services().SHOW_RESULT(numbered_file("run.res", 200), "caption", false, false);
    move_to(page(), REPORT_SCROLL_BAR, 50);
    // Three notches over the graph wait; the fourth, over the report, scrolls by 4 x 3 lines.
    choose_tab(TAB_GRAPHICS_OUTPUT);
    for (int i = 0; i < 3; ++i) turn_wheel(DLG(112).control(1023), 1);
    EXPECT_EQ(position(), 50);
    choose_tab(TAB_TEXT_OUTPUT);
    turn_wheel(&field(), 1);
    EXPECT_EQ(position(), 38);
    EXPECT_EQ(shown().at(0), "line 38");
    EXPECT_EQ(WHEEL_COUNT, 0);

    press_key(&field(), Qt::Key_Down);
    EXPECT_EQ(position(), 39);
    const int step = page().get_int(REPORT_SCROLL_BAR, Index::PageStep).value_or(0);
    press_key(&field(), Qt::Key_PageUp);
    EXPECT_EQ(position(), std::max(39 - step, 1));
    press_key(&field(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(position(), 200 - step + 1);
    press_key(&field(), Qt::Key_PageDown);
    EXPECT_EQ(position(), 200 - step + 1);
    press_key(&field(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(position(), 1);
    press_key(&field(), Qt::Key_Up);
    EXPECT_EQ(position(), 1);
}

TEST_F(TabSwitch, F5RedrawsPagesWithADrawingAndSaysSoElsewhere) {
    int graph_draws = 0;
    HOOKS.TIMERPROCG = [&] { ++graph_draws; };
    ASSERT_TRUE(start());
    choose_tab(TAB_GRAPHICS_OUTPUT);
    fire_pending_timers();
    graph_draws = 0;
    press_key(DLG(112).control(1023), Qt::Key_F5);
    fire_pending_timers();
    EXPECT_EQ(graph_draws, 1);

    choose_tab(TAB_MISCELLANEOUS);
    responder.boxes.clear();
    press_key(DLG(118).control(1095), Qt::Key_F5);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Nothing to Refresh");
}

TEST_F(TabSwitch, LayoutRequestsInABurstGiveOneLayout) {
    ASSERT_TRUE(start());
    int layouts = 0;
    HOOKS.RESIZE_VELKASPOR = [&] { ++layouts; };
    HOOKS.RESIZING();
    HOOKS.RESIZING();
    HOOKS.RESIZING();
    fire_pending_timers();
    EXPECT_EQ(layouts, 1);
}

TEST_F(TabSwitch, LayoutKeepsTheWindowAndThePanesWithinTheirLimits) {
    ASSERT_TRUE(start());
    int refills = 0;
    HOOKS.SHOW_PARAMETERS = [&] { ++refills; };
    window()->resize(500, 400);
    SETTINGS.FORMULA_PANE_SIZES = {5000, 10, 150, 5000};
    RESIZE_VELKASPOR();
    // At least 800 x 630 at 8 points, and no smaller than the pages need.
    EXPECT_GE(window()->width(), 800);
    EXPECT_GE(window()->height(), 630);
    EXPECT_EQ(window()->size(), window()->minimumSize());
    // A pane too tall for its page is cut back to what leaves its list some
    // rows; one too low grows to 72 pixels.
    for (auto [page, pane, list] : {std::tuple{143, PANE_GRAPHICS_SETUP, 1063}, {142, PANE_EXCHANGE, 1120}}) {
        EXPECT_LT(SETTINGS.FORMULA_PANE_SIZES[pane], 5000);
        EXPECT_EQ(DLG(page).control(1016)->height(), SETTINGS.FORMULA_PANE_SIZES[pane]);
        EXPECT_GT(DLG(page).control(1016)->y(), DLG(page).control(list)->geometry().bottom() + 1);
        EXPECT_GE(DLG(page).control(list)->height(), 40);
    }
    EXPECT_EQ(SETTINGS.FORMULA_PANE_SIZES[PANE_REFRESHABLES], 72);
    EXPECT_EQ(SETTINGS.FORMULA_PANE_SIZES[PANE_REACTIONS], 150);
    EXPECT_EQ(refills, 1);
    // The tab control fills the window below the header rows, above the status bar.
    const QRect tabs = main().control(1011)->geometry();
    EXPECT_EQ(tabs.x(), 0);
    EXPECT_GE(tabs.y(), 90);
    EXPECT_EQ(tabs.width(), main().control(1011)->parentWidget()->width() - 4);
    EXPECT_EQ(tabs.bottom() + 2, WINDOW_STATE.STATUS_BAR->y() - 1);

    // While a case loads the pages are not refilled.
    CASE_FLAGS.CASE_LOADING = true;
    RESIZE_VELKASPOR();
    CASE_FLAGS.CASE_LOADING = false;
    EXPECT_EQ(refills, 1);
}

TEST_F(TabSwitch, DraggingAFormulaPaneEdgeStopsAtItsLimits) {
    ASSERT_TRUE(start());
    choose_tab(TAB_REACTIONS);
    window()->resize(900, 700);
    RESIZE_VELKASPOR();
    QWidget* pane = DLG(105).control(1016);
    QWidget* tabs = main().control(1011);
    const int before = SETTINGS.FORMULA_PANE_SIZES[PANE_REACTIONS];
    auto send = [&](QEvent::Type type, int y_in_pane, Qt::MouseButtons buttons) {
        const QPointF at(20, y_in_pane);
        QMouseEvent e(type, at, pane->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(pane, &e);
    };
    const int edge_in_tabs = pane->mapTo(tabs, QPoint(0, 0)).y();
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    // Far up: the edge stops at the page's minimum of 142 pixels below the tab control's top.
    send(QEvent::MouseMove, -2000, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, -2000, Qt::NoButton);
    EXPECT_EQ(SETTINGS.FORMULA_PANE_SIZES[PANE_REACTIONS], before + edge_in_tabs - 142);
    fire_pending_timers();

    // Far down: it stops 100 pixels above the tab control's bottom (the
    // layout then keeps the pane at least 72 high).
    const int size = SETTINGS.FORMULA_PANE_SIZES[PANE_REACTIONS];
    const int edge = pane->mapTo(tabs, QPoint(0, 0)).y();
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    send(QEvent::MouseMove, 5000, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 5000, Qt::NoButton);
    EXPECT_EQ(SETTINGS.FORMULA_PANE_SIZES[PANE_REACTIONS], size + edge - (tabs->height() - 100));
    fire_pending_timers();
    EXPECT_GE(SETTINGS.FORMULA_PANE_SIZES[PANE_REACTIONS], 72);
}

}  // namespace
}  // namespace velkaspor
