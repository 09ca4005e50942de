// The decay chains from the nuclear reactions: links between isotopes and
// reactions, decay constants, and the term list of every isotope.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/isotopes.h"
#include "casedata/term_list_math.h"

namespace velkaspor {
namespace {

// Decay constants closer than this, relative to the isotope's own constant,
// share one class (the single-precision value of 1.0e-5).
constexpr double SAME_LAMBDA = 9.999999747378752e-06;

std::string isotope_name(int i) {
    const FArray<std::string>& names = CASE_ARRAYS.ISOTOPE_NAMES;
    return names.in_range(i) ? names(i) : std::string();
}

// True when reaction k's arrays exist and both its isotopes are isotopes.
bool reaction_is_valid(int k) {
    const CaseArrays& A = CASE_ARRAYS;
    const int n = CASE_PARAMETERS.N_ISOTOPES;
    if (!A.NR_ISOTOPES.in_range(2, k) || !A.NR_LAMBDA.in_range(k)) return false;
    const int m = A.NR_ISOTOPES(1, k), d = A.NR_ISOTOPES(2, k);
    return m >= 1 && m <= n && d >= 1 && d <= n;
}

void build_lists() {
    CaseArrays& A = CASE_ARRAYS;
    for (int k = 1; k <= CASE_PARAMETERS.N_NUCLEAR_REACTIONS; ++k) {
        if (!reaction_is_valid(k)) {
            const std::string line = A.NUCREAC_LINES.in_range(k) ? A.NUCREAC_LINES(k) : std::string();
            return set_error("ISOTOPE ERROR: NUCLEAR REACTION WITHOUT ITS ISOTOPES:", line);
        }
        const int m = A.NR_ISOTOPES(1, k), d = A.NR_ISOTOPES(2, k);
        A.ISO_SOURCE_LISTS(d).push_back({k, m});
        A.ISO_DECAY_LISTS(m).push_back({k, d});
    }
}

void total_decay_constants() {
    CaseArrays& A = CASE_ARRAYS;
    for (int i = 1; i <= CASE_PARAMETERS.N_ISOTOPES; ++i) {
        double lambda = 0.0;
        for (const IsoLink& link : A.ISO_DECAY_LISTS(i)) lambda += A.NR_LAMBDA(link.REACTION);
        A.ISO_LAMBDA(i) = lambda;
        // Constants near the top of the range add up to infinity, which no
        // exponential term can carry.
        if (!std::isfinite(lambda))
            return set_error("ISOTOPE ERROR: DECAY CONSTANT TOO LARGE FOR ISOTOPE:", isotope_name(i));
        const double activity = A.ISO_START_ACTIVITY.in_range(i) ? A.ISO_START_ACTIVITY(i) : 0.0;
        if (lambda == 0.0 && activity > 0.0)
            return set_error("ACTIVITY MUST NOT BE GIVEN FOR STABLE ISOTOPE:", isotope_name(i));
        // The amount of an isotope is its activity over its decay constant: a
        // constant near the bottom of the range takes it beyond the largest
        // number, and every ratio of amounts is then undefined.
        if (lambda > 0.0 && !std::isfinite(activity / lambda))
            return set_error("ISOTOPE ERROR: DECAY CONSTANT TOO SMALL FOR THE ACTIVITY OF ISOTOPE:", isotope_name(i));
    }
}

// Sorts the decay constants into classes in order of first appearance; sets
// ISO_LAMBDA_INDEX and returns the number of isotopes per class (index 0
// unused).
std::vector<int> distinct_lambdas() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    // Counted from 0 here whatever a previous set-up left: the classes are
    // stored in an array of N_ISOTOPES entries.
    P.N_DISTINCT_LAMBDAS = 0;
    std::vector<int> members(static_cast<size_t>(P.N_ISOTOPES) + 1, 0);
    for (int i = 1; i <= P.N_ISOTOPES; ++i) {
        const double lambda = A.ISO_LAMBDA(i);
        int j = 1;
        while (j <= P.N_DISTINCT_LAMBDAS && !(std::fabs(lambda - A.ISO_DISTINCT_LAMBDA(j)) <= lambda * SAME_LAMBDA)) ++j;
        if (j > P.N_DISTINCT_LAMBDAS) {
            P.N_DISTINCT_LAMBDAS = j;
            A.ISO_DISTINCT_LAMBDA(j) = lambda;
        }
        A.ISO_LAMBDA_INDEX(i) = j;
        ++members[static_cast<size_t>(j)];
    }
    return members;
}

// The largest class of a positive decay constant: the highest power of
// 1/(s + lambda) any solution can hold.
int max_term_degree(const std::vector<int>& members) {
    const CaseArrays& A = CASE_ARRAYS;
    int degree = std::numeric_limits<int>::min();
    for (int j = 1; j <= CASE_PARAMETERS.N_DISTINCT_LAMBDAS; ++j)
        if (A.ISO_DISTINCT_LAMBDA(j) > 0.0) degree = std::max(degree, members[static_cast<size_t>(j)]);
    return degree;
}

}  // namespace

void ISOSETUP() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    const int n = P.N_ISOTOPES;
    A.ISO_SOURCE_LISTS.allocate(1, n);
    A.ISO_DECAY_LISTS.allocate(1, n);
    A.ISO_LAMBDA.allocate(1, n);
    A.ISO_LAMBDA_INDEX.allocate(1, n);
    A.ISO_DISTINCT_LAMBDA.allocate(1, n);

    build_lists();
    if (error_pending()) return;
    total_decay_constants();
    if (error_pending()) return;
    P.MAX_TERM_DEGREE = max_term_degree(distinct_lambdas());

    A.ISO_TERM_LISTS.allocate(1, n);
    for (TermList& list : A.ISO_TERM_LISTS) list = make_term_list(0, term_list_columns());
}

}  // namespace velkaspor
