// The right-hand side and the Jacobian evaluated directly on the case data a
// run leaves behind, at states chosen by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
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
        // 1000 times beyond what the solver's tolerance makes of 0 (HCV 1 x 1E-15).
        {"total heat capacity below the solver's tolerance", "$CHEMICAL\nRE1:A=B;A=1,Q=1000\n$CONCENT\nCON(A)=1\n"
         "CON(B)=-1E-12\n$INTEGRA\nTEND=1\n$MISCELL\nHCV(B)=1\n",
         "HEAT PRODUCTION BUT NEGATIVE HEAT CAPACITY", "TOTAL HEAT CAPACITY =-1.00000E-12"},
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

// The time the report's error section names, -1 when it names none.
double error_time(const std::vector<std::string>& report) {
    const std::string when = " ERROR OCCURRED AT SIMULATION TIME T =";
    const auto at = std::find_if(report.begin(), report.end(),
                                 [&](const std::string& l) { return l.rfind(when, 0) == 0; });
    return at == report.end() ? -1.0 : std::stod(at->substr(when.size()));
}

// Regression: a total heat capacity no larger than the heat capacities
// times the solver's absolute tolerance (1E-15) counted as 0 and stopped
// the run with "HEAT PRODUCTION BUT ZERO HEAT CAPACITY", though the
// temperature's rate over it was finite and right.
TEST(RightHandSide, TinyHeatCapacityStillDrivesTheTemperature) {
    // RE1 makes heat Q k [A] and A alone carries a heat capacity (HCV 1):
    // dT/dt = 1 K/s however far A has fallen, to e-17 at t = 40 and to
    // e-43 at t = 100, or from a start already below the tolerance.
    const std::string fading = "$CHEMICAL\nRE1:A=B;A=1.0,Q=1.0\n$MISCELL\nHCV(A)=1.0\nTEMP=300\n";
    // RE1 makes heat 1000 e^-t from B while A, the only heat capacity,
    // falls as e^-10t by a reaction or an exchange equation: dT/dt =
    // 1000 e^9t, T(10) = 300 + 1000/9 (e^90 - 1) = 1.356E41 with A at 4E-44.
    const std::string heat = "$CHEMICAL\nRE1:B=C;A=1,Q=1000\n";
    const std::string tail = "$CONCENT\nCON(A)=1\nCON(B)=1\n$INTEGRA\nTEND=10\n$MISCELL\nHCV(A)=1\nTEMP=300\n";
    const double growing = 300.0 + 1000.0 / 9.0 * std::expm1(90.0);
    const struct {
        const char* what;
        std::string text;
        double temp;  // at the end time
        double rel;   // relative tolerance on it
    } cases[] = {
        {"fading with its heat, to t = 40", fading + "$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=40\n", 340.0, 1e-10},
        {"fading with its heat, to t = 100", fading + "$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=100\n", 400.0, 1e-10},
        {"fading with its heat from 5E-16", fading + "$CONCENT\nCON(A)=5E-16\n$INTEGRA\nTEND=40\n", 340.0, 1e-10},
        {"falling by a reaction under steady heat", heat + "RE2:A=D;A=10\n" + tail, growing, 1e-2},
        {"falling by an exchange equation under steady heat",
         heat + "RE2:A=D;A=1E-30\n$EXCHANG\nD(A)/DT=-10*A\n" + tail, growing, 1e-2},
    };
    for (const auto& c : cases) {
        TempDir dir;
        RecordingServices services;
        const auto run = testing::run_case_text(dir, c.text + "$ENDDATA\n", services);
        if (run.outcome != RunOutcome::Success) {
            ADD_FAILURE() << c.what << ": " << RUN_STRINGS.RUN_ERROR_TEXT << " " << RUN_STRINGS.RUN_ERROR_LINE
                          << " at t = " << error_time(run.report);
            continue;
        }
        const int temp = P.N_EQUATIONS;
        ASSERT_EQ(A.SPECIES_NAMES(temp), "TEMP") << c.what;
        EXPECT_NEAR(A.END_VALUES(temp), c.temp, c.rel * c.temp) << c.what;
    }
}

// A heat capacity at 0 while heat is made, or too small for the heat made
// to have a finite ratio to it, stops the run and names the total. Driven
// towards 0 under steady heat the temperature follows the heat for as long
// as it has a value; where it leaves the range of numbers, or the solver
// cannot go on, with the total at 0 as far as the solver can tell (within
// its absolute tolerance, 1E-15), the heat capacity is named as the cause.
TEST(RightHandSide, HeatCapacityWithoutARateStopsTheRun) {
    // RE1 makes heat all along; A alone has a heat capacity (HCV 1).
    const std::string heat = "$CHEMICAL\nRE1:B=C;A=1,Q=1000\n";
    const std::string tail = "$INTEGRA\nTEND=200\n$MISCELL\nHCV(A)=1\nTEMP=300\n$ENDDATA\n";
    const std::string both = "$CONCENT\nCON(A)=1\nCON(B)=1\n";
    const struct {
        const char* what;
        std::string text;
        const char* line;  // how the error's second line starts
        double at;         // the time the run stops
    } cases[] = {
        {"at the start", heat + "RE2:A=D;A=10\n$CONCENT\nCON(B)=1\n" + tail, "TOTAL HEAT CAPACITY = 0.00000E+00", 0.0},
        // 1E10 over 1E-320 is beyond the largest number.
        {"too small for the heat made", "$CHEMICAL\nRE1:B=C;A=1,Q=1E10\nRE2:A=D;A=1E-30\n"
         "$CONCENT\nCON(A)=1E-20\nCON(B)=1\n$INTEGRA\nTEND=1\n$MISCELL\nHCV(A)=1E-300\n$ENDDATA\n",
         "TOTAL HEAT CAPACITY = 9.99989-321", 0.0},
        // dA/dt = -1 empties A at t = 1, where T = 300 + 1000/e (Ei(1) - Ei(1 - t))
        // has no finite value: the solver cannot pass it.
        {"exchange equation reaching 0", heat + "RE2:A=D;A=1E-30\n$EXCHANG\nD(A)/DT=-1\n" + both + tail,
         "TOTAL HEAT CAPACITY =", 1.0},
        // A = e^-10t: T = 300 + 1000/9 (e^9t - 1) passes 1E100 at t = ln(9E97) / 9.
        {"reaction towards 0", heat + "RE2:A=D;A=10\n" + both + tail, "TOTAL HEAT CAPACITY =", std::log(9e97) / 9},
    };
    for (const auto& c : cases) {
        TempDir dir;
        RecordingServices services;
        const auto run = testing::run_case_text(dir, c.text, services);
        EXPECT_EQ(run.outcome, RunOutcome::Error) << c.what;
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "HEAT PRODUCTION BUT ZERO HEAT CAPACITY") << c.what;
        const std::string& line = RUN_STRINGS.RUN_ERROR_LINE;
        EXPECT_EQ(line.rfind(c.line, 0), 0u) << c.what << ": " << line;
        // The total named is 0 as far as the solver can tell.
        if (std::string(c.line) == "TOTAL HEAT CAPACITY =") {
            const double total = edit::read_real(line.substr(21)).value_or(-1.0);
            EXPECT_GE(total, 0.0) << c.what;
            EXPECT_LE(total, 1.0000000036274937e-15) << c.what;
        }
        // The report names the time of the last step the run completed.
        EXPECT_NEAR(error_time(run.report), c.at, 1e-3 * std::max(1.0, c.at)) << c.what;
    }
}

// Regression: a total heat capacity a hair below 0, within the solver's
// tolerance of it, stopped the run as a negative one; and a derivative
// evaluated only for output stopped it where the temperature had no rate.
TEST(RightHandSide, TemperatureRateAtATotalHeatCapacityNearZero) {
    // dA/dt = -2 A; the heat made, 2 A (Q 1), over the total A (HCV 1)
    // gives dT/dt = 2 K/s on either side of 0.
    run_case_ok("$CHEMICAL\nRE1:A=B;A=2,Q=1\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1E-12\n"
                "$MISCELL\nHCV(A)=1\nTEMP=300\n$ENDDATA\n");
    ASSERT_EQ(P.N_EQUATIONS, 3);
    for (const double a : {1e-20, -1e-20, -1e-16})
        EXPECT_EQ(rhs({a, 0.0, 300.0})[2], 2.0) << a;
    // For output alone a total below that, or at 0, leaves only the
    // temperature's rate without a value.
    for (const double a : {-1e-12, -1.0, 0.0}) {
        std::vector<double> y{a, 0.0, 300.0}, ydot(3);
        evaluate_f_for_output(3, 0.0, y.data(), ydot.data());
        EXPECT_EQ(ydot[0], -2 * a) << a;
        EXPECT_EQ(ydot[1], 2 * a) << a;
        EXPECT_TRUE(std::isnan(ydot[2])) << a << ": " << ydot[2];
        EXPECT_FALSE(error_pending()) << a << ": " << RUN_STRINGS.RUN_ERROR_TEXT;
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
