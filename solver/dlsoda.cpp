// The LSODA driver: the calling protocol, input checks, work-array layout, first
// step size, the step loop with critical time and method switches, and returns.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "solver/lsoda_step.h"

namespace velkaspor {

namespace {

using namespace lsoda;

// Used when IWORK gives MXSTEP as 0 or when IOPT is 0; caps the steps taken within one call,
// counted from nslast.
constexpr int kDefaultMxstep = 500;
// Used when IWORK gives MXHNIL as 0 or when IOPT is 0; bounds how often the T + H = T warning is
// printed.
constexpr int kDefaultMxhnil = 10;
// Upper bounds for the Adams and BDF orders; a caller's MXORDN or MXORDS above them is cut down
// with std::min, so MXORDN = 20 gives 12 and MXORDN = 3 stays 3.
constexpr int kMaxAdamsOrder = 12;
constexpr int kMaxBdfOrder = 5;

// Inputs of an ISTATE 1 or 3 call, checked in full before any of them is taken
// over, so that a refused call never leaves a half-changed problem behind.
struct Inputs {
    int n = 0;
    // 1 to 4: whether RTOL and ATOL are read as scalars or arrays, as check_tolerances decodes it.
    int itol = 1;
    int iopt = 0;
    int jt = 2;
    int ml = 0;
    int mu = 0;
    int ixpr = 0;
    int mxstep = kDefaultMxstep;
    int mxhnil = kDefaultMxhnil;
    int mxordn = kMaxAdamsOrder;
    int mxords = kMaxBdfOrder;
    // 0 asks start_problem to compute the first step in initial_step.
    double h0 = 0.0;
    // Reciprocal of HMAX, so 0 means no upper bound on |h|.
    double hmxi = 0.0;
    double hmin = 0.0;
    int meth = 1;
    // Rows of the history array; set to NEQ only on ISTATE 1 and kept afterwards, so a later,
    // smaller NEQ leaves nh larger than n.
    int nh = 0;
    int lwm = 0;
    int lewt = 0;
    // 2 when the array is long enough only for the current method; complete_switch lowers it to 1,
    // and step_loop then answers a further change of method with -7.
    int insufr = 0;
    int insufi = 0;
};

// Illegal becomes ISTATE -3; TooShort, only possible on ISTATE 3, becomes -7 with the problem
// kept.
enum class Check { Ok, Illegal, TooShort };

// One call's arguments next to the persistent LsodaState; t and istate are references, so writing
// them hands results back to the caller.
struct Driver {
    LsodaState& s;
    LsodaRhs f;
    int neq;
    double* y;
    double& t;
    double tout;
    int itol;
    const double* rtol;
    const double* atol;
    int itask;
    int& istate;
    int iopt;
    double* rwork;
    int lrw;
    int* iwork;
    int liw;
    LsodaJac jac;
    int jt;

    // Segment pointers into RWORK, found from the offsets that commit stores in s.
    double* yh() const { return rwork + s.lyh; }
    double* ewt() const { return rwork + s.lewt; }
    double* savf() const { return rwork + s.lsavf; }
    double* acor() const { return rwork + s.lacor; }
    double* wm() const { return rwork + s.lwm; }
    int* ipvt() const { return iwork + kPivots; }

    // Every driver message goes through XERRWD with its length taken from the view, message number
    // 0 and level 0.
    static void msg(std::string_view text, int ni = 0, int i1 = 0, int i2 = 0, int nr = 0,
                    double r1 = 0.0, double r2 = 0.0) {
        XERRWD(text, static_cast<int>(text.size()), 0, 0, ni, i1, i2, nr, r1, r2);
    }
    void illegal() { istate = -3; }
    // Sets ISTATE -3 and returns false, so a check can write `return refuse();`.
    bool refuse() {
        illegal();
        return false;
    }
    // The two lines of a -7 return; which names the array.
    void too_short(std::string_view which) const {
        if (which == "RWORK") {
            msg("DLSODA-  AT CURRENT T(=R1), RWORK LENGTH TOO SMALL");
        } else {
            msg("DLSODA-  AT CURRENT T(=R1), IWORK LENGTH TOO SMALL");
        }
        // Prints the current tcur as R1.
        msg("      TO PROCEED.  THE INTEGRATION WAS OTHERWISE SUCCESSFUL.", 0, 0, 0, 1, s.tcur);
    }

    // ---- Returns ----
    void store_outputs() {
        // Copies the counters and step data into their fixed RWORK and IWORK slots; every return
        // path except -3 calls it.
        rwork[kHu] = s.hu;
        rwork[kHcur] = s.h;
        rwork[kTcur] = s.tcur;
        rwork[kTsw] = s.tsw;
        iwork[kNst] = s.nst;
        iwork[kNfe] = s.nfe;
        iwork[kNje] = s.nje;
        iwork[kNqu] = s.nqu;
        iwork[kNqcur] = s.nq;
        iwork[kMused] = s.mused;
        iwork[kMcur] = s.meth;
    }
    void load_y_from_history(int count) { std::copy(yh(), yh() + count, y); }
    // copy_history is true when the return point is tcur, whose y is column 1 of the history; when
    // it is TOUT, y was already filled by interpolate_at_tout.
    void success(double tret, bool copy_history) {
        if (copy_history) load_y_from_history(s.n);
        t = tret;
        istate = 2;
        store_outputs();
    }
    // Interrupted integration: y and T at the last point reached. count caps the
    // copy at the caller's NEQ when a refused ISTATE 3 call shrank it.
    void interrupted(int code, int count) {
        // For error-test (-4) and convergence (-5) failures, records the 1-based component with
        // the largest |acor|*w; the strict > keeps the first of equal maxima, and all-zero sizes
        // leave 1.
        if (code == -4 || code == -5) {
            int imxer = 1;
            double big = 0.0;
            const double* a = acor();
            const double* w = ewt();
            for (int i = 0; i < s.n; ++i) {
                const double size = std::abs(a[i]) * w[i];
                if (size > big) {
                    big = size;
                    imxer = i + 1;
                }
            }
            iwork[kImxer] = imxer;
        }
        load_y_from_history(count);
        t = s.tcur;
        istate = code;
        store_outputs();
    }
    void interrupted(int code) { interrupted(code, s.n); }

    // ---- ISTATE 1 and 3: checks of every input ----
    Check read_inputs(Inputs& in) {
        // The checks run in a fixed order: NEQ, a grown NEQ on ISTATE 3, ITOL, IOPT, JT and band
        // widths, the optional inputs, then layout and tolerances; the first failure prints its
        // message and stops.
        if (neq < 1) {
            msg("DLSODA-  NEQ (=I1) .LT. 1     ", 1, neq);
            return Check::Illegal;
        }
        // ISTATE 3 may keep or shrink NEQ but never grow it, as the history has only nh rows.
        if (istate == 3 && neq > s.n) {
            msg("DLSODA-  ISTATE = 3 AND NEQ INCREASED (I1 TO I2). ", 2, s.n, neq);
            return Check::Illegal;
        }
        in.n = neq;
        if (itol < 1 || itol > 4) {
            msg("DLSODA-  ITOL (=I1) ILLEGAL.  ", 1, itol);
            return Check::Illegal;
        }
        if (iopt < 0 || iopt > 1) {
            msg("DLSODA-  IOPT (=I1) ILLEGAL.  ", 1, iopt);
            return Check::Illegal;
        }
        // A supplied-Jacobian type without a Jacobian routine would call nothing.
        const bool needs_jac = (jt == 1 || jt == 4);
        // JT 3 is refused outright; JT 1 and 4 need a Jacobian routine.
        if (jt == 3 || jt < 1 || jt > 5 || (needs_jac && !jac)) {
            msg("DLSODA-  JT (=I1) ILLEGAL.    ", 1, jt);
            return Check::Illegal;
        }
        in.jt = jt;
        if (jt > 2) {
            in.ml = iwork[kMl];
            in.mu = iwork[kMu];
            if (in.ml < 0 || in.ml >= in.n) {
                msg("DLSODA-  ML (=I1) ILLEGAL: .LT.0 OR .GE.NEQ (=I2) ", 2, in.ml, neq);
                return Check::Illegal;
            }
            if (in.mu < 0 || in.mu >= in.n) {
                msg("DLSODA-  MU (=I1) ILLEGAL: .LT.0 OR .GE.NEQ (=I2) ", 2, in.mu, neq);
                return Check::Illegal;
            }
        }
        in.itol = itol;
        in.iopt = iopt;
        // Without new optional inputs, ISTATE 3 keeps the H0 and order limits already in force;
        // only ISTATE 1 returns to the defaults.
        in.h0 = (istate == 1) ? 0.0 : s.h0;
        in.mxordn = (istate == 1) ? kMaxAdamsOrder : s.mxordn;
        in.mxords = (istate == 1) ? kMaxBdfOrder : s.mxords;
        if (iopt == 1) {
            const Check c = read_optional_inputs(in);
            if (c != Check::Ok) return c;
        }
        return layout(in);
    }

    Check read_optional_inputs(Inputs& in) {
        in.ixpr = iwork[kIxpr];
        if (in.ixpr < 0 || in.ixpr > 1) {
            msg("DLSODA-  IXPR (=I1) ILLEGAL.  ", 1, in.ixpr);
            return Check::Illegal;
        }
        in.mxstep = iwork[kMxstep];
        if (in.mxstep < 0) {
            msg("DLSODA-  MXSTEP (=I1) .LT. 0  ", 1, in.mxstep);
            return Check::Illegal;
        }
        // A zero here, and for MXHNIL below, selects the default rather than zero.
        if (in.mxstep == 0) in.mxstep = kDefaultMxstep;
        in.mxhnil = iwork[kMxhnil];
        if (in.mxhnil < 0) {
            msg("DLSODA-  MXHNIL (=I1) .LT. 0  ", 1, in.mxhnil);
            return Check::Illegal;
        }
        if (in.mxhnil == 0) in.mxhnil = kDefaultMxhnil;
        // H0 and the maximum orders are read only on ISTATE 1; an ISTATE 3 call keeps its earlier
        // values.
        if (istate == 1) {
            in.h0 = rwork[kH0];
            in.mxordn = iwork[kMxordn];
            if (in.mxordn < 0) {
                msg("DLSODA-  MXORDN (=I1) .LT. 0  ", 1, in.mxordn);
                return Check::Illegal;
            }
            // Zero becomes 100 so that the cap below turns it into the largest order, 12 for Adams
            // or 5 for BDF.
            if (in.mxordn == 0) in.mxordn = 100;
            in.mxordn = std::min(in.mxordn, kMaxAdamsOrder);
            in.mxords = iwork[kMxords];
            if (in.mxords < 0) {
                msg("DLSODA-  MXORDS (=I1) .LT. 0  ", 1, in.mxords);
                return Check::Illegal;
            }
            if (in.mxords == 0) in.mxords = 100;
            in.mxords = std::min(in.mxords, kMaxBdfOrder);
            // A supplied H0 pointing away from TOUT is refused.
            if (product_sign(tout - t, in.h0) < 0.0) {
                msg("DLSODA-  TOUT (=R1) BEHIND T (=R2)      ", 0, 0, 0, 2, tout, t);
                msg("      INTEGRATION DIRECTION IS GIVEN BY H0 (=R1)  ", 0, 0, 0, 1, in.h0);
                return Check::Illegal;
            }
        }
        const double hmax = rwork[kHmax];
        if (hmax < 0.0) {
            msg("DLSODA-  HMAX (=R1) .LT. 0.0  ", 0, 0, 0, 1, hmax);
            return Check::Illegal;
        }
        // For example HMAX = 0.1 gives hmxi = 10; HMAX = 0 gives hmxi = 0, no bound.
        in.hmxi = hmax > 0.0 ? 1.0 / hmax : 0.0;
        in.hmin = rwork[kHmin];
        if (in.hmin < 0.0) {
            msg("DLSODA-  HMIN (=R1) .LT. 0.0  ", 0, 0, 0, 1, in.hmin);
            return Check::Illegal;
        }
        return Check::Ok;
    }

    // Segment positions and the lengths the arrays need.
    Check layout(Inputs& in) {
        in.meth = (istate == 1) ? 1 : s.meth;
        in.nh = (istate == 1) ? in.n : s.nh;
        const int n = in.n;
        // Matrix space for BDF: n*n + 2 for a full Jacobian, or (2*ml + mu + 1)*n + 2 for a band;
        // n = 10, ml = 2, mu = 1 gives 62.
        const int lenwm = (in.jt <= 2) ? n * n + 2 : (2 * in.ml + in.mu + 1) * n + 2;
        const int lenrwn = 20 + (in.mxordn + 1) * in.nh;
        const int lenrws = 20 + (in.mxords + 1) * in.nh + lenwm;
        // The 3n covers ewt, savf and acor. Worked: n = 3, jt = 2, orders 12 and 5, nh = 3 gives
        // lenwm 11, lenrwn 59, lenrws 49, lenrw 68, leniw 23.
        const int lenrw = std::max(lenrwn, lenrws) + 3 * n;
        const int leniw = 20 + n;
        iwork[kLenrw] = lenrw;
        iwork[kLeniw] = leniw;
        // Only what the current method needs must be present now; in the example Adams needs 68
        // reals and 20 ints, BDF 58 and 23.
        const int part = (in.meth == 1) ? lenrwn : lenrws;
        const int need_r = part + 3 * n;
        const int need_i = (in.meth == 1) ? 20 : leniw;
        // The matrix space follows a BDF-sized history (38 in the example) whichever method runs.
        in.lwm = 20 + (in.mxords + 1) * in.nh;
        if (lrw < need_r) {
            // On a first call a short array is an input error (-3); on ISTATE 3 the problem stays
            // and the call returns -7.
            if (istate == 1) {
                msg("DLSODA-  RWORK LENGTH NEEDED, LENRW (=I1), EXCEEDS LRW (=I2)", 2, lenrw, lrw);
                return Check::Illegal;
            }
            too_short("RWORK");
            return Check::TooShort;
        }
        if (liw < need_i) {
            if (istate == 1) {
                msg("DLSODA-  IWORK LENGTH NEEDED, LENIW (=I1), EXCEEDS LIW (=I2)", 2, leniw, liw);
                return Check::Illegal;
            }
            too_short("IWORK");
            return Check::TooShort;
        }
        in.insufr = 0;
        // Normally ewt lies past the larger part (59 in the example); when RWORK only fits the
        // current method it lies right after that part, and insufr = 2 marks the tight fit.
        in.lewt = std::max(lenrwn, lenrws);
        if (lrw < lenrw) {
            in.insufr = 2;
            in.lewt = part;
            msg("DLSODA-  WARNING.. RWORK LENGTH IS SUFFICIENT FOR NOW, BUT  ");
            msg("      MAY NOT BE LATER.  INTEGRATION WILL PROCEED ANYWAY.   ");
            msg("      LENGTH NEEDED IS LENRW = I1, WHILE LRW = I2.", 2, lenrw, lrw);
        }
        in.insufi = 0;
        if (liw < leniw) {
            in.insufi = 2;
            msg("DLSODA-  WARNING.. IWORK LENGTH IS SUFFICIENT FOR NOW, BUT  ");
            msg("      MAY NOT BE LATER.  INTEGRATION WILL PROCEED ANYWAY.   ");
            msg("      LENGTH NEEDED IS LENIW = I1, WHILE LIW = I2.", 2, leniw, liw);
        }
        return check_tolerances(in);
    }

    Check check_tolerances(const Inputs& in) {
        // ITOL 1: both scalar, 2: ATOL an array, 3: RTOL an array, 4: both arrays; negative
        // entries are refused, zeros pass.
        const bool rtol_array = (in.itol == 3 || in.itol == 4);
        const bool atol_array = (in.itol == 2 || in.itol == 4);
        for (int i = 0; i < in.n; ++i) {
            const double rt = rtol_array ? rtol[i] : rtol[0];
            const double at = atol_array ? atol[i] : atol[0];
            if (rt < 0.0) {
                msg("DLSODA-  RTOL(I1) IS R1 .LT. 0.0        ", 1, i + 1, 0, 1, rt);
                return Check::Illegal;
            }
            if (at < 0.0) {
                msg("DLSODA-  ATOL(I1) IS R1 .LT. 0.0        ", 1, i + 1, 0, 1, at);
                return Check::Illegal;
            }
        }
        return Check::Ok;
    }

    // The only place the checked inputs reach the shared state; runs after every check has passed.
    void commit(const Inputs& in) {
        s.n = in.n;
        s.jt = in.jt;
        s.ml = in.ml;
        s.mu = in.mu;
        s.ixpr = in.ixpr;
        s.mxstep = in.mxstep;
        s.mxhnil = in.mxhnil;
        s.hmxi = in.hmxi;
        s.hmin = in.hmin;
        s.h0 = in.h0;
        s.mxordn = in.mxordn;
        s.mxords = in.mxords;
        s.meth = in.meth;
        s.nh = in.nh;
        // ewt, savf and acor lie one after another, n each, from lewt.
        s.lyh = kHistory;
        s.lwm = in.lwm;
        s.lewt = in.lewt;
        s.lsavf = s.lewt + s.n;
        s.lacor = s.lsavf + s.n;
        s.insufr = in.insufr;
        s.insufi = in.insufi;
    }

    // Error weights from column 1, replaced by their reciprocals; the index
    // (1-based) of the first weight <= 0, or 0 when all are positive.
    int form_weights(double& bad) {
        // DEWSET builds the weights from column 1 of the history, which holds y at tcur.
        double* w = ewt();
        DEWSET(s.n, itol, rtol, atol, yh(), w);
        for (int i = 0; i < s.n; ++i) {
            if (w[i] <= 0.0) {
                bad = w[i];
                return i + 1;
            }
        }
        for (int i = 0; i < s.n; ++i) w[i] = 1.0 / w[i];
        return 0;
    }

    // ---- ISTATE 1: initial values, weights and first step ----
    bool start_problem() {
        // tsw starts at t and the method at Adams, with its order limit as the current maximum.
        s.uround = DUMACH();
        s.tcur = t;
        s.tsw = t;
        s.maxord = s.mxordn;
        if (itask == 4 || itask == 5) {
            s.tcrit = rwork[kTcrit];
            // TCRIT must lie at or beyond TOUT in the direction of integration.
            if (product_sign(s.tcrit - tout, tout - t) < 0.0) {
                msg("DLSODA-  ITASK = 4 OR 5 AND TCRIT (=R1) BEHIND TOUT (=R2)   ", 0, 0, 0, 2,
                    s.tcrit, tout);
                return false;
            }
            // A supplied first step that would overshoot TCRIT is cut to end at TCRIT.
            if (s.h0 != 0.0 && product_sign(t + s.h0 - s.tcrit, s.h0) > 0.0) s.h0 = s.tcrit - t;
        }
        s.jstart = 0;
        s.nhnil = 0;
        s.nst = 0;
        s.nje = 0;
        s.nslast = 0;
        s.hu = 0.0;
        s.nqu = 0;
        s.mused = 0;
        s.miter = 0;
        s.meth = 1;
        s.kflag = 0;

        double* z1 = yh();
        double* z2 = yh() + s.nh;
        s.nfe = 0;
        // f is evaluated once at the initial point; column 2 receives f(t, y) and is later scaled
        // by h0 into the Nordsieck form h*y'.
        f(neq, t, y, z2);
        s.nfe = 1;
        std::copy(y, y + s.n, z1);
        s.nq = 1;
        s.h = 1.0;
        double bad = 0.0;
        if (const int i = form_weights(bad); i != 0) {
            msg("DLSODA-  EWT(I1) IS R1 .LE. 0.0         ", 1, i, 0, 1, bad);
            return false;
        }
        if (s.h0 == 0.0 && !initial_step()) return false;
        // Applies HMAX: h0 = 0.5 with hmxi = 10 gives rh = 5 and h0 = 0.1.
        const double rh = std::abs(s.h0) * s.hmxi;
        if (rh > 1.0) s.h0 /= rh;
        s.h = s.h0;
        for (int i = 0; i < s.n; ++i) z2[i] *= s.h0;
        return true;
    }

    // H0 from the tolerance and the size of f: |h0| ~ 1/sqrt(1/(tol*w^2) + tol*|f|^2).
    bool initial_step() {
        const double tdist = std::abs(tout - t);
        const double w0 = std::max(std::abs(t), std::abs(tout));
        // Refused when |TOUT - T| is below 2*uround*max(|T|, |TOUT|).
        if (tdist < 2.0 * s.uround * w0) {
            msg("DLSODA-  TOUT(=R1) TOO CLOSE TO T(=R2) TO START INTEGRATION.", 0, 0, 0, 2, tout,
                t);
            return false;
        }
        double tol = rtol[0];
        // With an RTOL array the largest entry is used.
        if (itol > 2) {
            for (int i = 0; i < s.n; ++i) tol = std::max(tol, rtol[i]);
        }
        // With all RTOL zero, tol falls back on ATOL relative to each nonzero |y_i|.
        if (tol <= 0.0) {
            const bool atol_array = (itol == 2 || itol == 4);
            for (int i = 0; i < s.n; ++i) {
                const double ayi = std::abs(y[i]);
                if (ayi != 0.0) tol = std::max(tol, (atol_array ? atol[i] : atol[0]) / ayi);
            }
        }
        // tol is held between 100*uround and 0.001.
        tol = std::max(tol, 100.0 * s.uround);
        tol = std::min(tol, 0.001);
        const double fnorm = DMNORM(s.n, yh() + s.nh, ewt());
        // Worked: tol 1e-6, w0 10, fnorm 1e3: 1/(1e-6*100) = 1e4 plus 1e-6*1e6 = 1 gives 10001, so
        // h0 is about 0.0099995.
        const double sum = 1.0 / (tol * w0 * w0) + tol * fnorm * fnorm;
        double h0 = 1.0 / std::sqrt(sum);
        // Near the ends of the range (a span of times close to the smallest
        // numbers, a derivative close to the largest) the squares above
        // leave the range and h0 would come out 0: a problem that never
        // moves. The same step is then formed without squaring.
        if (!(h0 > 0.0)) h0 = unsquared_initial_step(tol, w0);
        // The step never exceeds the distance to TOUT and takes its sign from TOUT - T.
        s.h0 = std::min(h0, tdist);
        s.h0 = std::copysign(s.h0, tout - t);
        return true;
    }

    // 1/sqrt(1/(tol*w0^2) + tol*fnorm^2) from its two bounds sqrt(tol)*w0
    // and 1/(sqrt(tol)*fnorm), the norm taken term by term so that no
    // product leaves the range. 0 only when a derivative is infinite.
    double unsquared_initial_step(double tol, double w0) const {
        // With a = lo and b = the larger bound, 1/sqrt(1/a^2 + 1/b^2) = a/sqrt(1 + (a/b)^2);
        // bounds 3 and 4 give ratio 0.75 and 3/1.25 = 2.4.
        const double root = std::sqrt(tol);
        const double by_span = root * w0;
        double by_slope = std::numeric_limits<double>::infinity();
        const double* f = yh() + s.nh;
        const double* w = ewt();  // reciprocal weights by now
        for (int i = 0; i < s.n; ++i) {
            // 1/w[i] is the original weight, so each bound is 1/(sqrt(tol) * |f_i|/weight_i); the
            // smallest matches the largest weighted component.
            const double bound = (1.0 / w[i]) / (root * std::abs(f[i]));
            if (bound < by_slope) by_slope = bound;
        }
        const double lo = std::min(by_span, by_slope);
        const double ratio = lo / std::max(by_span, by_slope);
        return lo / std::sqrt(1.0 + ratio * ratio);
    }

    // ---- Critical time ----
    bool tcrit_reached() const {
        // TCRIT counts as reached within 100*uround*(|tcur| + |h|) of tcur.
        return std::abs(s.tcur - s.tcrit) <= 100.0 * s.uround * (std::abs(s.tcur) + std::abs(s.h));
    }
    // Shortens h so that the next step ends just short of TCRIT.
    void approach_tcrit(bool caller_h_change) {
        // The 4*uround margins keep the step from landing past TCRIT through rounding.
        if (product_sign(s.tcur + s.h * (1.0 + 4.0 * s.uround) - s.tcrit, s.h) > 0.0) {
            s.h = (s.tcrit - s.tcur) * (1.0 - 4.0 * s.uround);
            // Records the caller-side change of h in jstart for DSTODA, unless jstart is already
            // negative.
            if (caller_h_change && s.jstart >= 0) s.jstart = -2;
        }
    }

    // y at TOUT from the history; a refusal is reported when `report` is set
    // (after a step that reached TOUT it cannot fail).
    bool interpolate_at_tout(bool report = true) {
        int iflag = 0;
        // Order k = 0, so the interpolated values are written straight into y.
        dintdy(s, tout, 0, yh(), s.nh, y, iflag);
        if (iflag != 0 && report) {
            msg("DLSODA-  TROUBLE IN DINTDY.  ITASK = I1, TOUT = R1", 1, itask, 0, 1, tout);
        }
        return iflag == 0;
    }

    // ISTATE 2 or 3: what the call does before stepping. True: go on stepping.
    bool continuation() {
        // nslast marks where this call began, so MXSTEP limits steps per call.
        s.nslast = s.nst;
        const double h = s.h;
        switch (itask) {
            case 1:
                // ITASK 1: step on while tcur has not reached TOUT in the direction of h;
                // otherwise interpolate at once.
                if (product_sign(s.tcur - tout, h) < 0.0) return true;
                if (!interpolate_at_tout()) return refuse();
                success(tout, false);
                return false;
            case 2:
                return true;
            case 3: {
                // ITASK 3 refuses a TOUT lying before the last step's start, with a small margin
                // beyond hu.
                const double tp = s.tcur - s.hu * (1.0 + 100.0 * s.uround);
                if (product_sign(tp - tout, h) > 0.0) {
                    msg("DLSODA-  ITASK = I1 AND TOUT (=R1) BEHIND TCUR - HU (= R2)  ", 1, itask, 0,
                        2, tout, tp);
                    return refuse();
                }
                if (product_sign(s.tcur - tout, h) < 0.0) return true;
                success(s.tcur, true);
                return false;
            }
            default:
                break;
        }
        // ITASK 4 and 5 reread TCRIT from RWORK on every call, so the caller may move it between
        // calls.
        s.tcrit = rwork[kTcrit];
        if (product_sign(s.tcur - s.tcrit, h) > 0.0) {
            msg("DLSODA-  ITASK = 4 OR 5 AND TCRIT (=R1) BEHIND TCUR (=R2)   ", 0, 0, 0, 2, s.tcrit,
                s.tcur);
            return refuse();
        }
        if (itask == 4) {
            if (product_sign(s.tcrit - tout, h) < 0.0) {
                msg("DLSODA-  ITASK = 4 OR 5 AND TCRIT (=R1) BEHIND TOUT (=R2)   ", 0, 0, 0, 2,
                    s.tcrit, tout);
                return refuse();
            }
            if (product_sign(s.tcur - tout, h) >= 0.0) {
                if (!interpolate_at_tout()) return refuse();
                success(tout, false);
                return false;
            }
        }
        if (tcrit_reached()) {
            success(s.tcrit, true);
            return false;
        }
        // h is changed here before stepping; only on ISTATE 2 is that marked through jstart, as
        // ISTATE 3 has already set jstart to -1.
        approach_tcrit(istate == 2);
        return true;
    }

    // After a successful step: true when the call is done.
    bool step_finishes_call() {
        switch (itask) {
            case 1:
                if (product_sign(s.tcur - tout, s.h) < 0.0) return false;
                // After a step that reached TOUT the interpolation cannot fail, so its result is
                // ignored.
                interpolate_at_tout(false);
                success(tout, false);
                return true;
            case 2:
                success(s.tcur, true);
                return true;
            case 3:
                if (product_sign(s.tcur - tout, s.h) < 0.0) return false;
                success(s.tcur, true);
                return true;
            case 4:
                if (product_sign(s.tcur - tout, s.h) >= 0.0) {
                    interpolate_at_tout(false);
                    success(tout, false);
                    return true;
                }
                if (tcrit_reached()) {
                    success(s.tcrit, true);
                    return true;
                }
                approach_tcrit(true);
                return false;
            default:
                // ITASK 5 returns after each step, at TCRIT when it has been reached, otherwise at
                // tcur.
                success(tcrit_reached() ? s.tcrit : s.tcur, true);
                return true;
        }
    }

    // Finishes a method change made inside the step: maxord follows the new method, and the
    // tight-length flags drop from 2 to 1, so the next change needs full arrays.
    void complete_switch() {
        s.tsw = s.tcur;
        s.maxord = (s.meth == 1) ? s.mxordn : s.mxords;
        if (s.meth == 2) wm()[0] = std::sqrt(s.uround);
        if (s.insufr == 2) s.insufr = 1;
        if (s.insufi == 2) s.insufi = 1;
        s.jstart = -1;
        if (s.ixpr == 0) return;
        if (s.meth == 2) msg("DLSODA- A SWITCH TO THE BDF (STIFF) METHOD HAS OCCURRED     ");
        if (s.meth == 1) msg("DLSODA- A SWITCH TO THE ADAMS (NONSTIFF) METHOD HAS OCCURRED");
        msg("     AT T = R1,  TENTATIVE STEP SIZE H = R2,  STEP NST = I1 ", 1, s.nst, 0, 2, s.tcur,
            s.h);
    }

    // ---- The step loop ----
    void step_loop(bool first_pass) {
        for (;;) {
            // The first pass after start_problem skips these checks, as the weights were just
            // formed.
            if (!first_pass) {
                // A pending change of method with an array that fits only one method ends the call
                // with -7.
                if (s.meth != s.mused) {
                    if (s.insufr == 1) {
                        too_short("RWORK");
                        return interrupted(-7);
                    }
                    if (s.insufi == 1) {
                        too_short("IWORK");
                        return interrupted(-7);
                    }
                }
                if (s.nst - s.nslast >= s.mxstep) {
                    msg("DLSODA-  AT CURRENT T (=R1), MXSTEP (=I1) STEPS   ");
                    msg("      TAKEN ON THIS CALL BEFORE REACHING TOUT     ", 1, s.mxstep, 0, 1,
                        s.tcur);
                    return interrupted(-1);
                }
                double bad = 0.0;
                if (const int i = form_weights(bad); i != 0) {
                    msg("DLSODA-  AT T (=R1), EWT(I1) HAS BECOME R2 .LE. 0.", 1, i, 0, 2, s.tcur,
                        bad);
                    return interrupted(-6);
                }
            }
            first_pass = false;

            // uround times the weighted norm of y above 1 means the tolerances ask for more than
            // the machine's precision; TOLSF is stored doubled.
            double tolsf = s.uround * DMNORM(s.n, yh(), ewt());
            if (tolsf > 1.0) {
                tolsf *= 2.0;
                rwork[kTolsf] = tolsf;
                // At the very start this is an input error (-3); later the call returns -2 with
                // the solution reached.
                if (s.nst == 0) {
                    msg("DLSODA-  AT START OF PROBLEM, TOO MUCH ACCURACY   ");
                    msg("      REQUESTED FOR PRECISION OF MACHINE..  SEE TOLSF (=R1) ", 0, 0, 0, 1,
                        tolsf);
                    return illegal();
                }
                msg("DLSODA-  AT T (=R1), TOO MUCH ACCURACY REQUESTED  ");
                msg("      FOR PRECISION OF MACHINE..  SEE TOLSF (=R2) ", 0, 0, 0, 2, s.tcur,
                    tolsf);
                return interrupted(-2);
            }
            // h too small to move tcur is only warned about; the step is still tried.
            if (s.tcur + s.h == s.tcur) warn_h_too_small();

            DSTODA(s, neq, y, yh(), s.nh, ewt(), savf(), acor(), wm(), ipvt(), f, jac);
            if (s.kflag == -1) {
                msg("DLSODA-  AT T(=R1) AND STEP SIZE H(=R2), THE ERROR");
                msg("      TEST FAILED REPEATEDLY OR WITH ABS(H) = HMIN", 0, 0, 0, 2, s.tcur, s.h);
                return interrupted(-4);
            }
            if (s.kflag == -2) {
                msg("DLSODA-  AT T (=R1) AND STEP SIZE H (=R2), THE    ");
                msg("      CORRECTOR CONVERGENCE FAILED REPEATEDLY     ");
                msg("      OR WITH ABS(H) = HMIN   ", 0, 0, 0, 2, s.tcur, s.h);
                return interrupted(-5);
            }
            // Set only after a successful step, so a call that fails before any step leaves later
            // ISTATE 2 or 3 calls refused.
            s.started = true;
            if (s.meth != s.mused) complete_switch();
            if (step_finishes_call()) return;
        }
    }

    // nhnil counts every occurrence; with MXHNIL 10, warnings 1 to 10 print and the tenth adds the
    // closing notice.
    void warn_h_too_small() {
        ++s.nhnil;
        if (s.nhnil > s.mxhnil) return;
        msg("DLSODA-  WARNING..INTERNAL T (=R1) AND H (=R2) ARE");
        msg("      SUCH THAT IN THE MACHINE, T + H = T ON THE NEXT STEP  ");
        msg("     (H = STEP SIZE). SOLVER WILL CONTINUE ANYWAY.", 0, 0, 0, 2, s.tcur, s.h);
        if (s.nhnil < s.mxhnil) return;
        msg("DLSODA-  ABOVE WARNING HAS BEEN ISSUED I1 TIMES.  ");
        msg("     IT WILL NOT BE ISSUED AGAIN FOR THIS PROBLEM.", 1, s.mxhnil);
    }

    void run() {
        if (istate < 1 || istate > 3) {
            msg("DLSODA-  ISTATE (=I1) ILLEGAL.", 1, istate);
            if (istate < 0) {
                // A negative ISTATE, such as a failure code passed straight back, gets a level-2
                // XERRWD message on top of the usual one.
                XERRWD("DLSODA-  RUN ABORTED.. APPARENT INFINITE LOOP.    ", 50, 303, 2, 0, 0, 0, 0,
                       0.0, 0.0);
            }
            return illegal();
        }
        if (itask < 1 || itask > 5) {
            msg("DLSODA-  ITASK (=I1) ILLEGAL. ", 1, itask);
            return illegal();
        }
        if (istate == 1) {
            s.started = false;
            // A first call with TOUT equal to T returns at once, ISTATE still 1 and nothing
            // committed.
            if (tout == t) return;
        } else if (!s.started) {
            msg("DLSODA-  ISTATE .GT. 1 BUT DLSODA NOT INITIALIZED.");
            return illegal();
        }

        if (istate != 2) {
            Inputs in;
            const Check c = read_inputs(in);
            if (c == Check::Illegal) return illegal();
            // y is filled from the earlier problem's history, limited to the caller's NEQ in case
            // it shrank.
            if (c == Check::TooShort) return interrupted(-7, std::min(s.n, neq));
            commit(in);
        }
        if (istate == 1) {
            if (!start_problem()) return illegal();
            return step_loop(true);
        }
        // changed_inputs must run after commit, as it uses the new n against the kept nh.
        if (istate == 3) changed_inputs();
        if (continuation()) step_loop(false);
    }

    // ISTATE 3: the stepper reloads its set-up on the next step.
    void changed_inputs() {
        // jstart = -1 makes DSTODA take the new inputs on its next step; miter follows JT only
        // under BDF.
        s.jstart = -1;
        s.miter = (s.meth == 2) ? s.jt : 0;
        if (s.n >= s.nh) return;
        // When NEQ shrank below nh, history columns nq+2 through maxord+1 are zeroed over all nh
        // rows.
        for (int j = s.nq + 2; j <= s.maxord + 1; ++j) {
            double* zj = yh() + static_cast<long>(j - 1) * s.nh;
            std::fill(zj, zj + s.nh, 0.0);
        }
    }
};

// An exception out of the caller's routines leaves the history mid-step: the
// problem then counts as not started, so only a fresh ISTATE = 1 call goes on.
struct AbandonGuard {
    LsodaState& s;
    // The count taken at construction lets an exception already in flight when DLSODA was entered
    // pass without effect; only one raised inside the call clears started.
    int uncaught = std::uncaught_exceptions();
    ~AbandonGuard() {
        if (std::uncaught_exceptions() > uncaught) s.started = false;
    }
};

}  // namespace

// All calls share the single LsodaState from lsoda_state(); a fresh Driver holds each call's
// arguments, and the guard outlives it.
void DLSODA(LsodaRhs f, int neq, double* y, double& t, double tout, int itol, const double* rtol,
            const double* atol, int itask, int& istate, int iopt, double* rwork, int lrw,
            int* iwork, int liw, LsodaJac jac, int jt) {
    LsodaState& s = lsoda_state();
    AbandonGuard guard{s};
    Driver d{s,     f,      neq,  y,     t,   tout,  itol, rtol, atol,
             itask, istate, iopt, rwork, lrw, iwork, liw,  jac,  jt};
    d.run();
}

}  // namespace velkaspor
