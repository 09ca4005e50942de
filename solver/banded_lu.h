// Banded LU factorization with partial pivoting and its solve (ml sub-, mu super-diagonals).
//
// Storage, column-major with lda >= 2*ml + mu + 1 rows and n columns: with
// m = ml + mu + 1, element a(i, j) (1-based) stands at row i - j + m of column j,
// i.e. abd[(i - j + m - 1) + (j-1)*lda]; the diagonal is row m. Rows 1..ml are
// work space for the fill-in of pivoting. After DGBFA, U (up to ml + mu
// super-diagonals) fills rows 1..m and the negated multipliers rows m+1..m+ml;
// ipvt and info mean what they mean for DGEFA.
#pragma once

namespace velkaspor {

// Factors the band in place; about n*ml*(ml + mu) operations.
void DGBFA(double* abd, int lda, int n, int ml, int mu, int* ipvt, int& info);

// Overwrites b with the solution of A*x = b from DGBFA's factors; job = 0 only.
void DGBSL(const double* abd, int lda, int n, int ml, int mu, const int* ipvt, double* b,
           int job = 0);

}  // namespace velkaspor
