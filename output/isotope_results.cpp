// The isotope tables of the report, evaluated in closed form from the term
// lists of the decay chains on an even grid of report times.
#include "output/isotope_results.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/chain_exponential.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/term_list_math.h"
#include "output/report_text.h"

namespace velkaspor {
namespace {

constexpr char TYPE_LETTERS[] = "ABGN";
// Printed values smaller than this are shown as 0.
constexpr double SMALLEST_SHOWN = 1.0e-99;

// Amounts and integrals of every isotope, doses and dose rates of every
// radiation type, at the report times t_n = TSTART + (TEND - TSTART) n / PRINTS.
struct IsotopeGrid {
    int prints = 0;
    std::vector<double> time;  // 0..PRINTS
    FArray2<double> amount;    // (1:N_ISOTOPES, 0:PRINTS), amount at t_n
    FArray2<double> integral;  // (1:N_ISOTOPES, 0:PRINTS), integral of the amount from TSTART
    FArray2<double> rate;      // (1:4, 0:PRINTS), dose rate of type r
    FArray2<double> dose;      // (1:4, 0:PRINTS), accumulated dose of type r
};

// The amount the isotope starts with. It is taken from the start activity,
// not from the term list at t = 0: for an isotope that starts with nothing
// the list's coefficients cancel only up to rounding, and dividing by that
// residue would give arbitrary dose rates.
double start_amount(int i) {
    const CaseArrays& A = CASE_ARRAYS;
    const double lambda = A.ISO_LAMBDA(i);
    if (!(lambda > 0.0) || !A.ISO_START_ACTIVITY.in_range(i)) return 0.0;
    return A.ISO_START_ACTIVITY(i) / lambda;
}

// Integral from 0 to t of the function of a term list. Integrating divides
// the transform by s; for each term with lambda > 0
//   c / (s (s + lambda)^p) = (c / lambda^p) / s - sum_q (c / lambda^(p+1-q)) / (s + lambda)^q,
// the partial fraction of the decay-chain set-up with lambda0 = 0. Terms of
// stable isotopes (lambda = 0) add nothing. MAGNITUDE receives the sum of
// the magnitudes of the terms.
long double term_list_integral(const TermList& list, const std::vector<long double>& e, double t,
                               long double& magnitude) {
    const FArray<double>& lambdas = CASE_ARRAYS.ISO_DISTINCT_LAMBDA;
    long double sum = 0.0L;
    magnitude = 0.0L;
    std::vector<long double> w;
    for (int n = 1; n <= list.N; ++n) {
        const int key = list.KEY(n);
        if (key < 1 || key >= static_cast<int>(e.size())) continue;
        const double lambda = lambdas(key);
        if (!(lambda > 0.0)) continue;
        const long double constant = split_pole(list, n, lambda, w);
        sum += constant;
        magnitude += std::fabs(constant);
        long double u = e[static_cast<size_t>(key)];
        for (int q = 1; q <= list.DEGREE(n); ++q) {
            const long double term = w[static_cast<size_t>(q)] * u;
            sum += term;
            magnitude += std::fabs(term);
            u = u * t / q;
        }
    }
    return sum;
}

double report_time(int n, int prints) {
    const CaseParameters& P = CASE_PARAMETERS;
    if (prints == 0) return P.TSTART;
    return P.TSTART + ((P.TEND - P.TSTART) * n) / prints;
}

// Amount and integral of isotope I at ELAPSED time after TSTART from its term
// list. Where the sum of terms cancels too far (decay constants close to each
// other, or an amount that has barely grown in), the values come from the
// decay matrix instead, computed at most once per time in FALLBACK.
struct IsotopeValue {
    long double amount = 0.0L;
    long double integral = 0.0L;
};

IsotopeValue isotope_value(int i, const std::vector<long double>& e, double elapsed,
                           std::optional<ChainValues>& fallback) {
    const TermList& list = CASE_ARRAYS.ISO_TERM_LISTS(i);
    IsotopeValue v;
    long double amount_size = 0.0L, integral_size = 0.0L;
    v.amount = term_list_value(list, e, elapsed, &amount_size);
    v.integral = term_list_integral(list, e, elapsed, integral_size);
    const bool amount_poor = ill_conditioned(v.amount, amount_size);
    const bool integral_poor = ill_conditioned(v.integral, integral_size);
    if (!amount_poor && !integral_poor) return v;
    if (!fallback) fallback = chain_values(elapsed);
    if (amount_poor) v.amount = fallback->amount[static_cast<size_t>(i)];
    if (integral_poor) v.integral = fallback->integral[static_cast<size_t>(i)];
    return v;
}

// Amount of every isotope at ELAPSED time after TSTART.
std::vector<double> amounts_at(double elapsed) {
    const int ni = CASE_PARAMETERS.N_ISOTOPES;
    std::vector<long double> e;
    decay_factors(elapsed, e);
    std::optional<ChainValues> fallback;
    std::vector<double> amount(static_cast<size_t>(ni) + 1, 0.0);
    for (int i = 1; i <= ni; ++i)
        amount[static_cast<size_t>(i)] = static_cast<double>(isotope_value(i, e, elapsed, fallback).amount);
    return amount;
}

void fill_amounts(IsotopeGrid& g) {
    const CaseParameters& P = CASE_PARAMETERS;
    const int ni = P.N_ISOTOPES;
    g.amount.allocate(1, ni, 0, g.prints, 0.0);
    g.integral.allocate(1, ni, 0, g.prints, 0.0);
    std::vector<long double> e;
    for (int n = 0; n <= g.prints; ++n) {
        const double elapsed = g.time[static_cast<size_t>(n)] - P.TSTART;
        decay_factors(elapsed, e);
        std::optional<ChainValues> fallback;
        for (int i = 1; i <= ni; ++i) {
            // At the start the amounts are known exactly.
            if (elapsed == 0.0) {
                g.amount(i, n) = start_amount(i);
                continue;
            }
            const IsotopeValue v = isotope_value(i, e, elapsed, fallback);
            g.amount(i, n) = static_cast<double>(v.amount);
            g.integral(i, n) = static_cast<double>(v.integral);
        }
    }
}

// Each isotope's dose rate follows its amount relative to the start; the
// dose is that rate integrated from TSTART. Isotopes that start with nothing
// contribute nothing.
void fill_doses(IsotopeGrid& g) {
    const CaseArrays& A = CASE_ARRAYS;
    g.rate.allocate(1, 4, 0, g.prints, 0.0);
    g.dose.allocate(1, 4, 0, g.prints, 0.0);
    for (int i = 1; i <= CASE_PARAMETERS.N_ISOTOPES; ++i) {
        const double a0 = start_amount(i);
        if (!(a0 > 0.0)) continue;
        for (int n = 0; n <= g.prints; ++n)
            for (int r = 1; r <= 4; ++r) {
                g.rate(r, n) += A.ISO_DOSE_RATES(r, i) * g.amount(i, n) / a0;
                g.dose(r, n) += A.ISO_DOSE_RATES(r, i) * g.integral(i, n) / a0;
            }
    }
}

IsotopeGrid evaluate_grid() {
    IsotopeGrid g;
    g.prints = CASE_PARAMETERS.PRINTS > 0 ? CASE_PARAMETERS.PRINTS : 0;
    for (int n = 0; n <= g.prints; ++n) g.time.push_back(report_time(n, g.prints));
    fill_amounts(g);
    fill_doses(g);
    return g;
}

// The activities for the save file: at TSTART and at TEND. The start is the
// exact start activity (see start_amount); the end is evaluated at TEND
// itself, whatever the number of report times (with PRINTS = 0 the only
// report time is the start).
void keep_save_activities() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    const int ni = P.N_ISOTOPES;
    const std::vector<double> end = amounts_at(P.TEND - P.TSTART);
    A.ISO_RUN_START_ACTIVITY.allocate(1, ni, 0.0);
    A.ISO_RUN_END_ACTIVITY.allocate(1, ni, 0.0);
    for (int i = 1; i <= ni; ++i) {
        A.ISO_RUN_START_ACTIVITY(i) = A.ISO_LAMBDA(i) * start_amount(i);
        A.ISO_RUN_END_ACTIVITY(i) = A.ISO_LAMBDA(i) * end[static_cast<size_t>(i)];
    }
}

// Amounts, activities and dose rates below the smallest shown value print as
// 0, negative rounding residues included; a time keeps its sign.
double shown(double value) { return value < SMALLEST_SHOWN ? 0.0 : value; }
double shown_time(double t) { return std::fabs(t) < SMALLEST_SHOWN ? 0.0 : t; }

void write(const std::string& record) { report_record(rtrim(record)); }

// An empty line, the title from COLUMN and a rule of DASHES "-".
void write_title(std::string_view title, int column, int dashes) {
    std::string record;
    place(record, column, title);
    report_subheading(record, dashes, true);
}

std::string type_heading() {
    std::string record = "     TIME";
    for (int r = 0; r < 4; ++r) record += edit::A(std::string(1, TYPE_LETTERS[r]), 10) + "  ";
    return record + "       TOTAL";
}

// One row of table 1 or 2: the time, the four types and their sum.
void write_type_row(double time, const double (&value)[4]) {
    std::string record = " " + result_ES(time, 11, 4);
    double total = 0.0;
    for (double v : value) {
        record += " " + result_ES(v, 11, 4);
        total += v;
    }
    write(record + " " + result_ES(total, 11, 4));
}

void write_dose_table(const IsotopeGrid& g) {
    write_title("ACCUMULATED DOSES FROM ISOTOPES", 20, 72);
    write(type_heading());
    for (int n = 0; n <= g.prints; ++n) {
        const double value[4] = {g.dose(1, n), g.dose(2, n), g.dose(3, n), g.dose(4, n)};
        write_type_row(g.time[static_cast<size_t>(n)], value);
    }
}

void write_rate_table(const IsotopeGrid& g) {
    write_title("DOSE RATES FROM ISOTOPES", 24, 72);
    write(type_heading());
    for (int n = 0; n <= g.prints; ++n) {
        double value[4];
        // Negative rates are shown as 0 too.
        for (int r = 1; r <= 4; ++r) value[r - 1] = shown(g.rate(r, n));
        write_type_row(g.time[static_cast<size_t>(n)], value);
    }
}

struct Selection {
    int type = 0;
    int isotope = 0;
};

std::vector<Selection> selected_dose_rates() {
    const CaseArrays& A = CASE_ARRAYS;
    std::vector<Selection> selected;
    if (!A.DOSE_FLAGS.allocated()) return selected;
    for (int i = 1; i <= CASE_PARAMETERS.N_ISOTOPES; ++i)
        for (int r = 1; r <= 4; ++r)
            if (A.DOSE_FLAGS(r, i)) selected.push_back({r, i});
    return selected;
}

// A heading line: INDENT blanks, then each heading cut or padded to 13.
std::string heading_line(int indent, const std::vector<std::string>& headings) {
    std::string record(static_cast<size_t>(indent), ' ');
    for (const std::string& h : headings) record += pad(h, 13);
    return record;
}

std::string es13_row(const std::vector<double>& values) {
    std::string record = " ";
    for (double v : values) record += result_ES(v, 13, 4);
    return record;
}

void write_selected_table(const IsotopeGrid& g) {
    const std::vector<Selection> selected = selected_dose_rates();
    if (selected.empty()) return;
    const CaseArrays& A = CASE_ARRAYS;
    write_title("SELECTIVE DOSE RATES BY TYPE AND ISOTOPE", 2, 40);
    std::vector<std::string> headings{"  TIME"};
    for (const Selection& s : selected)
        headings.push_back(std::string("D") + TYPE_LETTERS[s.type - 1] + "(" + A.ISOTOPE_NAMES(s.isotope) + ")");
    write(heading_line(4, headings));
    for (int n = 0; n <= g.prints; ++n) {
        std::vector<double> row{shown_time(g.time[static_cast<size_t>(n)])};
        for (const Selection& s : selected) {
            const double a0 = start_amount(s.isotope);
            const double v = a0 > 0.0 ? A.ISO_DOSE_RATES(s.type, s.isotope) * g.amount(s.isotope, n) / a0 : 0.0;
            row.push_back(shown(v));
        }
        write(es13_row(row));
    }
}

// Activities (ACTIVITY) or amounts of every isotope at every report time.
void write_decay_table(const IsotopeGrid& g, bool activity) {
    const CaseArrays& A = CASE_ARRAYS;
    const int ni = CASE_PARAMETERS.N_ISOTOPES;
    if (activity)
        write_title("TABLE OF CURRENT ISOTOPIC ACTIVITIES", 2, 36);
    else
        write_title("TABLE OF CURRENT ISOTOPIC AMOUNTS", 2, 33);
    std::vector<std::string> headings{"TIME"};
    for (int i = 1; i <= ni; ++i) headings.push_back(A.ISOTOPE_NAMES(i));
    write(heading_line(6, headings));
    for (int n = 0; n <= g.prints; ++n) {
        std::vector<double> row{g.time[static_cast<size_t>(n)]};
        for (int i = 1; i <= ni; ++i) row.push_back(shown(activity ? A.ISO_LAMBDA(i) * g.amount(i, n) : g.amount(i, n)));
        write(es13_row(row));
    }
}

}  // namespace

void ISORESUL() {
    const IsotopeGrid g = evaluate_grid();
    if (CASE_PARAMETERS.SAVE) keep_save_activities();
    write_dose_table(g);
    write_rate_table(g);
    write_selected_table(g);
    if (!CASE_PARAMETERS.DECAYPRINT) return;
    write_decay_table(g, true);
    write_decay_table(g, false);
}

}  // namespace velkaspor
