// The mass-balance check. Positive weights scale to weights of at least 1,
// so the system is balanced exactly when the linear programme
//   sum_j TABLE(r, j) m(j) = 0 for every reaction r,   m(j) >= 1
// is feasible. GLPK's floating-point simplex proposes a verdict, which is
// then proved exactly, so that rounding decides nothing at any size:
// - feasible: the weights it found, read back as fractions, are checked
//   in integer arithmetic against every reaction;
// - infeasible: the reactions that bind its final basis (where a proof of
//   infeasibility lives) are solved again by GLPK's exact simplex, in
//   rational arithmetic; infeasible there means infeasible for the whole.
// When a proof does not come through, the exact simplex decides on the
// whole programme, starting from the floating-point basis.
#include <glpk.h>

#include <cmath>
#include <mutex>
#include <numeric>
#include <vector>

#include "casedata/charge_balance.h"

namespace velkaspor {
namespace {

// GLPK keeps its environment per thread; the checks of the worker and of
// the user interface take turns, and each frees the environment it used so
// that nothing of GLPK outlives a call.
std::mutex glpk_turn;

// The reactions that change something (the others hold for any weights).
std::vector<int> changing_reactions(int nreac, const Stoichiometry& table) {
    std::vector<int> rows;
    for (int r = 1; r <= nreac; ++r)
        if (!table.row(r).empty()) rows.push_back(r);
    return rows;
}

// The programme over the given reactions, in GLPK's 1-based triplet form;
// the triplets are freed once GLPK has its copy.
glp_prob* load(const Stoichiometry& table, int nspec, const std::vector<int>& rows) {
    glp_prob* lp = glp_create_prob();
    glp_add_rows(lp, static_cast<int>(rows.size()));
    glp_add_cols(lp, nspec);
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) glp_set_row_bnds(lp, i, GLP_FX, 0.0, 0.0);
    for (int j = 1; j <= nspec; ++j) glp_set_col_bnds(lp, j, GLP_LO, 1.0, 0.0);
    std::vector<int> row_index{0}, column_index{0};
    std::vector<double> value{0.0};
    for (size_t i = 0; i < rows.size(); ++i)
        for (const Stoichiometry::Entry& e : table.row(rows[i])) {
            if (e.species > nspec) continue;
            row_index.push_back(static_cast<int>(i) + 1);
            column_index.push_back(e.species);
            value.push_back(e.coefficient);
        }
    glp_load_matrix(lp, static_cast<int>(value.size()) - 1, row_index.data(), column_index.data(), value.data());
    return lp;
}

glp_smcp quiet_parameters() {
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    return parm;
}

// Floating-point phase from an advanced basis; false when it failed.
bool float_pass(glp_prob* lp) {
    const glp_smcp parm = quiet_parameters();
    glp_adv_basis(lp, 0);
    if (glp_simplex(lp, &parm) == 0) return true;
    glp_std_basis(lp);
    return false;
}

// The exact simplex from the current basis: the verdict in rational arithmetic.
int exact_verdict(glp_prob* lp) {
    const glp_smcp parm = quiet_parameters();
    if (glp_exact(lp, &parm) != 0) return BALANCE_CHECK_FAILED;
    const int status = glp_get_status(lp);
    if (status == GLP_OPT || status == GLP_FEAS) return BALANCED;
    if (status == GLP_NOFEAS) return NOT_BALANCED;
    return BALANCE_CHECK_FAILED;
}

// x as p/q with q <= MAX_DENOMINATOR (continued fractions), when one is
// within a few units of rounding of x.
constexpr long long MAX_DENOMINATOR = 1LL << 24;
bool as_fraction(double x, long long& p, long long& q) {
    long long h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    double rest = x;
    for (int step = 0; step < 64; ++step) {
        const double a = std::floor(rest);
        if (a > 1e15) return false;
        const long long ai = static_cast<long long>(a);
        const long long h2 = ai * h1 + h0, k2 = ai * k1 + k0;
        if (k2 > MAX_DENOMINATOR) return false;
        h0 = h1, h1 = h2, k0 = k1, k1 = k2;
        if (std::fabs(x - static_cast<double>(h1) / static_cast<double>(k1)) <= 1e-9 * x) {
            p = h1;
            q = k1;
            return true;
        }
        const double frac = rest - a;
        if (frac <= 0.0) return false;
        rest = 1.0 / frac;
    }
    return false;
}

// The weights the floating-point pass found, as fractions on a common
// denominator, checked exactly: positive and unchanged by every reaction.
bool weights_prove_balance(glp_prob* lp, const Stoichiometry& table, int nspec, const std::vector<int>& rows) {
    constexpr long long LIMIT = 1LL << 40;  // keeps every sum below 2^127
    std::vector<long long> p(static_cast<size_t>(nspec) + 1), q(static_cast<size_t>(nspec) + 1);
    long long common = 1;
    for (int j = 1; j <= nspec; ++j) {
        const double x = glp_get_col_prim(lp, j);
        if (!(x >= 0.5 && x < 1e9) || !as_fraction(x, p[j], q[j])) return false;
        common = std::lcm(common, q[j]);
        if (common > LIMIT) return false;
    }
    std::vector<__int128> m(static_cast<size_t>(nspec) + 1);
    for (int j = 1; j <= nspec; ++j) {
        m[j] = static_cast<__int128>(p[j]) * (common / q[j]);
        if (m[j] <= 0) return false;
    }
    for (const int r : rows) {
        __int128 sum = 0;
        for (const Stoichiometry::Entry& e : table.row(r))
            if (e.species <= nspec) sum += static_cast<__int128>(e.coefficient) * m[static_cast<size_t>(e.species)];
        if (sum != 0) return false;
    }
    return true;
}

// The reactions that the final basis of an infeasible pass leans on:
// those whose equation is active (auxiliary variable not basic) and those
// it left violated (a basic auxiliary variable off 0).
std::vector<int> binding_reactions(glp_prob* lp, const std::vector<int>& rows) {
    std::vector<int> binding;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (glp_get_row_stat(lp, row) != GLP_BS || std::fabs(glp_get_row_prim(lp, row)) > 1e-9)
            binding.push_back(rows[i]);
    }
    return binding;
}

bool binding_reactions_prove_imbalance(glp_prob* lp, const Stoichiometry& table, int nspec,
                                       const std::vector<int>& rows) {
    const std::vector<int> binding = binding_reactions(lp, rows);
    if (binding.empty() || binding.size() == rows.size()) return false;
    glp_prob* part = load(table, nspec, binding);
    float_pass(part);
    const bool proved = exact_verdict(part) == NOT_BALANCED;
    glp_delete_prob(part);
    return proved;
}

int decide(const Stoichiometry& table, int nspec, const std::vector<int>& rows) {
    glp_term_out(GLP_OFF);
    glp_prob* lp = load(table, nspec, rows);
    int result = BALANCE_CHECK_FAILED;
    if (float_pass(lp)) {
        const int status = glp_get_status(lp);
        if ((status == GLP_OPT || status == GLP_FEAS) && weights_prove_balance(lp, table, nspec, rows))
            result = BALANCED;
        else if (status == GLP_NOFEAS && binding_reactions_prove_imbalance(lp, table, nspec, rows))
            result = NOT_BALANCED;
    }
    if (result == BALANCE_CHECK_FAILED) result = exact_verdict(lp);
    glp_delete_prob(lp);
    return result;
}

// max sum t(j) over m(j) >= t(j), 0 <= t(j) <= 1, sum_j TABLE(r, j) m(j) = 0:
// weightings add up, so the optimum gives t(j) = 1 to every species that
// some weighting makes positive, and 0 to the others.
std::vector<int> massless(const Stoichiometry& table, int nspec, const std::vector<int>& rows) {
    glp_term_out(GLP_OFF);
    glp_prob* lp = load(table, nspec, rows);
    for (int j = 1; j <= nspec; ++j) glp_set_col_bnds(lp, j, GLP_LO, 0.0, 0.0);
    glp_set_obj_dir(lp, GLP_MAX);
    glp_add_cols(lp, nspec);
    const int first_row = glp_add_rows(lp, nspec);
    for (int j = 1; j <= nspec; ++j) {
        const int t = nspec + j, row = first_row + j - 1;
        glp_set_col_bnds(lp, t, GLP_DB, 0.0, 1.0);
        glp_set_obj_coef(lp, t, 1.0);
        glp_set_row_bnds(lp, row, GLP_LO, 0.0, 0.0);
        const int index[] = {0, j, t};
        const double value[] = {0.0, 1.0, -1.0};
        glp_set_mat_row(lp, row, 2, index, value);
    }
    std::vector<int> species;
    float_pass(lp);
    const glp_smcp parm = quiet_parameters();
    if (glp_exact(lp, &parm) == 0 && glp_get_status(lp) == GLP_OPT)
        for (int j = 1; j <= nspec; ++j)
            if (glp_get_col_prim(lp, nspec + j) < 0.5) species.push_back(j);
    glp_delete_prob(lp);
    return species;
}

}  // namespace

std::vector<int> MASSLESS_SPECIES(int nreac, int nspec, const Stoichiometry& table) {
    if (nreac <= 0 || nspec <= 0 || nreac > table.reactions() || nspec > table.species()) return {};
    const std::vector<int> rows = changing_reactions(nreac, table);
    if (rows.empty()) return {};
    const std::lock_guard<std::mutex> turn(glpk_turn);
    std::vector<int> species = massless(table, nspec, rows);
    glp_free_env();
    return species;
}

void CHKBAL(int nreac, int nspec, const Stoichiometry& table, int& result) {
    result = BALANCED;
    if (nreac <= 0) return;
    if (nspec < 0) nspec = 0;
    // A table that does not cover the system cannot be checked.
    if (nspec > 0 && (nreac > table.reactions() || nspec > table.species())) {
        result = BALANCE_CHECK_FAILED;
        return;
    }
    const std::vector<int> rows = changing_reactions(nreac, table);
    if (rows.empty() || nspec == 0) return;  // no reaction changes anything
    const std::lock_guard<std::mutex> turn(glpk_turn);
    result = decide(table, nspec, rows);
    glp_free_env();
}

}  // namespace velkaspor
