// The peer of the end-to-end benchmark: a case's ODE system (exported by
// bench_end_to_end as mass-action kinetics) through SUNDIALS CVODE, BDF with
// its dense direct solver, at the engine's tolerances, restarting where the
// engine restarts (the pulse boundaries) and interpolating at its output
// times, which it writes to a table. A process of its own, as light as
// CVODE allows, so that its start-up is measured beside the engine's.
//   velkaspor_cvode_peer SYSTEM OUTPUT
#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "mass_action.h"

namespace {

using velkaspor::bench::MassActionSystem;

struct Context {
    const MassActionSystem* system;
    bool irradiated;
};

// Times this close count as one, as for the engine: no solver starts across
// a few units of round-off.
bool same_time(double a, double b) {
    return !(std::fabs(b - a) > 100.0 * DBL_EPSILON * std::max(std::fabs(a), std::fabs(b)));
}

void write_row(std::FILE* out, double t, const double* y, int n) {
    std::fprintf(out, "%.9e", t);
    for (int i = 0; i < n; ++i) std::fprintf(out, " %.9e", y[i]);
    std::fputc('\n', out);
}

int rhs(sunrealtype, N_Vector y, N_Vector ydot, void* user) {
    const auto* c = static_cast<const Context*>(user);
    c->system->rhs(c->irradiated, N_VGetArrayPointer(y), N_VGetArrayPointer(ydot));
    return 0;
}

int jac(sunrealtype, N_Vector y, N_Vector, SUNMatrix J, void* user, N_Vector, N_Vector, N_Vector) {
    const auto* c = static_cast<const Context*>(user);
    SUNMatZero(J);
    c->system->jacobian(N_VGetArrayPointer(y), SUNDenseMatrix_Data(J), static_cast<int>(SUNDenseMatrix_LData(J) / c->system->n));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velkaspor_cvode_peer SYSTEM OUTPUT\n");
        return 2;
    }
    MassActionSystem s;
    if (!velkaspor::bench::read_system(argv[1], s) || s.n <= 0) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) return 2;
    SUNContext ctx = nullptr;
    if (SUNContext_Create(nullptr, &ctx) != 0) return 1;
    N_Vector y = N_VNew_Serial(s.n, ctx);
    for (int i = 0; i < s.n; ++i) N_VGetArrayPointer(y)[i] = s.y0[static_cast<size_t>(i)];
    Context context{&s, false};
    void* mem = CVodeCreate(CV_BDF, ctx);
    SUNMatrix A = SUNDenseMatrix(s.n, s.n, ctx);
    SUNLinearSolver LS = SUNLinSol_Dense(y, A, ctx);
    double t = s.tstart;
    bool first = true;
    int flag = 0;
    size_t next_output = 0;
    for (const MassActionSystem::Stretch& stretch : s.stretches) {
        if (same_time(t, stretch.end)) continue;
        context.irradiated = stretch.irradiated;
        if (first) {
            CVodeInit(mem, rhs, t, y);
            CVodeSStolerances(mem, s.rtol, s.atol);
            CVodeSetUserData(mem, &context);
            CVodeSetLinearSolver(mem, LS, A);
            if (s.analytic_jacobian) CVodeSetJacFn(mem, jac);
            CVodeSetMaxNumSteps(mem, 100000000);
            first = false;
        } else {
            CVodeReInit(mem, t, y);
        }
        CVodeSetStopTime(mem, stretch.end);
        // The output times inside this stretch, interpolated, then its end.
        while (next_output < s.outputs.size() && s.outputs[next_output] <= stretch.end) {
            const double tout = s.outputs[next_output++];
            if (!same_time(t, tout)) flag = CVode(mem, tout, y, &t, CV_NORMAL);
            if (flag < 0) break;
            write_row(out, tout, N_VGetArrayPointer(y), s.n);
        }
        if (flag < 0) break;
        if (!same_time(t, stretch.end)) flag = CVode(mem, stretch.end, y, &t, CV_NORMAL);
        if (flag < 0) break;
    }
    long steps = 0;
    CVodeGetNumSteps(mem, &steps);
    std::fprintf(out, "# steps %ld flag %d\n", steps, flag);
    CVodeFree(&mem);
    SUNLinSolFree(LS);
    SUNMatDestroy(A);
    N_VDestroy(y);
    SUNContext_Free(&ctx);
    return std::fclose(out) == 0 && flag >= 0 ? 0 : 1;
}
