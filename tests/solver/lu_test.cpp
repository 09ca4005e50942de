// Dense and banded LU: solutions, pivot choice and singular matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/banded_lu.h"
#include "solver/dense_lu.h"
#include "solver/lapack_lu.h"

namespace velkaspor {
namespace {

// Column-major dense matrix built from rows, for readable fixtures.
std::vector<double> from_rows(const std::vector<std::vector<double>>& rows) {
    const int n = static_cast<int>(rows.size());
    // Entry (i, j) goes to a[i + j*n], column-major. Each row must hold n entries.
    std::vector<double> a(n * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) a[i + j * n] = rows[i][j];
    return a;
}

std::vector<double> multiply(const std::vector<double>& a, const std::vector<double>& x) {
    const int n = static_cast<int>(x.size());
    // b = A*x for a column-major n by n matrix, accumulated column by column.
    std::vector<double> b(n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) b[i] += a[i + j * n] * x[j];
    return b;
}

// Band storage (lda = 2*ml + mu + 1) of a dense column-major matrix.
std::vector<double> to_band(const std::vector<double>& a, int n, int ml, int mu) {
    // LDA leaves ML spare rows above the band for fill-in from row exchanges. m - 1 is the 0-based
    // stored row of the diagonal.
    const int lda = 2 * ml + mu + 1;
    const int m = ml + mu + 1;
    std::vector<double> abd(lda * n, -99.0);  // junk in the fill-in rows must not matter
    for (int j = 1; j <= n; ++j)
        for (int i = std::max(1, j - mu); i <= std::min(n, j + ml); ++i)
            abd[(i - j + m - 1) + (j - 1) * lda] = a[(i - 1) + (j - 1) * n];
    return abd;
}

struct DenseCase {
    const char* name;
    std::vector<std::vector<double>> rows;
    std::vector<double> x;
};

TEST(DenseLu, SolvesSystemsThatNeedPivoting) {
    const std::vector<DenseCase> cases = {
        {"one by one", {{4.0}}, {2.5}},
        {"zero leading pivot", {{0.0, 2.0, 1.0}, {1.0, 1.0, 0.0}, {3.0, 0.0, 1.0}}, {1, -2, 3}},
        {"graded",
         {{1e-12, 1.0, 0.0, 2.0},
          {1.0, 3.0, -1.0, 0.0},
          {2.0, 0.0, 5.0, 1.0},
          {0.0, 4.0, 1.0, -3.0}},
         {0.5, -1.0, 2.0, 4.0}},
    };
    for (const DenseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.x.size());
        std::vector<double> a = from_rows(c.rows);
        // b is built from a known x, so the solve can be checked against x.
        std::vector<double> b = multiply(a, c.x);
        std::vector<int> ipvt(n, 0);
        int info = -1;
        DGEFA(a.data(), n, n, ipvt.data(), info);
        ASSERT_EQ(info, 0);
        // The last column has no rows below it, so its pivot index is always n.
        EXPECT_EQ(ipvt[n - 1], n);
        // Job 0 solves A*x = b, overwriting b with x.
        DGESL(a.data(), n, n, ipvt.data(), b.data(), 0);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], c.x[i], 1e-12 * (1 + std::abs(c.x[i])));
    }
}

TEST(DenseLu, LeadingDimensionLargerThanOrder) {
    // A 2x2 system inside a 3-row array; the third row is never touched.
    std::vector<double> a = {2.0, 1.0, 77.0, 1.0, 3.0, 77.0};
    std::vector<double> b = {5.0, 10.0};  // x = (1, 3)
    int ipvt[2];
    int info = -1;
    DGEFA(a.data(), 3, 2, ipvt, info);
    ASSERT_EQ(info, 0);
    DGESL(a.data(), 3, 2, ipvt, b.data());
    EXPECT_NEAR(b[0], 1.0, 1e-14);
    EXPECT_NEAR(b[1], 3.0, 1e-14);
    // The 77s in the unused third row must survive factoring and solving.
    EXPECT_EQ(a[2], 77.0);
    EXPECT_EQ(a[5], 77.0);
}

TEST(DenseLu, ReportsTheLastZeroPivotAndCarriesOn) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> rows;
        int info;
    };
    // Example for rank one: column 1 pivots on row 2 (value 2), and row 1 becomes 2 - 0.5*4 = 0 in
    // column 2, so INFO is 2.
    const std::vector<Case> cases = {
        {"zero 1x1", {{0.0}}, 1},
        {"first column zero, rest regular", {{0, 1, 2}, {0, 3, 4}, {0, 5, 7}}, 1},
        {"rank one: last pivot zero", {{1, 2}, {2, 4}}, 2},
        {"two zero columns: the last one counts", {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.rows.size());
        std::vector<double> a = from_rows(c.rows);
        std::vector<int> ipvt(n, 0);
        int info = 0;
        DGEFA(a.data(), n, n, ipvt.data(), info);
        EXPECT_EQ(info, c.info);
        EXPECT_EQ(ipvt[n - 1], n);
    }
    // With column 1 skipped, column 2 is still eliminated: pivot 5 from row 3.
    std::vector<double> a = from_rows({{0, 1, 2}, {0, 3, 4}, {0, 5, 7}});
    int ipvt[3];
    int info = 0;
    DGEFA(a.data(), 3, 3, ipvt, info);
    EXPECT_EQ(ipvt[1], 3);
    // Column 1 is zero, so no rows are exchanged there. In column 2, row 3's 5 beats row 2's 3 and
    // is swapped into U(2,2).
    EXPECT_EQ(a[1 + 1 * 3], 5.0);
}

TEST(DenseLu, TiesTakeTheUppermostRow) {
    // |1| and |-1| tie in column 1, and the first row found is kept.
    std::vector<double> a = from_rows({{1.0, 1.0}, {-1.0, 1.0}});
    int ipvt[2];
    int info = 0;
    DGEFA(a.data(), 2, 2, ipvt, info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(ipvt[0], 1);
}

// A pivoting matrix of order n: off-diagonal entries of both signs, a
// diagonal that dominates nowhere near the top.
std::vector<double> pivoting_matrix(int n) {
    std::vector<double> a(static_cast<size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            a[i + static_cast<size_t>(j) * n] = (i == j) ? 1e-3 * (i + 1) : ((i * 7 + j * 13) % 17 - 8) / (1.0 + i + j);
    return a;
}

// The solver's LU changes from its own to LAPACK's at LAPACK_LU_MIN_ORDER;
// on both sides the factors must solve the system and a zero pivot must come
// back as a status.
TEST(DenseFactor, SolvesOnBothSidesOfTheCrossover) {
    // Orders 1 and 3, each side of LAPACK_LU_MIN_ORDER, and three times it, so both factorizations
    // are exercised.
    for (const int n : {1, 3, LAPACK_LU_MIN_ORDER - 1, LAPACK_LU_MIN_ORDER, 3 * LAPACK_LU_MIN_ORDER}) {
        SCOPED_TRACE(n);
        std::vector<double> a = pivoting_matrix(n);
        std::vector<double> x(n);
        for (int i = 0; i < n; ++i) x[i] = 1.0 + 0.25 * (i % 9) - 0.5 * (i % 2);
        std::vector<double> b = multiply(a, x);
        std::vector<int> ipvt(n, 0);
        int info = -1;
        // dense_factor picks its routine from n, and the test checks the same results either way.
        dense_factor(a.data(), n, ipvt.data(), info);
        ASSERT_EQ(info, 0);
        if (n > 1) {
            EXPECT_NE(ipvt[0], 1);  // the tiny leading pivot was exchanged
        }
        dense_solve(a.data(), n, ipvt.data(), b.data());
        // A looser tolerance than the fixed cases, as these larger matrices with tiny diagonals
        // lose more digits.
        for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], x[i], 1e-9 * (1 + std::abs(x[i])));
    }
}

TEST(DenseFactor, ZeroColumnIsAStatusOnBothSides) {
    for (const int n : {LAPACK_LU_MIN_ORDER - 1, LAPACK_LU_MIN_ORDER + 1}) {
        SCOPED_TRACE(n);
        std::vector<double> a = pivoting_matrix(n);
        // Column n/2 is zeroed. Only a positive INFO is required, not which column it names.
        for (int i = 0; i < n; ++i) a[i + static_cast<size_t>(n / 2) * n] = 0.0;
        std::vector<int> ipvt(n, 0);
        int info = 0;
        dense_factor(a.data(), n, ipvt.data(), info);
        EXPECT_GT(info, 0);
    }
}

struct BandCase {
    const char* name;
    int n, ml, mu;
};

// Band matrices with a weak diagonal, so that pivoting moves rows and fills in.
std::vector<double> band_matrix(int n, int ml, int mu) {
    std::vector<double> a(n * n, 0.0);
    for (int j = 1; j <= n; ++j)
        for (int i = std::max(1, j - mu); i <= std::min(n, j + ml); ++i)
            a[(i - 1) + (j - 1) * n] = (i == j) ? 0.1 * i : 1.0 + 0.37 * i - 0.21 * j;
    return a;
}

TEST(BandedLu, AgreesWithDenseLu) {
    const std::vector<BandCase> cases = {
        {"tridiagonal", 6, 1, 1},
        {"two below, one above", 7, 2, 1},
        {"one below, three above", 8, 1, 3},
        {"band wider than half the matrix", 4, 2, 2},
        {"diagonal only", 3, 0, 0},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> a = band_matrix(c.n, c.ml, c.mu);
        std::vector<double> x(c.n);
        for (int i = 0; i < c.n; ++i) x[i] = 1.0 + i * 0.5 - (i % 3);
        const std::vector<double> b = multiply(a, x);
        // The band array needs ML fill-in rows besides the ML + MU + 1 band rows.
        const int lda = 2 * c.ml + c.mu + 1;
        std::vector<double> abd = to_band(a, c.n, c.ml, c.mu);
        std::vector<int> ipb(c.n, 0);
        int info = -1;
        // Factored in band storage. The same matrix is then factored densely so the pivot choices
        // can be compared.
        DGBFA(abd.data(), lda, c.n, c.ml, c.mu, ipb.data(), info);
        ASSERT_EQ(info, 0);
        std::vector<double> xb = b;
        DGBSL(abd.data(), lda, c.n, c.ml, c.mu, ipb.data(), xb.data(), 0);

        std::vector<int> ipd(c.n, 0);
        DGEFA(a.data(), c.n, c.n, ipd.data(), info);
        ASSERT_EQ(info, 0);
        std::vector<double> xd = b;
        DGESL(a.data(), c.n, c.n, ipd.data(), xd.data());
        EXPECT_EQ(ipb, ipd);  // same pivot rows as the dense elimination
        for (int i = 0; i < c.n; ++i) {
            EXPECT_NEAR(xb[i], x[i], 1e-12 * (1 + std::abs(x[i])));
            EXPECT_NEAR(xb[i], xd[i], 1e-12 * (1 + std::abs(x[i])));
        }
    }
}

TEST(BandedLu, NoSubdiagonalMeansNoRowExchange) {
    // With ML 0 there are no rows below the diagonal to choose from, so each pivot is its own row.
    // LDA mu + 1 is enough because no fill-in rows are needed.
    const int n = 5, ml = 0, mu = 2;
    std::vector<double> a = band_matrix(n, ml, mu);
    const std::vector<double> x = {1, 2, 3, 4, 5};
    std::vector<double> b = multiply(a, x);
    std::vector<double> abd = to_band(a, n, ml, mu);
    std::vector<int> ipvt(n, 0);
    int info = -1;
    DGBFA(abd.data(), mu + 1, n, ml, mu, ipvt.data(), info);
    ASSERT_EQ(info, 0);
    for (int k = 0; k < n; ++k) EXPECT_EQ(ipvt[k], k + 1);
    DGBSL(abd.data(), mu + 1, n, ml, mu, ipvt.data(), b.data());
    for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], x[i], 1e-12);
}

TEST(BandedLu, SingularBandReportsItsColumn) {
    // Tridiagonal with column 3 zero: no row can supply a pivot there.
    const int n = 5, ml = 1, mu = 1;
    std::vector<double> a = band_matrix(n, ml, mu);
    // Elimination only adds multiples of other rows' column-3 entries, all of which are zero, so
    // column 3 stays zero and INFO names it.
    for (int i = 0; i < n; ++i) a[i + 2 * n] = 0.0;
    std::vector<double> abd = to_band(a, n, ml, mu);
    std::vector<int> ipvt(n, 0);
    int info = 0;
    DGBFA(abd.data(), 2 * ml + mu + 1, n, ml, mu, ipvt.data(), info);
    EXPECT_EQ(info, 3);
}

}  // namespace
}  // namespace velkaspor
