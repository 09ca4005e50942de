#include "casedata/chain_exponential.h"

#include <algorithm>
#include <cmath>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"

namespace velkaspor {
namespace {

// Square matrix of long doubles, row-major.
struct Matrix {
    int n = 0;
    std::vector<long double> a;
    explicit Matrix(int size) : n(size), a(static_cast<size_t>(size) * static_cast<size_t>(size), 0.0L) {}
    long double& operator()(int i, int j) { return a[static_cast<size_t>(i) * static_cast<size_t>(n) + static_cast<size_t>(j)]; }
    long double operator()(int i, int j) const { return a[static_cast<size_t>(i) * static_cast<size_t>(n) + static_cast<size_t>(j)]; }
};

Matrix product(const Matrix& x, const Matrix& y) {
    Matrix z(x.n);
    for (int i = 0; i < x.n; ++i)
        for (int k = 0; k < x.n; ++k) {
            const long double xik = x(i, k);
            if (xik == 0.0L) continue;
            for (int j = 0; j < x.n; ++j) z(i, j) += xik * y(k, j);
        }
    return z;
}

// The decay matrix, extended by one accumulator per isotope (rows n..2n-1)
// whose derivative is the isotope's amount: its value is the integral.
Matrix decay_matrix() {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    const int n = P.N_ISOTOPES;
    Matrix m(2 * n);
    for (int i = 1; i <= n; ++i) {
        // The class constant, as the term lists use it.
        m(i - 1, i - 1) = -static_cast<long double>(A.ISO_DISTINCT_LAMBDA(A.ISO_LAMBDA_INDEX(i)));
        m(n + i - 1, i - 1) = 1.0L;
    }
    for (int k = 1; k <= P.N_NUCLEAR_REACTIONS; ++k)
        m(A.NR_ISOTOPES(2, k) - 1, A.NR_ISOTOPES(1, k) - 1) += A.NR_LAMBDA(k);
    return m;
}

// exp(M t) for t >= 0 by uniformisation and squaring: with h = t / 2^s small,
// exp(M h) = exp(-alpha h) * Taylor series of (M + alpha I) h, all terms >= 0.
Matrix exponential(Matrix m, long double t) {
    const int n = m.n;
    long double alpha = 0.0L;
    for (int i = 0; i < n; ++i) alpha = std::max(alpha, -m(i, i));
    for (int i = 0; i < n; ++i) m(i, i) += alpha;
    long double norm = 0.0L;  // largest column sum of M + alpha I
    for (int j = 0; j < n; ++j) {
        long double column = 0.0L;
        for (int i = 0; i < n; ++i) column += m(i, j);
        norm = std::max(norm, column);
    }
    int squarings = 0;
    long double h = t;
    while (std::isfinite(h) && std::max(norm, alpha) * h > 0.5L) {
        h /= 2;
        ++squarings;
    }
    for (long double& x : m.a) x *= h;

    Matrix sum(n), term(n);
    for (int i = 0; i < n; ++i) sum(i, i) = term(i, i) = 1.0L;
    for (int k = 1; k < 64; ++k) {
        term = product(term, m);
        long double largest = 0.0L;
        for (long double& x : term.a) {
            x /= k;
            largest = std::max(largest, x);
        }
        for (size_t x = 0; x < sum.a.size(); ++x) sum.a[x] += term.a[x];
        if (largest <= 1.0e-22L) break;
    }
    const long double shift = std::exp(-alpha * h);
    for (long double& x : sum.a) x *= shift;
    for (int s = 0; s < squarings; ++s) sum = product(sum, sum);
    return sum;
}

}  // namespace

ChainValues chain_values(double elapsed) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    const int n = P.N_ISOTOPES;
    ChainValues v;
    v.amount.assign(static_cast<size_t>(n) + 1, 0.0L);
    v.integral.assign(static_cast<size_t>(n) + 1, 0.0L);
    const Matrix e = exponential(decay_matrix(), std::max(elapsed, 0.0));
    for (int j = 1; j <= n; ++j) {
        const double lambda = A.ISO_LAMBDA(j);
        const double start = lambda > 0.0 ? A.ISO_START_ACTIVITY(j) / lambda : 0.0;
        if (start == 0.0) continue;
        for (int i = 1; i <= n; ++i) {
            v.amount[static_cast<size_t>(i)] += e(i - 1, j - 1) * start;
            v.integral[static_cast<size_t>(i)] += e(n + i - 1, j - 1) * start;
        }
    }
    return v;
}

}  // namespace velkaspor
