// Interpolating cubic splines: coefficients (CSPLIN) and evaluation (SEVAL).
//
// With sigma(i) = S''(X(i)) / 6, h(i) = X(i+1) - X(i) and
// delta(i) = (Y(i+1) - Y(i)) / h(i), the interior rows of the spline are
//   h(i-1) sigma(i-1) + 2 (h(i-1) + h(i)) sigma(i) + h(i) sigma(i+1) = delta(i) - delta(i-1),
// and the end code adds the two end rows.
#include <vector>

#include "casedata/tables.h"

namespace velkaspor {

thread_local int SEVAL_LAST_INTERVAL = 1;

namespace {

// End codes of CSPLIN.
constexpr int END_NATURAL = 1;   // S'' = 0 at both ends
constexpr int END_PERIODIC = 3;  // 3 and above: periodic, Y(N) = Y(1) assumed

// Makes sure an output array covers 1..n.
void cover(FArray<double>& a, int n) {
    if (!a.allocated() || a.lbound() != 1 || a.ubound() < n) a.allocate(1, n);
}

// B, C, D from sigma(1..n) (held in C on entry); X, Y give h and delta.
void coefficients_from_sigma(int n, const FArray<double>& x, const FArray<double>& y, FArray<double>& b,
                             FArray<double>& c, FArray<double>& d) {
    const double hl = x(n) - x(n - 1);
    b(n) = (y(n) - y(n - 1)) / hl + hl * (c(n - 1) + 2.0 * c(n));
    for (int i = 1; i <= n - 1; ++i) {
        const double h = x(i + 1) - x(i);
        b(i) = (y(i + 1) - y(i)) / h - h * (c(i + 1) + 2.0 * c(i));
        d(i) = (c(i + 1) - c(i)) / h;
        c(i) = 3.0 * c(i);
    }
    c(n) = 3.0 * c(n);
    d(n) = d(n - 1);
}

// Fills the interior rows 2..n-1: B the diagonal, C the right side, D(i) = h(i).
// Also sets D(1) = h(1) and C(2) = delta(1) as the first step needs them.
void interior_rows(int n, const FArray<double>& x, const FArray<double>& y, FArray<double>& b,
                   FArray<double>& c, FArray<double>& d) {
    d(1) = x(2) - x(1);
    c(2) = (y(2) - y(1)) / d(1);
    for (int i = 2; i <= n - 1; ++i) {
        d(i) = x(i + 1) - x(i);
        b(i) = 2.0 * (d(i - 1) + d(i));
        c(i + 1) = (y(i + 1) - y(i)) / d(i);
        c(i) = c(i + 1) - c(i);
    }
}

// Solves the symmetric tridiagonal rows first..last in place (diagonal B,
// right side C, off-diagonal D(i) between rows i and i+1) without pivoting.
void solve_tridiagonal(int first, int last, FArray<double>& b, FArray<double>& c, const FArray<double>& d) {
    for (int i = first + 1; i <= last; ++i) {
        const double t = d(i - 1) / b(i - 1);
        b(i) -= t * d(i - 1);
        c(i) -= t * c(i - 1);
    }
    c(last) /= b(last);
    for (int i = last - 1; i >= first; --i) c(i) = (c(i) - d(i) * c(i + 1)) / b(i);
}

// End code 2: the third derivative at each end equals that of the cubic
// through the four end points (zero for three points: one parabola).
void not_a_knot_ends(int n, const FArray<double>& x, FArray<double>& b, FArray<double>& c, const FArray<double>& d) {
    b(1) = -d(1);
    b(n) = -d(n - 1);
    const double c2 = c(2), c3 = c(3), cn1 = c(n - 1), cn2 = c(n - 2);
    c(1) = 0.0;
    c(n) = 0.0;
    if (n > 3) {
        c(1) = (c3 / (x(4) - x(2)) - c2 / (x(3) - x(1))) * d(1) * d(1) / (x(4) - x(1));
        c(n) = -(cn1 / (x(n) - x(n - 2)) - cn2 / (x(n - 1) - x(n - 3))) * d(n - 1) * d(n - 1) /
               (x(n) - x(n - 3));
    }
    solve_tridiagonal(1, n, b, c, d);
}

void natural_ends(int n, FArray<double>& b, FArray<double>& c, const FArray<double>& d) {
    solve_tridiagonal(2, n - 1, b, c, d);
    c(1) = 0.0;
    c(n) = 0.0;
}

// Periodic: sigma(n) = sigma(1). The rows 2..n-1 give sigma = p - sigma(1) q,
// with q the response to the sigma(1) terms of rows 2 and n-1; row 1 then
// gives sigma(1).
void periodic_ends(int n, const FArray<double>& x, const FArray<double>& y, FArray<double>& b,
                   FArray<double>& c, FArray<double>& d) {
    const double h1 = x(2) - x(1);
    const double hl = x(n) - x(n - 1);
    const double row1_rhs = (y(2) - y(1)) / h1 - (y(n) - y(n - 1)) / hl;

    std::vector<double> diag(static_cast<size_t>(n) + 1), q(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 2; i <= n - 1; ++i) diag[i] = b(i);
    q[2] += h1;
    q[n - 1] += hl;
    // p in C (with B as the working diagonal), then q with the saved diagonal.
    solve_tridiagonal(2, n - 1, b, c, d);
    for (int i = 3; i <= n - 1; ++i) {
        const double t = d(i - 1) / diag[i - 1];
        diag[i] -= t * d(i - 1);
        q[i] -= t * q[i - 1];
    }
    q[n - 1] /= diag[n - 1];
    for (int i = n - 2; i >= 2; --i) q[i] = (q[i] - d(i) * q[i + 1]) / diag[i];

    const double sigma1 = (row1_rhs - hl * c(n - 1) - h1 * c(2)) / (2.0 * (hl + h1) - hl * q[n - 1] - h1 * q[2]);
    for (int i = 2; i <= n - 1; ++i) c(i) -= sigma1 * q[i];
    c(1) = sigma1;
    c(n) = sigma1;
}

}  // namespace

void CSPLIN(int n, const FArray<double>& x, const FArray<double>& y, int iend, FArray<double>& b,
            FArray<double>& c, FArray<double>& d) {
    if (n < 2) return;
    // The points must exist; a caller that passes fewer gets nothing rather
    // than a read past the end.
    if (!x.in_range(1) || !x.in_range(n) || !y.in_range(1) || !y.in_range(n)) return;
    cover(b, n);
    cover(c, n);
    cover(d, n);

    if (n == 2) {
        b(1) = b(2) = (y(2) - y(1)) / (x(2) - x(1));
        c(1) = c(2) = d(1) = d(2) = 0.0;
        return;
    }
    interior_rows(n, x, y, b, c, d);
    if (iend == END_NATURAL) {
        natural_ends(n, b, c, d);
    } else if (iend >= END_PERIODIC) {
        periodic_ends(n, x, y, b, c, d);
    } else {
        not_a_knot_ends(n, x, b, c, d);
    }
    coefficients_from_sigma(n, x, y, b, c, d);
    if (iend >= END_PERIODIC) {
        b(n) = b(1);
        c(n) = c(1);
        d(n) = d(1);
    }
}

double SEVAL(int n, double u, const FArray<double>& x, const FArray<double>& y, const FArray<double>& b,
             const FArray<double>& c, const FArray<double>& d) {
    if (n < 1) return 0.0;
    if (n == 1) return y(1);

    int i = SEVAL_LAST_INTERVAL;
    if (i < 1 || i >= n) i = 1;
    if (!(x(i) <= u && u <= x(i + 1))) {
        if (n >= 3 && x(2) <= u && u <= x(3)) {
            i = 2;
        } else if (x(1) <= u && u <= x(2)) {
            i = 1;
        } else {
            int lo = 1, hi = n + 1;
            while (hi > lo + 1) {
                const int mid = (lo + hi) / 2;
                if (u < x(mid)) {
                    hi = mid;
                } else {
                    lo = mid;
                }
            }
            i = lo;
        }
    }
    SEVAL_LAST_INTERVAL = i;
    const double dx = u - x(i);
    return y(i) + dx * (b(i) + dx * (c(i) + dx * d(i)));
}

}  // namespace velkaspor
