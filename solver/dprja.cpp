// Iteration matrix P = I - h*l1*J of the BDF corrector: form, factor, solve.
#include <algorithm>
#include <cmath>

#include "solver/banded_lu.h"
#include "solver/lapack_lu.h"
#include "solver/lsoda_step.h"

namespace velkaspor {

namespace {

// Increment floor of the difference quotients: 1000*|h|*U*N*||f||, or 1 when zero.
double increment_floor(const LsodaState& s, const double* savf, const double* w) {
    // fac is the weighted norm of f at the current y, so r0 grows with |h|, roundoff U, n and the
    // size of f; e.g. h = 0.01, U = 2.2e-16, n = 10, fac = 1 gives r0 = 2.2e-14.
    const double fac = DMNORM(s.n, savf, w);
    const double r0 = 1000.0 * std::abs(s.h) * s.uround * s.n * fac;
    // A zero h or a zero f would give a zero floor, so 1 is used instead to keep r0/w[j] from
    // being zero.
    return r0 == 0.0 ? 1.0 : r0;
}

void dense_supplied(LsodaState& s, int neq, const double* y, double* pd, double hl0, LsodaJac jac) {
    const long len = static_cast<long>(s.n) * s.n;
    // The matrix is cleared first so that entries jac does not write read as zero before the -hl0
    // scaling.
    std::fill(pd, pd + len, 0.0);
    jac(neq, s.tcur, y, 0, 0, pd, s.n);
    for (long i = 0; i < len; ++i) pd[i] *= -hl0;
}

// Approximates column j as (f(y + r*e_j) - savf)/r times -hl0, which costs n right-hand-side
// calls, all added to nfe at the end.
void dense_differences(LsodaState& s, int neq, double* y, const double* w, double* ftem,
                       const double* savf, const double* wm, double* pd, double hl0, LsodaRhs f) {
    const double r0 = increment_floor(s, savf, w);
    const double srur = wm[0];  // sqrt(U)
    const int n = s.n;
    for (int j = 0; j < n; ++j) {
        const double yj = y[j];
        // The increment is the larger of sqrt(U)*|y_j| and the floor; e.g. srur = 1e-8 and y_j =
        // 100 give 1e-6 unless r0/w[j] is larger.
        const double r = std::max(srur * std::abs(yj), r0 / w[j]);
        y[j] += r;
        const double fac = -hl0 / r;
        f(neq, s.tcur, y, ftem);
        double* col = pd + static_cast<long>(j) * n;
        for (int i = 0; i < n; ++i) col[i] = (ftem[i] - savf[i]) * fac;
        // Restoring the saved value, rather than subtracting r, leaves y exactly as it was before
        // the column was formed.
        y[j] = yj;
    }
    s.nfe += n;
}

void band_supplied(LsodaState& s, int neq, const double* y, double* pd, int meband, double hl0,
                   LsodaJac jac) {
    const long len = static_cast<long>(meband) * s.n;
    std::fill(pd, pd + len, 0.0);
    // Columns hold meband = 2*ml + mu + 1 rows; jac writes the band from row ml down, leaving the
    // top ml rows zero for the factorization.
    jac(neq, s.tcur, y, s.ml, s.mu, pd + s.ml, meband);
    for (long i = 0; i < len; ++i) pd[i] *= -hl0;
}

// Columns i, i + mband, i + 2*mband... share no row of the band, so one
// right-hand-side evaluation gives all of them.
void band_differences(LsodaState& s, int neq, double* y, const double* yh, const double* w,
                      double* ftem, const double* savf, const double* wm, double* pd, int meband,
                      double hl0, LsodaRhs f) {
    const int n = s.n;
    const int ml = s.ml;
    const int mu = s.mu;
    const int mband = ml + mu + 1;
    const int mba = std::min(mband, n);
    const double r0 = increment_floor(s, savf, w);
    const double srur = wm[0];
    std::fill(pd, pd + static_cast<long>(meband) * n, 0.0);
    for (int j = 1; j <= mba; ++j) {
        for (int i = j; i <= n; i += mband) {
            const double yi = y[i - 1];
            // Requires y to equal the first column of yh on entry, because the loop below restores
            // y from yh and recomputes the same increment from the restored value.
            y[i - 1] += std::max(srur * std::abs(yi), r0 / w[i - 1]);
        }
        f(neq, s.tcur, y, ftem);
        for (int jj = j; jj <= n; jj += mband) {
            y[jj - 1] = yh[jj - 1];
            const double r = std::max(srur * std::abs(y[jj - 1]), r0 / w[jj - 1]);
            const double fac = -hl0 / r;
            // Only rows jj-mu to jj+ml, clipped to 1..n, lie in the band of column jj.
            const int i1 = std::max(jj - mu, 1);
            const int i2 = std::min(jj + ml, n);
            double* col = pd + static_cast<long>(jj - 1) * meband;
            for (int i = i1; i <= i2; ++i)
                col[i - jj + mband - 1] = (ftem[i - 1] - savf[i - 1]) * fac;
        }
    }
    // Costs mba calls instead of n: with n = 100 and ml = mu = 1, three calls.
    s.nfe += mba;
}

}  // namespace

// Leaves jcur = 1 to mark a freshly built matrix and sets ierpj = 1 when the factorization reports
// info != 0; P is stored from wm[2] on, wm[0] holding sqrt(U) for the difference paths.
void DPRJA(LsodaState& s, int neq, double* y, const double* yh, const double* w, double* ftem,
           const double* savf, double* wm, int* ipvt, LsodaRhs f, LsodaJac jac) {
    ++s.nje;
    s.ierpj = 0;
    s.jcur = 1;
    const double hl0 = s.h * s.el0;
    const int n = s.n;
    double* pd = wm + 2;
    int info = 0;
    if (s.miter == 1 || s.miter == 2) {
        if (s.miter == 1) {
            dense_supplied(s, neq, y, pd, hl0, jac);
        } else {
            dense_differences(s, neq, y, w, ftem, savf, wm, pd, hl0, f);
        }
        // The norm of -hl0*J is divided by |hl0| before the identity is added, so pdnorm estimates
        // the size of J itself.
        s.pdnorm = DFNORM(n, pd, w) / std::abs(hl0);
        // Adds the identity to the diagonal of the column-major n-by-n block.
        for (int i = 0; i < n; ++i) pd[i + static_cast<long>(i) * n] += 1.0;
        dense_factor(pd, n, ipvt, info);
    } else {
        // Any miter other than 1 or 2 takes the band storage path.
        const int mband = s.ml + s.mu + 1;
        const int meband = mband + s.ml;
        if (s.miter == 4) {
            band_supplied(s, neq, y, pd, meband, hl0, jac);
        } else {
            band_differences(s, neq, y, yh, w, ftem, savf, wm, pd, meband, hl0, f);
        }
        s.pdnorm = DBNORM(n, pd + s.ml, meband, s.ml, s.mu, w) / std::abs(hl0);
        for (int j = 0; j < n; ++j) pd[(mband - 1) + static_cast<long>(j) * meband] += 1.0;
        DGBFA(pd, meband, n, s.ml, s.mu, ipvt, info);
    }
    if (info != 0) s.ierpj = 1;
}

// Solves P*x = b in place with the factors and pivots left by the last DPRJA call; the band
// leading dimension 2*ml + mu + 1 equals the meband used there.
void DSOLSY(const LsodaState& s, const double* wm, const int* ipvt, double* x) {
    const double* pd = wm + 2;
    if (s.miter == 1 || s.miter == 2) {
        dense_solve(pd, s.n, ipvt, x);
    } else {
        DGBSL(pd, 2 * s.ml + s.mu + 1, s.n, s.ml, s.mu, ipvt, x, 0);
    }
}

}  // namespace velkaspor
