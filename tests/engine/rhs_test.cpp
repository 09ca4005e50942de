// The right-hand side and the Jacobian evaluated directly on the case data a
// run leaves behind, at states chosen by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "engine/rhs.h"
#include "output/worker.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

using testing::RecordingServices;
using testing::run_case_ok;
using testing::TempDir;

const CaseArrays& A = CASE_ARRAYS;
const CaseParameters& P = CASE_PARAMETERS;

std::vector<double> rhs(std::vector<double> y) {
    std::vector<double> ydot(y.size());
    EVALUATE_F(static_cast<int>(y.size()), 0.0, y.data(), ydot.data());
    return ydot;
}

// Column-major n x n Jacobian at y, after the right-hand side at the same y.
std::vector<double> jacobian(const std::vector<double>& y) {
    const int n = static_cast<int>(y.size());
    rhs(y);
    std::vector<double> pd(y.size() * y.size(), 0.0);
    JAC(n, 0.0, y.data(), 0, 0, pd.data(), n);
    return pd;
}

TEST(RightHandSide, RateConstantOfEachLaw) {
    // k = A T^B exp(-EA/(R T)) with R = 8.314472 J/(mol K), the default
    // when some EA is given; A is the number or the parameter <K (= 2).
    // Regression: an activation energy below 0 applied no factor, and B=,
    // EA= beside a parameter were ignored.
    struct Case {
        const char* items;
        const char* temp;
        double k;
    };
    const Case cases[] = {
        {"A=2,B=1", "300", 600.0},
        {"A=3,EA=8314.472", "1000", 3.0 * std::exp(-1.0)},
        // exp(+5000 / (8.314472 * 1000)) = exp(0.601361...) = 1.824...
        {"A=3,EA=-5000", "1000", 3.0 * std::exp(5000.0 / 8314.472)},
        {"A=3,B=-2,EA=-5000", "10", 0.03 * std::exp(5000.0 / 83.14472)},
        {"B=1,A=<K", "300", 600.0},
        {"EA=-8314.472,A=<K", "1000", 2.0 * std::exp(1.0)},
    };
    for (const Case& c : cases) {
        run_case_ok(std::string("$REFRESH\n<K=2\n$CHEMICAL\nRE1:A=B;") + c.items +
                    "\n$CONCENT\nCON(A)=1\n$MISCELL\nTEMP=" + c.temp + "\n$INTEGRA\nTEND=1E-12\n$ENDDATA\n");
        EXPECT_NEAR(A.REACTION_RATE_K(1), c.k, 1e-14 * c.k) << c.items;
        const bool has_ea = std::string(c.items).find("EA=") != std::string::npos;
        EXPECT_EQ(P.R, has_ea ? 8.314472 : 0.0) << c.items;
    }
}

// Regression: a rate table extrapolated below 0, or swinging below 0
// between its points, gave a negative rate constant and concentrations
// below 0 with exit 0; a temperature programme could go to 0 K or below;
// a total heat capacity below 0 let the temperature run backwards.
TEST(RightHandSide, ValuesNoRateLawCanTakeStopTheRun) {
    const std::string tail = "$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1\n$OUTPUTC\nPRINTS=2\n";
    // The parabola through (290, 1), (300, 0.5), (310, 0.1):
    //   k(T) = 1 - 0.05 (T - 290) + 0.0005 (T - 290)(T - 300); k(340) = -0.5.
    const std::string rising = "$TABULAR\nTABLE TEMP RE1\n290 1.0\n300 0.5\n310 0.1\n";
    // The cubic through (300, 1), (310, 0.01), (320, 0.01), (330, 1) is
    // -0.11375 + 0.00495 (T - 315)^2: below 0 at 315, between the points.
    const std::string dipping = "$TABULAR\nTABLE TEMP RE1\n300 1\n310 0.01\n320 0.01\n330 1\n";
    const struct {
        const char* what;
        std::string text;
        const char* error;
        const char* line;
    } cases[] = {
        {"table past its end", "$CHEMICAL\nRE1:A=B;A=TABLE\n" + tail + "$MISCELL\nTEMP=340\n" + rising,
         "TABLE ERROR: NEGATIVE RATE CONSTANT AT TEMP = 3.40000E+02 FROM THE RATE TABLE OF:", "RE1:A=B;A=TABLE"},
        {"table between its points", "$CHEMICAL\nRE1:A=B;A=TABLE\n" + tail + "$MISCELL\nTEMP=315\n" + dipping,
         "TABLE ERROR: NEGATIVE RATE CONSTANT AT TEMP = 3.15000E+02 FROM THE RATE TABLE OF:", "RE1:A=B;A=TABLE"},
        {"programme at 0 K", "$CHEMICAL\nRE1:A=B;A=1,EA=1000\n" + tail +
         "$MISCELL\nTABLE TIME TEMP\n$TABULAR\nTABLE TIME TEMP\n0 0\n1 300\n",
         "TABLE ERROR: TEMPERATURE NOT ABOVE 0 K AT TIME = 0.00000E+00 FROM:", "TABLE TIME TEMP"},
        {"total heat capacity below 0", "$CHEMICAL\nRE1:A=B;A=1,Q=1000\n$CONCENT\nCON(A)=1\nCON(B)=-2\n"
         "$INTEGRA\nTEND=1\n$MISCELL\nHCV(A)=1\nHCV(B)=1\n",
         "HEAT PRODUCTION BUT NEGATIVE HEAT CAPACITY", "TOTAL HEAT CAPACITY =-1.00000E+00"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        RecordingServices services;
        const auto run = testing::run_case_text(dir, c.text + "$ENDDATA\n", services);
        EXPECT_EQ(run.outcome, RunOutcome::Error) << c.what;
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, c.error) << c.what;
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_LINE, c.line) << c.what;
    }
    // Above 0 the table is extrapolated as before: k(280) = 1 + 0.5 + 0.1.
    run_case_ok("$CHEMICAL\nRE1:A=B;A=TABLE\n" + tail + "$MISCELL\nTEMP=280\n" + rising + "$ENDDATA\n");
    EXPECT_NEAR(A.REACTION_RATE_K(1), 1.6, 1e-12);
}

// Regression: a heat capacity driven to 0 during the run stopped with
// "INTEGRATION FAILURE: STEP SIZE UNDERFLOW" (an exchange equation) or an
// overflow of TEMP (a reaction) instead of naming the heat capacity.
TEST(RightHandSide, HeatCapacityFallingToZeroIsNamed) {
    // RE1 makes heat all along; A alone has a heat capacity (HCV 1), and
    // the total counts as 0 once A is within the solver's absolute
    // tolerance of it, 1E-15: at t = 1 for dA/dt = -1 and at
    // t = ln(1E15) / 10 = 3.4539 for dA/dt = -10 A.
    const std::string heat = "$CHEMICAL\nRE1:B=C;A=1,Q=1000\n";
    const std::string tail = "$INTEGRA\nTEND=200\n$MISCELL\nHCV(A)=1\n$ENDDATA\n";
    const std::string both = "$CONCENT\nCON(A)=1\nCON(B)=1\n";
    const struct {
        const char* what;
        std::string text;
        double at;  // the time the total reaches 0
    } cases[] = {
        {"exchange equation reaching 0", heat + "RE2:A=D;A=1E-30\n$EXCHANG\nD(A)/DT=-1\n" + both + tail, 1.0},
        {"exchange equation towards 0", heat + "RE2:A=D;A=1E-30\n$EXCHANG\nD(A)/DT=-10*A\n" + both + tail,
         std::log(1e15) / 10},
        {"reaction", heat + "RE2:A=D;A=10\n" + both + tail, std::log(1e15) / 10},
        {"at the start", heat + "RE2:A=D;A=10\n$CONCENT\nCON(B)=1\n" + tail, 0.0},
    };
    for (const auto& c : cases) {
        TempDir dir;
        RecordingServices services;
        const auto run = testing::run_case_text(dir, c.text, services);
        EXPECT_EQ(run.outcome, RunOutcome::Error) << c.what;
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "HEAT PRODUCTION BUT ZERO HEAT CAPACITY") << c.what;
        const std::string& line = RUN_STRINGS.RUN_ERROR_LINE;
        ASSERT_EQ(line.substr(0, 21), "TOTAL HEAT CAPACITY =") << c.what;
        const double total = std::stod(line.substr(21));
        EXPECT_GE(total, 0.0) << c.what;
        EXPECT_LE(total, 1.0000000036274937e-15) << c.what;
        const std::string when = " ERROR OCCURRED AT SIMULATION TIME T =";
        const auto at = std::find_if(run.report.begin(), run.report.end(),
                                     [&](const std::string& l) { return l.rfind(when, 0) == 0; });
        ASSERT_NE(at, run.report.end()) << c.what;
        EXPECT_NEAR(std::stod(at->substr(when.size())), c.at, 1e-3) << c.what;
    }
}

TEST(RightHandSide, SecondOrderTermsAndTheirJacobian) {
    // 2*A=B with k at Y(A) = 3: dA/dt = -2 k 9, dB/dt = k 9; dA'/dA = -2 k 2 3.
    run_case_ok("$CHEMICAL\nRE1:2*A=B;A=5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1E-12\n$ENDDATA\n");
    ASSERT_EQ(P.N_EQUATIONS, 2);
    const auto ydot = rhs({3.0, 0.0});
    EXPECT_EQ(ydot[0], -2 * 5.0 * 9);
    EXPECT_EQ(ydot[1], 5.0 * 9);
    const auto pd = jacobian({3.0, 0.0});
    EXPECT_EQ(pd[0], -2 * 5.0 * 2 * 3);  // (A, A)
    EXPECT_EQ(pd[1], 5.0 * 2 * 3);       // (B, A)
    EXPECT_EQ(pd[2], 0.0);
    EXPECT_EQ(pd[3], 0.0);
}

TEST(RightHandSide, KineticTermMultipliesLeftToRight) {
    // Regression: the two concentrations were multiplied first, which rounds
    // differently: at k = 7E9, A = 1.1E-5, B = 1.1E-4, (-k A) B = -8.47 while
    // -k (A B) = -8.469999999999999.
    run_case_ok("$CHEMICAL\nRE1:A+B=C;A=7E9\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1E-12\n$ENDDATA\n");
    const double k = 7e9, a = 1.1e-5, b = 1.1e-4;
    const auto ydot = rhs({a, b, 0.0});
    EXPECT_EQ(ydot[0], -1 * k * a * b);
    EXPECT_EQ(ydot[1], -1 * k * a * b);
    EXPECT_EQ(ydot[2], 1 * k * a * b);
}

}  // namespace
}  // namespace velkaspor
