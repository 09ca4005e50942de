// The expression evaluator: runs one compiled expression (see
// engine/expression_compiler.h) for a time, a state and a derivative vector
// with an operator-precedence scheme over three small fixed stacks. It runs
// in the innermost loop of the integration: it decodes integer codes and
// reads arrays, and allocates nothing unless a dose rate is read.
#pragma once

#include <span>

#include "casedata/expression_record.h"
#include "casedata/farray.h"

namespace velkaspor {

// VALUE := expression I of KIND at time T. Y holds the ODE variables (Y(j) is
// y[j-1]: the species, then the temperature when it is integrated); DERIVS
// the derivatives that derivative tokens read through PLOT_DERIV_MAP (plot
// expressions) or RP_DERIV_MAP (the other kinds). Concentrations of reaction
// species read no lower than 1.0E-99. TEMP and TEMP2 follow the temperature
// programme at T when it has them. On a fault the error convention is set
// (the kind's prefix, the message, the text, the column of the token being
// processed) and VALUE is left alone.
void EVALUATE(int kind, int i, double t, std::span<const double> y, std::span<const double> derivs,
              double& value);

}  // namespace velkaspor
