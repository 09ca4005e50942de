// Second pass: isotope yields per species and radiation type, the isotope
// names of the nuclear reactions and the dose-rate requests.
#include "casemodel/isotope_data.h"

#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/line_comments.h"
#include "casemodel/list_commands.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/second_pass_steps.h"

namespace velkaspor {
namespace {

constexpr std::string_view RADIATION_TYPES = "ABGN";

// The line is refused as the engine refuses it, and a save leaves it out:
// named for the user (WHY) among what it drops.
void yield_fault(const std::string& message, const std::string& line, const std::string& why) {
    set_error(message, line);
    reader_log(message);
    reader_error(" - in line: " + rtrim(line));
    note_dropped("the isotope yield " + rtrim(before_comment(line)) + " (" + why + ")", line);
    CASE_FLAGS.CASE_MODIFIED = true;
}

// Index of NAME in NAMES 1 to N (exact comparison), 0 when absent.
int find_name(const FArray<std::string>& names, int n, const std::string& name) {
    for (int i = 1; i <= n; ++i)
        if (names(i) == name) return i;
    return 0;
}

// One "GG(OH)=2.7" or "GB(X)=<RPX" line; N counts the numeric yields.
void read_isotope_yield(const std::string& line, int& n) {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    int type = 0;
    for (size_t t = 0; t < RADIATION_TYPES.size(); ++t)
        if (CEQUAL(sub(line, 2, 2), RADIATION_TYPES.substr(t, 1))) type = static_cast<int>(t) + 1;
    if (type == 0) return yield_fault("ISOTOPE ERROR: IMPROPER COMMAND:", line, "no radiation type A, B, G or N");
    const int p = index_of(line, ")=");
    if (p == 0) return yield_fault("ISOTOPE ERROR: )= EXPECTED IN:", line, "no \")=\"");
    // As the engine reads it: a species of an exchange equation counts too.
    const int s = find_name(A.SPECIES_NAMES, P.N_SPECIES, sub(line, 4, p - 1));
    if (s == 0) return yield_fault("ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:", line, "a species the case does not know");
    YieldValue& y = A.GIS_VALUES(type, s);
    if (y.RP >= 0) return yield_fault("ISOTOPE ERROR: REPEATED INPUT:", line, "given again");
    // The value as the engine reads it: up to the comment, blanks left out.
    const std::string value = COMPRESS(before_comment(sub_from(line, p + 2)));
    keep_line_comment(isotope_yield_key(type, A.SPECIES_NAMES(s)), line);
    if (CEQUAL(value, "<")) {
        const int r = find_name(A.REFR_NAMES, P.N_REFRESHABLES, value.substr(1));
        if (r == 0) return yield_fault("ISOTOPE ERROR: G-VALUE SET EQUAL TO UNKNOWN RP:", line, "an unknown refreshable parameter");
        y.RP = r;
        return;
    }
    // A yield that is no number is refused as the engine refuses it, not
    // taken as 0.
    int ierr = 0;
    const double v = DECIMAL(value, MODE_ANY, ierr);
    if (ierr != 0) return yield_fault("ISOTOPE ERROR: INVALID NUMBER:", line, "not a number");
    y.RP = 0;
    y.VALUE = v;
    ++n;
    A.GIS_NAMES(n) = sub(line, 1, p);
    A.GIS_ITEM_VALUES(n) = y;
}

// The mother and daughter isotopes of "NRn:MOTHER=DAUGHTER;rate".
void read_nuclear_reaction(const std::string& line, int& capacity) {
    const int k1 = index_of(line, ":"), k2 = index_of(line, "="), k3 = index_of(line, ";");
    if (!(k1 > 0 && k1 <= k2 && k2 <= k3)) {
        reader_error_with_line("Syntax error in Nuclear reaction: ", line);
        return;
    }
    ADD_INA(capacity, sub(line, k1 + 1, k2 - 1));
    ADD_INA(capacity, sub(line, k2 + 1, k3 - 1));
}

}  // namespace

std::string isotope_yield_key(int type, const std::string& species) {
    return "G" + std::string(1, RADIATION_TYPES[static_cast<size_t>(type - 1)]) + "(" + rtrim(species) + ")";
}

void ADD_INA(int& capacity, const std::string& name) {
    CaseParameters& P = CASE_PARAMETERS;
    FArray<std::string>& names = CASE_ARRAYS.ISOTOPE_NAMES;
    const std::string adjusted = cut_line(left_adjusted(name));
    if (find_name(names, P.N_ISOTOPES, adjusted) > 0) return;
    if (P.N_ISOTOPES >= capacity || !names.allocated()) {
        capacity = P.N_ISOTOPES + 10;
        if (P.N_ISOTOPES == 0) names.allocate(1, capacity);
        else names.resize_keep(capacity);
    }
    names(++P.N_ISOTOPES) = adjusted;
}

void read_isotope_yields() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    ReaderWork& W = READER_WORK;
    A.GIS_VALUES.allocate(1, 4, 1, P.N_SPECIES);
    if (W.ISOTOPE_YIELD_LINE_COUNT <= 0) return;
    CASE_PARAMETERS.N_ISOTOPE_YIELDS = W.ISOTOPE_YIELD_LINE_COUNT;
    A.GIS_ITEM_VALUES.allocate(1, W.ISOTOPE_YIELD_LINE_COUNT);
    A.GIS_NAMES.allocate(1, W.ISOTOPE_YIELD_LINE_COUNT);
    int n = 0;
    for (int i = 1; i <= W.ISOTOPE_YIELD_LINE_COUNT; ++i) read_isotope_yield(W.ISOTOPE_YIELD_LINES(i), n);
}

void read_isotope_names() {
    const CaseParameters& P = CASE_PARAMETERS;
    const FArray<std::string>& lines = CASE_ARRAYS.NUCREAC_LINES;
    int capacity = -1;
    for (int i = 1; i <= P.N_NUCLEAR_REACTIONS; ++i)
        if (!is_blank(lines(i))) read_nuclear_reaction(lines(i), capacity);
}

void read_dose_rate_flags() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.DOSE_FLAGS.allocate(1, 4, 1, P.N_ISOTOPES, Logical(false));
    for (int t = 1; t <= 4; ++t) {
        const std::string& command = READER_WORK.DOSERATE_COMMANDS[static_cast<size_t>(t - 1)];
        if (is_blank(command)) continue;
        for (const std::string& item : list_command_items(command)) {
            const int m = find_name(A.ISOTOPE_NAMES, P.N_ISOTOPES, item);
            if (m > 0) A.DOSE_FLAGS(t, m) = true;
            else reader_error_with_line("Undefined Isotope in line: ", command);
        }
    }
}

}  // namespace velkaspor
