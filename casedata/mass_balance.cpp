// The mass-balance check: with m(j) = 1 + x(j), x >= 0, the weights exist
// when sum_j TABLE(r, j) x(j) = -(row sum r) has a solution x >= 0, which the
// first phase of the simplex method decides (one artificial variable per
// reaction). The tableau holds the right-hand sides negated in column 0.
#include <cmath>
#include <vector>

#include "casedata/charge_balance.h"

namespace velkaspor {
namespace {

// Tolerance and ratio floor, held at the precision they have always had
// (single-precision constants widened), so that borderline tableaux decide
// the same way.
constexpr double EPS = static_cast<double>(1.0e-8f);        // 9.99999993922529e-09
constexpr double RATIO_FLOOR = static_cast<double>(-1.0e30f);  // -1.0000000150474662e+30

class BalanceTableau {
public:
    BalanceTableau(int nreac, int nspec, const FArray2<int>& table)
        : nreac_(nreac), ncol_(nspec), rows_(static_cast<size_t>(nspec) + 1),
          t_(static_cast<size_t>(nreac) * rows_, 0.0), w_(rows_, 0.0),
          basic_(static_cast<size_t>(nreac) + 1, 0), column_var_(rows_, 0) {
        for (int r = 1; r <= nreac; ++r) {
            double sum = 0.0;
            for (int j = 1; j <= nspec; ++j) {
                at(r, j) = table(r, j);
                sum += table(r, j);
            }
            at(r, 0) = sum;
            if (sum > 0.0)
                for (int j = 0; j <= nspec; ++j) at(r, j) = -at(r, j);
        }
        for (int j = 0; j <= nspec; ++j) {
            double s = 0.0;
            for (int r = 1; r <= nreac; ++r) s += at(r, j);
            w_[j] = -s;
            column_var_[j] = j;
        }
    }

    int solve() {
        // Phase one ends in at most a few passes over the variables unless
        // it cycles on a degenerate tableau; the bound stops such a cycle.
        const long long bound = 50LL * (nreac_ + ncol_) + 1000;
        for (long long iteration = 0; iteration < bound; ++iteration) {
            const int s = entering_column();
            if (s == 0) return w_[0] <= EPS ? BALANCED : NOT_BALANCED;
            const int q = pivot_row(s);
            if (q == 0) return BALANCE_CHECK_FAILED;
            eliminate(q, s);
            exchange(q, s);
        }
        return BALANCE_CHECK_FAILED;
    }

private:
    double& at(int r, int j) { return t_[static_cast<size_t>(r - 1) * rows_ + static_cast<size_t>(j)]; }

    // The column with the most negative reduced cost (the first on ties),
    // 0 when none is below -EPS: the phase is optimal.
    int entering_column() {
        int s = 0;
        for (int j = 1; j <= ncol_; ++j)
            if (w_[j] < -EPS && (s == 0 || w_[j] < w_[s])) s = j;
        return s;
    }

    // Among rows with T(r, s) > EPS the largest ratio T(r, 0) / T(r, s);
    // equal ratios go to the larger pivot, then to the earlier row.
    int pivot_row(int s) {
        int q = 0;
        double best = RATIO_FLOOR;
        for (int r = 1; r <= nreac_; ++r) {
            const double trs = at(r, s);
            if (!(trs > EPS)) continue;
            const double ratio = at(r, 0) / trs;
            if (ratio > best || (q != 0 && ratio == best && trs > at(q, s))) {
                best = ratio;
                q = r;
            }
        }
        return q;
    }

    void eliminate(int q, int s) {
        const double p = at(q, s);
        std::vector<int> rows;
        for (int r = 1; r <= nreac_; ++r)
            if (r != q && std::fabs(at(r, s)) > EPS) rows.push_back(r);
        for (int j = 0; j <= ncol_; ++j) {
            if (j == s || std::fabs(at(q, j)) < EPS) continue;
            const double f = at(q, j) / p;
            for (int r : rows) {
                const double v = at(r, j) - f * at(r, s);
                at(r, j) = std::fabs(v) < EPS ? 0.0 : v;
            }
            at(q, j) = f;
            w_[j] -= f * w_[s];
        }
    }

    void exchange(int q, int s) {
        const int leaving = basic_[q];
        basic_[q] = column_var_[s];
        if (leaving == 0) {
            // An artificial variable never returns: its column leaves.
            for (int r = 1; r <= nreac_; ++r) at(r, s) = at(r, ncol_);
            w_[s] = w_[ncol_];
            column_var_[s] = column_var_[ncol_];
            --ncol_;
            return;
        }
        const double p = at(q, s);
        column_var_[s] = leaving;
        w_[s] = -w_[s] / p;
        for (int r = 1; r <= nreac_; ++r) at(r, s) = -at(r, s) / p;
        at(q, s) = 1.0 / p;
    }

    int nreac_;
    int ncol_;                     // columns still in the tableau
    size_t rows_;                  // stride of a tableau row: columns 0..nspec
    std::vector<double> t_;        // T(r, j), rows 1..nreac, columns 0..nspec
    std::vector<double> w_;        // objective row W(0..nspec)
    std::vector<int> basic_;       // variable basic in each row, 0 = its artificial
    std::vector<int> column_var_;  // species variable held by each column
};

}  // namespace

void CHKBAL(int nreac, int nspec, const FArray2<int>& table, int& result) {
    result = BALANCED;
    if (nreac <= 0) return;
    if (nspec < 0) nspec = 0;
    // A table that does not cover the system cannot be checked.
    if (nspec > 0 && !(table.in_range(1, 1) && table.in_range(nreac, nspec))) {
        result = BALANCE_CHECK_FAILED;
        return;
    }
    result = BalanceTableau(nreac, nspec, table).solve();
}

}  // namespace velkaspor
