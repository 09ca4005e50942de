// Fills the isotope data as the isotope block reader leaves it (isotope
// names, nuclear reactions, activity lines, dose rates), so that the decay
// chain set-up can be run without a case file. Also an independent reference:
// the matrix exponential of the decay matrix, in long double.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/isotopes.h"

namespace velkaspor::testing {

struct NuclearReaction {
    int mother = 0;
    int daughter = 0;
    double k = 0.0;                  // decay constant "K="
    std::array<double, 4> dose{};    // "DA=", "DB=", "DG=", "DN="
};

struct IsotopeCase {
    std::vector<std::string> names;
    std::vector<NuclearReaction> reactions;
    std::vector<std::string> activity_lines;  // "ACTIVITY(name)=value"
};

// Resets the case data and stores the case as the reader would.
inline void load_isotopes(const IsotopeCase& c) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    CLEANUP();
    clear_error();
    INITGLOB();
    const int n = static_cast<int>(c.names.size());
    const int nr = static_cast<int>(c.reactions.size());
    P.N_ISOTOPES = n;
    P.N_NUCLEAR_REACTIONS = nr;
    P.N_INITIAL_ACTIVITIES = static_cast<int>(c.activity_lines.size());
    P.N_ACTIVITY_LINES = P.N_INITIAL_ACTIVITIES;
    A.ISOTOPE_NAMES.allocate(1, n);
    for (int i = 1; i <= n; ++i) A.ISOTOPE_NAMES(i) = c.names[static_cast<size_t>(i - 1)];
    A.NUCREAC_LINES.allocate(1, nr);
    A.NR_ISOTOPES.allocate(1, 2, 1, nr);
    A.NR_LAMBDA.allocate(1, nr);
    A.NR_PARAMS.allocate(1, 4, 1, nr);
    A.ISO_DOSE_RATES.allocate(1, 4, 1, n);
    A.DOSE_FLAGS.allocate(1, 4, 1, n);
    for (int k = 1; k <= nr; ++k) {
        const NuclearReaction& r = c.reactions[static_cast<size_t>(k - 1)];
        A.NUCREAC_LINES(k) = "NR" + std::to_string(k) + ":reaction";
        A.NR_ISOTOPES(1, k) = r.mother;
        A.NR_ISOTOPES(2, k) = r.daughter;
        A.NR_LAMBDA(k) = r.k;
        for (int t = 1; t <= 4; ++t) {
            A.NR_PARAMS(t, k) = r.dose[static_cast<size_t>(t - 1)];
            if (r.mother >= 1 && r.mother <= n) A.ISO_DOSE_RATES(t, r.mother) += r.dose[static_cast<size_t>(t - 1)];
        }
    }
    A.ISOT_LINES.allocate(1, P.N_INITIAL_ACTIVITIES);
    for (int l = 1; l <= P.N_INITIAL_ACTIVITIES; ++l) A.ISOT_LINES(l) = c.activity_lines[static_cast<size_t>(l - 1)];
}

// The calls the reader makes after its block, stopping at the first error;
// returns the error text.
inline std::string set_up_isotopes() {
    STOREACT();
    if (error_pending()) return RUN_STRINGS.RUN_ERROR_TEXT;
    ISOSETUP();
    if (error_pending()) return RUN_STRINGS.RUN_ERROR_TEXT;
    ISOGRAPH();
    return RUN_STRINGS.RUN_ERROR_TEXT;
}

inline std::string load_and_set_up(const IsotopeCase& c) {
    load_isotopes(c);
    return set_up_isotopes();
}

// f(t) of a term list, straight from its definition.
inline long double list_value(const TermList& list, long double t) {
    long double sum = 0.0L;
    for (int n = 1; n <= list.N; ++n) {
        const long double lambda = CASE_ARRAYS.ISO_DISTINCT_LAMBDA(list.KEY(n));
        long double factorial = 1.0L;
        for (int p = 1; p <= list.DEGREE(n); ++p) {
            if (p > 1) factorial *= (p - 1);
            sum += list.COEF(n, p) * std::pow(t, static_cast<long double>(p - 1)) / factorial * std::exp(-lambda * t);
        }
    }
    return sum;
}

using Matrix = std::vector<std::vector<long double>>;

inline Matrix multiply(const Matrix& a, const Matrix& b) {
    const size_t n = a.size();
    Matrix c(n, std::vector<long double>(n, 0.0L));
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < n; ++k)
            for (size_t j = 0; j < n; ++j) c[i][j] += a[i][k] * b[k][j];
    return c;
}

// exp(M t) by scaling and squaring with a Taylor series, in long double.
inline Matrix expm(const Matrix& m, long double t) {
    const size_t n = m.size();
    long double norm = 0.0L;
    for (const auto& row : m) {
        long double s = 0.0L;
        for (long double x : row) s += std::fabs(x * t);
        norm = std::max(norm, s);
    }
    int squarings = 0;
    long double scale = t;
    while (norm > 0.125L) {
        norm /= 2;
        scale /= 2;
        ++squarings;
    }
    Matrix a(n, std::vector<long double>(n));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) a[i][j] = m[i][j] * scale;
    Matrix e(n, std::vector<long double>(n, 0.0L)), term(n, std::vector<long double>(n, 0.0L));
    for (size_t i = 0; i < n; ++i) e[i][i] = term[i][i] = 1.0L;
    for (int k = 1; k <= 30; ++k) {
        term = multiply(term, a);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) {
                term[i][j] /= k;
                e[i][j] += term[i][j];
            }
    }
    for (int s = 0; s < squarings; ++s) e = multiply(e, e);
    return e;
}

// The decay matrix of the case (dN/dt = M N) and the start amounts, built
// from the case's own reactions and activities.
struct DecaySystem {
    Matrix m;
    std::vector<long double> start;  // amounts: activity / total decay constant

    explicit DecaySystem(const IsotopeCase& c, const std::vector<double>& activity) {
        const size_t n = c.names.size();
        m.assign(n, std::vector<long double>(n, 0.0L));
        std::vector<long double> lambda(n, 0.0L);
        for (const NuclearReaction& r : c.reactions) {
            const size_t mo = static_cast<size_t>(r.mother - 1), d = static_cast<size_t>(r.daughter - 1);
            m[d][mo] += r.k;
            m[mo][mo] -= r.k;
            lambda[mo] += r.k;
        }
        start.assign(n, 0.0L);
        for (size_t i = 0; i < n; ++i)
            if (lambda[i] > 0) start[i] = activity[i] / lambda[i];
    }

    std::vector<long double> amounts(long double t) const {
        const Matrix e = expm(m, t);
        std::vector<long double> y(start.size(), 0.0L);
        for (size_t i = 0; i < y.size(); ++i)
            for (size_t j = 0; j < y.size(); ++j) y[i] += e[i][j] * start[j];
        return y;
    }
};

}  // namespace velkaspor::testing
