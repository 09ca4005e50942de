// The integration driver: compiles the case's expressions, lays out output
// times and irradiation pulses, drives the solver one step at a time and
// fills the result arrays (OUTPUT_VALUES, DERIV_TABLE, PLOT_STEP_VALUES,
// PLOT_STEP_EXTRA).
#pragma once

#include <vector>

namespace velkaspor {

// The solver's absolute tolerance on every variable of every run: 1.0E-15
// in single precision.
inline constexpr double ABSOLUTE_TOLERANCE = 1.0000000036274937e-15;

// One stretch of the run between two restarts of the solver.
struct Interval {
    double end;       // critical time
    bool irradiated;  // a pulse is delivered up to `end`
};

// The irradiation pulses cut the run into intervals; the solver restarts at
// each boundary so that the dose rate switches exactly there. The intervals
// are formed one at a time: a train of a billion pulses needs no list of
// them, and its count does not overflow.
class PulseSchedule {
public:
    PulseSchedule();
    long long count() const { return count_; }
    // Interval k, 1 to count().
    Interval operator[](long long k) const;

private:
    long long count_ = 1;
    double period_ = 0.0;
    bool ends_at_tend_ = false;
};

// The output times: element j (1..PRINTS) is the time of output column j.
std::vector<double> output_times();

// Integrates from TSTART to TEND; a failure leaves its text in RUN_ERROR_TEXT.
void INTEGRAT();

// Records the most negative value of every chemical species in y (y[i-1] is
// species i) at time t.
void NEGMONIT(double t, const double* y);

}  // namespace velkaspor
