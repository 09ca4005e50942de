// The dense LU of the iteration matrix, chosen by order: the solver's own
// column-oriented LU (dense_lu.h) for small matrices, where it is faster,
// and LAPACK's blocked LU over OpenBLAS from LAPACK_LU_MIN_ORDER on, where
// the column sweeps no longer fit the caches. Factors from dense_factor are
// solved only by dense_solve of the same order: the two LUs store their
// multipliers differently.
#pragma once

namespace velkaspor {

// The smallest order factored by LAPACK: the crossover of bench/lu_bench,
// weighing one factorization against the some 30 solves that follow it.
constexpr int LAPACK_LU_MIN_ORDER = 70;

// Factors the n x n matrix a (leading dimension n) in place; ipvt receives n
// pivot rows. info = 0 when every pivot is non-zero, else the column of a
// zero pivot: a status the caller acts on, never an exception.
void dense_factor(double* a, int n, int* ipvt, int& info);

// Overwrites b with the solution of A*x = b from dense_factor's factors.
void dense_solve(const double* a, int n, const int* ipvt, double* b);

}  // namespace velkaspor
