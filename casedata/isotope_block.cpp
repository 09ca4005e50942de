// Reader of the isotope block. The nuclear reactions define the isotopes, so
// the block is read twice: first the reactions, then activities, isotope
// yields, DECAYPRINT and the dose-rate requests.
#include <array>
#include <string>
#include <vector>

#include "casedata/block_frame.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/fixed_text.h"
#include "casedata/isotopes.h"
#include "casedata/reader_values.h"
#include "casedata/run_files.h"
#include "casedata/store.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

// Sets the error and returns false, so that a reader can report and stop with a single "return
// fail(...)".
bool fail(const std::string& text, const std::string& line, int column = 0) {
    set_error(text, line, column);
    return false;
}

// A letter followed by letters and digits only.
bool isotope_name_ok(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Index of an isotope name, appending it when new (capacity doubled).
int isotope_index(const std::string& name) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    if (const int known = name_index(A.ISOTOPE_NAMES, P.N_ISOTOPES, name)) return known;
    const int capacity = A.ISOTOPE_NAMES.allocated() ? A.ISOTOPE_NAMES.size() : 0;
    // When every slot is taken, R_INA is called with twice the capacity (1 when there is none)
    // before the name goes into slot N_ISOTOPES+1.
    if (P.N_ISOTOPES >= capacity) R_INA(std::max(1, 2 * capacity));
    ++P.N_ISOTOPES;
    A.ISOTOPE_NAMES(P.N_ISOTOPES) = name;
    return P.N_ISOTOPES;
}

// The letter picks row 1 to 4 of the per-type arrays (GIS_VALUES, DOSE_FLAGS, ISO_DOSE_RATES); any
// other letter gives 0, and the callers refuse 0.
int radiation_type(char letter) {
    switch (letter) {
        case 'A': case 'a': return 1;
        case 'B': case 'b': return 2;
        case 'G': case 'g': return 3;
        case 'N': case 'n': return 4;
        default: return 0;
    }
}

// One "NRn:mother=daughter;specifier" line; false with the error set.
bool read_nuclear_reaction(const std::string& line, std::vector<int>& numbers) {
    CaseArrays& A = CASE_ARRAYS;
    const int colon = index_of(line, ":");
    if (colon == 0) return fail("MISSING : IN NR....:", line);
    int ierr = 0;
    // The ident number stands between "NR" and the colon: "NR12:..." gives 12. The line is stored
    // at k, its place in reading order, and not at its number.
    const int number = INTVALUE(sub(line, 3, colon - 1), MODE_POSITIVE, ierr);
    if (ierr != 0) return fail("BAD OR MISSING IDENT-NO. IN NR....:", line);
    for (int n : numbers)
        if (n == number) return fail("DUPLICATE IDENT-NO. IN NR....:", line);
    numbers.push_back(number);
    const int k = static_cast<int>(numbers.size());
    slot(A.NUCREAC_LINES, k) = line;

    const std::string rest = sub_from(line, colon + 1);
    const size_t eq = rest.find('=');
    const std::string mother = rest.substr(0, eq);
    if (eq == std::string::npos || !isotope_name_ok(mother)) return fail("INVALID ISOTOPE NAME:", rest);
    const std::string after = rest.substr(eq + 1);
    const size_t semi = after.find(';');
    // With no ";" the whole rest is the daughter, and the specifier stays empty.
    const std::string daughter = after.substr(0, semi);
    if (!isotope_name_ok(daughter)) return fail("INVALID ISOTOPE NAME:", after);
    // Row 1 holds the mother isotope and row 2 the daughter, as indices into ISOTOPE_NAMES.
    A.NR_ISOTOPES(1, k) = isotope_index(mother);
    A.NR_ISOTOPES(2, k) = isotope_index(daughter);

    // A reaction needs its decay constant: without K= it would be undefined.
    const std::string specifier = semi == std::string::npos ? std::string() : after.substr(semi + 1);
    double rate = 0.0;
    std::array<double, 4> params{};
    ISOPAR(specifier, rate, params);
    if (error_pending()) return false;
    // The negated test also refuses a rate that is NaN.
    if (!(rate > 0)) return fail("BAD NUCLEAR REACTION SPECIFIER:", specifier);
    A.NR_LAMBDA(k) = rate;
    for (int t = 1; t <= 4; ++t) A.NR_PARAMS(t, k) = params[t - 1];
    return true;
}

bool read_activity(const std::string& line, int& stored) {
    CaseArrays& A = CASE_ARRAYS;
    if (index_of(line, ")=") == 0) return fail("ISOTOPE ERROR: )= EXPECTED IN:", line);
    // The key is the text before the first "=", so a second line for the same ACTIVITY(...) is an
    // error and does not replace the first.
    const std::string key = line.substr(0, line.find('='));
    for (int i = 1; i <= stored; ++i)
        if (A.ISOT_LINES(i).substr(0, A.ISOT_LINES(i).find('=')) == key)
            return fail("ISOTOPE ERROR: REPEATED INPUT:", line);
    ++stored;
    slot(A.ISOT_LINES, stored) = line;
    return true;
}

bool read_isotope_yield(const std::string& line, int& items) {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    // A line such as "GA(X)=value": the letter at index 1 gives the radiation type, and the
    // species name runs from column 4 to just before ")=".
    const int type = line.size() > 1 ? radiation_type(line[1]) : 0;
    if (type == 0) return fail("ISOTOPE ERROR: IMPROPER COMMAND:", line, 2);
    const int p = index_of(line, ")=");
    if (p == 0) return fail("ISOTOPE ERROR: )= EXPECTED IN:", line, 4);
    const std::string name = sub(line, 4, p - 1);
    const int s = name_index(A.SPECIES_NAMES, P.N_SPECIES, name);
    if (s == 0) return fail("ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:", line, 4);
    YieldValue& y = A.GIS_VALUES(type, s);
    const int value_column = p + 2;
    // RP -1 marks a species and type that has not been given yet, so any other value means a
    // second line for the same pair.
    if (y.RP != -1) return fail("ISOTOPE ERROR: REPEATED INPUT:", line, value_column);
    const std::string value = sub_from(line, value_column);
    // A "<name" value points to a refreshable parameter: only RP gets its index, and no item is
    // appended.
    if (!value.empty() && value[0] == '<') {
        const int r = name_index(A.REFR_NAMES, P.N_REFRESHABLES, value.substr(1));
        if (r == 0)
            return fail("ISOTOPE ERROR: G-VALUE EQUAL TO UNKNOWN RP:", line, value_column);
        y.RP = r;
        return true;
    }
    int ierr = 0;
    const double v = DECIMAL(value, MODE_ANY, ierr);
    if (ierr != 0) return fail("ISOTOPE ERROR: INVALID NUMBER:", line, value_column);
    y.RP = 0;
    y.VALUE = v;
    ++items;
    // Only numeric yields become items, stored with the line's text through ")" (for example
    // "GA(X)") and the value.
    slot(A.GIS_NAMES, items) = line.substr(0, p);
    slot(A.GIS_ITEM_VALUES, items) = y;
    return true;
}

bool read_dose_rates(const std::string& line) {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    // "DOSERATE" takes eight characters, so the letter that follows it stands at index 8.
    const int type = line.size() > 8 ? radiation_type(line[8]) : 0;
    if (type == 0) return fail("ISOTOPE ERROR: DOSERATE RADIATION TYPE:", line);
    std::vector<std::string> names;
    std::vector<int> columns;
    SPECLIST(line, names, columns);
    // More names than isotopes are refused before any name is looked up.
    if (error_pending() || static_cast<int>(names.size()) > P.N_ISOTOPES)
        return fail("ISOTOPE ERROR: IMPROPER COMMAND:", line);
    for (const std::string& name : names) {
        const int i = name_index(A.ISOTOPE_NAMES, P.N_ISOTOPES, name);
        if (i == 0) return fail("ISOTOPE ERROR: IMPROPER COMMAND:", line);
        // DOSE_FLAGS starts all false, so a flag that is already set means the same isotope and
        // type were asked for twice.
        if (A.DOSE_FLAGS(type, i)) return fail("DUPLICATE SELECTED DOSE RATE:", line);
        A.DOSE_FLAGS(type, i) = true;
    }
    return true;
}

bool second_pass() {
    CaseParameters& P = CASE_PARAMETERS;
    int activities = 0, items = 0;
    std::string line;
    bool ok = true;
    // The loop stops at the first failed line, but the counts reached so far are still stored
    // below.
    while (ok && next_block_line(line)) {
        if (CEQUAL(line, "ACTIVITY(")) {
            ok = read_activity(line, activities);
            P.N_INITIAL_ACTIVITIES = activities;
        } else if (CEQUAL(line, "G")) {
            ok = read_isotope_yield(line, items);
        } else if (CEQUAL(line, "DECAYPRINT")) {
            if (refuse_flag_value(line, "DECAYPRINT")) return false;
            if (P.DECAYPRINT) return fail("ISOTOPE ERROR: REPEATED INPUT:", line);
            P.DECAYPRINT = true;
        } else if (CEQUAL(line, "DOSERATE")) {
            ok = read_dose_rates(line);
        } else if (!CEQUAL(line, "NR")) {
            return fail("ISOTOPE ERROR: IMPROPER COMMAND:", line);
        }
    }
    P.N_INITIAL_ACTIVITIES = activities;
    P.N_ACTIVITY_LINES = activities;
    P.N_ISOTOPE_YIELDS = items;
    return ok;
}

}  // namespace

void DATAISOT() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    // GIS_VALUES is sized by species before the block is searched, so it exists even for a case
    // without the block.
    A.GIS_VALUES.allocate(1, 4, 1, P.N_SPECIES);
    // The input is rewound and PRESCANN runs first; the counts used below to size the arrays are
    // read only after it.
    RUN_FILES.input.rewind();
    PRESCANN();
    P.DECAYPRINT = false;
    P.N_INITIAL_ACTIVITIES = 0;

    if (find_block()) {
        A.ISOT_LINES.allocate(1, P.N_ACTIVITY_LINES);
        A.NUCREAC_LINES.allocate(1, P.N_NUCLEAR_REACTIONS);
        A.NR_ISOTOPES.allocate(1, 2, 1, P.N_NUCLEAR_REACTIONS);
        A.NR_LAMBDA.allocate(1, P.N_NUCLEAR_REACTIONS);
        A.NR_PARAMS.allocate(1, 4, 1, P.N_NUCLEAR_REACTIONS);
        A.GIS_NAMES.allocate(1, P.N_ISOTOPE_YIELDS);
        A.GIS_ITEM_VALUES.allocate(1, P.N_ISOTOPE_YIELDS);

        std::vector<int> numbers;
        std::string line;
        while (next_block_line(line)) {
            // The first pass reads only NR lines, since the reactions define the isotopes the
            // other commands refer to.
            if (!CEQUAL(line, "NR")) continue;
            // When there are more reactions than counted, the per-reaction arrays grow by one
            // column and the earlier columns are copied over.
            if (static_cast<int>(numbers.size()) >= A.NR_LAMBDA.size()) {
                // More reactions than counted: grow the per-reaction arrays.
                const int n = static_cast<int>(numbers.size()) + 1;
                FArray2<int> isotopes = std::move(A.NR_ISOTOPES);
                FArray2<double> params = std::move(A.NR_PARAMS);
                A.NR_ISOTOPES.allocate(1, 2, 1, n);
                A.NR_PARAMS.allocate(1, 4, 1, n);
                for (int k = 1; k < n; ++k) {
                    for (int j = 1; j <= 2; ++j) A.NR_ISOTOPES(j, k) = isotopes(j, k);
                    for (int t = 1; t <= 4; ++t) A.NR_PARAMS(t, k) = params(t, k);
                }
                A.NR_LAMBDA.resize_keep(n);
            }
            if (!read_nuclear_reaction(line, numbers)) return;
            P.N_NUCLEAR_REACTIONS = static_cast<int>(numbers.size());
        }
        P.N_NUCLEAR_REACTIONS = static_cast<int>(numbers.size());
        // The number of isotopes is known only after the first pass, so the per-isotope arrays are
        // sized here.
        A.ISO_DOSE_RATES.allocate(1, 4, 1, P.N_ISOTOPES);
        A.DOSE_FLAGS.allocate(1, 4, 1, P.N_ISOTOPES, Logical(false));
        // Searching for the block again starts the second pass at its first line.
        find_block();
        if (!second_pass()) return;
    } else {
        P.N_NUCLEAR_REACTIONS = 0;
        P.N_ACTIVITY_LINES = 0;
        P.N_ISOTOPE_YIELDS = 0;
    }
    // Without reactions nothing more is set up, and ISOTOPES_PRESENT keeps its value.
    if (P.N_NUCLEAR_REACTIONS <= 0) return;

    P.ISOTOPES_PRESENT = true;
    A.ISO_DOSE_RATES.fill(0.0);
    // Each isotope gets the sum, per type, of the parameters of the reactions it is mother of:
    // parameters 0.5 and 0.25 under type 1 in two reactions from isotope 1 give 0.75.
    for (int k = 1; k <= P.N_NUCLEAR_REACTIONS; ++k)
        for (int t = 1; t <= 4; ++t) A.ISO_DOSE_RATES(t, A.NR_ISOTOPES(1, k)) += A.NR_PARAMS(t, k);
    R_INA(P.N_ISOTOPES);
    // A pending error after each step stops the steps that follow.
    STOREACT();
    if (error_pending()) return;
    ISOSETUP();
    if (error_pending()) return;
    ISOGRAPH();
}

}  // namespace velkaspor
