#include "editors/isotopes_page_show.h"

#include <string>
#include <string_view>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "editors/isotopes_page.h"
#include "shell/tab_split.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int NUCLEAR_REACTIONS = NR_LIST, YIELDS = GIS_LIST, DOSE_RATES = 1110, DECAYPRINT = DECAYPRINT_BOX;
constexpr int FROM_FILE = NR_FROM_FILE;
constexpr int ISOTOPE_LIBRARIAN = NUCLEAR_LIBRARIAN, REPLACE_ALL = 1157;
constexpr int ACCEPT = 4, ACCEPT_ALL = 5;
constexpr std::string_view RADIATION_KINDS = "ABGN";
constexpr int ENTRY_WIDTH = 100, ISOTOPE_WIDTH = 24, ACTIVITY_WIDTH = 22, YIELD_CELL_WIDTH = 24;
constexpr int RP_NAME_SHOWN = 15;
constexpr const char* NO_ACTIVITY = "mother isotope not ide";

// 1-based text of S strictly between positions A and B.
std::string between(std::string_view s, int a, int b) {
    if (a <= 0 || b <= a + 1) return {};
    return sub(s, a + 1, b - 1);
}

void refill(Dialog& page, int list, const std::vector<std::string>& entries) {
    page.set_int(list, 0, Index::Count);
    for (const std::string& e : entries) page.set_text(list, e, Index::AddEntry);
}

// One cell of the yield table: a dash under the kind's letter when the
// yield is not given, the number, or "<" and the refreshable parameter.
std::string yield_cell(const YieldValue& y) {
    if (y.RP < 0) return "    -";
    // Every digit of the yield: 2.8E-7 is no 0.000000.
    if (y.RP == 0) return yield_text(y);
    const FArray<std::string>& names = CASE_ARRAYS.REFR_NAMES;
    const std::string name = names.in_range(y.RP) ? names(y.RP) : std::string();
    return "<" + cut(name, RP_NAME_SHOWN);
}

std::vector<std::string> yield_rows() {
    std::vector<std::string> rows{"Species\t    A\t    B\t    G\t    N"};
    const CaseArrays& A = CASE_ARRAYS;
    // The species of the exchange equations may have isotope yields too.
    const int species = CASE_PARAMETERS.N_SPECIES;
    for (int s = 1; s <= species; ++s) {
        std::string row = A.SPECIES_NAMES.in_range(s) ? A.SPECIES_NAMES(s) : std::string();
        bool given = false;
        for (int kind = 1; kind <= 4; ++kind) {
            const YieldValue y = A.GIS_VALUES.in_range(kind, s) ? A.GIS_VALUES(kind, s) : YieldValue{};
            given = given || y.RP >= 0;
            row = rtrim(row) + "\t" + cut(yield_cell(y), YIELD_CELL_WIDTH);
        }
        if (given) rows.push_back(rtrim(row));
    }
    return rows;
}

// "DOSERATEB(SR90, Y90)" for every kind some isotope has its flag for.
std::vector<std::string> dose_rate_commands() {
    std::vector<std::string> commands;
    const CaseArrays& A = CASE_ARRAYS;
    const int isotopes = CASE_PARAMETERS.N_ISOTOPES;
    for (int kind = 1; kind <= 4; ++kind) {
        std::string names;
        for (int i = 1; i <= isotopes; ++i) {
            if (!A.DOSE_FLAGS.in_range(kind, i) || !A.DOSE_FLAGS(kind, i) || !A.ISOTOPE_NAMES.in_range(i)) continue;
            if (!names.empty()) names += ", ";
            names += rtrim(A.ISOTOPE_NAMES(i));
        }
        if (!names.empty())
            commands.push_back("DOSERATE" + std::string(1, RADIATION_KINDS[static_cast<size_t>(kind - 1)]) + "(" +
                               names + ")");
    }
    return commands;
}

// The value of the first ACTIVITY line of isotope MOTHER, up to its "!".
std::string initial_activity(const std::string& mother) {
    const CaseArrays& A = CASE_ARRAYS;
    for (int j = 1; j <= CASE_PARAMETERS.N_ACTIVITY_LINES && A.ISOT_LINES.in_range(j); ++j) {
        const std::string& line = A.ISOT_LINES(j);
        const std::string isotope = between(line, index_of(line, "("), index_of(line, ")"));
        if (cut(isotope, ISOTOPE_WIDTH) != mother) continue;
        std::string activity = sub_from(line, index_of(line, "=") + 1);
        activity = cut(activity, ACTIVITY_WIDTH);
        const int bang = index_of(activity, "!");
        return bang > 0 ? rtrim(activity.substr(0, static_cast<size_t>(bang - 1))) : activity;
    }
    return NO_ACTIVITY;
}

// Entry of the nuclear-reaction list for LINE ("NR1:SR90=Y90;k=7.6E-10"):
// the reaction and its rate in two columns, then "Initial activity= " and
// the value of the mother isotope's ACTIVITY line; at most 100 characters.
std::string nuclear_reaction_entry(const std::string& line) {
    const std::string r = cut(TABSPLIT(line, ';', 2), ENTRY_WIDTH);
    const std::string mother = cut(between(r, index_of(r, ":"), index_of(r, "=")), ISOTOPE_WIDTH);
    return cut(rtrim(r) + "\tInitial activity= " + initial_activity(mother), ENTRY_WIDTH);
}

}  // namespace

void SHOW_ISOTOPES_PAGE() {
    Dialog& page = DLG(ISOTOPES_PAGE);
    if (!page.is_set_up()) return;
    const CaseParameters& P = CASE_PARAMETERS;
    page.set_flag(DECAYPRINT, P.DECAYPRINT);

    page.set_tab_stops(YIELDS, {60, 120, 180, 240, 300});
    Dialog& yield_librarian = DLG(YIELD_LIBRARIAN);
    yield_librarian.set_flag(ACCEPT, false, Index::Enabled);
    yield_librarian.set_flag(ACCEPT_ALL, false, Index::Enabled);
    refill(page, YIELDS, yield_rows());

    refill(page, DOSE_RATES, dose_rate_commands());

    page.set_tab_stops(NUCLEAR_REACTIONS, {85, 240, 260, 280, 300});
    std::vector<std::string> reactions;
    for (int i = 1; i <= P.N_NUCLEAR_REACTIONS && CASE_ARRAYS.NUCREAC_LINES.in_range(i); ++i) {
        const std::string& line = CASE_ARRAYS.NUCREAC_LINES(i);
        if (!is_blank(line)) reactions.push_back(nuclear_reaction_entry(line));
    }
    refill(page, NUCLEAR_REACTIONS, reactions);

    const bool none = P.N_NUCLEAR_REACTIONS == 0;
    page.set_text(FROM_FILE, none ? "Add from file" : "Replace from file");
    DLG(ISOTOPE_LIBRARIAN).set_text(REPLACE_ALL, none ? "Add all" : "Replace all");
}

}  // namespace velkaspor
