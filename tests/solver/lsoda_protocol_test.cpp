// The calling protocol: what each ITASK returns, the critical time, the
// interrupted returns -1 to -7, warnings, and abandoning a call by exception.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "casedata/edit_format.h"
#include "lsoda_fixture.h"

namespace velkaspor {
namespace {

using testing::count_of;
using testing::LsodaRun;

TEST(LsodaTasks, ToutInsideTheLastStepIsInterpolatedWithoutStepping) {
    LsodaRun run{{1.0}};
    // Tight tolerances, so the interpolated value can be checked to 1e-7.
    run.rtol = {1e-8};
    run.atol = {1e-12};
    run.call(1.0, testing::decay);
    ASSERT_EQ(run.istate, 2);
    EXPECT_EQ(run.t, 1.0);
    EXPECT_NEAR(run.y[0], std::exp(-1.0), 1e-7);
    const double tcur = run.tcur();
    ASSERT_GT(tcur, 1.0);  // stepped past TOUT
    const int nst = run.nst();
    // Halfway between 1 and TCUR lies inside the step already taken. The value there comes from
    // interpolation alone, so NST must not change.
    const double tout = 0.5 * (1.0 + tcur);
    run.call(tout, testing::decay);
    EXPECT_EQ(run.istate, 2);
    EXPECT_EQ(run.nst(), nst);
    EXPECT_EQ(run.t, tout);
    EXPECT_NEAR(run.y[0], std::exp(-tout), 1e-7);
}

TEST(LsodaTasks, OneStepAndFirstStepPastTout) {
    LsodaRun run{{1.0}};
    run.itask = 2;
    // Each ITASK 2 call takes exactly one step and returns at its end. So after call i, NST is i
    // and T equals TCUR.
    for (int i = 1; i <= 5; ++i) {
        run.call(10.0, testing::decay);
        ASSERT_EQ(run.istate, 2);
        EXPECT_EQ(run.nst(), i);
        EXPECT_EQ(run.t, run.tcur());
    }
    // ITASK 3 steps until TCUR reaches TOUT and returns the end of that step, not TOUT. T - HU < 2
    // shows that the step before it ended short of 2.
    run.itask = 3;
    run.call(2.0, testing::decay);
    EXPECT_EQ(run.istate, 2);
    EXPECT_GE(run.t, 2.0);
    EXPECT_LT(run.t - run.rwork[lsoda::kHu], 2.0);  // the first step at or past TOUT
    EXPECT_EQ(run.t, run.tcur());
    EXPECT_NEAR(run.y[0], std::exp(-run.t), 1e-5);
}

TEST(LsodaTasks, Itask4InterpolatesWithoutPassingTcrit) {
    LsodaRun run{{1.0}};
    run.itask = 4;
    // TCRIT is read from rwork[kTcrit]. Each TOUT up to 2 must be returned exactly, while TCUR
    // never passes TCRIT.
    run.rwork[lsoda::kTcrit] = 2.0;
    for (double tout : {0.5, 1.0, 1.5, 2.0}) {
        run.call(tout, testing::decay);
        ASSERT_EQ(run.istate, 2);
        EXPECT_EQ(run.t, tout);
        EXPECT_LE(run.tcur(), 2.0);
        EXPECT_NEAR(run.y[0], std::exp(-tout), 1e-5);
    }
}

TEST(LsodaTasks, Itask5EndsExactlyAtTcrit) {
    LsodaRun run{{1.0, 2.0}};
    run.itask = 5;
    const double tcrit = 1.3;
    run.rwork[lsoda::kTcrit] = tcrit;
    int calls = 0;
    // ITASK 5 returns after each step, so the loop calls until T lands exactly on TCRIT. The
    // 1000-call cap stops a run that never arrives.
    while (run.t != tcrit && calls < 1000) {
        run.call(tcrit, testing::decay);
        ASSERT_EQ(run.istate, 2);
        ASSERT_LE(run.tcur(), tcrit);  // no step goes past the critical time
        ++calls;
    }
    EXPECT_EQ(run.t, tcrit);
    EXPECT_NEAR(run.y[1], 2.0 * std::exp(-tcrit), 1e-5);
    // At TCRIT already: a further call returns at once.
    const int nst = run.nst();
    run.call(tcrit, testing::decay);
    EXPECT_EQ(run.istate, 2);
    EXPECT_EQ(run.nst(), nst);
    EXPECT_EQ(run.t, tcrit);
    // A new TCRIT further on: integration continues to it.
    run.rwork[lsoda::kTcrit] = 2.0;
    while (run.t != 2.0 && run.istate == 2) run.call(2.0, testing::decay);
    EXPECT_EQ(run.t, 2.0);
}

TEST(LsodaReturns, MxstepStopsTheCallAndTheNextCallGoesOn) {
    LsodaRun run{{1.0}};
    // MXSTEP 5 with TOUT 100: the call stops after five steps at the end of the fifth.
    run.set_mxstep(5);
    run.call(100.0, testing::decay);
    EXPECT_EQ(run.istate, -1);
    EXPECT_EQ(run.nst(), 5);
    EXPECT_EQ(run.t, run.tcur());
    // The R1 value is T printed by edit::D in the same 21-wide, 13-digit field as the fixed
    // numbers elsewhere.
    EXPECT_EQ(run.text(),
              " DLSODA-  AT CURRENT T (=R1), MXSTEP (=I1) STEPS   \n"
              "       TAKEN ON THIS CALL BEFORE REACHING TOUT     \n"
              "      IN ABOVE MESSAGE,  I1 =         5\n"
              "      IN ABOVE MESSAGE,  R1 =" +
                  edit::D(run.t, 21, 13) + "\n");
    EXPECT_NEAR(run.y[0], std::exp(-run.t), 1e-5);
    // The step count is per call, so an ISTATE 2 call with a nearby TOUT goes on normally.
    run.istate = 2;
    run.call(run.t + 1e-3, testing::decay);
    EXPECT_EQ(run.istate, 2);
}

TEST(LsodaReturns, TooMuchAccuracyLaterReturnsMinus2) {
    LsodaRun run{{1.0}};
    run.call(1.0, testing::decay);
    ASSERT_EQ(run.istate, 2);
    // ISTATE 3 makes the solver take the new tolerances. RTOL 1e-20 with ATOL 0 cannot be met in
    // double precision, so the call returns -2 with the tolerance scale factor TOLSF above 1.
    run.istate = 3;
    run.rtol = {1e-20};
    run.atol = {0.0};
    run.call(2.0, testing::decay);
    EXPECT_EQ(run.istate, -2);
    EXPECT_GT(run.rwork[lsoda::kTolsf], 1.0);
    EXPECT_EQ(count_of(run.text(), "DLSODA-  AT T (=R1), TOO MUCH ACCURACY REQUESTED  \n"), 1);
    EXPECT_EQ(run.t, run.tcur());
}

// y2 jumps to a slope of 1e8 at t = 0.35 while the step size is pinned at HMIN.
TEST(LsodaReturns, ErrorTestFailureAtHminReturnsMinus4) {
    LsodaRun run{{1.0, 0.0}};
    run.iopt = 1;
    // H0, HMAX and HMIN all 0.1 fix every step at 0.1, so the solver cannot shrink the step when
    // the slope jumps.
    run.rwork[lsoda::kH0] = 0.1;
    run.rwork[lsoda::kHmax] = 0.1;
    run.rwork[lsoda::kHmin] = 0.1;
    auto f = [](int, double t, const double* y, double* yd) {
        yd[0] = 0.0 * y[0];
        yd[1] = t > 0.35 ? 1.0e8 : 0.0;
    };
    run.call(1.0, f);
    EXPECT_EQ(run.istate, -4);
    // IMXER names component 2, where the error test failed.
    EXPECT_EQ(run.iwork[lsoda::kImxer], 2);
    EXPECT_EQ(count_of(run.text(),
                       " DLSODA-  AT T(=R1) AND STEP SIZE H(=R2), THE ERROR\n"
                       "       TEST FAILED REPEATEDLY OR WITH ABS(H) = HMIN\n"
                       "      IN ABOVE,  R1 ="),
              1);
    // Steps end at 0.1, 0.2 and 0.3. The step to 0.4 evaluates f past 0.35 and fails, so the
    // return is at 0.3 with y2 still 0.
    EXPECT_NEAR(run.t, 0.3, 1e-12);
    EXPECT_EQ(run.y[1], 0.0);
}

// Functional iteration cannot converge on y' = -1e6*y at h = 1e-3 = HMIN.
TEST(LsodaReturns, ConvergenceFailureAtHminReturnsMinus5) {
    LsodaRun run{{1.0, 1.0}};
    run.iopt = 1;
    run.rwork[lsoda::kH0] = 1e-3;
    run.rwork[lsoda::kHmin] = 1e-3;
    // IMXER is preset to -9 to show the failed call overwrites it.
    run.iwork[lsoda::kImxer] = -9;
    auto f = [](int, double, const double* y, double* yd) {
        yd[0] = -y[0];
        // A rate of 1e6 at h = 1e-3 gives h*rate = 1000, far past where fixed-point correction
        // converges, and HMIN forbids a smaller step.
        yd[1] = -1.0e6 * y[1];
    };
    run.call(1.0, f);
    EXPECT_EQ(run.istate, -5);
    EXPECT_EQ(run.iwork[lsoda::kImxer], 2);
    EXPECT_NE(run.text().find(" DLSODA-  AT T (=R1) AND STEP SIZE H (=R2), THE    \n"
                              "       CORRECTOR CONVERGENCE FAILED REPEATEDLY     \n"
                              "       OR WITH ABS(H) = HMIN   \n      IN ABOVE,  R1 ="),
              std::string::npos);
    // No step completes, so T and y2 are still their starting values.
    EXPECT_EQ(run.t, 0.0);
    EXPECT_EQ(run.y[1], 1.0);
}

TEST(LsodaReturns, WeightVanishingLaterReturnsMinus6) {
    // y2 stays exactly 0; pure relative control on it is legal only while no
    // step needs its weight... which is at once: the call stops with -6.
    LsodaRun run{{1.0, 0.0}};
    run.itol = 2;
    run.atol = {1e-8, 1e-8};
    run.call(1.0, testing::decay);
    ASSERT_EQ(run.istate, 2);
    run.istate = 3;
    // With ATOL 0 for component 2 and y2 exactly 0, its recomputed weight is RTOL*0 + 0 = 0.
    run.atol = {1e-8, 0.0};
    run.messages.str("");
    run.call(2.0, testing::decay);
    EXPECT_EQ(run.istate, -6);
    EXPECT_EQ(run.text(),
              " DLSODA-  AT T (=R1), EWT(I1) HAS BECOME R2 .LE. 0.\n"
              "      IN ABOVE MESSAGE,  I1 =         2\n"
              "      IN ABOVE,  R1 =" +
                  edit::D(run.t, 21, 13) + "   R2 =  0.0000000000000D+00\n");
}

// Work arrays long enough only for Adams: a warning at the start, then -7 when
// the switch to BDF needs the matrix; with longer arrays the problem goes on.
TEST(LsodaReturns, ArraysTooShortForTheSwitchReturnMinus7) {
    const int n = 20;
    testing::BandProblem p{n};
    auto f = [&](int, double t, const double* u, double* ud) { p.f(t, u, ud); };
    auto jac = [&](int, double, const double* u, int, int, double* pd, int nrowpd) {
        p.dense_jac(u, pd, nrowpd);
    };
    LsodaRun run{p.initial()};
    // 20 + 16*20 = 340 words is enough for the Adams method alone.
    run.rwork.resize(20 + 16 * n);
    // JT 1 uses the supplied dense Jacobian once the method switches to BDF.
    run.jt = 1;
    run.rtol = {1e-6};
    run.atol = {1e-8};
    // MXSTEP is set high so that the call ends at the switch, not at the step limit.
    run.set_mxstep(100000);
    run.call(1.0, f, jac);
    EXPECT_EQ(run.istate, -7);
    // Needed for BDF with a dense 20x20 matrix: 22 + 180 + 400 = 602 words, against 340 given.
    const int lenrw = 22 + 9 * n + n * n;
    EXPECT_EQ(run.iwork[lsoda::kLenrw], lenrw);
    const std::string text = run.text();
    EXPECT_EQ(text.rfind(" DLSODA-  WARNING.. RWORK LENGTH IS SUFFICIENT FOR NOW, BUT  \n"
                         "       MAY NOT BE LATER.  INTEGRATION WILL PROCEED ANYWAY.   \n"
                         "       LENGTH NEEDED IS LENRW = I1, WHILE LRW = I2.\n" +
                             std::string("      IN ABOVE MESSAGE,  I1 =") + edit::I(lenrw, 10) +
                             "   I2 =" + edit::I(20 + 16 * n, 10) + "\n",
                         0),
              0u);
    EXPECT_NE(text.find(" DLSODA-  AT CURRENT T(=R1), RWORK LENGTH TOO SMALL\n"
                        "       TO PROCEED.  THE INTEGRATION WAS OTHERWISE SUCCESSFUL.\n"),
              std::string::npos);
    // MUSED 1 is the Adams method of the last step taken. MCUR 2 is the BDF method that the switch
    // chose but could not use.
    EXPECT_EQ(run.iwork[lsoda::kMused], 1);
    EXPECT_EQ(run.iwork[lsoda::kMcur], 2);
    EXPECT_EQ(run.t, run.tcur());

    // Same history in a longer array: ISTATE 3 goes on with BDF.
    run.rwork.resize(lenrw, 0.0);
    run.istate = 3;
    run.call(1.0, f, jac);
    EXPECT_EQ(run.istate, 2);
    EXPECT_EQ(run.t, 1.0);
    EXPECT_EQ(run.iwork[lsoda::kMused], 2);
    // A nonzero NJE shows that the supplied Jacobian was evaluated after the switch.
    EXPECT_GT(run.iwork[lsoda::kNje], 0);
}

TEST(LsodaReturns, IworkTooShortForTheSwitchReturnsMinus7) {
    const int n = 20;
    testing::BandProblem p{n};
    auto f = [&](int, double t, const double* u, double* ud) { p.f(t, u, ud); };
    LsodaRun run{p.initial()};
    // IWORK of 20 words has no room for the pivot indices of a matrix. The constructor size 20 + N
    // would have given 40.
    run.iwork.resize(20);
    run.set_mxstep(100000);
    run.call(1.0, f);
    EXPECT_EQ(run.istate, -7);
    EXPECT_EQ(count_of(run.text(), "DLSODA-  WARNING.. IWORK LENGTH IS SUFFICIENT FOR NOW"), 1);
    EXPECT_EQ(count_of(run.text(), "DLSODA-  AT CURRENT T(=R1), IWORK LENGTH TOO SMALL"), 1);
}

TEST(LsodaWarnings, StepTooSmallForTIsReportedMxhnilTimes) {
    LsodaRun run{{1.0}};
    // At T = 1e20 one unit in the last place is 16384. H0 of 1e-3 is far below that, so T + H
    // rounds back to T.
    run.t = 1.0e20;
    run.iopt = 1;
    run.rwork[lsoda::kH0] = 1.0e-3;
    // MXHNIL 2: the warning appears twice, then the closing note appears once.
    run.iwork[lsoda::kMxhnil] = 2;
    run.rtol = {1e-3};
    run.call(1.0e20 + 1.0e7, testing::decay);
    EXPECT_EQ(run.istate, 2);
    const std::string text = run.text();
    EXPECT_EQ(count_of(text,
                       " DLSODA-  WARNING..INTERNAL T (=R1) AND H (=R2) ARE\n"
                       "       SUCH THAT IN THE MACHINE, T + H = T ON THE NEXT STEP  \n"
                       "      (H = STEP SIZE). SOLVER WILL CONTINUE ANYWAY.\n"),
              2);
    EXPECT_EQ(count_of(text,
                       " DLSODA-  ABOVE WARNING HAS BEEN ISSUED I1 TIMES.  \n"
                       "      IT WILL NOT BE ISSUED AGAIN FOR THIS PROBLEM.\n"
                       "      IN ABOVE MESSAGE,  I1 =         2\n"),
              1);
}

TEST(LsodaChanges, HmaxBoundsEveryStep) {
    LsodaRun run{{1.0}};
    run.itask = 2;
    run.iopt = 1;
    run.rwork[lsoda::kHmax] = 0.05;
    do {
        run.call(2.0, testing::decay);
        ASSERT_EQ(run.istate, 2);
        // The relative slack of 1e-12 allows for rounding in the stored step sizes.
        EXPECT_LE(std::abs(run.rwork[lsoda::kHu]), 0.05 * (1 + 1e-12));
        EXPECT_LE(std::abs(run.rwork[lsoda::kHcur]), 0.05 * (1 + 1e-12));
    } while (run.t < 2.0);
    EXPECT_NEAR(run.y[0], std::exp(-run.t), 1e-5);
}

// ISTATE 3 with fewer equations: the first ones go on, the rest is dropped.
TEST(LsodaChanges, FewerEquationsContinue) {
    LsodaRun run{{1.0, 2.0, 3.0}};
    run.rtol = {1e-8};
    run.atol = {1e-10};
    run.call(1.0, testing::decay);
    ASSERT_EQ(run.istate, 2);
    run.istate = 3;
    // ISTATE 3 with NEQ 2 integrates only the first two components. y[2] keeps the value it had at
    // t = 1.
    run.neq = 2;
    run.call(3.0, testing::decay);
    ASSERT_EQ(run.istate, 2);
    EXPECT_NEAR(run.y[0], std::exp(-3.0), 1e-7);
    EXPECT_NEAR(run.y[1], 2.0 * std::exp(-3.0), 2e-7);
    EXPECT_NEAR(run.y[2], 3.0 * std::exp(-1.0), 3e-7);  // left as the caller had it
}

struct RunStop {};  // stands for the engine's run-stop exception

TEST(LsodaAbandon, ExceptionFromTheRightHandSideLeavesNothingBehind) {
    // Runs ROBER to t = 100 in a fresh LsodaRun. It is called before and after the abandoned run
    // so the two results can be compared.
    auto reference = [] {
        LsodaRun run{{1.0, 0.0, 0.0}};
        run.rtol = {1e-6};
        run.itol = 2;
        // Per-component ATOL (ITOL 2) suited to ROBER's widely different magnitudes.
        run.atol = {1e-12, 1e-16, 1e-8};
        run.call(100.0, testing::rober);
        return run.y;
    };
    const std::vector<double> clean = reference();

    LsodaRun run{{1.0, 0.0, 0.0}};
    int calls = 0;
    auto failing = [&](int n, double t, const double* y, double* yd) {
        // The 150th evaluation throws, so the call is left part way through its work.
        if (++calls == 150) throw RunStop{};
        testing::rober(n, t, y, yd);
    };
    EXPECT_THROW(run.call(100.0, failing), RunStop);
    // Mid-step state is not continued...
    run.istate = 2;
    run.call(100.0, testing::rober);
    EXPECT_EQ(run.istate, -3);
    EXPECT_NE(run.text().find("DLSODA-  ISTATE .GT. 1 BUT DLSODA NOT INITIALIZED."),
              std::string::npos);
    // ... and a fresh start gives exactly the clean result.
    EXPECT_EQ(reference(), clean);
}

TEST(LsodaAbandon, ExceptionFromTheJacobianToo) {
    LsodaRun run{{1.0, 0.0, 0.0}};
    // JT 1 makes the solver call the supplied Jacobian, which throws as soon as it is used.
    run.jt = 1;
    auto jac = [](int, double, const double*, int, int, double*, int) { throw RunStop{}; };
    EXPECT_THROW(run.call(100.0, testing::rober, jac), RunStop);
    run.istate = 2;
    // A continuation after the throw is refused, just as after an exception from f.
    run.call(100.0, testing::rober, jac);
    EXPECT_EQ(run.istate, -3);
}

}  // namespace
}  // namespace velkaspor
