// The right-hand side f(t, y) of the case's ODE system and its analytic
// Jacobian. The variables are the species in SPECIES_NAMES order and, when
// the heat balance is on (N_EQUATIONS = N_SPECIES + 1), the temperature last.
// y and ydot are plain arrays of neq values (y[i-1] is variable i).
#pragma once

#include "casedata/farray.h"

namespace velkaspor {

// ydot := f(t, y), the solver's right-hand side: where the case gives a
// derivative no value the run stops. Also leaves TEMP, REFR_VALUES, CONVERT,
// REACTION_RATE_K, HEAT_RATE, HEAT_CAPACITY_SUM and SELECTED_VALUES set for
// (t, y).
void EVALUATE_F(int neq, double t, const double* y, double* ydot);

// EVALUATE_F for output alone (a derivative printed or plotted; the result
// tables and the plot table call it for its side effects), which never stops
// the run: what the case gives no value there is NaN, so the output shows it
// as UNDEFINED. A refreshable parameter without a value there is NaN, and so
// is what reads it; a temperature without a rate (a total heat capacity at 0,
// or below 0 beyond the solver's tolerance) leaves only its own derivative
// NaN; any other fault leaves every derivative NaN.
void evaluate_f_for_output(int neq, double t, const double* y, double* ydot);

// evaluate_f_for_output at a result the run stored, with the pulse on or off
// as it was when the result was stored (`irradiated`): the derivatives, and
// the parameters that read them, are then those of the run at t, inside a
// pulse as outside. IRRADIATION_ON is left as it was.
void evaluate_f_as_stored(bool irradiated, int neq, double t, const double* y, double* ydot);

// The total heat capacity at y, sum of HCV(j) * y(j) over the chemical
// species, and how far from 0 it is still 0 as far as the solver can tell:
// every heat capacity times the solver's absolute tolerance.
struct HeatCapacityTotal {
    double total = 0.0;
    double zero_band = 0.0;
};
HeatCapacityTotal heat_capacity_total(const double* y);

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
