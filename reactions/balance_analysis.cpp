// REACTION_ANALYSIS: every slot of the reaction list read, the symbols
// defined from the reactions that can define them, and each reaction
// classed, in that order.
#include "reactions/balance_analysis.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/charge_balance.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/system_balance.h"
#include "reactions/balance_arithmetic.h"
#include "reactions/balance_log.h"

namespace velkaspor {

BalanceTables BALANCE_TABLES;
BalanceResults BALANCE_RESULTS;

namespace {

size_t at(int j) { return static_cast<size_t>(j); }

int kind_count() { return static_cast<int>(BALANCE_TABLES.ATOM_KINDS.size()); }

bool analysed(int status) { return status != STATUS_NOT_ANALYSED && status != STATUS_DISABLED; }

// Right count minus left count, per kind.
KindCounts differences(int k) {
    const BalanceTables& t = BALANCE_TABLES;
    KindCounts d{};
    for (int i = 1; i <= MAX_KINDS; ++i)
        d[at(i)] = saturate(static_cast<long long>(t.RIGHT_COUNTS(k)[at(i)]) - t.LEFT_COUNTS(k)[at(i)]);
    return d;
}

bool all_zero(const KindCounts& d) {
    return std::all_of(d.begin(), d.end(), [](int v) { return v == 0; });
}

// Kind J stands for what D holds divided by DIVISOR (negated: a kind's
// column holds minus its content).
void define_kind(int j, const KindCounts& d, int divisor, int sign, int slot) {
    BalanceTables& t = BALANCE_TABLES;
    t.KIND_DEFINED_BY[at(j)] = slot;
    for (int i = 1; i <= MAX_KINDS; ++i) t.KIND_CONTENT(i, j) = sign * (d[at(i)] / divisor);
    t.KIND_CONTENT(j, j) = 0;
    t.KIND_DEFINED[at(j)] = true;
}

// Puts M of kind J in, by the atoms it stands for.
void substitute(KindCounts& d, int j, int m) {
    const BalanceTables& t = BALANCE_TABLES;
    for (int i = 1; i <= MAX_KINDS; ++i)
        d[at(i)] = saturate(d[at(i)] + static_cast<long long>(m) * t.KIND_CONTENT(i, j));
}

// Reads slot K's two sides; false when one of them fails.
void read_slot(int k, const std::string& line, FArray<int>& status, bool& reading) {
    BalanceTables& t = BALANCE_TABLES;
    const int pc = index_of(line, ":");
    const int pe = index_of(line, "=");
    const int pb = index_of(line, "!");
    int ps = index_of(line, ";");
    if (ps == 0) ps = len_trim(line) + 1;
    // A line the list marks disabled is disabled even without its "=".
    if ((pb > 0 && pb < pe) || (!line.empty() && line[0] == '!')) {
        status(k) = STATUS_DISABLED;
        return;
    }
    const std::string left = cut(sub(line, pc + 1, pe - 1), SIDE_LENGTH);
    const std::string right = cut(sub(line, pe + 1, ps - 1), SIDE_LENGTH);
    if (reading) PARSE_REACTION(left, k, t.LEFT_COUNTS(k), reading);
    if (reading) PARSE_REACTION(right, k, t.RIGHT_COUNTS(k), reading);
    if (reading) return;
    status(k) = STATUS_NOT_ANALYSED;
    t.LEFT_COUNTS(k).fill(0);
    t.RIGHT_COUNTS(k).fill(0);
}

void mark_kinds_on_both_sides(int n, const FArray<int>& status) {
    BalanceTables& t = BALANCE_TABLES;
    for (int k = 1; k <= n; ++k) {
        if (!analysed(status(k))) continue;
        for (int j = 1; j <= kind_count(); ++j)
            if (t.LEFT_COUNTS(k)[at(j)] > 0 && t.RIGHT_COUNTS(k)[at(j)] > 0) t.KIND_ON_BOTH_SIDES[at(j)] = true;
    }
}

// A kind found on one side only of some reaction is defined by the first
// such reaction: by the right side first, over all reactions, then by the
// left.
void define_one_sided_kinds(int n, const FArray<int>& status, bool right_side) {
    BalanceTables& t = BALANCE_TABLES;
    for (int k = 1; k <= n; ++k) {
        if (!analysed(status(k))) continue;
        const KindCounts d = differences(k);
        for (int j = 1; j <= kind_count(); ++j) {
            if (t.KIND_ON_BOTH_SIDES[at(j)] || t.KIND_DEFINED[at(j)]) continue;
            const int l = t.LEFT_COUNTS(k)[at(j)];
            const int r = t.RIGHT_COUNTS(k)[at(j)];
            if (right_side && l == 0 && r > 0) define_kind(j, d, r, 1, k);
            if (!right_side && l > 0 && r == 0) define_kind(j, d, l, -1, k);
        }
    }
}

// Puts the contents of the one-sided kinds into the differences of slot K
// until they vanish or nothing more can be put in; a kind not yet defined
// is defined by this reaction. True when the reaction then balances.
bool balances_with_contents(int k) {
    BalanceTables& t = BALANCE_TABLES;
    KindCounts d = differences(k);
    for (int j = 1; j <= kind_count(); ++j) {
        if (t.KIND_ON_BOTH_SIDES[at(j)]) continue;
        const auto negatives = std::count_if(d.begin(), d.end(), [](int v) { return v < 0; });
        const auto positives = std::count_if(d.begin(), d.end(), [](int v) { return v > 0; });
        if (negatives != 1 && positives != 1) continue;
        const int m = -d[at(j)];
        if (m == 0) continue;
        d[at(j)] = 0;
        if (t.KIND_DEFINED[at(j)]) {
            substitute(d, j, m);
        } else if (negatives == 1) {
            // Defined by this reaction. A kind found only on the right here
            // has no left count to divide by: it is defined by its right one.
            const int l = t.LEFT_COUNTS(k)[at(j)];
            const int r = t.RIGHT_COUNTS(k)[at(j)];
            if (l == 0 && r == 0) continue;
            if (l != 0)
                define_kind(j, d, l, -1, k);
            else
                define_kind(j, d, r, 1, k);
            d.fill(0);
        }
    }
    // A kind this very reaction defined stands for what the reaction leaves
    // over, so putting it in balances the reaction however many kinds it
    // names on each side ("ESTER + OH[-] = ACETATE[-] + ETHANOL").
    for (int j = 1; j <= kind_count() && !all_zero(d); ++j) {
        if (t.KIND_ON_BOTH_SIDES[at(j)] || t.KIND_DEFINED_BY[at(j)] != k || d[at(j)] == 0) continue;
        const int m = -d[at(j)];
        d[at(j)] = 0;
        substitute(d, j, m);
    }
    return all_zero(d);
}

bool one_sided_kind(int k) {
    const BalanceTables& t = BALANCE_TABLES;
    for (int j = 1; j <= kind_count(); ++j) {
        const int l = t.LEFT_COUNTS(k)[at(j)];
        const int r = t.RIGHT_COUNTS(k)[at(j)];
        if ((l == 0 && r > 0) || (r == 0 && l > 0)) return true;
    }
    return false;
}

void classify(int k, const std::string& line, FArray<int>& status, AnalysisLog& log) {
    BalanceTables& t = BALANCE_TABLES;
    if (all_zero(differences(k))) {
        status(k) = STATUS_BALANCED;
        return;
    }
    if (balances_with_contents(k)) status(k) = STATUS_BALANCED;
    const std::string text = rtrim(line);
    log.line("Checking reaction: " + text);
    for (int i = 1; i <= kind_count(); ++i) {
        const int l = t.LEFT_COUNTS(k)[at(i)];
        const int r = t.RIGHT_COUNTS(k)[at(i)];
        if (l == r) continue;
        BALANCE_RESULTS.BALANCE_NOTE(k) = balance_note(t.ATOM_KINDS[at(i - 1)], l, r);
        break;
    }
    log.line("");
    if (one_sided_kind(k)) {
        log.line("------ Dubious reaction: " + text);
    } else {
        log.line("------ Unbalanced reaction: " + text + rtrim(BALANCE_RESULTS.BALANCE_NOTE(k)));
        status(k) = STATUS_UNBALANCED;
    }
    log.line("");
    log.line(counts_line(t.LEFT_COUNTS(k), t.RIGHT_COUNTS(k)));
    t.ALL_BALANCED = false;
}

// The names that are not formulas among the kinds of slot K's reaction.
std::vector<std::string> names_in(int k) {
    const BalanceTables& t = BALANCE_TABLES;
    std::vector<std::string> names;
    for (int j = 1; j <= kind_count(); ++j) {
        const std::string& kind = t.ATOM_KINDS[at(j - 1)];
        if (kind.empty() || kind[0] != '#') continue;
        if (t.LEFT_COUNTS(k)[at(j)] == 0 && t.RIGHT_COUNTS(k)[at(j)] == 0) continue;
        const int s = std::atoi(kind.c_str() + 1);
        if (s >= 1 && s <= static_cast<int>(t.SYMBOL_IS_NAME.size()) && t.SYMBOL_IS_NAME[at(s - 1)])
            names.push_back(t.SYMBOL_NAMES[at(s - 1)]);
    }
    return names;
}

// The run weighs species, not atoms. Where it finds no positive masses for
// the system, it refuses the system unless the case allows it with UNBAL,
// and a reaction balanced here only by what its names were taken to
// contain is not shown balanced: the analysis cannot decide it.
void judge_by_the_run(int n, const std::vector<std::string>& lines, FArray<int>& status, AnalysisLog& log) {
    BalanceTables& t = BALANCE_TABLES;
    const SystemBalance run = reaction_system_balance(lines);
    t.RUN_VERDICT = run.verdict;
    t.MASSLESS = run.massless;
    // The case as the desktop holds it, edits not yet saved included: the
    // Miscellaneous page's check box sets it on click, a run writes its copy
    // of a changed case from it, and the warning before the run reads it.
    t.UNBALANCED_ALLOWED = CASE_PARAMETERS.UNBAL;
    if (run.verdict != NOT_BALANCED) return;
    t.ALL_BALANCED = false;
    log.line("");
    log.line(t.UNBALANCED_ALLOWED
                 ? "------ The reaction system does not balance by mass: the case allows it (UNBAL), so the run "
                   "may go on"
                 : "------ The run refuses the reaction system: no positive masses balance it");
    if (!run.massless.empty()) log.line("------ No positive mass can be given to: " + joined_names(run.massless));
    for (int k = 1; k <= n; ++k) {
        if (status(k) != STATUS_BALANCED && status(k) != STATUS_DUBIOUS) continue;
        if (all_zero(differences(k))) continue;
        const std::vector<std::string> names = names_in(k);
        if (names.empty()) continue;
        status(k) = STATUS_UNDECIDED;
        for (const std::string& name : names)
            if (std::find(t.UNDECIDED_NAMES.begin(), t.UNDECIDED_NAMES.end(), name) == t.UNDECIDED_NAMES.end())
                t.UNDECIDED_NAMES.push_back(name);
        log.line("");
        log.line("------ Undecided reaction: " + rtrim(lines[at(k - 1)]) +
                 " (names, not formulas: " + joined_names(names) + ")");
    }
}

void start_tables(int n, FArray<int>& status) {
    BalanceTables& t = BALANCE_TABLES;
    t.ALL_BALANCED = true;
    t.ATOM_KINDS.clear();
    t.SYMBOL_NAMES.clear();
    t.SYMBOL_IS_NAME.clear();
    t.RUN_VERDICT = BALANCED;
    t.MASSLESS.clear();
    t.UNBALANCED_ALLOWED = false;
    t.UNDECIDED_NAMES.clear();
    t.KIND_CONTENT.allocate(1, MAX_KINDS, 1, MAX_KINDS, 0);
    t.KIND_DEFINED.fill(false);
    t.KIND_DEFINED_BY.fill(0);
    t.KIND_ON_BOTH_SIDES.fill(false);
    t.LEFT_COUNTS.allocate(1, n, KindCounts{});
    t.RIGHT_COUNTS.allocate(1, n, KindCounts{});
    t.SIDE_ITEMS.clear();
    if (!status.allocated() || status.lbound() > 1 || status.ubound() < n) status.allocate(1, n);
    FArray<std::string>& notes = BALANCE_RESULTS.BALANCE_NOTE;
    if (!notes.allocated() || notes.lbound() > 1 || notes.ubound() < n) notes.allocate(1, n);
    for (int k = 1; k <= n; ++k) {
        status(k) = STATUS_DUBIOUS;
        notes(k).clear();
    }
}

}  // namespace

std::string joined_names(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

bool REACTION_ANALYSIS(int n, const FArray<std::string>& list, FArray<int>& status, const std::string& log_path) {
    n = std::max(n, 0);
    AnalysisLog log(log_path, CASE_FILE.CASE_FILE_PATH);
    start_tables(n, status);
    std::vector<std::string> lines;
    for (int k = 1; k <= n; ++k) lines.push_back(list.allocated() && list.in_range(k) ? list(k) : std::string());
    bool reading = true;  // once a side fails, no later reaction is read
    for (int k = 1; k <= n; ++k) read_slot(k, lines[at(k - 1)], status, reading);
    mark_kinds_on_both_sides(n, status);
    define_one_sided_kinds(n, status, true);
    define_one_sided_kinds(n, status, false);
    for (int k = 1; k <= n; ++k)
        if (analysed(status(k))) classify(k, lines[at(k - 1)], status, log);
    judge_by_the_run(n, lines, status, log);
    log.close();
    return BALANCE_TABLES.ALL_BALANCED;
}

}  // namespace velkaspor
