// The save file of a run.
#include "output/save_file.h"

#include <algorithm>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "output/isotope_results.h"
#include "output/report_text.h"

namespace velkaspor {
namespace {

void write(const std::string& record) { RUN_FILES.save.record(rtrim(record)); }

// "*** " and the label over a row of dots, "=" in column 38, then VALUE.
std::string key_line(std::string_view label, const std::string& value) {
    std::string record = "*** " + std::string(33, '.');
    place(record, 5, label);
    place(record, 38, "=" + value);
    return record;
}

void write_key_numbers() {
    const CaseParameters& P = CASE_PARAMETERS;
    write("*** KEY NUMBERS FOR SIMULATION:");
    write(key_line("TIME AT BEGINNING OF SIMULATION", edit::ES_with_letter(P.TSTART, 13, 6)));
    write(key_line("TIME AT END OF SIMULATION", edit::ES_with_letter(P.TEND, 13, 6)));
    write(key_line("RELATIVE INTEGRATION TOLERANCE", edit::ES_with_letter(P.EPS, 13, 6)));
    if (!(P.NRR > 0 || P.ISOTOPES_PRESENT)) return;
    const std::string value = P.CONVERT_RP_INDEX == 0 ? edit::ES_with_letter(P.CONVERT, 13, 6)
                                                      : " <" + CASE_ARRAYS.REFR_NAMES(P.CONVERT_RP_INDEX);
    write(key_line("CONVERSION FACTOR C", value));
}

void write_head() {
    const CaseParameters& P = CASE_PARAMETERS;
    write("*** VELKASPOR SAVE FILE FOR MANUAL RESTART");
    write("*** " + RUN_STRINGS.RUN_CASE_NAME + pad(P.COMPUTATION_DATE, 18));
    // Written as built: a blank first identification line leaves "*** "
    // with its blank.
    if (P.N_IDENT_LINES > 0 && CASE_ARRAYS.IDENT_LINES.in_range(1))
        RUN_FILES.save.record("*** " + trim(CASE_ARRAYS.IDENT_LINES(1)));
    write("***");
}

// The value of ODE variable I at the end of the run: the last output column
// when it lies at the end, else the state the integration ended in (with
// PRINTS = 0 the only column is the start, and the output times may all fall
// within the pulse train).
double end_value(int i) {
    const CaseArrays& A = CASE_ARRAYS;
    const int prints = CASE_PARAMETERS.PRINTS;
    const bool have_end = A.END_VALUES.allocated() && A.END_VALUES.in_range(i);
    const bool have_output = A.OUTPUT_VALUES.allocated() && A.OUTPUT_VALUES.in_range(i, prints);
    if (have_end && (!have_output || A.END_VALUES(0) > A.OUTPUT_VALUES(0, prints))) return A.END_VALUES(i);
    return have_output ? A.OUTPUT_VALUES(i, prints) : 0.0;
}

// NAME_PART from column 1, "=" in column EQUALS, then the value in ES24.16.
std::string assignment(const std::string& name_part, int equals, double value) {
    std::string record = name_part;
    place(record, equals, "=" + file_ES(value, 24, 16));
    return record;
}

void write_end_state() {
    const CaseParameters& P = CASE_PARAMETERS;
    const FArray<std::string>& names = CASE_ARRAYS.SPECIES_NAMES;
    int longest = 0;
    for (int i = 1; i <= P.N_SPECIES; ++i) longest = std::max(longest, len_trim(names(i)));
    // "CON(" + name + ")" needs longest + 5 columns; every "=" of the block
    // stands in the same column after it.
    const int equals = longest + 8;
    for (int i = 1; i <= P.N_SPECIES; ++i) write(assignment("CON(" + names(i) + ")", equals, end_value(i)));
    if (P.N_EQUATIONS > P.N_SPECIES) write(assignment(names(P.N_SPECIES + 1), equals, end_value(P.N_SPECIES + 1)));
}

}  // namespace

void ENDSAV() {
    write_head();
    write_key_numbers();
    write("***");
    write("*** FINAL CONCENTRATIONS = NEXT INITIAL CONCENTRATION BY COPY/PASTE:");
    write_end_state();
    if (CASE_PARAMETERS.ISOTOPES_PRESENT) {
        write("***");
        write("*** ISOTOPE BLOCK INTENDED TO REPLACE PREVIOUS BLOCK BEFORE RESTART:");
        ISOSAVE();
    }
    write("***");
    write("*** ENDSAVE ... END OF SAVE FILE");
}

}  // namespace velkaspor
