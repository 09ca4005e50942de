// Coefficients of the Adams and BDF families in Nordsieck form.
#include "solver/lsoda_step.h"

namespace velkaspor {

namespace {

// Adams orders 1-12. p(x) = (x+1)(x+2)...(x+q-1) gives the coefficients; its
// integrals over [-1, 0] give l_1 and the error constant.
void adams(double elco[12][13], double tesco[12][3]) {
    double pc[13] = {};
    elco[0][0] = 1.0;
    elco[0][1] = 1.0;
    tesco[0][0] = 0.0;
    tesco[0][1] = 2.0;
    tesco[1][0] = 1.0;
    tesco[11][2] = 0.0;
    pc[0] = 1.0;
    double rqfac = 1.0;  // 1/q!
    for (int nq = 2; nq <= 12; ++nq) {
        const double rq1fac = rqfac;  // 1/(q-1)!
        rqfac /= nq;
        const int nqm1 = nq - 1;
        const double fnqm1 = nqm1;
        // p = p * (x + q - 1); pc[i-1] is the coefficient of x^(i-1).
        pc[nq - 1] = 0.0;
        for (int i = nq; i >= 2; --i) pc[i - 1] = pc[i - 2] + fnqm1 * pc[i - 1];
        pc[0] = fnqm1 * pc[0];
        // A = int_{-1}^0 p(x) dx, B = int_{-1}^0 -x p(x) dx, term by term.
        double pint = pc[0];
        double xpin = pc[0] / 2.0;
        double tsign = 1.0;
        for (int i = 2; i <= nq; ++i) {
            tsign = -tsign;
            pint += tsign * pc[i - 1] / i;
            xpin += tsign * pc[i - 1] / (i + 1);
        }
        elco[nq - 1][0] = pint * rq1fac;
        elco[nq - 1][1] = 1.0;
        for (int i = 2; i <= nq; ++i) elco[nq - 1][i] = rq1fac * pc[i - 1] / i;
        const double agamq = rqfac * xpin;
        const double ragq = 1.0 / agamq;
        tesco[nq - 1][1] = ragq;
        if (nq < 12) tesco[nq][0] = ragq * rqfac / (nq + 1);
        tesco[nq - 2][2] = ragq;
    }
}

// BDF orders 1-5. p(x) = (x+1)(x+2)...(x+q); coefficients normalised so l_2 = 1.
void bdf(double elco[12][13], double tesco[12][3]) {
    double pc[13] = {};
    pc[0] = 1.0;
    double rq1fac = 1.0;  // 1/(q-1)!
    for (int nq = 1; nq <= 5; ++nq) {
        const double fnq = nq;
        const int nqp1 = nq + 1;
        // p = p * (x + q).
        pc[nqp1 - 1] = 0.0;
        for (int i = nq + 1; i >= 2; --i) pc[i - 1] = pc[i - 2] + fnq * pc[i - 1];
        pc[0] = fnq * pc[0];
        for (int i = 1; i <= nqp1; ++i) elco[nq - 1][i - 1] = pc[i - 1] / pc[1];
        elco[nq - 1][1] = 1.0;
        tesco[nq - 1][0] = rq1fac;
        tesco[nq - 1][1] = nqp1 / elco[nq - 1][0];
        tesco[nq - 1][2] = (nq + 2) / elco[nq - 1][0];
        rq1fac /= fnq;
    }
}

}  // namespace

void DCFODE(int meth, double elco[12][13], double tesco[12][3]) {
    if (meth == 1) {
        adams(elco, tesco);
    } else {
        bdf(elco, tesco);
    }
}

}  // namespace velkaspor
