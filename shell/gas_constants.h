// The two gas constants the Miscellaneous page offers, in J/(mol K) and
// kcal/(mol K).
#pragma once

#include "casemodel/default_values.h"

namespace velkaspor {

constexpr double GAS_CONSTANT_J = DEFAULT_GAS_CONSTANT;
constexpr double GAS_CONSTANT_KCAL = 0.001987202;

}  // namespace velkaspor
