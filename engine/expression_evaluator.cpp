#include "engine/expression_evaluator.h"

#include <array>
#include <string_view>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/isotopes.h"
#include "casedata/tables.h"
#include "casedata/temperature_program.h"
#include "engine/expression_arithmetic.h"
#include "engine/expression_codes.h"
#include "engine/expression_compiler.h"
#include "engine/expression_text.h"

namespace velkaspor {

namespace {

constexpr int MAX_VALUES = 8;
constexpr int MAX_OPERATORS = 19;
constexpr int MAX_FUNCTIONS = 4;
// Keeps divisions by and logarithms of reaction species defined when a
// concentration reaches zero or dips below it.
constexpr double CONCENTRATION_FLOOR = 1.0e-99;

constexpr std::string_view TOO_COMPLICATED = " EXPRESSION TOO COMPLICATED:";
constexpr std::string_view ILLEGAL = " EXPRESSION ILLEGAL:";
constexpr std::string_view BAD_ARGUMENT = " EXPRESSION FUNCTION HAS ILLEGAL ARGUMENT:";
constexpr std::string_view ZERO_DIVISION = " EXPRESSION FAILS WITH ZERO DIVISION:";
constexpr std::string_view BAD_POWER = " EXPRESSION FAILS WITH ILLEGAL EXPONENTIATION:";

class Evaluation {
public:
    Evaluation(int kind, int index, const ExpressionRecord& rec, double t, std::span<const double> y,
               std::span<const double> derivs)
        : kind_(kind), index_(index), rec_(rec), t_(t), y_(y), derivs_(derivs), layout_(code_layout(rec)) {}

    bool run(double& value) {
        const int n_codes = rec_.CODES.size();
        for (k_ = 1; k_ <= n_codes; ++k_) {
            const int code = rec_.CODES(k_);
            if (code > 0) {
                if (!push_operand(code)) return false;
                continue;
            }
            if (code < -static_cast<int>(OPERATOR_CHARACTERS.size() - 1)) return fail(ILLEGAL);
            const char op = OPERATOR_CHARACTERS[static_cast<size_t>(-code)];
            bool closed = false;
            if (op != '(' && op != 'F' && !reduce(op, closed)) return false;
            if (closed) continue;
            if (op == ')') return fail(ILLEGAL);  // no "(" to match
            if (op == '.') {
                if (n_values_ != 1) return fail(ILLEGAL);
                value = values_[0];
                return true;
            }
            if (!push_operator(op)) return false;
        }
        // A program without its end marker was never compiled.
        k_ = 0;
        return fail(ILLEGAL);
    }

private:
    bool fail(std::string_view message) {
        const int column = rec_.POSITIONS.in_range(k_) ? rec_.POSITIONS(k_) : 0;
        expression_error(kind_, index_, rec_, message, column);
        return false;
    }

    bool push_operand(int code) {
        double v = 0.0;
        // An operand that failed with a message of its own keeps it.
        if (!operand(code, v)) return error_pending() ? false : fail(ILLEGAL);
        if (n_values_ == MAX_VALUES) return fail(TOO_COMPLICATED);
        values_[n_values_++] = v;
        return true;
    }

    bool push_operator(char op) {
        if (n_operators_ == MAX_OPERATORS) return fail(TOO_COMPLICATED);
        operators_[n_operators_++] = op;
        if (op != 'F') return true;
        if (n_functions_ == MAX_FUNCTIONS) return fail(TOO_COMPLICATED);
        functions_[n_functions_++] = rec_.FUNCTIONS.in_range(k_) ? rec_.FUNCTIONS(k_) : 0;
        return true;
    }

    // Applies the operators on the stack that bind at least as tightly as OP
    // ("^" is right-associative). CLOSED: OP was a ")" that met its "(".
    bool reduce(char op, bool& closed) {
        while (n_operators_ > 0) {
            const char top = operators_[n_operators_ - 1];
            if (top == '(' && op == ')') {
                --n_operators_;
                closed = true;
                return true;
            }
            if (top == '^' && op == '^') return true;
            if (NPRIOR(op) > NPRIOR(top)) return true;
            if (!apply(top)) return false;
            --n_operators_;
        }
        return true;
    }

    bool apply(char top) {
        if (n_values_ == 0 || top == '(') return fail(ILLEGAL);  // unclosed "(" or missing operand
        double& x = values_[n_values_ - 1];
        if (top == 'F') {
            if (n_functions_ == 0) return fail(ILLEGAL);
            if (apply_function(functions_[--n_functions_], x, x) != 0) return fail(BAD_ARGUMENT);
            return true;
        }
        if (top == 'P' || top == 'M') {
            x = RESOP(top, x, 0.0);
            return true;
        }
        if (n_values_ < 2) return fail(ILLEGAL);
        // The outcome of this operation decides, not EXPR_VALID itself: a
        // flag left false by an earlier fault must not fail a sound one.
        bool ok = true;
        const double result = resop(top, values_[n_values_ - 2], x, ok);
        if (!ok) {
            CASE_PARAMETERS.EXPR_VALID = false;
            return fail(top == '/' ? ZERO_DIVISION : BAD_POWER);
        }
        values_[--n_values_ - 1] = result;
        return true;
    }

    // The value of an operand code; false for a yield that has no number and
    // for a temperature the programme cannot give (with its own message).
    bool operand(int code, double& v) const {
        const CaseParameters& P = CASE_PARAMETERS;
        const int B = layout_.B;
        if (code <= layout_.L) {
            if (!rec_.NUMBERS.in_range(code)) return false;
            v = rec_.NUMBERS(code);
            return true;
        }
        const int j = code - (layout_.L + 1);
        if (j == 0) {
            v = t_;
        } else if (j <= P.N_EQUATIONS || j <= B - 2) {
            v = state(j);
        } else if (j == B - 1) {
            return temperature(v);
        } else if (j == B) {
            v = temperature2();
        } else if (j <= 2 * B) {
            v = derivative(j - B);
        } else if (j <= 3 * B) {
            return primary_yield(j - 2 * B, v);
        } else if (j <= 7 * B) {
            return isotope_yield(j - 3 * B, v);
        } else if (j <= 7 * B + layout_.dose_width()) {
            const int k = j - 7 * B;
            if (k > 4) return false;
            v = dose_rate(k);
        } else {
            const int r = j - 7 * B - layout_.dose_width();
            if (!CASE_ARRAYS.REFR_VALUES.in_range(r)) return false;
            v = CASE_ARRAYS.REFR_VALUES(r);
        }
        return true;
    }

    double state(int j) const {
        if (j > static_cast<int>(y_.size())) return 0.0;
        const double v = y_[static_cast<size_t>(j - 1)];
        if (j <= CASE_PARAMETERS.N_CHEM_SPECIES && v < CONCENTRATION_FLOOR) return CONCENTRATION_FLOOR;
        return v;
    }

    // TEMP at the expression's time; false where the programme is not above 0 K.
    bool temperature(double& v) const {
        CaseParameters& P = CASE_PARAMETERS;
        if (TEMPERATURE_PROGRAM.TIME_TEMP_POINTS > 0 && !programme_temperature(t_, P.TEMP)) return false;
        v = P.TEMP;
        return true;
    }

    double temperature2() const {
        const TemperatureProgram& T = TEMPERATURE_PROGRAM;
        CaseParameters& P = CASE_PARAMETERS;
        if (T.TIME_TEMP2_POINTS > 0)
            P.TEMP2 = SEVAL(T.TIME_TEMP2_POINTS, t_, T.TIME_TEMP_TIMES, T.TIME_TEMP2_VALUES, T.TIME_TEMP2_B,
                            T.TIME_TEMP2_C, T.TIME_TEMP2_D);
        return P.TEMP2;
    }

    // The derivative of ODE variable J, through the kind's map into DERIVS
    // (0 when the caller supplied none for it).
    double derivative(int j) const {
        const FArray<int>& map = kind_ == EXPR_PLOT ? CASE_ARRAYS.PLOT_DERIV_MAP : CASE_ARRAYS.RP_DERIV_MAP;
        const int p = map.in_range(j) ? map(j) : 0;
        if (p < 1 || p > static_cast<int>(derivs_.size())) return 0.0;
        return derivs_[static_cast<size_t>(p - 1)];
    }

    // A yield is an operand only when it is a number, not a parameter.
    static bool primary_yield(int m, double& v) {
        const CaseArrays& A = CASE_ARRAYS;
        if (!A.GVAL_SPECIES.in_range(m)) return false;
        const int s = A.GVAL_SPECIES(m);
        if (!A.GVAL_VALUES.in_range(s) || A.GVAL_VALUES(s).RP != 0) return false;
        v = A.GVAL_VALUES(s).VALUE;
        return true;
    }

    static bool isotope_yield(int m, double& v) {
        const CaseArrays& A = CASE_ARRAYS;
        if (!A.GIS_ITEM_VALUES.in_range(m) || A.GIS_ITEM_VALUES(m).RP != 0) return false;
        v = A.GIS_ITEM_VALUES(m).VALUE;
        return true;
    }

    // Sum over the isotopes of their dose rate of type K times their decay
    // ratio since the start of the run.
    double dose_rate(int k) const {
        CaseArrays& A = CASE_ARRAYS;
        const int n = CASE_PARAMETERS.N_ISOTOPES;
        if (n <= 0) return 0.0;
        // Scratch of the run: evaluations must not allocate.
        FArray<double>& ratio = A.ISO_RATIOS;
        if (!ratio.allocated()) ratio.allocate(1, n);
        ISORATIO(t_ - CASE_PARAMETERS.TSTART, ratio);
        double sum = 0.0;
        for (int i = 1; i <= n; ++i)
            if (A.ISO_DOSE_RATES.in_range(k, i) && ratio.in_range(i)) sum += A.ISO_DOSE_RATES(k, i) * ratio(i);
        return sum;
    }

    int kind_;
    int index_;  // of the record in its family
    const ExpressionRecord& rec_;
    double t_;
    std::span<const double> y_;
    std::span<const double> derivs_;
    CodeLayout layout_;
    int k_ = 0;  // token being processed
    std::array<double, MAX_VALUES> values_{};
    std::array<char, MAX_OPERATORS> operators_{};
    std::array<int, MAX_FUNCTIONS> functions_{};
    int n_values_ = 0;
    int n_operators_ = 0;
    int n_functions_ = 0;
};

}  // namespace

void EVALUATE(int kind, int i, double t, std::span<const double> y, std::span<const double> derivs,
              double& value) {
    const FArray<ExpressionRecord>& family = expression_family(kind);
    if (!family.in_range(i)) return set_error(std::string(expression_prefix(kind)) + std::string(ILLEGAL));
    Evaluation evaluation(kind, i, family(i), t, y, derivs);
    evaluation.run(value);
}

}  // namespace velkaspor
