#include "shell/save_param.h"

#include <algorithm>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/reader_values.h"
#include "casedata/run_paths.h"
#include "casedata/setting_limits.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "casemodel/page_flags.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/page_fields.h"
#include "shell/page_refresh_steps.h"
#include "shell/typed_faults.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int TAB_CONTROL = 1011, MAX_PLOTSTEPS = 1325;

// One page being taken into the case; stop() keeps the user on it.
struct PageSave {
    Dialog& page;
    int tab;
    int& newtab;
    bool stopped = false;

    void stop(int field, const std::string& message) {
        if (!message.empty()) WARN(message);
        DLG(101).set_int(TAB_CONTROL, tab);
        newtab = tab;
        page.set_focus(field);
        stopped = true;
    }
    // A text the field cannot take stops with MESSAGE; the field then shows
    // what it held before the typing, and the setting keeps its value.
    void refuse(int field, const std::string& message) {
        stop(field, message);
        show_again(page, field);
    }
    // Reads field ID into VALUE, or refuses it with MESSAGE.
    bool real(int id, double& value, const std::string& message) {
        double read = value;
        if (DLGGETREAL8(page, id, read)) {
            value = read;
            return true;
        }
        refuse(id, message);
        return false;
    }
    bool integer(int id, int& value, const std::string& message) {
        const std::optional<int> read = DLGGETIVALUE(page, id);
        if (read) value = *read;
        else refuse(id, message);
        return read.has_value();
    }
};

// The job steps that run the case follow its edited times.
void note_times(double tstart, double tend) {
    const CaseParameters& p = CASE_PARAMETERS;
    if (p.TSTART != tstart || p.TEND != tend) JOB_FLAGS.CASE_TIMES_EDITED = true;
}

void save_integration(PageSave s) {
    CaseParameters& p = CASE_PARAMETERS;
    const double tstart = p.TSTART, tend = p.TEND;
    if (!s.real(1024, p.EPS, "Syntax error in Relative Accuracy")) return;
    if (p.EPS <= 0.0) {
        p.EPS = DEFAULT_EPS;
        DLGSETREAL8(s.page, 1024, "(es12.5)", p.EPS);
        return s.stop(1024, "Relative Accuracy is set to default");
    }
    // The first step is read while its field is shown: a value typed there
    // would otherwise be lost at the next refresh of the page.
    if (!PAGE_FLAGS.FSTSTP_BY_SOLVER) {
        if (!s.real(1025, p.FSTSTP, "Syntax error in First Step")) return;
        if (p.FSTSTP < 0.0) {
            s.page.set_text(1025, " ");
            return s.stop(1025, "First Step changed");
        }
    }
    if (!PAGE_FLAGS.HMAX_INFINITE) {
        if (!s.real(1026, p.HMAX, "Syntax error in Maximum Integration Step")) return;
        if (p.HMAX < 0.0) {
            p.HMAX = 0.0;
            WARN("Maximum Integration Step set to Infinite");
            CASE_FLAGS.CASE_MODIFIED = true;
        }
    }
    if (!s.real(1035, p.TSTART, "Syntax error in Initial Time")) return note_times(tstart, tend);
    if (!s.real(1027, p.TEND, "Syntax error in Final Time")) return note_times(tstart, tend);
    note_times(tstart, tend);
    if (CHECK_TIME()) {
        HOOKS.SHOW_PARAMETERS();
        return s.stop(1027, "");
    }
    if (const std::optional<int> jt = s.page.get_int(1119)) p.JT = *jt;
}

// The settings of the Output Control page that no field event stores, and
// the limited integers once more, as they are final now. A count that is no
// integer stops here: the save would otherwise keep the last one without a
// word while the field shows the text.
void save_output_control(PageSave s) {
    CaseParameters& p = CASE_PARAMETERS;
    int prints = p.PRINTS, radprs = p.RADPRS, digits = p.DIG, width = p.LINELE;
    if (!s.integer(1067, prints, "Syntax error in Number of prints")) return;
    if (!s.integer(1064, radprs, "Syntax error in Irradiation prints")) return;
    if (!s.integer(1071, digits, "Syntax error in Number of digits")) return;
    if (!s.integer(1085, width, "Syntax error in Linewidth")) return;
    take_digits(s.page, true);
    take_line_length(s.page, true);
    p.RADPRS = std::clamp(radprs, 0, p.PRINTS);
    p.DIFFEQ = s.page.get_flag(1087).value_or(p.DIFFEQ);
    p.MATHINFO = s.page.get_flag(1028).value_or(p.MATHINFO);
    p.SAVE = s.page.get_flag(1090).value_or(p.SAVE);
    REFUSE_SAVE_FILE_CLASH();
}

// The temperature field shown for a case without a temperature reads back
// as none (0) while it is left as shown.
void save_miscellaneous(PageSave s) {
    CaseParameters& p = CASE_PARAMETERS;
    if (is_blank(s.page.get_text(1066).value_or(""))) {
        p.TEMP = 0.0;
    } else if (!s.real(1066, p.TEMP, "Syntax error in Temperature")) {
        return;
    }
    // The gas constant's field event only checks it; its value is taken here.
    if (!s.real(1068, p.R, "Syntax error in Gas constant")) return;
    // A factor typed by the user is taken as it is typed; its field is only
    // there while the factor is the user's.
    const bool user_factor = !PAGE_FLAGS.CONVERT_STANDARD && !PAGE_FLAGS.CONVERT_REFRESHABLE;
    if (user_factor && !s.real(1069, p.CONVERT, "Syntax error in Conversion factor")) return;
    // A name told while typed and not mended: the case keeps the name it had,
    // and the user stays with the name typed to mend it.
    if (PAGE_FLAGS.CONVERT_REFRESHABLE &&
        !name_accepted(CONVERSION_NAME_FIELD, s.page.get_text(CONVERSION_NAME).value_or("")))
        return s.stop(CONVERSION_NAME, "");
    p.TABLETIMETEMP = s.page.get_flag(1088).value_or(p.TABLETIMETEMP);
    if (p.TABLETIMETEMP && p.TEMP > 0.0) {
        WARN("You may not use a table, when a temperature is specified");
        s.newtab = s.tab;
    }
}

void save_irradiation(PageSave s) {
    CaseParameters& p = CASE_PARAMETERS;
    if (!s.integer(1054, p.NRR, "Syntax error in Number of Pulses")) return;
    if (!s.real(1053, p.TOTALDOSE, "Syntax error in Total Dose")) return;
    if (!s.real(1028, p.RADTIME, "Syntax error in Pulse Width")) return;
    Dialog& integration = page_of(TAB_INTEGRATION);
    const double tstart = p.TSTART, tend = p.TEND;
    DLGGETREAL8(integration, 1035, p.TSTART);
    DLGGETREAL8(integration, 1027, p.TEND);
    note_times(tstart, tend);
    if (!s.real(1034, p.TTRAIN, "Syntax error in Total Duration ")) return;
    if (CHECK_TIME()) HOOKS.SHOW_PARAMETERS();
    if (p.NRR < 0) {
        p.NRR = 0;
        DLGSETIVALUE(s.page, 1054, 0);
        WARN("Negative pulse count set to 0");
        return;
    }
    if (p.NRR > 0 && p.TTRAIN <= 0.0) {
        WARN("Time of final Radiation must be > 0.0");
        s.newtab = s.tab;
        return;
    }
    if (CHECK_DOSE()) {
        WARN("Radiation finished before end of the last pulse");
        s.newtab = s.tab;
    }
}

// A blank Max plotsteps means the default here as in the run: the field
// shows what is taken.
void save_graphics_setup(PageSave s) {
    if (!take_plot_steps(s.page)) s.refuse(MAX_PLOTSTEPS, "You must enter a positive integer value");
}

}  // namespace

std::optional<int> plot_steps_of_field(const Dialog& PAGE) {
    const std::optional<std::string> text = PAGE.get_text(MAX_PLOTSTEPS);
    if (!text) return std::nullopt;
    if (is_blank(*text)) return DEFAULT_PLOT_STEPS;
    const std::optional<int> steps = whole_int(*text);
    if (!steps || *steps <= 0) return std::nullopt;
    return steps;
}

bool take_plot_steps(Dialog& PAGE) {
    const std::optional<int> steps = plot_steps_of_field(PAGE);
    if (!steps) return false;
    int& taken = CASE_PARAMETERS.MAXPLOTSTEPS;
    if (*steps != taken) CASE_FLAGS.CASE_MODIFIED = true;
    taken = *steps;
    DLGSETIVALUE(PAGE, MAX_PLOTSTEPS, taken);
    return true;
}

void SAVEPARAM(int TAB, int& NEWTAB) {
    const auto& pos = WINDOW_STATE.TAB_POSITIONS;
    if (TAB <= 0) return;
    if (TAB == pos[TAB_INTEGRATION]) save_integration({page_of(TAB_INTEGRATION), TAB, NEWTAB});
    else if (TAB == pos[TAB_OUTPUT_CONTROL]) save_output_control({page_of(TAB_OUTPUT_CONTROL), TAB, NEWTAB});
    else if (TAB == pos[TAB_MISCELLANEOUS]) save_miscellaneous({page_of(TAB_MISCELLANEOUS), TAB, NEWTAB});
    else if (TAB == pos[TAB_IRRADIATION]) save_irradiation({page_of(TAB_IRRADIATION), TAB, NEWTAB});
    else if (TAB == pos[TAB_GRAPHICS_SETUP]) save_graphics_setup({page_of(TAB_GRAPHICS_SETUP), TAB, NEWTAB});
}

bool page_fields_taken() {
    const int tab = WINDOW_STATE.SELECTED_TAB;
    int stay = 0;
    HOOKS.SAVEPARAM(tab, stay);
    return tab == 0 || stay != tab;
}

void REFUSE_SAVE_FILE_CLASH() {
    CaseParameters& p = CASE_PARAMETERS;
    if (!p.SAVE) return;
    const std::string& case_path = CASE_FILE.CASE_FILE_PATH;
    if (is_blank(case_path)) return;  // a case never saved has no files yet
    const std::vector<std::string> data_files = data_file_paths(case_path);
    const std::string fallback = save_path_for(case_path);
    auto clash = [&](const std::string& name) { return save_file_clash(name, case_path, data_files, p.MATHINFO); };
    // The name as the engine reads it: a comment cut off.
    const std::string name = save_file_name(RUN_STRINGS.SAVE_FILE_NAME);
    std::string what = clash(case_save_file(RUN_STRINGS.SAVE_FILE_NAME, case_path));
    if (what.empty()) return;
    LOWCASE(what);
    CASE_FLAGS.CASE_MODIFIED = true;
    RUN_STRINGS.SAVE_FILE_NAME.clear();
    if (!name.empty() && clash(fallback).empty()) {
        WARN("The save file " + name + " would overwrite " + what + ".\rThe final concentrations are saved to " +
             fallback + " instead.");
        return;
    }
    p.SAVE = false;
    page_of(TAB_OUTPUT_CONTROL).set_flag(1090, false);
    WARN("The save file " + (name.empty() ? fallback : name) + " would overwrite " + what +
         ".\rSave final concentrations is switched off.");
}

// An adjusted time is a change of the case: the run and the save take it,
// and the user is asked before it is left.
bool CHECK_TIME() {
    CaseParameters& p = CASE_PARAMETERS;
    if (p.TSTART + p.TTRAIN <= p.TEND) return false;
    CASE_FLAGS.CASE_MODIFIED = true;
    if (p.TSTART >= p.TEND) {
        p.TEND = p.TSTART + p.TTRAIN + p.EPS;
        JOB_FLAGS.CASE_TIMES_EDITED = true;
        DLGSETREAL8(page_of(TAB_INTEGRATION), 1027, "(es14.7)", p.TEND);
        WARN("Final time has been adjusted to fit Start time");
        if (p.TSTART + p.TTRAIN <= p.TEND) return false;
    }
    WARN("Final time has been increased to fit Radiation time");
    p.TEND = p.TSTART + p.TTRAIN + p.EPS;
    JOB_FLAGS.CASE_TIMES_EDITED = true;
    return true;
}

bool CHECK_DOSE() {
    const CaseParameters& p = CASE_PARAMETERS;
    if (p.NRR < 0) return false;
    return pulses_overrun(p.NRR, p.RADTIME, p.TTRAIN);
}

}  // namespace velkaspor
