/*
 * Edits the case's plot commands from the Graphics Setup page and its details dialog (144), and
 * keeps the page's Max plotsteps field. GRAPHIC_DETAILS sends the dialog's events to dialog_event
 * and the page's to page_event, and does nothing while RUN_ACTIVE is set. While the dialog is
 * open, each event writes the command CURRENT_PLOT again from the dialog through XY_LIST2PLOT, so
 * edit_plot and new_plot copy the command lines first and put them back on Cancel. FILL_PLOTARG
 * refills the x and y lists so that no name chosen in an earlier list is offered again.
 * GRAPHIC_DETAILS_STATE carries the names being edited, the new-plot mode and a kept comment
 * between these steps.
 */
#include "graphics/graphic_details.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/setting_limits.h"
#include "casemodel/case_flags.h"
#include "casemodel/plot_command_form.h"
#include "casemodel/reader_line.h"
#include "casemodel/slot_lists.h"
#include "engine/ui_services.h"
#include "graphics/curve_setup.h"
#include "plotdata/plot_command.h"
#include "graphics/setup_page.h"
#include "plotdata/setup_slots.h"
#include "shell/command_handler.h"
#include "shell/deferred_timers.h"
#include "shell/hooks.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/save_param.h"
#include "shell/shell_state.h"
#include "shell/typed_faults.h"
#include "shell/windows.h"

namespace velkaspor {

// Shared by the dialog and the page: PLOT_NAMES (entry 0 the x name, 1 up the y names),
// NEW_PLOT_MODE, and KEPT_COMMENT, which carries a typed comment into the next run of the dialog.
GraphicDetailsState GRAPHIC_DETAILS_STATE;

namespace {

constexpr int MAIN = 101, DETAILS = 144;
// List X_LIST + k holds name k, so 1196 is the x list and 1197 to 1204 are the y lists.
constexpr int NUMBER = 1217, SPIN = 1218, COMMAND_TEXT = 1156, X_LIST = 1196, LAST_LIST = 1204;
constexpr int LOG_X = 1220, LOG_Y = 1219, MARKERS = 1150, GRID = 1151, UNISCALE = 1239;
// PLOT_ALL is a dialog control made visible or hidden, and new_plot also compares the run_modal
// result with it.
constexpr int COMMENT = 1079, PER_PAGE = 1222, PER_PAGE_NUMBER = 1409, PLOT_ALL = 3, COLOURS = 1537;
constexpr int EDIT_PLOT = 30023, NEW_PLOT = 1043, DELETE_PLOT = 1044, DELETE_ALL = 1045;
constexpr int MAX_PLOTSTEPS = 1325, HALVE_DOUBLE = 1221;
constexpr int OK = 1;
// COMMAND_WIDTH is the width the command text is built to and cut to when read back.
constexpr int COMMAND_WIDTH = 200, LABEL_WIDTH = 10, STEPS_FIELD_WIDTH = 20;
// The bounds that halve_or_double keeps MAXPLOTSTEPS within.
constexpr int FEWEST_STEPS = 2, MOST_STEPS = 16384;

// Lets the command parsers report problems through WARN.
void warning_box(const std::string& text) { WARN(text); }

// The label of a slot line: the text before its first ":".
std::string label_of(const std::string& line) {
    const int colon = index_of(line, ":");
    return trim(colon > 0 ? std::string_view(line).substr(0, static_cast<size_t>(colon - 1)) : std::string_view(line));
}

// Labels of the non-blank slots, in slot order; a blank slot is skipped, so a label's position in
// the vector is not its slot number.
std::vector<std::string> plot_expression_labels() {
    const SlotLists& S = SLOT_LISTS;
    std::vector<std::string> labels;
    for (int i = 1; i <= S.PE_LIST_CAPACITY; ++i)
        if (!is_blank(S.PE_LIST(i))) labels.push_back(label_of(S.PE_LIST(i)));
    return labels;
}

// The number of plot expressions the case has (its used slots).
int used_plot_expressions() { return static_cast<int>(plot_expression_labels().size()); }

// Case plot command lines, indexed from 1; only the first N_PLOT_COMMANDS are in use.
FArray<std::string>& plot_lines() { return CASE_ARRAYS.PLOT_LINES; }

// The plot commands as they stand, to be put back when a dialog is cancelled.
struct SavedCommands {
    std::vector<std::string> lines;
    int current = 0;
};

SavedCommands save_commands() {
    SavedCommands saved;
    // Only the lines in use are copied.
    for (int i = 1; i <= CASE_PARAMETERS.N_PLOT_COMMANDS; ++i) saved.lines.push_back(plot_lines()(i));
    saved.current = GRAPH_STATE.CURRENT_PLOT;
    return saved;
}

void restore_commands(const SavedCommands& saved) {
    const int n = static_cast<int>(saved.lines.size());
    // The array is reallocated to exactly the saved count, so a line that new_plot appended is
    // dropped again.
    plot_lines().allocate(1, n);
    for (int i = 1; i <= n; ++i) plot_lines()(i) = saved.lines[static_cast<size_t>(i - 1)];
    CASE_PARAMETERS.N_PLOT_COMMANDS = n;
    GRAPH_STATE.CURRENT_PLOT = saved.current;
}

// True when the plot commands are no longer those SAVED. The dialog writes
// a command with blanks of its own, which the case file does not keep.
bool commands_changed(const SavedCommands& saved) {
    // A changed count is enough; the texts are compared only when the counts agree.
    if (static_cast<int>(saved.lines.size()) != CASE_PARAMETERS.N_PLOT_COMMANDS) return true;
    const auto bare = [](std::string t) {
        // Every blank goes, so "PLOT (TIME; PE1)" and "PLOT(TIME;PE1)" count as the same command.
        t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
        return t;
    };
    for (int i = 1; i <= CASE_PARAMETERS.N_PLOT_COMMANDS; ++i)
        if (bare(plot_lines()(i)) != bare(saved.lines[static_cast<size_t>(i - 1)])) return true;
    return false;
}

void redraw_graph() {
    // The 100 ms redraw is started only when the Graphics Output tab is the one in front.
    if (page_in_front(TAB_GRAPHICS_OUTPUT)) start_redraw(RedrawPane::Graph, 100);
}

// The page's spin and number show plot K (the range first, so that K fits).
void show_plot_number(int k) {
    Dialog& page = DLG(GRAPHICS_SETUP_PAGE);
    // With K 0 after Delete all and no commands, the range becomes 0..0; with K 2 and three
    // commands it is 1..3.
    page.set_int(SPIN, std::min(k, 1), Index::RangeMin);
    page.set_int(SPIN, std::max(k, CASE_PARAMETERS.N_PLOT_COMMANDS), Index::RangeMax);
    page.set_int(SPIN, k);
}

void changed_and_refreshed() {
    // Every stored change marks the case modified before the parameters are shown again.
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
}

// --- the dialog's controls ---------------------------------------------------

PlotOptions read_checks(const Dialog& d) {
    PlotOptions o;
    // A flag that cannot be read counts as unchecked.
    o.XLOG = d.get_flag(LOG_X).value_or(false);
    o.YLOG = d.get_flag(LOG_Y).value_or(false);
    o.MARK = d.get_flag(MARKERS).value_or(false);
    o.GRID = d.get_flag(GRID).value_or(false);
    o.UNISCALE = d.get_flag(UNISCALE).value_or(false);
    return o;
}

void show_checks(Dialog& d, const PlotOptions& o) {
    d.set_flag(LOG_X, o.XLOG);
    d.set_flag(LOG_Y, o.YLOG);
    d.set_flag(MARKERS, o.MARK);
    d.set_flag(GRID, o.GRID);
    d.set_flag(UNISCALE, o.UNISCALE);
}

void show_checks_on_page(const PlotOptions& o) { show_checks(DLG(GRAPHICS_SETUP_PAGE), o); }

void set_per_page(Dialog& d, int value) {
    d.set_int(PER_PAGE, value);
    // The number label shows the value the control reports back and falls back to VALUE only when
    // none can be read.
    d.set_text(PER_PAGE_NUMBER, std::to_string(d.get_int(PER_PAGE).value_or(value)));
}

// The graph's title, whole: the field shows the command's comment as
// stored, and every event writes the command again from the field.
std::string comment_field(const Dialog& d) { return trim(d.get_text(COMMENT).value_or("")); }

int name_count(const PlotItems& names) {
    // The index of the last non-blank y name, not a count: with Y1 and Y3 set and Y2 blank, the
    // result is 3.
    int ny = 0;
    for (int k = 1; k <= MAX_PLOT_CURVES; ++k)
        if (!is_blank(names[static_cast<size_t>(k)])) ny = k;
    return ny;
}

// The write-through after an event from control ID: the command being
// edited follows the dialog at once.
void write_through(Dialog& d, int ID) {
    PlotItems& names = GRAPHIC_DETAILS_STATE.PLOT_NAMES;
    PlotOptions o = read_checks(d);
    const std::string comment = comment_field(d);
    // An event from list k reads lists 0..k again and blanks every name after k, because what a
    // later list offers depends on the earlier choices; with Y2 (1198, k 2) the x, Y1 and Y2 names
    // are kept and Y3 on are cleared.
    if (ID >= X_LIST && ID <= LAST_LIST) {
        const int k = ID - X_LIST;
        for (int j = 0; j <= MAX_PLOT_CURVES; ++j)
            names[static_cast<size_t>(j)] = j <= k ? cut(trim(d.get_text(X_LIST + j).value_or("")), PLOT_NAME_WIDTH) : "";
        int ny = 0;
        FILL_PLOTARG(d, names, ny);
        // The per-page number follows the new count of y names, and is never below 1.
        set_per_page(d, std::max(ny, 1));
    }
    const int current = GRAPH_STATE.CURRENT_PLOT;
    // With no valid current command nothing is written.
    if (current > 0 && current <= CASE_PARAMETERS.N_PLOT_COMMANDS) {
        // The stored line keeps the comment; the text shown in the dialog leaves it out and is cut
        // to COMMAND_WIDTH.
        plot_lines()(current) = XY_LIST2PLOT(names, o, comment, warning_box);
        d.set_text(COMMAND_TEXT, XY_LIST2PLOT(names, o, "", warning_box, COMMAND_WIDTH));
    }
    // A common scale for both axes needs linear axes and an x that is not the time.
    const bool uniscale = !o.XLOG && !o.YLOG && cut(names[0], PLOT_NAME_WIDTH) != "TIME";
    // The box is unchecked before it is disabled, so a disabled box is never left checked.
    if (!uniscale) d.set_flag(UNISCALE, false);
    d.set_flag(UNISCALE, uniscale, Index::Enabled);
}

// Loads command CURRENT_PLOT into the dialog; the number of its y names.
int load_command(Dialog& d) {
    PlotItems& names = GRAPHIC_DETAILS_STATE.PLOT_NAMES;
    const int n = CASE_PARAMETERS.N_PLOT_COMMANDS;
    // Cleared first, so a command with fewer names keeps none of the previous command's.
    names.fill({});
    PlotOptions o;
    std::string comment;
    int ny = 0;
    d.set_flag(NUMBER, n > 0, Index::Enabled);
    d.set_flag(SPIN, n > 0, Index::Enabled);
    if (n > 0) {
        int& current = GRAPH_STATE.CURRENT_PLOT;
        // CURRENT_PLOT is clamped to 1..n before the command is read.
        current = std::clamp(current, 1, n);
        d.set_int(SPIN, 1, Index::RangeMin);
        d.set_int(SPIN, n, Index::RangeMax);
        d.set_int(SPIN, current);
        d.set_text(NUMBER, std::to_string(current));
        std::string command = plot_lines()(current);
        bool dropped = false;
        PLOT2XY_LIST(command, names, o, comment, dropped, warning_box);
        PlotItems shown = names;
        d.set_text(COMMAND_TEXT, XY_LIST2PLOT(shown, o, "", warning_box, COMMAND_WIDTH));
    } else {
        d.set_text(NUMBER, "");
        d.set_text(COMMAND_TEXT, "");
    }
    // Runs even without commands, so the lists still get their offerings and x and Y1 their
    // defaults.
    FILL_PLOTARG(d, names, ny);
    d.set_text(COMMENT, left_adjusted(comment));
    show_checks(d, o);
    return ny;
}

void open_dialog(Dialog& d) {
    const int ny = load_command(d);
    const int expressions = std::min(used_plot_expressions(), MAX_PLOT_CURVES);
    d.set_int(PER_PAGE, 1, Index::RangeMin);
    d.set_int(PER_PAGE, std::max(expressions, 1), Index::RangeMax);
    // The Plot all button appears only while a new plot is being made and it is the case's only
    // command.
    const bool plot_all = GRAPHIC_DETAILS_STATE.NEW_PLOT_MODE && CASE_PARAMETERS.N_PLOT_COMMANDS == 1;
    d.set_flag(PLOT_ALL, plot_all, Index::Visible);
    // For Plot all, the per-page number starts at the count of plot expressions, capped at
    // MAX_PLOT_CURVES.
    set_per_page(d, std::max(plot_all ? expressions : ny, 1));
    // The kept comment is used once: the exchange empties it, so a later opening does not show it
    // again.
    if (auto kept = std::exchange(GRAPHIC_DETAILS_STATE.KEPT_COMMENT, std::nullopt)) d.set_text(COMMENT, *kept);
    // ID 0 matches no list, so the names are not read again; the current command is only written
    // from the dialog.
    write_through(d, 0);
}

void another_command(Dialog& d) {
    const int n = CASE_PARAMETERS.N_PLOT_COMMANDS;
    // Changes to the previous command were already written through, so switching needs no save.
    const int wanted = d.get_int(SPIN).value_or(GRAPH_STATE.CURRENT_PLOT);
    GRAPH_STATE.CURRENT_PLOT = n > 0 ? std::clamp(wanted, 1, n) : wanted;
    const int ny = load_command(d);
    // The page's spin follows the command now being edited.
    DLG(GRAPHICS_SETUP_PAGE).set_int(SPIN, GRAPH_STATE.CURRENT_PLOT);
    set_per_page(d, std::max(ny, 1));
    write_through(d, 0);
}

// "Plots pr: page" P: the command takes the first P names the lists offer,
// keeping those it has, and loses the names beyond P.
void plots_per_page(Dialog& d) {
    PlotItems& names = GRAPHIC_DETAILS_STATE.PLOT_NAMES;
    const int p = d.get_int(PER_PAGE).value_or(1);
    int ny = 0;
    for (int k = 1; k <= MAX_PLOT_CURVES; ++k) {
        std::string& name = names[static_cast<size_t>(k)];
        if (k > p) {
            name.clear();
            continue;
        }
        if (!is_blank(name)) continue;
        // The lists are refilled before each read, so list k does not offer a name an earlier list
        // has just taken.
        FILL_PLOTARG(d, names, ny);
        // Entry 1 of Y2 to Y8 is the blank one.
        name = cut(trim(d.get_text(X_LIST + k, k == 1 ? 1 : 2).value_or("")), PLOT_NAME_WIDTH);
        // A list with nothing to offer stops the filling; the names after it stay blank.
        if (is_blank(name)) break;
    }
    FILL_PLOTARG(d, names, ny);
    // When the lists ran out, the number shows the names actually taken rather than P.
    set_per_page(d, std::max(std::min(ny, p), 1));
    write_through(d, 0);
}

void dialog_event(Dialog& d, int ID, Event KIND) {
    if (ID == DETAILS) {
        // Of the dialog's own events only the initialise counts.
        if (KIND == Event::Initialise) open_dialog(d);
        return;
    }
    // The colour setup runs without writing the command through.
    if (ID == COLOURS) return RUN_CURVE_SETUP();
    if (ID == SPIN) return another_command(d);
    if (ID == PER_PAGE) return plots_per_page(d);
    write_through(d, ID);
}

// --- the page's buttons ---------------------------------------------------------

// The command line an OK of the dialog stores: its text and the comment.
std::string dialog_command(const Dialog& d) {
    const std::string text = trim(cut(d.get_text(COMMAND_TEXT).value_or(""), COMMAND_WIDTH));
    const std::string comment = comment_field(d);
    // An empty command text gives an empty line whatever the comment, and store_dialog_command
    // then removes the command.
    if (text.empty()) return {};
    return comment.empty() ? text : text + " ! " + comment;
}

// OK of the dialog: false (after the warning) when the command's line would
// not fit a case line; the dialog then runs again with the comment as typed.
bool command_fits(const Dialog& d) {
    // The compact form of the line is checked, with the comment measured as the field "Comment".
    if (line_fits(compact_plot_command(dialog_command(d)), {{"Comment", comment_field(d)}})) return true;
    GRAPHIC_DETAILS_STATE.KEPT_COMMENT = d.get_text(COMMENT).value_or("");
    return false;
}

void remove_command(int k) {
    CaseParameters& P = CASE_PARAMETERS;
    // Later lines move down one place and the last line in use is blanked.
    for (int i = k; i < P.N_PLOT_COMMANDS; ++i) plot_lines()(i) = plot_lines()(i + 1);
    plot_lines()(P.N_PLOT_COMMANDS).clear();
    --P.N_PLOT_COMMANDS;
    // The current command becomes the one that moved into place K, or the new last one; removing
    // the only command leaves 0.
    GRAPH_STATE.CURRENT_PLOT = std::min(k, P.N_PLOT_COMMANDS);
}

// OK of the dialog: command CURRENT_PLOT takes its text and comment. A
// command left without a curve is no graph and goes.
void store_dialog_command(const Dialog& d) {
    const int n = CASE_PARAMETERS.N_PLOT_COMMANDS;
    int& current = GRAPH_STATE.CURRENT_PLOT;
    // The command number comes from the dialog's spin, clamped to 1..n, or 0 when no commands
    // exist.
    current = n > 0 ? std::clamp(d.get_int(SPIN).value_or(current), 1, n) : 0;
    if (current <= 0) return;
    const std::string line = dialog_command(d);
    if (line.empty()) return remove_command(current);
    plot_lines()(current) = line;
    DLG(GRAPHICS_SETUP_PAGE).set_text(COMMAND_TEXT, line);
}

void edit_plot() {
    Dialog& page = DLG(GRAPHICS_SETUP_PAGE);
    const int k = page.get_int(SPIN).value_or(0);
    if (k <= 0 || k > CASE_PARAMETERS.N_PLOT_COMMANDS) return;
    GRAPH_STATE.CURRENT_PLOT = k;
    const SavedCommands saved = save_commands();
    GRAPHIC_DETAILS_STATE.NEW_PLOT_MODE = false;
    Dialog& d = DLG(DETAILS);
    // The dialog writes every change into the command at once; Cancel puts
    // the commands back as they were.
    int result = OK;
    // The dialog runs again while OK is pressed on a line that does not fit; Cancel ends the loop
    // at once.
    while ((result = d.run_modal(DLG(MAIN).window())) == OK && !command_fits(d)) {
    }
    if (result != OK) {
        // Putting the lines back undoes everything written through during the dialog.
        restore_commands(saved);
        show_plot_number(GRAPH_STATE.CURRENT_PLOT);
        return;
    }
    store_dialog_command(d);
    show_plot_number(GRAPH_STATE.CURRENT_PLOT);
    show_checks_on_page(read_checks(d));
    redraw_graph();
    // Looking at a command and leaving it with OK changes nothing to save.
    if (commands_changed(saved)) changed_and_refreshed();
    else HOOKS.SHOW_PARAMETERS();
}

// "PLOT (TIME;PE1,PE2:YLOG)": the time against up to K expressions from
// FIRST on, with the dialog's axis, marker and grid options.
std::string generated_command(const std::vector<std::string>& labels, size_t first, size_t k, const PlotOptions& o) {
    // Options are written only when set, and UNISCALE never: labels PE1..PE3 with FIRST 2, K 2 and
    // no options give "PLOT (TIME;PE3)".
    std::string command = "PLOT (TIME";
    char separator = ';';
    for (size_t i = first; i < labels.size() && i < first + k; ++i) {
        command += separator + labels[i];
        separator = ',';
    }
    separator = ':';
    for (const auto& [word, set] : {std::pair{"XLOG", o.XLOG}, {"YLOG", o.YLOG}, {"MARK", o.MARK}, {"GRID", o.GRID}}) {
        if (!set) continue;
        command += separator + std::string(word);
        separator = ',';
    }
    return command + ")";
}

// "Plot all": the new command gives way to commands for every plot
// expression, P to a command.
void plot_all(int p, const PlotOptions& o) {
    const std::vector<std::string> labels = plot_expression_labels();
    const int n = static_cast<int>(labels.size());
    // With seven expressions and P 3, K is 3 and M is 3: PE1 to PE3, PE4 to PE6 and PE7; with no
    // expressions M is 0 and CURRENT_PLOT becomes 0.
    const int k = std::min({p, MAX_PLOT_CURVES, n});
    const int m = k > 0 ? (n + k - 1) / k : 0;
    // All existing lines are replaced by the generated commands.
    plot_lines().allocate(1, m);
    for (int i = 1; i <= m; ++i)
        plot_lines()(i) = generated_command(labels, static_cast<size_t>((i - 1) * k), static_cast<size_t>(k), o);
    CASE_PARAMETERS.N_PLOT_COMMANDS = m;
    GRAPH_STATE.CURRENT_PLOT = m > 0 ? 1 : 0;
}

void new_plot() {
    CaseParameters& P = CASE_PARAMETERS;
    const SavedCommands saved = save_commands();
    // The array grows by one, keeping the lines it has.
    plot_lines().resize_keep(P.N_PLOT_COMMANDS + 1);
    ++P.N_PLOT_COMMANDS;
    std::string& line = plot_lines()(P.N_PLOT_COMMANDS);
    line.clear();
    const std::vector<std::string> labels = plot_expression_labels();
    // Only the first command gets a starting text, the time against the first plot expression;
    // later new commands start blank.
    if (P.N_PLOT_COMMANDS == 1 && !labels.empty()) line = "PLOT (TIME; " + labels.front() + ")";
    GRAPH_STATE.CURRENT_PLOT = P.N_PLOT_COMMANDS;
    GRAPHIC_DETAILS_STATE.NEW_PLOT_MODE = true;
    Dialog& d = DLG(DETAILS);
    int result = OK;
    while ((result = d.run_modal(DLG(MAIN).window())) == OK && !command_fits(d)) {
    }
    // PLOT_ALL closes the dialog as an acceptance, as OK does; any other result puts the commands
    // back.
    if (result != OK && result != PLOT_ALL) {
        restore_commands(saved);
        show_plot_number(GRAPH_STATE.CURRENT_PLOT);
        HOOKS.SHOW_PARAMETERS();
        return;
    }
    const PlotOptions o = read_checks(d);
    if (result == OK) store_dialog_command(d);
    else plot_all(d.get_int(PER_PAGE).value_or(1), o);
    show_plot_number(GRAPH_STATE.CURRENT_PLOT);
    show_checks_on_page(o);
    redraw_graph();
    // Accepting always marks the case modified, even when the command was left unchanged.
    changed_and_refreshed();
}

void delete_plot() {
    Dialog& page = DLG(GRAPHICS_SETUP_PAGE);
    const int k = page.get_int(SPIN).value_or(0);
    if (k <= 0 || k > CASE_PARAMETERS.N_PLOT_COMMANDS) return;
    if (!ASK_NY("Do you really want to remove the plotcommand: " + trim(plot_lines()(k)))) return;
    remove_command(k);
    show_plot_number(GRAPH_STATE.CURRENT_PLOT);
    // The graphics formula is cleared along with the command.
    set_graphics_formula("");
    redraw_graph();
    changed_and_refreshed();
}

void delete_all() {
    Dialog& page = DLG(GRAPHICS_SETUP_PAGE);
    // Nothing happens when the page's spin shows no command.
    if (page.get_int(SPIN).value_or(0) <= 0) return;
    if (!ASK_NY("Do you really want to remove all the plotcommands")) return;
    // Every line in the array is cleared, not only those in use.
    plot_lines().fill({});
    CASE_PARAMETERS.N_PLOT_COMMANDS = 0;
    GRAPH_STATE.CURRENT_PLOT = 0;
    show_plot_number(0);
    set_graphics_formula("");
    redraw_graph();
    changed_and_refreshed();
}

// --- Max plotsteps ------------------------------------------------------------

void max_plotsteps_changed(Dialog& page) {
    const std::string text = cut(page.get_text(MAX_PLOTSTEPS).value_or(""), STEPS_FIELD_WIDTH);
    // A blank field is left alone while typing; max_plotsteps_left settles it when focus leaves.
    if (is_blank(text)) return;
    const std::optional<int> v = edit::read_int(text);
    // Zero, negative or unreadable input is refused; put_back shows the stored value, or
    // DEFAULT_PLOT_STEPS when none above 0 is stored.
    if (!v || *v <= 0) {
        const auto put_back = [&page] {
            const int good = CASE_PARAMETERS.MAXPLOTSTEPS;
            if (good > 0) DLGSETIVALUE(page, MAX_PLOTSTEPS, good);
            else page.set_text(MAX_PLOTSTEPS, std::to_string(DEFAULT_PLOT_STEPS));
        };
        // A minus is taken back whole: the selected number stays selected for the next key.
        if (text.find('-') != std::string::npos)
            refuse_typed_key(page, MAX_PLOTSTEPS, "You must enter a positive integer value", put_back);
        else
            warn_typed_fault(page, MAX_PLOTSTEPS, "You must enter a positive integer value", put_back);
        return;
    }
    // A valid value clears any earlier fault mark on the field.
    typed_fault_mended(page, MAX_PLOTSTEPS);
    // An unchanged value leaves the case unmodified.
    if (*v == CASE_PARAMETERS.MAXPLOTSTEPS) return;
    CASE_PARAMETERS.MAXPLOTSTEPS = *v;
    DLGSETIVALUE(page, MAX_PLOTSTEPS, *v);
    changed_and_refreshed();
}

// A field left blank takes the default, as a command given from it would.
void max_plotsteps_left(Dialog& page) {
    const int before = CASE_PARAMETERS.MAXPLOTSTEPS;
    // The case is marked modified only when take_plot_steps took a value that differs from the one
    // before.
    if (take_plot_steps(page) && CASE_PARAMETERS.MAXPLOTSTEPS != before) changed_and_refreshed();
}

// Spin 1221 rests at 2; a step down halves the field's value, a step up doubles it.
void halve_or_double(Dialog& page) {
    const std::string text = cut(page.get_text(MAX_PLOTSTEPS).value_or(""), STEPS_FIELD_WIDTH);
    // A blank or unreadable field counts as DEFAULT_PLOT_STEPS.
    int v = is_blank(text) ? DEFAULT_PLOT_STEPS : edit::read_int(text).value_or(DEFAULT_PLOT_STEPS);
    const int position = page.get_int(HALVE_DOUBLE).value_or(2);
    // Halving 100 gives 50; halving 3 gives 2, the least allowed.
    if (position == 1) v = std::max(v / 2, FEWEST_STEPS);
    // Doubling 5000 gives 10000; any value above 8192 becomes 16384.
    if (position == 3) v = v > MOST_STEPS / 2 ? MOST_STEPS : std::max(v * 2, FEWEST_STEPS);
    // The spin goes back to its middle, so the next click moves it off 2 again.
    page.set_int(HALVE_DOUBLE, 2);
    CASE_PARAMETERS.MAXPLOTSTEPS = v;
    DLGSETIVALUE(page, MAX_PLOTSTEPS, v);
    // The case is marked modified even when the value did not change, as when halving 2.
    changed_and_refreshed();
}

void page_event(Dialog& page, int ID, Event KIND) {
    switch (ID) {
        case EDIT_PLOT: return edit_plot();
        case NEW_PLOT: return new_plot();
        case DELETE_PLOT: return delete_plot();
        case DELETE_ALL: return delete_all();
        case MAX_PLOTSTEPS:
            // Losing focus settles a blank field; other events from the field are typing.
            if (KIND == Event::LoseFocus) return max_plotsteps_left(page);
            return max_plotsteps_changed(page);
        case HALVE_DOUBLE: return halve_or_double(page);
        default: return;
    }
}

}  // namespace

void FILL_PLOTARG(Dialog& DLG, PlotItems& NAMES, int& NY) {
    const SlotLists& S = SLOT_LISTS;
    // Checked before any list is filled; only a command with no names at all takes a data file
    // column as its default.
    const bool all_blank = std::all_of(NAMES.begin(), NAMES.end(), [](const std::string& n) { return is_blank(n); });
    std::vector<std::string> used;
    const auto is_used = [&used](const std::string& name) {
        return std::find(used.begin(), used.end(), trim(name)) != used.end();
    };
    const std::vector<std::string> expressions = plot_expression_labels();
    for (int k = 0; k <= MAX_PLOT_CURVES; ++k) {
        const int list = X_LIST + k;
        std::string& name = NAMES[static_cast<size_t>(k)];
        const auto offer = [&](const std::string& entry) { DLG.set_text(list, entry, Index::AddEntry); };
        // The list is emptied first and then filled from scratch.
        DLG.set_int(list, 0, Index::Count);
        // TIME is offered only in the x list, and only when the case has plot expression slots.
        if (k == 0 && S.PE_LIST_CAPACITY > 0) offer("TIME");
        // Y2 on start with a blank entry.
        if (k >= 2) offer("");
        // A y list after Y1 is offered names only when the list before it has a name, so its
        // entries are otherwise just the blank one.
        if (k < 2 || !is_blank(NAMES[static_cast<size_t>(k - 1)])) {
            for (const std::string& label : expressions) {
                // USED holds the names of lists 0..k-1, so an earlier choice is not offered again.
                if (is_used(label)) continue;
                offer(label);
                // A blank Y1 takes the first free expression.
                if (k == 1 && is_blank(name)) name = label;
            }
            for (int i = 1; i <= S.DF_LIST_CAPACITY; ++i) {
                if (is_blank(S.DF_LABELS(i))) continue;
                const std::string label = cut(label_of(S.DF_LABELS(i)), LABEL_WIDTH);
                // The file number is read from the label from its third character on, or is the
                // slot index when none can be read.
                const int n = edit::read_int(sub_from(label, 3)).value_or(i);
                // CURRENT_DF is left at the last data file listed.
                GRAPHICS_SLOTS.CURRENT_DF = n;
                const int ncols = S.DF_NCOLS(i);
                // A two-column file is offered whole, under its label.
                if (ncols == 2) {
                    if (!is_used(label)) offer(label);
                    continue;
                }
                // Column 1 is offered in the x list only, or in every list when the case has no
                // plot expression slots.
                const int first = k == 0 || S.PE_LIST_CAPACITY <= 0 ? 1 : 2;
                for (int c = first; c <= ncols; ++c) {
                    const std::string entry = "DF" + std::to_string(n) + "(" + std::to_string(c) + ")";
                    if (is_used(entry)) continue;
                    offer(entry);
                    // A column becomes the default name only for a command with no names and a
                    // file of more than two columns.
                    if (all_blank && is_blank(name) && ncols > 2) name = entry;
                }
            }
        }
        DLG.set_int(list, 1);
        // Recorded before the next list is filled, so the next list skips it.
        used.push_back(trim(name));
    }
    // Each list then selects the entry matching its name; a name not offered leaves entry 1
    // selected.
    for (int k = 0; k <= MAX_PLOT_CURVES; ++k) {
        const int list = X_LIST + k;
        const std::string name = trim(NAMES[static_cast<size_t>(k)]);
        const int count = DLG.get_int(list, Index::Count).value_or(0);
        for (int e = 1; e <= count; ++e)
            if (trim(DLG.get_text(list, e).value_or("")) == name) {
                DLG.set_int(list, e);
                break;
            }
    }
    // The x and Y1 names are never left blank: they take whatever their list has selected.
    for (int k : {0, 1})
        if (is_blank(NAMES[static_cast<size_t>(k)]))
            NAMES[static_cast<size_t>(k)] = cut(trim(DLG.get_text(X_LIST + k).value_or("")), PLOT_NAME_WIDTH);
    for (std::string& name : NAMES) name = cut(name, PLOT_NAME_WIDTH);
    // NY is the index of the last non-blank y name.
    NY = name_count(NAMES);
}

void GRAPHIC_DETAILS(Dialog& DLG, int ID, Event KIND) {
    // No event is handled while a run is active.
    if (RUN_ACTIVE) return;
    if (DLG.id() == DETAILS) return dialog_event(DLG, ID, KIND);
    if (DLG.id() == GRAPHICS_SETUP_PAGE) return page_event(DLG, ID, KIND);
    // From another dialog only the colour setup and Edit plot are acted on.
    if (ID == COLOURS) return RUN_CURVE_SETUP();
    if (ID == EDIT_PLOT) return edit_plot();
}

}  // namespace velkaspor
