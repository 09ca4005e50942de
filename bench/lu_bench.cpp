// Dense and banded LU by order (Google Benchmark): the solver's own
// column-oriented LU, LAPACK's blocked LU over OpenBLAS, and the choice the
// solver makes between them (dense_factor/dense_solve), factor and solve
// timed apart, since a step solves two or three times per factorization.
#include <benchmark/benchmark.h>

#include <vector>

#include "solver/banded_lu.h"
#include "solver/dense_lu.h"
#include "solver/lapack.h"
#include "solver/lapack_lu.h"

namespace {

// Off-diagonal entries of both signs and a diagonal that does not dominate
// everywhere, so that the factorization pivots.
std::vector<double> test_matrix(int n) {
    // The matrix is column-major, with entry (i,j) at i + j*n. The diagonal runs from 1 to 7. In
    // column 0, row 2 gets (14 % 17 - 8) / 3 = 2, which is above the diagonal 1, so partial
    // pivoting already swaps rows at the first column.
    std::vector<double> a(static_cast<size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            a[i + static_cast<size_t>(j) * n] =
                (i == j) ? 1.0 + (i % 7) : ((i * 7 + j * 13) % 17 - 8) / (1.0 + i + 2.0 * j);
    return a;
}

// Own uses DGEFA/DGESL, Lapack uses DGETRF/DGETRS, and Chosen uses dense_factor/dense_solve.
enum class Lu { Own, Lapack, Chosen };

// Factors a in place and fills ipvt. solve must then be called with the same Lu value, so the
// factors and pivots are read as they were written.
void factor(Lu lu, std::vector<double>& a, int n, std::vector<int>& ipvt) {
    int info = 0;
    switch (lu) {
        case Lu::Own: velkaspor::DGEFA(a.data(), n, n, ipvt.data(), info); break;
        case Lu::Lapack: velkaspor::lapack::DGETRF(n, a.data(), n, ipvt.data(), info); break;
        case Lu::Chosen: velkaspor::dense_factor(a.data(), n, ipvt.data(), info); break;
    }
}

// Overwrites b with the solution.
void solve(Lu lu, const std::vector<double>& a, int n, const std::vector<int>& ipvt, std::vector<double>& b) {
    switch (lu) {
        case Lu::Own: velkaspor::DGESL(a.data(), n, n, ipvt.data(), b.data()); break;
        case Lu::Lapack: velkaspor::lapack::DGETRS(n, a.data(), n, ipvt.data(), b.data()); break;
        case Lu::Chosen: velkaspor::dense_solve(a.data(), n, ipvt.data(), b.data()); break;
    }
}

template <Lu lu>
void BM_Factor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> a0 = test_matrix(n);
    std::vector<double> a(a0.size());
    std::vector<int> ipvt(n);
    for (auto _ : state) {
        // The factorization works in place, so each iteration restores the original matrix first,
        // and this copy is part of the measured time.
        a = a0;
        factor(lu, a, n, ipvt);
        // Keeps the factors observable so the compiler cannot drop the factorization.
        benchmark::DoNotOptimize(a.data());
    }
}

template <Lu lu>
void BM_Solve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> a = test_matrix(n), b(n, 1.0);
    std::vector<int> ipvt(n);
    // The matrix is factored once, outside the timed loop, so only solves are timed. b is
    // overwritten each time, so each solve starts from the previous one's result.
    factor(lu, a, n, ipvt);
    for (auto _ : state) {
        solve(lu, a, n, ipvt, b);
        benchmark::DoNotOptimize(b.data());
    }
}

void orders(benchmark::internal::Benchmark* b) {
    // Each order becomes a separate run of every benchmark it is applied to.
    for (int n : {3, 8, 20, 30, 40, 50, 60, 70, 75, 100, 150, 200, 300, 500, 1000, 2000}) b->Arg(n);
}

// Six registrations: factor and solve for each of the three LU kinds.
BENCHMARK_TEMPLATE(BM_Factor, Lu::Own)->Apply(orders);
BENCHMARK_TEMPLATE(BM_Factor, Lu::Lapack)->Apply(orders);
BENCHMARK_TEMPLATE(BM_Factor, Lu::Chosen)->Apply(orders);
BENCHMARK_TEMPLATE(BM_Solve, Lu::Own)->Apply(orders);
BENCHMARK_TEMPLATE(BM_Solve, Lu::Lapack)->Apply(orders);
BENCHMARK_TEMPLATE(BM_Solve, Lu::Chosen)->Apply(orders);

void BM_BandFactorSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Band storage needs lda = 2*ml + mu + 1 = 6 rows per column. Rows 0 and 1 start at zero as
    // room for fill-in from pivoting. Rows 2 to 5 hold the band, with the diagonal at row ml + mu
    // = 3.
    const int ml = 2, mu = 1, lda = 2 * ml + mu + 1;
    std::vector<double> a0(lda * n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int r = ml; r < lda; ++r) a0[r + j * lda] = (r == ml + mu) ? 4.0 : 0.5;
    std::vector<double> a(a0.size()), b(n, 1.0);
    std::vector<int> ipvt(n);
    for (auto _ : state) {
        // Factor and solve are timed together, and a is restored each iteration because DGBFA
        // overwrites it.
        a = a0;
        int info = 0;
        velkaspor::DGBFA(a.data(), lda, n, ml, mu, ipvt.data(), info);
        velkaspor::DGBSL(a.data(), lda, n, ml, mu, ipvt.data(), b.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_BandFactorSolve)->Arg(20)->Arg(200);

}  // namespace

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
