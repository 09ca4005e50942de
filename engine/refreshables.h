// Refreshable parameters: named expressions evaluated afresh at every
// right-hand-side evaluation. RPANALYS prepares them once per run (name
// checks, the CONVERT reference, compilation, an evaluation order in which
// every parameter follows the ones it uses, refusal of circular
// definitions); RPVALUES evaluates them all in that order.
#pragma once

#include <span>

#include "casedata/farray.h"

namespace velkaspor {

// Sets CONVERT_RP_INDEX, compiles REFR_EXPR and creates RP_ORDER. DERIV_USED
// (1..N_EQUATIONS) returns -1 for every variable whose derivative a
// parameter uses. Faults by the error convention.
void RPANALYS(FArray<int>& deriv_used);

// True when the compiled definition of parameter I refers to parameter J.
bool REFRLINK(int i, int j);

// REFR_VALUES := every parameter at time T and state Y (Y(j) is y[j-1]), in
// RP_ORDER; derivatives are read from SELECTED_VALUES. Stops at the first
// evaluation fault, which the evaluator has reported.
void RPVALUES(double t, std::span<const double> y);

// RPVALUES for a table or a plot row: a parameter whose expression has no
// value at this state (a division by 0 at an output time the solver never
// met) is NaN, which the output names, and no error is left pending: what
// is printed stops no run.
void refresh_for_output(double t, std::span<const double> y);

}  // namespace velkaspor
