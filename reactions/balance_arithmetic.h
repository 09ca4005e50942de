// Counts of the balance analysis stay within +-1e9, so that no factor a
// user writes can overflow the sums and products of the analysis.
#pragma once

#include <algorithm>

namespace velkaspor {

inline constexpr long long COUNT_LIMIT = 1000000000LL;

inline int saturate(long long value) { return static_cast<int>(std::clamp(value, -COUNT_LIMIT, COUNT_LIMIT)); }

}  // namespace velkaspor
