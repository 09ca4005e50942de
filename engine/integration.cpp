#include "engine/integration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/setting_limits.h"
#include "casedata/store.h"
#include "engine/channels.h"
#include "engine/expression_compiler.h"
#include "engine/refreshables.h"
#include "engine/rhs.h"
#include "engine/ui_services.h"
#include "solver/lsoda.h"

namespace velkaspor {
namespace {

// Solver settings of every run.
constexpr double NEVER = 1.0000000150474662e+30;  // 1.0E+30 in single precision
constexpr double OVERFLOW_LIMIT = 1e100;
constexpr double SMALLEST_STORED = 1e-99;
constexpr double OUTPUT_TIME_TOLERANCE = 2.220446049250313e-13;
// Result arrays beyond this many values are refused rather than attempted.
constexpr double MAX_RESULT_VALUES = 4.0e8;
// Steps the solver may take between two outputs (output times, plot bins,
// pulse boundaries) before the run is given up as one that never ends: a
// step size limited far below the time scale, or steps that barely move.
constexpr long long MAX_STEPS_BETWEEN_OUTPUTS = 100000;
// Plot rows allocated at the start; the arrays double as rows are stored
// (runs store a few hundred of the MAXPLOTSTEPS rows they may).
constexpr int FIRST_PLOT_ROWS = 128;

struct DerivativeRefs {
    std::vector<int> plot;      // variables whose derivatives the plot expressions use
    std::vector<int> selected;  // ... the refreshable parameters use
    std::vector<int> printed;   // variables named in DERIVATIVE(
};

double flushed(double v) { return std::fabs(v) < SMALLEST_STORED ? 0.0 : v; }

std::vector<int> marked(const FArray<int>& flags) {
    std::vector<int> vars;
    for (int j = flags.lbound(); j <= flags.ubound(); ++j)
        if (flags(j) != 0) vars.push_back(j);
    return vars;
}

// The output commands may name only what exists.
bool check_names(DerivativeRefs& refs) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    struct Check {
        const FArray<std::string>& names;
        int count;
        const FArray<std::string>& candidates;
        int candidate_count;
        const char* message;
    };
    const Check checks[] = {
        {A.PRINTONLY_LINES, P.N_PRINTONLY, A.SPECIES_NAMES, P.N_EQUATIONS,
         "UNKNOWN OR MISSING SPECIES IN PRINTONLY COMMAND:"},
        {A.DERIV_LINES, P.N_DERIVATIVE, A.SPECIES_NAMES, P.N_EQUATIONS,
         "UNKNOWN OR MISSING SPECIES IN DERIVATIVE COMMAND:"},
        {A.MAXCON_LINES, P.N_MAXCON, A.SPECIES_NAMES, P.N_SPECIES, "UNKNOWN OR MISSING SPECIES IN MAXCON COMMAND:"},
        {A.PRINTONLY_RP_LINES, P.N_PRINTONLY_RP, A.REFR_NAMES, A.REFR_NAMES.size(),
         "UNKNOWN OR MISSING RP IN PRINTONLY_RP COMMAND:"},
    };
    for (const Check& c : checks) {
        for (int i = 1; i <= c.count; ++i) {
            if (name_index(c.candidates, c.candidate_count, c.names(i)) == 0) {
                set_error(c.message, c.names(i), P.RUN_ERROR_COLUMN);
                return false;
            }
        }
    }
    for (int i = 1; i <= P.N_DERIVATIVE; ++i)
        refs.printed.push_back(name_index(A.SPECIES_NAMES, P.N_EQUATIONS, A.DERIV_LINES(i)));
    return true;
}

}  // namespace

PulseSchedule::PulseSchedule() {
    const CaseParameters& P = CASE_PARAMETERS;
    if (P.NRR <= 0) return;
    const double gap = P.NRR < 2 ? NEVER : (P.TTRAIN - P.NRR * P.RADTIME) / (P.NRR - 1);
    period_ = gap + P.RADTIME;
    // A train that ends at TEND, or a hair beyond it as the reader allows,
    // has no interval after it. One that ends even slightly before TEND
    // keeps the interval, so the run and its last output time reach TEND;
    // should that interval be mere rounding, the driver passes over it.
    ends_at_tend_ = !(P.TEND > P.TSTART + P.TTRAIN);
    count_ = std::max(2LL * P.NRR, 1LL) - (ends_at_tend_ ? 1 : 0);
}

Interval PulseSchedule::operator[](long long k) const {
    const CaseParameters& P = CASE_PARAMETERS;
    if (P.NRR <= 0 || (k == count_ && !ends_at_tend_)) return {P.TEND, false};
    if (k % 2 == 1) return {P.TSTART + P.RADTIME + static_cast<double>((k - 1) / 2) * period_, true};
    return {P.TSTART + static_cast<double>(k / 2) * period_, false};
}

std::vector<double> output_times() {
    const CaseParameters& P = CASE_PARAMETERS;
    std::vector<double> ot(static_cast<size_t>(std::max(P.PRINTS, 0)) + 1, NEVER);
    const double train_end = P.TSTART + P.TTRAIN;
    for (int j = 1; j <= P.RADPRS; ++j) ot[j] = (P.TTRAIN * j) / P.RADPRS + P.TSTART;
    for (int j = 1; j <= P.PRINTS - P.RADPRS; ++j)
        ot[P.RADPRS + j] = (j * (P.TEND - train_end)) / (P.PRINTS - P.RADPRS) + train_end;
    return ot;
}

namespace {

const char* failure_reason(int istate) {
    switch (istate) {
        case -1: return "EXCESS WORK";
        case -2: return "EXCESS ACCURACY REQUESTED";
        case -3: return "ILLEGAL INPUT";
        case -4: return "REPEATED ERROR TEST FAILURES";
        case -5: return "REPEATED CONVERGENCE FAILURES";
        case -6: return "ERROR WEIGHT BECAME ZERO";
        default: return "WORK SPACE INSUFFICIENT";
    }
}

std::string integration_failure(int istate) {
    return "INTEGRATION FAILURE" + edit::I(istate, 4) + ": " + failure_reason(istate);
}

std::string after_step_to(double t) { return t < 0.0 ? "" : " AFTER THE STEP TO T =" + edit::ES(t, 12, 5); }

// The values of the ODE system (or their derivatives, WHAT "DERIVATIVE OF ")
// must stay finite and within LIMIT in magnitude; the first that does not is
// named in the error, with the time T of the step that led there (none for
// the start values, T < 0).
bool values_in_range(const double* v, int n, const char* what, double t, double limit) {
    for (int i = 0; i < n; ++i) {
        if (std::fabs(v[i]) <= limit) continue;
        const std::string name = what + rtrim(CASE_ARRAYS.SPECIES_NAMES(i + 1));
        if (std::isnan(v[i])) {
            set_error("UNDEFINED VALUE IN ODE SYSTEM", name + " IS NOT A NUMBER" + after_step_to(t));
        } else if (std::isinf(v[i])) {
            set_error("OVERFLOW IN ODE SYSTEM", name + " IS INFINITE" + after_step_to(t));
        } else {
            set_error("OVERFLOW IN ODE SYSTEM", name + " =" + edit::ES(v[i], 12, 5) + after_step_to(t));
        }
        return false;
    }
    return true;
}

bool allocate_results(const DerivativeRefs& refs) {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    const double rows = static_cast<double>(P.MAXPLOTSTEPS) + 1.0;
    const double values = rows * (P.N_EQUATIONS + 1.0 + refs.plot.size()) +
                          (P.PRINTS + 1.0) * (P.N_EQUATIONS + 1.0 + P.N_DERIVATIVE);
    if (values > MAX_RESULT_VALUES) {
        set_error("PROBLEM TOO BIG FOR MACHINE SIZE");
        return false;
    }
    try {
        A.DERIV_TABLE.allocate(1, P.N_DERIVATIVE, 0, P.PRINTS);
        A.SELECTED_VALUES.allocate(1, static_cast<int>(refs.selected.size()));
        const int rows = std::min(P.MAXPLOTSTEPS, FIRST_PLOT_ROWS - 1);
        A.PLOT_STEP_EXTRA.allocate(0, rows, 1, static_cast<int>(refs.plot.size()));
        A.PLOT_STEP_VALUES.allocate(0, rows, 0, P.N_EQUATIONS);
        A.PLOT_STEP_IRRADIATED.allocate(0, rows);
        A.OUTPUT_VALUES.allocate(0, P.N_EQUATIONS, 0, P.PRINTS);
        A.OUTPUT_IRRADIATED.allocate(0, P.PRINTS);
    } catch (const std::bad_alloc&) {
        set_error("PROBLEM TOO BIG FOR MACHINE SIZE");
        return false;
    }
    return true;
}

// Compiles every expression of the case and finds which derivatives the
// plot expressions and the refreshable parameters read.
bool prepare_expressions(DerivativeRefs& refs) {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    FArray<int> plot_flags(1, P.N_EQUATIONS), rp_flags(1, P.N_EQUATIONS);
    if (P.N_PLOT_EXPRESSIONS > 0) {
        ATOMIC(EXPR_PLOT, A.PLOTEXPR_EXPR, P.N_PLOT_EXPRESSIONS, plot_flags);
        if (error_pending()) return false;
    }
    refs.plot = marked(plot_flags);
    A.PLOT_DERIV_MAP.allocate(1, P.N_EQUATIONS);
    for (size_t c = 0; c < refs.plot.size(); ++c) A.PLOT_DERIV_MAP(refs.plot[c]) = static_cast<int>(c) + 1;

    if (P.N_EXCHANGE_EQUATIONS > 0) {
        FArray<int> unused(1, P.N_EQUATIONS);
        ATOMIC(EXPR_EXCHANGE, A.EXCH_EXPR, P.N_EXCHANGE_EQUATIONS, unused);
        if (error_pending()) return false;
    }
    RPANALYS(rp_flags);
    if (error_pending()) return false;
    refs.selected = marked(rp_flags);
    A.SELECTED_INDEX.allocate(1, static_cast<int>(refs.selected.size()));
    A.RP_DERIV_MAP.allocate(1, P.N_EQUATIONS);
    for (size_t k = 0; k < refs.selected.size(); ++k) {
        A.SELECTED_INDEX(static_cast<int>(k) + 1) = refs.selected[k];
        A.RP_DERIV_MAP(refs.selected[k]) = static_cast<int>(k) + 1;
    }
    return true;
}

// Room for plot rows up to `row`: the plot arrays double, up to MAXPLOTSTEPS.
bool make_plot_room(int row) {
    CaseArrays& A = CASE_ARRAYS;
    if (row <= A.PLOT_STEP_VALUES.ubound1()) return true;
    const int last = std::min(CASE_PARAMETERS.MAXPLOTSTEPS, std::max(row, 2 * A.PLOT_STEP_VALUES.ubound1() + 1));
    try {
        A.PLOT_STEP_VALUES.resize_keep1(last);
        A.PLOT_STEP_EXTRA.resize_keep1(last);
        A.PLOT_STEP_IRRADIATED.resize_keep(last);
    } catch (const std::bad_alloc&) {
        set_error("PROBLEM TOO BIG FOR MACHINE SIZE");
        return false;
    }
    return true;
}

void write_statistics(long long steps, long long evaluations, long long jacobians, double max_step,
                      double first_step) {
    OutputChannel& report = RUN_FILES.report;
    report.blank_line();
    report.blank_line();
    report.record(" " + std::string(10, '=') + " INTEGRATION STATISTICS FOR ODE SOLVER " + std::string(10, '='));
    report.blank_line();
    report.record(" TOTAL NUMBER OF INTEGRATION STEPS   =" + edit::I(steps, 11));
    report.record(" TOTAL NUMBER OF FUNCTION EVALUATIONS=" + edit::I(evaluations, 11));
    report.record(" TOTAL NUMBER OF JACOBIAN EVALUATIONS=" + edit::I(jacobians, 11));
    auto line = [&](const char* label, const std::string& value) {
        std::string rec;
        place(rec, 2, label);
        place(rec, 38, "=" + value);
        report.record(rec);
    };
    line("MAXIMUM STEP USED", edit::ES(max_step, 11, 4));
    line("FIRST STEP USED", edit::ES(first_step, 11, 4));
    line("ACTUAL NUMBER OF PLOTTER STEPS", edit::I(CASE_PARAMETERS.N_STORED_POINTS, 11));
}

// The integration proper: state and counters of one run.
class Driver {
public:
    explicit Driver(const DerivativeRefs& refs) : refs_(refs) {}
    void run();

private:
    bool setup_solver();
    void start_values();
    bool integrate_interval(const Interval& interval);
    bool after_step(double& tcrit, double t_before);
    void blame_vanished_heat_capacity();
    bool step_moved_on(double t_before, double tcrit);
    bool store_plot_point();
    void evaluate_for_output(double t, const double* y);
    bool output_times_passed();
    bool close_plot_rows();
    void store_end_state();

    const DerivativeRefs& refs_;
    int neq_ = CASE_PARAMETERS.N_EQUATIONS;
    std::vector<double> y_, interp_, deriv_, rwork_;
    RhsState rhs_state_;  // the solver's side of the right-hand side during an output
    std::vector<int> iwork_;
    std::vector<double> ot_;
    int jac_type_ = 1;
    int istate_ = 1;
    double t_ = 0.0;
    int j_ = 0;                 // pending output column
    double pending_ = NEVER;    // its time
    double plot_spacing_ = 0.0;
    double last_bin_ = 0.0;
    long long steps_since_output_ = 0;  // solver steps since the last output or pulse boundary
    bool first_step_done_ = false;
    double first_step_ = 0.0, max_step_ = 0.0;
    long long steps_ = 0, evaluations_ = 0, jacobians_ = 0;
};

bool Driver::setup_solver() {
    const CaseParameters& P = CASE_PARAMETERS;
    const int liw = neq_ + 20;
    const int lrw = std::max((neq_ + 9) * neq_ + 22, 16 * neq_ + 20);
    try {
        y_.assign(static_cast<size_t>(neq_), 0.0);
        interp_.assign(static_cast<size_t>(neq_), 0.0);
        deriv_.assign(static_cast<size_t>(neq_), 0.0);
        rwork_.assign(static_cast<size_t>(lrw), 0.0);
        iwork_.assign(static_cast<size_t>(liw), 0);
    } catch (const std::bad_alloc&) {
        set_error("PROBLEM TOO BIG FOR MACHINE SIZE");
        return false;
    }
    XSETF(1);
    OPENCH(SOLVER_MESSAGE_UNIT);
    XSETUN(&RUN_FILES.solver_messages.ostream());
    iwork_[lsoda::kIxpr] = 1;
    rwork_[lsoda::kH0] = P.FSTSTP;
    rwork_[lsoda::kHmax] = P.HMAX;
    jac_type_ = ((P.JT - 1) & 1) + 1;
    return true;
}

void Driver::start_values() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.PLOT_STEP_VALUES(0, 0) = A.OUTPUT_VALUES(0, 0) = CASE_PARAMETERS.CURRENT_TIME = P.TSTART;
    for (int i = 1; i <= P.N_SPECIES; ++i)
        y_[i - 1] = A.OUTPUT_VALUES(i, 0) = A.PLOT_STEP_VALUES(0, i) = A.START_CONC(i);
    if (P.N_SPECIES < neq_) y_[neq_ - 1] = A.OUTPUT_VALUES(neq_, 0) = A.PLOT_STEP_VALUES(0, neq_) = P.TEMP;
    CASE_PARAMETERS.IRRADIATION_ON = P.RADTIME > 0;
    A.OUTPUT_IRRADIATED(0) = A.PLOT_STEP_IRRADIATED(0) = P.IRRADIATION_ON;
    A.SELECTED_VALUES.fill(0.0);
}

// deriv_ := f(t, y) for a table or a plot row, leaving the solver's next
// right-hand side to read what its last one left: a parameter that reads a
// derivative would otherwise read the one of this output.
void Driver::evaluate_for_output(double t, const double* y) {
    rhs_state_.save();
    evaluate_f_for_output(neq_, t, y, deriv_.data());
    rhs_state_.restore();
}

bool Driver::store_plot_point() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    if (!make_plot_room(P.N_STORED_POINTS + 1)) return false;
    const int s = ++CASE_PARAMETERS.N_STORED_POINTS;
    A.PLOT_STEP_VALUES(s, 0) = t_;
    A.PLOT_STEP_IRRADIATED(s) = P.IRRADIATION_ON;
    for (int i = 1; i <= neq_; ++i) A.PLOT_STEP_VALUES(s, i) = flushed(y_[i - 1]);
    if (!refs_.plot.empty()) {
        evaluate_for_output(t_, y_.data());
        for (size_t c = 0; c < refs_.plot.size(); ++c)
            A.PLOT_STEP_EXTRA(s, static_cast<int>(c) + 1) = deriv_[refs_.plot[c] - 1];
    }
    return true;
}

// Fills every output column that the last step reached or passed.
bool Driver::output_times_passed() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    while (j_ <= P.PRINTS) {
        if (STOP_REQUESTED) {
            set_error("Calculation stopped by user");
            return false;
        }
        // Without output times column 0, the start, is never filled again,
        // however far the run goes.
        if (j_ == 0) break;
        const double u = pending_;
        const double tol = std::fabs(u) * OUTPUT_TIME_TOLERANCE;
        if (t_ < u - tol) break;
        A.OUTPUT_VALUES(0, j_) = u;
        A.OUTPUT_IRRADIATED(j_) = P.IRRADIATION_ON;
        if (t_ < u + tol) {
            for (int i = 1; i <= neq_; ++i) A.OUTPUT_VALUES(i, j_) = y_[i - 1];
        } else {
            int iflag = 0;
            DINTDY(u, 0, rwork_.data() + lsoda::kHistory, neq_, interp_.data(), iflag);
            if (iflag < 0) {
                set_error("INTERPOLATION FAILURE" + edit::I(iflag, 4));
                return false;
            }
            for (int i = 1; i <= neq_; ++i) A.OUTPUT_VALUES(i, j_) = interp_[i - 1];
        }
        if (P.N_DERIVATIVE > 0) {
            evaluate_for_output(u, A.OUTPUT_VALUES.column(j_) + 1);
            for (int c = 1; c <= P.N_DERIVATIVE; ++c) A.DERIV_TABLE(c, j_) = deriv_[refs_.printed[c - 1] - 1];
        }
        for (int i = 1; i <= neq_; ++i) A.OUTPUT_VALUES(i, j_) = flushed(A.OUTPUT_VALUES(i, j_));
        steps_since_output_ = 0;
        ++j_;
        if (j_ <= P.PRINTS) pending_ = ot_[j_];
    }
    return true;
}

// Everything done after a solver step: overflow, statistics, plot point,
// progress, stop request and output times. False ends the run.
bool Driver::after_step(double& tcrit, double t_before) {
    const CaseParameters& P = CASE_PARAMETERS;
    if (!values_in_range(y_.data(), neq_, "", t_, OVERFLOW_LIMIT)) {
        // The value named is the temperature when every other is in range.
        if (std::all_of(y_.begin(), y_.end() - 1, [](double v) { return std::fabs(v) <= OVERFLOW_LIMIT; }))
            blame_vanished_heat_capacity();
        return false;
    }
    if (error_pending()) return false;
    CASE_PARAMETERS.CURRENT_TIME = t_;
    if (istate_ < 0) {
        set_error(integration_failure(istate_));
        blame_vanished_heat_capacity();
        return false;
    }
    if (!step_moved_on(t_before, tcrit)) {
        blame_vanished_heat_capacity();
        return false;
    }
    const double hu = rwork_[lsoda::kHu];
    max_step_ = std::max(max_step_, hu);
    if (!first_step_done_) {
        first_step_done_ = true;
        first_step_ = hu;
        plot_spacing_ = (P.TEND - P.TSTART) / P.MAXPLOTSTEPS;
    }
    // Plot points: the run is cut into MAXPLOTSTEPS bins; a step is stored
    // when it ends in a later bin than the last stored one.
    const double bin = std::trunc((t_ - P.TSTART) / plot_spacing_);
    if (bin > last_bin_) {
        last_bin_ = bin;
        steps_since_output_ = 0;
        if (t_ > P.TEND) {
            tcrit = t_;
        } else if (P.N_STORED_POINTS < P.MAXPLOTSTEPS) {
            if (!store_plot_point()) return false;
        }
    }
    PROGRESSBAR(t_);
    return output_times_passed();
}

// A temperature that leaves every range, or a solver that cannot go on,
// while heat is made over a total heat capacity fallen to 0 as far as the
// solver can tell (within its absolute tolerance of 0 for every species that
// carries one) has lost its heat capacity: the error names it rather than
// the symptom. A total that fades with the heat made keeps a finite,
// steady rate and never gets here.
void Driver::blame_vanished_heat_capacity() {
    const CaseParameters& P = CASE_PARAMETERS;
    if (neq_ == P.N_SPECIES || P.HEAT_RATE == 0.0) return;
    const HeatCapacityTotal capacity = heat_capacity_total(y_.data());
    if (capacity.total > capacity.zero_band) return;
    // A total beyond the tolerance below 0 is negative, and named so.
    const bool negative = capacity.total < -capacity.zero_band;
    set_error(negative ? "HEAT PRODUCTION BUT NEGATIVE HEAT CAPACITY" : "HEAT PRODUCTION BUT ZERO HEAT CAPACITY",
              "TOTAL HEAT CAPACITY =" + edit::ES(capacity.total, 12, 5));
}

// A step must move the time on, and the next output must come within a
// bounded number of steps: otherwise the run would never end.
bool Driver::step_moved_on(double t_before, double tcrit) {
    const double h = rwork_[lsoda::kHu];
    if (t_ == t_before && t_ != tcrit) {
        set_error("INTEGRATION FAILURE: STEP SIZE UNDERFLOW",
                  "STEP SIZE H =" + edit::ES(h, 12, 5) + " DOES NOT ADVANCE T =" + edit::ES(t_, 12, 5));
        return false;
    }
    if (++steps_since_output_ > MAX_STEPS_BETWEEN_OUTPUTS) {
        set_error(integration_failure(-1), std::to_string(MAX_STEPS_BETWEEN_OUTPUTS) +
                                               " STEPS WITHOUT REACHING THE NEXT OUTPUT, LAST STEP SIZE H =" +
                                               edit::ES(h, 12, 5));
        return false;
    }
    return true;
}

bool Driver::integrate_interval(const Interval& interval) {
    const CaseParameters& P = CASE_PARAMETERS;
    CASE_PARAMETERS.IRRADIATION_ON = interval.irradiated;
    double tcrit = interval.end;
    // Boundaries that coincide up to rounding (a train without gaps) leave
    // nothing to integrate, and the solver cannot start across a few units
    // of round-off. Anything wider is integrated: a pulse of a nanosecond
    // late in a long run is short relative to the time, yet carries its dose.
    if (within_rounding(t_, tcrit)) return true;
    steps_since_output_ = 0;
    rwork_[lsoda::kTcrit] = tcrit;
    istate_ = 1;
    const double rtol = P.EPS, atol = ABSOLUTE_TOLERANCE;
    auto f = [](int neq, double t, const double* y, double* ydot) { EVALUATE_F(neq, t, y, ydot); };
    auto jac = [](int neq, double t, const double* y, int ml, int mu, double* pd, int nrowpd) {
        JAC(neq, t, y, ml, mu, pd, nrowpd);
    };
    for (;;) {
        if (P.NEGTEST) NEGMONIT(t_, y_.data());
        const double t_before = t_;
        DLSODA(f, neq_, y_.data(), t_, tcrit, 1, &rtol, &atol, 5, istate_, 1, rwork_.data(),
               static_cast<int>(rwork_.size()), iwork_.data(), static_cast<int>(iwork_.size()), jac, jac_type_);
        if (!after_step(tcrit, t_before)) return false;
        if (t_ != tcrit) continue;
        steps_ += iwork_[lsoda::kNst];
        evaluations_ += iwork_[lsoda::kNfe];
        jacobians_ += iwork_[lsoda::kNje];
        return true;
    }
}

// The state at the end time is always the last plot row, so the plot table,
// the graphs and the comparisons reach it: the bins that choose the rows can
// round the last step into a bin already stored. With every bin stored, the
// last row lies in the last bin, at the end time up to rounding, and makes
// way for the end state.
bool Driver::close_plot_rows() {
    CaseParameters& P = CASE_PARAMETERS;
    if (CASE_ARRAYS.PLOT_STEP_VALUES(P.N_STORED_POINTS, 0) == t_) return true;
    if (P.N_STORED_POINTS == P.MAXPLOTSTEPS) --P.N_STORED_POINTS;
    return store_plot_point();
}

// The state the integration ended in, for the save file: the output times
// need not reach it (none after the start, or all within the pulse train).
void Driver::store_end_state() {
    CaseArrays& A = CASE_ARRAYS;
    A.END_VALUES.allocate(0, neq_, 0.0);
    A.END_VALUES(0) = t_;
    for (int i = 1; i <= neq_; ++i) A.END_VALUES(i) = flushed(y_[i - 1]);
}

void Driver::run() {
    CaseParameters& P = CASE_PARAMETERS;
    if (!setup_solver()) return;
    if (P.PRINTS > 0 && !prints_possible(P.TSTART, P.TEND)) return set_error("TEND = TSTART BUT PRINTS > 0");
    if (!allocate_results(refs_)) return;
    start_values();
    t_ = P.TSTART;

    CaseArrays& A = CASE_ARRAYS;
    EVALUATE_F(neq_, P.TSTART, A.OUTPUT_VALUES.column(0) + 1, deriv_.data());
    if (error_pending()) return;
    if (!values_in_range(deriv_.data(), neq_, "DERIVATIVE OF ", -1.0,
                         std::numeric_limits<double>::max())) return;
    for (int c = 1; c <= P.N_DERIVATIVE; ++c) A.DERIV_TABLE(c, 0) = deriv_[refs_.printed[c - 1] - 1];
    for (size_t c = 0; c < refs_.plot.size(); ++c)
        A.PLOT_STEP_EXTRA(0, static_cast<int>(c) + 1) = deriv_[refs_.plot[c] - 1];
    for (size_t k = 0; k < refs_.selected.size(); ++k)
        A.SELECTED_VALUES(static_cast<int>(k) + 1) = deriv_[refs_.selected[k] - 1];

    ot_ = output_times();
    j_ = P.PRINTS > 0 ? 1 : 0;
    pending_ = P.PRINTS > 0 ? ot_[1] : NEVER;
    P.N_STORED_POINTS = 0;

    if (neq_ == 0) {
        for (int j = 1; j <= P.PRINTS; ++j) A.OUTPUT_VALUES(0, j) = P.TSTART + ((P.TEND - P.TSTART) * j) / P.PRINTS;
        if (!make_plot_room(P.MAXPLOTSTEPS)) return;
        P.N_STORED_POINTS = P.MAXPLOTSTEPS;
        for (int s = 1; s <= P.MAXPLOTSTEPS; ++s)
            A.PLOT_STEP_VALUES(s, 0) = P.TSTART + ((P.TEND - P.TSTART) * s) / P.MAXPLOTSTEPS;
        A.PLOT_STEP_VALUES(P.MAXPLOTSTEPS, 0) = P.TEND;  // not short of it by rounding
        P.CURRENT_TIME = -1.0;
        return;
    }

    const PulseSchedule schedule;
    for (long long k = 1; k <= schedule.count(); ++k)
        if (!integrate_interval(schedule[k])) return;
    if (!close_plot_rows()) return;
    store_end_state();
    if (P.MATHINFO) {
        write_statistics(steps_, evaluations_, jacobians_, max_step_, first_step_);
        CLOSECH(SOLVER_MESSAGE_UNIT);
        if (error_pending()) return;
    }
    P.CURRENT_TIME = -1.0;
}

}  // namespace

void NEGMONIT(double t, const double* y) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    double overall = P.NEG_MIN_VALUE;
    int species = P.NEG_MIN_SPECIES;
    double when = P.NEG_MIN_TIME;
    for (int i = 1; i <= P.N_CHEM_SPECIES; ++i) {
        if (y[i - 1] < A.NEG_MIN(i)) {
            A.NEG_MIN(i) = y[i - 1];
            A.NEG_SPECIES(i) = i;
            A.NEG_TIME(i) = t;
            if (y[i - 1] < overall) {
                overall = y[i - 1];
                species = i;
                when = t;
            }
        }
    }
    P.NEG_MIN_VALUE = overall;
    P.NEG_MIN_SPECIES = species;
    P.NEG_MIN_TIME = when;
}

void INTEGRAT() {
    DerivativeRefs refs;
    if (!prepare_expressions(refs)) return;
    if (!check_names(refs)) return;
    Driver driver(refs);
    driver.run();
}

}  // namespace velkaspor
