// Small helpers for the LSODA tests: a run with its own work arrays and a
// message sink, and the test problems with their Jacobians.
#pragma once

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/lsoda.h"
#include "solver/lsoda_state.h"
#include "tests/support/stiff_problems.h"

namespace velkaspor::testing {

// One problem integrated through DLSODA with arrays large enough for both methods
// (unless a test shrinks them); messages go to `messages`.
struct LsodaRun {
    int neq;
    std::vector<double> y;
    double t = 0.0;
    std::vector<double> rtol{1e-6};
    std::vector<double> atol{1e-6};
    int itol = 1;
    int itask = 1;
    int istate = 1;
    int iopt = 0;
    int jt = 2;
    std::vector<double> rwork;
    std::vector<int> iwork;
    std::ostringstream messages;

    explicit LsodaRun(std::vector<double> y0, int ml = 0, int mu = 0)
        : neq(static_cast<int>(y0.size())), y(std::move(y0)) {
        const int n = neq;
        rwork.assign(22 + 16 * n + n * n + (2 * ml + mu + 1) * n, 0.0);
        iwork.assign(20 + n, 0);
        iwork[lsoda::kMl] = ml;
        iwork[lsoda::kMu] = mu;
        XSETF(1);
        XSETUN(&messages);
    }
    ~LsodaRun() { XSETUN(&std::cout); }
    LsodaRun(const LsodaRun&) = delete;
    LsodaRun& operator=(const LsodaRun&) = delete;

    template <class F, class J>
    void call(double tout, F&& f, J&& jac) {
        DLSODA(f, neq, y.data(), t, tout, itol, rtol.data(), atol.data(), itask, istate, iopt,
               rwork.data(), static_cast<int>(rwork.size()), iwork.data(),
               static_cast<int>(iwork.size()), jac, jt);
    }
    template <class F>
    void call(double tout, F&& f) {
        DLSODA(f, neq, y.data(), t, tout, itol, rtol.data(), atol.data(), itask, istate, iopt,
               rwork.data(), static_cast<int>(rwork.size()), iwork.data(),
               static_cast<int>(iwork.size()), LsodaJac{}, jt);
    }
    // Optional inputs: switches IOPT on.
    void set_mxstep(int n) {
        iopt = 1;
        iwork[lsoda::kMxstep] = n;
    }
    std::string text() const { return messages.str(); }
    int nst() const { return iwork[lsoda::kNst]; }
    double tcur() const { return rwork[lsoda::kTcur]; }
};

inline int count_of(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++count;
    return count;
}

// ---- Problems ----

// y' = -y (every component), y = y0*exp(-t).
inline void decay(int neq, double, const double* y, double* yd) {
    for (int i = 0; i < neq; ++i) yd[i] = -y[i];
}

// Harmonic oscillator y1' = y2, y2' = -y1: non-stiff, y = (cos t, -sin t) from (1, 0).
inline void oscillator(int, double, const double* y, double* yd) {
    yd[0] = y[1];
    yd[1] = -y[0];
}

// ROBER and HIRES (tests/support/stiff_problems.h) in the solver's Jacobian form.
using stiff::hires;
using stiff::rober;
inline void rober_jac(int n, double t, const double* y, int, int, double* pd, int nrowpd) {
    stiff::rober_jac(n, t, y, pd, nrowpd);
}
inline void hires_jac(int n, double t, const double* y, int, int, double* pd, int nrowpd) {
    stiff::hires_jac(n, t, y, pd, nrowpd);
}

// Stiff banded problem: upwinded advection-diffusion with a quadratic sink on a
// grid of N points; u_i depends on u_(i-2)..u_(i+1), so ML = 2 and MU = 1.
//   u_i' = D*(u_(i-1) - 2u_i + u_(i+1))/dx^2 - c*(3u_i - 4u_(i-1) + u_(i-2))/(2dx) - k*u_i^2
// with u = 0 outside the grid. D/dx^2 ~ 1e4 makes it stiff.
struct BandProblem {
    static constexpr double D = 1.0;
    static constexpr double c = 5.0;
    static constexpr double k = 10.0;
    int n;
    double dx() const { return 1.0 / (n + 1); }
    static double at(const double* u, int i, int n) { return (i < 0 || i >= n) ? 0.0 : u[i]; }
    void f(double, const double* u, double* ud) const {
        const double h = dx();
        for (int i = 0; i < n; ++i) {
            const double um2 = at(u, i - 2, n), um1 = at(u, i - 1, n), up1 = at(u, i + 1, n);
            ud[i] = D * (um1 - 2.0 * u[i] + up1) / (h * h) -
                    c * (3.0 * u[i] - 4.0 * um1 + um2) / (2.0 * h) - k * u[i] * u[i];
        }
    }
    // Partial derivative df_i/du_j of the stencil (zero outside the band).
    double dfdu(const double* u, int i, int j) const {
        const double h = dx();
        switch (j - i) {
            case -2:
                return -c / (2.0 * h);
            case -1:
                return D / (h * h) + 4.0 * c / (2.0 * h);
            case 0:
                return -2.0 * D / (h * h) - 3.0 * c / (2.0 * h) - 2.0 * k * u[i];
            case 1:
                return D / (h * h);
            default:
                return 0.0;
        }
    }
    void band_jac(const double* u, int ml, int mu, double* pd, int nrowpd) const {
        for (int j = 0; j < n; ++j)
            for (int i = std::max(0, j - mu); i <= std::min(n - 1, j + ml); ++i)
                pd[(i - j + mu) + j * nrowpd] = dfdu(u, i, j);
    }
    void dense_jac(const double* u, double* pd, int nrowpd) const {
        for (int j = 0; j < n; ++j)
            for (int i = std::max(0, j - 1); i <= std::min(n - 1, j + 2); ++i)
                pd[i + j * nrowpd] = dfdu(u, i, j);
    }
    std::vector<double> initial() const {
        std::vector<double> u(n);
        for (int i = 0; i < n; ++i) {
            const double x = (i + 1) * dx();
            u[i] = std::sin(3.141592653589793 * x) + 0.5 * std::sin(9.42477796076938 * x);
        }
        return u;
    }
};

}  // namespace velkaspor::testing
