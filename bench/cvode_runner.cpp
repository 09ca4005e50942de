// The benchmark problems through SUNDIALS CVODE (BDF, dense direct solver).
#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_runner.h"

namespace velkaspor::bench {

namespace {

// The user data is the BenchProblem itself; returning 0 tells CVODE that every evaluation
// succeeded.
int rhs(sunrealtype t, N_Vector y, N_Vector ydot, void* user) {
    const auto* p = static_cast<const BenchProblem*>(user);
    p->f(p->n, t, N_VGetArrayPointer(y), N_VGetArrayPointer(ydot));
    return 0;
}

int jac(sunrealtype t, N_Vector y, N_Vector, SUNMatrix J, void* user, N_Vector, N_Vector,
        N_Vector) {
    const auto* p = static_cast<const BenchProblem*>(user);
    // The problem's Jacobian sets only nonzeros, so stale entries must be cleared. ld is the data
    // length n*n divided by n, which is the column height.
    SUNMatZero(J);
    p->jac(p->n, t, N_VGetArrayPointer(y), SUNDenseMatrix_Data(J),
           static_cast<int>(SUNDenseMatrix_LData(J) / p->n));
    return 0;
}

}  // namespace

// Each repeat builds a fresh solver from y0, so every timed run starts cold. Only the time is a
// minimum over repeats; ok, the counts and the digits come from the last repeat. If the context
// cannot be created, ok stays false and seconds stays 1e300.
RunStats run_cvode(const BenchProblem& p, double rtol, int repeats) {
    RunStats stats;
    stats.seconds = 1e300;
    SUNContext ctx = nullptr;
    if (SUNContext_Create(nullptr, &ctx) != 0) return stats;
    for (int r = 0; r < repeats; ++r) {
        N_Vector y = N_VNew_Serial(p.n, ctx);
        N_Vector atol = N_VNew_Serial(p.n, ctx);
        std::copy(p.y0.begin(), p.y0.end(), N_VGetArrayPointer(y));
        for (int i = 0; i < p.n; ++i) N_VGetArrayPointer(atol)[i] = rtol * p.atol_scale[i];
        void* mem = CVodeCreate(CV_BDF, ctx);
        CVodeInit(mem, rhs, 0.0, y);
        CVodeSVtolerances(mem, rtol, atol);
        CVodeSetUserData(mem, const_cast<BenchProblem*>(&p));
        SUNMatrix A = SUNDenseMatrix(p.n, p.n, ctx);
        SUNLinearSolver LS = SUNLinSol_Dense(y, A, ctx);
        CVodeSetLinearSolver(mem, LS, A);
        CVodeSetJacFn(mem, jac);
        CVodeSetMaxNumSteps(mem, 10000000);
        // The stop time keeps CVODE from stepping past tend and interpolating back to it.
        CVodeSetStopTime(mem, p.tend);

        double t = 0.0;
        const auto start = std::chrono::steady_clock::now();
        const int flag = CVode(mem, p.tend, y, &t, CV_NORMAL);
        const std::chrono::duration<double> used = std::chrono::steady_clock::now() - start;
        stats.seconds = std::min(stats.seconds, used.count());
        stats.ok = flag >= 0;
        CVodeGetNumSteps(mem, &stats.nst);
        CVodeGetNumRhsEvals(mem, &stats.nfe);
        long nfe_ls = 0;
        CVodeGetNumLinRhsEvals(mem, &nfe_ls);
        // The linear solver's own right-hand-side evaluations are added so that nfe counts every
        // call of f.
        stats.nfe += nfe_ls;
        CVodeGetNumJacEvals(mem, &stats.nje);
        // With the dense direct solver, each setup is one LU factorization, and each nonlinear
        // iteration is taken as one triangular solve.
        CVodeGetNumLinSolvSetups(mem, &stats.nlu);
        CVodeGetNumNonlinSolvIters(mem, &stats.nsolve);
        const double* yy = N_VGetArrayPointer(y);
        stats.digits = correct_digits(p, std::vector<double>(yy, yy + p.n), rtol);

        CVodeFree(&mem);
        SUNLinSolFree(LS);
        SUNMatDestroy(A);
        N_VDestroy(atol);
        N_VDestroy(y);
    }
    SUNContext_Free(&ctx);
    return stats;
}

}  // namespace velkaspor::bench
