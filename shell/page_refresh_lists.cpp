// The list pages: each list is cleared and rebuilt from the case lines.
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"
#include "platform/timers.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/page_refresh_entries.h"
#include "shell/page_refresh_steps.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

// Setting the count to 0 empties the list; add passes Index::AddEntry instead of a position, so it
// is used on a list emptied this way.
void clear(Dialog& page, int list) { page.set_int(list, 0, Index::Count); }
void add(Dialog& page, int list, const std::string& entry) { page.set_text(list, entry, Index::AddEntry); }

// Sets the list to COUNT entries, entry i the comment layout of LINES(i).
void fill_commented(Dialog& page, int list, const FArray<std::string>& lines, int count) {
    // The count is set before the entries are written by position 1..COUNT; a negative count is
    // held at 0, so the list stays empty and the loop does not run.
    page.set_int(list, std::max(count, 0), Index::Count);
    for (int i = 1; i <= count; ++i) page.set_text(list, rtrim(comment_layout(lines(i))), i);
}

// Each line goes in unchanged; a count of 0 or less leaves the list empty.
void fill_whole_lines(Dialog& page, int list, const FArray<std::string>& lines, int count) {
    clear(page, list);
    for (int i = 1; i <= count; ++i) add(page, list, lines(i));
}

// One print-only list of the Output Control page: COUNT -1 means the
// command is absent (print all), 0 present and empty (print none).
struct PrintOnlyList {
    // Control ids of the list, of the label above it and of the button that switches between
    // printing all and none.
    int list, label, button;
    const char* some;  // label with entries
    const char* none;
    const char* all;
};

// With COUNT -1 the list is empty, the label reads ALL and the button "Print none"; with 0 the
// label reads NONE and the button "Print all"; with 3 the label reads SOME and the button "Print
// none".
void show_print_only(Dialog& page, const PrintOnlyList& l, const FArray<std::string>& lines, int count) {
    fill_whole_lines(page, l.list, lines, count);
    page.set_text(l.label, count > 0 ? l.some : count == 0 ? l.none : l.all);
    page.set_text(l.button, count == 0 ? "Print all" : "Print none", Index::Title);
}

}  // namespace

// With no concentrations the list is emptied by fill_commented and then holds only the placeholder
// entry; the last-saved button is refreshed on every call.
void show_concentrations() {
    Dialog& page = page_of(TAB_CONCENTRATIONS);
    const int n = CASE_PARAMETERS.N_START_CONCENTRATIONS;
    fill_commented(page, 1017, CASE_ARRAYS.CONC_LINES, n);
    if (n <= 0) add(page, 1017, " - no concentrations specified -");
    show_last_saved_button();
}

void show_primary_yields() {
    Dialog& page = page_of(TAB_IRRADIATION);
    const int n = CASE_PARAMETERS.N_PRIMARY_YIELDS;
    fill_commented(page, 1018, CASE_ARRAYS.GVAL_LINES, n);
    // With entries present nothing more is added; otherwise three blank entries come before the
    // placeholder.
    if (n > 0) return;
    // The placeholder stands in the visible middle of the list.
    for (int i = 0; i < 3; ++i) add(page, 1018, " ");
    add(page, 1018, "         - no Primary Yields specified -");
}

void show_output_control_lists() {
    Dialog& page = page_of(TAB_OUTPUT_CONTROL);
    const CaseParameters& p = CASE_PARAMETERS;
    // Label 1158 and control 1132 follow N_DERIVATIVE: control 1132 is visible only when there is
    // at least one derivative line.
    fill_whole_lines(page, 1073, CASE_ARRAYS.DERIV_LINES, p.N_DERIVATIVE);
    page.set_text(1158, p.N_DERIVATIVE > 0 ? "Show derivatives of" : "Show no derivative tables");
    page.set_flag(1132, p.N_DERIVATIVE > 0, Index::Visible);
    show_print_only(page, {1125, 1159, 1134, "Print only these species", "Print no species", "Print all species"},
                    CASE_ARRAYS.PRINTONLY_LINES, p.N_PRINTONLY);
    show_print_only(page,
                    {1126, 1160, 1137, "Print only these refreshable parameters", "Print no refreshable parameters",
                     "Print all refreshable parameters"},
                    CASE_ARRAYS.PRINTONLY_RP_LINES, p.N_PRINTONLY_RP);
    // The page's own handler enables a Remove button once an entry is chosen.
    for (int remove : {1133, 1135, 1138}) page.set_flag(remove, false, Index::Enabled);
}

void show_miscellaneous_lists() {
    Dialog& page = page_of(TAB_MISCELLANEOUS);
    const CaseParameters& p = CASE_PARAMETERS;
    fill_whole_lines(page, 1095, CASE_ARRAYS.MAXCON_LINES, p.N_MAXCON);
    // The Add buttons 1402 and 1404 are enabled only while their list has fewer lines than the
    // case has species; 1403, 1405 and 1406 are disabled on every refresh.
    page.set_flag(1402, p.N_MAXCON < p.N_SPECIES, Index::Enabled);
    page.set_flag(1403, false, Index::Enabled);
    fill_whole_lines(page, 1096, CASE_ARRAYS.HCV_LINES, p.N_HEAT_CAPACITIES);
    page.set_flag(1404, p.N_HEAT_CAPACITIES < p.N_SPECIES, Index::Enabled);
    page.set_flag(1406, false, Index::Enabled);
    page.set_flag(1405, false, Index::Enabled);
}

void show_exchange_equations() {
    Dialog& page = page_of(TAB_EXCHANGE);
    const int n = CASE_PARAMETERS.N_EXCHANGE_EQUATIONS;
    // Tab stops are set only when there are equations, matching the two TAB characters that
    // exchange_entry puts between the columns.
    clear(page, 1120);
    if (n <= 0) return add(page, 1120, "- no exchange equations -");
    page.set_tab_stops(1120, {80, 300});
    for (int i = 1; i <= n; ++i) {
        // A reference into UI_CASE_ARRAYS: lower_exchange_letters changes the stored line, so the
        // lower-case letters stay in the case after the refresh.
        std::string& line = UI_CASE_ARRAYS.EXCH_LINES(i);
        lower_exchange_letters(line);
        add(page, 1120, exchange_entry(line));
    }
}

void show_symbolic_constants() {
    Dialog& page = page_of(TAB_SYMBOLIC);
    const int n = CASE_PARAMETERS.N_SYMBOLIC_CONSTANTS;
    // The count is set before the placeholder is added, so with no constants the list is emptied
    // and then holds only the placeholder.
    page.set_int(1121, std::max(n, 0), Index::Count);
    page.set_tab_stops(1121, {80, 160});
    if (n <= 0) return add(page, 1121, "- no symbolic constants -");
    const FArray<std::string>& comments = UI_CASE_ARRAYS.SYMB_COMMENTS;
    for (int i = 1; i <= n; ++i) {
        // The comment array may hold fewer elements than N_SYMBOLIC_CONSTANTS; a missing comment
        // is shown as empty.
        const std::string comment = comments.in_range(i) ? comments(i) : std::string();
        page.set_text(1121, symbolic_constant_entry(CASE_ARRAYS.SYMB_NAMES(i), CASE_ARRAYS.SYMB_VALUES(i), comment),
                      i);
    }
}

void show_refreshables() {
    Dialog& page = page_of(TAB_REFRESHABLES);
    const int n = CASE_PARAMETERS.N_REFRESHABLES;
    page.set_tab_stops(1113, {60});
    page.set_int(1113, std::max(n, 0), Index::Count);
    if (n <= 0) return add(page, 1113, "- no refreshable parameters -");
    const FArray<std::string>& definitions = UI_CASE_ARRAYS.REFR_DEFS;
    for (int i = 1; i <= n; ++i) {
        // REFR_DEFS may hold fewer elements than N_REFRESHABLES; a missing definition is shown as
        // empty.
        const std::string definition = definitions.in_range(i) ? definitions(i) : std::string();
        page.set_text(1113, refreshable_entry(CASE_ARRAYS.REFR_NAMES(i), definition), i);
    }
}

void show_reactions() {
    Dialog& page = page_of(TAB_REACTIONS);
    clear(page, 1012);
    const int capacity = SLOT_LISTS.RE_LIST_CAPACITY;
    // With no slots the timer is left running and only the placeholder is shown.
    if (capacity <= 0) return add(page, 1012, " - no reactions specified -");
    // The formula pane is drawn from the list again once it is refilled.
    kill_timer(TIMER_IDS.F);
    page.set_flag(1012, false, Index::Visible);
    for (int k = 1; k <= capacity; ++k) {
        const std::string& line = SLOT_LISTS.RE_LIST(k);
        // Blank slots are skipped, so entry positions in the list need not match slot numbers in
        // RE_LIST.
        if (!is_blank(line)) add(page, 1012, reaction_entry(line));
    }
    page.set_flag(1012, true, Index::Visible);
}

void show_identification() {
    CaseParameters& p = CASE_PARAMETERS;
    FArray<std::string>& lines = CASE_ARRAYS.IDENT_LINES;
    // The array is given one element and the count set to 1, so identification_text always gets at
    // least one line.
    if (p.N_IDENT_LINES <= 0) {
        lines.allocate(1, 1);
        p.N_IDENT_LINES = 1;
    }
    Dialog& page = page_of(TAB_IDENTIFICATION);
    page.set_text(1048, identification_text(lines, p.N_IDENT_LINES));
    const bool job_open = JOB_FLAGS.JOB_OPEN;
    for (int id : {1322, 1479, 1480, 1046, 1056, 1054, 1049, 1047, 1050, 1055, 1482, 1483, 1484, 1485, 1487})
        page.set_flag(id, job_open, Index::Visible);
    page.set_text(1482, JOB_FLAGS.JOB_MODIFIED ? "Job file   *" : "Job file");
}

}  // namespace velkaspor
