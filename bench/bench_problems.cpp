/*
 * Builds the four benchmark problems and scores a solver's end state against a problem's reference
 * solution. ROBER and HIRES come from the shared stiff test problems; the grid and the oscillators
 * are defined here. Each Jacobian writes only its nonzero entries into a column-major matrix, so
 * the caller must zero the matrix first. The grid has no reference, so correct_digits gives 0 for
 * it.
 */
#include "bench_problems.h"

#include "tests/support/stiff_problems.h"

#include <algorithm>
#include <cmath>

namespace velkaspor::bench {

namespace {

using stiff::hires;
using stiff::hires_jac;
using stiff::rober;
using stiff::rober_jac;

// u_i' = D*(u_(i-1) - 2u_i + u_(i+1))/dx^2 - c*(3u_i - 4u_(i-1) + u_(i-2))/(2dx) - k*u_i^2
constexpr int kGrid = 20;
// Grid point i lies at x = (i+1)*kDx, so the 20 points lie strictly between 0 and 1.
constexpr double kD = 1.0, kC = 5.0, kK = 10.0, kDx = 1.0 / (kGrid + 1);
// Neighbours outside the grid (u(-2), u(-1), u(20)) read as 0, the fixed boundary values.
double at(const double* u, int i) {
    return (i < 0 || i >= kGrid) ? 0.0 : u[i];
}
void grid(int, double, const double* u, double* ud) {
    for (int i = 0; i < kGrid; ++i) {
        // The advection term is a one-sided second-order difference that reaches back to i-1 and
        // i-2, so the Jacobian has two subdiagonals but only one superdiagonal.
        ud[i] = kD * (at(u, i - 1) - 2.0 * u[i] + at(u, i + 1)) / (kDx * kDx) -
                kC * (3.0 * u[i] - 4.0 * at(u, i - 1) + at(u, i - 2)) / (2.0 * kDx) -
                kK * u[i] * u[i];
    }
}
void grid_jac(int, double, const double* u, double* pd, int ld) {
    for (int i = 0; i < kGrid; ++i) {
        // Entry (row i, column j) sits at pd[i + j*ld]; this is d(ud_i)/d(u_(i-2)) from the
        // advection term alone.
        if (i >= 2) pd[i + (i - 2) * ld] = -kC / (2.0 * kDx);
        if (i >= 1) pd[i + (i - 1) * ld] = kD / (kDx * kDx) + 4.0 * kC / (2.0 * kDx);
        // The -2k*u_i part is the derivative of the quadratic reaction term -k*u_i^2; it is the
        // only entry that depends on u.
        pd[i + i * ld] = -2.0 * kD / (kDx * kDx) - 3.0 * kC / (2.0 * kDx) - 2.0 * kK * u[i];
        if (i + 1 < kGrid) pd[i + (i + 1) * ld] = kD / (kDx * kDx);
    }
}

// Ten oscillators y'' = -w^2 y, w = 1..10/10 (non-stiff).
constexpr int kOsc = 10;
void oscillators(int, double, const double* y, double* yd) {
    for (int k = 0; k < kOsc; ++k) {
        // w runs from 0.1 to 1.0.
        const double w = 0.1 * (k + 1);
        yd[2 * k] = y[2 * k + 1];
        yd[2 * k + 1] = -w * w * y[2 * k];
    }
}
void oscillators_jac(int, double, const double*, double* pd, int ld) {
    for (int k = 0; k < kOsc; ++k) {
        const double w = 0.1 * (k + 1);
        // y[2k] is the position and y[2k+1] the velocity of oscillator k, so each oscillator fills
        // a 2x2 block with two nonzeros.
        pd[2 * k + (2 * k + 1) * ld] = 1.0;
        pd[(2 * k + 1) + (2 * k) * ld] = -w * w;
    }
}

}  // namespace

std::vector<BenchProblem> bench_problems() {
    std::vector<BenchProblem> list;
    list.push_back({"ROBER",
                    3,
                    1e11,
                    {1.0, 0.0, 0.0},
                    {2.083340149701255e-8, 8.333360770334713e-14, 0.9999999791665050},
                    {1e-10, 1e-16, 1e-2},
                    rober,
                    rober_jac});
    list.push_back(
        {"HIRES",
         8,
         321.8122,
         {1, 0, 0, 0, 0, 0, 0, 0.0057},
         {7.371312573325668e-4, 1.442485726316185e-4, 5.888729740967575e-5, 1.175651343283149e-3,
          2.386356198831331e-3, 6.238968252742796e-3, 2.849998395185769e-3, 2.850001604814231e-3},
         std::vector<double>(8, 1e-4),
         hires,
         hires_jac});
    // The reference stays empty, so correct_digits returns 0 for GRID20.
    BenchProblem g{"GRID20", kGrid, 1.0, {}, {}, std::vector<double>(kGrid, 1e-3), grid, grid_jac};
    for (int i = 0; i < kGrid; ++i) {
        const double x = (i + 1) * kDx;
        g.y0.push_back(std::sin(3.141592653589793 * x) + 0.5 * std::sin(9.42477796076938 * x));
    }
    list.push_back(g);
    BenchProblem o{"OSC20",     2 * kOsc,       100.0, {}, {}, std::vector<double>(2 * kOsc, 1e-2),
                   oscillators, oscillators_jac};
    for (int k = 0; k < kOsc; ++k) {
        const double w = 0.1 * (k + 1);
        o.y0.push_back(1.0);
        o.y0.push_back(0.0);
        // With y(0) = 1 and y'(0) = 0 the exact solution is y = cos(wt) and y' = -w sin(wt), so
        // the reference is exact at tend = 100.
        o.reference.push_back(std::cos(w * o.tend));
        o.reference.push_back(-w * std::sin(w * o.tend));
    }
    list.push_back(o);
    return list;
}

// rtol is unused because atol_scale already equals atol/rtol. Example: ref 1e-3, atol_scale 1e-4,
// error 1.1e-8 gives a scale of 1.1e-3, a ratio of 1e-5, and so 5 digits. An exact match gives 16.
double correct_digits(const BenchProblem& p, const std::vector<double>& y, double /*rtol*/) {
    if (p.reference.empty()) return 0.0;
    double worst = 0.0;
    for (int i = 0; i < p.n; ++i) {
        const double scale = std::abs(p.reference[i]) + p.atol_scale[i];
        worst = std::max(worst, std::abs(y[i] - p.reference[i]) / scale);
    }
    return worst > 0.0 ? -std::log10(worst) : 16.0;
}

}  // namespace velkaspor::bench
