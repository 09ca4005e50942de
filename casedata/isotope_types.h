// Types of the decay-chain solution.
//
// A term list stands for the Laplace transform
//   F(s) = sum_n sum_{p=1..DEGREE(n)} COEF(n,p) / (s + lambda_n)^p
// i.e. the function of time
//   f(t) = sum_n sum_p COEF(n,p) t^(p-1)/(p-1)! exp(-lambda_n t),
// with lambda_n = ISO_DISTINCT_LAMBDA(KEY(n)). It is a value: copies copy.
#pragma once

#include <vector>

#include "casedata/farray.h"

namespace velkaspor {

struct TermList {
    int N = 0;              // number of terms
    FArray<int> KEY;        // 1..N, index of the decay constant, strictly ascending
    FArray<int> DEGREE;     // 1..N, coefficients in use, at least 1
    FArray2<double> COEF;   // (1..N, 1..MAX_TERM_DEGREE), unused columns 0
};

// One link between an isotope and a nuclear reaction: in a source list the
// reaction makes the isotope from OTHER, in a decay list it makes OTHER.
struct IsoLink {
    int REACTION = 0;
    int OTHER = 0;
};

// The list of an isotope, in ascending reaction order.
using IsoLinkList = std::vector<IsoLink>;

}  // namespace velkaspor
