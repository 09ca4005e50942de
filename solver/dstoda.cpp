// One step of LSODA: predict, correct, test the error, then choose the next step
// size, order and method family.
#include <algorithm>
#include <cmath>

#include "solver/lsoda_step.h"

namespace velkaspor {

namespace {

// |h| times the Lipschitz estimate must stay below these for Adams of order 1-12.
constexpr double kAdamsStability[12] = {0.5,  0.575, 0.55, 0.45,  0.35,  0.25,
                                        0.20, 0.15,  0.10, 0.075, 0.050, 0.025};
constexpr double kRateStart = 0.7;          // convergence-rate estimate after a new matrix
constexpr double kRateCap = 1024.0;         // ratio used when the corrector blows up
constexpr double kSafetySame = 1.2;         // step-ratio safety factor, same order
constexpr double kSafetyUp = 1.4;           // ... order up
constexpr double kSafetyDown = 1.3;         // ... order down
constexpr double kRatioFloor = 1.0e-6;      // keeps 1/(c*E^(1/l) + c*floor) finite
constexpr double kMinGain = 1.1;            // smaller step-size gains are not worth a change
constexpr double kConvFailRatio = 0.25;     // step cut after a convergence failure
constexpr double kRestartRatio = 0.1;       // step cut at the third error-test failure
constexpr double kFailRatioCap = 0.2;       // cap after the second error-test failure
constexpr double kLipschitzFloor = 1.0e-6;  // floor of |h| times the Lipschitz estimate

enum class Go { Predict, Done, Exit };  // next attempt; normal return; failure return

// The columns of yh are nyh apart; rescale multiplies column j by r^(j-1), so the history stays
// tied to the current h.
struct Stepper {
    LsodaState& s;
    int neq;
    double* y;
    double* yh;
    int nyh;
    const double* w;
    double* savf;
    double* acor;
    double* wm;
    int* ipvt;
    LsodaRhs f;
    LsodaJac jac;

    double told = 0.0;   // time before the step
    double pnorm = 0.0;  // norm of the predicted y
    double del = 0.0;    // norm of the last correction
    double delp = 0.0;   // norm of the one before
    double dsm = 0.0;    // error estimate E of the step
    int m = 0;           // corrector iteration
    int ncf = 0;         // convergence failures in this step

    // Columns are numbered from 1: col(1) is the first column of yh.
    double* col(int j) const { return yh + static_cast<long>(j - 1) * nyh; }
    double norm(const double* v) const { return DMNORM(s.n, v, w); }
    // pdlast is 0 after first_step or a method switch; the floor keeps the divisions by this value
    // finite.
    double adams_pdh() const { return std::max(std::abs(s.h) * s.pdlast, kLipschitzFloor); }
    void eval_f(double* out) {
        f(neq, s.tcur, y, out);
        ++s.nfe;
    }

    // ---- Set-up paths by start code ----
    void load_order() {
        for (int i = 0; i < s.l; ++i) s.el[i] = s.elco[s.nq - 1][i];
        // rc is scaled so that it keeps tracking the ratio of the current h*el0 to the value P was
        // built with.
        s.rc = s.rc * s.el[0] / s.el0;
        s.el0 = s.el[0];
        // e.g. order 1 gives 1/6, order 5 gives 1/14.
        s.conit = 0.5 / (s.nq + 2);
    }

    void first_step() {
        s.lmax = s.maxord + 1;
        s.nq = 1;
        s.l = 2;
        s.ialth = 2;
        s.rmax = 1.0e4;
        s.rc = 0.0;
        s.el0 = 1.0;
        s.crate = kRateStart;
        s.hold = s.h;
        s.nslp = 0;
        s.ipup = s.miter;
        // With ialth = 2 the first accepted step stores its correction and the second one first
        // runs select_step_and_order.
        s.icount = LsodaState::kSwitchCountdown;
        s.irflag = 0;
        s.pdest = 0.0;
        s.pdlast = 0.0;
        DCFODE(2, s.elco, s.tesco);
        for (int k = 1; k <= 5; ++k) s.cm2[k - 1] = s.tesco[k - 1][1] * s.elco[k - 1][k];
        DCFODE(1, s.elco, s.tesco);
        // cm2 holds BDF orders 1-5 and cm1 Adams orders 1-12; the Adams coefficients are loaded
        // last, so elco and tesco hold that set.
        for (int k = 1; k <= 12; ++k) s.cm1[k - 1] = s.tesco[k - 1][1] * s.elco[k - 1][k];
        load_order();
    }

    void inputs_changed() {
        s.ipup = s.miter;
        s.lmax = s.maxord + 1;
        // At 1 the next acceptance would choose the order from a column saved under the old lmax;
        // at 2 it first saves acor at the new lmax.
        if (s.ialth == 1) s.ialth = 2;
        if (s.meth == s.mused) return;
        DCFODE(s.meth, s.elco, s.tesco);
        // After a method change the order stays fixed for l steps.
        s.ialth = s.l;
        load_order();
    }

    // Rescale the history to h*r. with_hmin: r may not take |h| below HMIN.
    Go rescale(double r, bool with_hmin) {
        if (with_hmin) r = std::max(r, s.hmin / std::abs(s.h));
        r = std::min(r, s.rmax);
        // Caps |h*r| at 1/hmxi: |h| = 0.5, hmxi = 1, r = 4 gives 2 in the denominator, so r = 2
        // and the new |h| is 1.
        r = r / std::max(1.0, std::abs(s.h) * s.hmxi * r);
        if (s.meth == 1) {
            s.irflag = 0;
            const double pdh = adams_pdh();
            // e.g. order 1 with pdh = 0.1 caps r at 5; irflag records the cap for
            // adams_switch_test.
            if (r * pdh * 1.00001 >= kAdamsStability[s.nq - 1]) {
                r = kAdamsStability[s.nq - 1] / pdh;
                s.irflag = 1;
            }
        }
        double rj = 1.0;
        for (int j = 2; j <= s.l; ++j) {
            rj *= r;
            double* zj = col(j);
            for (int i = 0; i < s.n; ++i) zj[i] *= rj;
        }
        s.h *= r;
        // rc drifts with h so attempt can tell when P is too far from the current h*el0.
        s.rc *= r;
        s.ialth = s.l;
        // iredo 0 means the rescale follows an accepted step: growth on the next change is limited
        // to 10 and the step ends; otherwise the attempt is repeated.
        if (s.iredo == 0) {
            s.rmax = 10.0;
            return Go::Done;
        }
        return Go::Predict;
    }

    Go caller_changed_h() {
        // The history is still scaled for hold, so a new h from the caller is applied as a rescale
        // by h/hold, without the HMIN floor.
        if (s.h == s.hold) return Go::Predict;
        const double r = s.h / s.hold;
        s.h = s.hold;
        s.iredo = 3;
        return rescale(r, false);
    }

    // ---- One attempt, in the order it runs ----
    // z_j += z_(j+1) in Pascal-triangle order: Taylor-shifts the history by h.
    void predict() {
        // For nq = 2 the history a, b, c becomes a+b+c, b+2c, c.
        for (int k = s.nq; k >= 1; --k) {
            for (int j = k; j <= s.nq; ++j) {
                double* zj = col(j);
                const double* zj1 = col(j + 1);
                for (int i = 0; i < s.n; ++i) zj[i] += zj1[i];
            }
        }
    }

    // Undoes predict, so a failed attempt restarts from the history of the last accepted step.
    void retract() {
        for (int k = s.nq; k >= 1; --k) {
            for (int j = k; j <= s.nq; ++j) {
                double* zj = col(j);
                const double* zj1 = col(j + 1);
                for (int i = 0; i < s.n; ++i) zj[i] -= zj1[i];
            }
        }
    }

    // Corrector iterations; true when converged.
    bool correct() {
        const int n = s.n;
        const double* z1 = col(1);
        const double* z2 = col(2);
        for (;;) {
            m = 0;
            double rm = 0.0;  // largest convergence ratio seen
            del = 0.0;
            // y starts at the prediction; DPRJA needs y equal to col(1) here.
            std::copy(z1, z1 + n, y);
            eval_f(savf);
            if (s.ipup > 0) {
                DPRJA(s, neq, y, yh, w, acor, savf, wm, ipvt, f, jac);
                s.ipup = 0;
                // The new P matches the current h*el0, so rc returns to 1 and nslp records the
                // step it was built at.
                s.rc = 1.0;
                s.nslp = s.nst;
                s.crate = kRateStart;
                if (s.ierpj != 0) return false;
            }
            // acor collects the total correction over the iterations.
            std::fill(acor, acor + n, 0.0);
            for (;;) {
                if (s.miter == 0) {
                    // Functional iteration: y = z1 + l1*(h*f - z2).
                    for (int i = 0; i < n; ++i) {
                        savf[i] = s.h * savf[i] - z2[i];
                        y[i] = savf[i] - acor[i];
                    }
                    del = norm(y);
                    for (int i = 0; i < n; ++i) {
                        y[i] = z1[i] + s.el[0] * savf[i];
                        acor[i] = savf[i];
                    }
                } else {
                    // Chord iteration: solve P*x = h*f - z2 - acor.
                    for (int i = 0; i < n; ++i) y[i] = s.h * savf[i] - (z2[i] + acor[i]);
                    DSOLSY(s, wm, ipvt, y);
                    del = norm(y);
                    for (int i = 0; i < n; ++i) {
                        acor[i] += y[i];
                        y[i] = z1[i] + s.el[0] * acor[i];
                    }
                }
                // Converged at roundoff level: pnorm = 1, U = 2.2e-16 gives 2.2e-14.
                if (del <= 100.0 * pnorm * s.uround) return true;
                // The first Adams iteration skips the rate test and always iterates once more.
                if (m != 0 || s.meth != 1) {
                    if (m > 0) {
                        double g = kRateCap;
                        // The rate is del/delp, or 1024 when the correction grew more than 1024
                        // times, which also covers delp = 0; crate cannot fall below a fifth of
                        // its last value.
                        if (del <= kRateCap * delp) g = del / delp;
                        rm = std::max(rm, g);
                        s.crate = std::max(0.2 * s.crate, g);
                    }
                    const double dcon =
                        del * std::min(1.0, 1.5 * s.crate) / (s.tesco[s.nq - 1][1] * s.conit);
                    if (dcon <= 1.0) {
                        // The largest ratio divided by |h*el0| estimates the Lipschitz constant
                        // later used in the stability limits.
                        s.pdest = std::max(s.pdest, rm / std::abs(s.h * s.el[0]));
                        if (s.pdest != 0.0) s.pdlast = s.pdest;
                        return true;
                    }
                }
                ++m;
                // Stops at the iteration limit, or from the third iteration on when the correction
                // more than doubled.
                if (m == LsodaState::kMaxCorrectorIters || (m >= 2 && del > 2.0 * delp)) break;
                delp = del;
                eval_f(savf);
            }
            // A stale matrix gets one more chance, rebuilt, on the same prediction.
            if (s.miter == 0 || s.jcur != 0) return false;
            s.ipup = s.miter;
        }
    }

    Go convergence_failure() {
        ++ncf;
        // rmax = 2 limits growth on the next change of h.
        s.rmax = 2.0;
        s.tcur = told;
        retract();
        // Gives kflag = -2 when h is already at HMIN or the failure limit is reached; otherwise h
        // is quartered, no lower than HMIN, and P rebuilt.
        if (std::abs(s.h) <= s.hmin * 1.00001 || ncf == LsodaState::kMaxConvFailures) {
            s.kflag = -2;
            return Go::Exit;
        }
        s.ipup = s.miter;
        s.iredo = 1;
        return rescale(kConvFailRatio, true);
    }

    Go error_test_failure() {
        // kflag starts at 0 in run, so it counts the error-test failures of this step: -1, -2, ...
        --s.kflag;
        s.tcur = told;
        retract();
        s.rmax = 2.0;
        if (std::abs(s.h) <= s.hmin * 1.00001) {
            s.kflag = -1;
            return Go::Exit;
        }
        if (s.kflag <= -3) return restart_at_order1();
        s.iredo = 2;
        // may_raise is false, so a failure never raises the order.
        return select_step_and_order(false);
    }

    // Third and later error-test failure: fresh derivative, order 1, h/10.
    Go restart_at_order1() {
        if (s.kflag == -LsodaState::kMaxErrFailures) {
            s.kflag = -1;
            return Go::Exit;
        }
        // h is cut to a tenth, no lower than HMIN, and z2 is rebuilt from a fresh f at the new h,
        // so the old history is not rescaled.
        const double r = std::max(s.hmin / std::abs(s.h), kRestartRatio);
        s.h *= r;
        std::copy(col(1), col(1) + s.n, y);
        eval_f(savf);
        double* z2 = col(2);
        for (int i = 0; i < s.n; ++i) z2[i] = s.h * savf[i];
        s.ipup = s.miter;
        // The order then stays at 1 for five steps.
        s.ialth = 5;
        if (s.nq != 1) {
            s.nq = 1;
            s.l = 2;
            load_order();
        }
        return Go::Predict;
    }

    Go accept() {
        s.kflag = 0;
        s.iredo = 0;
        ++s.nst;
        s.hu = s.h;
        s.nqu = s.nq;
        s.mused = s.meth;
        // Each history column j takes el[j-1] times the accepted correction.
        for (int j = 1; j <= s.l; ++j) {
            double* zj = col(j);
            const double lj = s.el[j - 1];
            for (int i = 0; i < s.n; ++i) zj[i] += lj * acor[i];
        }
        --s.icount;
        // Switch tests run only after icount has counted down from kSwitchCountdown.
        if (s.icount < 0) {
            double r = 1.0;
            const bool to_other = (s.meth == 1) ? adams_switch_test(r) : bdf_switch_test(r);
            if (to_other) return rescale(r, true);
        }
        --s.ialth;
        // At 0 the step size and order are reconsidered.
        if (s.ialth == 0) return select_step_and_order(true);
        if (s.ialth > 1) return Go::Done;
        // Keep this correction for the order-up estimate of the next step.
        if (s.l < s.lmax) std::copy(acor, acor + s.n, col(s.lmax));
        return Go::Done;
    }

    // Step-size ratio that an error estimate e at exponent 1/p allows.
    static double ratio(double safety, double e, double p) {
        // e.g. safety 1.2, e = 0.001, p = 2 gives about 26.4; at e = 0 the floor gives 1/1.2e-6,
        // later capped by rmax.
        return 1.0 / (safety * std::pow(e, 1.0 / p) + safety * kRatioFloor);
    }

    // Adams in use: would BDF allow a step kSwitchRatio times longer?
    bool adams_switch_test(double& r) {
        // cm2 covers BDF orders 1-5 only.
        if (s.nq > 5) return false;
        double rh2 = 2.0;
        int nqm2 = std::min(s.nq, s.mxords);
        // With no usable error estimate or pdest, the switch happens only when the last rescale
        // was held by the Adams stability bound, at ratio 2.
        if (dsm > 100.0 * pnorm * s.uround && s.pdest != 0.0) {
            double rh1 = ratio(kSafetySame, dsm, s.l);
            double rh1it = 2.0 * rh1;
            const double pdh = s.pdlast * std::abs(s.h);
            if (pdh * rh1 > 0.00001) rh1it = kAdamsStability[s.nq - 1] / pdh;
            rh1 = std::min(rh1, rh1it);
            if (s.nq <= s.mxords) {
                // Turns the Adams error estimate into the BDF one at the same order through the
                // ratio of their constants.
                const double dm2 = dsm * (s.cm1[s.nq - 1] / s.cm2[s.nq - 1]);
                rh2 = ratio(kSafetySame, dm2, s.l);
                nqm2 = s.nq;
            } else {
                nqm2 = s.mxords;
                const double dm2 = norm(col(s.mxords + 2)) / s.cm2[s.mxords - 1];
                rh2 = ratio(kSafetySame, dm2, s.mxords + 1);
            }
            // Switches only when BDF allows a step kSwitchRatio times longer than Adams.
            if (rh2 < LsodaState::kSwitchRatio * rh1) return false;
        } else if (s.irflag == 0) {
            return false;
        }
        r = rh2;
        s.icount = LsodaState::kSwitchCountdown;
        s.meth = 2;
        s.miter = s.jt;
        s.pdlast = 0.0;
        s.nq = nqm2;
        s.l = s.nq + 1;
        return true;
    }

    // BDF in use: would Adams allow a step as long, without being unstable?
    bool bdf_switch_test(double& r) {
        const double exsm = 1.0 / s.l;
        int nqm1 = s.nq;
        double exm1 = exsm;
        double dm1 = 0.0;
        double rh1 = 0.0;
        if (s.mxordn >= s.nq) {
            dm1 = dsm * (s.cm2[s.nq - 1] / s.cm1[s.nq - 1]);
            rh1 = ratio(kSafetySame, dm1, s.l);
        } else {
            nqm1 = s.mxordn;
            exm1 = 1.0 / (s.mxordn + 1);
            dm1 = norm(col(s.mxordn + 2)) / s.cm1[s.mxordn - 1];
            rh1 = ratio(kSafetySame, dm1, s.mxordn + 1);
        }
        double rh1it = 2.0 * rh1;
        const double pdh = s.pdnorm * std::abs(s.h);
        // pdnorm from the last DPRJA serves as the Lipschitz estimate for the Adams bound.
        if (pdh * rh1 > 0.00001) rh1it = kAdamsStability[nqm1 - 1] / pdh;
        rh1 = std::min(rh1, rh1it);
        const double rh2 = ratio(kSafetySame, dsm, s.l);
        // Adams must allow at least 5/kSwitchRatio times the BDF ratio.
        if (rh1 * LsodaState::kSwitchRatio < 5.0 * rh2) return false;
        const double alpha = std::max(0.001, rh1);
        dm1 = std::pow(alpha, exm1) * dm1;
        // No switch when the Adams error projected to the new step is down at roundoff level.
        if (dm1 <= 1000.0 * s.uround * pnorm) return false;
        r = rh1;
        s.icount = LsodaState::kSwitchCountdown;
        s.meth = 1;
        s.miter = 0;
        s.pdlast = 0.0;
        s.nq = nqm1;
        s.l = s.nq + 1;
        return true;
    }

    // Largest step-size ratio among order q-1, q and q+1 (q+1 only after success).
    Go select_step_and_order(bool may_raise) {
        double rhup = 0.0;
        if (may_raise && s.l < s.lmax) {
            const double* zl = col(s.lmax);
            // savf is used as scratch: the difference of this correction and the one saved at
            // col(lmax) estimates the next order's error.
            for (int i = 0; i < s.n; ++i) savf[i] = acor[i] - zl[i];
            const double dup = norm(savf) / s.tesco[s.nq - 1][2];
            rhup = ratio(kSafetyUp, dup, s.l + 1);
        }
        double rhsm = ratio(kSafetySame, dsm, s.l);
        double rhdn = 0.0;
        if (s.nq > 1) {
            // col(l), the highest history column, gives the error estimate for order nq-1.
            const double ddn = norm(col(s.l)) / s.tesco[s.nq - 1][0];
            rhdn = ratio(kSafetyDown, ddn, s.nq);
        }
        double pdh = 0.0;
        if (s.meth == 1) {
            pdh = adams_pdh();
            if (s.l < s.lmax) rhup = std::min(rhup, kAdamsStability[s.l - 1] / pdh);
            rhsm = std::min(rhsm, kAdamsStability[s.nq - 1] / pdh);
            if (s.nq > 1) rhdn = std::min(rhdn, kAdamsStability[s.nq - 2] / pdh);
            // Clearing pdest makes the next convergence produce a fresh Lipschitz estimate.
            s.pdest = 0.0;
        }

        int newq = s.nq;
        double r = rhsm;
        if (rhup > rhsm && rhup > rhdn) {
            // Order up (only ever after a successful step).
            newq = s.l;
            r = rhup;
            // A gain under 1.1 keeps h and order and tries again after three steps.
            if (r < kMinGain) {
                s.ialth = 3;
                return Go::Done;
            }
            double* znew = col(newq + 1);
            const double fac = s.el[s.l - 1] / s.l;
            // The new top column is acor scaled by el[l-1]/l.
            for (int i = 0; i < s.n; ++i) znew[i] = acor[i] * fac;
            return change_order(newq, r);
        }
        if (rhsm < rhdn || (rhup > rhsm && rhup <= rhdn)) {
            newq = s.nq - 1;
            r = rhdn;
            // After a failure, lowering the order never lengthens the step.
            if (s.kflag < 0 && r > 1.0) r = 1.0;
        }
        const bool stability_bound = s.meth == 1 && r * pdh * 1.00001 >= kAdamsStability[newq - 1];
        // A small gain is skipped only after a success and when the Adams bound did not set r.
        if (!stability_bound && s.kflag == 0 && r < kMinGain) {
            s.ialth = 3;
            return Go::Done;
        }
        // From the second error-test failure on, h is cut at least to a fifth.
        if (s.kflag <= -2) r = std::min(r, kFailRatioCap);
        if (newq == s.nq) return rescale(r, true);
        return change_order(newq, r);
    }

    Go change_order(int newq, double r) {
        s.nq = newq;
        s.l = s.nq + 1;
        load_order();
        return rescale(r, true);
    }

    // ---- The whole call ----
    void run() {
        s.kflag = 0;
        told = s.tcur;
        ncf = 0;
        s.ierpj = 0;
        s.jcur = 0;
        delp = 0.0;
        Go go = Go::Predict;
        if (s.jstart == 0) {
            first_step();
        } else if (s.jstart < 0) {
            // jstart -1 also reloads the inputs; any other negative value only checks h.
            if (s.jstart == -1) inputs_changed();
            go = caller_changed_h();
        }
        while (go == Go::Predict) go = attempt();
        if (go == Go::Done) {
            // nqu is used because the order may already have changed for the next step.
            const double t2 = s.tesco[s.nqu - 1][1];
            for (int i = 0; i < s.n; ++i) acor[i] /= t2;
        }
        // hold is kept even on failure so the next call can detect a caller's change of h.
        s.hold = s.h;
        s.jstart = 1;
    }

    Go attempt() {
        // P is rebuilt when h*el0 has drifted too far from its value at the last build or too many
        // steps have passed since then.
        if (std::abs(s.rc - 1.0) > LsodaState::kMatrixChangeLimit ||
            s.nst >= s.nslp + LsodaState::kMatrixAgeLimit) {
            s.ipup = s.miter;
        }
        // tcur advances before the prediction; each failure path sets it back from told.
        s.tcur += s.h;
        predict();
        pnorm = norm(col(1));
        if (!correct()) return convergence_failure();
        s.jcur = 0;
        // With m = 0, acor equals the single correction, so del is already its norm.
        dsm = (m == 0 ? del : norm(acor)) / s.tesco[s.nq - 1][1];
        if (dsm > 1.0) return error_test_failure();
        return accept();
    }
};

}  // namespace

void DSTODA(LsodaState& s, int neq, double* y, double* yh, int nyh, const double* w, double* savf,
            double* acor, double* wm, int* ipvt, LsodaRhs f, LsodaJac jac) {
    // Each call takes at most one step, ending with kflag 0, -1 or -2.
    Stepper st{s, neq, y, yh, nyh, w, savf, acor, wm, ipvt, f, jac};
    st.run();
}

}  // namespace velkaspor
