// Solver messages, their number fields and settings; the unit round-off; and
// interpolation inside the last step.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "casedata/edit_format.h"
#include "lsoda_fixture.h"
#include "solver/lsoda.h"
#include "solver/lsoda_state.h"

namespace velkaspor {
namespace {

using testing::LsodaRun;

// Every test here sends solver messages into `out`; TearDown turns messages back on and points
// them at std::cout again, so later tests print as usual.
class Messages : public ::testing::Test {
  protected:
    void SetUp() override {
        XSETF(1);
        XSETUN(&out);
    }
    void TearDown() override {
        XSETF(1);
        XSETUN(&std::cout);
    }
    std::ostringstream out;
};

TEST_F(Messages, LineLayoutsOfIntegersAndReals) {
    struct Case {
        const char* name;
        int nmes, ni, i1, i2, nr;
        double r1, r2;
        const char* expected;
    };
    // The text has 40 characters; NMES 30 keeps " DLSODA-  RTOL(I1) IS R1 .LT. 0" after the
    // leading blank. Integers take fields of 10, as "         7". Reals take 21 characters with
    // "D" before a two-digit exponent. 2.5e-120 is written 0.25 times 10^-119, and with its
    // three-digit exponent the "D" is dropped, giving "0.2500000000000-119".
    const Case cases[] = {
        {"text only, trailing blanks kept", 40, 0, 0, 0, 0, 0, 0,
         " DLSODA-  RTOL(I1) IS R1 .LT. 0.0        \n"},
        {"one integer", 30, 1, 7, 0, 0, 0, 0,
         " DLSODA-  RTOL(I1) IS R1 .LT. 0\n      IN ABOVE MESSAGE,  I1 =         7\n"},
        {"two integers, negative", 30, 2, -12, 345, 0, 0, 0,
         " DLSODA-  RTOL(I1) IS R1 .LT. 0\n"
         "      IN ABOVE MESSAGE,  I1 =       -12   I2 =       345\n"},
        {"one real", 30, 0, 0, 0, 1, 1.5, 0,
         " DLSODA-  RTOL(I1) IS R1 .LT. 0\n      IN ABOVE MESSAGE,  R1 =  0.1500000000000D+01\n"},
        {"two reals, three-digit exponent", 30, 0, 0, 0, 2, -1.0, 2.5e-120,
         " DLSODA-  RTOL(I1) IS R1 .LT. 0\n"
         "      IN ABOVE,  R1 = -0.1000000000000D+01   R2 =  0.2500000000000-119\n"},
        {"integers before reals", 30, 1, 2, 0, 1, 0.0, 0,
         " DLSODA-  RTOL(I1) IS R1 .LT. 0\n      IN ABOVE MESSAGE,  I1 =         2\n"
         "      IN ABOVE MESSAGE,  R1 =  0.0000000000000D+00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the sink, so each expectation sees only its own case's lines.
        out.str("");
        XERRWD("DLSODA-  RTOL(I1) IS R1 .LT. 0.0        ", c.nmes, 1, 0, c.ni, c.i1, c.i2, c.nr,
               c.r1, c.r2);
        EXPECT_EQ(out.str(), c.expected);
    }
}

TEST_F(Messages, FlagAndSinkSettings) {
    XSETF(0);
    // With the flag at 0, even this call with one real prints nothing.
    XERRWD("DLSODA-  HMIN (=R1) .LT. 0.0  ", 30, 1, 0, 0, 0, 0, 1, -1.0, 0.0);
    // A fatal message is silent too, and does not end the program.
    XERRWD("DLSODA-  RUN ABORTED.. APPARENT INFINITE LOOP.    ", 50, 303, 2, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(out.str(), "");
    XSETF(7);  // ignored: still off
    XERRWD("DLSODA-  HMIN (=R1) .LT. 0.0  ", 30, 1, 0, 0, 0, 0, 0, 0.0, 0.0);
    EXPECT_EQ(out.str(), "");
    XSETF(1);
    XSETUN(nullptr);  // ignored: still `out`
    XERRWD("DLSODA-  HMIN (=R1) .LT. 0.0  ", 30, 1, 0, 0, 0, 0, 0, 0.0, 0.0);
    EXPECT_EQ(out.str(), " DLSODA-  HMIN (=R1) .LT. 0.0  \n");
}

TEST(UnitRoundoff, IsTheFixedConstantJustBelowTwoToMinus52) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(DUMACH()), 0x3CAFFFFFFFFFFFF4u);
    EXPECT_LT(DUMACH(), std::ldexp(1.0, -52));
}

// A few steps of y' = -y, stopped with ITASK 2 so the last step is known.
class Interpolation : public ::testing::Test {
  protected:
    void SetUp() override {
        // ITASK 2 returns after each single step, so after the loop the history describes exactly
        // the last step taken.
        run.itask = 2;
        run.rtol = {1e-8};
        run.atol = {1e-10};
        // Thirty calls of one step each toward 10.0; later tests assert the order they rely on.
        for (int i = 0; i < 30; ++i) run.call(10.0, testing::decay);
        ASSERT_EQ(run.istate, 2);
        tcur = run.tcur();
        hu = run.rwork[lsoda::kHu];
        q = run.iwork[lsoda::kNqcur];
        h = run.rwork[lsoda::kHcur];
        // Clears what the steps printed, so a test sees only DINTDY's messages.
        run.messages.str("");
    }
    // The history block inside RWORK; its entry j is the scaled derivative z_(j+1) that the other
    // tests index by q.
    const double* yh() const { return run.rwork.data() + lsoda::kHistory; }
    // One equation with y(0) = 1, so the exact solution of y' = -y is exp(-t).
    LsodaRun run{{1.0}};
    double tcur = 0, hu = 0, h = 0;
    int q = 0;
};

TEST_F(Interpolation, InsideTheLastStepMatchesTheSolution) {
    ASSERT_GT(q, 1);
    for (double frac : {0.0, 0.25, 0.5, 0.9, 1.0}) {
        // FRAC 0 is the end of the last step and FRAC 1 its start; for example, 0.5 gives tcur -
        // hu/2.
        const double tt = tcur - frac * hu;
        double y = 0, dy = 0;
        int iflag = 1;
        DINTDY(tt, 0, yh(), 1, &y, iflag);
        ASSERT_EQ(iflag, 0);
        EXPECT_NEAR(y, std::exp(-tt), 1e-6 * std::exp(-tt)) << "t = " << tt;
        DINTDY(tt, 1, yh(), 1, &dy, iflag);
        ASSERT_EQ(iflag, 0);
        EXPECT_NEAR(dy, -std::exp(-tt), 1e-4 * std::exp(-tt)) << "t = " << tt;
    }
    // Calls that succeed print nothing.
    EXPECT_EQ(run.text(), "");
}

TEST_F(Interpolation, EndPointAndHighestDerivativeComeStraightFromTheHistory) {
    double y = 0;
    int iflag = 1;
    DINTDY(tcur, 0, yh(), 1, &y, iflag);
    EXPECT_EQ(iflag, 0);
    // At T = tcur the value is the first history entry itself, so it is compared exactly.
    EXPECT_EQ(y, yh()[0]);
    // K = q: q! * z_(q+1) / h^q, whatever T in the step.
    double factorial = 1;
    // For q = 3 this gives 6, and the expected value is 6 * yh()[3] / h^3.
    for (int j = 2; j <= q; ++j) factorial *= j;
    const double expected = factorial * yh()[q] / std::pow(h, q);
    // The q-th derivative of a degree-q polynomial is constant, so both times must give the same
    // value.
    for (double tt : {tcur, tcur - 0.5 * hu}) {
        double d = 0;
        DINTDY(tt, q, yh(), 1, &d, iflag);
        EXPECT_EQ(iflag, 0);
        EXPECT_NEAR(d, expected, 1e-12 * std::abs(expected));
    }
}

TEST_F(Interpolation, RefusesBadOrderAndTimeWithMessages) {
    // The 42 shows that a refused call leaves Y as it was.
    double y = 42.0;
    int iflag = 0;
    DINTDY(tcur, q + 1, yh(), 1, &y, iflag);
    EXPECT_EQ(iflag, -1);
    EXPECT_EQ(y, 42.0);
    // I1 is printed in a field of 10, which edit::I(q + 1, 10) builds the same way.
    EXPECT_EQ(run.text(), " DINTDY--  K (=I1) ILLEGAL     \n      IN ABOVE MESSAGE,  I1 =" +
                              edit::I(q + 1, 10) + "\n");
    DINTDY(tcur, -1, yh(), 1, &y, iflag);
    EXPECT_EQ(iflag, -1);

    run.messages.str("");
    // This lies 100 * DUMACH() * (tcur + hu) before the start of the step, inside the fuzz that
    // widens the accepted interval.
    const double tp = tcur - hu - 100.0 * DUMACH() * (tcur + hu);
    DINTDY(tp, 0, yh(), 1, &y, iflag);  // the start of the step, fuzz included
    EXPECT_EQ(iflag, 0);
    // Just past tcur, and 0.1% of hu before the start of the step: both are beyond the fuzz, so
    // both give IFLAG -2.
    for (double bad : {tcur + 1e-9, tcur - hu * 1.001}) {
        run.messages.str("");
        DINTDY(bad, 0, yh(), 1, &y, iflag);
        EXPECT_EQ(iflag, -2);
        const std::string text = run.text();
        // rfind from position 0 returning 0 means the text begins with this line.
        EXPECT_EQ(text.rfind(" DINTDY--  T (=R1) ILLEGAL     \n      IN ABOVE MESSAGE,  R1 =", 0),
                  0u);
        EXPECT_NE(text.find("\n       T NOT IN INTERVAL TCUR - HU (= R1) TO TCUR (=R2)      \n"
                            "      IN ABOVE,  R1 ="),
                  std::string::npos);
    }
}

// Regression: with h < 0 the accepted interval must reach the start of the last
// step (the fuzz must widen the interval, not shrink it).
TEST(InterpolationBackward, StartOfTheLastStepIsAccepted) {
    LsodaRun run{{1.0}};
    run.t = 10.0;
    run.itask = 2;
    for (int i = 0; i < 10; ++i) run.call(0.0, testing::decay);
    ASSERT_EQ(run.istate, 2);
    const double tcur = run.tcur();
    const double hu = run.rwork[lsoda::kHu];
    ASSERT_LT(hu, 0.0);
    double y = 0;
    int iflag = 1;
    // With hu < 0, tcur - hu is the start of the last step and lies after tcur.
    DINTDY(tcur - hu, 0, run.rwork.data() + lsoda::kHistory, 1, &y, iflag);
    EXPECT_EQ(iflag, 0);
    // y(10) = 1 and y' = -y, so y = exp(10 - t).
    EXPECT_NEAR(y, std::exp(10.0 - (tcur - hu)), 1e-4 * y);  // y = exp(10 - t)
}

}  // namespace
}  // namespace velkaspor
