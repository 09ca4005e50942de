#include "output/report_maxima.h"

#include <algorithm>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "output/report_text.h"

namespace velkaspor {
namespace {

// The case of the thread that writes the report: each thread has its own,
// so the names are bound per thread.
thread_local const CaseParameters& P = CASE_PARAMETERS;
thread_local const CaseArrays& A = CASE_ARRAYS;

// The record of one maximum. The name stands in a field of a whole case line
// from column 14; the "=" at column 38 cuts a longer name, and the blanks of
// the field stay at the end of the record (column 1036).
std::string maximum_record(const std::string& name, double value, double time) {
    std::string record(static_cast<size_t>(13 + LINE_LENGTH), ' ');
    place(record, 2, "MAXIMUM FOR");
    place(record, 14, name);
    place(record, 38, "=" + result_ES(value, 11, 4) + " AT TIME=" + edit::ES(time, 11, 4) + " SECS");
    return record;
}

int find_species(const std::string& name) {
    for (int s = 1; s <= P.N_SPECIES; ++s)
        if (A.SPECIES_NAMES(s) == name) return s;
    return 0;
}

// The stored plot step with the largest value of species S (the earliest on ties).
int largest_step(int s) {
    int k = 0;
    for (int i = 1; i <= P.N_STORED_POINTS; ++i)
        if (A.PLOT_STEP_VALUES(i, s) > A.PLOT_STEP_VALUES(k, s)) k = i;
    return k;
}

// Time and value of the maximum of species S; false when MAXTRI failed.
bool find_maximum(int s, double& time, double& value) {
    const int k = largest_step(s);
    const int last = P.N_STORED_POINTS;
    if (last < 2) {
        time = A.PLOT_STEP_VALUES(k, 0);
        value = A.PLOT_STEP_VALUES(k, s);
        return true;
    }
    const int j = k == 0 ? 0 : k == last ? k - 2 : k - 1;
    std::array<double, 3> x{}, y{};
    for (int i = 0; i < 3; ++i) {
        x[static_cast<size_t>(i)] = A.PLOT_STEP_VALUES(j + i, 0);
        y[static_cast<size_t>(i)] = A.PLOT_STEP_VALUES(j + i, s);
    }
    MAXTRI(x, y, time, value);
    return !error_pending();
}

}  // namespace

void MAXTRI(const std::array<double, 3>& x, const std::array<double, 3>& y, double& xmax,
            double& ymax) {
    const auto [x1, x2, x3] = x;
    const auto [y1, y2, y3] = y;
    if (!(x1 < x2 && x2 < x3)) {
        set_error("UNEXPECTED ERROR IN SUBROUTINE MAXTRI");
        return;
    }
    // Lagrange form of the parabola through the three points.
    const double d32 = x2 - x3, d31 = x3 - x1, d12 = x1 - x2;
    const double c1 = y1 / (d31 * d12), c2 = y2 / (d12 * d32), c3 = y3 / (d32 * d31);
    const double a = -(c1 + c2 + c3);
    const double b = (x2 + x3) * c1 + (x3 + x1) * c2 + (x1 + x2) * c3;
    const double c0 = -(x2 * x3 * c1 + x3 * x1 * c2 + x1 * x2 * c3);
    const double largest = std::max({y1, y2, y3});
    if (a < 0.0) {
        const double xv = -b / (2.0 * a);
        const double pv = (a * xv + b) * xv + c0;
        if (xv > x1 && xv < x3 && pv > largest) {
            xmax = xv;
            ymax = pv;
            return;
        }
    }
    ymax = largest;
    xmax = y1 == largest ? x1 : y2 == largest ? x2 : x3;
}

void MAXICONC() {
    report_heading(2, 17, " MAXIMUM CONCENTRATIONS ", 18);
    report_blank_lines();
    for (int m = 1; m <= P.N_MAXCON; ++m) {
        const std::string& name = A.MAXCON_LINES(m);
        const int s = find_species(name);
        if (s == 0) continue;
        double time = 0.0, value = 0.0;
        if (!find_maximum(s, time, value)) return;
        report_record(maximum_record(name, value, time));
    }
}

}  // namespace velkaspor
