// Level-1 BLAS of OpenBLAS's serial build (Debian libopenblas-serial-dev,
// linked statically), called through its Fortran symbols. Fortran passes
// every argument by address; these inline wrappers take values so the LU
// routines read like their formulas.
#pragma once

extern "C" {
int idamax_(const int* n, const double* x, const int* incx);
void dscal_(const int* n, const double* a, double* x, const int* incx);
void daxpy_(const int* n, const double* a, const double* x, const int* incx, double* y,
            const int* incy);
double ddot_(const int* n, const double* x, const int* incx, const double* y, const int* incy);
}

namespace velkaspor::blas {

// 1-based index of the first element of largest absolute value of x(1..n).
inline int IDAMAX(int n, const double* x) {
    const int one = 1;
    return idamax_(&n, x, &one);
}

// x = a*x over n elements.
inline void DSCAL(int n, double a, double* x) {
    const int one = 1;
    dscal_(&n, &a, x, &one);
}

// y = y + a*x over n elements; nothing happens when n <= 0.
inline void DAXPY(int n, double a, const double* x, double* y) {
    const int one = 1;
    daxpy_(&n, &a, x, &one, y, &one);
}

// Sum of x_i*y_i over n elements.
inline double DDOT(int n, const double* x, const double* y) {
    const int one = 1;
    return ddot_(&n, x, &one, y, &one);
}

}  // namespace velkaspor::blas
