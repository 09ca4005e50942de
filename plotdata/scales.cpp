/*
 * Turns data ranges into axis ranges, tick steps and label layouts, and relates the page's zoom
 * trackbar and scroll bar to the x range shown. LISCAL and nice_tick_step round values to 1, 2 or
 * 5 times a power of ten. x_label_formats picks edit layouts from the tick step; the table variant
 * adds a band of fixed layouts before falling back to it. zoom_factor's sqrt(2) steps drive
 * keep_zoom_centre, and auto_view counts the same steps through LOG10_SQRT2.
 */
#include "plotdata/scales.h"

#include <algorithm>
#include <cmath>

#include "casedata/edit_format.h"

namespace velkaspor {
namespace {

constexpr double LOG_FLOOR = 1e-20;  // smallest value a logarithmic axis takes
constexpr double LARGEST = 1e300;    // an infinite range is taken as this
constexpr double DEVICE_LIMIT = 1e8;
// log10 of sqrt(2): dividing a log10 by it counts trackbar steps.
constexpr double LOG10_SQRT2 = 0.15051499783199063;

// log10 of V for a logarithmic axis: at least log10(1e-20), finite.
double axis_log10(double v) {
    // The negated test also sends NaN to the floor, and the cap below turns +infinity into 1e300,
    // so the result lies within -20..300.
    if (!(v > LOG_FLOOR)) v = LOG_FLOOR;
    return std::log10(std::min(v, LARGEST));
}

}  // namespace

void LISCAL(double A, double B, double& LO, double& HI, double& STEP, int& N) {
    double m = std::max(std::fabs(A), std::fabs(B));
    // NaN and zero both end as m = 0: e = 1, g = 1, STEP = 0.2 and range 0..1 with N = 5, so the
    // range is never empty.
    if (std::isnan(m)) m = 0.0;
    m = std::min(m, LARGEST);
    // For m below 1, trunc rounds the exponent toward zero, so the next line drops e one decade: m
    // = 0.03 gives exponent -1, e = 0.1, then 0.01.
    const int exponent = m > 0.0 ? static_cast<int>(std::trunc(std::log10(m))) : 0;
    double e = std::pow(10.0, exponent);
    if (m < e) e /= 10.0;
    // g is the next whole multiple of e above m, at most 10, and its size picks the step. Example:
    // m = 37 gives e = 10, g = 4, STEP = 5, range 0..40 and N = 8.
    const double g = std::trunc(m / e + 1.0);
    if (g > 5.0)
        STEP = 2.0 * e;
    else if (g == 5.0)
        STEP = e;
    else if (g >= 2.0)
        STEP = e / 2.0;
    else
        STEP = e / 5.0;
    const double r = g * e;
    if (A >= 0.0) {
        LO = 0.0;
        HI = r;
    } else if (B > 0.0) {
        LO = -r;
        HI = r;
    } else {
        LO = -r;
        HI = 0.0;
    }
    // lround absorbs the rounding error of a quotient that is whole in exact arithmetic.
    N = static_cast<int>(std::lround((HI - LO) / STEP));
}

double nice_tick_step(double T, int& N) {
    N = 1;
    // Zero, negative, NaN and infinite steps come back unchanged with N = 1.
    if (!(T > 0.0) || !std::isfinite(T)) return T;
    // d.ddd and the exponent as ES13.3 writes them.
    std::string text = edit::ES(T, 13, 3);
    const size_t lead = text.find_first_not_of(' ');
    if (lead == std::string::npos || text[lead] < '0' || text[lead] > '9') return T;
    int d = text[lead] - '0';
    d = d >= 7 ? 10 : d >= 4 ? 5 : d == 3 ? 2 : d;
    N = d;
    // The five characters d.ddd give way to the new digit and zeros while the exponent stays:
    // 7.400E-03 becomes 10.000E-03, so T = 0.0074 gives 0.01 with N = 10. A failed read returns T.
    text.replace(lead, 5, std::to_string(d) + ".000");
    return edit::read_real(text).value_or(T);
}

void x_label_formats(double T, double XMIN, double VIEW_LO, double VIEW_SPAN, std::string& LABEL,
                     std::string& READOUT) {
    // The bounds are single-precision values widened to double. The layout is one column wider
    // when XMIN < -T, which leaves room for a minus sign.
    if (T > static_cast<double>(0.1f) && T < static_cast<double>(99.99f)) {
        const bool negative = XMIN < -T;
        LABEL = negative ? "(f6.1)" : "(f5.1)";
        READOUT = negative ? "(f7.2)" : "(f6.2)";
        return;
    }
    // As many digits as two neighbouring ticks need to differ.
    const bool right = VIEW_LO > VIEW_SPAN;
    // The two ticks are taken at VIEW_LO and one step above it when VIEW_LO exceeds VIEW_SPAN,
    // else at VIEW_SPAN and one step below it.
    const std::string a = edit::ES(right ? VIEW_LO + T : VIEW_SPAN - T, 12, 5);
    const std::string b = edit::ES(right ? VIEW_LO : VIEW_SPAN, 12, 5);
    // p becomes the 1-based position of the first differing character among the first seven, or 8
    // when all seven agree.
    int p = 8;
    for (int i = 0; i < 7; ++i)
        if (a[static_cast<size_t>(i)] != b[static_cast<size_t>(i)]) {
            p = i + 1;
            break;
        }
    if (p <= 3) {
        LABEL = "(es8.1)";
        READOUT = "(es9.2)";
        return;
    }
    // A longer common prefix widens both layouts: p = 5 gives label (es10.3) and read-out
    // (es11.4).
    LABEL = "(es" + std::to_string(p + 5) + "." + std::to_string(p - 2) + ")";
    READOUT = "(es" + std::to_string(p + 6) + "." + std::to_string(p - 1) + ")";
}

void x_label_formats_table(double T, double XMIN, double VIEW_LO, double VIEW_SPAN, std::string& LABEL,
                           std::string& READOUT) {
    const bool negative = XMIN < -T;
    if (T > static_cast<double>(0.1f) && T < static_cast<double>(99.999f)) {
        LABEL = negative ? "(f6.1)" : "(f5.1)";
        READOUT = negative ? "(f7.2)" : "(f6.2)";
    } else if (T >= static_cast<double>(99.999f) && T < static_cast<double>(999.999f)) {
        LABEL = negative ? "(f7.1)" : "(f6.1)";
        READOUT = "(f7.2)";
    } else {
        x_label_formats(T, XMIN, VIEW_LO, VIEW_SPAN, LABEL, READOUT);
    }
}

// lround takes halves away from zero: v = 50 gives 1 and 2, while v = 100 gives 2 and 3, so an
// exact decade is the bottom of its band.
int log_exponent_lo(double VLO) { return static_cast<int>(std::lround(axis_log10(VLO) + 0.5)) - 1; }
int log_exponent_hi(double VHI) { return static_cast<int>(std::lround(axis_log10(VHI) + 0.5)); }

double zoom_factor(int POSITION) { return static_cast<double>(std::pow(ZOOM_BASE, static_cast<float>(POSITION))); }

void keep_zoom_centre(int POSITION, int& SCROLL, int& PAGE) {
    const int centre = SCROLL + PAGE / 2;
    // PAGE truncates 1000 / F: position 0 keeps all 1000 thousandths, and each higher position
    // gives a smaller page.
    PAGE = static_cast<int>(SCROLL_RANGE / zoom_factor(POSITION));
    SCROLL = centre - PAGE / 2;
}

AutoView auto_view(double XMIN, double XMAX, double FULL_LO, double FULL_SPAN) {
    AutoView v;
    // A single x value or a range without width: the whole range is shown.
    if (!(XMAX > XMIN) || !(FULL_SPAN > 0.0) || !std::isfinite(XMAX - XMIN)) return v;
    // The 0.9f factor gives the data about nine tenths of the window. Example: FULL_SPAN 100, data
    // 20..30, FULL_LO 0 gives r just under 9, zoom 6, page 111 and scroll 200 - 111/10 = 189.
    const double r = FULL_SPAN / (XMAX - XMIN) * static_cast<double>(0.9f);
    v.zoom = std::clamp(static_cast<int>(std::log10(r) / LOG10_SQRT2), 0, ZOOM_POSITIONS);
    v.page = std::clamp(static_cast<int>(SCROLL_RANGE / r), 1, SCROLL_RANGE);
    // The window starts a tenth of its width left of the data; from the
    // axis origin, which lies at the full range's low end for negative data.
    const double origin = XMIN < 0.0 ? FULL_LO : 0.0;
    v.scroll = std::clamp(static_cast<int>(SCROLL_RANGE * (XMIN - origin) / FULL_SPAN - v.page / 10), 0, SCROLL_RANGE);
    return v;
}

int device_coordinate(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -DEVICE_LIMIT, DEVICE_LIMIT));
}

}  // namespace velkaspor
