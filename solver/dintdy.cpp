// Dense output: the solution or a derivative anywhere inside the last step.
#include <cmath>

#include "solver/lsoda_step.h"

namespace velkaspor {

void dintdy(const LsodaState& s, double t, int k, const double* yh, int nyh, double* dky,
            int& iflag) {
    iflag = 0;
    if (k < 0 || k > s.nq) {
        XERRWD("DINTDY--  K (=I1) ILLEGAL     ", 30, 51, 0, 1, k, 0, 0, 0.0, 0.0);
        iflag = -1;
        return;
    }
    // The last step ran from tcur - hu to tcur; the tolerance reaches outward
    // from its start, whichever the direction of integration.
    const double fuzz = 100.0 * s.uround * (std::abs(s.tcur) + std::abs(s.hu));
    const double tp = s.tcur - s.hu - std::copysign(fuzz, s.hu);
    if (product_sign(t - tp, t - s.tcur) > 0.0) {
        XERRWD("DINTDY--  T (=R1) ILLEGAL     ", 30, 52, 0, 0, 0, 0, 1, t, 0.0);
        XERRWD("      T NOT IN INTERVAL TCUR - HU (= R1) TO TCUR (=R2)      ", 60, 52, 0, 0, 0, 0,
               2, tp, s.tcur);
        iflag = -2;
        return;
    }

    const int n = s.n;
    const double sc = (t - s.tcur) / s.h;
    // c_j = j!/(j-k)!, the k-th derivative factor of s^j.
    auto factor = [k](int j) {
        double c = 1.0;
        for (int jj = j - k + 1; jj <= j; ++jj) c *= jj;
        return c;
    };
    const double* zq = yh + static_cast<long>(s.nq) * nyh;
    const double cq = factor(s.nq);
    for (int i = 0; i < n; ++i) dky[i] = cq * zq[i];
    for (int j = s.nq - 1; j >= k; --j) {
        const double c = factor(j);
        const double* zj = yh + static_cast<long>(j) * nyh;
        for (int i = 0; i < n; ++i) dky[i] = c * zj[i] + sc * dky[i];
    }
    if (k == 0) return;
    const double r = std::pow(s.h, -k);
    for (int i = 0; i < n; ++i) dky[i] *= r;
}

void DINTDY(double t, int k, const double* yh, int nyh, double* dky, int& iflag) {
    dintdy(lsoda_state(), t, k, yh, nyh, dky, iflag);
}

}  // namespace velkaspor
