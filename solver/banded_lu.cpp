#include "solver/banded_lu.h"

#include <algorithm>

#include "solver/level1.h"

namespace velkaspor {

namespace {
// Element (row r, column j) of the band array, both 1-based.
inline double& at(double* abd, int lda, int r, int j) {
    return abd[(r - 1) + static_cast<long>(j - 1) * lda];
}
inline const double& at(const double* abd, int lda, int r, int j) {
    return abd[(r - 1) + static_cast<long>(j - 1) * lda];
}
}  // namespace

void DGBFA(double* abd, int lda, int n, int ml, int mu, int* ipvt, int& info) {
    const int m = ml + mu + 1;
    info = 0;

    // Zero the fill-in rows of the first columns that pivoting can reach.
    const int j0 = mu + 2;
    const int j1 = std::min(n, m) - 1;
    for (int jz = j0; jz <= j1; ++jz) {
        for (int i = m + 1 - jz; i <= ml; ++i) at(abd, lda, i, jz) = 0.0;
    }
    int jz = j1;
    int ju = 0;

    for (int k = 1; k <= n - 1; ++k) {
        // Fill-in rows of the column that now enters the active window.
        ++jz;
        if (jz <= n && ml >= 1) {
            for (int i = 1; i <= ml; ++i) at(abd, lda, i, jz) = 0.0;
        }
        const int lm = std::min(ml, n - k);
        int l = m - 1 + level1::index_of_largest(lm + 1, &at(abd, lda, m, k));
        ipvt[k - 1] = l + k - m;
        if (at(abd, lda, l, k) == 0.0) {
            info = k;
            continue;
        }
        if (l != m) std::swap(at(abd, lda, l, k), at(abd, lda, m, k));
        level1::scale(lm, -1.0 / at(abd, lda, m, k), &at(abd, lda, m + 1, k));

        // Row elimination, with the exchange carried along each column.
        ju = std::min(std::max(ju, mu + ipvt[k - 1]), n);
        int mm = m;
        for (int j = k + 1; j <= ju; ++j) {
            --l;
            --mm;
            const double t = at(abd, lda, l, j);
            if (l != mm) {
                at(abd, lda, l, j) = at(abd, lda, mm, j);
                at(abd, lda, mm, j) = t;
            }
            level1::axpy(lm, t, &at(abd, lda, m + 1, k), &at(abd, lda, mm + 1, j));
        }
    }
    if (n >= 1) {
        ipvt[n - 1] = n;
        if (at(abd, lda, m, n) == 0.0) info = n;
    }
}

void DGBSL(const double* abd, int lda, int n, int ml, int mu, const int* ipvt, double* b,
           int /*job*/) {
    const int m = mu + ml + 1;
    // Forward elimination: b = L^-1 * P * b (nothing to do without sub-diagonals).
    if (ml != 0) {
        for (int k = 1; k <= n - 1; ++k) {
            const int lm = std::min(ml, n - k);
            const int l = ipvt[k - 1];
            const double t = b[l - 1];
            if (l != k) {
                b[l - 1] = b[k - 1];
                b[k - 1] = t;
            }
            level1::axpy(lm, t, &at(abd, lda, m + 1, k), b + k);
        }
    }
    // Back substitution with the banded U.
    for (int k = n; k >= 1; --k) {
        b[k - 1] /= at(abd, lda, m, k);
        const int lm = std::min(k, m) - 1;
        level1::axpy(lm, -b[k - 1], &at(abd, lda, m - lm, k), b + (k - 1 - lm));
    }
}

}  // namespace velkaspor
