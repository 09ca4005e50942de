#include "output/report_tables.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "engine/refreshables.h"
#include "engine/rhs.h"
#include "output/report_text.h"
#include "output/table_print.h"

namespace velkaspor {
namespace {

// The case of the thread that writes the report: each thread has its own,
// so the names are bound per thread.
thread_local CaseParameters& P = CASE_PARAMETERS;
thread_local CaseArrays& A = CASE_ARRAYS;

// Indices of NAMES(1..COUNT) among CANDIDATES(1..N); names without a match
// (the integration refuses them before) are left out.
void match_names(const FArray<std::string>& names, int count, const FArray<std::string>& candidates,
                 int n, FArray<std::string>& matched, std::vector<int>& index) {
    std::vector<std::string> kept;
    for (int i = 1; i <= count; ++i)
        for (int c = 1; c <= n; ++c)
            if (candidates(c) == names(i)) {
                kept.push_back(names(i));
                index.push_back(c);
                break;
            }
    matched.allocate(1, static_cast<int>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i) matched(static_cast<int>(i) + 1) = kept[i];
}

// An absent list (-1) becomes the whole list of candidates.
void complete_list(int& count, FArray<std::string>& lines, const FArray<std::string>& all, int n) {
    if (count != -1) return;
    count = n;
    lines.allocate(1, n);
    for (int i = 1; i <= n; ++i) lines(i) = all(i);
}

// Quantities of a table that are not finite at some output time (a
// parameter or a derivative computed only for the report) are named once,
// at the first such time.
void report_non_finite_rows(int n, const FArray<std::string>& names, const FArray<double>& times,
                            const FArray2<double>& values, const std::string& kind) {
    for (int k = 1; k <= n; ++k) {
        for (int t = 0; t <= P.PRINTS; ++t) {
            if (std::isfinite(values(k, t))) continue;
            report_not_finite(kind + rtrim(names(k)), values(k, t), times(t));
            break;
        }
    }
}

void species_table(const FArray<double>& times) {
    report_heading(2, 8, " OUTPUT TABLES: CHEMICAL AND OTHER SPECIES ", 8);
    complete_list(P.N_PRINTONLY, A.PRINTONLY_LINES, A.SPECIES_NAMES, P.N_EQUATIONS);
    FArray<std::string> names;
    std::vector<int> index;
    match_names(A.PRINTONLY_LINES, P.N_PRINTONLY, A.SPECIES_NAMES, P.N_EQUATIONS, names, index);
    const int n = static_cast<int>(index.size());
    FArray2<double> values;
    values.allocate(1, n, 0, P.PRINTS);
    for (int k = 1; k <= n; ++k)
        for (int t = 0; t <= P.PRINTS; ++t)
            values(k, t) = A.OUTPUT_VALUES(index[static_cast<size_t>(k - 1)], t);
    TABPRINT(n, names, times, values, "RESULT TABLE");
}

void derivative_table(const FArray<double>& times) {
    if (P.N_DERIVATIVE == 0) return;
    report_heading(2, 15, " OUTPUT TABLES: DERIVATIVES ", 16);
    TABPRINT(P.N_DERIVATIVE, A.DERIV_LINES, times, A.DERIV_TABLE, "DERIVATIVE TABLE");
    report_non_finite_rows(P.N_DERIVATIVE, A.DERIV_LINES, times, A.DERIV_TABLE, "DERIVATIVE OF ");
}

// The parameters depend on the state and on the derivatives of the last
// right-hand side, so both are evaluated afresh at every output time, with
// the pulse on where it was on when the run passed that time.
void refreshable_table(const FArray<double>& times) {
    if (P.N_REFRESHABLES == 0) return;
    report_heading(2, 15, " OUTPUT TABLES: REFRESHABLES ", 15);
    complete_list(P.N_PRINTONLY_RP, A.PRINTONLY_RP_LINES, A.REFR_NAMES, P.N_REFRESHABLES);
    FArray<std::string> names;
    std::vector<int> index;
    match_names(A.PRINTONLY_RP_LINES, P.N_PRINTONLY_RP, A.REFR_NAMES, P.N_REFRESHABLES, names,
                index);
    const int n = static_cast<int>(index.size());
    FArray2<double> values;
    values.allocate(1, n, 0, P.PRINTS);
    const int neq = P.N_EQUATIONS;
    std::vector<double> y(static_cast<size_t>(neq)), ydot(static_cast<size_t>(neq));
    for (int t = 0; t <= P.PRINTS; ++t) {
        for (int i = 1; i <= neq; ++i) y[static_cast<size_t>(i - 1)] = A.OUTPUT_VALUES(i, t);
        evaluate_f_as_stored(A.OUTPUT_IRRADIATED(t), neq, times(t), y.data(), ydot.data());
        if (error_pending()) return;
        refresh_for_output(times(t), y);
        for (int k = 1; k <= n; ++k)
            values(k, t) = A.REFR_VALUES(index[static_cast<size_t>(k - 1)]);
    }
    TABPRINT(n, names, times, values, "RP TABLE");
    report_non_finite_rows(n, names, times, values, "REFRESHABLE PARAMETER ");
}

}  // namespace

void RESULTS() {
    FArray<double> times;
    times.allocate(0, P.PRINTS);
    for (int t = 0; t <= P.PRINTS; ++t) times(t) = A.OUTPUT_VALUES(0, t);
    if (P.N_EQUATIONS > 0) {
        species_table(times);
        derivative_table(times);
    }
    refreshable_table(times);
}

}  // namespace velkaspor
