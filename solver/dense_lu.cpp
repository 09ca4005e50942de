#include "solver/dense_lu.h"

#include "solver/level1.h"

namespace velkaspor {

namespace {
// Start of column j (1-based) of a column-major array.
inline double* column(double* a, int lda, int j) {
    return a + static_cast<long>(j - 1) * lda;
}
inline const double* column(const double* a, int lda, int j) {
    return a + static_cast<long>(j - 1) * lda;
}
}  // namespace

void DGEFA(double* a, int lda, int n, int* ipvt, int& info) {
    info = 0;
    for (int k = 1; k <= n - 1; ++k) {
        double* ck = column(a, lda, k);
        // Pivot: first row of largest magnitude in column k, rows k..n.
        const int l = k - 1 + level1::index_of_largest(n - k + 1, ck + (k - 1));
        ipvt[k - 1] = l;
        if (ck[l - 1] == 0.0) {
            info = k;  // column left as it is; elimination goes on
            continue;
        }
        if (l != k) {
            const double t = ck[l - 1];
            ck[l - 1] = ck[k - 1];
            ck[k - 1] = t;
        }
        level1::scale(n - k, -1.0 / ck[k - 1], ck + k);
        for (int j = k + 1; j <= n; ++j) {
            double* cj = column(a, lda, j);
            const double t = cj[l - 1];
            if (l != k) {
                cj[l - 1] = cj[k - 1];
                cj[k - 1] = t;
            }
            level1::axpy(n - k, t, ck + k, cj + k);
        }
    }
    if (n >= 1) {
        ipvt[n - 1] = n;
        if (column(a, lda, n)[n - 1] == 0.0) info = n;
    }
}

void DGESL(const double* a, int lda, int n, const int* ipvt, double* b, int /*job*/) {
    // Forward elimination with the row exchanges: b = L^-1 * P * b.
    for (int k = 1; k <= n - 1; ++k) {
        const int l = ipvt[k - 1];
        const double t = b[l - 1];
        if (l != k) {
            b[l - 1] = b[k - 1];
            b[k - 1] = t;
        }
        level1::axpy(n - k, t, column(a, lda, k) + k, b + k);
    }
    // Back substitution with U.
    for (int k = n; k >= 1; --k) {
        const double* ck = column(a, lda, k);
        b[k - 1] /= ck[k - 1];
        level1::axpy(k - 1, -b[k - 1], ck, b);
    }
}

}  // namespace velkaspor
