// Dense LU factorization with partial pivoting and its solve (P*A = L*U, column-major).
//
// Storage: a(i, j), 1-based, is a[(i-1) + (j-1)*lda], lda >= n. After DGEFA the
// upper triangle holds U and the part below the diagonal the negated multipliers;
// ipvt[k-1] is the 1-based row exchanged with row k at elimination step k
// (ipvt[n-1] = n). info = 0 when all pivots are non-zero, else the last column
// k whose pivot was exactly zero: a status the caller acts on, never an exception.
#pragma once

namespace velkaspor {

// Factors a (n x n) in place.
void DGEFA(double* a, int lda, int n, int* ipvt, int& info);

// Overwrites b with the solution of A*x = b from DGEFA's factors; job = 0
// (the only value supported) solves with A itself. Only after info == 0.
void DGESL(const double* a, int lda, int n, const int* ipvt, double* b, int job = 0);

}  // namespace velkaspor
