// The two gas constants the Miscellaneous page offers, as stored in single
// precision by the case files (J/(mol K) and kcal/(mol K)).
#pragma once

namespace velkaspor {

constexpr double GAS_CONSTANT_J = 8.314472198486328;
constexpr double GAS_CONSTANT_KCAL = 0.0019872020930051804;

}  // namespace velkaspor
