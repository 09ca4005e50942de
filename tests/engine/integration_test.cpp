// Runs of small cases whose solutions are known in closed form. The solver's
// relative tolerance is EPS = 1E-9; a correct integration is then accurate to
// well within 1E-6 relative over these runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "output/worker.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

using testing::RecordingServices;
using testing::run_case_ok;
using testing::TempDir;

const CaseArrays& A = CASE_ARRAYS;
const CaseParameters& P = CASE_PARAMETERS;
constexpr double CONVERT_GY = 1.0364268652044064e-07;  // mol/J per molecule/100 eV

// Value of species s at output column j.
double out(int s, int j) { return A.OUTPUT_VALUES(s, j); }

void expect_rel(double actual, double expected, double tol, const std::string& what) {
    EXPECT_NEAR(actual, expected, tol * std::fabs(expected)) << what;
}

TEST(Integration, FirstOrderDecay) {
    // A -> B with k = 0.5 1/s: A = exp(-k t), B = 1 - A.
    run_case_ok("$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n"
           "$INTEGRA\nTEND=10\nEPS=1E-9\n$OUTPUTC\nPRINTS=10\n$ENDDATA\n");
    ASSERT_EQ(P.N_SPECIES, 2);
    for (int j = 0; j <= 10; ++j) {
        const double t = j;
        EXPECT_EQ(A.OUTPUT_VALUES(0, j), t);
        expect_rel(out(1, j), std::exp(-0.5 * t), 1e-6, "A at " + std::to_string(t));
        expect_rel(out(2, j), 1 - std::exp(-0.5 * t), 1e-6, "B at " + std::to_string(t));
    }
}

TEST(Integration, SecondOrderRecombination) {
    // 2A -> B with k: dA/dt = -2 k A^2, A = A0 / (1 + 2 k A0 t); both spellings.
    for (const char* reaction : {"RE1:2*A=B;A=5E9", "RE1:A+A=B;A=5E9"}) {
        run_case_ok(std::string("$CHEMICAL\n") + reaction +
               "\n$CONCENT\nCON(A)=1E-5\n$INTEGRA\nTEND=1E-3\nEPS=1E-9\n$OUTPUTC\nPRINTS=4\n$ENDDATA\n");
        for (int j = 0; j <= 4; ++j) {
            const double t = A.OUTPUT_VALUES(0, j);
            const double a = 1e-5 / (1 + 2 * 5e9 * 1e-5 * t);
            expect_rel(out(1, j), a, 1e-6, reaction);
            expect_rel(out(2, j), (1e-5 - a) / 2, 1e-6, reaction);
        }
    }
}

TEST(Integration, MixedSecondOrderWithUnequalStarts) {
    // A + B -> C: with D = B0 - A0, A = D A0 / (B0 exp(k D t) - A0).
    const double a0 = 1e-3, b0 = 3e-3, k = 1e3, d = b0 - a0;
    run_case_ok("$CHEMICAL\nRE1:A+B=C;A=1E3\n$CONCENT\nCON(A)=1E-3\nCON(B)=3E-3\n"
           "$INTEGRA\nTEND=2\nEPS=1E-9\n$OUTPUTC\nPRINTS=8\n$ENDDATA\n");
    for (int j = 0; j <= 8; ++j) {
        const double t = A.OUTPUT_VALUES(0, j);
        const double a = d * a0 / (b0 * std::exp(k * d * t) - a0);
        expect_rel(out(1, j), a, 1e-6, "A");
        expect_rel(out(2, j), a + d, 1e-6, "B");
        expect_rel(out(3, j), a0 - a, 1e-6, "C");
    }
}

TEST(Integration, ConstantIrradiationReachesSteadyState) {
    // One pulse over the whole run: production P = G * CONVERT * dose rate,
    // loss k A; A = P/k (1 - exp(-k t)) -> P/k.
    const double g = 2.7, rate = 0.1, k = 2.0;  // dose rate 0.1 Gy/s
    const double p = g * CONVERT_GY * rate;
    run_case_ok("$CHEMICAL\nRE1:A=B;A=2\n$IRRADIA\nG(A)=2.7\nTOTALDOSE=1\nRADTIME=10\n"
           "$INTEGRA\nTEND=10\nEPS=1E-9\n$OUTPUTC\nPRINTS=5\nRADPRS=5\n$ENDDATA\n");
    EXPECT_EQ(P.NRR, 1);
    for (int j = 1; j <= 5; ++j) {
        const double t = A.OUTPUT_VALUES(0, j);
        expect_rel(out(1, j), p / k * (1 - std::exp(-k * t)), 1e-6, "A");
    }
    expect_rel(out(1, 5), p / k, 1e-8, "steady state");
}

TEST(Integration, PulseFollowedByDecay) {
    // A pulse of 1E-6 s delivering 10 Gy, then first-order decay.
    const double k = 1e3, tp = 1e-6;
    const double p = 2.7 * CONVERT_GY * 10 / tp;
    const double at_end = p / k * (1 - std::exp(-k * tp));
    run_case_ok("$CHEMICAL\nRE1:A=B;A=1E3\n$IRRADIA\nG(A)=2.7\nTOTALDOSE=10\nRADTIME=1E-6\n"
           "$INTEGRA\nTEND=5E-3\nEPS=1E-9\n$OUTPUTC\nPRINTS=6\nRADPRS=1\n$ENDDATA\n");
    expect_rel(out(1, 1), at_end, 1e-6, "end of the pulse");
    for (int j = 2; j <= 6; ++j) {
        const double t = A.OUTPUT_VALUES(0, j);
        expect_rel(out(1, j), at_end * std::exp(-k * (t - tp)), 1e-6, "after the pulse");
    }
}

// Regression: the parameter table and the plot rows evaluated the
// right-hand side after the run, with the pulse off, so a parameter reading
// a derivative lost the yield term inside a pulse (at t = 0.5: -0.64731
// beside the derivative table's -0.54367).
TEST(Integration, ParametersInsideAPulseReadTheDerivativesOfThePulse) {
    // One pulse of 1 s: yield rate p = G CONVERT DOSE / RADTIME
    //   = 1 * 1.0364268652044064e-07 mol/J * 1E6 Gy / 1 s = 0.10364 mol/(dm3 s),
    // dA/dt = p - A inside the pulse and -A after it; <DA = A' follows it.
    TempDir dir;
    RecordingServices services;
    const auto run = testing::run_case_text(
        dir,
        "$REFRESH\n<DA = A'\n$CHEMICAL\nRE1:A=B;A=1.0\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=2\nEPS=1E-9\n"
        "$OUTPUTC\nPRINTS=4\nRADPRS=2\nDERIVATIVE(A)\n$IRRADIA\nG(A)=1\nTOTALDOSE=1E6\nNRR=1\nRADTIME=1\n"
        "$GRAPHIC\nPE1:DA\nPE2:A'\nMAXPLOTSTEPS=20\n$ENDDATA\n",
        services);
    ASSERT_EQ(run.outcome, RunOutcome::Success) << RUN_STRINGS.RUN_ERROR_TEXT;
    const double p = CONVERT_GY * 1e6;
    // A(0.5) = p + (1 - p) exp(-0.5); the pulse's end (t = 1) belongs to it.
    expect_rel(A.DERIV_TABLE(1, 1), p - (p + (1 - p) * std::exp(-0.5)), 1e-6, "A' at 0.5");
    // The two tables of the report list the same numbers.
    auto rows_under = [&](const std::string& title) {
        const auto at = std::find(run.report.begin(), run.report.end(), " " + title);
        EXPECT_NE(at, run.report.end()) << title;
        return std::vector<std::string>(at + 3, at + 8);  // title, underline, heading, then 5 rows
    };
    EXPECT_EQ(rows_under("RP TABLE"), rows_under("DERIVATIVE TABLE"));
    // So do the two plot expressions in every row, inside the pulse as after it.
    for (int i = 0; i <= P.N_STORED_POINTS; ++i)
        expect_rel(A.GRAPH_DATA(i, 1), A.GRAPH_DATA(i, 2), 1e-12, "row " + std::to_string(i));
}

// Regression: the evaluations for the derivative table and the plotted
// derivatives left their parameters and derivatives for the next solver call
// to read, so runs that differ only in what they print ended up to 170 times
// EPS apart.
TEST(Integration, WhatIsPrintedDoesNotMoveTheSolution) {
    // A -> B with k = 2 and B -> C with k = <KD = 1 + 0.5 B', a rate that
    // reads a derivative.
    auto end_state = [](const std::string& output, const std::string& graphics) {
        run_case_ok("$REFRESH\n<KD = 1.0 + 0.5*B'\n$CHEMICAL\nRE1:A=B;A=2.0\nRE2:B=C;A=<KD\n$CONCENT\nCON(A)=1\n"
                    "$INTEGRA\nTEND=5\nEPS=1.0E-8\n$OUTPUTC\n" + output + "$GRAPHIC\nPE1:B\n" + graphics +
                    "$ENDDATA\n");
        std::vector<double> values;
        for (int i = A.END_VALUES.lbound(); i <= A.END_VALUES.ubound(); ++i) values.push_back(A.END_VALUES(i));
        return values;
    };
    const std::vector<double> plain = end_state("PRINTS=5\n", "");
    ASSERT_EQ(plain.size(), 4u);
    // The solver passes the output times and interpolates back to them, so
    // it takes the same steps whatever is printed, and the end state is the
    // same to the last bit.
    const struct {
        const char* what;
        const char* output;
        const char* graphics;
    } variants[] = {
        {"a derivative table", "PRINTS=5\nDERIVATIVE(B)\n", ""},
        {"a plotted derivative", "PRINTS=5\n", "PE2:B'\n"},
        {"ten times the output times with a derivative table", "PRINTS=50\nDERIVATIVE(B)\n", ""},
        {"both", "PRINTS=5\nDERIVATIVE(B,A)\n", "PE2:B'\nPE3:A'\n"},
    };
    for (const auto& v : variants) EXPECT_EQ(end_state(v.output, v.graphics), plain) << v.what;

    // The derivative table still shows the derivatives at its times and
    // states: A' = -2 A exactly, and B' = 2 A - KD B with KD = 1 + 0.5 B',
    // so B' = (2 A - B) / (1 + 0.5 B), up to the parameter's reading the
    // derivative of the solver's last evaluation, at most a step later.
    end_state("PRINTS=5\nDERIVATIVE(A,B)\n", "");
    for (int j = 0; j <= 5; ++j) {
        const std::string at = " at " + std::to_string(A.OUTPUT_VALUES(0, j));
        EXPECT_EQ(A.DERIV_TABLE(1, j), -2.0 * out(1, j)) << "A'" << at;
        expect_rel(A.DERIV_TABLE(2, j), (2 * out(1, j) - out(2, j)) / (1 + 0.5 * out(2, j)), 1e-3, "B'" + at);
    }
}

TEST(Integration, ArrheniusAndTemperatureExponent) {
    // k = A T^B exp(-EA/(R T)) at T = 350 K with R = 8.314472.
    const double k = 1e6 * std::pow(350.0, 0.5) * std::exp(-40000.0 / (8.314472 * 350.0));
    run_case_ok("$CHEMICAL\nRE1:A=B;A=1E6,B=0.5,EA=40000\n$CONCENT\nCON(A)=1\n$MISCELL\nTEMP=350\n"
           "$INTEGRA\nTEND=1\nEPS=1E-9\n$OUTPUTC\nPRINTS=2\n$ENDDATA\n");
    EXPECT_EQ(P.R, 8.314472);
    expect_rel(A.REACTION_RATE_K(1), k, 1e-14, "rate constant");
    expect_rel(out(1, 2), std::exp(-k), 1e-6, "A at 1 s");
}

TEST(Integration, RateFromRefreshableParameter) {
    run_case_ok("$REFRESH\n<K=2*0.25\n$CHEMICAL\nRE1:A=B;A=<K\n$CONCENT\nCON(A)=1\n"
           "$INTEGRA\nTEND=4\nEPS=1E-9\n$OUTPUTC\nPRINTS=4\n$ENDDATA\n");
    for (int j = 0; j <= 4; ++j) expect_rel(out(1, j), std::exp(-0.5 * j), 1e-6, "A");
}

TEST(Integration, ExchangeEquation) {
    // Gas exchange towards saturation: dO2/dt = kla (S - O2).
    const double kla = 0.3, s = 2.5e-4, o0 = 1e-5;
    run_case_ok("$EXCHANG\nD(O2)/DT=0.3*(2.5E-4-O2)\n$CONCENT\nCON(O2)=1E-5\n"
           "$INTEGRA\nTEND=10\nEPS=1E-9\n$OUTPUTC\nPRINTS=5\n$ENDDATA\n");
    for (int j = 0; j <= 5; ++j) {
        const double t = A.OUTPUT_VALUES(0, j);
        expect_rel(out(1, j), s + (o0 - s) * std::exp(-kla * t), 1e-6, "O2");
    }
}

TEST(Integration, IsotopeDoseDecaysWithItsSource) {
    // A decaying source of 2 Gy/s gamma at the start, lambda = 0.1 1/s:
    // dA/dt = G CONVERT 2 exp(-lambda t), A = G CONVERT 2 / lambda (1 - exp(-lambda t)).
    const double g = 2.0, lambda = 0.1, d0 = 2.0;
    run_case_ok("$EXCHANG\nD(A)/DT=0\n$ISOTOPES\nNR1:X=Y;K=0.1,DG=2\nACTIVITY(X)=1E6\nGG(A)=2\n"
           "$INTEGRA\nTEND=20\nEPS=1E-9\n$OUTPUTC\nPRINTS=4\n$ENDDATA\n");
    for (int j = 1; j <= 4; ++j) {
        const double t = A.OUTPUT_VALUES(0, j);
        expect_rel(out(1, j), g * CONVERT_GY * d0 / lambda * (1 - std::exp(-lambda * t)), 1e-6, "A");
    }
}

TEST(Integration, PulseTrainWithoutGaps) {
    // Three back-to-back pulses are one constant dose rate over 0.3 s; the
    // boundaries that coincide only up to rounding must not stall the solver.
    const double g = 1.0, dose = 3.0, k = 10.0;
    const double p = g * CONVERT_GY * dose / 0.3;
    run_case_ok("$CHEMICAL\nRE1:A=B;A=10\n$IRRADIA\nG(A)=1\nTOTALDOSE=3\nNRR=3\nRADTIME=0.1\nTTRAIN=0.3\n"
           "$INTEGRA\nTSTART=0.7\nTEND=1.5\nEPS=1E-9\n$OUTPUTC\nPRINTS=2\nRADPRS=1\n$ENDDATA\n");
    const double at_end = p / k * (1 - std::exp(-k * 0.3));
    expect_rel(out(1, 1), at_end, 1e-6, "end of the train");
    expect_rel(out(1, 2), at_end * std::exp(-k * 0.5), 1e-6, "decay after the train");
}

// Plot points are stored only where a step ends in a later bin, so the end
// of the run is not always one of them; the end state is kept apart.
TEST(Integration, EndStateIsKeptApartFromThePlotPoints) {
    run_case_ok("$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=3\nEPS=1E-9\n$GRAPHIC\nMAXPLOTSTEPS=7\n$ENDDATA\n");
    ASSERT_GT(P.N_STORED_POINTS, 0);
    EXPECT_LE(P.N_STORED_POINTS, 7);
    EXPECT_LE(A.PLOT_STEP_VALUES(P.N_STORED_POINTS, 0), 3.0);
    for (int s = 1; s < P.N_STORED_POINTS; ++s)
        EXPECT_LT(A.PLOT_STEP_VALUES(s, 0), A.PLOT_STEP_VALUES(s + 1, 0));
    EXPECT_EQ(A.END_VALUES(0), 3.0);
    expect_rel(A.END_VALUES(1), std::exp(-1.5), 1e-6, "A at TEND");
}

// The plot arrays start small and grow as rows are stored: every row of a
// run that fills all MAXPLOTSTEPS bins keeps its time and values.
TEST(Integration, PlotRowsKeepTheirValuesAsTheArraysGrow) {
    run_case_ok("$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=3\nEPS=1E-9\nHMAX=1E-3\n$ENDDATA\n");
    ASSERT_GT(P.N_STORED_POINTS, 1000);
    EXPECT_LE(P.N_STORED_POINTS, P.MAXPLOTSTEPS);
    for (int s = 1; s <= P.N_STORED_POINTS; ++s) {
        const double t = A.PLOT_STEP_VALUES(s, 0);
        ASSERT_LT(A.PLOT_STEP_VALUES(s - 1, 0), t) << "row " << s;
        expect_rel(A.PLOT_STEP_VALUES(s, 1), std::exp(-0.5 * t), 1e-6, "A in row " + std::to_string(s));
        expect_rel(A.PLOT_STEP_VALUES(s, 2), 1 - std::exp(-0.5 * t), 1e-6, "B in row " + std::to_string(s));
    }
}

// Regression: (TEND - TSTART)/D rounds just below MAXPLOTSTEPS for TEND =
// 0.9 and 50 bins (and for 0.01 and 500), so the step ending at TEND fell in
// a bin already stored and the plot table ended short of TEND (at 0.88241).
// The last row is the state at the end time, also when every bin is stored.
TEST(Integration, ThePlotRowsEndWithTheStateAtTheEndTime) {
    const struct {
        const char* rate;
        const char* times;
        int bins;
        double tend, k;
    } cases[] = {
        {"1", "TEND=0.9\nHMAX=1.0E-3", 50, 0.9, 1.0},
        {"500", "TEND=0.01\nHMAX=1E-6", 500, 0.01, 500.0},
        {"1", "TEND=1\nHMAX=1.0E-3", 50, 1.0, 1.0},
        {"1", "TEND=0.9\nHMAX=1.0E-3", 2048, 0.9, 1.0},  // not every bin gets a step
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.times) + " bins " + std::to_string(c.bins);
        run_case_ok(std::string("$CHEMICAL\nRE1:A=B;A=") + c.rate + "\n$CONCENT\nCON(A)=1\n$INTEGRA\n" + c.times +
                    "\n$GRAPHIC\nPE1:A\nMAXPLOTSTEPS=" + std::to_string(c.bins) + "\n$ENDDATA\n");
        const int n = P.N_STORED_POINTS;
        ASSERT_GT(n, 1) << what;
        EXPECT_LE(n, c.bins) << what;
        for (int s = 1; s <= n; ++s) ASSERT_LT(A.PLOT_STEP_VALUES(s - 1, 0), A.PLOT_STEP_VALUES(s, 0)) << what;
        EXPECT_EQ(A.PLOT_STEP_VALUES(n, 0), c.tend) << what;
        // A = exp(-k t) at the end time, in the plot rows and the graph data.
        expect_rel(A.PLOT_STEP_VALUES(n, 1), std::exp(-c.k * c.tend), 1e-4, what);
        EXPECT_EQ(A.GRAPH_DATA(n, 0), c.tend) << what;
        EXPECT_EQ(A.GRAPH_DATA(n, 1), A.PLOT_STEP_VALUES(n, 1)) << what;
    }
}

TEST(Integration, TinyValuesAreStoredAsZero) {
    run_case_ok("$CHEMICAL\nRE1:A=B;A=1\n$CONCENT\nCON(A)=1E-120\nCON(B)=1\n$INTEGRA\nTEND=1\n$OUTPUTC\nPRINTS=1\n$ENDDATA\n");
    EXPECT_EQ(out(1, 0), 1e-120);  // the start column keeps the value given
    EXPECT_EQ(out(1, 1), 0.0);
    EXPECT_EQ(A.PLOT_STEP_VALUES(P.N_STORED_POINTS, 1), 0.0);
}

TEST(Integration, OutputCommandNamesAreChecked) {
    TempDir dir;
    RecordingServices services;
    auto run = testing::run_case_text(dir,
                                      "$CHEMICAL\nRE1:A=B;A=1\n$INTEGRA\nTEND=1\n$OUTPUTC\nPRINTONLY(a)\n$ENDDATA\n",
                                      services);
    EXPECT_EQ(run.outcome, RunOutcome::Error);
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "UNKNOWN OR MISSING SPECIES IN PRINTONLY COMMAND:");
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_LINE, "a");
}

TEST(Integration, EvaluatorErrorEndsTheRunWithItsTime) {
    TempDir dir;
    RecordingServices services;
    auto run = testing::run_case_text(
        dir, "$REFRESH\n<K=LN(A-2)\n$CHEMICAL\nRE1:A=B;A=<K\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1\n$ENDDATA\n", services);
    EXPECT_EQ(run.outcome, RunOutcome::Error);
    ASSERT_GE(run.report.size(), 2u);
    EXPECT_EQ(run.report.back(), " ERROR OCCURRED AT SIMULATION TIME T =  0.00000000E+00");
    EXPECT_NE(RUN_STRINGS.RUN_ERROR_TEXT.find("RP"), std::string::npos);
}

// The stop is requested from another thread while the run waits in its
// progress report, so the test does not depend on timing.
class StoppingServices : public RecordingServices {
public:
    std::mutex m;
    std::condition_variable cv;
    bool reported = false, stopped = false;
    void progress(int, int) override {
        std::unique_lock lock(m);
        if (stopped) return;
        reported = true;
        cv.notify_all();
        cv.wait(lock, [&] { return stopped; });
    }
};

TEST(Integration, StopRequestedFromAnotherThread) {
    TempDir dir;
    StoppingServices services;
    const std::string path = dir.file("stop.vkc");
    testing::write_file(path, "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=100\n$ENDDATA\n");
    set_engine_services(&services);
    STOP_REQUESTED = false;
    RunOutcome outcome = RunOutcome::Success;
    std::thread worker([&] { outcome = run_case(path); });
    {
        std::unique_lock lock(services.m);
        services.cv.wait(lock, [&] { return services.reported; });
        STOP_REQUESTED = true;
        services.stopped = true;
        services.cv.notify_all();
    }
    worker.join();
    set_engine_services(nullptr);
    EXPECT_EQ(outcome, RunOutcome::Error);
    auto report = testing::read_lines(report_path_for(path));
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[report.size() - 3], " Calculation stopped by user");
}

TEST(Integration, PulseSchedulePassesEveryBoundary) {
    // NRR 2, RADTIME 1, TTRAIN 5: pulses [0,1] and [4,5]; dA/dt = P during them.
    run_case_ok("$EXCHANG\nD(A)/DT=0\n$IRRADIA\nG(A)=1\nTOTALDOSE=2\nNRR=2\nRADTIME=1\nTTRAIN=5\n"
           "$INTEGRA\nTEND=10\nEPS=1E-9\n$OUTPUTC\nPRINTS=10\nRADPRS=5\n$ENDDATA\n");
    const double p = CONVERT_GY * 1.0;  // 1 Gy per pulse over 1 s
    const double expected[] = {0, p, p, p, p, 2 * p, 2 * p};
    for (int j = 0; j <= 5; ++j) expect_rel(out(1, j), expected[j], 1e-9, "after " + std::to_string(j));
    expect_rel(out(1, 10), 2 * p, 1e-9, "at the end");
}


TEST(Integration, ShortPulsesLateInTheRunDeliverTheirDose) {
    // Regression: a pulse whose width was below 1E-10 of the time it started
    // at was taken for a rounding artefact and skipped with its dose.
    // Pulses of 1 ns, 1 Gy each (dose rate 1E9 Gy/s), with G = 1: every
    // pulse adds CONVERT * 1 to A, which nothing removes. The width of a
    // pulse at 1000 s is known only to the round-off of the time (1E-13 s),
    // hence the loose tolerance; a lost pulse is off by a whole share.
    struct Train {
        int pulses;
        const char* ttrain;
        const char* tend;
    };
    for (const Train& c : {Train{2, "20", "20"}, Train{5, "40", "50"}, Train{3, "1000", "1000"}}) {
        const std::string what = std::to_string(c.pulses) + " pulses over " + c.ttrain;
        run_case_ok("$EXCHANG\nD(A)/DT=0\n$IRRADIA\nG(A)=1\nTOTALDOSE=" + std::to_string(c.pulses) +
               "\nNRR=" + std::to_string(c.pulses) + "\nRADTIME=1E-9\nTTRAIN=" + c.ttrain +
               "\n$INTEGRA\nTEND=" + c.tend + "\nEPS=1E-9\n$OUTPUTC\nPRINTS=2\nRADPRS=1\n$ENDDATA\n");
        expect_rel(out(1, 1), c.pulses * CONVERT_GY, 1e-3, what + ", end of the train");
        expect_rel(out(1, 2), c.pulses * CONVERT_GY, 1e-3, what + ", end of the run");
    }
}

TEST(Integration, EndOfTheTrainNearTheEndTime) {
    // Regression: an end time within 1E-10 of the end of the pulse train (but
    // further than rounding) dropped the interval after the train, so the
    // last output column was never filled. A train that ends a unit of
    // round-off before or after TEND must not stall or overshoot either.
    struct Case {
        const char* tstart;
        const char* radtime;
        const char* tend;
    };
    const Case cases[] = {
        {"0", "1", "1.00000000005"},  // TEND just past the train
        {"0", "1", "1"},              // train ends at TEND exactly
        {"0.1", "0.2", "0.3"},        // 0.1 + 0.2 lies one unit of round-off past 0.3
        {"0.1", "0.7", "0.8"},        // 0.1 + 0.7 lies one unit of round-off before 0.8
    };
    for (const Case& c : cases) {
        const std::string what = std::string("TSTART ") + c.tstart + ", RADTIME " + c.radtime + ", TEND " + c.tend;
        run_case_ok(std::string("$EXCHANG\nD(A)/DT=0\n$IRRADIA\nG(A)=1\nTOTALDOSE=1\nRADTIME=") + c.radtime +
               "\n$INTEGRA\nTSTART=" + c.tstart + "\nTEND=" + c.tend +
               "\nEPS=1E-9\n$OUTPUTC\nPRINTS=2\nRADPRS=1\n$ENDDATA\n");
        const double tend = std::stod(c.tend);
        EXPECT_NEAR(A.OUTPUT_VALUES(0, 2), tend, 1e-15 * tend) << what;
        expect_rel(out(1, 1), CONVERT_GY, 1e-9, what + ", end of the pulse");
        expect_rel(out(1, 2), CONVERT_GY, 1e-9, what + ", end of the run");
        EXPECT_NEAR(A.END_VALUES(0), tend, 1e-15 * tend) << what;
    }
}

}  // namespace
}  // namespace velkaspor
