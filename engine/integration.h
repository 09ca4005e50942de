// The integration driver: compiles the case's expressions, lays out output
// times and irradiation pulses, drives the solver one step at a time and
// fills the result arrays (OUTPUT_VALUES, DERIV_TABLE, PLOT_STEP_VALUES,
// PLOT_STEP_EXTRA).
#pragma once

namespace velkaspor {

// Integrates from TSTART to TEND; a failure leaves its text in RUN_ERROR_TEXT.
void INTEGRAT();

// Records the most negative value of every chemical species in y (y[i-1] is
// species i) at time t.
void NEGMONIT(double t, const double* y);

}  // namespace velkaspor
