/*
 * Writes the report's input echo: INP_ECHO calls one writer per block in a fixed order (symbolic
 * constants, reactions, start concentrations, output control, pulse radiolysis, primary yields,
 * isotopes, integration parameters, graphics, refreshables). Each writer reads only the thread's
 * case parameters and arrays and builds fixed-column records with the report_text helpers. Most
 * blocks return before their heading when their count is zero, so an empty block leaves no empty
 * section. Output control and integration parameters are always written.
 */
#include "output/report_echo.h"

#include <algorithm>
#include <array>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/run_paths.h"
#include "engine/expression_text.h"
#include "output/report_text.h"

namespace velkaspor {
namespace {

// The case of the thread that writes the report: each thread has its own,
// so the names are bound per thread.
thread_local const CaseParameters& P = CASE_PARAMETERS;
thread_local const CaseArrays& A = CASE_ARRAYS;

// Name from column 3, "=" in column 27 and the value in ES13.6.
void echo_symbolic_constants() {
    // Returns before the heading, so a case without symbolic constants gets no empty section.
    if (P.N_SYMBOLIC_CONSTANTS <= 0) return;
    report_heading(1, 13, " INPUT DATA: SYMBOLIC CONSTANTS ", 12);
    report_blank_lines();
    for (int i = 1; i <= P.N_SYMBOLIC_CONSTANTS; ++i) {
        std::string record = "  " + rtrim(A.SYMB_NAMES(i));
        place(record, 27, "=");
        place(record, 28, edit::ES(A.SYMB_VALUES(i), 13, 6));
        report_record(record);
    }
}

// A section of case lines under its heading, when there are any.
void echo_line_section(int count, int left, std::string_view heading, int right,
                       const FArray<std::string>& lines) {
    if (count <= 0) return;
    report_heading(1, left, heading, right);
    report_blank_lines();
    report_lines(lines, count);
}

void echo_output_control() {
    const RunStrings& S = RUN_STRINGS;
    report_heading(1, 15, " INPUT DATA: OUTPUT CONTROL ", 16);
    report_blank_lines();
    report_record(count_line("NO. OF PRINTOUTS FOR T > 0", P.PRINTS));
    report_record(count_line("NO. OF SIGNIFICANT OUTPUT DIGITS", P.DIG));
    report_record(count_line("NO. OF CHARACTERS IN OUTPUT LINE", P.LINELE));
    // The irradiation printout count means something only with pulses, so it is written only when
    // NRR is positive, as the pulse radiolysis block is.
    if (P.NRR > 0) report_record(count_line("IRRADIATION PRINTOUTS FOR T > 0", P.RADPRS));
    report_record(switch_line("INTEGRATION STATISTICS:", ONOFF(P.MATHINFO)));
    report_record(switch_line("DIFFERENTIAL EQUATIONS PRINTOUT:", ONOFF(P.DIFFEQ)));
    if (P.SAVE) {
        // A name longer than the field is written whole: cut, it would name
        // another file (and could end inside a UTF-8 character).
        // A bare SAVE writes the case's own save file, named as the case was.
        const std::string given = rtrim(S.SAVE_FILE_NAME);
        const std::string name = given.empty() ? save_path_for(S.RUN_CASE_NAME) : given;
        // A name of up to 35 characters is padded to the 35-column field; a longer one is appended
        // whole, so the record grows past that field.
        report_record(" SAVE FILE:" + (name.size() > 35 ? name : edit::A(name, 35)));
    } else
        report_record(" NO SAVE FILE");
}

void echo_pulse_radiolysis() {
    if (P.NRR <= 0) return;
    report_heading(1, 14, " INPUT DATA: PULSE RADIOLYSIS ", 15);
    report_blank_lines();
    report_record(count_line("NO. OF IRRADIATION PULSES", P.NRR));
    report_record(value_line("TOTAL DOSE", P.TOTALDOSE));
    report_record(value_line("IRRADIATION TIME FOR EACH PULSE", P.RADTIME));
    report_record(value_line("TOTAL IRRADIATION PERIOD", P.TTRAIN));
}

void echo_primary_yields() {
    if (P.N_PRIMARY_YIELDS <= 0) return;
    report_subheading(" PRIMARY YIELDS", 14, true);
    report_lines(A.GVAL_LINES, P.N_PRIMARY_YIELDS);
}

// Species of the isotope yield table: those of the yield array that exist.
int isotope_yield_species() {
    // Without an allocated yield array there is no table; the minimum keeps s within the array's
    // second dimension when it holds fewer species than N_SPECIES.
    if (!A.GIS_VALUES.allocated()) return 0;
    return std::min(P.N_SPECIES, A.GIS_VALUES.ubound2());
}

// RP encodes how a yield was given: negative means not given, zero a number in VALUE, positive the
// index of a refreshable parameter.
bool yield_given(const YieldValue& y) {
    return y.RP >= 0;
}

bool any_isotope_yield() {
    for (int s = 1; s <= isotope_yield_species(); ++s)
        for (int type = 1; type <= 4; ++type)
            if (yield_given(A.GIS_VALUES(type, s))) return true;
    return false;
}

// 13 columns: blank, the number in F13.6, or "<" and the parameter's name.
std::string yield_cell(const YieldValue& y) {
    // Every branch yields 13 characters. For example, RP = 3 with REFR_NAMES(3) = "KDOSE" gives
    // "<KDOSE" padded to 13, and the cut to 12 keeps "<" plus the name within the cell. An RP
    // outside REFR_NAMES gives a lone "<".
    if (y.RP < 0) return std::string(13, ' ');
    if (y.RP == 0) return edit::F(y.VALUE, 13, 6);
    const std::string name = A.REFR_NAMES.in_range(y.RP) ? A.REFR_NAMES(y.RP) : std::string();
    return edit::A("<" + cut(name, 12), 13);
}

void echo_isotope_yields() {
    // No heading at all unless at least one species has a yield of any of the four types.
    if (!any_isotope_yield()) return;
    report_subheading(" PRIMARY YIELDS", 14, true);
    std::string header = " SPECIES";
    const std::array<const char*, 4> letters = {"A", "B", "G", "N"};
    for (int type = 0; type < 4; ++type)
        place(header, 31 + 13 * type, letters[static_cast<size_t>(type)]);
    report_record(header);
    for (int s = 1; s <= isotope_yield_species(); ++s) {
        bool given = false;
        for (int type = 1; type <= 4; ++type) given = given || yield_given(A.GIS_VALUES(type, s));
        // Species with no given yield are left out of the table rather than printed as blank rows.
        if (!given) continue;
        std::string record = " " + rtrim(A.SPECIES_NAMES(s));
        for (int type = 1; type <= 4; ++type)
            place(record, 22 + 13 * (type - 1), yield_cell(A.GIS_VALUES(type, s)));
        report_record(record);
    }
}

void echo_isotopes() {
    if (!P.ISOTOPES_PRESENT) return;
    report_heading(2, 19, " INPUT DATA: ISOTOPES ", 18);
    report_subheading(" NUCLEAR REACTION SYSTEM", 23, true);
    report_lines(A.NUCREAC_LINES, P.N_NUCLEAR_REACTIONS);
    report_subheading(" INITIAL ACTIVITIES", 18, true);
    report_lines(A.ISOT_LINES, P.N_INITIAL_ACTIVITIES);
    echo_isotope_yields();
    report_blank_lines();
    report_record(count_line("NO. OF NUCLEAR REACTIONS", P.N_NUCLEAR_REACTIONS));
    report_record(count_line("NO. OF INITIAL ACTIVITIES", P.N_INITIAL_ACTIVITIES));
    report_record(count_line("NO. OF ISOTOPES", P.N_ISOTOPES));
}

void echo_integration_parameters() {
    report_heading(1, 11, " INPUT DATA: INTEGRATION PARAMETERS ", 12);
    report_blank_lines();
    report_record(value_line("TIME AT BEGINNING OF SIMULATION", P.TSTART));
    report_record(value_line("TIME AT END OF SIMULATION", P.TEND));
    report_record(value_line("RELATIVE INTEGRATION TOLERANCE", P.EPS));
    const char* first = "FIRST INTEGRATION STEP ATTEMPTED";
    // A nonpositive FSTSTP is echoed as AUTOMATIC instead of its value.
    report_record(P.FSTSTP > 0 ? value_line(first, P.FSTSTP) : text_value_line(first, "AUTOMATIC"));
    const char* largest = "MAXIMUM INTEGRATION STEP ALLOWED";
    // Likewise, a nonpositive HMAX is echoed as INFINITE.
    report_record(P.HMAX > 0 ? value_line(largest, P.HMAX) : text_value_line(largest, "INFINITE"));
    report_record(count_line("JACOBIAN TYPE INDICATOR", P.JT));
}

void echo_graphics() {
    if (P.N_PLOT_EXPRESSIONS > 0) {
        report_heading(1, 18, " INPUT DATA: GRAPHICS ", 19);
        report_blank_lines();
        report_subheading(" PLOT EXPRESSIONS", 16, false);
        for (int i = 1; i <= P.N_PLOT_EXPRESSIONS; ++i)
            report_record(" " + ETOS(A.PLOTEXPR_EXPR(i)));
    }
    if (P.N_PLOT_COMMANDS > 0) {
        report_subheading(" PLOT COMMANDS", 13, true);
        report_lines(A.PLOT_LINES, P.N_PLOT_COMMANDS);
    }
    if (P.N_SSD_COMMANDS > 0) {
        report_subheading(" SSD COMMANDS", 12, true);
        report_lines(A.SSD_LINES, P.N_SSD_COMMANDS);
    }
    report_blank_lines();
    // Written whenever the graphics echo runs, even when none of the three lists above is present.
    report_record(count_line("MAXIMUM NUMBER OF PLOTTER STEPS", P.MAXPLOTSTEPS));
}

// The ionic-strength parameters are the last three and internal: not echoed.
void echo_refreshables() {
    if (P.N_REFRESHABLES <= 0) return;
    report_heading(1, 10, " DEFINITION OF REFRESHABLE PARAMETERS ", 11);
    report_blank_lines();
    // For example, 10 refreshables with IONIC set echo parameters 1 to 7.
    const int external = P.IONIC ? P.N_REFRESHABLES - 3 : P.N_REFRESHABLES;
    for (int i = 1; i <= external; ++i)
        report_record(" <" + rtrim(A.REFR_NAMES(i)) + " = " + ETOS(A.REFR_EXPR(i)));
}

}  // namespace

std::string ONOFF(bool flag) {
    // Both results are three characters long, so switch lines stay aligned.
    return flag ? " ON" : "OFF";
}

void INP_ECHO() {
    echo_symbolic_constants();
    echo_line_section(P.N_REACTIONS, 10, " INPUT DATA: CHEMICAL REACTION SYSTEM ", 11,
                      A.REACTION_LINES);
    echo_line_section(P.N_START_CONCENTRATIONS, 13, " INPUT DATA: START CONCENTRATIONS ", 12,
                      A.CONC_LINES);
    echo_output_control();
    echo_pulse_radiolysis();
    echo_primary_yields();
    echo_isotopes();
    echo_integration_parameters();
    echo_graphics();
    echo_refreshables();
}

}  // namespace velkaspor
