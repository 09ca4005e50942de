// The pages of single settings: Integration Parameters, the fields of the
// Irradiation, Output Control and Miscellaneous pages; shown from the case
// data and read back.
#include <algorithm>
#include <cmath>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/setting_limits.h"
#include "casemodel/page_flags.h"
#include "shell/gas_constants.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/page_fields.h"
#include "shell/page_refresh.h"
#include "shell/page_refresh_steps.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

// A gas constant within one single-precision unit of either standard value
// snaps to it, so that a value shown with seven digits and read back, or
// written in single precision by an older case file, stays standard.
constexpr double SINGLE_PRECISION_UNIT = 1.0 / 8388608.0;  // 2^-23

void show(Dialog& page, int id, bool visible) { page.set_flag(id, visible, Index::Visible); }

// Entry of the gas-constant choice list for R (1 J, 2 kcal, 3 user defined);
// a standard R is set to its exact value.
int normalise_gas_constant(double& R) {
    for (int entry : {1, 2}) {
        const double standard = entry == 1 ? GAS_CONSTANT_J : GAS_CONSTANT_KCAL;
        if (std::abs(R - standard) < standard * SINGLE_PRECISION_UNIT) {
            R = standard;
            return entry;
        }
    }
    return 3;
}

// Reads field ID of PAGE into TARGET when it reads as a number.
void read_real(Dialog& page, int id, double& target) {
    double value = target;
    if (DLGGETREAL8(page, id, value)) target = value;
}

void read_int(const Dialog& page, int id, int& target) {
    if (const std::optional<int> v = DLGGETIVALUE(page, id)) target = *v;
}

void read_flag(const Dialog& page, int id, bool& target) {
    if (const std::optional<bool> v = page.get_flag(id)) target = *v;
}

// The first and the largest step: a field that does not read is 0 (a page
// that is not there leaves the setting alone).
void read_step(Dialog& page, int id, double& target) {
    if (!page.get_text(id)) return;
    double value = 0.0;
    target = DLGGETREAL8(page, id, value) ? value : 0.0;
}

}  // namespace

void show_integration_page() {
    Dialog& page = page_of(TAB_INTEGRATION);
    const CaseParameters& p = CASE_PARAMETERS;
    DLGSETREAL8(page, 1024, "(es12.5)", p.EPS);
    const bool by_solver = PAGE_FLAGS.FSTSTP_BY_SOLVER;
    show(page, 1025, !by_solver);
    show(page, 1055, !by_solver);
    show(page, 1044, by_solver);
    show(page, 1322, by_solver);
    // The hidden fields are written too: they are read back before a save.
    if (p.FSTSTP == 0.0) page.set_text(1025, " ");
    else DLGSETREAL8(page, 1025, "(es12.5)", p.FSTSTP);
    const bool infinite = PAGE_FLAGS.HMAX_INFINITE;
    show(page, 1026, !infinite);
    show(page, 1043, !infinite);
    show(page, 1045, infinite);
    show(page, 1323, infinite);
    DLGSETREAL8(page, 1026, "(es12.5)", p.HMAX);
    DLGSETREAL8(page, 1035, "(es14.7)", p.TSTART);
    DLGSETREAL8(page, 1027, "(es14.7)", p.TEND);
    page.set_int(1119, p.JT);
}

void show_irradiation_fields() {
    Dialog& page = page_of(TAB_IRRADIATION);
    CaseParameters& p = CASE_PARAMETERS;
    DLGSETREAL8(page, 1053, "(es12.5)", p.TOTALDOSE);
    DLGSETREAL8(page, 1034, "(es12.5)", p.TTRAIN);
    DLGSETREAL8(page, 1028, "(es12.5)", p.RADTIME);
    p.NRR = std::max(p.NRR, 0);  // a case without NRR= has no pulses
    DLGSETIVALUE(page, 1054, p.NRR);
    page.set_flag(1034, p.TTRAIN > 0.0 || p.NRR > 0, Index::Enabled);
    page.set_flag(1028, p.NRR > 1, Index::Enabled);
}

// Shown as the case holds them: a refresh changes nothing of the case. Prints
// without a time span (Final Time emptied for a moment) are left out where
// the pages are taken for a save or a run, not lost from the case here.
void show_output_control_fields() {
    Dialog& page = page_of(TAB_OUTPUT_CONTROL);
    const CaseParameters& p = CASE_PARAMETERS;
    DLGSETIVALUE(page, 1067, p.PRINTS);
    DLGSETIVALUE(page, 1064, std::min(p.RADPRS, p.PRINTS));
    DLGSETIVALUE(page, 1071, p.DIG);
    DLGSETIVALUE(page, 1085, p.LINELE);
    page.set_flag(1087, p.DIFFEQ);
    page.set_flag(1090, p.SAVE);
    page.set_flag(1028, p.MATHINFO);
}

void show_miscellaneous_fields() {
    Dialog& page = page_of(TAB_MISCELLANEOUS);
    CaseParameters& p = CASE_PARAMETERS;
    page.set_flag(1091, p.UNBAL);
    page.set_flag(1187, p.IONIC);
    page.set_flag(1089, p.NEGTEST);
    page.set_flag(1088, p.TABLETIMETEMP);
    if (p.TABLETIMETEMP) show_real(page, 1066, " ", 0.0);
    else if (p.TEMP == 0.0) show_real(page, 1066, NO_TEMPERATURE_TEXT, 0.0);
    else DLGSETREAL8(page, 1066, "(f12.5)", p.TEMP);

    const int gas_entry = normalise_gas_constant(p.R);
    page.set_int(1513, gas_entry);
    page.set_flag(1068, gas_entry == 3, Index::Enabled);
    DLGSETREAL8(page, 1068, "(es15.7)", p.R);

    const bool standard = PAGE_FLAGS.CONVERT_STANDARD;
    const bool refreshable = !standard && PAGE_FLAGS.CONVERT_REFRESHABLE;
    const bool user_input = !standard && !refreshable;
    if (standard) {
        p.CONVERT = STANDARD_CONVERT;
        page.set_text(1511, trim(edit::ES(p.CONVERT, 14, 6)) + " Gy");
    } else if (refreshable) {
        const std::string& name = RUN_STRINGS.CONVERT_RP_NAME;
        page.set_text(1070, trim(name.substr(0, name.find('!'))));
    } else {
        DLGSETREAL8(page, 1069, "(ES14.6)", p.CONVERT);
    }
    page.set_flag(1507, standard);
    page.set_flag(1509, user_input);
    page.set_flag(1510, refreshable);
    show(page, 1511, standard);
    show(page, 1069, user_input);
    show(page, 1070, refreshable);
}

void GET_PARAMETERS() {
    CaseParameters& p = CASE_PARAMETERS;

    Dialog& integration = page_of(TAB_INTEGRATION);
    read_real(integration, 1024, p.EPS);
    read_step(integration, 1025, p.FSTSTP);
    read_step(integration, 1026, p.HMAX);
    p.HMAX = std::max(p.HMAX, 0.0);
    read_real(integration, 1035, p.TSTART);
    read_real(integration, 1027, p.TEND);
    read_int(integration, 1119, p.JT);

    Dialog& irradiation = page_of(TAB_IRRADIATION);
    read_real(irradiation, 1053, p.TOTALDOSE);
    read_real(irradiation, 1034, p.TTRAIN);
    read_real(irradiation, 1028, p.RADTIME);
    read_int(irradiation, 1054, p.NRR);

    Dialog& output = page_of(TAB_OUTPUT_CONTROL);
    read_int(output, 1067, p.PRINTS);
    if (!prints_possible(p.TSTART, p.TEND)) {
        p.PRINTS = 0;
        DLGSETIVALUE(output, 1067, p.PRINTS);
    }
    read_int(output, 1064, p.RADPRS);
    p.RADPRS = std::min(p.RADPRS, p.PRINTS);
    DLGSETIVALUE(output, 1064, p.RADPRS);
    read_flag(output, 1087, p.DIFFEQ);
    read_flag(output, 1090, p.SAVE);
    take_digits(output, true);
    take_line_length(output, true);
    read_flag(output, 1028, p.MATHINFO);

    if (const std::optional<int> plot = page_of(TAB_GRAPHICS_SETUP).get_int(1218)) GRAPH_STATE.CURRENT_PLOT = *plot;

    Dialog& misc = page_of(TAB_MISCELLANEOUS);
    read_flag(misc, 1091, p.UNBAL);
    read_flag(misc, 1187, p.IONIC);
    read_flag(misc, 1089, p.NEGTEST);
    read_real(misc, 1068, p.R);
    read_flag(misc, 1088, p.TABLETIMETEMP);

    read_flag(page_of(TAB_ISOTOPES), 1112, p.DECAYPRINT);
}

}  // namespace velkaspor
