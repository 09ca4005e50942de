// The right-hand side f(t, y) of the case's ODE system and its analytic
// Jacobian. The variables are the species in SPECIES_NAMES order and, when
// the heat balance is on (N_EQUATIONS = N_SPECIES + 1), the temperature last.
// y and ydot are plain arrays of neq values (y[i-1] is variable i).
#pragma once

#include "casedata/farray.h"

namespace velkaspor {

// ydot := f(t, y). Also leaves TEMP, REFR_VALUES, CONVERT, REACTION_RATE_K,
// HEAT_RATE, HEAT_CAPACITY_SUM and SELECTED_VALUES set for (t, y): the result
// tables and the plot table call it for those side effects.
void EVALUATE_F(int neq, double t, const double* y, double* ydot);

// EVALUATE_F at a result the run stored, with the pulse on or off as it was
// when the result was stored (`irradiated`): the derivatives, and the
// parameters that read them, are then those of the run at t, inside a pulse
// as outside. IRRADIATION_ON is left as it was.
void evaluate_f_as_stored(bool irradiated, int neq, double t, const double* y, double* ydot);

// What one EVALUATE_F call leaves for the next to read: the temperature, the
// parameters' values and the derivatives they read, the rate constants and
// their cache, the heat balance. An evaluation made only to record a result
// (a derivative at an output time, at a plot point) is fenced by save() and
// restore(), so that what a case prints never moves its solution. The
// storage is kept between uses: the run saves at every output.
class RhsState {
public:
    void save();
    void restore() const;

private:
    double temp_ = 0.0;
    double convert_ = 0.0;
    double heat_rate_ = 0.0;
    double heat_capacity_sum_ = 0.0;
    FArray<double> refr_values_;
    FArray<double> selected_values_;
    FArray<double> rate_k_;
    FArray<double> term_factors_;
    bool rate_cache_valid_ = false;
    double rate_cache_temp_ = 0.0;
};

// Adds df_i/dy_j into pd (column-major, leading dimension nrowpd), using the
// rate constants of the last EVALUATE_F call at the same (t, y).
void JAC(int neq, double t, const double* y, int ml, int mu, double* pd, int nrowpd);

}  // namespace velkaspor
