/*
 * Writes the report's problem statistics in three steps: counts of what the case holds, then
 * physical values, then the heat capacity, maximum-concentration and exchange-equation lists. Each
 * count line and each physical value is written only when its condition holds. Everything is read
 * from the thread's case parameters and arrays, plus RUN_STRINGS for a conversion parameter name
 * that has not been resolved yet.
 */
#include "output/report_statistics.h"

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "engine/expression_text.h"
#include "output/report_text.h"

namespace velkaspor {
namespace {

// The case of the thread that writes the report: each thread has its own,
// so the names are bound per thread.
thread_local const CaseParameters& P = CASE_PARAMETERS;
thread_local const CaseArrays& A = CASE_ARRAYS;

void count_if_any(std::string_view label, int count) {
    // Zero and negative counts are left out, so only what the case actually holds is listed.
    if (count > 0) report_record(count_line(label, count));
}

void write_counts() {
    count_if_any("NO. OF CHEMICAL REACTIONS", P.N_REACTIONS);
    count_if_any("NO. OF START CONCENTRATIONS", P.N_START_CONCENTRATIONS);
    count_if_any("NO. OF PLOT EXPRESSIONS", P.N_PLOT_EXPRESSIONS);
    count_if_any("NO. OF PLOT COMMANDS", P.N_PLOT_COMMANDS);
    count_if_any("NO. OF SSD COMMANDS", P.N_SSD_COMMANDS);
    count_if_any("NO. OF HEAT CAPACITY VALUES", P.N_HEAT_CAPACITIES);
    count_if_any("NO. OF MAXIMUM CONCENTRATIONS", P.N_MAXCON);
    count_if_any("NO. OF CHEMICAL SPECIES", P.N_CHEM_SPECIES);
    count_if_any("NO. OF DIFFERENTIAL EQUATIONS", P.N_EQUATIONS);
    count_if_any("NO. OF KINETIC TERMS IN DIF.EQS.", P.N_KINETIC_TERMS);
    count_if_any("NO. OF PRIMARY YIELDS", P.N_PRIMARY_YIELDS);
    count_if_any("NO. OF EXCHANGE EQUATIONS", P.N_EXCHANGE_EQUATIONS);
    // Derived count: with 12 species of which 9 are chemical, the line reads 3, and it is omitted
    // when the two counts are equal.
    count_if_any("NO. OF EXCHANGE SPECIES", P.N_SPECIES - P.N_CHEM_SPECIES);
    count_if_any("NO. OF SYMBOLIC CONSTANTS", P.N_SYMBOLIC_CONSTANTS);
    count_if_any("NO. OF REFRESHABLE PARAMETERS", P.N_REFRESHABLES);
    count_if_any("NO. OF NUCLEAR REACTIONS", P.N_NUCLEAR_REACTIONS);
    count_if_any("NO. OF ISOTOPES", P.N_ISOTOPES);
}

// The refreshable parameter that gives the conversion factor, or blank when
// the factor is a number. The statistics are written before the integration
// looks the name up, so until then the name as read stands for it.
std::string convert_parameter_name() {
    if (P.CONVERT_RP_INDEX > 0 && A.REFR_NAMES.in_range(P.CONVERT_RP_INDEX))
        return rtrim(A.REFR_NAMES(P.CONVERT_RP_INDEX));
    // Falls back to the name as read, dropping a leading "<": "<KCONV" becomes "KCONV", and an
    // unprefixed name is kept as it stands.
    const std::string& name = RUN_STRINGS.CONVERT_RP_NAME;
    return rtrim(!name.empty() && name[0] == '<' ? name.substr(1) : name);
}

void write_conversion_factor() {
    report_blank_lines();
    const std::string name = convert_parameter_name();
    // An empty name means the factor was given as a number, which is printed in ES13.6 instead of
    // a parameter reference.
    if (name.empty())
        report_record(" CONVERSION FACTOR C =" + edit::ES(P.CONVERT, 13, 6));
    else
        report_record(" CONVERSION FACTOR C = <" + name);
}

void write_physical_values() {
    // The temperature line is written only for temperature-dependent rates when neither
    // REACTION_HEAT nor TABLETIMETEMP is set.
    if (P.TEMP_DEPENDENT_RATES && !P.REACTION_HEAT && !P.TABLETIMETEMP) {
        report_blank_lines();
        report_record(" TEMPERATURE OF REACTION SYSTEM (K) =" + edit::ES(P.TEMP, 13, 6));
    }
    // The conversion factor is written only when pulses or isotopes are present.
    if (P.NRR > 0 || P.ISOTOPES_PRESENT) write_conversion_factor();
    // R is written only when it is positive.
    if (P.R > 0) {
        report_blank_lines();
        report_record(" GAS CONSTANT R =" + edit::ES(P.R, 13, 6));
    }
}

void write_lists() {
    if (P.N_HEAT_CAPACITIES > 0) {
        report_subheading(" SPECIFIC HEATS", 14, true);
        report_lines(A.HCV_LINES, P.N_HEAT_CAPACITIES);
    }
    if (P.N_MAXCON > 0) {
        report_subheading(" MAX-CONCENTRATION SPECIES", 25, true);
        for (int i = 1; i <= P.N_MAXCON; ++i)
            report_record(" MAXCON(" + rtrim(A.MAXCON_LINES(i)) + ")");
    }
    if (P.N_EXCHANGE_EQUATIONS > 0) {
        report_subheading(" EXCHANGE EQUATION SYSTEM", 24, true);
        for (int i = 1; i <= P.N_EXCHANGE_EQUATIONS; ++i) report_record(" " + ETOS(A.EXCH_EXPR(i)));
    }
}

}  // namespace

void PROBSTAT() {
    report_heading(2, 19, " PROBLEM STATISTICS ", 20);
    report_blank_lines();
    write_counts();
    write_physical_values();
    write_lists();
}

}  // namespace velkaspor
