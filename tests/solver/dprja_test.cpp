// The iteration matrix P = I - h*l1*J: the four Jacobian types must build the same
// P (dense or band layout), and a singular P must be reported, not solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/dense_lu.h"
#include "solver/lsoda_step.h"

namespace velkaspor {
namespace {

constexpr int kN = 7, kMl = 2, kMu = 1;

// A banded test matrix A (ML = 2, MU = 1); f(y) = A*y is linear, so difference
// quotients reproduce A up to rounding.
double a_elem(int i, int j) {  // 0-based
    if (j - i > kMu || i - j > kMl) return 0.0;
    return (i == j) ? -4.0 - i : 1.0 + 0.3 * i - 0.2 * j;
}

void linear_f(int, double, const double* y, double* yd) {
    for (int i = 0; i < kN; ++i) {
        yd[i] = 0.0;
        for (int j = 0; j < kN; ++j) yd[i] += a_elem(i, j) * y[j];
    }
}

void dense_jac(int, double, const double*, int ml, int mu, double* pd, int nrowpd) {
    EXPECT_EQ(ml, 0);
    EXPECT_EQ(mu, 0);
    for (int j = 0; j < kN; ++j)
        for (int i = 0; i < kN; ++i) pd[i + j * nrowpd] += a_elem(i, j);
}

void band_jac(int, double, const double*, int ml, int mu, double* pd, int nrowpd) {
    for (int j = 0; j < kN; ++j)
        for (int i = std::max(0, j - mu); i <= std::min(kN - 1, j + ml); ++i)
            pd[(i - j + mu) + j * nrowpd] = a_elem(i, j);
}

TEST(IterationMatrix, AllJacobianTypesGiveTheSameSolve) {
    const double hl0 = 0.25;
    // Reference: solve (I - hl0*A) x = b densely.
    std::vector<double> p(kN * kN), b(kN), x(kN);
    for (int j = 0; j < kN; ++j)
        for (int i = 0; i < kN; ++i) p[i + j * kN] = (i == j ? 1.0 : 0.0) - hl0 * a_elem(i, j);
    for (int i = 0; i < kN; ++i) b[i] = 1.0 + 0.5 * i;
    std::vector<int> ipvt(kN);
    int info = 0;
    x = b;
    DGEFA(p.data(), kN, kN, ipvt.data(), info);
    ASSERT_EQ(info, 0);
    DGESL(p.data(), kN, kN, ipvt.data(), x.data());

    for (int miter : {1, 2, 4, 5}) {
        SCOPED_TRACE("JT " + std::to_string(miter));
        LsodaState s;
        s.n = kN;
        s.miter = miter;
        s.ml = kMl;
        s.mu = kMu;
        s.h = 0.125;
        s.el0 = 2.0;  // h*l1 = 0.25
        s.tcur = 0.0;
        std::vector<double> y(kN), yh(kN), w(kN, 1.0), ftem(kN), savf(kN);
        for (int i = 0; i < kN; ++i) y[i] = yh[i] = 0.1 * (i + 1);
        linear_f(kN, 0.0, y.data(), savf.data());
        std::vector<double> wm(2 + kN * kN + 100, -7.0);  // stale contents must not matter
        wm[0] = std::sqrt(DUMACH());
        std::vector<int> piv(kN);
        DPRJA(s, kN, y.data(), yh.data(), w.data(), ftem.data(), savf.data(), wm.data(), piv.data(),
              linear_f, miter == 1 ? LsodaJac(dense_jac) : LsodaJac(band_jac));
        EXPECT_EQ(s.ierpj, 0);
        EXPECT_EQ(s.jcur, 1);
        EXPECT_EQ(s.nje, 1);
        for (int i = 0; i < kN; ++i) EXPECT_EQ(y[i], yh[i]);  // perturbations undone
        std::vector<double> sol = b;
        DSOLSY(s, wm.data(), piv.data(), sol.data());
        const double tol = (miter == 2 || miter == 5) ? 1e-6 : 1e-13;
        for (int i = 0; i < kN; ++i) EXPECT_NEAR(sol[i], x[i], tol * std::abs(x[i])) << i;
        // Weighted row-sum norm of A with unit weights: the largest |row| sum.
        double norm = 0.0;
        for (int i = 0; i < kN; ++i) {
            double sum = 0.0;
            for (int j = 0; j < kN; ++j) sum += std::abs(a_elem(i, j));
            norm = std::max(norm, sum);
        }
        EXPECT_NEAR(s.pdnorm, norm, tol * norm);
        EXPECT_EQ(s.nfe, (miter == 2) ? kN : (miter == 5) ? kMl + kMu + 1 : 0);
    }
}

void noop_f(int n, double, const double*, double* yd) {
    for (int i = 0; i < n; ++i) yd[i] = 0.0;
}

TEST(IterationMatrix, SingularMatrixIsFlagged) {
    // J = I/(h*l1) makes P = I - h*l1*J exactly zero.
    LsodaState s;
    s.n = 2;
    s.miter = 1;
    s.h = 0.5;
    s.el0 = 2.0;
    auto jac = [](int, double, const double*, int, int, double* pd, int nrowpd) {
        pd[0] = 1.0;
        pd[1 + nrowpd] = 1.0;
    };
    std::vector<double> y = {1.0, 2.0}, w = {1.0, 1.0}, ftem(2), savf = {0.0, 0.0};
    std::vector<double> wm(2 + 4);
    int piv[2];
    DPRJA(s, 2, y.data(), y.data(), w.data(), ftem.data(), savf.data(), wm.data(), piv, noop_f,
          jac);
    EXPECT_EQ(s.ierpj, 1);
}

}  // namespace
}  // namespace velkaspor
