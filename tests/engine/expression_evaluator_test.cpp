#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/temperature_program.h"
#include "engine/expression_arithmetic.h"
#include "engine/expression_compiler.h"
#include "engine/expression_evaluator.h"
#include "engine/expression_text.h"
#include "engine/refreshables.h"
#include "expression_fixture.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using namespace velkaspor::testing;
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

constexpr double kUnset = 123.0;

// Species X, Y (reaction species) and Z (exchange only): B = 5. Constant
// K = 2.5; parameter R1 with the value 42; a primary yield of Y.
class ExpressionEvaluator : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_case();
        set_species({"X", "Y", "Z"}, 2);
        set_symbols({{"K", 2.5}});
        set_refreshables({{"R1", "1"}, {"R2", "1"}});
        A.REFR_VALUES(1) = 42.0;
        P.TEMP = 300.0;
        P.TEMP2 = 77.0;
        P.N_PRIMARY_YIELDS = 1;
        A.GVAL_NAMES.allocate(1, 1);
        A.GVAL_NAMES(1) = "Y";
        A.GVAL_SPECIES.allocate(1, 1);
        A.GVAL_SPECIES(1) = 2;
        A.GVAL_VALUES.allocate(1, 3);
        A.GVAL_VALUES(2) = {0, 4.5};
        P.N_ISOTOPE_YIELDS = 1;
        A.GIS_NAMES.allocate(1, 1);
        A.GIS_NAMES(1) = "GA(X)";
        A.GIS_ITEM_VALUES.allocate(1, 1);
        A.GIS_ITEM_VALUES(1) = {0, 1.25};
    }

    // Compiles TEXT as parameter R2 and evaluates it at time T and state Y;
    // returns the value (kUnset when the evaluation did not write it).
    double eval(const std::string& text, std::vector<double> y = {3.0, 0.5, 0.0}, double t = 2.0,
                const std::vector<double>& derivs = {}) {
        return eval_kind(EXPR_REFRESHABLE, text, std::move(y), t, derivs);
    }

    double eval_kind(int kind, const std::string& text, std::vector<double> y, double t,
                     const std::vector<double>& derivs) {
        clear_error();
        int index = 1;
        if (kind == EXPR_REFRESHABLE) {
            STOE(text, A.REFR_EXPR(2));
            index = 2;
        } else {
            set_family(kind, {text});
        }
        FArray<int> used;
        ATOMIC(kind, expression_family(kind), index, used);
        EXPECT_EQ(S.RUN_ERROR_TEXT, "") << "compiling " << text;
        double value = kUnset;
        y.resize(static_cast<size_t>(P.N_EQUATIONS));
        EVALUATE(kind, index, t, y, derivs, value);
        return value;
    }
};

TEST_F(ExpressionEvaluator, PrecedenceAndAssociativity) {
    // X = 3, Y = 0.5, Z = 0, TIME = 2, TEMP = 300, K = 2.5, R1 = 42.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2^3^2", 512},           // right-associative: 2^9
        {"(2^3)^2", 64},
        {"-2^2", 4},              // unary minus binds tighter than the power
        {"-X^2", 9},
        {"-(X^2)", -9},
        {"2*(-3)", -6},
        {"+3-1", 2},
        {"-X+Y", -2.5},
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"10-4-3", 3},            // left-associative
        {"64/4/2", 8},
        {"2*3^2", 18},
        {"2^3*2", 16},
        {"2*X-Y/4+1", 6.875},     // 6 - 0.125 + 1
        {"(X+Y)*(X-Y)", 8.75},    // 3.5 * 2.5
        {"((((1))))", 1},
        {"1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20", 210},
        {"1^1^1^1^1^1^1^1", 1},   // eight values: the most the stack holds
        {"4^(-1)", 0.25},
        {"(-2)^3", -8},
        {"(-2)^(-3)", -0.125},
        {"0^2", 0},
        {"SIN(X)^2", std::sin(3.0) * std::sin(3.0)},  // the function applies first
        {"SQRT(X*3)", 3},
        {"sqrt(4)", 2},
        {"ABS(-3)+1", 4},
        {"LOG10(1000)", 3},
        {"EXP(0)*COSH(0)", 1},
        {"SIN(COS(TAN(EXP(0))))", std::sin(std::cos(std::tan(1.0)))},  // four open calls
        {"TIME*TEMP", 600},
        {"TEMP2", 77},
        {"X/Y", 6},
        {"K*X", 7.5},
        {"R1+1", 43},
        {"{G(Y)}*2", 9},
        {"{GA(X)}", 1.25},
        {"{DOSERATEG}", 0},       // no isotopes: no dose
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(eval(c.text), c.value, 1e-12 * std::fabs(c.value)) << c.text;
        EXPECT_EQ(S.RUN_ERROR_TEXT, "") << c.text;
    }
    EXPECT_NEAR(eval("2^0.5"), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(eval("8^(1/3)"), 2.0, 1e-15);
    EXPECT_NEAR(eval("EXP(LN(2))"), 2.0, 1e-15);
}

TEST_F(ExpressionEvaluator, ConcentrationsOfReactionSpeciesHaveAFloor) {
    // ln(1e-99) = -99 ln 10 = -227.9559242...
    EXPECT_NEAR(eval("LN(X)", {0.0, 1.0, 0.0}), -99.0 * std::log(10.0), 1e-10);
    EXPECT_DOUBLE_EQ(eval("1/X", {0.0, 1.0, 0.0}), 1e99);
    EXPECT_DOUBLE_EQ(eval("X", {-5.0, 1.0, 0.0}), 1e-99);
    EXPECT_DOUBLE_EQ(eval("X", {1e-120, 1.0, 0.0}), 1e-99);
    // Exchange-only species read as they are.
    EXPECT_DOUBLE_EQ(eval("Z", {1.0, 1.0, -5.0}), -5.0);
    EXPECT_DOUBLE_EQ(eval("Z", {1.0, 1.0, 0.0}), 0.0);
    EXPECT_EQ(eval("1/Z", {1.0, 1.0, 0.0}), kUnset);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "RP EXPRESSION FAILS WITH ZERO DIVISION:");
}

TEST_F(ExpressionEvaluator, Temperatures) {
    // Integrated temperature: ODE variable N_SPECIES + 1.
    set_species({"X", "Y", "Z"}, 2, true);
    EXPECT_DOUBLE_EQ(eval("TEMP", {1.0, 1.0, 1.0, 350.0}), 350.0);

    // A linear temperature programme 300 K at t = 0 to 400 K at t = 10, and
    // TEMP2 from 1 to 3: at t = 5 they read 350 and 2 and are kept.
    set_species({"X", "Y", "Z"}, 2);
    TemperatureProgram& T = TEMPERATURE_PROGRAM;
    T.TIME_TEMP_POINTS = 2;
    T.TIME_TEMP2_POINTS = 2;
    for (FArray<double>* a : {&T.TIME_TEMP_TIMES, &T.TIME_TEMP_VALUES, &T.TIME_TEMP_B, &T.TIME_TEMP_C,
                              &T.TIME_TEMP_D, &T.TIME_TEMP2_VALUES, &T.TIME_TEMP2_B, &T.TIME_TEMP2_C,
                              &T.TIME_TEMP2_D})
        a->allocate(1, 2);
    T.TIME_TEMP_TIMES(2) = 10.0;
    T.TIME_TEMP_VALUES(1) = 300.0;
    T.TIME_TEMP_VALUES(2) = 400.0;
    T.TIME_TEMP_B.fill(10.0);
    T.TIME_TEMP2_VALUES(1) = 1.0;
    T.TIME_TEMP2_VALUES(2) = 3.0;
    T.TIME_TEMP2_B.fill(0.2);
    EXPECT_NEAR(eval("TEMP", {1.0, 1.0, 1.0}, 5.0), 350.0, 1e-12);
    EXPECT_NEAR(P.TEMP, 350.0, 1e-12);
    EXPECT_NEAR(eval("TEMP2", {1.0, 1.0, 1.0}, 5.0), 2.0, 1e-12);
    EXPECT_NEAR(P.TEMP2, 2.0, 1e-12);

    // Regression: a programme at 0 K or below was read as it stood. From
    // 300 K at t = 0 down to -300 K at t = 10 it is 0 K at t = 5.
    T.TIME_TEMP_VALUES(2) = -300.0;
    T.TIME_TEMP_B.fill(-60.0);
    T.HEADER_LINE = "TABLE TIME TEMP";
    EXPECT_EQ(eval("TEMP+1", {1.0, 1.0, 1.0}, 5.0), kUnset);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "TABLE ERROR: TEMPERATURE NOT ABOVE 0 K AT TIME = 5.00000E+00 FROM:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "TABLE TIME TEMP");
}

TEST_F(ExpressionEvaluator, DerivativesThroughTheMapOfTheKind) {
    A.PLOT_DERIV_MAP.allocate(1, 3, 0);
    A.PLOT_DERIV_MAP(1) = 2;
    A.RP_DERIV_MAP.allocate(1, 3, 0);
    A.RP_DERIV_MAP(1) = 1;
    const std::vector<double> derivs = {7.0, 8.0};
    EXPECT_DOUBLE_EQ(eval_kind(EXPR_PLOT, "1:X'", {3.0, 0.5, 0.0}, 2.0, derivs), 8.0);
    EXPECT_DOUBLE_EQ(eval_kind(EXPR_REFRESHABLE, "X'*2", {3.0, 0.5, 0.0}, 2.0, derivs), 14.0);
}

TEST_F(ExpressionEvaluator, DoseRatesAndParametersWithFewSpecies) {
    // Guards dose-rate codes that ran into the parameters' codes when a case
    // has fewer than two species: {DOSERATEN} read the first parameter.
    for (const std::vector<std::string>& species : {std::vector<std::string>{}, {"X"}}) {
        set_species(species);
        EXPECT_EQ(eval("{DOSERATEN}+{DOSERATEG}", {1.0}), 0.0);
        EXPECT_EQ(eval("R1", {1.0}), 42.0);
    }
}

TEST_F(ExpressionEvaluator, FaultsWithTheirMessagesAndColumns) {
    const std::string illegal = "RP EXPRESSION ILLEGAL:";
    const std::string zero = "RP EXPRESSION FAILS WITH ZERO DIVISION:";
    const std::string power = "RP EXPRESSION FAILS WITH ILLEGAL EXPONENTIATION:";
    const std::string argument = "RP EXPRESSION FUNCTION HAS ILLEGAL ARGUMENT:";
    const std::string complicated = "RP EXPRESSION TOO COMPLICATED:";
    const struct {
        const char* text;
        const std::string& message;
        int column;
    } cases[] = {
        {"10/0", zero, 4},          // reduced by the end: the last character
        {"10/(2-2)", zero, 8},
        {"10/0+1", zero, 5},        // reduced when "+" arrives
        {"X/(Y-Y)", zero, 7},
        {"0^0", power, 3},
        {"0^(-1)", power, 6},
        {"(-8)^(1/3)", power, 10},
        {"(-2)^1.5", power, 8},
        {"SQRT(-1)", argument, 8},
        {"LN(0)", argument, 5},
        {"LN(0)+1", argument, 6},
        {"LOG10(-5)", argument, 9},
        {"ACOS(1.5)", argument, 9},
        {"ASIN(-2)", argument, 8},
        {"2*-3", illegal, 3},       // a binary operator with one value
        {"2^-1", illegal, 3},
        {"2--3", illegal, 3},
        {"*2", illegal, 2},
        {"1+", illegal, 2},
        {"(X)Y", illegal, 4},       // a value left over
        {"SIN(X)2", illegal, 7},
        {"X)Y", illegal, 2},        // unmatched ")"
        {"(1+2", illegal, 4},       // unclosed "("
        {"()", illegal, 2},
        {"{G(Y)}", illegal, 1},     // see the set-up below: given by a parameter
        {"2*{GA(X)}", illegal, 3},
        {"2^2^2^2^2^2^2^2^2", complicated, 17},          // ninth value
        {"SIN(COS(TAN(EXP(LN(X)))))", complicated, 17},  // fifth open call
        {"((((((((((((((((((((1))))))))))))))))))))", complicated, 20},  // twentieth operator
    };
    A.GVAL_VALUES(2) = {1, 0.0};
    A.GIS_ITEM_VALUES(1) = {2, 0.0};
    // The fault is shown in the parameter's line as the case holds it:
    // "<R2=" and the definition, in which the columns above are counted.
    const std::string lead = "<R2=";
    for (const auto& c : cases) {
        EXPECT_EQ(eval(c.text), kUnset) << c.text;
        EXPECT_EQ(S.RUN_ERROR_TEXT, c.message) << c.text;
        EXPECT_EQ(S.RUN_ERROR_LINE, lead + c.text) << c.text;
        EXPECT_EQ(P.RUN_ERROR_COLUMN, c.column + static_cast<int>(lead.size())) << c.text;
    }
    EXPECT_DOUBLE_EQ(eval("(((((((((((((((((((1)))))))))))))))))))"), 1.0);  // nineteen fit
}

TEST_F(ExpressionEvaluator, PrefixAndLineOfEachKind) {
    EXPECT_EQ(eval_kind(EXPR_PLOT, "1:10/0", {1, 1, 1}, 0.0, {}), kUnset);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "PLOT EXPRESSION FAILS WITH ZERO DIVISION:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "1:10/0");
    EXPECT_EQ(P.RUN_ERROR_COLUMN, 6);
    EXPECT_EQ(eval_kind(EXPR_EXCHANGE, "Z=1/0", {1, 1, 1}, 0.0, {}), kUnset);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "EXCHANGE EXPRESSION FAILS WITH ZERO DIVISION:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "Z=1/0");
    EXPECT_EQ(P.RUN_ERROR_COLUMN, 5);
    EXPECT_FALSE(P.EXPR_VALID);
}

TEST_F(ExpressionEvaluator, RecordWithoutAProgramIsRefusedNotOverrun) {
    // Guards reading past the token arrays of a record that was never
    // compiled or has no end token.
    set_family(EXPR_PLOT, {"1:X"});
    double value = kUnset;
    const std::vector<double> y = {1.0, 1.0, 1.0};
    EVALUATE(EXPR_PLOT, 1, 0.0, y, {}, value);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "PLOT EXPRESSION ILLEGAL:");
    EXPECT_EQ(value, kUnset);

    clear_error();
    ExpressionRecord& rec = A.PLOTEXPR_EXPR(1);
    rec.CODES.allocate(1, 2, 1);  // two constants, no end
    rec.POSITIONS.allocate(1, 2, 1);
    rec.NUMBERS.allocate(1, 2, 1.0);
    rec.FUNCTIONS.allocate(1, 2, 0);
    EVALUATE(EXPR_PLOT, 1, 0.0, y, {}, value);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "PLOT EXPRESSION ILLEGAL:");

    clear_error();
    EVALUATE(EXPR_PLOT, 2, 0.0, y, {}, value);  // no such expression
    EXPECT_EQ(S.RUN_ERROR_TEXT, "PLOT EXPRESSION ILLEGAL:");
}

TEST_F(ExpressionEvaluator, ArbitraryTextsGiveAValueOrAMessage) {
    // Case texts are input: whatever they hold, compiling and evaluating
    // them ends with a value or an error, never a read or write out of
    // bounds (run under the sanitizers).
    const std::string alphabet = "0123456789.+-*/^(){}'XYZKR12EeDd,:= G[]SQRTLNtemp";
    const std::string words[] = {"SIN(", "LOG10(", "{G(Y)}", "{GA(X)}", "{DOSERATEB}", "{TSTART}", "TEMP2", "R1"};
    std::mt19937 random(12345);
    int values = 0, faults = 0;
    for (int round = 0; round < 10000; ++round) {
        std::string text;
        const int pieces = static_cast<int>(random() % 12);
        for (int i = 0; i < pieces; ++i) {
            if (random() % 4 == 0) {
                text += words[random() % std::size(words)];
            } else {
                text += alphabet[random() % alphabet.size()];
            }
        }
        for (const int kind : {EXPR_PLOT, EXPR_EXCHANGE, EXPR_REFRESHABLE}) {
            clear_error();
            set_family(kind, {text});
            FArray<int> used;
            ATOMIC(kind, expression_family(kind), 1, used);
            if (!S.RUN_ERROR_TEXT.empty()) {
                EXPECT_GE(P.RUN_ERROR_COLUMN, 1) << text;
                continue;
            }
            constexpr double unset = -7.25e-277;  // no expression here can make it
            double value = unset;
            const std::vector<double> y = {1.0, 2.0, 3.0};
            EVALUATE(kind, 1, 1.0, y, y, value);
            EXPECT_NE(S.RUN_ERROR_TEXT.empty(), value == unset) << text;
            ++(S.RUN_ERROR_TEXT.empty() ? values : faults);
        }
    }
    // Both outcomes were met often enough for the sweep to mean something.
    EXPECT_GT(values, 500);
    EXPECT_GT(faults, 500);
}

TEST(ExpressionDoseRates, FollowTheDecayOfTheIsotopes) {
    // CO60 (k = 0.1, DG = 2) decays into stable NI60, CS137 (k = 0.5, DB = 3)
    // into stable BA137; both start at t = TSTART = 2. At t = 12:
    //   {DOSERATEG} = 2 exp(-0.1 * 10) = 2/e, {DOSERATEB} = 3 exp(-0.5 * 10).
    ASSERT_EQ(read_case("$INTEGRATION\nTSTART=2\nTEND=20\n"
                        "$EXCHANG\nD(OH)/DT=0\n"
                        "$REFRESH\n<G={DOSERATEG}\n<B={doserateB}\n<N={DOSERATEN}\n<Y={GG(OH)}\n"
                        "$ISOTOPES\nNR1:CO60=NI60;K=0.1,DG=2\nNR2:CS137=BA137;K=0.5,DB=3\n"
                        "ACTIVITY(CO60)=1\nACTIVITY(CS137)=4\nGG(OH)=2.7\n$ENDDATA\n"),
              "");
    CASE_PARAMETERS.EXPR_VALID = true;
    FArray<int> deriv_used;
    RPANALYS(deriv_used);
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    RPVALUES(12.0, std::vector<double>{0.0});
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    EXPECT_NEAR(A.REFR_VALUES(1), 2.0 * std::exp(-1.0), 1e-14);
    EXPECT_NEAR(A.REFR_VALUES(2), 3.0 * std::exp(-5.0), 1e-15);
    EXPECT_EQ(A.REFR_VALUES(3), 0.0);
    EXPECT_EQ(A.REFR_VALUES(4), 2.7);
}

TEST(ExpressionArithmetic, OneOperator) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        char op;
        double a, b, result;
        bool ok;
    } cases[] = {
        {'+', 2, 3, 5, true},
        {'-', 2, 3, -1, true},
        {'*', 2, 3, 6, true},
        {'/', 1, 4, 0.25, true},
        {'/', 1, 0.0, 0, false},
        {'/', 1, -0.0, 0, false},
        {'P', 5, 0, 5, true},
        {'M', 5, 0, -5, true},
        {'^', 0, 2, 0, true},
        {'^', 0, 0, 0, false},
        {'^', 0, -1, 0, false},
        {'^', 3, 0, 1, true},
        {'^', 2, 10, 1024, true},
        {'^', -2, 3, -8, true},
        {'^', -2, -3, -0.125, true},
        {'^', -8, 1.0 / 3.0, 0, false},
        {'^', 4, 0.5, 2, true},
        {'^', -1, 2147483647.0, -1, true},
        {'^', -1, -2147483648.0, 1, true},  // negating the exponent must not overflow
        {'^', 2, -2147483648.0, 0, true},
        // Exponents beyond 32 bits are not whole: rounding them to an
        // integer has no defined result.
        {'^', -2, 1e20, 0, false},
        {'^', 2, 1e20, inf, true},
        {'^', 1, 3e9, 1, true},
        {'^', -2, nan, 0, false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        const double r = resop(c.op, c.a, c.b, ok);
        EXPECT_EQ(ok, c.ok) << c.op << " " << c.a << " " << c.b;
        EXPECT_EQ(r, c.result) << c.op << " " << c.a << " " << c.b;
    }
    CASE_PARAMETERS.EXPR_VALID = true;
    EXPECT_EQ(RESOP('/', 1.0, 0.0), 0.0);
    EXPECT_FALSE(CASE_PARAMETERS.EXPR_VALID);
}

TEST(ExpressionArithmetic, NamedFunctions) {
    const struct {
        const char* name;
        double x, result;
    } values[] = {
        {"ABS", -2, 2},           {"ACOS", 1, 0},           {"acos", -1, M_PI},
        {"ASIN", 1, M_PI / 2},    {"ATAN", 1, M_PI / 4},    {"COS", M_PI, -1},
        {"COSH", 0, 1},           {"EXP", 1, M_E},          {"LN", M_E, 1},
        {"LOG10", 0.01, -2},      {"SIN", M_PI / 2, 1},     {"SINH", 0, 0},
        {"SQRT", 0, 0},           {"SQRT", 2.25, 1.5},      {"TAN", M_PI / 4, 1},
        {"Tanh", 0, 0},
    };
    for (const auto& c : values) {
        double result = 0.0;
        int ierr = -1;
        FUNCEVAL(c.name, 1, c.x, result, ierr);
        EXPECT_EQ(ierr, 0) << c.name;
        EXPECT_NEAR(result, c.result, 1e-15) << c.name;
    }
    const struct {
        const char* name;
        double x;
    } refused[] = {{"ACOS", 1.5}, {"ACOS", -1.0000001}, {"ASIN", -2}, {"LN", 0}, {"LN", -1},
                   {"LOG10", 0},  {"LOG10", -5},        {"SQRT", -1e-300}};
    for (const auto& c : refused) {
        double result = 7.0;
        int ierr = 0;
        FUNCEVAL(c.name, 1, c.x, result, ierr);
        EXPECT_EQ(ierr, 2) << c.name << " " << c.x;
        EXPECT_EQ(result, 7.0) << c.name;
    }
    // Checking mode and unknown names; the result may be the argument.
    double x = 4.0;
    int ierr = -1;
    FUNCEVAL("log10", 0, -5.0, x, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(x, 4.0);
    FUNCEVAL("LOG", 1, 5.0, x, ierr);
    EXPECT_EQ(ierr, 1);
    FUNCEVAL("SINX", 0, 0.0, x, ierr);
    EXPECT_EQ(ierr, 1);
    FUNCEVAL("SQRT", 1, x, x, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(x, 2.0);
}

TEST(ExpressionText, StoredTextUpToAWidth) {
    ExpressionRecord rec;
    STOE("1:X+Y   ", rec);
    EXPECT_EQ(ETOS(rec), "1:X+Y");
    EXPECT_EQ(ETOS(rec, 3), "1:X");
    EXPECT_EQ(ETOS(ExpressionRecord{}), "");
}

}  // namespace
}  // namespace velkaspor
