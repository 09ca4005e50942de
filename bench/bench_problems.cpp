#include "bench_problems.h"

#include <algorithm>
#include <cmath>

namespace velkaspor::bench {

namespace {

void rober(int, double, const double* y, double* yd) {
    yd[0] = -0.04 * y[0] + 1.0e4 * y[1] * y[2];
    yd[2] = 3.0e7 * y[1] * y[1];
    yd[1] = -yd[0] - yd[2];
}
void rober_jac(int, double, const double* y, double* pd, int ld) {
    auto J = [&](int i, int j) -> double& { return pd[(i - 1) + (j - 1) * ld]; };
    J(1, 1) = -0.04, J(1, 2) = 1.0e4 * y[2], J(1, 3) = 1.0e4 * y[1];
    J(3, 2) = 6.0e7 * y[1];
    J(2, 1) = 0.04, J(2, 2) = -J(1, 2) - J(3, 2), J(2, 3) = -J(1, 3);
}

void hires(int, double, const double* y, double* dy) {
    dy[0] = -1.71 * y[0] + 0.43 * y[1] + 8.32 * y[2] + 0.0007;
    dy[1] = 1.71 * y[0] - 8.75 * y[1];
    dy[2] = -10.03 * y[2] + 0.43 * y[3] + 0.035 * y[4];
    dy[3] = 8.32 * y[1] + 1.71 * y[2] - 1.12 * y[3];
    dy[4] = -1.745 * y[4] + 0.43 * y[5] + 0.43 * y[6];
    dy[5] = -280.0 * y[5] * y[7] + 0.69 * y[3] + 1.71 * y[4] - 0.43 * y[5] + 0.69 * y[6];
    dy[6] = 280.0 * y[5] * y[7] - 1.81 * y[6];
    dy[7] = -dy[6];
}
void hires_jac(int, double, const double* y, double* pd, int ld) {
    auto J = [&](int i, int j) -> double& { return pd[(i - 1) + (j - 1) * ld]; };
    J(1, 1) = -1.71, J(1, 2) = 0.43, J(1, 3) = 8.32;
    J(2, 1) = 1.71, J(2, 2) = -8.75;
    J(3, 3) = -10.03, J(3, 4) = 0.43, J(3, 5) = 0.035;
    J(4, 2) = 8.32, J(4, 3) = 1.71, J(4, 4) = -1.12;
    J(5, 5) = -1.745, J(5, 6) = 0.43, J(5, 7) = 0.43;
    J(6, 4) = 0.69, J(6, 5) = 1.71, J(6, 6) = -0.43 - 280.0 * y[7], J(6, 7) = 0.69;
    J(6, 8) = -280.0 * y[5];
    J(7, 6) = 280.0 * y[7], J(7, 7) = -1.81, J(7, 8) = 280.0 * y[5];
    J(8, 6) = -J(7, 6), J(8, 7) = 1.81, J(8, 8) = -J(7, 8);
}

// u_i' = D*(u_(i-1) - 2u_i + u_(i+1))/dx^2 - c*(3u_i - 4u_(i-1) + u_(i-2))/(2dx) - k*u_i^2
constexpr int kGrid = 20;
constexpr double kD = 1.0, kC = 5.0, kK = 10.0, kDx = 1.0 / (kGrid + 1);
double at(const double* u, int i) {
    return (i < 0 || i >= kGrid) ? 0.0 : u[i];
}
void grid(int, double, const double* u, double* ud) {
    for (int i = 0; i < kGrid; ++i) {
        ud[i] = kD * (at(u, i - 1) - 2.0 * u[i] + at(u, i + 1)) / (kDx * kDx) -
                kC * (3.0 * u[i] - 4.0 * at(u, i - 1) + at(u, i - 2)) / (2.0 * kDx) -
                kK * u[i] * u[i];
    }
}
void grid_jac(int, double, const double* u, double* pd, int ld) {
    for (int i = 0; i < kGrid; ++i) {
        if (i >= 2) pd[i + (i - 2) * ld] = -kC / (2.0 * kDx);
        if (i >= 1) pd[i + (i - 1) * ld] = kD / (kDx * kDx) + 4.0 * kC / (2.0 * kDx);
        pd[i + i * ld] = -2.0 * kD / (kDx * kDx) - 3.0 * kC / (2.0 * kDx) - 2.0 * kK * u[i];
        if (i + 1 < kGrid) pd[i + (i + 1) * ld] = kD / (kDx * kDx);
    }
}

// Ten oscillators y'' = -w^2 y, w = 1..10/10 (non-stiff).
constexpr int kOsc = 10;
void oscillators(int, double, const double* y, double* yd) {
    for (int k = 0; k < kOsc; ++k) {
        const double w = 0.1 * (k + 1);
        yd[2 * k] = y[2 * k + 1];
        yd[2 * k + 1] = -w * w * y[2 * k];
    }
}
void oscillators_jac(int, double, const double*, double* pd, int ld) {
    for (int k = 0; k < kOsc; ++k) {
        const double w = 0.1 * (k + 1);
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
        o.reference.push_back(std::cos(w * o.tend));
        o.reference.push_back(-w * std::sin(w * o.tend));
    }
    list.push_back(o);
    return list;
}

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
