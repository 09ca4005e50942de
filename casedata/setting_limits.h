// The defaults and limits of the case settings that every reader, page and
// writer keeps alike: the engine's reader, the case model's reader and
// writer, and the fields of the settings pages all take them from here.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace velkaspor {

// Relative accuracy of the integration when the case gives none (EPS).
inline constexpr double DEFAULT_EPS = 1.0e-5;

// Significant digits of the printed results (DIG).
inline constexpr int DEFAULT_DIGITS = 5;
inline constexpr int MIN_DIGITS = 2;
inline constexpr int MAX_DIGITS = 12;

// Characters per report line (LINELE): at least the default, at most one
// line of the program's texts.
inline constexpr int DEFAULT_LINE_LENGTH = 72;
inline constexpr int MIN_LINE_LENGTH = 72;
inline constexpr int MAX_LINE_LENGTH = 1023;

// Times of a case (TSTART, TEND, HMAX, FSTSTP, RADTIME, TTRAIN) are at most
// this large: output times, pulse schedules and steps are sums and
// multiples of them, which must stay finite.
inline constexpr double MAX_TIME = 1.0e100;

// Printouts of a run (PRINTS).
inline constexpr int MAX_PRINTS = 100000;

// Plot points stored per run (MAXPLOTSTEPS) when the case gives no number.
inline constexpr int DEFAULT_PLOT_STEPS = 2048;

inline int limited_digits(int dig) { return std::clamp(dig, MIN_DIGITS, MAX_DIGITS); }
inline int limited_line_length(int linele) { return std::clamp(linele, MIN_LINE_LENGTH, MAX_LINE_LENGTH); }

// True when END is not beyond START by more than the integration resolves:
// the solver takes times within 100 units of round-off of a critical time as
// reached, so an interval that short is passed over.
inline bool within_rounding(double start, double end) {
    const double resolution = 100.0 * std::numeric_limits<double>::epsilon();
    return !(end - start > resolution * std::max(std::fabs(start), std::fabs(end)));
}

// Printouts need a time span to spread over: with the final time equal to
// the start time a run has none (PRINTS 0, and with it RADPRS 0).
inline bool prints_possible(double tstart, double tend) { return tend - tstart != 0.0; }

}  // namespace velkaspor
