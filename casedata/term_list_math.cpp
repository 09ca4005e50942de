/*
 * Allocates term lists, splits one term of a list against the pole of another decay constant, and
 * evaluates a list at a time t, all in long double. make_term_list gives the zeroed storage that
 * LAPLACE fills, split_pole hands LAPLACE the coefficients it copies back into a list, and
 * term_list_value needs the factors from decay_factors computed at the same t.
 */
#include "casedata/term_list_math.h"

#include <algorithm>
#include <cmath>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"

namespace velkaspor {

int term_list_columns() { return std::max(CASE_PARAMETERS.MAX_TERM_DEGREE, 1); }

TermList make_term_list(int n, int columns) {
    TermList list;
    list.N = n;
    list.KEY.allocate(1, n);
    list.DEGREE.allocate(1, n);
    list.COEF.allocate(1, n, 1, columns, 0.0);
    return list;
}

long double split_pole(const TermList& list, int n, long double d, std::vector<long double>& w) {
    const int degree = list.DEGREE(n);
    w.assign(static_cast<size_t>(degree) + 1, 0.0L);
    long double gained = 0.0L;
    for (int p = 1; p <= degree; ++p) {
        const double c = list.COEF(n, p);
        if (c == 0.0) continue;
        // c / d^k by successive division: d^p itself may leave the range
        // while the quotient does not.
        long double quotient = c;
        // Pass k leaves quotient = c/d^k and subtracts it from W(p+1-k), so after the loop
        // quotient is c/d^p, the 1/(s + lambda0) share. Example: p = 2, c = 1, d = 2 gives W(2) -=
        // 0.5, W(1) -= 0.25 and a gain of 0.25.
        for (int k = 1; k <= p; ++k) {
            quotient /= d;
            w[static_cast<size_t>(p + 1 - k)] -= quotient;
        }
        gained += quotient;
    }
    return gained;
}

void decay_factors(double t, std::vector<long double>& e) {
    const int nd = CASE_PARAMETERS.N_DISTINCT_LAMBDAS;
    const FArray<double>& lambda = CASE_ARRAYS.ISO_DISTINCT_LAMBDA;
    e.assign(static_cast<size_t>(std::max(nd, 0)) + 1, 0.0L);
    for (int j = 1; j <= nd && lambda.in_range(j); ++j)
        e[static_cast<size_t>(j)] = std::exp(-static_cast<long double>(lambda(j)) * t);
}

long double term_list_value(const TermList& list, const std::vector<long double>& e, double t,
                            long double* magnitude) {
    long double sum = 0.0L, size = 0.0L;
    for (int n = 1; n <= list.N; ++n) {
        const int key = list.KEY(n);
        // A key with no entry in E is passed over instead of being read out of range.
        if (key < 1 || key >= static_cast<int>(e.size())) continue;
        long double u = e[static_cast<size_t>(key)];
        for (int p = 1; p <= list.DEGREE(n); ++p) {
            const long double term = list.COEF(n, p) * u;
            sum += term;
            size += std::fabs(term);
            // U goes from E to E t/1 to E t^2/2, so column p carries t^(p-1)/(p-1)! without
            // forming a factorial.
            u = u * t / p;
        }
    }
    if (magnitude) *magnitude = size;
    return sum;
}

}  // namespace velkaspor
