// The decay chains evaluated through the exponential of their decay matrix,
// for the times at which a term list's sum cancels too far to be trusted.
//
// With M(i,i) = -lambda of isotope i's class and M(d,m) = sum of the K= of
// the reactions from m to d, the amounts are N(t) = exp(M t) N(0), the same
// function a term list stands for. Off the diagonal M is not negative, so
// exp(M t) = exp(-alpha t) exp((M + alpha I) t) is formed from sums and
// products of non-negative numbers only: no cancellation, whatever the
// spacing of the decay constants.
#pragma once

#include <vector>

namespace velkaspor {

// Amounts of isotopes 1..N_ISOTOPES at ELAPSED >= 0 time after the start and
// their time integrals from the start (index 0 unused).
struct ChainValues {
    std::vector<long double> amount;
    std::vector<long double> integral;
};
ChainValues chain_values(double elapsed);

// Condition of a sum: the sum of the magnitudes of its terms over the
// magnitude of the sum. Above this a term list loses digits that the report
// shows (its coefficients are stored as doubles).
constexpr long double ILL_CONDITIONED_SUM = 1.0e4L;
inline bool ill_conditioned(long double sum, long double magnitude) {
    return magnitude > ILL_CONDITIONED_SUM * (sum < 0 ? -sum : sum);
}

}  // namespace velkaspor
