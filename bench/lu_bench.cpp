// Dense and banded LU over the system BLAS, by order (Google Benchmark).
#include <benchmark/benchmark.h>

#include <vector>

#include "solver/banded_lu.h"
#include "solver/dense_lu.h"

namespace {

std::vector<double> test_matrix(int n) {
    std::vector<double> a(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) a[i + j * n] = (i == j) ? 4.0 + i : 1.0 / (1 + i + 2 * j);
    return a;
}

void BM_DenseFactorSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> a0 = test_matrix(n);
    std::vector<double> a(a0.size()), b(n, 1.0);
    std::vector<int> ipvt(n);
    for (auto _ : state) {
        a = a0;
        int info = 0;
        velkaspor::DGEFA(a.data(), n, n, ipvt.data(), info);
        velkaspor::DGESL(a.data(), n, n, ipvt.data(), b.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_DenseFactorSolve)->Arg(3)->Arg(8)->Arg(20)->Arg(50);

void BM_BandFactorSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int ml = 2, mu = 1, lda = 2 * ml + mu + 1;
    std::vector<double> a0(lda * n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int r = ml; r < lda; ++r) a0[r + j * lda] = (r == ml + mu) ? 4.0 : 0.5;
    std::vector<double> a(a0.size()), b(n, 1.0);
    std::vector<int> ipvt(n);
    for (auto _ : state) {
        a = a0;
        int info = 0;
        velkaspor::DGBFA(a.data(), lda, n, ml, mu, ipvt.data(), info);
        velkaspor::DGBSL(a.data(), lda, n, ml, mu, ipvt.data(), b.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_BandFactorSolve)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
