// The long-double kernels of the decay-chain solution, shared by the term-list
// algebra, the decay ratios and the isotope result tables.
//
// Term lists hold double coefficients; the arithmetic on them runs in long
// double because partial fractions of nearly equal decay constants cancel
// (coefficients of order c / (lambda_n - lambda0)^p), and because powers of a
// small difference of decay constants leave the double range long before the
// quotients they form do.
#pragma once

#include <vector>

#include "casedata/isotope_types.h"

namespace velkaspor {

// Coefficient columns every term list gets: MAX_TERM_DEGREE, at least 1 (a
// stable isotope still needs the column of its own power-1 term).
int term_list_columns();

// A list of N terms, keys and degrees 0, coefficients 0.
TermList make_term_list(int n, int columns);

// Divides term n of LIST by (s + lambda0), d = lambda_n - lambda0 != 0:
//   c / ((s + lambda_n)^p (s + lambda0))
//     = (c / d^p) / (s + lambda0) - sum_{q=1..p} (c / d^(p+1-q)) / (s + lambda_n)^q.
// Returns the coefficient gained by 1/(s + lambda0); W(q), q = 1..DEGREE(n),
// receives the coefficient of 1/(s + lambda_n)^q (W is resized).
long double split_pole(const TermList& list, int n, long double d, std::vector<long double>& w);

// E(j) = exp(-ISO_DISTINCT_LAMBDA(j) * t), j = 1..N_DISTINCT_LAMBDAS (E(0)
// unused).
void decay_factors(double t, std::vector<long double>& e);

// f(t) = sum_n sum_p COEF(n,p) t^(p-1)/(p-1)! E(KEY(n)), the powers of t
// built incrementally; E from decay_factors at the same t. MAGNITUDE, when
// given, receives the sum of the magnitudes of the terms.
long double term_list_value(const TermList& list, const std::vector<long double>& e, double t,
                            long double* magnitude = nullptr);

}  // namespace velkaspor
