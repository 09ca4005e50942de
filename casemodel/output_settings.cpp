// Second pass: pulses of the irradiation, the number format of the result
// tables, the names of the output lists, and the units of dose, conversion
// factor, gas constant and temperature.
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/reader_values.h"
#include "casedata/setting_limits.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/data_groups.h"
#include "casemodel/default_values.h"
#include "casemodel/list_commands.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/second_pass_steps.h"
#include "casemodel/setting_keywords.h"

namespace velkaspor {
namespace {

// Stores the names of a list command in LIST and sets COUNT to their number:
// the count follows the names found, so that "MAXCON( )" is an empty list
// and not one blank name.
void fill_list(const std::string& command, FArray<std::string>& list, int& count) {
    if (is_blank(command)) return;
    const std::vector<std::string> items = list_command_items(command);
    count = static_cast<int>(items.size());
    list.allocate(1, count);
    for (int i = 1; i <= count; ++i) list(i) = cut_line(items[static_cast<size_t>(i - 1)]);
}

void convert_dose_unit() {
    CaseParameters& P = CASE_PARAMETERS;
    const std::string& unit = READER_WORK.DOSEUNIT_TEXT;
    std::string letter = unit.empty() ? std::string(" ") : unit.substr(0, 1);
    CAPS(letter);
    PAGE_FLAGS.DOSE_UNIT_LETTER = letter[0];
    if (letter != "K") return;
    P.TOTALDOSE *= 10.0;  // 1 krad = 10 Gy
    case_model_services().WARN("Totaldose converted from krad to Gy");
    CASE_FLAGS.CASE_MODIFIED = true;
}

void settle_convert() {
    CaseParameters& P = CASE_PARAMETERS;
    PageFlags& F = PAGE_FLAGS;
    // The value as the engine reads it: whole, without blanks or comment.
    const std::string& text = READER_WORK.CONVERT_TEXT;
    if (text.empty() || text == "<") {
        F.CONVERT_STANDARD = true;
        F.CONVERT_REFRESHABLE = false;
        return;
    }
    F.CONVERT_STANDARD = false;
    F.CONVERT_REFRESHABLE = text[0] == '<';
    if (F.CONVERT_REFRESHABLE) {
        RUN_STRINGS.CONVERT_RP_NAME = text.substr(1);
        return;
    }
    int ierr = 0;
    const double value = DECIMAL(text, MODE_POSITIVE, ierr);
    if (ierr != 0) {
        // The engine refuses such a factor: say so, and name the line that a
        // save would leave out, as for every other value that is not read.
        F.CONVERT_STANDARD = true;
        reader_error("Syntax-error reading \"CONVERT=" + text + "\" in " + group_title24(GROUP_MISCELLANEOUS) +
                     " - the factor must be a number above 0");
        note_dropped("the conversion factor CONVERT=" + text + " (not a number above 0)", "CONVERT=" + text);
        CASE_FLAGS.CASE_MODIFIED = true;
        return;
    }
    P.CONVERT = value;
    if (F.DOSE_UNIT_LETTER != 'K') return;
    // The factor converts a dose rate into a rate of formation: given for
    // doses in krad it is ten times the factor for doses in Gy (the standard
    // factors differ so), and the dose itself has become ten times larger.
    P.CONVERT /= 10.0;
    case_model_services().WARN("Dose Unit converted from krad to Gy");
    CASE_FLAGS.CASE_MODIFIED = true;
}

// A pulse width without a count is one pulse, lasting the whole train.
void fill_in_single_pulse() {
    CaseParameters& P = CASE_PARAMETERS;
    if (!(P.RADTIME > 0)) return;
    P.NRR = std::max(P.NRR, 0);
    if (P.NRR == 0) P.NRR = 1;
    if (P.NRR == 1 && P.TTRAIN == 0.0) P.TTRAIN = P.RADTIME;
}

// The pulses as the Irradiation page takes them: a train of a duration
// above 0 that holds them all.
bool pulses_fit() {
    const CaseParameters& P = CASE_PARAMETERS;
    return P.NRR <= 0 || (P.TTRAIN > 0 && !pulses_overrun(P.NRR, P.RADTIME, P.TTRAIN));
}

// The keyword table's entry of setting NAME of block GROUP.
const SettingKeyword& setting_entry(const std::string& name, int group) {
    return SETTING_KEYWORDS.ENTRY[static_cast<size_t>(find_setting_keyword(name, group))];
}

// The line that gave setting NAME of block GROUP, up to its comment.
std::string given_line(const std::string& name, int group) {
    const SettingKeyword& e = setting_entry(name, group);
    return e.LINE.empty() ? name : e.LINE;
}

// Logs the line of setting NAME of block GROUP as refused for WHY, and names
// it among what a save leaves out.
void leave_out_setting(const std::string& name, int group, const std::string& why) {
    const std::string line = given_line(name, group);
    reader_error("Value refused: \"" + line + "\" in " + rtrim(group_title24(group)) + " - " + why);
    note_dropped("the setting " + line + " (" + why + ")", line);
    CASE_FLAGS.CASE_MODIFIED = true;
}

// The Irradiation page would refuse pulses that do not fit and keep the user
// on it until a time is typed: the lines that give them are left out, the
// duration first, then the count, until what remains fits (at most the
// single pulse of RADTIME, or none).
void fit_pulses() {
    CaseParameters& P = CASE_PARAMETERS;
    if (pulses_fit()) return;
    if (P.TTRAIN > 0) {
        leave_out_setting("TTRAIN", GROUP_IRRADIATION, "too short for the pulses");
        P.TTRAIN = 0.0;
        fill_in_single_pulse();
        if (pulses_fit()) return;
    }
    leave_out_setting("NRR", GROUP_IRRADIATION, "the pulses have no duration above 0 that holds them");
    P.NRR = -1;
    fill_in_single_pulse();
}

}  // namespace

void settle_pulses() {
    CaseParameters& P = CASE_PARAMETERS;
    // Lines the engine refuses and the case keeps in another form: the end
    // of the irradiation follows from its train, and a pulse width beside no
    // pulses is taken for one pulse.
    if (setting_entry("TENDRAD", GROUP_IRRADIATION).ASSIGNED)
        leave_out_setting("TENDRAD", GROUP_IRRADIATION, "the irradiation ends with its pulse train");
    if (P.NRR == 0 && P.RADTIME > 0)
        leave_out_setting("NRR", GROUP_IRRADIATION, "a pulse width is given: it is taken for one pulse");
    fill_in_single_pulse();
    fit_pulses();
    // A single pulse lasts its whole train, as the page shows it and a save
    // writes it: a width of its own the engine refuses.
    if (P.NRR == 1 && P.RADTIME > 0 && !nearly_equal(P.TTRAIN, P.RADTIME)) {
        leave_out_setting("RADTIME", GROUP_IRRADIATION, "a single pulse lasts its whole train");
        P.RADTIME = P.TTRAIN;
    }
}

void settle_prints() {
    CaseParameters& P = CASE_PARAMETERS;
    if (P.PRINTS > 0 && !prints_possible(P.TSTART, P.TEND)) {
        leave_out_setting("PRINTS", GROUP_OUTPUT,
                          "the final time is the initial time: there is no time to print in");
        P.PRINTS = 0;
    }
    if (P.RADPRS > P.PRINTS) {
        leave_out_setting("RADPRS", GROUP_OUTPUT, "more than the number of prints, " + std::to_string(P.PRINTS));
        P.RADPRS = 0;
    }
}

void set_result_number_format() {
    const CaseParameters& P = CASE_PARAMETERS;
    CASE_PARAMETERS.RESULT_NUMBER_FORMAT = "ES" + edit::I(P.DIG + 6, 2, 2) + "." + edit::I(P.DIG - 1, 2, 2);
}

void split_output_lists() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    const ReaderWork& W = READER_WORK;
    fill_list(W.MAXCON_COMMAND, A.MAXCON_LINES, P.N_MAXCON);
    fill_list(W.PRINTONLY_COMMAND, A.PRINTONLY_LINES, P.N_PRINTONLY);
    fill_list(W.PRINTONLY_RP_COMMAND, A.PRINTONLY_RP_LINES, P.N_PRINTONLY_RP);
    // Refreshable parameters are named with their "<" everywhere in a case.
    for (int i = 1; i <= P.N_PRINTONLY_RP; ++i) A.PRINTONLY_RP_LINES(i) = cut_line("<" + A.PRINTONLY_RP_LINES(i));
    fill_list(W.DERIVATIVE_COMMAND, A.DERIV_LINES, P.N_DERIVATIVE);
}

void settle_units() {
    CaseParameters& P = CASE_PARAMETERS;
    convert_dose_unit();
    settle_convert();
    if (P.R == 0.0) {
        reader_error("R = <value> is missing - R Units set to Joule * K-1 * mol-1");
        P.R = DEFAULT_GAS_CONSTANT;
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    if (P.TABLETIMETEMP && P.TEMP != 0.0) {
        case_model_services().WARN("TIMETEMP and TEMP may not both be specified - TEMP is removed");
        reader_log("With TIMETEMP specified, TEMP must be unspecified");
        const std::string line = given_line("TEMP", GROUP_MISCELLANEOUS);
        note_dropped("the setting " + line + " (a TABLE TIME TEMP is given)", line);
        P.TEMP = 0.0;
        CASE_FLAGS.CASE_MODIFIED = true;
    }
}

}  // namespace velkaspor
