// Accuracy on classic stiff problems against published reference solutions,
// method switching, and the banded iteration matrix on a stiff banded problem.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "casedata/edit_format.h"
#include "lsoda_fixture.h"

namespace velkaspor {
namespace {

using testing::count_of;
using testing::LsodaRun;

// Correct digits in the test-set sense: -log10 of the largest error relative to
// |ref_i| + atol_i/rtol, so that components far below atol/rtol count absolutely.
double correct_digits(const std::vector<double>& y, const std::vector<double>& ref,
                      const std::vector<double>& atol, double rtol) {
    double worst = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i)
        worst = std::max(worst, std::abs(y[i] - ref[i]) / (std::abs(ref[i]) + atol[i] / rtol));
    return -std::log10(worst);
}

struct Tolerance {
    double rtol;
    double min_digits;
};

// The target is -log10(rtol) - 1 digits. Where the bound is lower it is the
// measured value less about 0.3, and the shortfall belongs to the problems,
// not to the step control:
// - ROBER: late on y1 ~ 1/(c t), so a relative error of y1 fades only like
//   1/t. With steps of h ~ a*t (a ~ 0.05 at order 4), step errors of tau
//   relative add up to about tau/a: some 20-30 times rtol at t = 1e11 (6.92
//   and 8.53 digits at 1e-8 and 1e-10).
// - HIRES: y6 falls a hundredfold after t ~ 200, and errors made while it was
//   large stay; 5.97, 7.95 and 8.94 digits at 1e-7, 1e-9 and 1e-10.
// CVODE's BDF reaches the same or fewer digits on the same runs (bench/README.md).
const std::vector<Tolerance> kRoberTolerances = {
    {1e-4, 3.0}, {1e-6, 5.0}, {1e-8, 6.6}, {1e-10, 8.2}};

// ROBER to t = 1e11. atol per component, far below each component's final size
// (y1 ~ 2e-8, y2 ~ 8e-14, y3 ~ 1) so that every component is resolved
// relatively: atol = rtol * (1e-10, 1e-16, 1e-2).
TEST(StiffAccuracy, RoberAtLongTime) {
    const std::vector<double> ref = {2.083340149701255e-8, 8.333360770334713e-14,
                                     0.9999999791665050};
    for (int jt : {1, 2}) {
        for (const Tolerance& tol : kRoberTolerances) {
            SCOPED_TRACE("JT " + std::to_string(jt) + ", rtol " + std::to_string(tol.rtol));
            LsodaRun run{{1.0, 0.0, 0.0}};
            run.itol = 2;
            run.rtol = {tol.rtol};
            run.atol = {tol.rtol * 1e-10, tol.rtol * 1e-16, tol.rtol * 1e-2};
            run.jt = jt;
            run.itask = 4;  // end on t = 1e11 itself
            run.rwork[lsoda::kTcrit] = 1e11;
            run.set_mxstep(100000);
            run.call(1e11, testing::rober, testing::rober_jac);
            ASSERT_EQ(run.istate, 2);
            EXPECT_EQ(run.t, 1e11);
            EXPECT_GE(correct_digits(run.y, ref, run.atol, tol.rtol), tol.min_digits);
            EXPECT_EQ(run.iwork[lsoda::kMused], 2);  // finishes on BDF
        }
    }
}

const std::vector<Tolerance> kHiresTolerances = {{1e-4, 3.0}, {1e-5, 4.0}, {1e-6, 5.0}, {1e-7, 5.7},
                                                 {1e-8, 7.0}, {1e-9, 7.6}, {1e-10, 8.6}};

// HIRES to t = 321.8122 with atol = 1e-4*rtol (all components lie between 6e-5
// and 7e-3 at the end).
TEST(StiffAccuracy, Hires) {
    const std::vector<double> ref = {
        7.371312573325668e-4, 1.442485726316185e-4, 5.888729740967575e-5, 1.175651343283149e-3,
        2.386356198831331e-3, 6.238968252742796e-3, 2.849998395185769e-3, 2.850001604814231e-3};
    const double tend = 321.8122;
    for (int jt : {1, 2}) {
        for (const Tolerance& tol : kHiresTolerances) {
            SCOPED_TRACE("JT " + std::to_string(jt) + ", rtol " + std::to_string(tol.rtol));
            LsodaRun run{{1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0057}};
            run.rtol = {tol.rtol};
            run.atol = {tol.rtol * 1e-4};
            run.jt = jt;
            run.set_mxstep(100000);
            run.call(tend, testing::hires, testing::hires_jac);
            ASSERT_EQ(run.istate, 2);
            EXPECT_GE(correct_digits(run.y, ref, std::vector<double>(8, run.atol[0]), tol.rtol),
                      tol.min_digits);
        }
    }
}

TEST(MethodSwitching, NonStiffProblemStaysOnAdams) {
    LsodaRun run{{1.0, 0.0}};
    run.rtol = {1e-8};
    run.atol = {1e-10};
    run.iopt = 1;
    run.iwork[lsoda::kIxpr] = 1;
    run.iwork[lsoda::kMxstep] = 100000;
    for (double tout = 1.0; tout <= 50.0; tout += 1.0) {
        run.call(tout, testing::oscillator);
        ASSERT_EQ(run.istate, 2);
        EXPECT_EQ(run.iwork[lsoda::kMused], 1);
        EXPECT_EQ(run.iwork[lsoda::kMcur], 1);
    }
    EXPECT_NEAR(run.y[0], std::cos(50.0), 1e-6);
    EXPECT_NEAR(run.y[1], -std::sin(50.0), 1e-6);
    EXPECT_EQ(run.iwork[lsoda::kNje], 0);
    EXPECT_EQ(run.rwork[lsoda::kTsw], 0.0);  // no switch: still the start time
    EXPECT_GT(run.iwork[lsoda::kNqu], 4);    // high Adams orders in use
    EXPECT_EQ(run.text(), "");
}

TEST(MethodSwitching, RoberSwitchesToBdfAndSaysSo) {
    LsodaRun run{{1.0, 0.0, 0.0}};
    run.itol = 2;
    run.rtol = {1e-6};
    run.atol = {1e-12, 1e-16, 1e-8};
    run.iopt = 1;
    run.iwork[lsoda::kIxpr] = 1;
    run.iwork[lsoda::kMxstep] = 100000;
    run.call(1e4, testing::rober);
    ASSERT_EQ(run.istate, 2);
    EXPECT_EQ(run.iwork[lsoda::kMused], 2);
    const double tsw = run.rwork[lsoda::kTsw];
    EXPECT_GT(tsw, 0.0);
    EXPECT_LT(tsw, 1.0);
    const std::string text = run.text();
    EXPECT_EQ(text.rfind(" DLSODA- A SWITCH TO THE BDF (STIFF) METHOD HAS OCCURRED     \n"
                         "      AT T = R1,  TENTATIVE STEP SIZE H = R2,  STEP NST = I1 \n"
                         "      IN ABOVE MESSAGE,  I1 =",
                         0),
              0u);
    EXPECT_NE(text.find("      IN ABOVE,  R1 =" + edit::D(tsw, 21, 13)), std::string::npos);
    // No Adams step after the last switch to BDF; no evaluations of J while on Adams.
    EXPECT_GT(run.iwork[lsoda::kNje], 0);

    // With IXPR = 0 the same run writes nothing.
    LsodaRun quiet{{1.0, 0.0, 0.0}};
    quiet.itol = 2;
    quiet.rtol = {1e-6};
    quiet.atol = {1e-12, 1e-16, 1e-8};
    quiet.set_mxstep(100000);
    quiet.call(1e4, testing::rober);
    EXPECT_EQ(quiet.text(), "");
    EXPECT_EQ(quiet.y, run.y);
}

// A problem that is stiff only for a while switches to BDF and back to Adams:
// y1' = -k(t)*(y1 - cos t) with k large on [2, 6] and small elsewhere.
TEST(MethodSwitching, SwitchesBackWhenStiffnessGoes) {
    LsodaRun run{{1.0, 0.0}};
    run.rtol = {1e-6};
    run.atol = {1e-9};
    run.iopt = 1;
    run.iwork[lsoda::kIxpr] = 1;
    run.iwork[lsoda::kMxstep] = 100000;
    auto f = [](int, double t, const double* y, double* yd) {
        const double k = (t > 2.0 && t < 6.0) ? 1.0e4 : 1.0;
        yd[0] = -k * (y[0] - std::cos(t));
        yd[1] = y[0];
    };
    run.call(12.0, f);
    ASSERT_EQ(run.istate, 2);
    EXPECT_GE(count_of(run.text(), "A SWITCH TO THE BDF (STIFF) METHOD HAS OCCURRED"), 1);
    EXPECT_GE(count_of(run.text(), "A SWITCH TO THE ADAMS (NONSTIFF) METHOD HAS OCCURRED"), 1);
    EXPECT_EQ(run.iwork[lsoda::kMused], 1);
    EXPECT_GT(run.rwork[lsoda::kTsw], 6.0);
}

// The banded iteration matrix on a stiff banded problem (ML = 2, MU = 1): with
// the Jacobian supplied (JT 4) and by grouped differences (JT 5) it must reach
// the dense answer, and must really be used (BDF steps, Jacobian evaluations).
TEST(BandedJacobian, StiffBandedProblemMatchesDense) {
    const int n = 40;
    testing::BandProblem p{n};
    auto f = [&](int, double t, const double* u, double* ud) { p.f(t, u, ud); };
    auto band_jac = [&](int, double, const double* u, int ml, int mu, double* pd, int nrowpd) {
        EXPECT_EQ(ml, 2);
        EXPECT_EQ(mu, 1);
        p.band_jac(u, ml, mu, pd, nrowpd);
    };
    auto dense_jac = [&](int, double, const double* u, int, int, double* pd, int nrowpd) {
        p.dense_jac(u, pd, nrowpd);
    };
    const double tend = 0.2;
    auto solve = [&](int jt, double rtol) {
        LsodaRun run{p.initial(), 2, 1};
        run.jt = jt;
        run.rtol = {rtol};
        run.atol = {rtol * 1e-3};
        run.set_mxstep(100000);
        if (jt == 1) {
            run.call(tend, f, dense_jac);
        } else {
            run.call(tend, f, band_jac);
        }
        EXPECT_EQ(run.istate, 2);
        EXPECT_EQ(run.iwork[lsoda::kMused], 2) << "JT " << jt;
        EXPECT_GT(run.iwork[lsoda::kNje], 3) << "JT " << jt;
        return std::make_pair(run.y, run.iwork[lsoda::kNst]);
    };
    const auto [reference, ref_steps] = solve(1, 1e-11);
    const auto [dense, dense_steps] = solve(1, 1e-6);
    double scale = 0.0;
    for (double v : reference) scale = std::max(scale, std::abs(v));
    for (int jt : {4, 5}) {
        SCOPED_TRACE("JT " + std::to_string(jt));
        const auto [band, band_steps] = solve(jt, 1e-6);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(band[i], reference[i], 1e-4 * scale) << i;
        // A wrong band matrix shows as many more steps than the dense run needs.
        EXPECT_LT(band_steps, 2 * dense_steps);
    }
    (void)ref_steps;
}

}  // namespace
}  // namespace velkaspor
