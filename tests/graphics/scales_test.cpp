// Nice scales, tick steps, label layouts, decades and the zoom model.
#include <gtest/gtest.h>

#include <cmath>

#include "plotdata/scales.h"

namespace velkaspor {
namespace {

struct LiscalCase {
    double a, b, lo, hi, step;
};

TEST(Scales, LiscalGivesNiceRangeAndStep) {
    const LiscalCase cases[] = {
        {0, 1, 0, 2, 0.5},      {0, 3.7, 0, 4, 0.5},    {0, 4.2, 0, 5, 1},   {0, 7, 0, 8, 2},
        {0, 0.05, 0, 0.06, 0.02}, {-3, 7, -8, 8, 2},    {-5, -1, -6, 0, 2},  {0, 0, 0, 0.1, 0.02},
        {0, 99, 0, 100, 20},    {0, 100, 0, 200, 50},
    };
    for (const LiscalCase& c : cases) {
        double lo = -1, hi = -1, step = -1;
        int n = 0;
        LISCAL(c.a, c.b, lo, hi, step, n);
        EXPECT_NEAR(lo, c.lo, 1e-12) << c.a << ".." << c.b;
        EXPECT_NEAR(hi, c.hi, 1e-12) << c.a << ".." << c.b;
        EXPECT_NEAR(step, c.step, 1e-12) << c.a << ".." << c.b;
        EXPECT_GT(n, 0);
    }
}

// A data range with a value that is no finite number must not hang or
// overflow the scale (the range was taken from a failed expression).
TEST(Scales, LiscalStaysFiniteForUnboundedData) {
    double lo = 0, hi = 0, step = 0;
    int n = 0;
    LISCAL(0, INFINITY, lo, hi, step, n);
    EXPECT_TRUE(std::isfinite(hi));
    EXPECT_GT(step, 0);
    LISCAL(NAN, NAN, lo, hi, step, n);
    EXPECT_DOUBLE_EQ(hi - lo, 0.1);
    EXPECT_DOUBLE_EQ(step, 0.02);
}

TEST(Scales, NiceTickStepRoundsTheLeadingDigit) {
    const struct {
        double t, nice;
        int n;
    } cases[] = {{0.35355, 0.2, 2}, {0.7, 1.0, 10}, {0.5, 0.5, 5}, {4.4e-7, 5e-7, 5}, {123.0, 100.0, 1},
                 {2.9, 2.0, 2}};
    for (const auto& c : cases) {
        int n = 0;
        EXPECT_NEAR(nice_tick_step(c.t, n), c.nice, c.nice * 1e-12) << c.t;
        EXPECT_EQ(n, c.n) << c.t;
    }
}

TEST(Scales, XLabelFormatsFollowStepAndDigitsNeeded) {
    const struct {
        double t, xmin, lo, span;
        const char* label;
        const char* readout;
    } cases[] = {
        {0.5, 0, 0, 10, "(f5.1)", "(f6.2)"},
        {0.5, -3, 0, 10, "(f6.1)", "(f7.2)"},
        {100, 0, 0, 1000, "(es8.1)", "(es9.2)"},
        // Ticks right of the span: 1.23405E+03 and 1.23400E+03 differ in
        // character 8, 1.21000E+00 and 1.20000E+00 in character 5.
        {0.05, 0, 1234.0, 1.0, "(es13.6)", "(es14.7)"},
        {0.01, 0, 1.2, 0.1, "(es10.3)", "(es11.4)"},
        // Left of the span the span's end and the tick before it count.
        {0.001, 0, 0.0, 1.02, "(es10.3)", "(es11.4)"},
    };
    for (const auto& c : cases) {
        std::string label, readout;
        x_label_formats(c.t, c.xmin, c.lo, c.span, label, readout);
        EXPECT_EQ(label, c.label) << c.t << " at " << c.lo;
        EXPECT_EQ(readout, c.readout) << c.t << " at " << c.lo;
    }
}

TEST(Scales, LogExponentsOfAxisEnds) {
    EXPECT_EQ(log_exponent_lo(1e-5), -6);
    EXPECT_EQ(log_exponent_hi(3.0), 1);
    EXPECT_EQ(log_exponent_lo(2e-3), -3);
    EXPECT_EQ(log_exponent_lo(1.0), 0);
    EXPECT_EQ(log_exponent_hi(5.0), 1);
    // Zero, negative and missing values sit at the floor 1e-20.
    EXPECT_EQ(log_exponent_lo(0.0), -21);
    EXPECT_EQ(log_exponent_lo(-4.0), -21);
    EXPECT_EQ(log_exponent_lo(NAN), -21);
}

TEST(Scales, ZoomKeepsTheCentreOfTheWindow) {
    EXPECT_DOUBLE_EQ(zoom_factor(0), 1.0);
    EXPECT_NEAR(zoom_factor(16), 256.0, 1e-3);
    int scroll = 0, page = 1000;
    keep_zoom_centre(2, scroll, page);  // F = 2: centre 500 stays
    EXPECT_EQ(page, 500);
    EXPECT_EQ(scroll, 250);
    keep_zoom_centre(16, scroll, page);  // 1/256 of the range
    EXPECT_EQ(page, 3);
    EXPECT_EQ(scroll, 499);
}

TEST(Scales, AutoViewFitsTheDataRange) {
    // Data 2..4 of a full range 0..5: r = 5 / 2 * 0.9 = 2.25, zoom
    // trunc(log_sqrt2(2.25)) = 2, page trunc(1000 / 2.25) = 444,
    // scroll trunc(1000 * 2 / 5 - 44) = 356.
    AutoView v = auto_view(2.0, 4.0, 0.0, 5.0);
    EXPECT_EQ(v.zoom, 2);
    EXPECT_EQ(v.page, 444);
    EXPECT_EQ(v.scroll, 356);
    // Negative data are measured from the full range's low end, where the
    // axis starts: -6..-2 of -8..8 gives r = 16 / 4 * 0.9 = 3.6, page 277,
    // scroll trunc(1000 * 2 / 16 - 27) = 98.
    v = auto_view(-6.0, -2.0, -8.0, 16.0);
    EXPECT_EQ(v.scroll, 98);
    // No width: the whole range.
    v = auto_view(3.0, 3.0, 0.0, 5.0);
    EXPECT_EQ(v.zoom, 0);
    EXPECT_EQ(v.page, 1000);
    EXPECT_EQ(v.scroll, 0);
}

TEST(Scales, DeviceCoordinatesTruncateTowardZero) {
    EXPECT_EQ(device_coordinate(10.9), 10);
    EXPECT_EQ(device_coordinate(-10.9), -10);
    EXPECT_EQ(device_coordinate(NAN), 0);
    EXPECT_EQ(device_coordinate(1e300), 100000000);
    EXPECT_EQ(device_coordinate(-INFINITY), -100000000);
}

}  // namespace
}  // namespace velkaspor
