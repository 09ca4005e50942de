#include "shell/tab_switch.h"

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/page_flags.h"
#include "engine/ui_services.h"
#include "platform/timers.h"
#include "shell/callback_table.h"
#include "shell/deferred_timers.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {

TabSwitchState TAB_SWITCH;

bool table_graph_shown() {
    const Dialog* page = Dialog::find(PAGE_DIALOG_IDS[TAB_TABULAR]);
    return page != nullptr && page->get_flag(1502).value_or(false);
}

void note_table_view() {
    TAB_SWITCH.TABLE_VIEW_IS_GRAPH = table_graph_shown();
    TAB_SWITCH.TABLE_VIEW_IS_TABLE = !TAB_SWITCH.TABLE_VIEW_IS_GRAPH;
}

namespace {

constexpr int TAB_CONTROL = 1011;
void set_print_save_tips(bool graph) {
    if (graph) {
        TOOLBARTIPTEXT(9, "Print graph (CTRL+P)");
        TOOLBARTIPTEXT(10, "Save graph (CTRL+S)");
        return;
    }
    TOOLBARTIPTEXT(9, "Print last result (CTRL+P)");
    const std::string tip = rtrimmed(START_VALUES.SAVE_RESULT_TIP);
    TOOLBARTIPTEXT(10, tip.empty() ? "Nothing to save" : tip);
}

// The main dialog's buttons that belong to single pages.
void hide_page_buttons(Dialog& main) {
    main.set_flag(1039, false, Index::Enabled);
    for (int id : {1039, 1537, 1152, 1153, 1073}) main.set_flag(id, false, Index::Visible);
}

// The job steps that run the case take its edited times.
void prepare_identification() {
    if (JOB_FLAGS.CASE_TIMES_EDITED) HOOKS.REFRESH_JOB_DURATIONS();
}

void prepare_integration(Dialog& page) {
    const double hmax = CASE_PARAMETERS.HMAX;
    DLGSETREAL8(page, 1026, "(es12.5)", hmax);
    page.set_flag(1043, hmax != 0.0, Index::Visible);
}

void prepare_tabular(Dialog&) {
    set_print_save_tips(true);
    note_table_view();
    if (table_graph_shown()) start_redraw(RedrawPane::Table, 10);
}

// Prepares the page shown; false when the tab is bound to no page we know.
bool prepare_page(Dialog& main, int page_id) {
    Dialog& page = DLG(page_id);
    switch (page_id) {
        case 154: prepare_identification(); break;
        case 105:
            start_redraw(RedrawPane::Reactions, 100);
            call_routine("REACTIONS_EDITOR", page, 1012, Event::SelectionChange);
            main.set_flag(1073, true, Index::Visible);
            break;
        case 106: call_routine("G_VALUES_EDITOR", page, 1018, Event::SelectionChange); break;
        case 107:
            if (START_VALUES.CASE_TEXT_SHOWN) {
                main.set_flag(1039, true, Index::Visible);
                main.set_flag(1039, true, Index::Enabled);
            }
            break;
        case 111: prepare_integration(page); break;
        case 112: start_redraw(RedrawPane::Graph, 10); break;
        case 138:
            start_redraw(RedrawPane::Refreshables, 100);
            page.set_flag(1074, !is_blank(PAGE_FLAGS.CURRENT_FORMULA[PANE_REFRESHABLES]), Index::Enabled);
            break;
        case 142: start_redraw(RedrawPane::Exchange, 10); break;
        case 143:
            call_routine("PLOTEXPRESSION_EDITOR", page, 1063, Event::SelectionChange);
            start_redraw(RedrawPane::PlotExpression, 100);
            break;
        case 140: prepare_tabular(page); break;
        case 109: case 117: case 118: case 137: case 141: break;
        default: return false;
    }
    return true;
}

// Shows tab SHOWN in place of tab OTHER. The focus that the switch moves
// between their pages is no user's leaving of a field: their controls are
// not told of it.
void show_tab_quietly(Dialog& main, int shown, int other) {
    if (shown < 1 || shown > 15 || other < 1 || other > 15) {
        main.set_int(TAB_CONTROL, shown);
        return;
    }
    ProgramChange quiet_shown(DLG(PAGE_DIALOG_IDS[static_cast<size_t>(shown)]));
    ProgramChange quiet_other(DLG(PAGE_DIALOG_IDS[static_cast<size_t>(other)]));
    main.set_int(TAB_CONTROL, shown);
}

}  // namespace

void CHANGETABSUB(Dialog&, int, Event) {
    if (case_data_busy()) {
        // Leaving a page takes its fields into the case and the new page is
        // filled from it, while a job or a load may still replace the case:
        // the switch is made once they have ended.
        static int deferred_switch = 0;
        constexpr int RUN_END_POLL_MS = 100;
        start_timer(deferred_switch, RUN_END_POLL_MS, [] { CHANGETABSUB(DLG(101), TAB_CONTROL, Event::SelectionChange); });
        return;
    }
    Dialog& main = DLG(101);
    int NEW = main.get_int(TAB_CONTROL).value_or(0);
    set_print_save_tips(NEW == WINDOW_STATE.TAB_POSITIONS[TAB_GRAPHICS_OUTPUT]);
    const int OLD = WINDOW_STATE.SELECTED_TAB;
    if (NEW == OLD) return;
    // The page left stays in front while its fields are taken: a field it
    // refuses is told of over that page, not over the one asked for.
    const bool had_page = OLD >= 1 && OLD <= 15;
    if (had_page) show_tab_quietly(main, OLD, NEW);
    const int asked = NEW;
    HOOKS.SAVEPARAM(OLD, NEW);
    if (NEW == OLD) {
        // A field of the page left was refused: that page stays in front.
        main.set_int(TAB_CONTROL, OLD);
        return;
    }
    if (had_page) show_tab_quietly(main, asked, OLD);
    const int page_id = NEW >= 1 && NEW <= 15 ? PAGE_DIALOG_IDS[static_cast<size_t>(NEW)] : 0;
    hide_page_buttons(main);
    if (page_id != 0) {
        WINDOW_STATE.SHOWN_PAGE_WINDOW = DLG(page_id).window();
        if (QWidget* w = DLG(page_id).window()) w->activateWindow();
    }
    // The page's routines see the tab it is on.
    WINDOW_STATE.SELECTED_TAB = NEW;
    if (page_id == 0 || !prepare_page(main, page_id)) WARN("Missing Tab Control");
}

void REFRESH() {
    WINDOW_STATE.SELECTED_TAB = DLG(101).get_int(TAB_CONTROL).value_or(0);
    const int tab = WINDOW_STATE.SELECTED_TAB;
    const auto& pos = WINDOW_STATE.TAB_POSITIONS;
    if (tab == pos[TAB_REACTIONS]) start_redraw(RedrawPane::Reactions, 100);
    else if (tab == pos[TAB_GRAPHICS_OUTPUT]) start_redraw(RedrawPane::Graph, 100);
    else if (tab == pos[TAB_TEXT_OUTPUT]) start_timer(TIMER_IDS.O, 100, TIMERPROCO);
    else if (tab == pos[TAB_TABULAR]) start_redraw(RedrawPane::Table, 100);
    else WARN("Nothing to Refresh");
}

}  // namespace velkaspor
