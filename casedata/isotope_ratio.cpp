// The decay ratio of every isotope: its activity at a time relative to its
// activity at the start, from its term list. Called at every evaluation of
// the right-hand side.
#include <optional>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/chain_exponential.h"
#include "casedata/isotopes.h"
#include "casedata/term_list_math.h"

namespace velkaspor {
namespace {

// The isotope's amount at the start (start activity / decay constant), 0 for
// an isotope that starts with nothing.
double start_amount(int i) {
    const CaseArrays& A = CASE_ARRAYS;
    if (!A.ISO_LAMBDA.in_range(i) || !A.ISO_START_ACTIVITY.in_range(i)) return 0.0;
    const double lambda = A.ISO_LAMBDA(i);
    return lambda > 0.0 ? A.ISO_START_ACTIVITY(i) / lambda : 0.0;
}

}  // namespace

void ISORATIO(double t, FArray<double>& ratio) {
    const int n = CASE_PARAMETERS.N_ISOTOPES;
    const FArray<TermList>& lists = CASE_ARRAYS.ISO_TERM_LISTS;
    if (n > 0 && !(ratio.in_range(1) && ratio.in_range(n))) ratio.allocate(1, n);
    // The exponentials go to scratch storage of the run: this runs in the
    // innermost loop of the integration and must not allocate.
    std::vector<long double>& e = CASE_ARRAYS.ISO_EXP_WORK;
    decay_factors(t, e);
    // Only where a sum of terms cancels too far is the decay matrix used.
    std::optional<ChainValues> fallback;
    for (int i = 1; i <= n; ++i) {
        ratio(i) = 0.0;
        // The start amount is taken from the start activity, not from the
        // sum of the list's first coefficients: for an isotope that starts
        // with nothing those cancel only up to rounding, and dividing by the
        // residue would give an arbitrary, possibly infinite, ratio.
        const double a0 = start_amount(i);
        if (!(a0 > 0.0) || !lists.in_range(i)) continue;
        long double size = 0.0L;
        long double amount = term_list_value(lists(i), e, t, &size);
        if (t > 0.0 && ill_conditioned(amount, size)) {
            if (!fallback) fallback = chain_values(t);
            amount = fallback->amount[static_cast<size_t>(i)];
        }
        ratio(i) = static_cast<double>(amount / a0);
    }
}

}  // namespace velkaspor
