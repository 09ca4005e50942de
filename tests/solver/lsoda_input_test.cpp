// Illegal inputs: each is refused with ISTATE = -3 and its exact message lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "casedata/edit_format.h"
#include "lsoda_fixture.h"

namespace velkaspor {
namespace {

using testing::LsodaRun;

// Common number fields of the expected lines.
const std::string kOne = "  0.1000000000000D+01";
// Each number constant is a 21-character field in the D-exponent form the messages print: a sign
// position, "0.", thirteen mantissa digits and a signed two-digit exponent. kOne and kMinusOne
// differ only in that sign position.
const std::string kZero = "  0.0000000000000D+00";
const std::string kMinusOne = " -0.1000000000000D+01";
// kInt and kReal begin the value lines that follow a message. Integer values come after them in
// 10-character fields from edit::I, right-aligned, so 5 appears as nine spaces then 5.
const std::string kInt = "      IN ABOVE MESSAGE,  I1 =";
const std::string kReal = "      IN ABOVE MESSAGE,  R1 =";

// One integer value line. For example, ints(4) gives the I1 prefix, 4 in a 10-wide field and a
// newline, which is the line that follows each "(=I1) ILLEGAL." message.
std::string ints(int i1) {
    return kInt + edit::I(i1, 10) + "\n";
}
// Two integers on one line, with "   I2 =" between them. Used where a message names the bad value
// together with NEQ, or a needed length together with the given one.
std::string ints(int i1, int i2) {
    return kInt + edit::I(i1, 10) + "   I2 =" + edit::I(i2, 10) + "\n";
}
// One real value line; the caller passes the finished 21-character field.
std::string reals(const std::string& r1) {
    return kReal + r1 + "\n";
}
// The two-real line uses the shorter prefix "IN ABOVE," rather than "IN ABOVE MESSAGE,", so it is
// not kReal with a second field added.
std::string reals(const std::string& r1, const std::string& r2) {
    return "      IN ABOVE,  R1 =" + r1 + "   R2 =" + r2 + "\n";
}

// One table row. setup spoils a fresh two-equation run so that its first call must be refused, and
// expected is the whole message text. An empty expected tells the loop to build the TOUT-too-close
// case itself.
struct IllegalCase {
    const char* name;
    std::function<void(LsodaRun&)> setup;  // spoils one input of a good first call
    std::string expected;
};

TEST(LsodaIllegalInput, FirstCallRefusedWithItsMessage) {
    // The lengths follow from NEQ 2. RWORK needs 52 = 20 + 16*2 words against 51 given, and IWORK
    // needs 22 = 20 + NEQ against 19. The too-much-accuracy TOLSF of 4.44e4 equals 2*U/RTOL, with
    // U the double unit roundoff 2.22e-16 and RTOL 1e-20.
    const IllegalCase cases[] = {
        {"ISTATE 4", [](LsodaRun& r) { r.istate = 4; },
         " DLSODA-  ISTATE (=I1) ILLEGAL.\n" + ints(4)},
        {"ITASK 7", [](LsodaRun& r) { r.itask = 7; },
         " DLSODA-  ITASK (=I1) ILLEGAL. \n" + ints(7)},
        {"continuation before any step", [](LsodaRun& r) { r.istate = 2; },
         " DLSODA-  ISTATE .GT. 1 BUT DLSODA NOT INITIALIZED.\n"},
        {"NEQ 0", [](LsodaRun& r) { r.neq = 0; }, " DLSODA-  NEQ (=I1) .LT. 1     \n" + ints(0)},
        {"ITOL 5", [](LsodaRun& r) { r.itol = 5; }, " DLSODA-  ITOL (=I1) ILLEGAL.  \n" + ints(5)},
        {"IOPT 2", [](LsodaRun& r) { r.iopt = 2; }, " DLSODA-  IOPT (=I1) ILLEGAL.  \n" + ints(2)},
        {"JT 3", [](LsodaRun& r) { r.jt = 3; }, " DLSODA-  JT (=I1) ILLEGAL.    \n" + ints(3)},
        {"JT 6", [](LsodaRun& r) { r.jt = 6; }, " DLSODA-  JT (=I1) ILLEGAL.    \n" + ints(6)},
        // A supplied-Jacobian type with no Jacobian routine would call nothing.
        {"JT 1 without a Jacobian", [](LsodaRun& r) { r.jt = 1; },
         " DLSODA-  JT (=I1) ILLEGAL.    \n" + ints(1)},
        {"ML = NEQ", [](LsodaRun& r) { r.jt = 5, r.iwork[0] = 2; },
         " DLSODA-  ML (=I1) ILLEGAL: .LT.0 OR .GE.NEQ (=I2) \n" + ints(2, 2)},
        {"MU < 0", [](LsodaRun& r) { r.jt = 5, r.iwork[1] = -1; },
         " DLSODA-  MU (=I1) ILLEGAL: .LT.0 OR .GE.NEQ (=I2) \n" + ints(-1, 2)},
        {"IXPR 2", [](LsodaRun& r) { r.iopt = 1, r.iwork[4] = 2; },
         " DLSODA-  IXPR (=I1) ILLEGAL.  \n" + ints(2)},
        {"MXSTEP < 0", [](LsodaRun& r) { r.iopt = 1, r.iwork[5] = -1; },
         " DLSODA-  MXSTEP (=I1) .LT. 0  \n" + ints(-1)},
        {"MXHNIL < 0", [](LsodaRun& r) { r.iopt = 1, r.iwork[6] = -3; },
         " DLSODA-  MXHNIL (=I1) .LT. 0  \n" + ints(-3)},
        {"MXORDN < 0", [](LsodaRun& r) { r.iopt = 1, r.iwork[7] = -1; },
         " DLSODA-  MXORDN (=I1) .LT. 0  \n" + ints(-1)},
        {"MXORDS < 0", [](LsodaRun& r) { r.iopt = 1, r.iwork[8] = -1; },
         " DLSODA-  MXORDS (=I1) .LT. 0  \n" + ints(-1)},
        {"H0 against the direction", [](LsodaRun& r) { r.iopt = 1, r.rwork[4] = -1.0; },
         " DLSODA-  TOUT (=R1) BEHIND T (=R2)      \n" + reals(kOne, kZero) +
             "       INTEGRATION DIRECTION IS GIVEN BY H0 (=R1)  \n" + reals(kMinusOne)},
        {"HMAX < 0", [](LsodaRun& r) { r.iopt = 1, r.rwork[5] = -1.0; },
         " DLSODA-  HMAX (=R1) .LT. 0.0  \n" + reals(kMinusOne)},
        {"HMIN < 0", [](LsodaRun& r) { r.iopt = 1, r.rwork[6] = -1.0; },
         " DLSODA-  HMIN (=R1) .LT. 0.0  \n" + reals(kMinusOne)},
        {"RWORK too short", [](LsodaRun& r) { r.rwork.resize(20 + 16 * 2 - 1); },
         " DLSODA-  RWORK LENGTH NEEDED, LENRW (=I1), EXCEEDS LRW (=I2)\n" + ints(52, 51)},
        {"IWORK too short", [](LsodaRun& r) { r.iwork.resize(19); },
         " DLSODA-  IWORK LENGTH NEEDED, LENIW (=I1), EXCEEDS LIW (=I2)\n" + ints(22, 19)},
        {"RTOL < 0",
         [](LsodaRun& r) {
             // ITOL 3 reads RTOL per component and ATOL as a scalar. The second RTOL entry is
             // negative, so the message names component 2.
             r.itol = 3, r.rtol = {1e-6, -1.0};
         },
         " DLSODA-  RTOL(I1) IS R1 .LT. 0.0        \n" + ints(2) + reals(kMinusOne)},
        {"ATOL < 0",
         [](LsodaRun& r) {
             // ITOL 2 reads ATOL per component, so the negative second entry is the one reported.
             r.itol = 2, r.atol = {1e-6, -1.0};
         },
         " DLSODA-  ATOL(I1) IS R1 .LT. 0.0        \n" + ints(2) + reals(kMinusOne)},
        {"zero weight at the start",
         [](LsodaRun& r) {
             // The weight is RTOL*|y| + ATOL. With ATOL 0, component 1 gets 1e-6*1 but component 2
             // gets 1e-6*0 + 0 = 0, which is caught before any step.
             r.atol = {0.0}, r.y = {1.0, 0.0};
         },
         " DLSODA-  EWT(I1) IS R1 .LE. 0.0         \n" + ints(2) + reals(kZero)},
        {"TOUT too close to T", [](LsodaRun& r) { r.t = 1.0, r.rwork[0] = 1.0 + 2.3e-16; },
         ""},  // filled in below: needs TOUT
        {"TCRIT behind TOUT", [](LsodaRun& r) { r.itask = 4, r.rwork[0] = 0.5; },
         " DLSODA-  ITASK = 4 OR 5 AND TCRIT (=R1) BEHIND TOUT (=R2)   \n" +
             reals("  0.5000000000000D+00", kOne)},
        {"too much accuracy", [](LsodaRun& r) { r.rtol = {1e-20}, r.atol = {0.0}; },
         " DLSODA-  AT START OF PROBLEM, TOO MUCH ACCURACY   \n"
         "       REQUESTED FOR PRECISION OF MACHINE..  SEE TOLSF (=R1) \n" +
             reals("  0.4440892098501D+05")},
    };
    // Every case starts from the same good first call on two decay equations, so only the input
    // spoiled by setup differs between cases.
    for (const IllegalCase& c : cases) {
        SCOPED_TRACE(c.name);
        LsodaRun run{{1.0, 1.0}};
        c.setup(run);
        double tout = 1.0;
        std::string expected = c.expected;
        // setup cannot reach the local tout, so this case leaves its TOUT in rwork[0] and it is
        // moved out here, with the slot cleared. With T = 1 the gap of 2.3e-16 is below 2*U*|T| of
        // about 4.4e-16. At 13 digits, both T and TOUT print as 1.0.
        if (expected.empty()) {  // TOUT within 2*U*|T| of T
            tout = run.rwork[0];
            run.rwork[0] = 0.0;
            expected = " DLSODA-  TOUT(=R1) TOO CLOSE TO T(=R2) TO START INTEGRATION.\n" +
                       reals("  0.1000000000000D+01", kOne);
        }
        // Copies of Y and T, so the refused call can be shown to change neither.
        const std::vector<double> y0 = run.y;
        const double t0 = run.t;
        run.call(tout, testing::decay);
        EXPECT_EQ(run.istate, -3);
        EXPECT_EQ(run.text(), expected);
        EXPECT_EQ(run.y, y0);
        EXPECT_EQ(run.t, t0);
    }
}

// A negative ISTATE means the caller keeps calling after a failure: both lines,
// then the call is refused; the program itself goes on.
TEST(LsodaIllegalInput, NegativeIstateWritesTheLoopMessage) {
    LsodaRun run{{1.0}};
    // ISTATE -1 is the value a failed call hands back. Passing it in again gets the ILLEGAL line
    // plus the loop line.
    run.istate = -1;
    run.call(1.0, testing::decay);
    EXPECT_EQ(run.istate, -3);
    EXPECT_EQ(run.text(), " DLSODA-  ISTATE (=I1) ILLEGAL.\n" + ints(-1) +
                              " DLSODA-  RUN ABORTED.. APPARENT INFINITE LOOP.    \n");
}

TEST(LsodaIllegalInput, ToutEqualToTDoesNothing) {
    LsodaRun run{{1.0}};
    // Both work arrays are filled with -5 to show that a call with TOUT equal to T writes neither
    // of them. The same call must also leave ISTATE at 1 and never evaluate f.
    std::fill(run.rwork.begin(), run.rwork.end(), -5.0);
    std::fill(run.iwork.begin(), run.iwork.end(), -5);
    int calls = 0;
    auto f = [&](int n, double t, const double* y, double* yd) {
        ++calls;
        testing::decay(n, t, y, yd);
    };
    run.call(0.0, f);
    EXPECT_EQ(run.istate, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(
        std::all_of(run.rwork.begin(), run.rwork.end(), [](double v) { return v == -5.0; }));
    EXPECT_TRUE(std::all_of(run.iwork.begin(), run.iwork.end(), [](int v) { return v == -5; }));
    // The TOUT = T call left the solver uninitialized, so a continuation call after it is refused
    // like one made before any step.
    run.istate = 2;
    run.call(1.0, f);
    EXPECT_EQ(run.istate, -3);
    EXPECT_EQ(run.text(), " DLSODA-  ISTATE .GT. 1 BUT DLSODA NOT INITIALIZED.\n");
}

TEST(LsodaIllegalInput, MaximumOrdersAreCutAndDefaulted) {
    struct Case {
        int mxordn, mxords, expect_n, expect_s;
    };
    // Case by case: 0 takes the defaults (12 Adams, 5 BDF), values above those are cut to them,
    // and smaller values are kept as given.
    for (const Case c : {Case{0, 0, 12, 5}, Case{20, 9, 12, 5}, Case{3, 2, 3, 2}}) {
        LsodaRun run{{1.0}};
        run.iopt = 1;
        run.iwork[7] = c.mxordn;
        run.iwork[8] = c.mxords;
        run.call(1.0, testing::decay);
        ASSERT_EQ(run.istate, 2);
        // The orders in force are read from lsoda_state() after the call, not from the IWORK
        // inputs.
        EXPECT_EQ(lsoda_state().mxordn, c.expect_n);
        EXPECT_EQ(lsoda_state().mxords, c.expect_s);
        // Lengths reported for the orders in force: Adams part 20 + (MXORDN + 1)*N.
        EXPECT_EQ(run.iwork[16], std::max(20 + (c.expect_n + 1), 20 + (c.expect_s + 1) + 3) + 3);
    }
}

// Continuation calls that are refused leave the problem as it was.
TEST(LsodaIllegalInput, ContinuationChecks) {
    LsodaRun run{{1.0, 1.0}};
    run.itask = 2;
    // With ITASK 2 each call takes one step, so after twenty calls there is a last step of size HU
    // ending at TCUR to place TOUT behind.
    for (int i = 0; i < 20; ++i) run.call(10.0, testing::decay);
    ASSERT_EQ(run.istate, 2);
    const double tcur = run.tcur();
    const double hu = run.rwork[lsoda::kHu];

    // NEQ increased with ISTATE 3.
    run.istate = 3;
    // Growing NEQ on an ISTATE 3 call is refused. The message names the old count 2 and the new
    // count 3.
    run.neq = 3;
    run.messages.str("");
    run.call(10.0, testing::decay);
    EXPECT_EQ(run.istate, -3);
    EXPECT_EQ(run.text(), " DLSODA-  ISTATE = 3 AND NEQ INCREASED (I1 TO I2). \n" + ints(2, 3));
    // NEQ is restored so the later checks see an otherwise legal problem.
    run.neq = 2;

    // ITASK 3 with TOUT behind the last step.
    run.istate = 2;
    run.itask = 3;
    run.messages.str("");
    // TCUR - 2*HU lies before TCUR - HU, where the last step began, which ITASK 3 refuses.
    run.call(tcur - 2.0 * hu, testing::decay);
    EXPECT_EQ(run.istate, -3);
    // rfind at position 0 tests that the text starts with the message. The R1 and R2 values depend
    // on TCUR and HU, so only their prefix is compared.
    EXPECT_EQ(run.text().rfind(" DLSODA-  ITASK = I1 AND TOUT (=R1) BEHIND TCUR - HU (= R2)  \n" +
                                   ints(3) + "      IN ABOVE,  R1 =",
                               0),
              0u);

    // ITASK 1 with TOUT behind the last step: the interpolation refuses it.
    run.istate = 2;
    run.itask = 1;
    run.messages.str("");
    run.call(tcur - 2.0 * hu, testing::decay);
    EXPECT_EQ(run.istate, -3);
    // Under ITASK 1 the interpolation routine rejects the time first. Its own line opens the text,
    // and DLSODA's report of the trouble follows.
    EXPECT_NE(run.text().find(" DLSODA-  TROUBLE IN DINTDY.  ITASK = I1, TOUT = R1\n" + ints(1)),
              std::string::npos);
    EXPECT_EQ(run.text().rfind(" DINTDY--  T (=R1) ILLEGAL     \n", 0), 0u);

    // ITASK 5 with TCRIT already passed.
    run.istate = 2;
    run.itask = 5;
    // TCRIT is put half a step behind TCUR, so it has already been passed when ITASK 5 asks to
    // stop at it.
    run.rwork[0] = tcur - 0.5 * hu;
    run.messages.str("");
    run.call(10.0, testing::decay);
    EXPECT_EQ(run.istate, -3);
    EXPECT_EQ(
        run.text().rfind(" DLSODA-  ITASK = 4 OR 5 AND TCRIT (=R1) BEHIND TCUR (=R2)   \n", 0), 0u);

    // None of this changed the problem: it goes on to the exact solution.
    run.istate = 2;
    // After four refused calls an ordinary ISTATE 2 call must still reach t = 3 and match exp(-3).
    run.itask = 1;
    run.call(3.0, testing::decay);
    EXPECT_EQ(run.istate, 2);
    EXPECT_NEAR(run.y[0], std::exp(-3.0), 1e-5);
}

// Regression: a refused ISTATE 3 call used to keep the inputs read before the
// failing check, so a Jacobian type changed to one needing a larger matrix went
// on with unchecked work-array lengths.
TEST(LsodaIllegalInput, RefusedChangeOfInputsKeepsTheOldOnes) {
    testing::BandProblem p{12};
    auto f = [&](int, double t, const double* u, double* ud) { p.f(t, u, ud); };
    // The band is ML 2, MU 1 because u_i depends on u_(i-2)..u_(i+1). The array is then shrunk to
    // 22 + 192 + 48 = 262 words.
    LsodaRun run{p.initial(), 1, 1};
    run.rwork.resize(22 + 16 * 12 + (2 + 1 + 1) * 12);  // enough for the band, not dense
    run.jt = 5;
    run.iwork[0] = 2;
    run.iwork[1] = 1;
    run.call(0.05, f);
    ASSERT_EQ(run.istate, 2);
    run.istate = 3;
    run.jt = 2;    // dense: would need 12*12 matrix elements
    run.iopt = 1;  // ... but a later check refuses the call
    run.iwork[lsoda::kIxpr] = 2;
    // IXPR 2 is illegal, as in the first-call table, so this call is refused although the JT
    // change alone would only need a longer array.
    run.call(0.1, f);
    EXPECT_EQ(run.istate, -3);
    // The stored JT must still be 5 after the refusal, so the next call keeps band storage that
    // fits in the short RWORK.
    EXPECT_EQ(lsoda_state().jt, 5);
    run.istate = 2;
    // Continuing under ISTATE 2 with the old band inputs must succeed within the 262 words.
    run.call(0.1, f);
    EXPECT_EQ(run.istate, 2);
}

}  // namespace
}  // namespace velkaspor
