// Readers of the identification, symbolic constants, tabular data,
// refreshable parameters and start concentrations, and STORECON.
#include <string>
#include <vector>

#include "casedata/block_frame.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/store.h"
#include "casedata/text_helpers.h"

namespace velkaspor {

void DATAIDEN() {
    CaseArrays& A = CASE_ARRAYS;
    std::vector<std::string> lines;
    if (find_block()) {
        std::string raw;
        while (RUN_FILES.input.read_line(raw)) {
            const std::string c = COMPRESS(raw);
            if (!c.empty() && c[0] == '$') break;
            lines.push_back(rtrim(raw));
        }
    }
    const int n = static_cast<int>(lines.size());
    CASE_PARAMETERS.N_IDENT_LINES = n;
    A.IDENT_LINES.allocate(1, n);
    for (int i = 1; i <= n; ++i) {
        A.IDENT_LINES(i) = lines[i - 1];
        RUN_FILES.report.record(" " + lines[i - 1]);
    }
}

namespace {

// A "<name=..." or "#name=..." line: the name after the prefix character,
// checked by the name rules; empty when it is not a valid name.
std::string prefixed_name(const std::string& line) {
    int n = 0, ierr = 0;
    SPECNAME(std::string_view(line).substr(1), "=", n, ierr);
    return ierr == 0 ? line.substr(1, n) : std::string();
}

}  // namespace

void DATASYMB() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    if (!find_block()) {
        P.N_SYMBOLIC_CONSTANTS = 0;
        return;
    }
    A.SYMB_NAMES.allocate(1, P.N_SYMBOLIC_CONSTANTS);
    A.SYMB_VALUES.allocate(1, P.N_SYMBOLIC_CONSTANTS);
    int j = 0;
    std::string line;
    while (next_block_line(line)) {
        if (line[0] != '#') return set_error("UNDEFINED OR MISPLACED COMMAND:", line);
        const std::string name = prefixed_name(line);
        if (name.empty()) return set_error("BAD SYNTAX FOR SYMBOLIC CONSTANT:", line);
        ++j;
        slot(A.SYMB_NAMES, j) = name;
        if (name_index(A.SYMB_NAMES, j - 1, name) > 0) return set_error("DUPLICATE COMMAND:", line);
        int ierr = 0;
        slot(A.SYMB_VALUES, j) = DECIMAL(line.substr(name.size() + 2), MODE_ANY, ierr);
        if (ierr != 0) return set_error("INVALID NUMBER:", line);
        P.N_SYMBOLIC_CONSTANTS = j;
    }
    P.N_SYMBOLIC_CONSTANTS = j;
}

void DATATABU() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    std::vector<std::string> lines;
    if (find_block()) {
        std::string raw;
        while (RUN_FILES.input.read_line(raw)) {
            // A header ends the tables only from column 1; "$ENDDATA" ends
            // them wherever it stands, so the last block never runs on to
            // the end of the file.
            if (!raw.empty() && raw[0] == '$') break;
            if (CEQUAL(COMPRESS(raw), "$ENDDATA")) break;
            if (COMPRESS(raw).empty()) continue;
            lines.push_back(rtrim(raw));
        }
    }
    const int n = static_cast<int>(lines.size());
    P.N_TABLE_LINES = n;
    A.TABLE_LINES.allocate(1, n);
    for (int i = 1; i <= n; ++i) A.TABLE_LINES(i) = lines[i - 1];

    // Comment lines are kept with the tables but take no part in the check:
    // the case writer puts the block's comments above the first header.
    bool first = true;
    for (int i = 1; i <= n; ++i) {
        const std::string c = COMPRESS(A.TABLE_LINES(i));
        if (c[0] == '!' || c[0] == '*') continue;
        const bool header = CEQUAL(c, "TABLE");
        const bool known = CEQUAL(c, "TABLETEMPRE") || CEQUAL(c, "TABLETIMETEMP");
        if ((first && !header) || (header && !known))
            return set_error("BAD OR MISPLACED RECORD IN TABULAR DATA BLOCK", A.TABLE_LINES(i));
        first = false;
    }
}

void DATAREFR() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.REFR_NAMES.allocate(1, P.N_REFRESHABLES);
    A.REFR_EXPR.allocate(1, P.N_REFRESHABLES);
    A.REFR_VALUES.allocate(1, P.N_REFRESHABLES);
    // Only the parameters of the block count here; the ionic-strength
    // parameters are added by the miscellaneous reader when it meets IONIC.
    int j = 0;
    if (find_block()) {
        std::string line;
        while (next_block_line(line)) {
            if (line[0] != '<') return set_error("UNDEFINED OR MISPLACED COMMAND:", line);
            const std::string name = prefixed_name(line);
            if (name.empty()) return set_error("BAD SYNTAX FOR RP NAME:", line);
            ++j;
            slot(A.REFR_NAMES, j) = name;
            slot(A.REFR_VALUES, j) = 0.0;
            if (name_index(A.REFR_NAMES, j - 1, name) > 0) return set_error("DUPLICATE COMMAND:", line);
            STOE(line.substr(name.size() + 2), slot(A.REFR_EXPR, j));
            P.N_REFRESHABLES = j;
        }
    }
    P.N_REFRESHABLES = j;
}

void DATACONC() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.CONC_LINES.allocate(1, P.N_START_CONCENTRATIONS);
    int stored = 0;
    if (find_block()) {
        std::string line;
        while (next_block_line(line)) {
            if (!CEQUAL(line, "CON(")) return set_error("UNDEFINED OR MISPLACED COMMAND:", line);
            if (index_of(line, ")=") == 0) return set_error(")= EXPECTED IN:", line);
            // The key is the parenthesised species: a later
            // line for the same species replaces the earlier one.
            const std::string key = conc_species_key(line);
            int target = stored + 1;
            for (int k = 1; k <= stored; ++k) {
                if (conc_species_key(A.CONC_LINES(k)) == key) {
                    target = k;
                    break;
                }
            }
            slot(A.CONC_LINES, target) = line;
            if (target > stored) stored = target;
        }
    }
    P.N_START_CONCENTRATIONS = stored;
}

void STORECON() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.START_CONC.allocate(1, P.N_SPECIES);
    A.START_CONC.fill(0.0);
    for (int i = 1; i <= P.N_START_CONCENTRATIONS; ++i) {
        const std::string& line = A.CONC_LINES(i);
        const int p = index_of(line, ")=");
        const std::string name = sub(line, 5, p - 1);
        const std::string value_text = sub_from(line, p + 2);
        double value = 0.0;
        if (!value_text.empty() && value_text[0] == '#') {
            const std::string symbol = value_text.substr(1);
            const int k = name_index(A.SYMB_NAMES, P.N_SYMBOLIC_CONSTANTS, symbol);
            if (k == 0)
                return set_error("CON-VALUE ERROR: UNKNOWN SYMBOLIC CONSTANT IN:", line);
            value = A.SYMB_VALUES(k);
        } else {
            int ierr = 0;
            value = DECIMAL(value_text, MODE_ANY, ierr);
            if (ierr != 0) return set_error("CON-VALUE ERROR: INVALID NUMBER IN:", line);
        }
        const int s = name_index(A.SPECIES_NAMES, P.N_SPECIES, name);
        if (s == 0) return set_error("CON-VALUE ERROR: UNKNOWN SPECIES:", line);
        A.START_CONC(s) = value;
    }
}

}  // namespace velkaspor
