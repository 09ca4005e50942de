// LsodaState: the whole working state of the LSODA solver between and within calls.
//
// One instance per process (lsoda_state()); DLSODA, DSTODA, DPRJA, DSOLSY and
// DINTDY share it. Vectors live in the caller's RWORK/IWORK; this holds the
// scalars, the method coefficients and the positions of the work-array segments.
// Offsets are 0-based indices into RWORK; orders and columns are 1-based as in
// the method's formulas.
#pragma once

#include <iosfwd>

namespace velkaspor {

struct LsodaState {
    // ---- Tuning constants of the stepper --------------------------------------
    static constexpr double kMatrixChangeLimit = 0.3;  // rebuild P when |mu - 1| exceeds this
    static constexpr int kMaxCorrectorIters = 3;       // corrector iterations per attempt
    static constexpr int kMatrixAgeLimit = 20;         // steps before P is rebuilt anyway
    static constexpr int kMaxConvFailures = 10;        // convergence failures per step
    static constexpr int kMaxErrFailures = 10;         // error-test failures per step
    static constexpr int kSwitchCountdown = 20;        // steps before a method switch is tested
    static constexpr double kSwitchRatio = 5.0;        // step-size gain a switch must promise

    // ---- Message settings (live for the process; a new problem keeps them) ----
    int message_flag = 1;                  // 1: XERRWD writes, 0: silent
    std::ostream* message_sink = nullptr;  // where XERRWD writes; null means std::cout

    // ---- Problem status ---------------------------------------------------------
    bool started = false;  // set up by ISTATE 1 and at least one step completed
    int n = 0;             // equations in use now (may shrink with ISTATE 3)
    int nh = 0;            // rows of the history array: N of the ISTATE 1 call

    // ---- Method and order ------------------------------------------------------
    int meth = 1;     // current family: 1 Adams, 2 BDF
    int mused = 0;    // family of the last completed step (0 before the first)
    int miter = 0;    // corrector: 0 functional iteration, else JT (chord iteration)
    int jt = 2;       // Jacobian type for BDF: 1, 2 dense; 4, 5 banded
    int ml = 0;       // lower half-bandwidth (JT 4, 5)
    int mu = 0;       // upper half-bandwidth (JT 4, 5)
    int nq = 1;       // current order q
    int l = 2;        // q + 1, history columns in use
    int nqu = 0;      // order of the last successful step
    int maxord = 12;  // highest order of the current family
    int lmax = 13;    // maxord + 1
    int mxordn = 12;  // highest Adams order allowed
    int mxords = 5;   // highest BDF order allowed

    // ---- Step data --------------------------------------------------------------
    double h = 0.0;                        // step size for the next step
    double hold = 0.0;                     // step size at the end of the last DSTODA call
    double hu = 0.0;                       // step size of the last successful step
    double h0 = 0.0;                       // first step to try (0: computed)
    double hmin = 0.0;                     // smallest |h| allowed
    double hmxi = 0.0;                     // 1/HMAX, 0 for no limit
    double tcur = 0.0;                     // time the history array belongs to
    double tsw = 0.0;                      // time of the last method switch
    double tcrit = 0.0;                    // critical time of ITASK 4 and 5
    double uround = 2.22044604925031e-16;  // unit round-off (DUMACH)
    double rmax = 1.0e4;                   // largest step-size ratio allowed at the next change
    int jstart = 0;  // DSTODA entry: 0 first step, 1 normal, -1 inputs changed, -2 h changed
    int kflag = 0;   // DSTODA result: 0 ok, -1 error test, -2 convergence
    int ialth = 2;   // steps to wait before the next step-size or order change
    int iredo = 0;   // after a rescale: 0 step done, 1 conv. failure, 2 error failure, 3 caller's h

    // ---- Method coefficients (current family) --------------------------------------
    double el[13] = {};        // l_1..l_(q+1) of the current order
    double elco[12][13] = {};  // elco[q-1][i-1]: coefficient i of order q
    double tesco[12][3] = {};  // tesco[q-1][k-1]: test constants T1, T2, T3 of order q
    double el0 = 1.0;          // l_1 as of the last coefficient load
    double conit = 0.5 / 3.0;  // convergence constant 0.5/(q + 2)

    // ---- Corrector and iteration matrix ------------------------------------------
    double rc = 0.0;     // mu: h*l_1 now over h*l_1 when P was formed
    double crate = 0.7;  // convergence-rate estimate
    int ipup = 0;        // non-zero: a new iteration matrix is wanted
    int nslp = 0;        // NST when P was last formed
    int jcur = 0;        // 1: P was formed during this step attempt
    int ierpj = 0;       // 1: P was singular

    // ---- Method switching ------------------------------------------------------------
    int icount = kSwitchCountdown;  // steps to go before the next switch test
    int irflag = 0;                 // 1: last step change was cut by the Adams stability limit
    double pdest = 0.0;             // Lipschitz estimate (largest since last reset)
    double pdlast = 0.0;            // its last non-zero value
    double pdnorm = 0.0;            // weighted norm of J from the last matrix evaluation
    double cm1[12] = {};            // Adams error constants T2(q)*l_(q+1)(q)
    double cm2[5] = {};             // BDF error constants T2(q)*l_(q+1)(q)

    // ---- Counters and limits ---------------------------------------------------------
    int nst = 0;       // steps taken in the problem
    int nfe = 0;       // right-hand-side evaluations
    int nje = 0;       // Jacobian evaluations (each with one LU)
    int nhnil = 0;     // T + H = T warnings written
    int nslast = 0;    // NST at the start of the current call
    int mxstep = 500;  // most steps per call
    int mxhnil = 10;   // most T + H = T warnings per problem
    int ixpr = 0;      // 1: report method switches

    // ---- Work-array layout (0-based RWORK offsets) -----------------------------------
    int lyh = 20;    // history array
    int lwm = 0;     // matrix block: [0] sqrt(U), [1] reserved, P from [2]
    int lewt = 0;    // reciprocal error weights
    int lsavf = 0;   // saved right-hand side
    int lacor = 0;   // accumulated corrections
    int insufr = 0;  // RWORK: 0 enough for both methods, 2 only this one, 1 switch pending
    int insufi = 0;  // IWORK: likewise
};

// The solver's single state record.
LsodaState& lsoda_state();

}  // namespace velkaspor
