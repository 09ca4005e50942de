// The result tables of integrated runs: a case is run by the engine, then its
// tables are written from the result arrays the run left behind.
#include "output/report_tables.h"

#include <gtest/gtest.h>

#include "output/report_fixture.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

using testing::RecordingServices;
using testing::report_of;
using testing::run_case_ok;
using testing::TempDir;
const CaseParameters& P = CASE_PARAMETERS;
const CaseArrays& A = CASE_ARRAYS;

using Lines = std::vector<std::string>;

// A -> B with k = 0.5 1/s from A = 1: A = exp(-t/2), B = 1 - A, A' = -A/2.
// EPS = 1E-9 leaves the five printed digits exact (none of the values lies
// near a rounding boundary): exp(-0.5) = 0.606531, exp(-1) = 0.367879.
const std::string DECAY_CASE =
    "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n"
    "$REFRESH\n<K1 = 2*A\n<RATE = 0-A'\n"
    "$INTEGRA\nTEND=2\nEPS=1E-9\n$OUTPUTC\nPRINTS=2\n";

TEST(ResultTables, SpeciesDerivativesAndRefreshables) {
    run_case_ok(DECAY_CASE + "DERIVATIVE(A)\n$ENDDATA\n");
    // The run has written these tables once already; they are written again
    // here on their own, from the result arrays it left.
    // RATE reads the derivative of the state printed beside it, so the
    // right-hand side is evaluated at every output time before the table.
    const Lines expected = {
        "",
        "",
        " ======== OUTPUT TABLES: CHEMICAL AND OTHER SPECIES ========",
        "",
        " RESULT TABLE",
        " ------------",
        "     TIME         A           B",
        "  0.0000E+00  1.0000E+00  0.0000E+00",
        "  1.0000E+00  6.0653E-01  3.9347E-01",
        "  2.0000E+00  3.6788E-01  6.3212E-01",
        "",
        "",
        " =============== OUTPUT TABLES: DERIVATIVES ================",
        "",
        " DERIVATIVE TABLE",
        " ----------------",
        "     TIME         A",
        "  0.0000E+00 -5.0000E-01",
        "  1.0000E+00 -3.0327E-01",
        "  2.0000E+00 -1.8394E-01",
        "",
        "",
        " =============== OUTPUT TABLES: REFRESHABLES ===============",
        "",
        " RP TABLE",
        " --------",
        "     TIME         K1         RATE",
        "  0.0000E+00  2.0000E+00  5.0000E-01",
        "  1.0000E+00  1.2131E+00  3.0327E-01",
        "  2.0000E+00  7.3576E-01  1.8394E-01",
    };
    EXPECT_EQ(report_of(RESULTS), expected);
    EXPECT_FALSE(error_pending());
    // The absent lists became the full lists.
    ASSERT_EQ(P.N_PRINTONLY, 2);
    EXPECT_EQ(A.PRINTONLY_LINES(1), "A");
    EXPECT_EQ(A.PRINTONLY_LINES(2), "B");
    ASSERT_EQ(P.N_PRINTONLY_RP, 2);
    EXPECT_EQ(A.PRINTONLY_RP_LINES(2), "RATE");
}

TEST(ResultTables, PrintOnlyListsAndEmptyList) {
    run_case_ok(DECAY_CASE + "PRINTONLY(B)\nPRINTONLY_RP()\n$ENDDATA\n");
    const Lines expected = {
        "",
        "",
        " ======== OUTPUT TABLES: CHEMICAL AND OTHER SPECIES ========",
        "",
        " RESULT TABLE",
        " ------------",
        "     TIME         B",
        "  0.0000E+00  0.0000E+00",
        "  1.0000E+00  3.9347E-01",
        "  2.0000E+00  6.3212E-01",
        "",
        "",
        // An empty PRINTONLY_RP() leaves the heading alone.
        " =============== OUTPUT TABLES: REFRESHABLES ===============",
    };
    EXPECT_EQ(report_of(RESULTS), expected);
    EXPECT_EQ(P.N_PRINTONLY, 1);
    EXPECT_EQ(P.N_PRINTONLY_RP, 0);
}

TEST(ResultTables, WithoutEquationsOnlyTheRefreshables) {
    run_case_ok("$REFRESH\n<TWICE = 2*TIME\n$INTEGRA\nTEND=5\n$OUTPUTC\nPRINTS=2\n$ENDDATA\n");
    ASSERT_EQ(P.N_EQUATIONS, 0);
    const Lines expected = {
        "",
        "",
        " =============== OUTPUT TABLES: REFRESHABLES ===============",
        "",
        " RP TABLE",
        " --------",
        "     TIME       TWICE",
        "  0.0000E+00  0.0000E+00",
        "  2.5000E+00  5.0000E+00",
        "  5.0000E+00  1.0000E+01",
    };
    EXPECT_EQ(report_of(RESULTS), expected);
}

}  // namespace
}  // namespace velkaspor
