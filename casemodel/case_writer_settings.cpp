// The blocks of single settings: integration, output control, irradiation
// and the miscellaneous block. A setting that holds its default is left out.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/charge_balance.h"
#include "casedata/fixed_text.h"
#include "casedata/setting_limits.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/case_number_forms.h"
#include "casemodel/case_writer_blocks.h"
#include "casemodel/default_values.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"

namespace velkaspor {
namespace {

constexpr double STANDARD_TEMPERATURE = 298.15;
constexpr double SINGLE_PRECISION = 1.0 / 8388608.0;  // 2^-23

// "KEYWORD(a,b,c)", entries from their FIRST character on, left-adjusted;
// at most one case line.
std::string list_line(const std::string& keyword, const FArray<std::string>& entries, int n, int first = 1) {
    std::string text = keyword;
    for (int i = 1; i <= n; ++i) text += left_adjusted(sub_from(held(entries, i), first)) + (i == n ? ")" : ",");
    return cut_line(text);
}

// A setting is written when it differs from its default, and at its
// default too while its line has a comment: that is the user's text, and
// the default written reads the same.
bool written(bool differs, bool at_default, const char* key) {
    return differs || (at_default && comment_kept(key));
}

// The number the file gave while the case holds what the run makes of it
// (DIG=20 runs with 12 digits): the file keeps its own. Otherwise the value
// held, within LIMIT.
int as_read_or_held(int as_read, int held, int (*limit)(int)) {
    return limit(as_read) == held ? as_read : limit(held);
}

// The gas constant as the file gave it while the case holds what the
// Miscellaneous page made of it (a standard constant for one within single
// precision of it); otherwise the value held.
double gas_constant() {
    const double held = CASE_PARAMETERS.R, as_read = PAGE_FLAGS.R_AS_READ;
    return std::abs(held - as_read) <= std::abs(held) * SINGLE_PRECISION ? as_read : held;
}

// A print-only list: absent (count below 0), given empty, or with names.
void write_print_list(BlockWriter& w, const std::string& keyword, const FArray<std::string>& entries, int n,
                      int first) {
    if (n < 0) return;
    w.line(keyword, n == 0 ? keyword + ")" : list_line(keyword, entries, n, first));
}

// UNBAL on a system that balances is pointless; the user is told so. The
// table covers the translated reactions only, not the disabled ones that
// N_REACTIONS counts as well.
void tell_when_balanced() {
    const Stoichiometry& table = CASE_ARRAYS.ICHEMA;
    const int translated = table.allocated() ? table.ubound1() : 0;
    int result = BALANCE_CHECK_FAILED;
    CHKBAL(std::min(CASE_PARAMETERS.N_REACTIONS, translated), CASE_PARAMETERS.N_CHEM_SPECIES, table, result);
    // A case that did not load whole has reactions the table lacks: no
    // verdict on it is given, least of all one that promises a run.
    if (result == BALANCED && CASE_FLAGS.CASE_PRESENT)
        case_model_services().WARN("Reaction system is balanced - analysis continues");
}

}  // namespace

void write_integration(BlockWriter& w) {
    const CaseParameters& P = CASE_PARAMETERS;
    const PageFlags& F = PAGE_FLAGS;
    w.begin("$Integration");
    if (written(P.TSTART > 0, P.TSTART == 0, "TSTART")) w.line("TSTART", "TSTART=" + real_text(P.TSTART));
    if (written(P.TEND > 0, P.TEND == 0, "TEND")) w.line("TEND", "TEND=" + real_text(P.TEND));
    if (!F.FSTSTP_BY_SOLVER && P.FSTSTP > 0) w.line("FSTSTP", "FSTSTP=" + real_text(P.FSTSTP));
    if (written(P.EPS != DEFAULT_EPS, true, "EPS")) w.line("EPS", "EPS=" + real_text(P.EPS));
    if (!F.HMAX_INFINITE && P.HMAX > 0) w.line("HMAX", "HMAX=" + real_text(P.HMAX));
    if (written(P.JT != 1, true, "JT")) w.line("JT", "JT=" + digits_text(P.JT, 1));
}

void write_output_control(BlockWriter& w) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    w.begin("$Output control");
    if (written(P.PRINTS != 0, true, "PRINTS")) w.line("PRINTS", "PRINTS=" + integer_text(P.PRINTS));
    if (written(P.RADPRS != 0, true, "RADPRS")) w.line("RADPRS", "RADPRS=" + integer_text(P.RADPRS));
    if (P.DIFFEQ) w.line("DIFFEQ", "DIFFEQ");
    if (P.MATHINFO) w.line("MATHINFO", "MATHINFO");
    const int digits = as_read_or_held(PAGE_FLAGS.DIG_AS_READ, P.DIG, limited_digits);
    if (written(digits != DEFAULT_DIGITS, true, "DIG")) w.line("DIG", "DIG=" + digits_text(digits, 2));
    const int width = as_read_or_held(PAGE_FLAGS.LINELE_AS_READ, P.LINELE, limited_line_length);
    if (written(width != DEFAULT_LINE_LENGTH, true, "LINELE")) w.line("LINELE", "LINELE=" + digits_text(width, 4));
    if (P.SAVE) w.line("SAVE", rtrim("SAVE " + RUN_STRINGS.SAVE_FILE_NAME));
    if (P.N_DERIVATIVE > 0) w.line("DERIVATIVE(", list_line("DERIVATIVE(", A.DERIV_LINES, P.N_DERIVATIVE));
    write_print_list(w, "PRINTONLY(", A.PRINTONLY_LINES, P.N_PRINTONLY, 1);
    write_print_list(w, "PRINTONLY_RP(", A.PRINTONLY_RP_LINES, P.N_PRINTONLY_RP, 2);
}

void write_irradiation(BlockWriter& w) {
    const CaseParameters& P = CASE_PARAMETERS;
    w.begin("$Irradiation");
    if (P.N_PRIMARY_YIELDS > 0) w.flush();
    for (int i = 1; i <= P.N_PRIMARY_YIELDS; ++i) w.line(held(CASE_ARRAYS.GVAL_LINES, i));
    if (written(P.TOTALDOSE > 0, P.TOTALDOSE == 0, "TOTALDOSE"))
        w.line("TOTALDOSE", "TOTALDOSE=" + real_text(P.TOTALDOSE));
    if (P.NRR > 0) w.line("NRR", "NRR=" + integer_text(P.NRR));
    // A train without pulses still sets where the prints after it begin.
    if (written(P.TTRAIN > 0, P.TTRAIN == 0, "TTRAIN")) w.line("TTRAIN", "TTRAIN=" + real_text(P.TTRAIN));
    // A single pulse lasts the whole train.
    if (P.NRR == 1) w.line("RADTIME", "RADTIME=" + real_text(P.TTRAIN));
    if (P.NRR > 1 && P.RADTIME > 0) w.line("RADTIME", "RADTIME=" + real_text(P.RADTIME));
}

void write_miscellaneous(BlockWriter& w) {
    const CaseParameters& P = CASE_PARAMETERS;
    const PageFlags& F = PAGE_FLAGS;
    w.begin("$Miscellaneous");
    w.flush();
    if (P.R != 0) w.line("R", "R=" + real_text(gas_constant()));
    // Doses are held in Gy (a case in krad is converted as it is read); the
    // line is written only to give its comment back.
    if (comment_kept("DOSEUNIT")) w.line("DOSEUNIT", "DOSEUNIT=G");
    if (F.CONVERT_REFRESHABLE) w.line("CONVERT", "CONVERT=<" + rtrim(RUN_STRINGS.CONVERT_RP_NAME));
    else if (!F.CONVERT_STANDARD) w.line("CONVERT", "CONVERT=" + real_text(P.CONVERT));
    if (P.IONIC) w.line("IONIC", "IONIC");
    if (P.TABLETIMETEMP) w.line("TABLETIMETEMP", "TABLE TIME TEMP");
    if (P.NEGTEST) w.line("NEGTEST", "NEGTEST");
    if (P.N_MAXCON > 0) w.line("MAXCON(", list_line("MAXCON(", CASE_ARRAYS.MAXCON_LINES, P.N_MAXCON));
    for (int i = 1; i <= P.N_HEAT_CAPACITIES; ++i) w.line(held(CASE_ARRAYS.HCV_LINES, i));
    if (!P.TABLETIMETEMP && written(P.TEMP > 0 && P.TEMP != STANDARD_TEMPERATURE, P.TEMP == STANDARD_TEMPERATURE,
                                    "TEMP"))
        w.line("TEMP", "TEMP=" + fixed_or_real_text(P.TEMP, 8, 2));
    if (P.UNBAL) {
        w.line("UNBAL", "UNBAL");
        if (w.tells()) tell_when_balanced();
    }
}

void write_graphics_settings(BlockWriter& w) {
    const int steps = CASE_PARAMETERS.MAXPLOTSTEPS;
    if (written(steps > 0 && steps != DEFAULT_PLOT_STEPS, steps == DEFAULT_PLOT_STEPS, "MAXPLOTSTEPS"))
        w.line("MAXPLOTSTEPS", "MAXPLOTSTEPS=" + integer_text(std::max(steps, 2)));
}

}  // namespace velkaspor
