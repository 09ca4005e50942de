// The isotope data as the isotope block reader hands it over: the prescan of
// the counts, the nuclear reaction specifier and the start activities.
#include <algorithm>
#include <array>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/isotopes.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

bool is_isotope_yield(const std::string& line) {
    return CEQUAL(line, "GA(") || CEQUAL(line, "GB(") || CEQUAL(line, "GG(") || CEQUAL(line, "GN(");
}

// Index of the specifier key: 0 "K", 1..4 "DA", "DB", "DG", "DN"; -1 other.
int specifier_key(const std::string& key) {
    // A key's position here is the index ISOPAR acts on: 0 sets the rate, 1 to 4 fill params[key -
    // 1], so "DG" gives 3 and lands in params[2].
    static constexpr std::array<const char*, 5> KEYS = {"K", "DA", "DB", "DG", "DN"};
    for (size_t k = 0; k < KEYS.size(); ++k)
        if (key == KEYS[k]) return static_cast<int>(k);
    return -1;
}

// First isotope with exactly this name, 0 when none.
int isotope_index(const std::string& name) {
    const FArray<std::string>& names = CASE_ARRAYS.ISOTOPE_NAMES;
    // Stops at N_ISOTOPES or at the end of ISOTOPE_NAMES, whichever comes first, so a short names
    // array gives 0 instead of reading past its end.
    for (int i = 1; i <= CASE_PARAMETERS.N_ISOTOPES && names.in_range(i); ++i)
        if (names(i) == name) return i;
    return 0;
}

// Reads the activity line into ISO_START_ACTIVITY; false after an error.
bool store_activity(const std::string& line) {
    const int p = index_of(line, ")=");
    // With p of 10 or less no name is cut out, and the lookup below reports the line.
    const std::string name = p > 10 ? line.substr(9, static_cast<size_t>(p - 10)) : std::string();
    const int iso = isotope_index(name);
    if (iso == 0) {
        set_error("INITIAL ACTIVITY, UNKNOWN ISOTOPE:", line);
        return false;
    }
    int ierr = 0;
    // The value is the text after ")=", which starts two characters past p.
    const double value = DECIMAL(sub_from(line, p + 2), MODE_ANY, ierr);
    if (ierr != 0) {
        set_error("INVALID ACTIVITY DATA IN:", line);
        return false;
    }
    // A later line for the same isotope overwrites an earlier one.
    CASE_ARRAYS.ISO_START_ACTIVITY(iso) = value;
    return true;
}

// Radiating means at least one of the isotope's four dose rates is positive; entries outside the
// array count as zero.
bool radiates(int iso) {
    const FArray2<double>& rates = CASE_ARRAYS.ISO_DOSE_RATES;
    for (int r = 1; r <= 4; ++r)
        if (rates.in_range(r, iso) && rates(r, iso) > 0.0) return true;
    return false;
}

}  // namespace

void PRESCANN() {
    CaseParameters& P = CASE_PARAMETERS;
    InputChannel& in = RUN_FILES.input;
    // The identification block is free text: nothing in it counts.
    bool skipping = false;
    std::string raw;
    while (in.read_line(raw)) {
        const std::string line = COMPRESS(raw);
        if (CEQUAL(line, "$ENDDATA")) break;
        if (!line.empty() && line[0] == '$') {
            // Every '$' line starts a new block, and only "$IDENTIF" turns skipping on, so the
            // next '$' line turns it off again.
            skipping = CEQUAL(line, "$IDENTIF");
            continue;
        }
        if (skipping) continue;
        if (CEQUAL(line, "ACTIVITY(")) ++P.N_ACTIVITY_LINES;
        const std::string command = HEAD(line, 0, "!");
        // Yields are counted on the command before any '!' comment, and a command holding '<' is
        // never counted.
        if (command.find('<') == std::string::npos && is_isotope_yield(command)) ++P.N_ISOTOPE_YIELDS;
        // "NRR" lines also pass the "NR" test, so they are excluded explicitly.
        if (CEQUAL(line, "NR") && !CEQUAL(line, "NRR")) ++P.N_NUCLEAR_REACTIONS;
    }
    // The allocating reader then reads the same lines from the top.
    in.rewind();
}

void ISOPAR(const std::string& text, double& rate, std::array<double, 4>& params) {
    // Keys that are not given keep their 0; rate is written only when "K=" is seen.
    params.fill(0.0);
    std::string rest = text;
    CAPS(rest);
    const auto bad = [&text] { set_error("BAD NUCLEAR REACTION SPECIFIER:", text); };
    // Each "key=value" pair is separated by a comma: "K=2,DA=1" has two '=' and one ','.
    if (NCHAR(rest, '=') != NCHAR(rest, ',') + 1) return bad();

    std::array<bool, 5> seen{};
    while (rest.find('=') != std::string::npos) {
        const size_t eq = rest.find('=');
        const int key = specifier_key(rtrim(rest.substr(0, eq)));
        // Unknown keys and a key given twice are both refused.
        if (key < 0 || seen[static_cast<size_t>(key)]) return bad();
        seen[static_cast<size_t>(key)] = true;
        const size_t comma = rest.find(',', eq + 1);
        const std::string value = rest.substr(eq + 1, comma == std::string::npos ? std::string::npos : comma - eq - 1);
        int ierr = 0;
        const double v = DECIMAL(value, MODE_ANY, ierr);
        if (ierr != 0) return bad();
        if (key == 0) {
            // The negated test also refuses NaN.
            if (!(v > 0.0)) return bad();
            rate = v;
        } else {
            params[static_cast<size_t>(key - 1)] = v;
        }
        // Without a further comma, rest becomes empty and the loop ends.
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    }
    // A reaction without a decay constant has nothing to decay with.
    if (!seen[0]) return bad();
}

void STOREACT() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.ISO_START_ACTIVITY.allocate(1, P.N_ISOTOPES);
    // Only lines that both exist in ISOT_LINES and fall within the counted activities are read;
    // none when the array was never allocated.
    const int lines = A.ISOT_LINES.allocated() ? std::min(P.N_INITIAL_ACTIVITIES, A.ISOT_LINES.ubound()) : 0;
    for (int l = 1; l <= lines; ++l)
        if (!store_activity(A.ISOT_LINES(l))) return;

    for (int i = 1; i <= P.N_ISOTOPES; ++i) {
        // An activity of exactly 0.0 counts as not given.
        if (radiates(i) && A.ISO_START_ACTIVITY(i) == 0.0) {
            const std::string name = A.ISOTOPE_NAMES.in_range(i) ? A.ISOTOPE_NAMES(i) : std::string();
            return set_error("ACTIVITY MUST BE GIVEN FOR ISOTOPE:", name);
        }
    }
}

}  // namespace velkaspor
