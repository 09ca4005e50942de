/*
 * Writes the global case model out as text so that two loads can be compared, and loads and saves
 * case files by path. case_snapshot fills the text in a fixed order: settings and page flags, then
 * case lines with their counts, then isotope yields and dose flags, then slot lists and kept
 * comments. Each section reads the global records directly, so the text shows whatever the last
 * load or edit left in them. LOADCASE and SAVECASE take no path, so load_case_file and
 * save_case_to set CASE_FILE.CASE_FILE_PATH before calling them.
 */
#include "case_snapshot.h"

#include <cstdio>
#include <sstream>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_file.h"
#include "casemodel/case_writer.h"
#include "casemodel/line_comments.h"
#include "casemodel/load_case.h"
#include "casemodel/page_flags.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"
#include "support/temp_files.h"

namespace velkaspor::testing {
namespace {

std::string number(double v) {
    char text[40];
    // "%.17g" prints enough digits that two different doubles never print alike, so any change in
    // a stored value shows up in a comparison.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Prints the count, then entries 1..n in brackets so leading and trailing blanks stay visible. An
// index past the array's bounds prints "<missing>" instead of being read, so a count larger than
// the array shows in the text.
void lines(std::ostream& out, const char* name, const FArray<std::string>& a, int n) {
    out << name << " " << n << "\n";
    for (int i = 1; i <= n; ++i) out << "  " << i << " [" << (a.in_range(i) ? a(i) : "<missing>") << "]\n";
}

// Numbers of any type go through number(), so an int 3 prints as "3", the same way a double would.
template <class T>
void values(std::ostream& out, const char* name, const FArray<T>& a, int n) {
    out << name << " " << n << ":";
    for (int i = 1; i <= n; ++i) out << " " << (a.in_range(i) ? number(static_cast<double>(a(i))) : "<missing>");
    out << "\n";
}

void settings(std::ostream& out) {
    const CaseParameters& P = CASE_PARAMETERS;
    // Each brace list takes one pair type from its first element, so this loop holds the double
    // settings printed through number(). The next two loops print their values with << as they
    // are.
    for (auto [name, v] : {std::pair{"EPS", P.EPS}, {"FSTSTP", P.FSTSTP}, {"HMAX", P.HMAX}, {"TSTART", P.TSTART},
                           {"TEND", P.TEND}, {"TTRAIN", P.TTRAIN}, {"TOTALDOSE", P.TOTALDOSE},
                           {"RADTIME", P.RADTIME}, {"TEMP", P.TEMP}, {"R", P.R}, {"CONVERT", P.CONVERT}})
        out << name << "=" << number(v) << "\n";
    for (auto [name, v] : {std::pair{"DIG", P.DIG}, {"LINELE", P.LINELE}, {"JT", P.JT}, {"PRINTS", P.PRINTS},
                           {"RADPRS", P.RADPRS}, {"NRR", P.NRR}, {"MAXPLOTSTEPS", P.MAXPLOTSTEPS},
                           {"N_SPECIES", P.N_SPECIES}, {"N_CHEM_SPECIES", P.N_CHEM_SPECIES},
                           {"N_EQUATIONS", P.N_EQUATIONS}, {"N_ISOTOPES", P.N_ISOTOPES}})
        out << name << "=" << v << "\n";
    for (auto [name, v] : {std::pair{"DIFFEQ", P.DIFFEQ}, {"MATHINFO", P.MATHINFO}, {"SAVE", P.SAVE},
                           {"UNBAL", P.UNBAL}, {"IONIC", P.IONIC}, {"NEGTEST", P.NEGTEST},
                           {"TABLETIMETEMP", P.TABLETIMETEMP}, {"DECAYPRINT", P.DECAYPRINT},
                           {"REACTION_HEAT", P.REACTION_HEAT}})
        out << name << "=" << v << "\n";
    out << "RESULT_NUMBER_FORMAT=" << P.RESULT_NUMBER_FORMAT << "\n";
    out << "SAVE_FILE_NAME=" << RUN_STRINGS.SAVE_FILE_NAME << "\n";
    out << "CONVERT_RP_NAME=" << RUN_STRINGS.CONVERT_RP_NAME << "\n";
    const PageFlags& F = PAGE_FLAGS;
    // The four flags are printed side by side with no separator.
    out << "PAGE " << F.FSTSTP_BY_SOLVER << F.HMAX_INFINITE << F.CONVERT_REFRESHABLE << F.CONVERT_STANDARD << "\n";
}

// Counts come from CASE_PARAMETERS, or from U.N_TABLES for the tables, while the lines themselves
// come from CASE_ARRAYS or UI_CASE_ARRAYS. Symbolic names, values and comments all share
// N_SYMBOLIC_CONSTANTS.
void case_lines(std::ostream& out) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    const UiCaseArrays& U = UI_CASE_ARRAYS;
    lines(out, "IDENT_LINES", A.IDENT_LINES, P.N_IDENT_LINES);
    lines(out, "REACTION_LINES", A.REACTION_LINES, P.N_REACTIONS);
    lines(out, "CONC_LINES", A.CONC_LINES, P.N_START_CONCENTRATIONS);
    lines(out, "GVAL_LINES", A.GVAL_LINES, P.N_PRIMARY_YIELDS);
    lines(out, "NUCREAC_LINES", A.NUCREAC_LINES, P.N_NUCLEAR_REACTIONS);
    lines(out, "ISOT_LINES", A.ISOT_LINES, P.N_ACTIVITY_LINES);
    lines(out, "HCV_LINES", A.HCV_LINES, P.N_HEAT_CAPACITIES);
    lines(out, "MAXCON_LINES", A.MAXCON_LINES, P.N_MAXCON);
    lines(out, "PLOT_LINES", A.PLOT_LINES, P.N_PLOT_COMMANDS);
    lines(out, "SSD_LINES", A.SSD_LINES, P.N_SSD_COMMANDS);
    lines(out, "TABLE_LINES", A.TABLE_LINES, P.N_TABLE_LINES);
    lines(out, "DERIV_LINES", A.DERIV_LINES, P.N_DERIVATIVE);
    lines(out, "PRINTONLY_LINES", A.PRINTONLY_LINES, P.N_PRINTONLY);
    lines(out, "PRINTONLY_RP_LINES", A.PRINTONLY_RP_LINES, P.N_PRINTONLY_RP);
    lines(out, "SPECIES_NAMES", A.SPECIES_NAMES, P.N_SPECIES);
    lines(out, "SYMB_NAMES", A.SYMB_NAMES, P.N_SYMBOLIC_CONSTANTS);
    values(out, "SYMB_VALUES", A.SYMB_VALUES, P.N_SYMBOLIC_CONSTANTS);
    lines(out, "SYMB_COMMENTS", U.SYMB_COMMENTS, P.N_SYMBOLIC_CONSTANTS);
    lines(out, "REFR_NAMES", A.REFR_NAMES, P.N_REFRESHABLES);
    lines(out, "REFR_DEFS", U.REFR_DEFS, P.N_REFRESHABLES);
    lines(out, "EXCH_LINES", U.EXCH_LINES, P.N_EXCHANGE_EQUATIONS);
    lines(out, "ISOTOPE_NAMES", A.ISOTOPE_NAMES, P.N_ISOTOPES);
    values(out, "TABLE_START", U.TABLE_START, U.N_TABLES);
    values(out, "TABLE_NENTRIES", U.TABLE_NENTRIES, U.N_TABLES);
}

void yields_and_flags(std::ostream& out) {
    const CaseArrays& A = CASE_ARRAYS;
    out << "GIS_VALUES";
    // Only entries with RP >= 0 are printed, as "(t,s)=RP:value", over rows 1..4 and the chemical
    // species.
    for (int t = 1; t <= 4; ++t)
        for (int s = 1; s <= CASE_PARAMETERS.N_CHEM_SPECIES; ++s)
            if (A.GIS_VALUES.in_range(t, s) && A.GIS_VALUES(t, s).RP >= 0)
                out << " (" << t << "," << s << ")=" << A.GIS_VALUES(t, s).RP << ":"
                    << number(A.GIS_VALUES(t, s).VALUE);
    out << "\nDOSE_FLAGS";
    for (int t = 1; t <= 4; ++t)
        for (int i = 1; i <= CASE_PARAMETERS.N_ISOTOPES; ++i)
            if (A.DOSE_FLAGS.in_range(t, i) && A.DOSE_FLAGS(t, i)) out << " (" << t << "," << i << ")";
    out << "\n";
}

void slot_lists(std::ostream& out) {
    const SlotLists& S = SLOT_LISTS;
    // Slot lists are printed to their full capacity, so empty slots appear as "[]".
    lines(out, "RE_LIST", S.RE_LIST, S.RE_LIST_CAPACITY);
    lines(out, "PE_LIST", S.PE_LIST, S.PE_LIST_CAPACITY);
    lines(out, "DF_LABELS", S.DF_LABELS, S.DF_LIST_CAPACITY);
    lines(out, "DF_FILES", S.DF_FILES, S.DF_LIST_CAPACITY);
    lines(out, "DF_COMMENTS", S.DF_COMMENTS, S.DF_LIST_CAPACITY);
    values(out, "DF_NROWS", S.DF_NROWS, S.DF_LIST_CAPACITY);
    const KeptComments& K = KEPT_COMMENTS;
    // Each data group prints as many kept block comments as its entry in BLOCK_COMMENT_COUNTS
    // says.
    for (int g = 1; g <= N_DATA_GROUPS; ++g)
        for (int i = 1; i <= K.BLOCK_COMMENT_COUNTS[static_cast<size_t>(g)]; ++i)
            out << "COMMENT " << g << " [" << K.BLOCK_COMMENTS(i, g) << "]\n";
    // Line comments appear in the order BY_KEY iterates.
    for (const auto& [key, comment] : LINE_COMMENTS.BY_KEY) out << "LINE COMMENT " << key << " [" << comment << "]\n";
}

}  // namespace

std::string case_snapshot() {
    std::ostringstream out;
    settings(out);
    case_lines(out);
    yields_and_flags(out);
    slot_lists(out);
    return out.str();
}

bool load_case_text(const std::string& path, const std::string& text, bool interactive) {
    // The text is written to disk first because loading only reads the case file path.
    write_file(path, text);
    return load_case_file(path, interactive);
}

bool load_case_file(const std::string& path, bool interactive) {
    CASE_FILE.CASE_FILE_PATH = path;
    return LOADCASE(interactive);
}

std::string save_case_to(const std::string& path) {
    CASE_FILE.CASE_FILE_PATH = path;
    // A failed save returns "" without reading the file at PATH.
    if (!SAVECASE()) return {};
    return read_file(path);
}

}  // namespace velkaspor::testing
