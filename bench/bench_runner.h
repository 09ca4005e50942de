// One solver's run of a benchmark problem: counts, accuracy and time.
#pragma once

#include "bench_problems.h"

namespace velkaspor::bench {

struct RunStats {
    bool ok = false;
    long nst = 0;        // steps
    long nfe = 0;        // right-hand-side evaluations
    long nje = 0;        // Jacobian evaluations
    long nlu = 0;        // LU factorizations
    long nsolve = 0;     // triangular solves (estimate for LSODA: BDF corrector iterations)
    double digits = 0;   // correct digits at tend (0 without reference)
    double seconds = 0;  // best time of one whole integration
};

// Integrates p to p.tend at rtol (atol = rtol*p.atol_scale) `repeats` times.
RunStats run_lsoda(const BenchProblem& p, double rtol, int repeats);
#ifdef VELKASPOR_HAVE_CVODE
// CVODE, BDF with its dense direct solver and the problem's Jacobian.
RunStats run_cvode(const BenchProblem& p, double rtol, int repeats);
#endif

}  // namespace velkaspor::bench
