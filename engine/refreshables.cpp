#include "engine/refreshables.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "engine/expression_codes.h"
#include "engine/expression_compiler.h"
#include "engine/expression_evaluator.h"

namespace velkaspor {

namespace {

// The ionic-strength parameters are the last three; the others come from
// the case file.
int external_count() {
    const CaseParameters& P = CASE_PARAMETERS;
    return P.IONIC && P.N_REFRESHABLES >= 3 ? P.N_REFRESHABLES - 3 : P.N_REFRESHABLES;
}

bool internal_name_clash() {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    if (!P.IONIC || P.N_REFRESHABLES < 3) return false;
    for (int e = 1; e <= external_count(); ++e)
        for (int k = P.N_REFRESHABLES - 2; k <= P.N_REFRESHABLES; ++k)
            if (A.REFR_NAMES(e) == A.REFR_NAMES(k)) {
                set_error("AN RP APPEARS BOTH AS EXTERNAL AND INTERNAL:", A.REFR_NAMES(e));
                return true;
            }
    return false;
}

bool find_convert_parameter() {
    CaseParameters& P = CASE_PARAMETERS;
    const std::string& name = RUN_STRINGS.CONVERT_RP_NAME;
    if (name.empty()) return true;
    // The name is kept as written after "CONVERT=<"; tolerate the "<" too.
    const std::string_view wanted = name[0] == '<' ? std::string_view(name).substr(1) : std::string_view(name);
    for (int e = 1; e <= external_count(); ++e)
        if (CASE_ARRAYS.REFR_NAMES(e) == wanted) {
            P.CONVERT_RP_INDEX = e;
            return true;
        }
    set_error("NO RP DEFINITION CORRESPONDING TO CONVERT NAME:", name);
    return false;
}

// "I uses J" for every pair, with the list orders the walk relies on: a
// parameter's out-list gives the parameters it uses in ascending order, its
// in-list the parameters that use it in ascending order.
struct Links {
    struct Link {
        int user;
        int used;
        bool active = true;
    };
    std::vector<Link> links;
    std::vector<std::vector<int>> out, in;  // link numbers per parameter (1-based parameters)

    explicit Links(int n) : out(static_cast<size_t>(n) + 1), in(static_cast<size_t>(n) + 1) {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (REFRLINK(i, j)) {
                    out[static_cast<size_t>(i)].push_back(static_cast<int>(links.size()));
                    in[static_cast<size_t>(j)].push_back(static_cast<int>(links.size()));
                    links.push_back({i, j});
                }
    }
    // First active link of a list, -1 when none.
    int first_active(const std::vector<int>& list) const {
        for (const int l : list)
            if (links[static_cast<size_t>(l)].active) return l;
        return -1;
    }
};

// Orders the parameters so that each comes after every parameter it uses.
// A descent follows the first active out-link of each parameter until one
// uses nothing not yet ordered; meeting a parameter twice in one descent is
// a circular definition. After ordering a parameter the walk turns to its
// users (retiring the link it came by), so users follow soon after what they
// use.
class OrderWalk {
public:
    explicit OrderWalk(int n)
        : n_(n), links_(n), ordered_(static_cast<size_t>(n) + 1, false),
          in_descent_(static_cast<size_t>(n) + 1, false) {}

    bool run(FArray<int>& order) {
        order.allocate(1, n_, 0);
        int current = 1;
        for (;;) {
            if (!descend(current)) return false;
            if (!ordered_[static_cast<size_t>(current)]) {
                ordered_[static_cast<size_t>(current)] = true;
                order(++count_) = current;
            }
            if (ascend(current)) continue;
            current = first_unordered();
            if (current == 0) return true;
        }
    }

private:
    // Follows active out-links from CURRENT to a parameter that has none.
    bool descend(int& current) {
        std::fill(in_descent_.begin(), in_descent_.end(), false);
        for (;;) {
            if (in_descent_[static_cast<size_t>(current)]) {
                // The line of the error is left as it is.
                RUN_STRINGS.RUN_ERROR_TEXT = "RP ERROR: CIRCULAR DEFINITION DETECTED";
                return false;
            }
            in_descent_[static_cast<size_t>(current)] = true;
            const int l = links_.first_active(links_.out[static_cast<size_t>(current)]);
            if (l < 0) return true;
            current = links_.links[static_cast<size_t>(l)].used;
        }
    }

    // From an ordered parameter to a user that still waits for it, retiring
    // that link; when it has none, down its first out-link and try there.
    // False when no user waits anywhere on that way.
    bool ascend(int& current) {
        for (;;) {
            const int l = links_.first_active(links_.in[static_cast<size_t>(current)]);
            if (l >= 0) {
                links_.links[static_cast<size_t>(l)].active = false;
                current = links_.links[static_cast<size_t>(l)].user;
                return true;
            }
            const std::vector<int>& out = links_.out[static_cast<size_t>(current)];
            if (out.empty()) return false;
            current = links_.links[static_cast<size_t>(out.front())].used;
        }
    }

    int first_unordered() const {
        for (int p = 1; p <= n_; ++p)
            if (!ordered_[static_cast<size_t>(p)]) return p;
        return 0;
    }

    int n_;
    Links links_;
    std::vector<bool> ordered_;
    std::vector<bool> in_descent_;
    int count_ = 0;
};

}  // namespace

bool REFRLINK(int i, int j) {
    const FArray<ExpressionRecord>& family = CASE_ARRAYS.REFR_EXPR;
    if (!family.in_range(i)) return false;
    const ExpressionRecord& rec = family(i);
    const int wanted = code_layout(rec).refreshable(j);
    for (const int code : rec.CODES) {
        if (code == CODE_END) return false;
        if (code == wanted) return true;
    }
    return false;
}

void RPANALYS(FArray<int>& deriv_used) {
    CaseParameters& P = CASE_PARAMETERS;
    if (internal_name_clash()) return;
    if (!find_convert_parameter()) return;
    deriv_used.allocate(1, P.N_EQUATIONS, 0);
    if (P.N_REFRESHABLES <= 0) return;
    ATOMIC(EXPR_REFRESHABLE, CASE_ARRAYS.REFR_EXPR, P.N_REFRESHABLES, deriv_used);
    if (error_pending()) return;
    OrderWalk walk(P.N_REFRESHABLES);
    walk.run(CASE_ARRAYS.RP_ORDER);
}

namespace {

void evaluate_all(double t, std::span<const double> y, bool for_output) {
    CaseArrays& A = CASE_ARRAYS;
    const std::span<const double> derivs(A.SELECTED_VALUES.data(), static_cast<size_t>(A.SELECTED_VALUES.size()));
    for (int k = 1; k <= CASE_PARAMETERS.N_REFRESHABLES && A.RP_ORDER.in_range(k); ++k) {
        const int r = A.RP_ORDER(k);
        EVALUATE(EXPR_REFRESHABLE, r, t, y, derivs, A.REFR_VALUES(r));
        if (!error_pending()) continue;
        if (!for_output) return;
        clear_error();
        A.REFR_VALUES(r) = std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace

void RPVALUES(double t, std::span<const double> y) { evaluate_all(t, y, false); }

void refresh_for_output(double t, std::span<const double> y) { evaluate_all(t, y, true); }

}  // namespace velkaspor
