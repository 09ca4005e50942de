// Second pass: the reaction system, the species of the exchange equations
// and the names of the refreshable parameters.
#include <string>
#include <utility>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/charge_balance.h"
#include "casedata/fixed_text.h"
#include "casedata/reaction_translation.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/second_pass_steps.h"
#include "casemodel/system_balance.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

// A line counts as disabled only when its first character is "!"; an empty line is enabled.
bool is_disabled(const std::string& line) { return !line.empty() && line[0] == '!'; }

// Leaves only the enabled reactions in REACTION_LINES; returns every line.
std::vector<std::string> keep_enabled_reactions() {
    CaseParameters& P = CASE_PARAMETERS;
    FArray<std::string>& lines = CASE_ARRAYS.REACTION_LINES;
    std::vector<std::string> all, enabled;
    for (int i = 1; i <= P.N_REACTIONS; ++i) {
        all.push_back(lines(i));
        if (!is_disabled(lines(i))) enabled.push_back(lines(i));
    }
    // The array is rebuilt to hold only the enabled lines, and N_REACTIONS shrinks with it, so the
    // translation that follows sees no disabled reaction.
    lines.allocate(1, static_cast<int>(enabled.size()));
    for (size_t i = 0; i < enabled.size(); ++i) lines(static_cast<int>(i) + 1) = enabled[i];
    P.N_REACTIONS = static_cast<int>(enabled.size());
    // The full list, disabled lines included, goes back to the caller so that restore_reactions
    // can put the case back as it was given.
    return all;
}

// Puts every line back in its original order and resets N_REACTIONS to their number. With 5 lines,
// 2 of them disabled, 3 are translated and all 5 return here.
void restore_reactions(const std::vector<std::string>& all) {
    FArray<std::string>& lines = CASE_ARRAYS.REACTION_LINES;
    lines.allocate(1, static_cast<int>(all.size()));
    for (size_t i = 0; i < all.size(); ++i) lines(static_cast<int>(i) + 1) = all[i];
    CASE_PARAMETERS.N_REACTIONS = static_cast<int>(all.size());
}

void check_balance() {
    clear_error();
    CASE_FLAGS.BALANCE_FAILED = false;
    // The verdict starts as BALANCED. Only NOT_BALANCED sets the failure flag; only
    // BALANCE_CHECK_FAILED is logged and counted as a reader error.
    int result = BALANCED;
    CHKBAL(CASE_PARAMETERS.N_REACTIONS, CASE_PARAMETERS.N_CHEM_SPECIES, CASE_ARRAYS.ICHEMA, result);
    if (result == NOT_BALANCED) CASE_FLAGS.BALANCE_FAILED = true;
    if (result != BALANCE_CHECK_FAILED) return;
    set_error("UNEXPECTED ERROR IN SUBROUTINE CHKBAL", RUN_STRINGS.RUN_ERROR_LINE);
    reader_log("Charge error:");
    reader_log(RUN_STRINGS.RUN_ERROR_TEXT);
    reader_error(RUN_STRINGS.RUN_ERROR_LINE);
}

// SPECIES_NAMES holds 0 to at least N.
void ensure_species_room(int n) {
    // Nothing is done when the array already reaches index N; otherwise R_RNA is called with N.
    if (CASE_ARRAYS.SPECIES_NAMES.allocated() && CASE_ARRAYS.SPECIES_NAMES.ubound() >= n) return;
    R_RNA(n);
}

}  // namespace

void check_reaction_system() {
    const bool some = CASE_PARAMETERS.N_REACTIONS > 0;
    std::vector<std::string> all;
    // With no reactions there is nothing to filter, and nothing is restored afterwards.
    if (some) all = keep_enabled_reactions();
    CHEMTRAN();
    // A reaction that does not translate is a fault of the file, not a
    // change of the user's: the case is not marked changed (it would not be
    // asked about at Exit, the load having failed). The reactions after it
    // are not in the table, so no balance verdict is given either.
    const bool translated = !error_pending();
    if (!translated) {
        log_fault_report();
        ++LOAD_STATE.READ_ERRORS;
        CASE_FLAGS.BALANCE_FAILED = false;
    }
    // The translation's error is cleared first, so that a pending error after CHARGE is its own
    // and is not counted a second time.
    clear_error();
    CHARGE();
    if (error_pending()) {
        log_fault_report();
        ++LOAD_STATE.READ_ERRORS;
    }
    if (translated) check_balance();
    // The translated arrays stay as CHEMTRAN left them; only the line list and its count return to
    // every line.
    if (some) restore_reactions(all);
}

SystemBalance reaction_system_balance(const std::vector<std::string>& reactions) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    // The translation fills the case's own reaction arrays and counts: they
    // are put aside and put back.
    const CaseParameters parameters = P;
    const RunStrings strings = RUN_STRINGS;
    // std::exchange moves each array out and leaves an empty one, so the translation starts from
    // nothing and the case's arrays are kept untouched.
    auto lines = std::exchange(A.REACTION_LINES, {});
    auto ids = std::exchange(A.REACTION_ID, {});
    auto reactants = std::exchange(A.REACTANT_INDEX, {});
    auto records = std::exchange(A.REACTION_RECORDS, {});
    auto b = std::exchange(A.REACTION_B, {});
    auto ea = std::exchange(A.REACTION_EA, {});
    auto q = std::exchange(A.REACTION_Q, {});
    auto terms = std::exchange(A.IETERM, {});
    auto table = std::exchange(A.ICHEMA, {});
    auto species = std::exchange(A.SPECIES_NAMES, {});

    std::vector<std::string> enabled;
    // Blank and disabled lines are skipped; the others are compressed before translation.
    for (const std::string& line : reactions)
        if (!is_blank(line) && !is_disabled(line)) enabled.push_back(COMPRESS(line));
    A.REACTION_LINES.allocate(1, static_cast<int>(enabled.size()));
    for (size_t i = 0; i < enabled.size(); ++i) A.REACTION_LINES(static_cast<int>(i) + 1) = enabled[i];
    P.N_REACTIONS = static_cast<int>(enabled.size());
    // An error already pending would otherwise count as a failure of this translation.
    clear_error();
    CHEMTRAN();
    SystemBalance balance;
    // The verdict stays BALANCE_CHECK_FAILED when the translation fails, since CHKBAL is then not
    // called.
    balance.verdict = BALANCE_CHECK_FAILED;
    if (!error_pending()) CHKBAL(P.N_REACTIONS, P.N_CHEM_SPECIES, A.ICHEMA, balance.verdict);
    // Massless species are collected only for an unbalanced system; they are named from the
    // translation's own species table, before it is put back.
    if (balance.verdict == NOT_BALANCED)
        for (const int j : MASSLESS_SPECIES(P.N_REACTIONS, P.N_CHEM_SPECIES, A.ICHEMA))
            balance.massless.push_back(rtrim(A.SPECIES_NAMES(j)));

    // The case's own arrays are moved back, replacing those the translation filled.
    A.REACTION_LINES = std::move(lines);
    A.REACTION_ID = std::move(ids);
    A.REACTANT_INDEX = std::move(reactants);
    A.REACTION_RECORDS = std::move(records);
    A.REACTION_B = std::move(b);
    A.REACTION_EA = std::move(ea);
    A.REACTION_Q = std::move(q);
    A.IETERM = std::move(terms);
    A.ICHEMA = std::move(table);
    A.SPECIES_NAMES = std::move(species);
    P = parameters;
    RUN_STRINGS = strings;
    return balance;
}

void add_exchange_species() {
    CaseParameters& P = CASE_PARAMETERS;
    FArray<std::string>& species = CASE_ARRAYS.SPECIES_NAMES;
    const FArray<std::string>& lines = UI_CASE_ARRAYS.EXCH_LINES;
    int count = P.N_CHEM_SPECIES;
    // Room for every exchange species and the two names after the last.
    ensure_species_room(count + P.N_EXCHANGE_EQUATIONS + 2);
    for (int j = 1; j <= P.N_EXCHANGE_EQUATIONS; ++j) {
        const std::string& line = lines(j);
        const int k = index_of(line, ")/");
        // The name runs from the third character up to just before ")/". For "D(OH)/DT=" that
        // gives "OH".
        const std::string name = sub(line, 3, k - 1);
        int n = 0, ierr = 0;
        SPECNAME(name + " ", " ", n, ierr);
        if (ierr > 0) reader_error(rtrim("Error in exchange equation name: illegal syntax: " + name));
        if (!CEQUAL(sub_from(line, k + 2), "DT=")) {
            reader_error_with_line("Bad syntax in left-hand side of exchange equation:", line);
        }
        // Only the first N characters that SPECNAME accepted form the species name; a negative N
        // is taken as 0.
        const std::string own = rtrim(name.substr(0, std::min(name.size(), static_cast<size_t>(std::max(n, 0)))));
        bool known = false;
        // The search also covers exchange species added earlier in this loop, so a species named
        // by two equations is added once.
        for (int s = 1; s <= count && !known; ++s) known = species(s) == own;
        if (!known) species(++count) = own;
    }
    // N_SPECIES counts the chemical species plus the new exchange species; N_CHEM_SPECIES is left
    // as it was.
    P.N_SPECIES = count;
}

void check_refreshable_names() {
    const CaseParameters& P = CASE_PARAMETERS;
    const FArray<std::string>& species = CASE_ARRAYS.SPECIES_NAMES;
    for (int i = 1; i <= P.N_REFRESHABLES; ++i) {
        const std::string& name = CASE_ARRAYS.REFR_NAMES(i);
        if (name.empty()) continue;  // a refused line, already reported
        // Every element of SPECIES_NAMES is compared, whatever its bounds, not only the first
        // N_SPECIES.
        for (const std::string& s : species) {
            if (s != name) continue;
            reader_error_with_line("A species name cannot occur as an RP name: ", name);
            // One report per refreshable parameter is enough, even if several entries match.
            break;
        }
    }
}

}  // namespace velkaspor
