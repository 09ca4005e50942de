// Solves the decay graph: every isotope's term list, from its start amount and
// the term lists of its mothers.
//
// dN_i/dt = -lambda_i N_i + sum over source reactions k of NR_LAMBDA(k) N_mother(k),
// so N_i(s) = (N_i(0) + sum_k NR_LAMBDA(k) N_mother(k)(s)) / (s + lambda_i).
// An isotope is solved once every reaction that feeds it has been passed on;
// the walk climbs to mothers with pending reactions, solves, passes one
// reaction down, and starts again at the daughter.
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/isotopes.h"

namespace velkaspor {
namespace {

struct GraphWalk {
    std::vector<bool> isotope_pending;
    std::vector<bool> reaction_pending;
    std::vector<int> reached_in_walk;  // number of the last walk that reached the isotope
    int walk = 0;

    GraphWalk(int isotopes, int reactions)
        : isotope_pending(static_cast<size_t>(isotopes) + 1, true),
          reaction_pending(static_cast<size_t>(reactions) + 1, true),
          reached_in_walk(static_cast<size_t>(isotopes) + 1, 0) {}

    // First link of LIST whose reaction is pending, or null.
    const IsoLink* first_pending(const IsoLinkList& list) const {
        for (const IsoLink& link : list)
            if (reaction_pending[static_cast<size_t>(link.REACTION)]) return &link;
        return nullptr;
    }

    // Marks I as reached by the current walk; false when it was reached before.
    bool reach(int i) {
        int& mark = reached_in_walk[static_cast<size_t>(i)];
        if (mark == walk) return false;
        mark = walk;
        return true;
    }

    int first_pending_isotope() const {
        for (size_t i = 1; i < isotope_pending.size(); ++i)
            if (isotope_pending[i]) return static_cast<int>(i);
        return 0;
    }
};

void solve_isotope(int i) {
    CaseArrays& A = CASE_ARRAYS;
    const double lambda = A.ISO_LAMBDA(i);
    const double activity = A.ISO_START_ACTIVITY.in_range(i) ? A.ISO_START_ACTIVITY(i) : 0.0;
    const double start_amount = lambda > 0.0 ? activity / lambda : 0.0;
    LAPLACE(start_amount, i, A.ISO_TERM_LISTS(i));
}

void pass_on(const IsoLink& decay, int mother) {
    CaseArrays& A = CASE_ARRAYS;
    TermList& daughter = A.ISO_TERM_LISTS(decay.OTHER);
    daughter = MMM_mp_ADD_LD(daughter, MMM_mp_SM_LD(A.NR_LAMBDA(decay.REACTION), A.ISO_TERM_LISTS(mother)));
}

}  // namespace

void ISOGRAPH() {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    if (P.N_ISOTOPES < 1) return;
    GraphWalk g(P.N_ISOTOPES, P.N_NUCLEAR_REACTIONS);

    int i = 1;
    bool new_walk = true;
    for (;;) {
        if (new_walk) {
            // Climb through pending source reactions to an isotope that
            // nothing pending feeds; meeting an isotope twice is a circle.
            ++g.walk;
            g.reach(i);
            while (const IsoLink* source = g.first_pending(A.ISO_SOURCE_LISTS(i))) {
                i = source->OTHER;
                if (!g.reach(i)) return set_error("ISOTOPE ERROR: CIRCULAR DEFINITION DETECTED", RUN_STRINGS.RUN_ERROR_LINE);
            }
            if (g.isotope_pending[static_cast<size_t>(i)]) {
                solve_isotope(i);
                g.isotope_pending[static_cast<size_t>(i)] = false;
            }
        }
        if (const IsoLink* decay = g.first_pending(A.ISO_DECAY_LISTS(i))) {
            pass_on(*decay, i);
            g.reaction_pending[static_cast<size_t>(decay->REACTION)] = false;
            i = decay->OTHER;
            new_walk = true;
            continue;
        }
        // Nothing left to pass on here: back up to a mother (solved, since i
        // is), or start afresh at the first isotope still pending.
        new_walk = A.ISO_SOURCE_LISTS(i).empty();
        if (!new_walk) {
            i = A.ISO_SOURCE_LISTS(i).front().OTHER;
            continue;
        }
        i = g.first_pending_isotope();
        if (i == 0) return;
    }
}

}  // namespace velkaspor
