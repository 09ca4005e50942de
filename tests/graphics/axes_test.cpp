// The axes as marks: y scales linear and logarithmic, the visible x window
// under zoom and scroll, logarithmic x decades and UNISCALE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plotdata/axes.h"
#include "plotdata/scales.h"

namespace velkaspor {
namespace {

constexpr int W = 1;  // drawing unit on the screen
constexpr int BOTTOM = 400, TOP = 0, LEFT = 0, RIGHT = 1000;

std::string value_text(double v, std::string_view format) { return std::string(format) + std::to_string(v); }
int text_width(std::string_view) { return 40; }

std::vector<std::string> labels(const std::vector<AxisMark>& marks) {
    std::vector<std::string> out;
    for (const AxisMark& m : marks)
        if (!m.label.empty()) out.push_back(m.label);
    return out;
}

int count_minor(const std::vector<AxisMark>& marks) {
    int n = 0;
    for (const AxisMark& m : marks) n += m.minor ? 1 : 0;
    return n;
}

TEST(Axes, LinearYScales) {
    const struct {
        double ymin, ymax, origin, span;
        size_t ticks;
        const char* format;
    } cases[] = {
        {0, 3.7, 0, 4.0, 9, "(F5.1)"},     // 0, 0.5 .. 4.0
        {0, 3.8, 0, 4.5, 10, "(F5.1)"},    // within half a step of 4: one step more
        {0, 150, 0, 200, 5, "(ES8.1)"},    // 0..200 step 50
        {-3, 7, -8, 16, 9, "(F5.1)"},      // -8..8 step 2
    };
    for (const auto& c : cases) {
        GraphViewState s;
        const auto marks = y_axis_marks(s, false, c.ymin, c.ymax, BOTTOM, TOP, true, W, value_text);
        EXPECT_DOUBLE_EQ(s.Y_ORIGIN, c.origin) << c.ymax;
        EXPECT_NEAR(s.Y_SPAN, c.span, 1e-12) << c.ymax;
        EXPECT_EQ(marks.size(), c.ticks) << c.ymax;
        EXPECT_EQ(marks.front().pos, BOTTOM);
        EXPECT_EQ(marks.back().pos, TOP);
        EXPECT_EQ(marks.front().label.rfind(c.format, 0), 0u) << c.ymax;
    }
}

TEST(Axes, ZeroTickOfLinearYAxisIsLong) {
    GraphViewState s;
    const auto marks = y_axis_marks(s, false, -3, 7, BOTTOM, TOP, true, W, value_text);
    // -8 -6 -4 -2 0: the fifth tick, at the middle of the frame.
    ASSERT_GE(marks.size(), 5u);
    EXPECT_EQ(marks[4].pos, 200);
    EXPECT_EQ(marks[4].length, 14 * W);
    EXPECT_EQ(marks[3].length, 8 * W);
    EXPECT_FALSE(marks[0].line);  // the frame is there already
    EXPECT_TRUE(marks[4].line);
}

TEST(Axes, YLabelsKeepTheirDistance) {
    // 41 ticks of 10 units: the first label, then one every 31 units or more.
    GraphViewState s;
    const auto marks = y_axis_marks(s, false, 0, 0.39, BOTTOM, TOP, true, W, value_text);
    std::vector<int> at;
    for (const AxisMark& m : marks)
        if (!m.label.empty()) at.push_back(m.pos);
    ASSERT_GE(at.size(), 3u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GT(at[i - 1] - at[i], 20);
    EXPECT_TRUE(labels(y_axis_marks(s, false, 0, 0.39, BOTTOM, TOP, false, W, value_text)).empty());
}

TEST(Axes, LogarithmicYDecades) {
    GraphViewState s;
    // 1e-5..3 spans 1e-6..10: 7 decades, no minor ticks.
    auto marks = y_axis_marks(s, true, 1e-5, 3, BOTTOM, TOP, true, W, value_text);
    EXPECT_EQ(s.Y_LOG_DECADES, 7);
    EXPECT_DOUBLE_EQ(s.Y_SPAN, -6);
    EXPECT_DOUBLE_EQ(s.Y_DECADES, 7);
    EXPECT_EQ(count_minor(marks), 0);
    EXPECT_EQ(marks.size(), 8u);
    // 2e-3..3 spans 1e-3..10 with 8 minor ticks a decade.
    marks = y_axis_marks(s, true, 2e-3, 3, BOTTOM, TOP, true, W, value_text);
    EXPECT_EQ(s.Y_LOG_DECADES, 4);
    EXPECT_EQ(count_minor(marks), 32);
    EXPECT_EQ(graph_y([&] { GraphViewState v = s; v.GRAPH_YLOG = true; return v; }(), {0, BOTTOM, RIGHT, TOP}, 1e-3),
              BOTTOM);
    // Data that are all 0 still get one decade.
    marks = y_axis_marks(s, true, 0, 0, BOTTOM, TOP, true, W, value_text);
    EXPECT_EQ(s.Y_LOG_DECADES, 1);
}

TEST(Axes, LinearXWindowFollowsZoomAndScroll) {
    GraphViewState s;
    s.X_FULL_LO = 0;
    s.X_FULL_SPAN = 2;
    s.X_STEP = 0.5;
    int n = 0;
    double px = 0;
    auto marks = x_axis_marks(s, false, 0, 1, LEFT, RIGHT, true, 0, 1.0, n, 0, false, px, W, value_text, text_width);
    EXPECT_DOUBLE_EQ(s.X_VIEW_LO, 0);
    EXPECT_DOUBLE_EQ(s.X_VIEW_SPAN, 2);
    EXPECT_EQ(marks.size(), 5u);  // 0 .. 2 step 0.5
    EXPECT_EQ(s.X_LABEL_FORMAT, "(f5.1)");
    // Zoom position 1: 0.5 / sqrt(2) = 0.35355 becomes 0.2.
    marks = x_axis_marks(s, false, 0, 1, LEFT, RIGHT, true, 0, zoom_factor(1), n, 0, false, px, W, value_text,
                         text_width);
    EXPECT_EQ(n, 2);
    EXPECT_NEAR(s.X_VIEW_SPAN, 2 / 1.4142135, 1e-6);
    EXPECT_EQ(marks[1].pos, static_cast<int>(0.2 / s.X_VIEW_SPAN * 1000));
    // Position 16 and scrolled to the middle: 1/256 of the range from 1.0.
    marks = x_axis_marks(s, false, 0, 1, LEFT, RIGHT, true, 500, zoom_factor(16), n, 0, false, px, W, value_text,
                         text_width);
    EXPECT_DOUBLE_EQ(s.X_VIEW_LO, 1.0);
    EXPECT_NEAR(s.X_VIEW_SPAN, 2.0 / 256, 1e-6);
    ASSERT_FALSE(marks.empty());
    EXPECT_GE(marks.front().pos, LEFT);
    EXPECT_LE(marks.back().pos, RIGHT);
    EXPECT_EQ(graph_x(s, {LEFT, BOTTOM, RIGHT, TOP}, 1.0), LEFT);
}

// Regression: labels centred under their ticks were drawn as soon as they
// did not overlap, touching ("0.0E+005.0E+02" on a printed page): two
// blanks stay between them, on a linear and on a logarithmic axis.
TEST(Axes, XLabelsKeepTwoBlanksBetweenThem) {
    constexpr int CHAR = 4;  // units per character: two blanks are 8
    const TextWidth width = [](std::string_view t) { return CHAR * static_cast<int>(t.size()); };
    const auto expect_apart = [&](const std::vector<AxisMark>& marks, size_t at_least) {
        int last_end = -1000;
        size_t count = 0;
        for (const AxisMark& m : marks) {
            if (m.label.empty()) continue;
            const int half = width(m.label) / 2;
            EXPECT_GE(m.pos - half, last_end + 2 * CHAR) << m.label;
            last_end = m.pos + half;
            ++count;
        }
        EXPECT_GE(count, at_least);
    };
    GraphViewState s;
    s.X_FULL_SPAN = 100;
    s.X_STEP = 1;  // 101 ticks 10 units apart; labels such as "(f5.1)12.000000", about 60 units
    int n = 0;
    double px = 0;
    expect_apart(x_axis_marks(s, false, 0, 100, LEFT, RIGHT, true, 0, 1.0, n, 0, false, px, W, value_text, width), 12);
    // Ten decades on 300 units, 30 apart: labels of 60 to 80 units take about every third.
    expect_apart(x_axis_marks(s, true, 1e-5, 1e5, LEFT, 300, true, 0, 1.0, n, 0, false, px, W, value_text, width), 4);
}

TEST(Axes, LogarithmicXSpansTwoToTenDecades) {
    GraphViewState s;
    int n = 0;
    double px = 0;
    auto marks = x_axis_marks(s, true, 1, 5, LEFT, RIGHT, true, 0, 1.0, n, 0, false, px, W, value_text, text_width);
    EXPECT_EQ(s.X_LOG_DECADES, 2);
    EXPECT_DOUBLE_EQ(s.X_VIEW_SPAN, -1);  // 0.1 at the left edge
    EXPECT_EQ(s.X_READOUT_FORMAT, "(es9.2)");
    EXPECT_EQ(labels(marks).size(), 3u);
    EXPECT_EQ(count_minor(marks), 16);
    s.GRAPH_XLOG = true;
    EXPECT_EQ(graph_x(s, {LEFT, BOTTOM, RIGHT, TOP}, 1.0), 500);
    marks = x_axis_marks(s, true, 1e-30, 1e30, LEFT, RIGHT, false, 0, 1.0, n, 0, false, px, W, value_text, text_width);
    EXPECT_EQ(s.X_LOG_DECADES, 10);
    EXPECT_EQ(count_minor(marks), 0);
}

TEST(Axes, UniscaleGivesXTheScaleOfY) {
    // Equal x and y ranges on a frame wider than high: the x window is
    // wider than the full x range.
    GraphViewState s;
    s.X_FULL_SPAN = 2;
    s.X_STEP = 0.5;
    int n = 0;
    double px = 0;
    const double yscale = (BOTTOM - TOP) / 2.0;
    x_axis_marks(s, false, 0, 2, LEFT, RIGHT, true, 0, 1.0, n, yscale, true, px, W, value_text, text_width);
    EXPECT_DOUBLE_EQ(px, 500);
    EXPECT_DOUBLE_EQ(s.X_VIEW_SPAN, 5);
}

}  // namespace
}  // namespace velkaspor
