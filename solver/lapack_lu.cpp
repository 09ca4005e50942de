/*
 * Both routines choose by n alone, so a factorization and its solve of equal order take one path.
 */
#include "solver/lapack_lu.h"

#include "solver/dense_lu.h"
#include "solver/lapack.h"

namespace velkaspor {

void dense_factor(double* a, int n, int* ipvt, int& info) {
    if (n < LAPACK_LU_MIN_ORDER) return DGEFA(a, n, n, ipvt, info);
    lapack::DGETRF(n, a, n, ipvt, info);
}

void dense_solve(const double* a, int n, const int* ipvt, double* b) {
    // The leading dimension is n: the matrix is stored without padding.
    if (n < LAPACK_LU_MIN_ORDER) return DGESL(a, n, n, ipvt, b);
    lapack::DGETRS(n, a, n, ipvt, b);
}

}  // namespace velkaspor
