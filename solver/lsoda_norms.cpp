// Error weights and the weighted norms of the solver.
#include <algorithm>
#include <cmath>

#include "solver/lsoda_step.h"

namespace velkaspor {

void DEWSET(int n, int itol, const double* rtol, const double* atol, const double* ycur,
            double* ewt) {
    // ITOL 3 and 4 read RTOL per component, and 2 and 4 read ATOL per component; otherwise element
    // 0 serves every component, e.g. ITOL 2 gives ewt[i] = rtol[0]*|y_i| + atol[i].
    const bool rtol_array = (itol == 3 || itol == 4);
    const bool atol_array = (itol == 2 || itol == 4);
    for (int i = 0; i < n; ++i) {
        const double rt = rtol_array ? rtol[i] : rtol[0];
        const double at = atol_array ? atol[i] : atol[0];
        ewt[i] = rt * std::abs(ycur[i]) + at;
    }
}

double DMNORM(int n, const double* v, const double* w) {
    double vm = 0.0;
    for (int i = 0; i < n; ++i) vm = std::max(vm, std::abs(v[i]) * w[i]);
    return vm;
}

double DFNORM(int n, const double* a, const double* w) {
    double an = 0.0;
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        // Weighting |a_ij| by w_i/w_j gives the largest row sum of diag(w)*A*diag(w)^-1; the long
        // cast keeps j*n from overflowing int.
        for (int j = 0; j < n; ++j) sum += std::abs(a[i + static_cast<long>(j) * n]) / w[j];
        an = std::max(an, sum * w[i]);
    }
    return an;
}

double DBNORM(int n, const double* a, int nra, int ml, int mu, const double* w) {
    double an = 0.0;
    for (int i = 1; i <= n; ++i) {
        double sum = 0.0;
        // Row i holds only columns i-ml..i+mu, clipped to 1..n: with ml = 1, mu = 2, n = 5, row 1
        // sums columns 1 to 3.
        const int jlo = std::max(i - ml, 1);
        const int jhi = std::min(i + mu, n);
        for (int j = jlo; j <= jhi; ++j) {
            sum += std::abs(a[(i - j + mu) + static_cast<long>(j - 1) * nra]) / w[j - 1];
        }
        an = std::max(an, sum * w[i - 1]);
    }
    return an;
}

}  // namespace velkaspor
