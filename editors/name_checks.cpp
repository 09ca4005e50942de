/*
 * Checks names for the editors and finds where the case refers to them. is_single_name rejects
 * blanks inside a name and hands the rest to SPECNAME. first_reference looks in a fixed order: the
 * CONVERT name, the refreshable-parameter definitions, then nine line blocks. It returns the first
 * line whose text holds the name as a whole word, with no letter, digit or underscore touching it
 * on either side.
 */
#include "editors/name_checks.h"

#include <cctype>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {

namespace {

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// NAME stands in LINE as a word of its own.
bool refers_to(const std::string& line, const std::string& name) {
    // The search goes on past a hit that is only part of a longer word. Example: for name "K1" in
    // line "K12*K1", the hit at 0 fails because '2' follows it. The next find, from position 1,
    // hits at 4, where '*' comes before and the line ends after, so the result is true.
    for (size_t p = line.find(name); p != std::string::npos; p = line.find(name, p + 1)) {
        const bool starts = p == 0 || !word_char(line[p - 1]);
        const size_t end = p + name.size();
        const bool ends = end >= line.size() || !word_char(line[end]);
        if (starts && ends) return true;
    }
    return false;
}

std::string search(const FArray<std::string>& lines, int count, const std::string& name) {
    if (!lines.allocated()) return {};
    // The loop stops at the block's count or at the array's range, whichever comes first, so a
    // count larger than the array is not read past. Blank lines are skipped.
    for (int i = 1; i <= count && lines.in_range(i); ++i)
        if (!is_blank(lines(i)) && refers_to(lines(i), name)) return trim(lines(i));
    return {};
}

}  // namespace

bool is_single_name(const std::string& name) {
    const std::string t = rtrim(name);
    if (t.empty() || t.find_first_of(" \t") != std::string::npos) return false;
    int n = 0, ierr = 0;
    // The blank added at the end marks where the name ends. The name counts as single only when
    // SPECNAME reports no error and n equals the name's full length.
    SPECNAME(t + " ", " ", n, ierr);
    return ierr == 0 && n == static_cast<int>(t.size());
}

std::string first_reference(const std::string& name, int skip_parameter) {
    const std::string wanted = trim(name);
    if (wanted.empty()) return {};
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    const UiCaseArrays& U = UI_CASE_ARRAYS;
    const SlotLists& S = SLOT_LISTS;
    if (trim(RUN_STRINGS.CONVERT_RP_NAME) == wanted) return "CONVERT=<" + wanted;
    for (int j = 1; j <= P.N_REFRESHABLES && U.REFR_DEFS.in_range(j); ++j)
        if (j != skip_parameter && refers_to(U.REFR_DEFS(j), wanted))
            return "<" + trim(A.REFR_NAMES(j)) + "=" + trim(U.REFR_DEFS(j));
    // The first hit wins, so when several places refer to the name, the one reported depends on
    // the order of this table.
    const std::pair<const FArray<std::string>*, int> blocks[] = {
        {&S.RE_LIST, S.RE_LIST_CAPACITY},
        {&A.GVAL_LINES, P.N_PRIMARY_YIELDS},
        {&A.CONC_LINES, P.N_START_CONCENTRATIONS},
        {&A.ISOT_LINES, P.N_ACTIVITY_LINES},
        {&A.HCV_LINES, P.N_HEAT_CAPACITIES},
        {&A.PRINTONLY_RP_LINES, P.N_PRINTONLY_RP},
        {&U.EXCH_LINES, P.N_EXCHANGE_EQUATIONS},
        {&S.PE_LIST, S.PE_LIST_CAPACITY},
        {&A.NUCREAC_LINES, P.N_NUCLEAR_REACTIONS},
    };
    for (const auto& [lines, count] : blocks)
        if (std::string line = search(*lines, count, wanted); !line.empty()) return line;
    return {};
}

}  // namespace velkaspor
