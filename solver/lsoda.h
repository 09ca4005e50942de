// LSODA: integrates dy/dt = f(t, y), y(T) given, for NEQ equations, switching by
// itself between the Adams family (non-stiff, orders 1-12, functional iteration)
// and the BDF family (stiff, orders 1-5, chord iteration with a dense or banded
// iteration matrix P = I - h*l1*J).
//
// Calling protocol (Fortran style: the caller owns every array).
//   DLSODA(F, NEQ, Y, T, TOUT, ITOL, RTOL, ATOL, ITASK, ISTATE, IOPT,
//          RWORK, LRW, IWORK, LIW, JAC, JT)
// - Indices. Every C++ array is 0-based. The documented 1-based positions map
//   as RWORK(k) = rwork[k-1] and IWORK(k) = iwork[k-1]; e.g. H0 = RWORK(5) is
//   rwork[4] (named below as lsoda::kH0). Component i of Y is y[i-1].
// - F(neq, t, y, ydot) stores f(t, y) in ydot[0..neq-1] and changes nothing else.
// - JAC(neq, t, y, ml, mu, pd, nrowpd) stores df_i/dy_j, column-major with
//   leading dimension nrowpd: for JT = 1 (ml = mu = 0, nrowpd = NEQ) at
//   pd[(i-1) + (j-1)*nrowpd]; for JT = 4 at band row i - j + mu + 1, i.e.
//   pd[(i - j + mu) + (j-1)*nrowpd]. pd arrives zeroed. JAC is never called for
//   JT = 2 or 5 and may be left empty then.
// - Both are held as FunctionRef (no allocation): pass a lambda or a function.
//   They may throw (the engine's run-stop exception); the solver itself throws
//   nothing, and after such an exception the problem counts as not started, so
//   the next call must be a fresh ISTATE = 1.
// - JT: 1 dense supplied, 2 dense by differences, 4 banded supplied, 5 banded by
//   differences (ML = IWORK(1), MU = IWORK(2)).
// - ITOL: 1 RTOL, ATOL scalars; 2 ATOL array; 3 RTOL array; 4 both arrays.
// - ITASK: 1 to TOUT by interpolation; 2 one step; 3 to the first step at or past
//   TOUT; 4 as 1 and 5 as 2, never stepping past TCRIT = RWORK(1).
// - ISTATE in: 1 start, 2 continue, 3 continue with changed inputs. Out: 1 nothing
//   done (TOUT = T), 2 success, -1 MXSTEP steps taken, -2 too much accuracy,
//   -3 illegal input, -4 repeated error-test failures, -5 repeated corrector
//   failures, -6 an error weight became <= 0, -7 work arrays too short for the
//   method switched to.
// - Lengths (IWORK(17), IWORK(18) report them): LRW >= the larger of 20 + 16*NEQ
//   (Adams) and 22 + 9*NEQ + NEQ^2 (dense BDF) or 22 + 9*NEQ + (2*ML + MU + 1)*NEQ
//   (banded BDF); LIW >= 20 + NEQ. Arrays long enough only for the method in use
//   work with a warning until a switch needs more (return -7).
// - A refused call (ISTATE = -3) changes nothing of a problem in progress: an
//   ISTATE 3 call takes over its new inputs only when all of them pass. A
//   negative ISTATE passed back in writes the "infinite loop" message and is
//   refused like any illegal input; the solver never ends the program.
// - Dense output at any T of the last step: DINTDY(T, K, rwork + lsoda::kHistory,
//   NH, ...), NH being the NEQ of the ISTATE 1 call.
//
// Messages: XERRWD writes every solver message as text lines to a std::ostream
// chosen by XSETUN (standard output until then); XSETF(0) silences them.
// One problem at a time per process: the solver keeps its state in one
// LsodaState (solver/lsoda_state.h); the callbacks must not call the solver.
#pragma once

#include <iosfwd>
#include <string_view>

#include "solver/function_ref.h"

namespace velkaspor {

// Right-hand side f(t, y) into ydot.
using LsodaRhs = FunctionRef<void(int neq, double t, const double* y, double* ydot)>;
// Jacobian df/dy into pd (dense or band layout, see above).
using LsodaJac =
    FunctionRef<void(int neq, double t, const double* y, int ml, int mu, double* pd, int nrowpd)>;

namespace lsoda {
// 0-based positions in RWORK of the documented entries.
inline constexpr int kTcrit = 0;     // RWORK(1)  critical time for ITASK 4 and 5
inline constexpr int kH0 = 4;        // RWORK(5)  first step to try (optional input)
inline constexpr int kHmax = 5;      // RWORK(6)  largest |h| (optional input)
inline constexpr int kHmin = 6;      // RWORK(7)  smallest |h| (optional input)
inline constexpr int kHu = 10;       // RWORK(11) step size of the last successful step
inline constexpr int kHcur = 11;     // RWORK(12) step size to be tried next
inline constexpr int kTcur = 12;     // RWORK(13) time the integrator has reached
inline constexpr int kTolsf = 13;    // RWORK(14) tolerance scale factor (returns -2, -3)
inline constexpr int kTsw = 14;      // RWORK(15) time of the last method switch
inline constexpr int kHistory = 20;  // RWORK(21) first element of the history array

// 0-based positions in IWORK.
inline constexpr int kMl = 0;       // IWORK(1)  lower half-bandwidth (JT 4, 5)
inline constexpr int kMu = 1;       // IWORK(2)  upper half-bandwidth (JT 4, 5)
inline constexpr int kIxpr = 4;     // IWORK(5)  1: report method switches
inline constexpr int kMxstep = 5;   // IWORK(6)  most steps per call (0: 500)
inline constexpr int kMxhnil = 6;   // IWORK(7)  most T + H = T warnings (0: 10)
inline constexpr int kMxordn = 7;   // IWORK(8)  highest Adams order (0: 12)
inline constexpr int kMxords = 8;   // IWORK(9)  highest BDF order (0: 5)
inline constexpr int kNst = 10;     // IWORK(11) steps taken
inline constexpr int kNfe = 11;     // IWORK(12) right-hand-side evaluations
inline constexpr int kNje = 12;     // IWORK(13) Jacobian evaluations (and LU factorizations)
inline constexpr int kNqu = 13;     // IWORK(14) order of the last successful step
inline constexpr int kNqcur = 14;   // IWORK(15) order to be tried next
inline constexpr int kImxer = 15;   // IWORK(16) component of largest error (returns -4, -5)
inline constexpr int kLenrw = 16;   // IWORK(17) RWORK length needed
inline constexpr int kLeniw = 17;   // IWORK(18) IWORK length needed
inline constexpr int kMused = 18;   // IWORK(19) method of the last step (1 Adams, 2 BDF)
inline constexpr int kMcur = 19;    // IWORK(20) method to be tried next
inline constexpr int kPivots = 20;  // IWORK(21) first pivot index of the LU factorization
}  // namespace lsoda

// Integrates from T towards TOUT as ITASK says; see the protocol above.
void DLSODA(LsodaRhs f, int neq, double* y, double& t, double tout, int itol, const double* rtol,
            const double* atol, int itask, int& istate, int iopt, double* rwork, int lrw,
            int* iwork, int liw, LsodaJac jac, int jt);

// K-th derivative of the solution at T inside the last step, from the history
// array yh (rwork + lsoda::kHistory) with nyh rows, into dky[0..N-1].
// iflag: 0 ok, -1 K out of 0..order, -2 T outside the last step (messages written).
void DINTDY(double t, int k, const double* yh, int nyh, double* dky, int& iflag);

// Writes one message line of nmes characters of msg, then ni integers and nr
// reals on lines of their own. nerr is not used. level 2 marks a fatal message:
// the sink is flushed and the caller refuses the call; the process goes on.
void XERRWD(std::string_view msg, int nmes, int nerr, int level, int ni, int i1, int i2, int nr,
            double r1, double r2);

// Message flag: 0 off, 1 on; any other value is ignored.
void XSETF(int mflag);

// Message sink; a null pointer is ignored. The stream must outlive its use.
void XSETUN(std::ostream* sink);

// Unit round-off of 64-bit reals as the solver uses it (a fixed constant).
double DUMACH();

}  // namespace velkaspor
