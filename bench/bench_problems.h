// Test problems of the solver benchmarks: right-hand side, dense Jacobian,
// initial values, end time and (when known) the reference solution there.
#pragma once

#include <string>
#include <vector>

namespace velkaspor::bench {

struct BenchProblem {
    std::string name;
    int n = 0;
    double tend = 0.0;
    std::vector<double> y0;
    std::vector<double> reference;   // empty when none is known
    std::vector<double> atol_scale;  // atol_i = rtol * atol_scale_i
    void (*f)(int n, double t, const double* y, double* ydot) = nullptr;
    // Dense Jacobian, column-major with leading dimension ld, zeroed on entry.
    void (*jac)(int n, double t, const double* y, double* pd, int ld) = nullptr;
};

// ROBER (n = 3), HIRES (n = 8), a stiff advection-diffusion-reaction grid
// (n = 20) and 10 harmonic oscillators (n = 20, non-stiff).
std::vector<BenchProblem> bench_problems();

// Correct digits: -log10 max_i |y_i - ref_i| / (|ref_i| + atol_i/rtol); 0 without reference.
double correct_digits(const BenchProblem& p, const std::vector<double>& y, double rtol);

}  // namespace velkaspor::bench
