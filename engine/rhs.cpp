#include "engine/rhs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/isotopes.h"
#include "casedata/tables.h"
#include "casedata/temperature_program.h"
#include "engine/expression_codes.h"
#include "engine/expression_evaluator.h"
#include "engine/integration.h"
#include "engine/refreshables.h"
#include "engine/ui_services.h"

namespace velkaspor {
namespace {

// Puts a prefix before the evaluator's message; false, for the caller to
// pass on.
bool prefix_error(const std::string& prefix, size_t keep) {
    std::string& text = RUN_STRINGS.RUN_ERROR_TEXT;
    text = cut(prefix + text.substr(0, std::min(text.size(), keep)));
    return false;
}

// Ends the run with the evaluator's message behind a prefix.
[[noreturn]] void fail_with_prefix(const std::string& prefix, size_t keep) {
    prefix_error(prefix, keep);
    ERRPRINT();
}

// The temperature of this evaluation: the integrated variable with the heat
// balance on, else the temperature programme at t, else the case's value.
bool set_temperature(int neq, double t, const double* y) {
    CaseParameters& P = CASE_PARAMETERS;
    const TemperatureProgram& TP = TEMPERATURE_PROGRAM;
    if (neq > P.N_SPECIES) {
        P.TEMP = y[neq - 1];
    } else if (TP.TIME_TEMP_POINTS > 0) {
        return programme_temperature(t, P.TEMP);
    }
    return true;
}

double yield_value(const YieldValue& y) {
    return y.RP == 0 ? y.VALUE : CASE_ARRAYS.REFR_VALUES(y.RP);
}

void refresh_convert() {
    CaseParameters& P = CASE_PARAMETERS;
    if (P.CONVERT_RP_INDEX > 0) P.CONVERT = CASE_ARRAYS.REFR_VALUES(P.CONVERT_RP_INDEX);
}

// The temperature law of reaction I applied to K: K * T^B * exp(-EA / (R T)),
// each factor only where its item is not 0. A negative EA is an apparent
// activation energy: the rate then falls as the temperature rises.
double temperature_law(int i, double k) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    if (A.REACTION_B(i) != 0.0) k = std::pow(P.TEMP, A.REACTION_B(i)) * k;
    if (A.REACTION_EA(i) != 0.0) k = std::exp(-A.REACTION_EA(i) / (P.R * P.TEMP)) * k;
    return k;
}

const std::string& reaction_line(int i) {
    static const std::string none;
    const FArray<std::string>& lines = CASE_ARRAYS.REACTION_LINES;
    return lines.in_range(i) ? lines(i) : none;
}

// k = A * T^B * exp(-EA / (R T)) with A the number or the refreshable
// parameter's current value, or the rate table's spline at TEMP. Constants
// that depend on the temperature alone are reused while it stays the same,
// and so are the kinetic terms' factors (signed coefficient times rate
// constant) while no constant changes. False with the error set for a
// constant no rate law can take.
bool rate_constants() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    if (!A.REACTION_RATE_K.allocated()) {
        A.REACTION_RATE_K.allocate(1, P.N_REACTIONS);
        A.RATE_CACHE_VALID = false;
        A.RATES_FROM_PARAMETERS = false;
        for (const ReactionRecord& rec : A.REACTION_RECORDS) A.RATES_FROM_PARAMETERS |= rec.RATE_KIND < 0;
    }
    const bool reuse = A.RATE_CACHE_VALID && A.RATE_CACHE_TEMP == P.TEMP;
    bool changed = !reuse || A.TERM_FACTORS.size() != P.N_KINETIC_TERMS;
    if (!changed && !A.RATES_FROM_PARAMETERS) return true;
    // A fault part way leaves constants of two temperatures behind.
    if (!reuse) A.RATE_CACHE_VALID = false;
    for (int i = 1; i <= P.N_REACTIONS; ++i) {
        const ReactionRecord& rec = A.REACTION_RECORDS(i);
        if (rec.RATE_KIND < 0) {
            A.REACTION_RATE_K(i) = temperature_law(i, A.REFR_VALUES(-rec.RATE_KIND));
            changed = true;
            continue;
        }
        if (reuse) continue;
        double k;
        if (rec.RATE_KIND == 0) {
            k = temperature_law(i, rec.A);
        } else {
            k = SEVAL(rec.RATE_KIND, P.TEMP, rec.TEMPS, rec.VALUES, rec.SPL_B, rec.SPL_C, rec.SPL_D);
            // Past its ends, or where its spline swings between points, a
            // table can fall below 0; a rate constant never does.
            if (k < 0.0) {
                set_error("TABLE ERROR: NEGATIVE RATE CONSTANT AT TEMP =" + edit::ES(P.TEMP, 12, 5) +
                              " FROM THE RATE TABLE OF:",
                          reaction_line(i));
                return false;
            }
        }
        // A temperature far out of range can take A * T^B or the table's
        // spline beyond the largest number; no step can follow from there.
        if (!std::isfinite(k)) {
            set_error("RATE CONSTANT OUT OF RANGE:", reaction_line(i));
            return false;
        }
        A.REACTION_RATE_K(i) = k;
    }
    A.RATE_CACHE_VALID = true;
    A.RATE_CACHE_TEMP = P.TEMP;
    if (!changed) return true;
    if (A.TERM_FACTORS.size() != P.N_KINETIC_TERMS) A.TERM_FACTORS.allocate(1, P.N_KINETIC_TERMS);
    if (P.N_KINETIC_TERMS > 0) (void)A.IETERM(5, P.N_KINETIC_TERMS);
    for (int x = 1; x <= P.N_KINETIC_TERMS; ++x) {
        const int* term = A.IETERM.column(x);
        A.TERM_FACTORS(x) = term[1] * A.REACTION_RATE_K(term[2]);
    }
    return true;
}

// factor * Y(a) * Y(b), or factor * Y(a) for a first-order law, multiplied
// left to right: the rounding of every term then does not depend on how the
// concentrations pair up, and results repeat to the last bit.
double times_reactants(double factor, const double* y, int a, int b) {
    return factor * y[a - 1] * (b > 0 ? y[b - 1] : 1.0);
}

void isotope_dose(double t, double* ydot) {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    refresh_convert();
    if (!A.ISO_RATIOS.allocated()) A.ISO_RATIOS.allocate(1, P.N_ISOTOPES);
    ISORATIO(t - P.TSTART, A.ISO_RATIOS);
    // Dose rate of each radiation type: sum over the isotopes of their start
    // dose rate times their decay ratio.
    double dose[5] = {0, 0, 0, 0, 0};
    for (int r = 1; r <= 4; ++r)
        for (int i = 1; i <= P.N_ISOTOPES; ++i) dose[r] += A.ISO_DOSE_RATES(r, i) * A.ISO_RATIOS(i);
    for (int s = 1; s <= P.N_SPECIES; ++s) {
        for (int r = 1; r <= 4; ++r) {
            const YieldValue& g = A.GIS_VALUES(r, s);
            if (g.RP != -1) ydot[s - 1] += dose[r] * (yield_value(g) * P.CONVERT);
        }
    }
}

// dT/dt = HEAT_RATE / total heat capacity into RATE, leaving HEAT_RATE and
// HEAT_CAPACITY_SUM set; false with the error set where the case gives the
// temperature no rate.
bool temperature_rate(const double* y, double& rate) {
    CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    P.HEAT_RATE = 0.0;
    for (int i = 1; i <= P.N_REACTIONS; ++i) {
        if (A.REACTION_Q(i) == 0.0) continue;
        P.HEAT_RATE += times_reactants(A.REACTION_RATE_K(i), y, A.REACTANT_INDEX(1, i), A.REACTANT_INDEX(2, i)) *
                       A.REACTION_Q(i);
    }
    const HeatCapacityTotal capacity = heat_capacity_total(y);
    const double S = P.HEAT_CAPACITY_SUM = capacity.total;
    auto total = [&] { return "TOTAL HEAT CAPACITY =" + edit::ES(S, 12, 5); };
    // The heat capacities are never negative, so a total below 0 comes from
    // concentrations below 0. The solver holds a concentration only to its
    // absolute tolerance, and meets one that fades to 0 on either side of
    // it: a total no further below 0 than that is 0 as far as the solver can
    // tell. Only one beyond it would have the temperature run backwards.
    if (S < -capacity.zero_band) {
        set_error("HEAT PRODUCTION BUT NEGATIVE HEAT CAPACITY", total());
        return false;
    }
    // A total off 0, however small, gives the temperature its rate: where
    // the heat is made by the species that carry the capacity it fades
    // together with the total, on either side of 0, and the ratio stays what
    // it was. A total falling towards 0 under steady heat makes the
    // temperature run away, as it should, until the solver cannot follow
    // it; the check after the step then names the vanished capacity. The
    // rate is lost only at a total of exactly 0 (0/0 has no value either),
    // or at one so small that a finite heat production over it leaves the
    // range of numbers. A production that is itself not finite is no fault
    // of the capacity: it meets the same checks as every other derivative.
    // The fault is reported at once: one left for after the step would meet
    // the next evaluation's checks first and be reported as theirs.
    rate = P.HEAT_RATE / S;
    if (S == 0.0 || (!std::isfinite(rate) && std::isfinite(P.HEAT_RATE) && std::isfinite(S))) {
        set_error("HEAT PRODUCTION BUT ZERO HEAT CAPACITY", total());
        return false;
    }
    return true;
}

// The derivatives the refreshable parameters read.
void select_derivatives(const double* ydot) {
    CaseArrays& A = CASE_ARRAYS;
    if (A.SELECTED_INDEX.allocated())
        for (int k = 1; k <= A.SELECTED_INDEX.size(); ++k) A.SELECTED_VALUES(k) = ydot[A.SELECTED_INDEX(k) - 1];
}

// ydot := f(t, y); false with the error set where the case gives the
// derivatives no value. For output only (FOR_OUTPUT) a refreshable parameter
// or a temperature rate without a value is NaN, and the other derivatives
// stand.
bool evaluate(int neq, double t, const double* y, double* ydot, bool for_output) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    for (int i = 0; i < neq; ++i) ydot[i] = 0.0;
    const std::span<const double> values(y, static_cast<size_t>(neq));

    if (!set_temperature(neq, t, y)) return false;

    if (P.N_REFRESHABLES > 0) {
        if (for_output) {
            refresh_for_output(t, values);
        } else {
            RPVALUES(t, values);
            if (error_pending()) return false;
        }
    }

    if (P.IRRADIATION_ON) {
        refresh_convert();
        for (int g = 1; g <= P.N_PRIMARY_YIELDS; ++g) {
            const int s = A.GVAL_SPECIES(g);
            ydot[s - 1] = (yield_value(A.GVAL_VALUES(s)) * P.CONVERT * P.DOSE_PER_PULSE) / P.RADTIME;
        }
    }

    if (!rate_constants()) return false;

    // IETERM column x: receiving species, signed coefficient, reaction,
    // first and second reactant (0 for a first-order law).
    // One bounds check for the whole term table, then its columns directly:
    // this loop is the heart of every right-hand side.
    if (P.N_KINETIC_TERMS > 0) (void)A.IETERM(5, P.N_KINETIC_TERMS);
    const double* factor = A.TERM_FACTORS.data();
    for (int x = 1; x <= P.N_KINETIC_TERMS; ++x) {
        const int* term = A.IETERM.column(x);
        ydot[term[0] - 1] += times_reactants(factor[x - 1], y, term[3], term[4]);
    }

    for (int e = 1; e <= P.N_EXCHANGE_EQUATIONS; ++e) {
        double value = 0.0;
        EVALUATE(EXPR_EXCHANGE, e, t, values, values, value);
        if (error_pending()) return prefix_error("F ERROR: ", 1014);
        ydot[A.EXCH_SPECIES(e) - 1] += value;
    }

    if (P.ISOTOPES_PRESENT) isotope_dose(t, ydot);

    if (neq != P.N_SPECIES && !temperature_rate(y, ydot[neq - 1])) {
        if (!for_output) return false;
        clear_error();
        ydot[neq - 1] = std::numeric_limits<double>::quiet_NaN();
    }

    select_derivatives(ydot);
    return true;
}

}  // namespace

HeatCapacityTotal heat_capacity_total(const double* y) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    HeatCapacityTotal sum;
    double capacities = 0.0;
    for (int j = 1; j <= P.N_CHEM_SPECIES; ++j) {
        sum.total += A.HEAT_CAPACITY(j) * y[j - 1];
        capacities += A.HEAT_CAPACITY(j);
    }
    sum.zero_band = capacities * ABSOLUTE_TOLERANCE;
    return sum;
}

void EVALUATE_F(int neq, double t, const double* y, double* ydot) {
    if (!evaluate(neq, t, y, ydot, false)) ERRPRINT();
}

void evaluate_f_for_output(int neq, double t, const double* y, double* ydot) {
    if (evaluate(neq, t, y, ydot, true)) return;
    clear_error();
    std::fill(ydot, ydot + neq, std::numeric_limits<double>::quiet_NaN());
    select_derivatives(ydot);
}

void evaluate_f_as_stored(bool irradiated, int neq, double t, const double* y, double* ydot) {
    bool& on = CASE_PARAMETERS.IRRADIATION_ON;
    const bool before = on;
    on = irradiated;
    evaluate_f_for_output(neq, t, y, ydot);
    on = before;
}

void RhsState::save() {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    temp_ = P.TEMP;
    convert_ = P.CONVERT;
    heat_rate_ = P.HEAT_RATE;
    heat_capacity_sum_ = P.HEAT_CAPACITY_SUM;
    refr_values_ = A.REFR_VALUES;
    selected_values_ = A.SELECTED_VALUES;
    rate_k_ = A.REACTION_RATE_K;
    term_factors_ = A.TERM_FACTORS;
    rate_cache_valid_ = A.RATE_CACHE_VALID;
    rate_cache_temp_ = A.RATE_CACHE_TEMP;
}

void RhsState::restore() const {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    P.TEMP = temp_;
    P.CONVERT = convert_;
    P.HEAT_RATE = heat_rate_;
    P.HEAT_CAPACITY_SUM = heat_capacity_sum_;
    A.REFR_VALUES = refr_values_;
    A.SELECTED_VALUES = selected_values_;
    A.REACTION_RATE_K = rate_k_;
    A.TERM_FACTORS = term_factors_;
    A.RATE_CACHE_VALID = rate_cache_valid_;
    A.RATE_CACHE_TEMP = rate_cache_temp_;
}

namespace {

// Marks, once per run, the ODE variables each exchange equation reads
// directly as values (not through parameters or yields).
void mark_exchange_dependencies(int neq) {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.EXCH_DEPENDS.allocate(1, P.N_EXCHANGE_EQUATIONS, 1, neq, Logical(false));
    for (int e = 1; e <= P.N_EXCHANGE_EQUATIONS; ++e) {
        const ExpressionRecord& rec = A.EXCH_EXPR(e);
        const CodeLayout layout = code_layout(rec);
        for (int t = 1; t <= rec.CODES.size() && rec.CODES(t) != CODE_END; ++t) {
            const int j = rec.CODES(t) - layout.species(0);
            if (j >= 1 && j <= neq) A.EXCH_DEPENDS(e, j) = true;
        }
    }
    A.JAC_WORK_Y.allocate(1, neq);
    CASE_PARAMETERS.JAC_FIRST_CALL = false;
}

double exchange_value(int e, double t, std::span<const double> y, const char* prefix) {
    double value = 0.0;
    EVALUATE(EXPR_EXCHANGE, e, t, y, y, value);
    if (error_pending()) fail_with_prefix(prefix, 1010);
    return value;
}

}  // namespace

void JAC(int neq, double t, const double* y, int /*ml*/, int /*mu*/, double* pd, int nrowpd) {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    auto PD = [&](int i, int j) -> double& { return pd[(i - 1) + static_cast<size_t>(j - 1) * nrowpd]; };

    if (P.N_KINETIC_TERMS > 0) (void)A.IETERM(5, P.N_KINETIC_TERMS);
    for (int x = 1; x <= P.N_KINETIC_TERMS; ++x) {
        const int* term = A.IETERM.column(x);
        const double w = term[1] * A.REACTION_RATE_K(term[2]);
        const int a = term[3], b = term[4];
        PD(term[0], a) += w * (b > 0 ? y[b - 1] : 1.0);
        if (b > 0) PD(term[0], b) += w * y[a - 1];
    }

    if (neq != P.N_SPECIES) {
        const double S = P.HEAT_CAPACITY_SUM;
        for (int i = 1; i <= P.N_REACTIONS; ++i) {
            const double Q = A.REACTION_Q(i);
            if (Q == 0.0) continue;
            const double k = A.REACTION_RATE_K(i);
            const int a = A.REACTANT_INDEX(1, i), b = A.REACTANT_INDEX(2, i);
            PD(neq, a) += ((b > 0 ? y[b - 1] : 1.0) * k * Q) / S;
            if (b > 0) PD(neq, b) += (k * y[a - 1] * Q) / S;
        }
        for (int j = 1; j <= P.N_CHEM_SPECIES; ++j) PD(neq, j) -= (P.HEAT_RATE / (S * S)) * A.HEAT_CAPACITY(j);
    }

    if (P.JT == 3 || P.N_EXCHANGE_EQUATIONS == 0) return;
    if (P.JAC_FIRST_CALL || !A.JAC_WORK_Y.allocated()) mark_exchange_dependencies(neq);
    double* work = A.JAC_WORK_Y.data();
    for (int j = 0; j < neq; ++j) work[j] = y[j];
    const std::span<const double> shifted(work, static_cast<size_t>(neq));
    for (int e = 1; e <= P.N_EXCHANGE_EQUATIONS; ++e) {
        const int s = A.EXCH_SPECIES(e);
        for (int j = 1; j <= neq; ++j) {
            if (!A.EXCH_DEPENDS(e, j)) continue;
            const double v = work[j - 1];
            const double f0 = exchange_value(e, t, shifted, "JAC ERROR 1. ");
            const double d = std::fabs(v) * 9.999999747378752e-06;
            work[j - 1] = v + d;
            const double f1 = exchange_value(e, t, shifted, "JAC ERROR 2. ");
            if (d > 0) PD(s, j) += (f1 - f0) / d;
            work[j - 1] = v;
        }
    }
}

}  // namespace velkaspor
