// The vector operations of the LU eliminations, written out as loops: the
// solver factors small matrices itself (larger dense ones go to LAPACK),
// and a call into a BLAS library costs more there than the few
// multiply-adds it does.
#pragma once

#include <cmath>

namespace velkaspor::level1 {

// y = y + a*x over n elements; nothing happens when a is zero or n <= 0.
inline void axpy(int n, double a, const double* x, double* y) {
    if (a == 0.0) return;
    for (int i = 0; i < n; ++i) y[i] += a * x[i];
}

// x = a*x over n elements.
inline void scale(int n, double a, double* x) {
    for (int i = 0; i < n; ++i) x[i] *= a;
}

// 1-based index of the first element of largest magnitude of x(1..n), n >= 1.
inline int index_of_largest(int n, const double* x) {
    int best = 1;
    double largest = std::fabs(x[0]);
    for (int i = 1; i < n; ++i) {
        const double v = std::fabs(x[i]);
        if (v > largest) {
            largest = v;
            best = i + 1;
        }
    }
    return best;
}

}  // namespace velkaspor::level1
