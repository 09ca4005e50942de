// The frame of the page refresh: the order of the pages, the tab stops of
// the lists, the main window's header fields and the redraw of the page
// shown.
#include "shell/page_refresh.h"

#include <functional>

#include <QWidget>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "platform/timers.h"
#include "shell/hooks.h"
#include "shell/page_refresh_steps.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int MAIN_DIALOG = 101;
constexpr int TAB_CONTROL = 1011;
constexpr int CASE_FILE_DATE_WIDTH = 22;
constexpr int FORMULA_REDRAW_MS = 100;

// Width of list ID of PAGE in dialog units (the tab stops' units).
int list_width(const Dialog& page, int id) {
    const QWidget* list = page.control(id);
    if (list == nullptr) return 0;
    const int pixels_per_100 = page.units_x(100);
    return pixels_per_100 > 0 ? list->width() * 100 / pixels_per_100 : 0;
}

// The columns of the reaction, yield, concentration, data-file and
// plot-expression lists follow the width of the reaction list.
void set_list_tab_stops() {
    const int reactions = list_width(page_of(TAB_REACTIONS), 1012);
    page_of(TAB_REACTIONS).set_tab_stops(1012, {reactions / 3, reactions / 2});
    page_of(TAB_IRRADIATION).set_tab_stops(1018, {reactions / 3});
    page_of(TAB_CONCENTRATIONS).set_tab_stops(1017, {reactions / 3});
    Dialog& setup = page_of(TAB_GRAPHICS_SETUP);
    const int first = 25 * SETTINGS.WINDOW_FONT_SIZE / 8;
    const int half = list_width(setup, 1063) / 2;
    setup.set_tab_stops(1155, {first, half});
    setup.set_tab_stops(1063, {first, half});
}

void show_case_title() {
    const CaseParameters& p = CASE_PARAMETERS;
    DLG(MAIN_DIALOG).set_text(1038, p.N_IDENT_LINES > 0 ? cut(CASE_ARRAYS.IDENT_LINES(1)) : std::string(" "));
}

void show_file_fields() {
    Dialog& main = DLG(MAIN_DIALOG);
    main.set_text(1099, case_unsaved() ? "Case file   *" : "Case file");
    main.set_text(1007, cut(CASE_FILE.CASE_FILE_DATE, CASE_FILE_DATE_WIDTH));
    main.set_text(1052, "Dated");
}

void show_case_or_job_label() {
    Dialog& main = DLG(MAIN_DIALOG);
    const bool job = JOB_FLAGS.JOB_OPEN;
    main.set_text(1154, job ? "Job" : "Case");
    const int position = WINDOW_STATE.TAB_POSITIONS[TAB_IDENTIFICATION];
    if (position > 0)
        main.set_text(TAB_CONTROL, job ? "Identification and Job Control" : "Identification", position);
}

bool tab_shown(TabPosition section) {
    const int position = WINDOW_STATE.TAB_POSITIONS[static_cast<size_t>(section)];
    return position > 0 && position == WINDOW_STATE.SELECTED_TAB;
}

void redraw_shown_tab() {
    for (TabPosition t : {TAB_OUTPUT_CONTROL, TAB_TABULAR, TAB_EXCHANGE, TAB_MISCELLANEOUS, TAB_IDENTIFICATION,
                          TAB_GRAPHICS_SETUP}) {
        if (!tab_shown(t)) continue;
        if (WINDOW_STATE.MAIN_WINDOW) WINDOW_STATE.MAIN_WINDOW->update();
        if (WINDOW_STATE.SHOWN_PAGE_WINDOW) WINDOW_STATE.SHOWN_PAGE_WINDOW->update();
        return;
    }
    // Pages with a formula pane redraw it, and restore their list
    // selection, once the refilled list has been painted.
    if (tab_shown(TAB_CONCENTRATIONS) || tab_shown(TAB_REACTIONS) || tab_shown(TAB_SYMBOLIC))
        start_timer(TIMER_IDS.F, FORMULA_REDRAW_MS, [] { HOOKS.TIMERPROCF(); });
}

void refresh_part(const std::function<void()>& page) {
    if (page) page();
}

}  // namespace

void SHOW_PARAMETERS() {
    set_list_tab_stops();
    show_concentrations();
    show_primary_yields();
    show_integration_page();
    show_irradiation_fields();
    show_case_title();
    show_output_control_fields();
    show_output_control_lists();
    refresh_part(HOOKS.SHOW_GRAPHICS_PAGES);
    show_miscellaneous_fields();
    show_miscellaneous_lists();
    show_exchange_equations();
    show_symbolic_constants();
    refresh_part(HOOKS.SHOW_ISOTOPES_PAGE);
    show_refreshables();
    refresh_part(HOOKS.SHOW_TABULAR_PAGE);
    show_file_fields();
    show_identification();
    show_case_or_job_label();
    show_reactions();
    refresh_part(HOOKS.SHOW_JOB_STEPS);
    redraw_shown_tab();
}

}  // namespace velkaspor
