// The isotope block of the save file: the case's isotope block carried to
// the end time of the run, so that a later run continues the decay.
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "output/isotope_results.h"
#include "output/report_text.h"

namespace velkaspor {
namespace {

constexpr char TYPE_LETTERS[] = "ABGN";

void write(const std::string& record) { RUN_FILES.save.record(rtrim(record)); }

// Reads up to the header of the isotope block and copies it; false when the
// file has none.
bool copy_block_header() {
    InputChannel& in = RUN_FILES.input;
    in.rewind();
    std::string raw;
    while (in.read_line(raw)) {
        const std::string line = COMPRESS(raw);
        if (CEQUAL(line, "$ENDDATA")) return false;
        if (CEQUAL(line, "$ISOTOPE")) {
            write(raw);
            return true;
        }
    }
    return false;
}

// How far the isotope's activity has decayed over the run: end over start,
// 0 for an isotope that started with nothing (its dose values had no effect
// in this run, and a ratio of 0 keeps it so).
double decay_ratio(int i) {
    const CaseArrays& A = CASE_ARRAYS;
    const double start = A.ISO_RUN_START_ACTIVITY(i);
    return start > 0.0 ? A.ISO_RUN_END_ACTIVITY(i) / start : 0.0;
}

// 1-based position of the value of the dose key "D<letter>=" among the items
// of the specifier (the text after the first ";"), 0 when the line has none.
// Only an item start counts: the key letters may also end an isotope name
// ("XDA=Y" is a mother and its daughter, not a dose value).
int dose_value_position(const std::string& line, char letter) {
    std::string caps = line;
    CAPS(caps);
    const std::string key = std::string("D") + letter + "=";
    const size_t semi = caps.find(';');
    if (semi == std::string::npos) return 0;
    for (size_t p = semi + 1; p + key.size() <= caps.size(); ++p) {
        const char before = caps[p - 1];
        if ((before == ';' || before == ',') && caps.compare(p, key.size(), key) == 0)
            return static_cast<int>(p + key.size()) + 1;
    }
    return 0;
}

// The dose values of reaction K scaled by the decay of its mother; the rest
// of the line (its letter case, its "K=" value) is kept.
std::string scaled_reaction(std::string line, int k) {
    const CaseArrays& A = CASE_ARRAYS;
    const double ratio = decay_ratio(A.NR_ISOTOPES(1, k));
    for (int r = 1; r <= 4; ++r) {
        const double p = A.NR_PARAMS(r, k);
        if (p == 0.0) continue;
        const int start = dose_value_position(line, TYPE_LETTERS[r - 1]);
        if (start == 0) continue;
        size_t end = line.find_first_of(", ", static_cast<size_t>(start - 1));
        if (end == std::string::npos) end = line.size();
        line.replace(static_cast<size_t>(start - 1), end - static_cast<size_t>(start - 1), file_ES(p * ratio, 15, 8));
    }
    SPACING(line, ";,");
    return line;
}

int reaction_of_line(const std::string& line) {
    const CaseArrays& A = CASE_ARRAYS;
    for (int k = 1; k <= CASE_PARAMETERS.N_NUCLEAR_REACTIONS; ++k)
        if (A.NUCREAC_LINES(k) == line) return k;
    return 0;
}

int isotope_of_activity_line(const std::string& line) {
    const CaseArrays& A = CASE_ARRAYS;
    const int p = index_of(line, ")=");
    if (p == 0) return 0;
    const std::string name = sub(line, 10, p - 1);
    for (int i = 1; i <= CASE_PARAMETERS.N_ISOTOPES; ++i)
        if (A.ISOTOPE_NAMES(i) == name) return i;
    return 0;
}

std::string activity_line(int i) {
    return "ACTIVITY(" + CASE_ARRAYS.ISOTOPE_NAMES(i) + ") =" + file_ES(CASE_ARRAYS.ISO_RUN_END_ACTIVITY(i), 15, 8);
}

// Isotopes that grew in from their mothers without an ACTIVITY line of their
// own: without a line they would restart empty and their inventory (and
// what their daughters get from it) would be lost.
void write_grown_in_activities(const std::vector<bool>& has_line) {
    for (int i = 1; i <= CASE_PARAMETERS.N_ISOTOPES; ++i)
        if (!has_line[static_cast<size_t>(i)] && CASE_ARRAYS.ISO_RUN_END_ACTIVITY(i) > 0.0)
            write(activity_line(i));
}

}  // namespace

void SPACING(std::string& str, std::string_view set) {
    for (size_t i = 0; i + 1 < str.size(); ++i)
        if (set.find(str[i]) != std::string_view::npos && str[i + 1] != ' ') str.insert(i + 1, 1, ' ');
}

void ISOSAVE() {
    if (!copy_block_header()) return;
    std::vector<bool> has_line(static_cast<size_t>(CASE_PARAMETERS.N_ISOTOPES) + 1, false);
    InputChannel& in = RUN_FILES.input;
    std::string raw;
    while (in.read_line(raw)) {
        const std::string line = HEAD(COMPRESS(raw), 0, "!");
        if (!line.empty() && line[0] == '$') break;
        const int k = CEQUAL(line, "NR") ? reaction_of_line(line) : 0;
        const int i = CEQUAL(line, "ACTIVITY(") ? isotope_of_activity_line(line) : 0;
        if (k > 0) {
            write(scaled_reaction(line, k));
        } else if (i > 0) {
            has_line[static_cast<size_t>(i)] = true;
            write(activity_line(i));
        } else {
            write(raw);
        }
    }
    write_grown_in_activities(has_line);
}

}  // namespace velkaspor
