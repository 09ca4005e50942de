// LAPACK's blocked dense LU of the system library (OpenBLAS), called through
// its Fortran symbols, which take every argument by address. The inline wrappers
// take values so that the callers read like their formulas.
#pragma once

#include <cstddef>

extern "C" {
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
// The last argument is the length of `trans`, which Fortran passes hidden.
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda, const int* ipiv,
             double* b, const int* ldb, int* info, std::size_t trans_length);
}

namespace velkaspor::lapack {

// P*A = L*U of the n x n matrix a in place, row interchanges in ipiv
// (1-based). info > 0: U(info, info) is exactly zero.
inline void DGETRF(int n, double* a, int lda, int* ipiv, int& info) { dgetrf_(&n, &n, a, &lda, ipiv, &info); }

// b := A^-1 * b for one right-hand side from DGETRF's factors.
inline void DGETRS(int n, const double* a, int lda, const int* ipiv, double* b) {
    const char no_transpose = 'N';
    const int one = 1;
    int info = 0;
    dgetrs_(&no_transpose, &n, &one, a, &lda, ipiv, b, &n, &info, 1);
}

}  // namespace velkaspor::lapack
