// Reader of the miscellaneous block, the balance verdict of the reaction
// system, and the heat capacities resolved per species.
#include <cmath>
#include <string>
#include <vector>

#include "casedata/block_frame.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/charge_balance.h"
#include "casedata/fixed_text.h"
#include "casedata/reader_values.h"
#include "casedata/run_files.h"
#include "casedata/store.h"
#include "casedata/text_helpers.h"
#include "casedata/value_rules.h"

namespace velkaspor {
namespace {

// Every error raised in this block is reported at the run's fixed error column, not at a count of
// consumed characters.
int column() { return CASE_PARAMETERS.RUN_ERROR_COLUMN; }

void undefined(const std::string& line) { set_error("UNDEFINED OR MISPLACED COMMAND:", line, column()); }

// With a heat of reaction the temperature is a variable of the system,
// integrated from its start value; a temperature programme cannot set it as
// well, and its start would be 0 K. The first reaction with Q= is named.
void refuse_programme_with_heat_balance() {
    // Called only when REACTION_HEAT is set, which a nonzero Q= sets. The scan stops at the first
    // reaction with a nonzero Q, or at N_REACTIONS; with Q = 0, 0, 5 over three reactions, r ends
    // at 3.
    const CaseArrays& A = CASE_ARRAYS;
    int r = 1;
    while (r < CASE_PARAMETERS.N_REACTIONS && A.REACTION_Q(r) == 0) ++r;
    set_error("TABLE TIME TEMP CONFLICTS WITH THE HEAT OF REACTION IN:", A.REACTION_LINES(r), column());
}

}  // namespace

void DATAMISC() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    // Cleared first, so a block without UNBAL, or no block at all, leaves the unbalanced system
    // refused.
    P.UNBAL = false;
    bool dose_unit_read = false;
    if (find_block()) {
        // Sized from the current N_HEAT_CAPACITIES; `stored` then counts the lines actually kept,
        // and that count replaces it.
        A.HCV_LINES.allocate(1, P.N_HEAT_CAPACITIES);
        int stored = 0;
        std::string line;
        while (next_block_line(line)) {
            if (CEQUAL(line, "CONVERT=")) {
                const std::string value = line.substr(8);
                // "CONVERT=<name" only records the name and leaves CONVERT at 0, so the default at
                // the end still applies to it.
                if (!value.empty() && value[0] == '<') {
                    if (value.size() == 1) return set_error("RP CONVERT NAME CANNOT BE BLANK:", line, column());
                    RUN_STRINGS.CONVERT_RP_NAME = value.substr(1);
                } else if (refuse_repetition(P.CONVERT > 0, line) ||
                           !read_number(line, 8, MODE_POSITIVE, P.CONVERT)) {
                    return;
                }
            } else if (CEQUAL(line, "DOSEUNIT=")) {
                if (refuse_repetition(dose_unit_read, line)) return;
                // Only the first character after "DOSEUNIT=" counts, so "GY" reads as "G". An
                // empty tail gives an empty unit and is refused as undefined.
                std::string unit = line.substr(9, 1);
                CAPS(unit);
                if (unit != "G" && unit != "K") return undefined(line);
                P.DOSE_IN_GY = unit == "G";
                dose_unit_read = true;
            } else if (CEQUAL(line, "HCV(")) {
                if (!store_species_line(line, A.HCV_LINES, stored)) return;
                P.N_HEAT_CAPACITIES = stored;
            } else if (CEQUAL(line, "IONIC")) {
                if (refuse_flag_value(line, "IONIC") || refuse_repetition(P.IONIC, line)) return;
                P.IONIC = true;
                // Each species other than H2O adds twice its trimmed name length plus 4; a
                // five-character name adds 14.
                for (int s = 1; s <= P.N_CHEM_SPECIES; ++s)
                    if (A.SPECIES_NAMES(s) != "H2O")
                        P.IONIC_EXPR_LENGTH += 2 * len_trim(A.SPECIES_NAMES(s)) + 4;
                // The three ionic-strength parameters follow the case's own.
                P.N_REFRESHABLES += 3;
                // These are the three slots just added: with N_REFRESHABLES at 4 before, slots 5
                // to 7 are cleared.
                for (int k = P.N_REFRESHABLES - 2; k <= P.N_REFRESHABLES; ++k) {
                    slot(A.REFR_NAMES, k).clear();
                    slot(A.REFR_EXPR, k) = ExpressionRecord{};
                    slot(A.REFR_VALUES, k) = 0.0;
                }
                IONICAUX();
                if (error_pending()) return;
            } else if (CEQUAL(line, "MAXCON(")) {
                if (refuse_repetition(P.N_MAXCON > 0, line) || !read_list(line, A.MAXCON_LINES, P.N_MAXCON)) return;
            } else if (CEQUAL(line, "NEGTEST")) {
                if (refuse_flag_value(line, "NEGTEST") || refuse_repetition(P.NEGTEST, line)) return;
                P.NEGTEST = true;
            } else if (CEQUAL(line, "R=")) {
                if (refuse_repetition(P.R > 0, line) || !read_number(line, 2, MODE_POSITIVE, P.R)) return;
            } else if (CEQUAL(line, "TABLETIMETEMP")) {
                if (refuse_flag_value(line, "TABLETIMETEMP") || refuse_repetition(P.TABLETIMETEMP, line)) return;
                // TEMP= and TABLETIMETEMP exclude each other whichever comes first, and a heat
                // balance also forbids the table.
                if (P.TEMP > 0) return set_error("TEMP SETTING CONFLICTS WITH TABLE TIME TEMP", line, column());
                if (P.REACTION_HEAT) return refuse_programme_with_heat_balance();
                P.TABLETIMETEMP = true;
            } else if (CEQUAL(line, "TEMP=")) {
                if (refuse_repetition(P.TEMP > 0, line)) return;
                if (P.TABLETIMETEMP) return set_error("TEMP SETTING CONFLICTS WITH TABLE TIME TEMP", line, column());
                if (!read_number(line, 5, MODE_POSITIVE, P.TEMP)) return;
            } else if (CEQUAL(line, "UNBAL")) {
                if (refuse_flag_value(line, "UNBAL") || refuse_repetition(P.UNBAL, line)) return;
                P.UNBAL = true;
            } else {
                return undefined(line);
            }
        }
        // Also runs after a block without HCV lines, setting the count to 0 rather than leaving
        // the allocation size.
        P.N_HEAT_CAPACITIES = stored;
    } else {
        P.N_HEAT_CAPACITIES = 0;
    }

    // Applies whenever no positive CONVERT= was read; the constant is chosen by the dose unit.
    if (P.CONVERT == 0) P.CONVERT = P.DOSE_IN_GY ? 1.0364268652044064e-07 : 1.0364268652044063e-06;
    // Every activation energy given, negative ones too, needs the gas constant.
    if (P.R == 0) {
        for (int r = 1; r <= P.N_REACTIONS; ++r) {
            if (A.REACTION_EA(r) != 0) {
                P.R = 8.314472;
                break;
            }
        }
    }
    OutputChannel& report = RUN_FILES.report;
    report.blank_line();
    // Both report lines are written before any error, so the report shows the verdict even when
    // continuation is refused.
    report.record(P.UNBAL ? " UNBALANCED REACTION SYSTEM ALLOWED" : " UNBALANCED REACTION SYSTEM NOT ALLOWED");
    if (P.SYSTEM_BALANCED) {
        report.record(" STATUS OF REACTION SYSTEM: BALANCED");
    } else {
        report.record(" STATUS OF REACTION SYSTEM: UNBALANCED");
        // An unbalanced system is an error only without UNBAL; SYSTEM_BALANCED comes from the
        // balance check in DATACHEM.
        if (!P.UNBAL) set_error("STOICHIOMETRIC BALANCE FAILURE", " - CONTINUATION IS NOT ALLOWED", column());
    }
}

void STOREHCV() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    // Covers every chemical species, with 0 for a species given no HCV line.
    A.HEAT_CAPACITY.allocate(1, P.N_CHEM_SPECIES);
    A.HEAT_CAPACITY.fill(0.0);
    for (int i = 1; i <= P.N_HEAT_CAPACITIES; ++i) {
        const std::string& line = A.HCV_LINES(i);
        // "HCV(" takes four characters, so the name runs from column 5 to just before ")=". For
        // "HCV(OH)=2.5", p is 7, the name is "OH", and the value is read from column 9.
        const int p = index_of(line, ")=");
        const std::string name = sub(line, 5, p - 1);
        const int s = name_index(A.SPECIES_NAMES, P.N_CHEM_SPECIES, name);
        if (s == 0) return set_error("HCV-ERROR: UNKNOWN SPECIES:", line, column());
        double v = 0.0;
        switch (heat_capacity_fault(sub_from(line, p + 2), v)) {
            case ValueFault::NONE: break;
            case ValueFault::NEGATIVE: return set_error("HCV-ERROR: NEGATIVE HEAT CAPACITY IN:", line, column());
            default: return set_error("HCV-ERROR: INVALID NUMBER IN:", line, column());
        }
        // A later line for the same species overwrites an earlier one.
        A.HEAT_CAPACITY(s) = v;
    }
}

}  // namespace velkaspor
