// The one-step integrator of LSODA and the routines it calls (internal to the solver).
//
// Vectors are 0-based C++ arrays; w is always the vector of reciprocal error
// weights, so every norm below is the weighted max norm the error test uses.
#pragma once

#include "solver/lsoda.h"
#include "solver/lsoda_state.h"

namespace velkaspor {

// Takes one step from s.tcur; on return s.kflag is 0 (step taken), -1 (error test
// failed repeatedly or at |h| = HMIN) or -2 (corrector failed likewise).
// yh: history array (nyh rows); y: caller's solution array (scratch);
// savf, acor: N each; wm: matrix block; ipvt: pivot indices.
void DSTODA(LsodaState& s, int neq, double* y, double* yh, int nyh, const double* w, double* savf,
            double* acor, double* wm, int* ipvt, LsodaRhs f, LsodaJac jac);

// Fills the method coefficients (elco[q-1][i-1]) and test constants
// (tesco[q-1][0..2] = T1, T2, T3) of a family: 1 Adams (orders 1-12), 2 BDF (1-5).
void DCFODE(int meth, double elco[12][13], double tesco[12][3]);

// Forms P = I - h*l1*J (dense or banded, by s.miter) in wm + 2 and factors it;
// sets s.ierpj, s.jcur, s.pdnorm and counts one Jacobian evaluation.
// ftem: N-element scratch; savf: f at (s.tcur, y); y must equal column 1 of yh.
void DPRJA(LsodaState& s, int neq, double* y, const double* yh, const double* w, double* ftem,
           const double* savf, double* wm, int* ipvt, LsodaRhs f, LsodaJac jac);

// Overwrites x with P^-1 * x using the factors of DPRJA.
void DSOLSY(const LsodaState& s, const double* wm, const int* ipvt, double* x);

// EWT(i) = RTOL_i*|y_i| + ATOL_i, the tolerances scalars or arrays by ITOL 1-4.
void DEWSET(int n, int itol, const double* rtol, const double* atol, const double* ycur,
            double* ewt);

// max_i |v_i|*w_i (0 for n = 0).
double DMNORM(int n, const double* v, const double* w);

// max_i w_i * sum_j |a_ij|/w_j of a dense n x n column-major matrix.
double DFNORM(int n, const double* a, const double* w);

// The same for a band: a(i, j) at row i - j + mu + 1 of column j, nra rows.
double DBNORM(int n, const double* a, int nra, int ml, int mu, const double* w);

// The sign of a*b (1, 0 or -1; NaN when either is NaN) without forming the
// product: LSODA tells on which side of TOUT or TCRIT a time lies by such
// products, and for times and steps near the smallest numbers the product
// underflows to 0, so that a step would run past its critical time.
inline double product_sign(double a, double b) {
    if (a != a || b != b) return a * b;
    if (a == 0.0 || b == 0.0) return 0.0;
    return (a > 0.0) == (b > 0.0) ? 1.0 : -1.0;
}

// DINTDY on an explicit state (the public DINTDY uses lsoda_state()).
void dintdy(const LsodaState& s, double t, int k, const double* yh, int nyh, double* dky,
            int& iflag);

}  // namespace velkaspor
