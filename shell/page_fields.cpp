#include "shell/page_fields.h"

#include <QLineEdit>

#include <algorithm>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/setting_limits.h"
#include "casedata/text_helpers.h"
#include "casedata/value_rules.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/page_flags.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"
#include "shell/gas_constants.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/page_refresh_steps.h"
#include "shell/save_param.h"
#include "shell/typed_faults.h"

namespace velkaspor {
namespace {

using O = FieldOutcome;

void modified() { CASE_FLAGS.CASE_MODIFIED = true; }
void refresh() { HOOKS.SHOW_PARAMETERS(); }
void show(Dialog& d, int id, bool visible) { d.set_flag(id, visible, Index::Visible); }
// The whole text of a field: a number typed to its last digit may be longer
// than any fixed width.
std::string text_of(const Dialog& d, int id) { return d.get_text(id).value_or(""); }

// A typed number: exactly one number, no comma; blank is 0.
std::optional<double> typed_real(std::string_view text) {
    if (is_blank(text)) return 0.0;
    return whole_real(text);
}

// A text refused while it stays in field ID gives the setting back the
// value the field showed before the typing: no part of it (the 1 of "1,5",
// taken while it was typed) stays in the case.
template <typename T>
void restore_shown(const Dialog& d, int id, T& target) {
    if (const std::optional<double> v = shown_value(d, id)) target = static_cast<T>(*v);
}

bool check_typed(Dialog& d, int id) {
    bool ok = true;
    CHECK_VALUE_P(d, id, false, ok);
    return ok;
}

// Gives the focus back to field ID with the caret at its start.
void focus_at_start(Dialog& d, int id) {
    d.set_focus(id);
    if (auto* edit = qobject_cast<QLineEdit*>(d.control(id))) edit->setCursorPosition(0);
}

// --- the first and the largest step -----------------------------------

void show_step_value(Dialog& d, int id, double value) {
    if (value == 0.0) d.set_text(id, " ");
    else DLGSETREAL8(d, id, "(es13.6)", value);
}

// BY_FLAG set: the value field and its button give way to the label and
// "Enter value"; cleared: the other way round.
void step_controls(Dialog& d, int field, int off_button, int on_button, int label, bool by_flag) {
    show(d, field, !by_flag);
    show(d, off_button, !by_flag);
    show(d, on_button, by_flag);
    show(d, label, by_flag);
}

void click_step(Dialog& d, int ID) {
    PageFlags& f = PAGE_FLAGS;
    CaseParameters& p = CASE_PARAMETERS;
    switch (ID) {
        case 1043:
            f.SAVED_HMAX = std::max(p.HMAX, 0.0);
            f.HMAX_INFINITE = true;
            step_controls(d, 1026, 1043, 1045, 1323, true);
            break;
        case 1045:
            p.HMAX = f.SAVED_HMAX;
            f.HMAX_INFINITE = false;
            step_controls(d, 1026, 1043, 1045, 1323, false);
            show_step_value(d, 1026, p.HMAX);
            focus_at_start(d, 1026);
            break;
        case 1055:
            f.SAVED_FSTSTP = p.FSTSTP;
            f.FSTSTP_BY_SOLVER = true;
            step_controls(d, 1025, 1055, 1044, 1322, true);
            break;
        case 1044:
            p.FSTSTP = f.SAVED_FSTSTP;
            f.FSTSTP_BY_SOLVER = false;
            step_controls(d, 1025, 1055, 1044, 1322, false);
            show_step_value(d, 1025, p.FSTSTP);
            focus_at_start(d, 1025);
            break;
    }
}

// --- clicks -------------------------------------------------------------

void read_check_boxes() {
    const Dialog& misc = page_of(TAB_MISCELLANEOUS);
    CaseParameters& p = CASE_PARAMETERS;
    p.UNBAL = misc.get_flag(1091).value_or(p.UNBAL);
    p.IONIC = misc.get_flag(1187).value_or(p.IONIC);
    p.NEGTEST = misc.get_flag(1089).value_or(p.NEGTEST);
}

O click_time_table(Dialog& d) {
    const std::string temperature = trim(text_of(d, 1066));
    if (!d.get_flag(1088).value_or(false)) {
        CASE_PARAMETERS.TABLETIMETEMP = false;
        modified();
        refresh();
        return O::Done;
    }
    if (UI_CASE_ARRAYS.N_TABLES == 0) {
        WARN("No tables available");
        d.set_flag(1088, false);
        return O::NoCommonEnd;
    }
    // With a heat of reaction the run integrates the temperature itself; a
    // programme cannot set it too.
    const std::vector<std::string> reactions = case_reaction_lines();
    const auto heat = std::find_if(reactions.begin(), reactions.end(),
                                   [](const std::string& line) { return gives_reaction_heat(line); });
    if (heat != reactions.end()) {
        WARN("You may not use a table for the temperature while a reaction has a heat of reaction (Q):\r" +
             rtrim(*heat));
        d.set_flag(1088, false);
        return O::NoCommonEnd;
    }
    CASE_PARAMETERS.TABLETIMETEMP = true;
    if (!temperature.empty()) d.set_text(1066, " ");
    modified();
    refresh();
    return O::Done;
}

// A plot option: the plot command shown is written again with the options
// of the page's check boxes.
O click_plot_option(Dialog& d) {
    PlotOptions options;
    options.YLOG = d.get_flag(1219).value_or(false);
    options.XLOG = d.get_flag(1220).value_or(false);
    options.GRID = d.get_flag(1151).value_or(false);
    options.MARK = d.get_flag(1150).value_or(false);
    const int k = d.get_int(1218).value_or(0);
    GRAPH_STATE.CURRENT_PLOT = k;
    if (k < 1 || k > CASE_PARAMETERS.N_PLOT_COMMANDS) {
        refresh();
        return O::Done;
    }
    std::string& command = CASE_ARRAYS.PLOT_LINES(k);
    PlotItems items;
    PlotOptions parsed;
    std::string title;
    bool dropped = false;
    case_model_services().PLOT2XY_LIST(command, items, parsed, title, dropped);
    // A common scale needs linear axes and an x item that is not the time.
    const bool no_uniscale = options.XLOG || options.YLOG || trim(items[0]) == "TIME";
    if (no_uniscale) d.set_flag(1239, false);
    d.set_flag(1239, !no_uniscale, Index::Enabled);
    options.UNISCALE = d.get_flag(1239).value_or(false);
    command = case_model_services().XY_LIST2PLOT(items, options, title);
    modified();
    refresh();
    return O::Done;
}

O click(Dialog& d, int ID) {
    const int page = d.id();
    if (page == 111 && (ID == 1043 || ID == 1045 || ID == 1055 || ID == 1044)) {
        click_step(d, ID);
    } else if ((page == 117 && (ID == 1087 || ID == 1028 || ID == 1090)) ||
               (page == 118 && (ID == 1091 || ID == 1089 || ID == 1187))) {
        read_check_boxes();
    } else if (page == 118 && ID == 1088) {
        return click_time_table(d);
    } else if (page == 118 && ID == 1517) {
        // Only looks at the reactions: the case stays as it was.
        if (HOOKS.BALANCE_ANALYSIS) HOOKS.BALANCE_ANALYSIS();
        return O::Done;
    } else if (page == 143 && (ID == 1220 || ID == 1219 || ID == 1150 || ID == 1151 || ID == 1239)) {
        return click_plot_option(d);
    } else if (page == 118 && (ID == 1507 || ID == 1509 || ID == 1510)) {
        PAGE_FLAGS.CONVERT_STANDARD = ID == 1507;
        PAGE_FLAGS.CONVERT_REFRESHABLE = ID == 1510;
        modified();
        refresh();
        return O::Done;
    } else {
        return O::NotAField;
    }
    modified();
    return O::Done;
}

// --- changes --------------------------------------------------------------

// The number of a count field stepped by a "-" or "+" typed beside it:
// the rest of the text read as the number, and -1 or +1. None when the text
// holds no sign, or no number beside it (a sign typed over the selected
// number has nothing to step).
struct TypedStep {
    int number = 0;
    int delta = 0;
};

bool has_sign(const std::string& text) { return text.find_first_of("+-") != std::string::npos; }

std::optional<TypedStep> typed_step(std::string text) {
    const size_t minus = text.find('-');
    const size_t sign = minus != std::string::npos ? minus : text.find('+');
    if (sign == std::string::npos) return std::nullopt;
    text[sign] = ' ';
    const std::optional<int> number = whole_int(text);
    if (!number) return std::nullopt;
    return TypedStep{*number, minus != std::string::npos ? -1 : +1};
}

void number_of_prints(Dialog& d) {
    CaseParameters& p = CASE_PARAMETERS;
    const char* NOT_NEGATIVE = "Number of prints must be a nonnegative integer";
    const auto put_back = [&d, &p] {
        DLGSETIVALUE(d, 1067, p.PRINTS);
        refresh();
    };
    const std::string text = text_of(d, 1067);
    if (const std::optional<int> v = DLGGETIVALUE(d, 1067)) {
        if (*v < 0) {
            refuse_typed_key(d, 1067, NOT_NEGATIVE, put_back);
        } else if (*v > MAX_PRINTS) {
            p.PRINTS = MAX_PRINTS;
            warn_typed_fault(d, 1067, "Number of prints is limited to 100000", put_back);
        } else {
            p.PRINTS = *v;
            typed_fault_mended(d, 1067);
        }
        return;
    }
    if (!has_sign(text)) {
        warn_typed_fault(d, 1067, NOT_NEGATIVE);
        restore_shown(d, 1067, p.PRINTS);
        return;
    }
    // A "-" or "+" typed after the number steps it down or up.
    const std::optional<TypedStep> step = typed_step(text);
    if (!step) return refuse_typed_key(d, 1067, NOT_NEGATIVE, put_back);
    p.PRINTS = std::clamp(step->number + step->delta, 0, MAX_PRINTS);
    DLGSETIVALUE(d, 1067, p.PRINTS);
    refresh();
}

void irradiation_prints(Dialog& d) {
    CaseParameters& p = CASE_PARAMETERS;
    // The case keeps the last accepted value: a refused text gets it back.
    int& radprs = p.RADPRS;
    if (const std::optional<int> prints = DLGGETIVALUE(d, 1067)) p.PRINTS = *prints;
    const char* NOT_NEGATIVE = "Number of Irradiation prints must be a nonnegative integer";
    const auto put_back = [&d, &radprs] { DLGSETIVALUE(d, 1064, radprs); };
    const std::string text = text_of(d, 1064);
    if (const std::optional<int> v = DLGGETIVALUE(d, 1064)) {
        if (*v < 0) {
            refuse_typed_key(d, 1064, NOT_NEGATIVE, put_back);
        } else if (*v > p.PRINTS) {
            radprs = p.PRINTS;
            warn_typed_fault(d, 1064, "Number of Irradiation prints is limited to the number of prints", put_back);
        } else {
            radprs = *v;
            typed_fault_mended(d, 1064);
        }
        return;
    }
    if (!has_sign(text)) return warn_typed_fault(d, 1064, NOT_NEGATIVE, put_back);
    // A sign beside the number steps the count the case keeps.
    const std::optional<TypedStep> step = typed_step(text);
    if (!step) return refuse_typed_key(d, 1064, NOT_NEGATIVE, put_back);
    radprs = step->delta < 0 ? std::max(radprs - 1, 0) : std::min(radprs + 1, p.PRINTS);
    DLGSETIVALUE(d, 1064, radprs);
    refresh();
}

}  // namespace

// --- the limited integers of the Output Control page ------------------------

// While the user types, a value below the limit waits for its next digit
// (the 1 of 10, the 0 of an emptied field); once final, the value must lie
// within the limits. A number typed, or a limit the user was told of, takes
// the place of the number the file gave (DIG_AS_READ).
void take_digits(Dialog& d, bool final) {
    int& dig = CASE_PARAMETERS.DIG;
    const int before = dig;
    const auto put_back = [&d, &dig] { DLGSETIVALUE(d, 1071, dig); };
    const std::optional<int> v = DLGGETIVALUE(d, 1071);
    if (text_of(d, 1071).find('-') != std::string::npos) {
        // No count of digits is negative: the minus is told as a letter is,
        // and taken back.
        refuse_typed_key(d, 1071, "Syntax error in Number of digits", put_back);
    } else if (!v) {
        // Not one integer ("1 2"): the field shows the digits kept.
        warn_typed_fault(d, 1071, "Syntax error in Number of digits", put_back);
    } else if (*v > MAX_DIGITS) {
        dig = MAX_DIGITS;
        warn_typed_fault(d, 1071, "Number of digits is limited to 12", put_back);
    } else if (*v < 0 || (final && *v < MIN_DIGITS)) {
        dig = MIN_DIGITS;
        warn_typed_fault(d, 1071, "Number of digits must be at least 2", put_back);
    } else {
        dig = *v;
        if (!final) PAGE_FLAGS.DIG_AS_READ = dig;
        typed_fault_mended(d, 1071);
    }
    if (dig != before) PAGE_FLAGS.DIG_AS_READ = dig;
}

// While the user types, a width below the limit waits for its next digit;
// the width the file gave gives way as the digit count's does.
void take_line_length(Dialog& d, bool final) {
    int& linele = CASE_PARAMETERS.LINELE;
    const int before = linele;
    const auto put_back = [&d, &linele] { DLGSETIVALUE(d, 1085, linele); };
    const std::optional<int> v = DLGGETIVALUE(d, 1085);
    if (text_of(d, 1085).find('-') != std::string::npos) {
        refuse_typed_key(d, 1085, "Syntax error in Linewidth", put_back);
    } else if (!v) {
        warn_typed_fault(d, 1085, "Syntax error in Linewidth", put_back);
    } else if (*v < 0 || (final && *v < MIN_LINE_LENGTH)) {
        linele = MIN_LINE_LENGTH;
        warn_typed_fault(d, 1085, "Linewidth should be an integer at least 72", put_back);
    } else if (*v > MAX_LINE_LENGTH) {
        linele = MAX_LINE_LENGTH;
        warn_typed_fault(d, 1085, "Line length limited to 1023", put_back);
    } else {
        linele = *v;
        if (!final) PAGE_FLAGS.LINELE_AS_READ = linele;
        typed_fault_mended(d, 1085);
    }
    if (linele != before) PAGE_FLAGS.LINELE_AS_READ = linele;
}

namespace {

void gas_constant_unit(Dialog& d) {
    const int entry = d.get_int(1513).value_or(3);
    const double shown = entry == 1 ? GAS_CONSTANT_J : entry == 2 ? GAS_CONSTANT_KCAL : CASE_PARAMETERS.R;
    d.set_flag(1068, entry == 3, Index::Enabled);
    if (shown == 0.0) d.set_text(1068, " ");
    else DLGSETREAL8(d, 1068, "(es15.7)", shown);
}

// A hint in brackets after the number ("310 [K]") is cut off.
void temperature(Dialog& d) {
    double& temp = CASE_PARAMETERS.TEMP;
    const bool checked = check_typed(d, 1066);
    if (field_as_shown(d, 1066)) return;  // refilled by the check
    std::string text = text_of(d, 1066);
    size_t bracket = text.find('[');
    if (bracket == std::string::npos) bracket = text.find(']');
    if (bracket != std::string::npos) text = rtrim(text.substr(0, bracket));
    const std::optional<double> v = is_blank(text) ? std::nullopt : typed_real(text);
    if (bracket != std::string::npos) {
        if (v) show_real(d, 1066, text, *v);
        else d.set_text(1066, text.empty() ? " " : text);
    }
    // An emptied field is no temperature, as the page's save reads it; else
    // the refill on leaving the field would put the old one back.
    if (is_blank(text)) {
        temp = 0.0;
    } else if (!v && number_being_typed(text)) {
        // "3.0E" on the way to "3.0E2": wait for the rest.
    } else if (!v) {
        if (checked) WARN("Illegal value (TEMP)");  // else the check has told the user
        restore_shown(d, 1066, temp);
    } else {
        temp = *v;
    }
}

// The name of the parameter that gives the conversion factor. A blank
// inside it or a "!" is told and stays in the field to be mended, the case
// keeping the name it had: the engine would read the name joined up or cut
// at the "!". The comment of the line is kept apart from the name and stays.
void take_conversion_name(Dialog& d) {
    if (check_typed_name(d, CONVERSION_NAME, CONVERSION_NAME_FIELD))
        RUN_STRINGS.CONVERT_RP_NAME = trim(text_of(d, CONVERSION_NAME));
}

// The page is not refilled while the factor is typed: that would put the
// factor's own form into the field under the user's fingers.
O user_conversion(Dialog& d) {
    double& convert = CASE_PARAMETERS.CONVERT;
    if (!check_typed(d, 1069)) {
        restore_shown(d, 1069, convert);
        return O::NoCommonEnd;
    }
    const std::optional<double> v = typed_real(text_of(d, 1069));
    if (field_as_shown(d, 1069) || (!v && number_being_typed(text_of(d, 1069)))) {
        // Refilled by the check, or a number still being typed.
    } else if (!v) {
        WARN("Illegal value (CONVERT_USER)");
        restore_shown(d, 1069, convert);
        DLGSETREAL8(d, 1069, "(ES18.11)", convert);
    } else {
        convert = *v;
    }
    modified();
    return O::Done;
}

O irradiation_change(Dialog& d, int ID) {
    if (ID == 1054) {
        int& nrr = CASE_PARAMETERS.NRR;
        const bool ok = check_typed(d, 1054);
        // A text the check cut ("1 2" to "1") is a count as well.
        if (const std::optional<int> count = DLGGETIVALUE(d, 1054)) nrr = *count;
        else if (!ok) restore_shown(d, 1054, nrr);
        d.set_flag(1034, nrr > 0, Index::Enabled);
        d.set_flag(1028, nrr > 1, Index::Enabled);
        if (!ok) return O::NoCommonEnd;
    } else {
        check_typed(d, ID);
        if (CHECK_TIME()) refresh();
    }
    modified();
    return O::Done;
}

O integration_change(Dialog& d, int ID) {
    const bool blank = is_blank(d.get_text(ID).value_or(""));
    if (ID == 1025 && blank) {
        PAGE_FLAGS.FSTSTP_BY_SOLVER = true;
        refresh();
    } else if (ID == 1026 && blank) {
        PAGE_FLAGS.HMAX_INFINITE = true;
    } else if (ID != 1119) {
        check_typed(d, ID);
    }
    if (ID == 1035 || ID == 1027) JOB_FLAGS.CASE_TIMES_EDITED = true;
    modified();
    return O::Done;
}

O change(Dialog& d, int ID) {
    const int page = d.id();
    if (page == 106 && (ID == 1054 || ID == 1053 || ID == 1034 || ID == 1028)) return irradiation_change(d, ID);
    if (page == 111 && (ID == 1024 || ID == 1025 || ID == 1026 || ID == 1035 || ID == 1027 || ID == 1119))
        return integration_change(d, ID);
    if (page == 118 && ID == 1069) return user_conversion(d);
    switch (page * 10000 + ID) {
        case 117 * 10000 + 1067: number_of_prints(d); break;
        case 117 * 10000 + 1064: irradiation_prints(d); break;
        case 117 * 10000 + 1071: take_digits(d, false); break;
        case 117 * 10000 + 1085: take_line_length(d, false); break;
        case 118 * 10000 + 1068:
            if (check_typed(d, 1068) && !typed_real(text_of(d, 1068)) && !number_being_typed(text_of(d, 1068))) {
                WARN("Illegal value (GASCON)");
                refresh();
            }
            break;
        case 118 * 10000 + 1513: gas_constant_unit(d); break;
        case 118 * 10000 + 1066: temperature(d); break;
        case 118 * 10000 + CONVERSION_NAME:
            // Not refilled: that would take a typed blank or "!" away under
            // the user's fingers.
            take_conversion_name(d);
            PAGE_FLAGS.CONVERT_REFRESHABLE = true;
            PAGE_FLAGS.CONVERT_STANDARD = false;
            break;
        case 143 * 10000 + 1218:
            GRAPH_STATE.CURRENT_PLOT =
                std::clamp(d.get_int(1218).value_or(1), 1, std::max(1, CASE_PARAMETERS.N_PLOT_COMMANDS));
            refresh();
            break;
        case 116 * 10000 + 1048: break;
        default: return O::NotAField;
    }
    modified();
    return O::Done;
}

// --- leaving a field ------------------------------------------------------

// The times of the Irradiation and Integration pages taken into the case.
void take_times() {
    CaseParameters& p = CASE_PARAMETERS;
    DLGGETREAL8(page_of(TAB_IRRADIATION), 1034, p.TTRAIN);
    Dialog& integration = page_of(TAB_INTEGRATION);
    DLGGETREAL8(integration, 1035, p.TSTART);
    DLGGETREAL8(integration, 1027, p.TEND);
}

O leave_time(Dialog& d, int ID) {
    double& value = ID == 1035 ? CASE_PARAMETERS.TSTART : CASE_PARAMETERS.TEND;
    double read = value;
    if (!DLGGETREAL8(d, ID, read)) {
        const bool told = field_warned(d, ID);
        DLGSETREAL8(d, ID, "(es14.7)", value);
        if (!told) WARN(ID == 1035 ? "Illegal value (TSTART)" : "Illegal value (TEND)");
        d.set_focus(ID);
        return O::NoCommonEnd;
    }
    take_times();
    if (CHECK_TIME()) refresh();
    return O::Done;
}

// An accuracy of 0 is refused as the page's save refuses it: the solver
// cannot work to it.
O leave_accuracy(Dialog& d) {
    double eps = CASE_PARAMETERS.EPS;
    const bool read = DLGGETREAL8(d, 1024, eps);
    if (read && eps > 0.0) {
        CASE_PARAMETERS.EPS = eps;
        DLGSETREAL8(d, 1024, "(es12.5)", eps);
        return O::Done;
    }
    if (!read && field_warned(d, 1024)) {
        // Told of the text while typing it: the accuracy stays as it was.
        DLGSETREAL8(d, 1024, "(es12.5)", CASE_PARAMETERS.EPS);
        d.set_focus(1024);
        return O::NoCommonEnd;
    }
    CASE_PARAMETERS.EPS = DEFAULT_EPS;
    DLGSETREAL8(d, 1024, "(es12.5)", CASE_PARAMETERS.EPS);
    WARN("Relative Accuracy is set to default");
    d.set_focus(1024);
    return O::NoCommonEnd;
}

O leave_first_step(Dialog& d) {
    if (is_blank(d.get_text(1025).value_or(""))) {
        PAGE_FLAGS.FSTSTP_BY_SOLVER = true;
        modified();
        return O::Done;
    }
    double v = 0.0;
    if (!DLGGETREAL8(d, 1025, v)) {
        const bool told = field_warned(d, 1025);
        DLGSETREAL8(d, 1025, "(es14.7)", CASE_PARAMETERS.FSTSTP);
        if (!told) WARN("Illegal value (FSTSTP)");
    } else if (v == 0.0) {
        d.set_text(1025, " ");
        PAGE_FLAGS.FSTSTP_BY_SOLVER = true;
    } else if (v < 0.0) {
        d.set_text(1025, " ");
        WARN("First step must be positive");
    } else {
        return O::Done;
    }
    d.set_focus(1025);
    return O::NoCommonEnd;
}

O leave_max_step(Dialog& d) {
    if (is_blank(d.get_text(1026).value_or(""))) {
        PAGE_FLAGS.HMAX_INFINITE = true;
        modified();
        return O::Done;
    }
    double v = 0.0;
    if (!DLGGETREAL8(d, 1026, v)) {
        if (!field_warned(d, 1026)) WARN("Illegal value (HMAX)");
        d.set_text(1026, " ");
    } else if (v == 0.0) {
        DLGSETREAL8(d, 1026, "(es14.7)", CASE_PARAMETERS.HMAX);
        PAGE_FLAGS.HMAX_INFINITE = true;
        modified();
        refresh();
        return O::Done;
    } else if (v < 0.0) {
        WARN("Maximum step must be positive");
        d.set_text(1026, " ");
    } else {
        return O::Done;
    }
    d.set_focus(1026);
    return O::NoCommonEnd;
}

O leave_line_width(Dialog& d) {
    const std::optional<int> v = DLGGETIVALUE(d, 1085);
    if (!v) {
        CASE_PARAMETERS.LINELE = MIN_LINE_LENGTH;
        DLGSETIVALUE(d, 1085, MIN_LINE_LENGTH);
    } else if (*v < MIN_LINE_LENGTH) {
        WARN("Linewidth should be an integer at least 72");
        CASE_PARAMETERS.LINELE = MIN_LINE_LENGTH;
        DLGSETIVALUE(d, 1085, MIN_LINE_LENGTH);
        d.set_focus(1085);
        return O::NoCommonEnd;
    }
    return O::Done;
}

// The factor shown and not retyped is taken to its last digit.
void leave_conversion(Dialog& d) {
    if (is_blank(d.get_text(1069).value_or(""))) {
        CASE_PARAMETERS.CONVERT = 0.0;
        return;
    }
    double v = CASE_PARAMETERS.CONVERT;
    if (!DLGGETREAL8(d, 1069, v)) {
        if (!field_warned(d, 1069)) WARN("Illegal value (CONVERT)");
        DLGSETREAL8(d, 1069, "(ES18.11)", CASE_PARAMETERS.CONVERT);
        return;
    }
    CASE_PARAMETERS.CONVERT = v;
}

O lose_focus(Dialog& d, int ID) {
    switch (d.id() * 10000 + ID) {
        // The pulse count leaves the page's checks to its neighbours.
        case 106 * 10000 + 1054: return O::Done;
        case 106 * 10000 + 1053:
        case 106 * 10000 + 1034:
        case 106 * 10000 + 1028:
            DLGGETREAL8(d, 1053, CASE_PARAMETERS.TOTALDOSE);
            take_times();
            if (CHECK_TIME() && CHECK_DOSE()) refresh();
            return O::Done;
        case 111 * 10000 + 1035:
        case 111 * 10000 + 1027: return leave_time(d, ID);
        case 111 * 10000 + 1024: return leave_accuracy(d);
        case 111 * 10000 + 1025: return leave_first_step(d);
        case 111 * 10000 + 1026: return leave_max_step(d);
        case 117 * 10000 + 1064: return O::Done;
        case 117 * 10000 + 1085: return leave_line_width(d);
        case 118 * 10000 + 1066: refresh(); return O::Done;
        case 118 * 10000 + 1069: leave_conversion(d); return O::Done;
        case 118 * 10000 + CONVERSION_NAME:
            // A broken name told while typed is not told again.
            if (!field_warned(d, CONVERSION_NAME)) take_conversion_name(d);
            return O::Done;
        default: return O::NotAField;
    }
}

}  // namespace

FieldOutcome PAGE_FIELD_EVENT(Dialog& DLG, int ID, Event KIND) {
    switch (KIND) {
        case Event::Click: return click(DLG, ID);
        case Event::Change:
        case Event::SelectionChange: return change(DLG, ID);
        case Event::LoseFocus: return lose_focus(DLG, ID);
        default: return FieldOutcome::NotAField;
    }
}

}  // namespace velkaspor
