// The mouse on the graph of the Graphics Output page and on the table graph
// of the Tabular Data page, in the program as main() assembles it: the
// read-out under the pointer, a drag that zooms, Auto back to the whole
// view, panning a zoomed view; the tables of the temperature programme
// example drawn as spline graphs with axes and titles.
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/tables.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "engine/ui_services.h"
#include "graphics/graph_mouse.h"
#include "plotdata/graph_view.h"
#include "platform/message_box.h"
#include "platform/widgets.h"
#include "reactions/balance_dialogs.h"
#include "shell/deferred_timers.h"
#include "tables/table_graph.h"
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

constexpr int ANALYZE = 1013, GRAPH = 112, TABLES = 140;
constexpr int PANE = 1023, SCROLL = 1262, ZOOM = 1263, AUTO = 1410, X_LEFT = 1267, X_RIGHT = 1266;
constexpr int X_VALUE = 1269, Y_VALUE = 1270, X_LABEL = 1271;
constexpr int SELECTOR = 1499, AS_GRAPH = 1502, X_LOG = 1463;
constexpr QRgb BLACK = 0xff000000u;

QWidget* pane(int page) { return DLG(page).control(PANE); }

// A mouse message on the pane of PAGE at (X, Y); LEFT: the left button is
// down after it.
void mouse(int page, QEvent::Type type, int x, int y, bool left) {
    QWidget* w = pane(page);
    const QPointF at(x, y);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, left ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

double number(int page, int id) { return std::stod(DLG(page).get_text(id).value_or("nan")); }
int value(int page, int id, int index = Index::Value) { return DLG(page).get_int(id, index).value_or(-1); }
bool visible(int page, int id) { return DLG(page).get_flag(id, Index::Visible).value_or(false); }

const QImage& picture(int page) { return dynamic_cast<DrawingPane*>(pane(page))->image(); }

// Dark pixels in column X between Y0 and Y1 (a dotted line may be drawn
// grey across two columns).
int black_in_column(const QImage& image, int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += image.valid(x, y) && qGray(image.pixel(x, y)) < 160;
    return n;
}

int dark_near_column(const QImage& image, int x, int y0, int y1) {
    return black_in_column(image, x - 1, y0, y1) + black_in_column(image, x, y0, y1) +
           black_in_column(image, x + 1, y0, y1);
}

// Black pixels within R of (X, Y).
bool black_near(const QImage& image, int x, int y, int r = 2) {
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy)
            if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == BLACK) return true;
    return false;
}

class GraphMouse : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    // compare_data's graph of the ester against time, 0..1800 s on a full
    // range of 0..2500 s.
    void show_graph() {
        ASSERT_TRUE(start({example("compare_data.vkc")}));
        click(main_window(), ANALYZE);
        wait_for_run_end();
        settle();
        show_page(TAB_GRAPHICS_OUTPUT);
        ASSERT_FALSE(GRAPH_VIEW_STATE.GRAPH_UNAVAILABLE);
        ASSERT_DOUBLE_EQ(GRAPH_VIEW_STATE.X_FULL_SPAN, 2500.0);
    }
    // Shows table N of temperature_ramp (1 the temperature programme, 2
    // the rate table of RE1) as a graph.
    void show_table(int n) {
        ASSERT_TRUE(start({example("temperature_ramp.vkc")}));
        Dialog& page = show_page(TAB_TABULAR);
        choose(page, SELECTOR, n + 1);
        click(page, AS_GRAPH);
        settle();
        ASSERT_EQ(PAGE_FLAGS.SELECTED_TABLE, n);
    }
    // The pane position of fraction FX across and FY up the frame.
    static int at_x(double fx) {
        const PlotFrame& f = GRAPH_VIEW_STATE.PLOT_FRAME;
        return f.left + static_cast<int>(fx * (f.right - f.left));
    }
    static int at_y(double fy) {
        const PlotFrame& f = GRAPH_VIEW_STATE.PLOT_FRAME;
        return f.bottom - static_cast<int>(fy * (f.bottom - f.top));
    }
    void drag(int page, int x0, int x1, int y) {
        mouse(page, QEvent::MouseMove, x0, y, false);
        mouse(page, QEvent::MouseButtonPress, x0, y, true);
        mouse(page, QEvent::MouseMove, (x0 + x1) / 2, y, true);
        mouse(page, QEvent::MouseMove, x1, y, true);
        mouse(page, QEvent::MouseButtonRelease, x1, y, false);
    }
};

TEST_F(GraphMouse, ReadOutShowsTheValuesUnderThePointer) {
    show_graph();
    EXPECT_FALSE(visible(GRAPH, X_VALUE));
    // A quarter across the full view 0..2500 s is 625 s; the bottom of the
    // frame is the y origin 0 and the top the span 0.03.
    mouse(GRAPH, QEvent::MouseMove, at_x(0.25), at_y(0.0), false);
    EXPECT_TRUE(visible(GRAPH, X_VALUE));
    EXPECT_TRUE(visible(GRAPH, X_LABEL));
    EXPECT_NEAR(number(GRAPH, X_VALUE), 625.0, 2500.0 / 800);
    EXPECT_NEAR(number(GRAPH, Y_VALUE), 0.0, 1e-4);
    mouse(GRAPH, QEvent::MouseMove, at_x(0.5), at_y(1.0), false);
    EXPECT_NEAR(number(GRAPH, X_VALUE), 1250.0, 2500.0 / 800);
    EXPECT_NEAR(number(GRAPH, Y_VALUE), 0.03, 1e-4);
    // Outside the frame the read-out goes.
    mouse(GRAPH, QEvent::MouseMove, 2, 2, false);
    EXPECT_FALSE(visible(GRAPH, X_VALUE));
    EXPECT_FALSE(visible(GRAPH, X_LABEL));
}

// Fault guarded: a pointer that left the pane straight from the plot area
// (onto another window or a control) left the last X: and Y: values shown.
TEST_F(GraphMouse, ReadOutGoesWhenThePointerLeavesThePane) {
    show_graph();
    mouse(GRAPH, QEvent::MouseMove, at_x(0.25), at_y(0.5), false);
    ASSERT_TRUE(visible(GRAPH, X_VALUE));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pane(GRAPH), &leave);
    for (int id : {X_VALUE, Y_VALUE, X_LABEL}) EXPECT_FALSE(visible(GRAPH, id)) << id;
    EXPECT_EQ(DLG(GRAPH).get_text(X_VALUE).value_or("?"), "");
    EXPECT_EQ(DLG(GRAPH).get_text(Y_VALUE).value_or("?"), "");
    // Back over the plot area it reads again.
    mouse(GRAPH, QEvent::MouseMove, at_x(0.5), at_y(0.5), false);
    EXPECT_TRUE(visible(GRAPH, X_VALUE));
    EXPECT_NEAR(number(GRAPH, X_VALUE), 1250.0, 2500.0 / 800);
}

TEST_F(GraphMouse, DragZoomsIntoTheMarkedRangeAndAutoReturns) {
    show_graph();
    const int y = at_y(0.5), a = at_x(0.2), b = at_x(0.6);
    mouse(GRAPH, QEvent::MouseMove, a, y, false);
    mouse(GRAPH, QEvent::MouseButtonPress, a, y, true);
    settle();  // showing the read-out lays the page out and redraws it
    mouse(GRAPH, QEvent::MouseMove, b, y, true);
    settle();
    // While marking, the two dotted lines stand at the marks, top to bottom.
    const PlotFrame f = GRAPH_VIEW_STATE.PLOT_FRAME;
    EXPECT_GT(dark_near_column(picture(GRAPH), b, f.top + 1, f.bottom - 1), (f.bottom - f.top) / 4);
    mouse(GRAPH, QEvent::MouseButtonRelease, b, y, false);
    // 40 % of the view from 20 % on: page 400, start 200 thousandths; zoom
    // level int(log10(1000 / 400) / log10(sqrt 2)) = 2.
    EXPECT_NEAR(value(GRAPH, SCROLL, Index::PageStep), 400, 2);
    EXPECT_NEAR(value(GRAPH, SCROLL), 200, 2);
    EXPECT_EQ(value(GRAPH, ZOOM), 2);
    EXPECT_EQ(GRAPH_VIEW_STATE.ZOOM_SELECTION, (std::array<int, 4>{}));
    settle();
    // The graph is drawn anew for the window from 500 s (0.2 of 2500), the
    // marks gone.
    EXPECT_NEAR(number(GRAPH, X_LEFT), 500.0, 6.0);
    EXPECT_NEAR(GRAPH_VIEW_STATE.X_VIEW_LO, 500.0, 6.0);
    EXPECT_LT(dark_near_column(picture(GRAPH), b, f.top + 1, f.bottom - 1), (f.bottom - f.top) / 4);
    // The read-out follows the zoomed scale: the left edge is 500 s.
    mouse(GRAPH, QEvent::MouseMove, at_x(0.0), y, false);
    EXPECT_NEAR(number(GRAPH, X_VALUE), 500.0, 6.0);

    // Auto: the data 0..1800 s fill the view again.
    click(DLG(GRAPH), AUTO);
    settle();
    EXPECT_EQ(value(GRAPH, ZOOM), 0);
    EXPECT_EQ(value(GRAPH, SCROLL, Index::PageStep), 1000);
    EXPECT_DOUBLE_EQ(GRAPH_VIEW_STATE.X_VIEW_LO, 0.0);
    EXPECT_DOUBLE_EQ(GRAPH_VIEW_STATE.X_VIEW_SPAN, 2500.0);
}

TEST_F(GraphMouse, ShortRangeDoesNotZoomAndAZoomedViewPans) {
    show_graph();
    const int y = at_y(0.5);
    // Ten pixels or less at level 0: nothing changes.
    drag(GRAPH, at_x(0.5), at_x(0.5) + 8, y);
    EXPECT_EQ(value(GRAPH, SCROLL, Index::PageStep), 1000);
    EXPECT_EQ(value(GRAPH, ZOOM), 0);
    // Zoom into the middle half, then a click arms panning and a drag to
    // the right moves the view to the left by as much.
    drag(GRAPH, at_x(0.25), at_x(0.75), y);
    settle();
    ASSERT_NEAR(value(GRAPH, SCROLL, Index::PageStep), 500, 2);
    const int start = value(GRAPH, SCROLL);
    ASSERT_NEAR(start, 250, 2);
    const int x = at_x(0.5);
    mouse(GRAPH, QEvent::MouseButtonPress, x, y, true);
    mouse(GRAPH, QEvent::MouseButtonRelease, x, y, false);
    EXPECT_EQ(MOUSE_ACTIONS.MOUSE_ACTION_STATE, MouseActions::Armed);
    EXPECT_EQ(pane(GRAPH)->cursor().shape(), Qt::OpenHandCursor);
    mouse(GRAPH, QEvent::MouseButtonPress, x, y, true);
    settle();  // a move while a redraw is pending leaves the view as it is
    // A fifth of the frame is a fifth of the 500 thousandths shown.
    mouse(GRAPH, QEvent::MouseMove, x + (at_x(0.2) - at_x(0.0)), y, true);
    EXPECT_NEAR(value(GRAPH, SCROLL), start - 100, 2);
    EXPECT_EQ(pane(GRAPH)->cursor().shape(), Qt::ClosedHandCursor);
    mouse(GRAPH, QEvent::MouseButtonRelease, x, y, false);
    EXPECT_EQ(MOUSE_ACTIONS.MOUSE_ACTION_STATE, MouseActions::Idle);
    settle();
    EXPECT_NEAR(GRAPH_VIEW_STATE.X_VIEW_LO, 2500.0 * (start - 100) / 1000, 6.0);
}

TEST_F(GraphMouse, LeavingTheFrameWhileMarkingDropsTheMarks) {
    show_graph();
    const int y = at_y(0.5);
    mouse(GRAPH, QEvent::MouseMove, at_x(0.3), y, false);
    mouse(GRAPH, QEvent::MouseButtonPress, at_x(0.3), y, true);
    mouse(GRAPH, QEvent::MouseMove, at_x(0.6), y, true);
    settle();
    mouse(GRAPH, QEvent::MouseMove, 2, y, true);
    EXPECT_EQ(GRAPH_VIEW_STATE.ZOOM_SELECTION, (std::array<int, 4>{}));
    EXPECT_EQ(MOUSE_ACTIONS.MOUSE_ACTION_STATE, MouseActions::Idle);
    mouse(GRAPH, QEvent::MouseButtonRelease, 2, y, false);
    settle();
    EXPECT_EQ(value(GRAPH, SCROLL, Index::PageStep), 1000);
    const PlotFrame f = GRAPH_VIEW_STATE.PLOT_FRAME;
    EXPECT_LT(dark_near_column(picture(GRAPH), at_x(0.6), f.top + 1, f.bottom - 1), (f.bottom - f.top) / 4);
    // The page's own controls are no part of the graph: a press on the zoom
    // trackbar marks nothing.
    QWidget* slider = DLG(GRAPH).control(ZOOM);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), slider->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &press);
    EXPECT_EQ(MOUSE_ACTIONS.MOUSE_ACTION_STATE, MouseActions::Idle);
    EXPECT_EQ(GRAPH_VIEW_STATE.ZOOM_SELECTION, (std::array<int, 4>{}));
}

// The rate table of RE1 (273.15..338.15 K, 7.87e-7..4.87e-3 s-1) is drawn
// as the spline through its points, not as straight lines between them.
TEST_F(GraphMouse, RateTableIsASplineGraphWithAxesThatZooms) {
    show_table(2);
    const TableGraph& T = TABLE_GRAPH;
    const GraphViewState& S = GRAPH_VIEW_STATE;
    ASSERT_EQ(T.TABLE_N_POINTS, 6);
    EXPECT_TRUE(T.SPLINE);
    EXPECT_EQ(S.DRAWN_TABLE, 2);
    // The table starts above 0: the first drawing is fitted by Auto.
    EXPECT_GT(value(TABLES, ZOOM), 0);
    EXPECT_LE(number(TABLES, X_LEFT), 273.15);
    EXPECT_GE(number(TABLES, X_RIGHT), 338.15);
    const QImage& image = picture(TABLES);
    const PlotFrame f = S.PLOT_FRAME;
    auto px = [&](double x) { return f.left + static_cast<int>((x - S.X_VIEW_LO) / S.X_VIEW_SPAN * (f.right - f.left)); };
    auto py = [&](double y) { return f.bottom + static_cast<int>((y - S.TABLE_Y_ORIGIN) / S.TABLE_Y_SPAN * (f.top - f.bottom)); };
    // Between 328.15 K and 338.15 K the chord lies well above the curve.
    const double mid = 333.15;
    const double spline = SEVAL(T.TABLE_N_POINTS, mid, T.TABLE_X, T.TABLE_Y1, T.B1, T.C1, T.D1);
    const double chord = (1.50e-3 + 4.87e-3) / 2;
    ASSERT_GT(std::abs(py(spline) - py(chord)), 8);
    EXPECT_TRUE(black_near(image, px(mid), py(spline)));
    EXPECT_FALSE(black_near(image, px(mid), py(chord)));
    // The points carry diamonds: black above the point's centre.
    EXPECT_TRUE(black_near(image, px(318.15), py(4.98e-4) - 3 * S.GRAPH_UNIT, 1));
    // Ticks along the bottom edge inside the frame, labels under it, and
    // the axis titles: dark pixels left of the frame and under it.
    int ticks = 0;
    for (int x = f.left + 2; x < f.right - 1; ++x) ticks += image.pixel(x, f.bottom - 2) == BLACK;
    EXPECT_GE(ticks, 3);
    int title = 0;
    for (int x = f.left - 2 * 40 - 15; x <= f.left - 2 * 40 + 15; ++x) title += black_in_column(image, x, f.top, f.bottom);
    EXPECT_GT(title, 50) << "no y title";
    int under = 0;
    for (int x = f.left; x < f.right; ++x) under += black_in_column(image, x, f.bottom + 5, f.bottom + 50);
    EXPECT_GT(under, 100) << "no x labels or title";
    // The read-out over the table graph reads its own y axis.
    mouse(TABLES, QEvent::MouseMove, at_x(0.0), at_y(0.0), false);
    EXPECT_TRUE(visible(TABLES, X_VALUE));
    EXPECT_NEAR(number(TABLES, X_VALUE), S.X_VIEW_LO, S.X_VIEW_SPAN / 100);
    EXPECT_NEAR(number(TABLES, Y_VALUE), S.TABLE_Y_ORIGIN, S.TABLE_Y_SPAN / 100);
    // A drag zooms the table graph too.
    const int before = value(TABLES, SCROLL, Index::PageStep), level = value(TABLES, ZOOM);
    const double span = S.X_VIEW_SPAN;
    drag(TABLES, at_x(0.1), at_x(0.5), at_y(0.5));
    EXPECT_NEAR(value(TABLES, SCROLL, Index::PageStep), before * 4 / 10, 2);
    EXPECT_GT(value(TABLES, ZOOM), level);
    settle();
    EXPECT_LT(S.X_VIEW_SPAN, span / 2);
}

// Fault guarded: the read-out and the axis limits were read to a screen
// reader as their captions ("X", "10^") instead of the values they show.
TEST_F(GraphMouse, ReadOutAndAxisLimitsAreReadAsTheyShow) {
    show_table(2);
    auto name = [](int id) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(DLG(TABLES).control(id));
        return a ? a->text(QAccessible::Name).toStdString() : std::string("<no interface>");
    };
    auto shown = [](int id) { return DLG(TABLES).get_text(id).value_or("?"); };
    for (int id : {X_LEFT, X_RIGHT}) {
        EXPECT_FALSE(shown(id).empty());
        EXPECT_EQ(name(id), shown(id)) << id;
    }
    mouse(TABLES, QEvent::MouseMove, at_x(0.1), at_y(0.2), false);
    const std::string first = shown(X_VALUE);
    EXPECT_EQ(name(X_VALUE), first);
    EXPECT_EQ(name(Y_VALUE), shown(Y_VALUE));
    QAccessibleInterface* x = QAccessible::queryAccessibleInterface(DLG(TABLES).control(X_VALUE));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->text(QAccessible::Description), "X");
    // It follows the pointer.
    mouse(TABLES, QEvent::MouseMove, at_x(0.9), at_y(0.2), false);
    EXPECT_NE(shown(X_VALUE), first);
    EXPECT_EQ(name(X_VALUE), shown(X_VALUE));
}

TEST_F(GraphMouse, TemperatureProgrammeIsDrawnFromItsFirstTime) {
    show_table(1);
    const TableGraph& T = TABLE_GRAPH;
    const GraphViewState& S = GRAPH_VIEW_STATE;
    ASSERT_EQ(T.TABLE_N_POINTS, 4);
    // Times 0..3600 s: the whole nice range from 0 (0..4000 step 500), not
    // fitted, since the table starts at 0.
    EXPECT_EQ(value(TABLES, ZOOM), 0);
    EXPECT_DOUBLE_EQ(S.X_VIEW_LO, 0.0);
    EXPECT_DOUBLE_EQ(S.X_FULL_SPAN, 4000.0);
    // Temperatures from 0 to 338.15 K: 0..400 step 50, labels "(F6.1)".
    EXPECT_DOUBLE_EQ(S.TABLE_Y_SPAN, 400.0);
    const QImage& image = picture(TABLES);
    const PlotFrame f = S.PLOT_FRAME;
    auto px = [&](double x) { return f.left + static_cast<int>(x / S.X_VIEW_SPAN * (f.right - f.left)); };
    auto py = [&](double y) { return f.bottom + static_cast<int>(y / S.TABLE_Y_SPAN * (f.top - f.bottom)); };
    EXPECT_TRUE(black_near(image, px(1800.0), py(318.15)));
    // A logarithmic x axis: the point at time 0 is left out, the axis spans
    // decades from 1e2 to 1e4 at least.
    click(DLG(TABLES), X_LOG);
    settle();
    EXPECT_TRUE(S.GRAPH_XLOG);
    EXPECT_GE(S.X_LOG_DECADES, 2);
    EXPECT_EQ(S.X_LOG_HI, 4);
    EXPECT_TRUE(visible(TABLES, 1468));
}

// Tables with a second column of values: a second curve in colour 3 with
// squares on its own axis at the right, the frame narrowed for it; two
// curves alike in range share one scale.
TEST_F(GraphMouse, SecondCurveHasItsOwnAxisUnlessBothAreAlike) {
    const std::string text =
        "$Chemical reactions\r\nRE1:A=B;A=1.0\r\n$Concentrations\r\nCON(A)=1.0\r\n$Integration\r\nTEND=10.0\r\n"
        "$Tabular data\r\nTABLE TIME TEMP TEMP2\r\n0 300 300\r\n10 350 340\r\n20 400 390\r\n"
        "TABLE PASTED DATA DATA2\r\n1 50 60\r\n2 75 85\r\n3 100 111\r\n$End data\r\n";
    ASSERT_TRUE(start({write_case("two.vkc", text)}));
    Dialog& page = show_page(TAB_TABULAR);
    choose(page, SELECTOR, 2);
    click(page, AS_GRAPH);
    settle();
    const TableGraph& T = TABLE_GRAPH;
    const GraphViewState& S = GRAPH_VIEW_STATE;
    ASSERT_TRUE(T.TWO_CURVES);
    // Heights 400 and 390 from 0: one scale for both.
    EXPECT_DOUBLE_EQ(T.TABLE_Y1_MAX, 400.0);
    EXPECT_DOUBLE_EQ(T.TABLE_Y2_MAX, 400.0);
    EXPECT_DOUBLE_EQ(S.TABLE_Y2_SPAN, S.TABLE_Y_SPAN);
    const QImage& image = picture(TABLES);
    EXPECT_EQ(S.PLOT_FRAME.right, image.width() - 100);
    const PlotFrame f = S.PLOT_FRAME;
    const int x = f.left + static_cast<int>(10.0 / S.X_VIEW_SPAN * (f.right - f.left));
    const int y = f.bottom + static_cast<int>(340.0 / S.TABLE_Y2_SPAN * (f.top - f.bottom));
    bool blue = false;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) blue = blue || image.pixel(x + dx, y + dy) == qRgb(0, 0, 255);
    EXPECT_TRUE(blue) << "no second curve in colour 3 at (10 s, 340)";
    // Heights 100 and 111 differ by more than a tenth: each keeps its own.
    choose(page, SELECTOR, 3);
    settle();
    EXPECT_DOUBLE_EQ(T.TABLE_Y1_MAX, 100.0);
    EXPECT_DOUBLE_EQ(T.TABLE_Y2_MAX, 111.0);
    const TableTitles titles = table_titles("TABLE TIME TEMP TEMP2");
    EXPECT_EQ(titles.y1, "First temperature");
    EXPECT_EQ(titles.y2, "Second temperature");
    EXPECT_EQ(table_titles("TABLE TEMP RE7").y1, "Rate of reaction RE7 (A-value)");
    EXPECT_EQ(table_titles("TABLE PASTED DATA DATA2").y2, "DATA2");
    EXPECT_FALSE(table_titles("TABLE PASTED DATA").two_curves);
}

// The EMF text records hold their text in UTF-16.
bool emf_holds(const std::string& file, const std::string& text) {
    std::string wide;
    for (char c : text) wide += std::string{c, '\0'};
    return read_file(file).find(wide) != std::string::npos;
}

// The numbers printed under the x axis: the line above its title TITLE in
// the PDF's text, one word per label.
std::vector<std::string> x_labels_printed(const std::string& pdf, const std::string& title) {
    const std::vector<std::string> lines = lines_of(command_output("pdftotext -layout '" + pdf + "' -"));
    std::vector<std::string> words;
    for (size_t k = 1; k < lines.size(); ++k) {
        if (lines[k].find(title) == std::string::npos) continue;
        std::stringstream row(lines[k - 1]);
        for (std::string w; row >> w;) words.push_back(w);
        break;
    }
    return words;
}

// Save (Ctrl+S) writes the graph shown as an enhanced metafile, Print (Ctrl+P)
// prints it; both for the graph page and the table graph.
TEST_F(GraphMouse, GraphAndTableGraphAreSavedAsPicturesAndPrinted) {
    // Printed to a PDF file, a graph is proposed beside its case (it was
    // proposed in the home folder, the report beside the case).
    std::string pdf_made;
    const auto save_and_print = [&](const std::string& name, std::initializer_list<const char*> texts) {
        const std::string emf = (folder / (name + ".emf")).string();
        responder.answer_file(emf);
        click(main_window(), 30028);
        settle();
        ASSERT_TRUE(std::filesystem::exists(emf)) << name;
        for (const char* text : texts) EXPECT_TRUE(emf_holds(emf, text)) << name << ": " << text;
        responder.print_to_proposed_file();
        click(main_window(), 30018);
        settle();
        ASSERT_EQ(responder.printer_proposals.size(), 1u);
        const std::filesystem::path pdf = responder.printer_proposals[0];
        EXPECT_EQ(pdf.parent_path(), folder);
        EXPECT_EQ(pdf.extension(), ".pdf");
        ASSERT_TRUE(std::filesystem::exists(pdf)) << name;
        EXPECT_GT(std::filesystem::file_size(pdf), 1000u) << name;
        pdf_made = pdf.string();
    };
    show_graph();
    save_and_print("graph", {"Time (sec)", "PE1:ESTER"});
    const std::string graph_pdf = pdf_made;
    EXPECT_EQ(graph_pdf, (folder / "compare_data_graph.pdf").string());
    // Regression: the printed x labels ran together ("0.0E+005.0E+02...").
    const std::vector<std::string> labels = x_labels_printed(graph_pdf, "Time (sec)");
    EXPECT_GE(labels.size(), 3u);
    for (const std::string& label : labels) {
        size_t read = 0;
        EXPECT_NO_THROW(std::stod(label, &read)) << label;
        EXPECT_EQ(read, label.size()) << "labels run together: " << label;
    }
    stop();
    responder.printer_proposals.clear();
    show_table(2);
    save_and_print("table", {"Table TEMP", "Temperature"});
    const std::string table_pdf = pdf_made;
    EXPECT_EQ(std::filesystem::path(table_pdf).filename().string().rfind("temperature_ramp_", 0), 0u) << table_pdf;
}

// Fault guarded: after Analyze of a changed case the graphs, their printed
// headings and the PDF's title named the run copy (NAME.tmp), not the case.
TEST_F(GraphMouse, GraphsOfAChangedCaseNameTheUsersCase) {
    struct Shown {
        const char* example;
        int table;  // the table drawn as a graph; 0: the graph of the run
    };
    const Shown shown[] = {{"compare_data.vkc", 0}, {"temperature_ramp.vkc", 1}};
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.example);
        const std::string users = example(s.example);
        ASSERT_TRUE(start({users}));
        Dialog& output = show_page(TAB_OUTPUT_CONTROL);
        type_text(output, 1067, "7");  // the number of prints: the case is changed
        leave(output, 1067);
        ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        click(main_window(), ANALYZE);
        wait_for_run_end();
        settle();
        ASSERT_TRUE(std::filesystem::exists(folder / (std::filesystem::path(users).stem().string() + ".tmp")))
            << "the changed case ran as its copy";
        if (s.table == 0) {
            show_page(TAB_GRAPHICS_OUTPUT);
        } else {
            Dialog& page = show_page(TAB_TABULAR);
            choose(page, SELECTOR, s.table + 1);
            click(page, AS_GRAPH);
            settle();
        }
        const std::string emf = (folder / "shown.emf").string();
        responder.answer_file(emf);
        click(main_window(), 30028);
        settle();
        EXPECT_TRUE(emf_holds(emf, users + " ")) << "the heading names the user's case";
        EXPECT_FALSE(emf_holds(emf, ".tmp"));
        responder.printer_proposals.clear();
        responder.print_to_proposed_file();
        click(main_window(), 30018);
        settle();
        ASSERT_EQ(responder.printer_proposals.size(), 1u);
        const std::string pdf = responder.printer_proposals[0];
        std::string title;
        for (const std::string& line : lines_of(command_output("pdfinfo '" + pdf + "'")))
            if (line.rfind("Title:", 0) == 0) title = line;
        // The document is named as the case: its name, the table's, ".vkc".
        const std::string stem = std::filesystem::path(users).stem().string();
        ASSERT_GT(title.size(), 10u) << pdf;
        EXPECT_EQ(title.find(stem), title.find_first_not_of(' ', 6)) << title;
        EXPECT_EQ(title.substr(title.size() - 4), ".vkc") << title;
        const std::string name = std::filesystem::path(users).filename().string();
        const std::string text = command_output("pdftotext '" + pdf + "' -");
        EXPECT_NE(text.find(name), std::string::npos) << text;
        EXPECT_EQ(text.find(".tmp"), std::string::npos) << text;
        stop();
    }
}

// Regression: after Print (all pages) the page still showed graph 1, but
// Prev was enabled and Next disabled as for the last graph printed, Prev
// then went to the graph before the last, and the read-out used the
// printer's frame.
TEST_F(GraphMouse, AfterPrintingPrevAndNextFollowTheGraphShown) {
    constexpr int PREV = 1152, NEXT = 1153, PLOT_SPIN = 1218, GRAPHICS_SETUP = 143;
    ASSERT_TRUE(start({example("gamma_steady_state.vkc")}));
    responder.answer_dialog(WARNING_DIALOG, [](Dialog& d) { click(d, BUTTON_CONTINUE); });  // the case allows UNBAL
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    show_page(TAB_GRAPHICS_OUTPUT);
    settle();  // the first drawing shows Prev and Next, and the page is laid out anew
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 3);
    // The graph the page shows, and the buttons as it asks: graph k draws PEk.
    const auto expect_shown = [&](int k) {
        EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, k);
        EXPECT_EQ(DLG(GRAPHICS_SETUP).get_int(PLOT_SPIN).value_or(0), k);
        EXPECT_EQ(trim(GRAPH_VIEW_STATE.PLOT_NAMES[1]), "PE" + std::to_string(k));
        EXPECT_EQ(main_window().get_flag(PREV, Index::Enabled), k > 1) << "Prev";
        EXPECT_EQ(main_window().get_flag(NEXT, Index::Enabled), k < 3) << "Next";
    };
    struct Printed {
        int shown;   // the graph shown when Print is chosen
        int answer;  // Yes: all pages; No: the graph shown
        int then;    // the button pressed afterwards
        int goes_to;  // the graph it shows
    };
    const Printed cases[] = {{1, ANSWER_YES, NEXT, 2}, {2, ANSWER_YES, PREV, 1}, {2, ANSWER_NO, NEXT, 3},
                             {3, ANSWER_NO, PREV, 2}};
    for (const Printed& c : cases) {
        SCOPED_TRACE(::testing::Message() << "graph " << c.shown << (c.answer == ANSWER_YES ? ", all" : ", one"));
        for (int step = 0; step < 3 && GRAPH_STATE.CURRENT_PLOT != c.shown; ++step) {
            click(main_window(), GRAPH_STATE.CURRENT_PLOT > c.shown ? PREV : NEXT);
            settle();
        }
        expect_shown(c.shown);
        const PlotFrame frame = GRAPH_VIEW_STATE.PLOT_FRAME;
        responder.answer_box(c.answer);
        responder.print_to_proposed_file();
        click(main_window(), 30018);
        settle();
        ASSERT_EQ(responder.printer_proposals.size(), 1u);
        responder.printer_proposals.clear();
        expect_shown(c.shown);
        const PlotFrame now = GRAPH_VIEW_STATE.PLOT_FRAME;
        EXPECT_EQ(std::vector({now.left, now.bottom, now.right, now.top}),
                  std::vector({frame.left, frame.bottom, frame.right, frame.top}))
            << "the read-out's frame is the screen's";
        click(main_window(), c.then);
        settle();
        expect_shown(c.goes_to);
    }
}

// Fault: a drawing deferred to a timer read the case arrays while a run was
// replacing them. It now waits for the run's end and is drawn then.
TEST_F(GraphMouse, DeferredDrawingsWaitForTheRunToEnd) {
    show_graph();
    const QRgb marker = qRgb(1, 2, 3);
    auto* graph = dynamic_cast<DrawingPane*>(pane(GRAPH));
    graph->image().fill(marker);
    RUN_ACTIVE = true;
    start_redraw(RedrawPane::Graph, 10);
    start_redraw(RedrawPane::Table, 10);
    settle();
    EXPECT_EQ(graph->image().pixel(graph->width() / 2, graph->height() / 2), marker);
    EXPECT_NE(TIMER_IDS.GRAPH_TIMER, 0);
    EXPECT_NE(TIMER_IDS.A, 0);
    RUN_ACTIVE = false;
    settle();
    EXPECT_NE(graph->image().pixel(graph->width() / 2, graph->height() / 2), marker);
    EXPECT_EQ(TIMER_IDS.GRAPH_TIMER, 0);
}

}  // namespace
}  // namespace velkaspor::testing
