// LSODA on stiff and non-stiff problems: steps, evaluations, accuracy, time per
// step and the solver's own overhead per step; beside it CVODE (BDF, dense
// direct solver) on the same problems when SUNDIALS is present.
//
// Overhead per step = (time of the run - time in the right-hand side, the
// Jacobian and the LU) / steps, with the cost of one right-hand side, one
// Jacobian, one factorization and one solve measured separately on the problem.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_runner.h"
#include "solver/dense_lu.h"
#include "solver/lsoda.h"
#include "solver/lsoda_state.h"

namespace velkaspor::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Seconds per call of fn, over enough calls to be steady.
template <class Fn>
double time_per_call(Fn&& fn) {
    long calls = 0;
    const auto start = Clock::now();
    double elapsed = 0.0;
    do {
        for (int i = 0; i < 1000; ++i) fn();
        calls += 1000;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < 0.05);
    return elapsed / calls;
}

struct UnitCosts {
    double f = 0, jac = 0, factor = 0, solve = 0;  // seconds per call
};

UnitCosts measure_costs(const BenchProblem& p) {
    const int n = p.n;
    std::vector<double> y = p.y0, yd(n), pd(n * n), lu(n * n), b(n, 1.0);
    const std::vector<double> b0(n, 1.0);
    for (int i = 0; i < n; ++i) y[i] += 1e-3 * (i + 1);
    std::vector<int> ipvt(n);
    UnitCosts c;
    c.f = time_per_call([&] { p.f(n, 0.5, y.data(), yd.data()); });
    c.jac = time_per_call([&] {
        std::fill(pd.begin(), pd.end(), 0.0);
        p.jac(n, 0.5, y.data(), pd.data(), n);
    });
    for (int i = 0; i < n; ++i) pd[i + i * n] = 1.0 - 0.1 * pd[i + i * n];
    c.factor = time_per_call([&] {
        lu = pd;
        int info = 0;
        DGEFA(lu.data(), n, n, ipvt.data(), info);
    });
    // Each call starts from the same right-hand side: repeated solves in place
    // would drift into denormals and time those instead.
    c.solve = time_per_call([&] {
        std::copy(b0.begin(), b0.end(), b.begin());
        DGESL(lu.data(), n, n, ipvt.data(), b.data());
    });
    return c;
}

}  // namespace

RunStats run_lsoda(const BenchProblem& p, double rtol, int repeats) {
    const int n = p.n;
    RunStats stats;
    stats.seconds = 1e300;
    std::vector<double> atol(n);
    for (int i = 0; i < n; ++i) atol[i] = rtol * p.atol_scale[i];
    std::vector<double> rwork(22 + 16 * n + n * n);
    std::vector<int> iwork(20 + n);
    long bdf_f_calls = 0;
    const LsodaState& state = lsoda_state();
    auto f = [&](int neq, double t, const double* y, double* yd) {
        if (state.miter != 0) ++bdf_f_calls;  // each is followed by one solve
        p.f(neq, t, y, yd);
    };
    auto jac = [&](int neq, double t, const double* y, int, int, double* pd, int ld) {
        p.jac(neq, t, y, pd, ld);
    };
    for (int r = 0; r < repeats; ++r) {
        std::vector<double> y = p.y0;
        double t = 0.0;
        int istate = 1;
        std::fill(rwork.begin(), rwork.end(), 0.0);
        std::fill(iwork.begin(), iwork.end(), 0);
        rwork[lsoda::kTcrit] = p.tend;
        iwork[lsoda::kMxstep] = 10000000;
        bdf_f_calls = 0;
        const auto start = Clock::now();
        DLSODA(f, n, y.data(), t, p.tend, 2, &rtol, atol.data(), 4, istate, 1, rwork.data(),
               static_cast<int>(rwork.size()), iwork.data(), static_cast<int>(iwork.size()), jac,
               1);
        const double used = std::chrono::duration<double>(Clock::now() - start).count();
        stats.seconds = std::min(stats.seconds, used);
        stats.ok = istate == 2;
        stats.nst = iwork[lsoda::kNst];
        stats.nfe = iwork[lsoda::kNfe];
        stats.nje = iwork[lsoda::kNje];
        stats.nlu = stats.nje;
        stats.nsolve = bdf_f_calls;
        stats.digits = correct_digits(p, y, rtol);
    }
    return stats;
}

}  // namespace velkaspor::bench

int main() {
    using namespace velkaspor::bench;
    velkaspor::XSETF(0);
    std::printf("%-7s %3s %-6s %6s %7s %7s %6s %6s %6s %7s %8s %9s\n", "problem", "n", "solver",
                "rtol", "steps", "f", "J", "LU", "digits", "ms", "us/step", "overhead");
    for (const BenchProblem& p : bench_problems()) {
        const UnitCosts c = measure_costs(p);
        for (double rtol : {1e-4, 1e-7, 1e-10}) {
            auto print = [&](const char* solver, const RunStats& s) {
                const double user =
                    s.nfe * c.f + s.nje * c.jac + s.nlu * c.factor + s.nsolve * c.solve;
                const double per_step = s.seconds / s.nst * 1e6;
                const double overhead = (s.seconds - user) / s.nst * 1e6;
                char digits[16] = "     -";
                if (!p.reference.empty()) std::snprintf(digits, sizeof digits, "%6.2f", s.digits);
                std::printf("%-7s %3d %-6s %6.0e %7ld %7ld %6ld %6ld %s %7.2f %8.3f %9.3f%s\n",
                            p.name.c_str(), p.n, solver, rtol, s.nst, s.nfe, s.nje, s.nlu, digits,
                            s.seconds * 1e3, per_step, overhead, s.ok ? "" : "  FAILED");
            };
            const int repeats = 20;
            print("LSODA", run_lsoda(p, rtol, repeats));
#ifdef VELKASPOR_HAVE_CVODE
            print("CVODE", run_cvode(p, rtol, repeats));
#endif
        }
        std::printf(
            "  (%s: one f %.3f us, one J %.3f us, one LU with its copy %.3f us, one solve %.3f "
            "us)\n",
            p.name.c_str(), c.f * 1e6, c.jac * 1e6, c.factor * 1e6, c.solve * 1e6);
    }
    return 0;
}
