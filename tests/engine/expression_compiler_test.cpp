#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "engine/expression_compiler.h"
#include "engine/expression_codes.h"
#include "expression_fixture.h"

namespace velkaspor {
namespace {

using namespace velkaspor::testing;
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

// Species OH, OH[-], X (reaction species) and Z (exchange only): B = 6.
// Constant K = 2.5, parameter R1, primary yield of X, isotope yield items.
class ExpressionCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_case();
        set_species({"OH", "OH[-]", "X", "Z"}, 3);
        set_symbols({{"K", 2.5}});
        set_refreshables({{"R1", "1"}});
        P.N_PRIMARY_YIELDS = 1;
        A.GVAL_NAMES.allocate(1, 1);
        A.GVAL_NAMES(1) = "X";
        P.N_ISOTOPE_YIELDS = 2;
        A.GIS_NAMES.allocate(1, 2);
        A.GIS_NAMES(1) = "GA(X)";
        A.GIS_NAMES(2) = "GB(OH)";
        P.PREDEFINED_VALUES = {3.0, 10.0, 20.0};
    }

    // Compiles TEXT as the first expression of KIND; returns the record.
    const ExpressionRecord& compile(int kind, const std::string& text) {
        clear_error();
        if (kind == EXPR_REFRESHABLE) {
            STOE(text, A.REFR_EXPR(1));
        } else {
            set_family(kind, {text});
        }
        ATOMIC(kind, expression_family(kind), 1, deriv_used);
        return expression_family(kind)(1);
    }

    static std::vector<int> codes(const ExpressionRecord& rec) {
        std::vector<int> out;
        for (int k = 1; k <= rec.CODES.size(); ++k) {
            out.push_back(rec.CODES(k));
            if (rec.CODES(k) == 0) break;
        }
        return out;
    }

    FArray<int> deriv_used;
};

TEST(ExpressionPriorities, Table) {
    const std::string chars = ".()+-*/^PMF?";
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 1};
    for (size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(NPRIOR(chars[i]), expected[i]) << chars[i];
}

TEST_F(ExpressionCompiler, TokenCodes) {
    // L = text length, B = 6: species j -> L+1+j, derivative L+1+B+j,
    // primary yield L+1+2B+m, isotope item L+1+3B+m, dose rate L+1+7B+k,
    // parameter L+1+8B+r; operators -1 F, -2 ^, -3 *, -4 /, -5 +, -6 -,
    // -7 (, -8 ), -9 P, -10 M.
    struct Case {
        int kind;
        const char* text;
        std::vector<int> codes;
        std::vector<double> numbers;
    } cases[] = {
        {2, "-2^2", {-10, 1, -2, 2, 0}, {2, 2}},
        {2, "(-X)", {-7, -10, 8, -8, 0}, {}},
        {2, "+X", {-9, 6, 0}, {}},
        {2, "2*-3", {1, -3, -6, 2, 0}, {2, 3}},  // binary after an operator
        {2, "2^-1", {1, -2, -6, 2, 0}, {2, 1}},
        {2, "OH[-]*2", {10, -3, 1, 0}, {2}},     // the longer name wins by its end
        {2, "OH*2", {6, -3, 1, 0}, {2}},
        {2, "TEMP2+TEMP", {17, -5, 16, 0}, {}},  // TEMP2 is not TEMP then 2
        {2, "TIME/K", {7, -4, 1, 0}, {2.5}},     // constants folded into the pool
        {2, "K", {1, 0}, {2.5}},
        {2, "R1^2", {54, -2, 1, 0}, {2}},
        {2, "sin(X)", {-1, -7, 10, -8, 0}, {}},
        {2, "{tstart}+{TEnd}", {1, -5, 2, 0}, {10, 20}},
        {2, "{Convert}", {1, 0}, {3}},
        {2, "{DOSERATEG}", {57, 0}, {}},
        {2, "{doserateA}", {55, 0}, {}},
        {2, "{G(X)}", {20, 0}, {}},
        {2, "{GB(OH)}", {29, 0}, {}},
        {0, "3:X'", {14, 0}, {}},                // compilation starts after the colon
        {0, "12:OH-Z", {9, -6, 12, 0}, {}},  // L = 7
        {1, "Z=X*K", {9, -3, 1, 0}, {2.5}},      // and after the "="
        {2, "A=2", {1, 0}, {2}},
    };
    for (const Case& c : cases) {
        const ExpressionRecord& rec = compile(c.kind, c.text);
        ASSERT_EQ(S.RUN_ERROR_TEXT, "") << c.text;
        EXPECT_EQ(codes(rec), c.codes) << c.text;
        for (size_t i = 0; i < c.numbers.size(); ++i)
            EXPECT_DOUBLE_EQ(rec.NUMBERS(static_cast<int>(i) + 1), c.numbers[i]) << c.text;
    }
}

TEST_F(ExpressionCompiler, PositionsAndFunctionNames) {
    const ExpressionRecord& rec = compile(0, "1:OH[-]*2.5E-3+LOG10(X)");
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    const std::vector<int> starts = {3, 8, 9, 15, 16, 21, 22, 23};
    for (size_t k = 0; k < starts.size(); ++k) EXPECT_EQ(rec.POSITIONS(static_cast<int>(k) + 1), starts[k]);
    EXPECT_EQ(rec.POSITIONS(9), 23);  // after the end token: the last character
    EXPECT_EQ(rec.CODES(9), 0);
    EXPECT_EQ(rec.TOKENS(5), "LOG10");
    EXPECT_EQ(rec.TOKENS(1), "");
    EXPECT_DOUBLE_EQ(rec.NUMBERS(1), 2.5e-3);
}

TEST_F(ExpressionCompiler, NumberForms) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5E-3", 1.5e-3}, {"1.5e+3", 1.5e3}, {"2D4", 2e4}, {"2d+4", 2e4}, {".5", 0.5},
        {"5.", 5.0},        {"1.E2", 100.0},   {"007", 7.0}, {"3e0", 3.0},
    };
    for (const auto& c : cases) {
        const ExpressionRecord& rec = compile(2, c.text);
        ASSERT_EQ(S.RUN_ERROR_TEXT, "") << c.text;
        EXPECT_EQ(codes(rec), (std::vector<int>{1, 0})) << c.text;
        EXPECT_DOUBLE_EQ(rec.NUMBERS(1), c.value) << c.text;
    }
}

TEST_F(ExpressionCompiler, ErrorsAndTheirColumns) {
    struct Case {
        int kind;
        const char* text;
        int column;
    } cases[] = {
        {2, "1,5", 4},             // a comma: the character after the number
        {2, "2X", 3},              // letters do not end a number
        {2, "2.5.1", 6},
        {2, ".", 2},
        {2, "1E400", 6},           // out of range
        {2, "Y+1", 1},             // unknown name, no "(" after it
        {2, "X+FOO(1)", 3},        // unknown function
        {2, "LOG10Q*SIN(X)", 1},   // the function name runs to the next "("
        {2, "X(2)", 1},            // a name followed by "(" is no list entry
        {2, "OH[+]", 1},
        {2, "2*{FOO}", 7},         // bad braced name: its "}"
        {2, "{DOSERATEX}", 11},
        {2, "{DOSERATE}", 10},
        {2, "{G(Y)}", 6},
        {2, "{GX}", 4},
        {2, "{G(X}", 5},
        {2, "{GAB(X)}", 8},
        {2, "{ga(X)}", 7},         // isotope items compare as written
        {2, "2*{TEND", 1024},      // no "}": one past the working text
        {2, "TIME'", 5},           // refused derivative marks: the apostrophe
        {2, "TEMP2'", 6},
        {2, "TEMP'", 5},           // the temperature is not integrated here
        {2, "K'", 2},
        {2, "R1'", 3},
        {2, "", 1},                // empty: just after the "="
        {2, "{TSTART}2", 9},       // two operands in a row: the second
        {2, "X'Y", 3},
        {2, "X K", 2},             // a blank is no token
        {1, "Z=X'", 4},            // no derivatives in exchange equations
        {1, "Z=", 3},
        {0, "1:", 3},
        {0, "1:TIME'", 7},
    };
    const char* prefixes[] = {"PLOT", "EXCHANGE", "RP"};
    for (const Case& c : cases) {
        compile(c.kind, c.text);
        // A parameter's record holds its definition alone; the fault is shown
        // in the line as the case holds it, "<R1=" first (columns above are
        // counted in the definition).
        const std::string lead = c.kind == EXPR_REFRESHABLE ? "<R1=" : "";
        EXPECT_EQ(S.RUN_ERROR_TEXT, std::string(prefixes[c.kind]) + " EXPRESSION ILLEGAL:") << c.text;
        EXPECT_EQ(S.RUN_ERROR_LINE, lead + c.text) << c.text;
        EXPECT_EQ(P.RUN_ERROR_COLUMN, c.column + static_cast<int>(lead.size())) << c.text;
    }
}

TEST_F(ExpressionCompiler, ConvertIsNoConstantWhenAParameterGivesIt) {
    RUN_STRINGS.CONVERT_RP_NAME = "R1";
    compile(2, "{CONVERT}*2");
    EXPECT_EQ(S.RUN_ERROR_TEXT, "RP EXPRESSION ILLEGAL:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "<R1={CONVERT}*2");
    EXPECT_EQ(P.RUN_ERROR_COLUMN, 13);
}

TEST_F(ExpressionCompiler, DerivativeMarks) {
    deriv_used.allocate(1, 4, 7);  // stale marks are cleared
    compile(0, "1:X'*OH'+X'");
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    ASSERT_EQ(deriv_used.size(), 4);
    EXPECT_EQ(deriv_used(1), -1);
    EXPECT_EQ(deriv_used(2), 0);
    EXPECT_EQ(deriv_used(3), -1);
    EXPECT_EQ(deriv_used(4), 0);

    // With the heat balance the temperature is ODE variable 5 and has one.
    set_species({"OH", "OH[-]", "X", "Z"}, 3, true);
    const ExpressionRecord& rec = compile(2, "TEMP'");
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    EXPECT_EQ(codes(rec), (std::vector<int>{5 + 1 + 6 + 5, 0}));
    EXPECT_EQ(deriv_used(5), -1);
}

TEST_F(ExpressionCompiler, StopsAtTheFirstBadRecord) {
    set_family(0, {"1:X", "2:Y", "3:X"});
    ATOMIC(0, A.PLOTEXPR_EXPR, 3, deriv_used);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "PLOT EXPRESSION ILLEGAL:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "2:Y");
    EXPECT_EQ(P.RUN_ERROR_COLUMN, 3);
    EXPECT_TRUE(A.PLOTEXPR_EXPR(1).CODES.allocated());
    EXPECT_FALSE(A.PLOTEXPR_EXPR(3).CODES.allocated());
}

TEST_F(ExpressionCompiler, GeneratedTextLongerThanACaseLine) {
    // The ionic-strength definitions are built longer than 1023 characters;
    // names beyond that column must still be found.
    std::string text;
    for (int i = 0; i < 400; ++i) text += "X+";
    text += "OH[-]";
    P.IONIC_EXPR_LENGTH = static_cast<int>(text.size());
    const ExpressionRecord& rec = compile(2, text);
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    const int L = static_cast<int>(text.size());
    EXPECT_EQ(rec.CODES(801), L + 1 + 2);
    EXPECT_EQ(rec.CODES(802), 0);
}

TEST_F(ExpressionCompiler, EmptyNameInTheListsDoesNotStallTheScan) {
    // Guards a name of no characters that matched without moving on, writing
    // tokens past the arrays sized by the text.
    A.SPECIES_NAMES(2) = "";
    compile(2, "X* 2");
    EXPECT_EQ(S.RUN_ERROR_TEXT, "RP EXPRESSION ILLEGAL:");
    EXPECT_EQ(P.RUN_ERROR_COLUMN, 7);  // the blank, after "<R1=X*"
}

}  // namespace
}  // namespace velkaspor
