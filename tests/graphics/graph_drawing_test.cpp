// The Graphics Output page after a real run of the example comparison case:
// the graph drawn into an image (scales kept in the view state, the frame,
// the curve and the comparison box on their pixels), the zoom trackbar and
// Auto through the page, the message in place of a graph, the markers and
// the start arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <QImage>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "engine/ui_services.h"
#include "graphics/graph_drawing.h"
#include "plotdata/graph_view.h"
#include "plotdata/scales.h"
#include "graphics/graphics_page_fixture.h"
#include "graphics/graphics_output_page.h"
#include "output/plot_table.h"
#include "platform/test_driver.h"
#include "platform/timers.h"
#include "runs/install.h"
#include "runs/run_state.h"
#include "../runs/run_waiting.h"
#include "../reactions/recording_device.h"
#include "casedata/fixed_text.h"
#include "shell/hooks.h"

namespace velkaspor {
namespace {

constexpr int WIDTH = 900, HEIGHT = 600;
constexpr QRgb WHITE = 0xffffffff;

class GraphDrawingTest : public testing::GraphicsPageFixture {
protected:
    void SetUp() override {
        GraphicsPageFixture::SetUp();
        install_runs();
        testing::reset_run_records();
        GRAPH_VIEW_STATE = GraphViewState{};
    }
    void TearDown() override {
        kill_timer(RUN_RECORDS.RUN_TIMER);
        GraphicsPageFixture::TearDown();
    }
    void run_example() {
        example("compare_data.csv");
        ASSERT_TRUE(start({example("compare_data.vkc")}));
        click(DLG(101), 1013);
        testing::wait_for_run_end();
        ASSERT_TRUE(CASE_ARRAYS.GRAPH_DATA.allocated());
    }
    QImage draw() {
        QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
        image.fill(WHITE);
        auto dc = image_device(image);
        PLOT_GRAPH(*dc, 40.0f, 0, HEIGHT, WIDTH, 0, false);
        dc->finish();
        return image;
    }
    // Whether a pixel of COLOUR lies within R of (X, Y).
    static bool colour_near(const QImage& image, int x, int y, QRgb colour, int r = 2) {
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour) return true;
        return false;
    }
    static Dialog& output_page() { return DLG(GRAPHICS_OUTPUT_PAGE); }
};

TEST_F(GraphDrawingTest, RunIsDrawnWithScalesCurveAndComparison) {
    run_example();
    const QImage image = draw();
    const GraphViewState& s = GRAPH_VIEW_STATE;
    EXPECT_FALSE(s.GRAPH_UNAVAILABLE);
    // Time 0..1800 s: 0..2000 step 500, one step more since 1800 is within
    // half a step of 2000. Ester 0.02 mol/dm3 at most: 0..0.03.
    EXPECT_DOUBLE_EQ(s.X_FULL_SPAN, 2500.0);
    EXPECT_DOUBLE_EQ(s.X_VIEW_LO, 0.0);
    EXPECT_NEAR(s.Y_SPAN, 0.03, 1e-12);
    EXPECT_DOUBLE_EQ(s.Y_ORIGIN, 0.0);
    // Frame: left 2.5 x 40 from the edge, bottom 1.3 x 40 up.
    EXPECT_EQ(s.PLOT_FRAME.left, 100);
    EXPECT_EQ(s.PLOT_FRAME.right, WIDTH - 50);
    EXPECT_EQ(s.PLOT_FRAME.bottom, HEIGHT - 52);
    EXPECT_EQ(image.pixel(100, (s.PLOT_FRAME.top + s.PLOT_FRAME.bottom) / 2), 0xff000000u);
    // Two curves: the model in colour 1 (red) and the data file's points
    // beside it in the same colour; the half-life point (455 s, 0.01).
    const QRgb red = 0xffff0000;
    const int row = CASE_PARAMETERS.N_STORED_POINTS / 2;
    const double t = CASE_ARRAYS.GRAPH_DATA(row, 0), c = CASE_ARRAYS.GRAPH_DATA(row, 1);
    EXPECT_TRUE(colour_near(image, graph_x(s, s.PLOT_FRAME, t), graph_y(s, s.PLOT_FRAME, c), red));
    // The first data point (120 s, 1.5976E-02) carries marker 10.
    EXPECT_TRUE(colour_near(image, graph_x(s, s.PLOT_FRAME, 120.0), graph_y(s, s.PLOT_FRAME, 1.5976e-2) - 4, red));
    // The comparison result is written in the box at the bottom of the frame.
    int dark = 0;
    for (int x = s.PLOT_FRAME.left + 20; x < s.PLOT_FRAME.right - 20; ++x)
        for (int y = s.PLOT_FRAME.bottom - 20; y < s.PLOT_FRAME.bottom - 4; ++y) dark += image.pixel(x, y) == 0xff000000u;
    EXPECT_GT(dark, 50);
    EXPECT_EQ(output_page().get_text(1267).value_or(""), "0.00000E+00");
    EXPECT_EQ(output_page().get_text(1266).value_or(""), "2.50000E+03");
}

TEST_F(GraphDrawingTest, ZoomKeepsCentreAndAutoFitsTheTimeRange) {
    run_example();
    move_to(output_page(), 1263, 2);  // F = 2: half the range around the middle
    EXPECT_EQ(output_page().get_int(1262, Index::PageStep).value_or(0), 500);
    EXPECT_EQ(output_page().get_int(1262).value_or(-1), 250);
    EXPECT_NE(TIMER_IDS.GRAPH_TIMER, 0);
    draw();
    EXPECT_NEAR(GRAPH_VIEW_STATE.X_VIEW_SPAN, 1250.0, 1e-3);
    EXPECT_DOUBLE_EQ(GRAPH_VIEW_STATE.X_VIEW_LO, 625.0);
    // Auto: the data 1e-10..1800 of 0..2000 need no zoom.
    click(output_page(), 1410);
    EXPECT_EQ(output_page().get_int(1263).value_or(-1), 0);
    EXPECT_EQ(output_page().get_int(1262, Index::PageStep).value_or(0), 1000);
    EXPECT_EQ(output_page().get_int(1262).value_or(-1), 0);
}

TEST_F(GraphDrawingTest, LogarithmicAxesWithMarks) {
    run_example();
    // The time axis starts at 0, which a logarithmic axis cannot show: the
    // curve starts on the left edge.
    CASE_ARRAYS.PLOT_LINES(1) = "PLOT (TIME; PE1, DF1: XLOG, YLOG, MARK)";
    const QImage image = draw();
    const GraphViewState& s = GRAPH_VIEW_STATE;
    EXPECT_FALSE(s.GRAPH_UNAVAILABLE);
    // Times up to 1800 s: exponents up to 4, down to the first stored
    // time's; the range labels show the exponents of the ends.
    EXPECT_EQ(s.X_LOG_HI, 4);
    EXPECT_EQ(s.X_LOG_DECADES, std::clamp(4 - log_exponent_lo(CASE_ARRAYS.GRAPH_DATA(2, 0)), 2, 10));
    EXPECT_DOUBLE_EQ(s.X_VIEW_SPAN, 4 - s.X_LOG_DECADES);
    EXPECT_EQ(output_page().get_text(1266).value_or(""), "4.00000E+00");
    // Ester 2.0e-2 at most, 2.5e-3 at least (rows from 2 on): 1e-3..1e-1.
    EXPECT_EQ(s.Y_LOG_DECADES, 2);
    EXPECT_DOUBLE_EQ(s.Y_SPAN, -3);
    const QRgb red = 0xffff0000;
    EXPECT_TRUE(colour_near(image, graph_x(s, s.PLOT_FRAME, 600.0), graph_y(s, s.PLOT_FRAME, 8.7733e-3) - 4, red));
}

// Fault: this test passed on a blank picture; it now checks what the page
// shows: heading, titles and axes, then the message in place of the curves.
TEST_F(GraphDrawingTest, ChangedSetupEndsTheDrawing) {
    run_example();
    // The graph data were made for other plot expressions: PE1 has no column.
    PLOT_TABLE_HEADER = "#    TIME        PE2";
    const QImage image = draw();
    const GraphViewState& s = GRAPH_VIEW_STATE;
    // No curve where the model starts (the message stands in the middle).
    int red = 0;
    for (int x = s.PLOT_FRAME.left + 1; x < s.PLOT_FRAME.left + 100; ++x)
        for (int y = s.PLOT_FRAME.top + 1; y < s.PLOT_FRAME.bottom; ++y) red += image.pixel(x, y) == 0xffff0000u;
    EXPECT_EQ(red, 0);

    testing::RecordingDevice dc;
    PLOT_GRAPH(dc, 40.0f, 0, HEIGHT, WIDTH, 0, false);
    auto written = [&dc](const std::string& text) {
        return std::any_of(dc.texts.begin(), dc.texts.end(),
                           [&text](const testing::RecordingDevice::Text& t) { return t.text == text; });
    };
    EXPECT_TRUE(written("The setup has changed"));
    EXPECT_TRUE(written("Analyze again"));
    EXPECT_TRUE(written("Time (sec)"));
    EXPECT_TRUE(written(trim(CASE_ARRAYS.PLOT_LINES(1))));
    // The axes were drawn before the curves: the time axis 0..2500 s is
    // labelled every 500 s.
    for (const char* label : {"0.00E+00", "5.00E+02", "2.50E+03"}) EXPECT_TRUE(written(label)) << label;
    // Nothing of the comparison box, which follows the curves.
    for (const auto& t : dc.texts) EXPECT_EQ(t.text.find(" = "), std::string::npos) << t.text;
}

// The marks of a job's steps: one short line up from the bottom edge at the
// end of each step of every cycle, on a graph against time only.
TEST_F(GraphDrawingTest, JobStepMarksStandAtTheEndOfEveryStep) {
    run_example();
    const auto saved = GRAPH_JOB_STEPS;
    GRAPH_JOB_STEPS = [] { return GraphJobSteps{true, {200.0, 100.0}, 3}; };
    // Keeps every line: the comparison box is filled after the marks.
    struct KeepingDevice : testing::RecordingDevice {
        void fill_rect(int, int, int, int, Colour) override {}
    };
    CASE_ARRAYS.PLOT_LINES(1) = "PLOT (TIME; PE1)";
    const auto marks = [] {
        KeepingDevice dc;
        PLOT_GRAPH(dc, 40.0f, 0, HEIGHT, WIDTH, 0, false);
        const PlotFrame& f = GRAPH_VIEW_STATE.PLOT_FRAME;
        std::vector<int> xs;
        for (const auto& l : dc.lines)
            if (l.x1 == l.x2 && l.y1 == f.bottom && l.y2 == f.bottom - 20) xs.push_back(l.x1);
        return xs;
    };
    // Steps of 200 s and 100 s, three cycles: 200, 300, 500, 600, 800, 900 s.
    const std::vector<int> drawn = marks();
    std::vector<int> expected;
    for (double t : {200.0, 300.0, 500.0, 600.0, 800.0, 900.0})
        expected.push_back(graph_x(GRAPH_VIEW_STATE, GRAPH_VIEW_STATE.PLOT_FRAME, t));
    EXPECT_EQ(drawn, expected);
    // Against a plot expression there are no marks.
    CASE_ARRAYS.PLOT_LINES(1) = "PLOT (PE1; PE1)";
    EXPECT_TRUE(marks().empty());
    // After a single analysis neither.
    CASE_ARRAYS.PLOT_LINES(1) = "PLOT (TIME; PE1)";
    GRAPH_JOB_STEPS = [] { return GraphJobSteps{}; };
    EXPECT_TRUE(marks().empty());
    GRAPH_JOB_STEPS = saved;
}

// A run that stored a single point has no x range: the page says so and the
// mouse leaves the graph alone.
TEST_F(GraphDrawingTest, SinglePointGraphIsDegenerate) {
    run_example();
    draw();
    EXPECT_FALSE(GRAPH_STATE.GRAPH_DEGENERATE);
    const int stored = CASE_PARAMETERS.N_STORED_POINTS;
    CASE_PARAMETERS.N_STORED_POINTS = 1;
    testing::RecordingDevice dc;
    PLOT_GRAPH(dc, 40.0f, 0, HEIGHT, WIDTH, 0, false);
    EXPECT_TRUE(GRAPH_STATE.GRAPH_DEGENERATE);
    ASSERT_FALSE(dc.texts.empty());
    EXPECT_EQ(dc.texts[dc.texts.size() - 2].text, "Only one data point generated");
    CASE_PARAMETERS.N_STORED_POINTS = stored;
    draw();
    EXPECT_FALSE(GRAPH_STATE.GRAPH_DEGENERATE);
}

TEST_F(GraphDrawingTest, CaseWithoutPlotCommandsShowsMessage) {
    start_with("PE1: A\n");
    GRAPH_STATE.CURRENT_PLOT = 1;
    const QImage image = draw();
    EXPECT_TRUE(GRAPH_VIEW_STATE.GRAPH_UNAVAILABLE);
    int dark = 0;
    for (int y = 0; y < HEIGHT; ++y) dark += image.pixel(WIDTH / 2, y) != WHITE;
    EXPECT_GT(dark, 0);
}

TEST_F(GraphDrawingTest, MarkerShapesRepeatAndArrowPointsAlongItsDirection) {
    auto marks = [](int shape) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(WHITE);
        auto dc = image_device(image);
        dc->set_pen(0);
        GRAPH_VIEW_STATE.GRAPH_UNIT = 2;
        PLOT_MARK(*dc, 20, 20, shape);
        dc->finish();
        return image;
    };
    EXPECT_EQ(marks(17), marks(1));
    EXPECT_NE(marks(1), marks(9));
    // The octagon is closed: its outline passes (X + 2w, Y + 4w) and back.
    EXPECT_NE(marks(5).pixel(22, 24), WHITE);

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(WHITE);
    auto dc = image_device(image);
    dc->set_pen(0);
    ARROW(*dc, 10, 50, 3.0f, 0.0f, 40.0f);  // tip at (50, 50)
    ARROW(*dc, 10, 10, 0.0f, 0.0f, 40.0f);  // no direction: nothing
    dc->finish();
    EXPECT_NE(image.pixel(49, 50), WHITE);
    EXPECT_NE(image.pixel(44, 48), WHITE);  // a barb
    EXPECT_EQ(image.pixel(52, 50), WHITE);
    EXPECT_EQ(image.pixel(10, 12), WHITE);
}

}  // namespace
}  // namespace velkaspor
