/*
 * Each test defines refreshable parameters, has RPANALYS compile them, order them into RP_ORDER
 * and mark the species derivatives they read, then has RPVALUES evaluate them in that order into
 * REFR_VALUES. Every call reads and writes the global case state (CASE_PARAMETERS, CASE_ARRAYS,
 * RUN_STRINGS), so RPANALYS must come before RPVALUES. Errors are kept as text in RUN_STRINGS,
 * which stays set until clear_error, so tests clear it before each repeated analysis. The last two
 * tests build their parameters with read_case, as a real case would.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "engine/refreshables.h"
#include "expression_fixture.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using namespace velkaspor::testing;
using Params = std::vector<std::pair<std::string, std::string>>;
// Short names for the global case state the functions under test share.
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;
RunStrings& S = RUN_STRINGS;

class Refreshables : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_case();
        // One species, X, so expressions may use X and X', and value vectors passed to RPVALUES
        // hold one entry.
        set_species({"X"});
    }

    // RP_ORDER is 1-based over 1..N_REFRESHABLES; each entry is a parameter's definition index, in
    // evaluation order.
    std::vector<int> order() const {
        std::vector<int> out;
        for (int k = 1; k <= P.N_REFRESHABLES; ++k) out.push_back(A.RP_ORDER(k));
        return out;
    }

    // Filled by RPANALYS: a species whose derivative an expression reads is marked -1, and
    // otherwise 0.
    FArray<int> deriv_used;
};

TEST_F(Refreshables, EachParameterFollowsTheOnesItUses) {
    const struct {
        Params params;
        std::vector<int> order;
    } cases[] = {
        // 2 and 5 use 1: the walk turns to the users of what it has ordered.
        {{{"A", "1"}, {"B", "A"}, {"C", "1"}, {"D", "1"}, {"E", "A*2"}}, {1, 2, 5, 3, 4}},
        {{{"A", "B+C"}, {"B", "1"}, {"C", "2"}, {"D", "B"}}, {2, 3, 1, 4}},
        {{{"A", "C"}, {"B", "C"}, {"C", "1"}}, {3, 1, 2}},
        {{{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "1"}}, {4, 3, 2, 1}},
        // A uses B and C, both use D.
        {{{"A", "B*C"}, {"B", "D"}, {"C", "D+1"}, {"D", "TIME"}}, {4, 2, 3, 1}},
        {{{"A", "1"}}, {1}},
    };
    // In the first case, B and E use A and the others use nothing, so the order is A, its users B
    // and E, then C and D: {1, 2, 5, 3, 4}.
    for (const auto& c : cases) {
        set_refreshables(c.params);
        clear_error();
        RPANALYS(deriv_used);
        ASSERT_EQ(S.RUN_ERROR_TEXT, "");
        const std::vector<int> got = order();
        // The first expression identifies which case failed.
        EXPECT_EQ(got, c.order) << c.params.front().second;
        // Whatever the order, nothing comes before what it uses.
        for (size_t a = 0; a < got.size(); ++a)
            for (size_t b = a + 1; b < got.size(); ++b)
                EXPECT_FALSE(REFRLINK(got[a], got[b])) << got[a] << " uses " << got[b];
    }
}

// The fifth case holds a self-reference after an acyclic chain, so the check must reach parameters
// the first ones do not use.
TEST_F(Refreshables, CircularDefinitionsAreRefused) {
    const Params cases[] = {
        {{"A", "A+1"}},
        {{"A", "B"}, {"B", "A"}},
        {{"A", "B"}, {"B", "C"}, {"C", "B"}},  // a cycle entered from outside it
        {{"A", "1"}, {"B", "C*2"}, {"C", "D"}, {"D", "B"}},
        {{"A", "B"}, {"B", "1"}, {"C", "A+C"}},
    };
    for (const Params& params : cases) {
        set_refreshables(params);
        clear_error();
        // A sentinel shows that a circular definition reports no offending line, unlike a compile
        // fault.
        S.RUN_ERROR_LINE = "left alone";
        RPANALYS(deriv_used);
        EXPECT_EQ(S.RUN_ERROR_TEXT, "RP ERROR: CIRCULAR DEFINITION DETECTED") << params.front().second;
        EXPECT_EQ(S.RUN_ERROR_LINE, "left alone");
    }
}

TEST_F(Refreshables, LinksFollowTheCompiledTokens) {
    // C = B*AB uses B (2) and AB (4) but not A (1), though its text contains "A": links come from
    // whole name tokens.
    set_refreshables({{"A", "B+C"}, {"B", "1"}, {"C", "B*AB"}, {"AB", "2"}});
    RPANALYS(deriv_used);
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    EXPECT_TRUE(REFRLINK(1, 2));
    EXPECT_TRUE(REFRLINK(1, 3));
    EXPECT_FALSE(REFRLINK(1, 4));
    EXPECT_FALSE(REFRLINK(2, 1));
    EXPECT_TRUE(REFRLINK(3, 2));
    EXPECT_TRUE(REFRLINK(3, 4));
    EXPECT_FALSE(REFRLINK(3, 1));  // "AB" is not "A"
    EXPECT_FALSE(REFRLINK(3, 3));
}

TEST_F(Refreshables, NamesAndTheConversionFactor) {
    // Under IONIC the names ION, SIGMACi and SIGMAMiCi are internal, and CONVERT_RP_NAME is looked
    // up only among the external ones.
    P.IONIC = true;
    const Params ionic = {{"K1", "1"}, {"ION", "1"}, {"SIGMACi", "X"}, {"SIGMAMiCi", "X"}};

    set_refreshables(ionic);
    S.CONVERT_RP_NAME = "K1";
    RPANALYS(deriv_used);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "");
    // K1 is the first definition, so its index is 1.
    EXPECT_EQ(P.CONVERT_RP_INDEX, 1);

    clear_error();
    S.CONVERT_RP_NAME = "ION";  // an internal parameter is no conversion factor
    RPANALYS(deriv_used);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "NO RP DEFINITION CORRESPONDING TO CONVERT NAME:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "ION");

    clear_error();
    S.CONVERT_RP_NAME = "Q";
    RPANALYS(deriv_used);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "NO RP DEFINITION CORRESPONDING TO CONVERT NAME:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "Q");

    // An external name equal to an internal one is found first.
    set_refreshables({{"K1", "1"}, {"SIGMACi", "2"}, {"ION", "1"}, {"SIGMACi", "X"}, {"SIGMAMiCi", "X"}});
    clear_error();
    RPANALYS(deriv_used);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "AN RP APPEARS BOTH AS EXTERNAL AND INTERNAL:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "SIGMACi");

    // Without IONIC every parameter is external.
    P.IONIC = false;
    set_refreshables(ionic);
    clear_error();
    S.CONVERT_RP_NAME = "SIGMAMiCi";
    RPANALYS(deriv_used);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "");
    // SIGMAMiCi is the fourth definition and an ordinary one here.
    EXPECT_EQ(P.CONVERT_RP_INDEX, 4);
}

TEST_F(Refreshables, NoParameters) {
    set_refreshables({});
    // Entry 1 starts at -1 to show that RPANALYS resets it to 0 even with no definitions.
    deriv_used.allocate(1, 1, -1);
    RPANALYS(deriv_used);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "");
    EXPECT_EQ(deriv_used(1), 0);
    // With no parameters RP_ORDER stays unallocated, and RPVALUES then does nothing and reports no
    // error.
    EXPECT_FALSE(A.RP_ORDER.allocated());
    RPVALUES(0.0, std::vector<double>{1.0});
    EXPECT_EQ(S.RUN_ERROR_TEXT, "");

    S.CONVERT_RP_NAME = "K1";
    RPANALYS(deriv_used);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "NO RP DEFINITION CORRESPONDING TO CONVERT NAME:");
}

TEST_F(Refreshables, CompileFaultsAndDerivativeMarks) {
    // Y is not a species, so B fails to compile.
    set_refreshables({{"A", "1"}, {"B", "Y*2"}});
    RPANALYS(deriv_used);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "RP EXPRESSION ILLEGAL:");
    // The line is the definition as "<name=expr", and the column is 1-based within it: '<' 1, 'B'
    // 2, '=' 3, 'Y' 4.
    EXPECT_EQ(S.RUN_ERROR_LINE, "<B=Y*2");
    EXPECT_EQ(P.RUN_ERROR_COLUMN, 4);

    clear_error();
    set_refreshables({{"A", "X'*2"}});
    RPANALYS(deriv_used);
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    // X' reads the derivative of species 1, X.
    EXPECT_EQ(deriv_used(1), -1);
}

TEST_F(Refreshables, ValuesInOrder) {
    // B = TIME + X = 2 + 3 = 5, A = 2 B = 10, C = X' = 7 (the derivative the
    // right-hand side left in SELECTED_VALUES), D = A + C = 17.
    set_refreshables({{"A", "B*2"}, {"B", "TIME+X"}, {"C", "X'"}, {"D", "A+C"}});
    RPANALYS(deriv_used);
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    // No right-hand side runs here, so the derivative map and the selected values are set up by
    // hand for X' to read.
    A.RP_DERIV_MAP.allocate(1, 1, 1);
    A.SELECTED_VALUES.allocate(1, 1, 7.0);
    // TIME is 2 and the one species X is 3.
    RPVALUES(2.0, std::vector<double>{3.0});
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    EXPECT_DOUBLE_EQ(A.REFR_VALUES(1), 10.0);
    EXPECT_DOUBLE_EQ(A.REFR_VALUES(2), 5.0);
    EXPECT_DOUBLE_EQ(A.REFR_VALUES(3), 7.0);
    EXPECT_DOUBLE_EQ(A.REFR_VALUES(4), 17.0);
}

TEST_F(Refreshables, FirstFaultInEvaluationOrderIsReported) {
    // A uses B, so B is evaluated first and its fault is the one shown.
    set_refreshables({{"A", "B+1/0"}, {"B", "LN(0)"}});
    RPANALYS(deriv_used);
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    RPVALUES(0.0, std::vector<double>{1.0});
    EXPECT_EQ(S.RUN_ERROR_TEXT, "RP EXPRESSION FUNCTION HAS ILLEGAL ARGUMENT:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "<B=LN(0)");
    // Column 8 of "<B=LN(0)" is the closing parenthesis of the call.
    EXPECT_EQ(P.RUN_ERROR_COLUMN, 8);
}

TEST(RefreshablesFromACase, DefinitionsAsTheReaderStoresThem) {
    // K1 = 2*TEMP = 600 and K2 = K1 + KB = 601.5; K2 is defined first, so K1 must be evaluated
    // before it.
    ASSERT_EQ(read_case("$SYMBOLIC CONSTANTS\n#KB = 1.5\n$REFRESH\n<K2 = K1+KB\n<K1 = 2*TEMP\n$ENDDATA\n"), "");
    CASE_PARAMETERS.TEMP = 300.0;
    CASE_PARAMETERS.EXPR_VALID = true;
    FArray<int> deriv_used;
    RPANALYS(deriv_used);
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    // The case has no species, so the state vector is empty.
    RPVALUES(0.0, {});
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    EXPECT_DOUBLE_EQ(CASE_ARRAYS.REFR_VALUES(1), 601.5);
    EXPECT_DOUBLE_EQ(CASE_ARRAYS.REFR_VALUES(2), 600.0);
}

TEST(RefreshablesFromACase, IonicStrengthParameters) {
    // The generated definitions (longer than any name) compile and are
    // evaluated before their users. Concentrations H[+] 1e-3, OH[-] 2e-3,
    // SO4[--] 3e-3, HSO4[-] 4e-3 (water is left out):
    //   ION = (1e-3 + 2e-3 + 4 * 3e-3 + 4e-3)/2 = 9.5e-3, K = 2 ION = 0.019,
    //   SIGMACi = 0.01, SIGMAMiCi = 1e-3 + 17*2e-3 + 96*3e-3 + 97*4e-3 = 0.711.
    ASSERT_EQ(read_case("$SYMBOLIC CONSTANTS\n#MMH[+]=1\n#MMOH[-]=17\n#MMSO4[--]=96\n#MMHSO4[-]=97\n"
                        "$REFRESH\n<K=ION*2\n"
                        "$CHEMICAL\nRE1:H[+]+OH[-]=H2O;A=1.4E11\nRE2:SO4[--]+H[+]=HSO4[-];A=1\n"
                        "$MISCELL\nIONIC\n$ENDDATA\n"),
              "");
    const CaseArrays& A = CASE_ARRAYS;
    // K plus the three generated ionic parameters.
    ASSERT_EQ(CASE_PARAMETERS.N_REFRESHABLES, 4);
    CASE_PARAMETERS.EXPR_VALID = true;
    FArray<int> deriv_used;
    RPANALYS(deriv_used);
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    // K (1) uses ION (2), so ION comes first.
    EXPECT_EQ((std::vector<int>{A.RP_ORDER(1), A.RP_ORDER(2), A.RP_ORDER(3), A.RP_ORDER(4)}),
              (std::vector<int>{2, 1, 3, 4}));

    const std::vector<std::pair<std::string, double>> amounts = {
        {"H[+]", 1e-3}, {"OH[-]", 2e-3}, {"H2O", 55.0}, {"SO4[--]", 3e-3}, {"HSO4[-]", 4e-3}};
    // Species indices come from the reader, so each concentration is placed by matching its name;
    // unlisted entries stay 0.
    std::vector<double> y(static_cast<size_t>(CASE_PARAMETERS.N_EQUATIONS), 0.0);
    for (const auto& [name, c] : amounts)
        for (int j = 1; j <= CASE_PARAMETERS.N_SPECIES; ++j)
            if (A.SPECIES_NAMES(j) == name) y[static_cast<size_t>(j - 1)] = c;
    RPVALUES(0.0, y);
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    // Tolerances sit near the rounding error of each sum; SIGMAMiCi, the largest weighted sum,
    // gets a wider one.
    EXPECT_NEAR(A.REFR_VALUES(1), 0.019, 1e-17);
    EXPECT_NEAR(A.REFR_VALUES(2), 9.5e-3, 1e-17);
    EXPECT_NEAR(A.REFR_VALUES(3), 0.01, 1e-17);
    EXPECT_NEAR(A.REFR_VALUES(4), 0.711, 1e-15);
}

}  // namespace
}  // namespace velkaspor
