/*
 * Runs the reaction balance dialogs. The warning loop lets the user analyse, read help, continue
 * or go back to the reactions page. Opening the analyzer dialog runs REACTION_ANALYSIS over every
 * slot of the reaction list. The dialog's list is then built from BALANCE_TABLES and
 * BALANCE_RESULTS, which that analysis fills, so the list builders here are only meaningful after
 * it has run. In order, the list holds the run's verdict, the reactions grouped by status, and the
 * symbols with their worked-out contents. Both that list and the help text can be printed, one
 * entry a line, with tab-separated columns.
 */
#include "reactions/balance_dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <QWidget>

#include "casedata/case_parameters.h"
#include "casedata/charge_balance.h"
#include "casedata/fixed_text.h"
#include "casedata/run_paths.h"
#include "casemodel/case_file.h"
#include "casemodel/slot_lists.h"
#include "platform/draw_device.h"
#include "reactions/balance_analysis.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/print_jobs.h"
#include "shell/shell_state.h"
#include "shell/tab_switch.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

// A screen entry is cut to 100 characters; a printed entry is cut to 110 before it is split into
// columns.
constexpr int ENTRY_WIDTH = 100;
constexpr int PRINT_ENTRY_WIDTH = 110;
// The control of dialog 101 whose value selects a tab page; show_reaction_page sets it and then
// raises a click on it.
constexpr int TAB_CONTROL = 1011;
const std::string TAB = "\t";
// Closes every block of entries: the verdict and each reaction group.
const std::string LIST_END = "--------------";

// Two tabs put the title in the third column: printed, columns() yields "", "", title, and only
// the title goes out, at 6 cm.
std::string heading(const std::string& title) { return TAB + TAB + title; }

// The name a kind is shown by: a symbol's own name, else the kind itself.
std::string display_name(const std::string& kind) {
    const BalanceTables& t = BALANCE_TABLES;
    // "#3" names symbol 3, shown as SYMBOL_NAMES[2]; "#x" or a number out of range falls back to
    // the kind itself, since atoi gives 0 or a bad index.
    if (kind.empty() || kind[0] != '#') return rtrim(kind);
    const int s = std::atoi(kind.c_str() + 1);
    if (s < 1 || s > static_cast<int>(t.SYMBOL_NAMES.size())) return rtrim(kind);
    return rtrim(t.SYMBOL_NAMES[static_cast<size_t>(s - 1)]);
}

// "w represents:", tab, "2*H+O": the content worked out for kind J.
std::string symbol_entry(int j, const std::string& name) {
    const BalanceTables& t = BALANCE_TABLES;
    // KIND_CONTENT holds minus each count, so q is negated back. With H at -2 and O at -1, the
    // entry becomes tab, "w represents:", tab, "2*H+O": only the first term is led by a tab, and a
    // later positive term by "+". Negative terms carry their own sign, as in "-2*H". A kind with
    // all contents zero ends at "represents:".
    if (!t.KIND_DEFINED[static_cast<size_t>(j)]) return TAB + name + " is not assigned";
    std::string entry = TAB + name + " represents:";
    bool first = true;
    for (int i = 1; i <= static_cast<int>(t.ATOM_KINDS.size()); ++i) {
        const int q = -t.KIND_CONTENT(i, j);
        if (q == 0) continue;
        const std::string of = display_name(t.ATOM_KINDS[static_cast<size_t>(i - 1)]);
        const std::string count = std::to_string(q);
        std::string term;
        if (q == 1) term = first ? TAB + of : "+" + of;
        else if (q == -1) term = (first ? TAB : "") + "-" + of;
        else if (q < -1) term = (first ? TAB : "") + count + "*" + of;
        else term = (first ? TAB : "+") + count + "*" + of;
        entry = rtrim(entry) + term;
        first = false;
    }
    return entry;
}

// The groups follow a fixed order, and each heading appears only when some slot is a member. Only
// unbalanced reactions get their note appended. Slots in NOT_ANALYSED or DISABLED state fall into
// no group. A member whose line yields no entry is skipped, but its group keeps the heading.
void add_reaction_lists(std::vector<std::string>& entries, int n, const FArray<std::string>& list) {
    const FArray<int>& status = BALANCE_RESULTS.BALANCE_STATUS;
    struct Group {
        const char* title;
        bool (*member)(int);
        bool with_note;
    };
    const Group groups[] = {
        {"List of obviously unbalanced reactions", [](int s) { return s == STATUS_UNBALANCED; }, true},
        {"List of dubious reactions", [](int s) { return s < 0; }, false},
        {"List of balanced reactions adding H2O", [](int s) { return s == STATUS_ADDING_WATER; }, false},
        {"List of undecided reactions", [](int s) { return s == STATUS_UNDECIDED; }, false},
        {"List of balanced reactions", [](int s) { return s == STATUS_BALANCED; }, false},
    };
    for (const Group& g : groups) {
        bool any = false;
        // Stops at the first member found; the count is not needed.
        for (int k = 1; k <= n && !any; ++k) any = g.member(status(k));
        if (!any) continue;
        entries.push_back(heading(g.title));
        for (int k = 1; k <= n; ++k) {
            if (!g.member(status(k))) continue;
            std::string entry = reaction_entry(list(k));
            if (entry.empty()) continue;
            if (g.with_note) entry += rtrim(BALANCE_RESULTS.BALANCE_NOTE(k));
            entries.push_back(entry);
        }
        entries.push_back(LIST_END);
    }
}

// Exact comparison with display names, so trailing blanks must already be trimmed.
bool undecided_name(const std::string& name) {
    const auto& names = BALANCE_TABLES.UNDECIDED_NAMES;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Kind J was worked out to stand for some of the undecided names.
bool holds_undecided_name(int j) {
    // True when any row with a nonzero content for J is displayed as an undecided name.
    const BalanceTables& t = BALANCE_TABLES;
    if (!t.KIND_DEFINED[static_cast<size_t>(j)]) return false;
    for (int i = 1; i <= static_cast<int>(t.ATOM_KINDS.size()); ++i)
        if (t.KIND_CONTENT(i, j) != 0 && undecided_name(display_name(t.ATOM_KINDS[static_cast<size_t>(i - 1)])))
            return true;
    return false;
}

void add_symbol_list(std::vector<std::string>& entries) {
    // Kinds never on both sides of a reaction are the symbols listed here. The heading is pushed
    // before the charge "c" is skipped, and "c" itself gets no line.
    const BalanceTables& t = BALANCE_TABLES;
    bool headed = false;
    for (int j = 1; j <= static_cast<int>(t.ATOM_KINDS.size()); ++j) {
        if (t.KIND_ON_BOTH_SIDES[static_cast<size_t>(j)]) continue;
        if (!headed) entries.push_back(heading("List of nonatomic symbols"));
        headed = true;
        const std::string name = display_name(t.ATOM_KINDS[static_cast<size_t>(j - 1)]);
        if (name == "c") continue;
        // What the analysis took such a name to contain, or took a kind to
        // stand for in such names, is no finding: no positive masses balance
        // the system with it.
        if (undecided_name(name))
            entries.push_back(TAB + name + " is a name, not a formula");
        else if (holds_undecided_name(j))
            entries.push_back(TAB + name + " is undecided: it would stand for names that are not formulas");
        else
            entries.push_back(symbol_entry(j, name));
    }
}

// The words of TEXT as entries of at most ENTRY_WIDTH characters, the
// ones after the first led by a tab.
void add_wrapped(std::vector<std::string>& entries, const std::string& text) {
    // Words are split at single spaces. A word is never moved onto an otherwise empty line, so one
    // longer than ENTRY_WIDTH still goes out whole. Example: when 95 characters already stand and
    // the next word has 10, the line is pushed and the word starts a new one after a tab.
    std::string entry;
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find(' ', from);
        if (to == std::string::npos) to = text.size();
        const std::string word = text.substr(from, to - from);
        const bool fresh = entry.empty() || entry == TAB;
        if (!fresh && entry.size() + 1 + word.size() > ENTRY_WIDTH) {
            entries.push_back(entry);
            entry = TAB;
        }
        entry += (entry.empty() || entry == TAB ? "" : " ") + word;
        from = to + 1;
    }
    // The last entry is kept unless it holds only the leading tab.
    if (!entry.empty() && entry != TAB) entries.push_back(entry);
}

// The run's verdict, when no positive masses balance the system, at the
// top of the result: it refuses the system, or goes on as the case's UNBAL
// allows; and why the reactions with names are undecided.
void add_run_verdict(std::vector<std::string>& entries) {
    const BalanceTables& t = BALANCE_TABLES;
    // A BALANCED or BALANCE_CHECK_FAILED verdict adds nothing to the top of the list.
    if (t.RUN_VERDICT != NOT_BALANCED) return;
    entries.push_back(t.UNBALANCED_ALLOWED
                          ? "This reaction system does not balance by mass: the case allows it (UNBAL), so the run "
                            "may go on"
                          : "The run refuses this reaction system: no positive masses balance it");
    if (!t.MASSLESS.empty()) add_wrapped(entries, "No positive mass can be given to: " + joined_names(t.MASSLESS));
    if (!t.UNDECIDED_NAMES.empty())
        add_wrapped(entries, joined_names(t.UNDECIDED_NAMES) +
                        ": names, not formulas. Their atoms are unknown, so the reactions that hold them cannot be "
                        "decided by counting atoms.");
    entries.push_back(LIST_END);
}

// The lists are set in the second window font.
void set_list_font(Dialog& d, int list) {
    // A missing control leaves the font unchanged.
    if (QWidget* w = d.control(list)) w->setFont(WINDOW_STATE.HEADING_FONT);
}

// Cuts an entry into its tab-separated columns (at most four).
std::vector<std::string> columns(const std::string& entry) {
    // At most three tabs split the entry, and the fourth column keeps the rest, further tabs
    // included. A reaction entry with a note splits into the number, the left side, "=   " plus
    // the right side, and the note. Without a note, the trailing tab leaves a blank rest and three
    // columns.
    std::vector<std::string> c;
    std::string rest = cut(entry, PRINT_ENTRY_WIDTH);
    while (c.size() < 4 && !is_blank(rest)) {
        const size_t tab = rest.find('\t');
        if (tab == std::string::npos || c.size() == 3) {
            c.push_back(rest);
            break;
        }
        c.push_back(rest.substr(0, tab));
        rest = rest.substr(tab + 1);
    }
    return c;
}

std::vector<std::string> list_entries(const Dialog& d, int list) {
    std::vector<std::string> entries;
    // A count that cannot be read gives no entries.
    const int n = d.get_int(list, Index::Count).value_or(0);
    for (int i = 1; i <= n; ++i) entries.push_back(d.get_text(list, i).value_or(""));
    return entries;
}

// Starts a print job on the formula font; nullptr when nothing is to be
// printed (cancelled, or a printer that could not be set up, which the print
// job has reported). Printed to a PDF file it goes beside the case, as
// NAME and SUFFIX.
DrawDevice* start_print(const std::string& title, const std::string& suffix) {
    float scale = 0.0f;
    int width = 0, height = 0;
    bool cancelled = false;
    DrawDevice* dc = STARTPRINT_DC(scale, width, height, cancelled, title, case_base_path() + suffix + ".pdf");
    // Both a cancelled job and a missing device return nullptr, so callers warn "Nothing printed"
    // in either case.
    if (cancelled || dc == nullptr) return nullptr;
    SETDEFAULTFONT(*dc, SETTINGS.PRINT_FONTS.formula.name, SETTINGS.PRINT_FONTS.formula.size);
    return dc;
}

bool end_print() {
    const bool ok = END_DOCUMENT();
    STOPPRINT();
    return ok;
}

// One line a list entry, its columns at the left margin plus 0, 1.5 and
// 6 cm and the note right-aligned; a header line ("Velkaspor", the title,
// the page number) on every page.
bool print_analyzer_list(const std::vector<std::string>& entries) {
    const std::string title = "Reaction list with balance check";
    DrawDevice* dc = start_print(title, "_balance");
    if (dc == nullptr) return false;
    const PrintJob& J = PRINT_JOB;
    TAB_STOP(*dc, 0.0f, 'L', 10.5f - SETTINGS.PAGE_MARGINS[1], 'C', 3.5f, 'L', 0.0f, 'R');
    // PRINT_SCALE is taken as device units per cm, truncated. At 100 units the columns start at 0,
    // 150 and 600.
    const int per_cm = static_cast<int>(J.PRINT_SCALE);
    const int offsets[] = {0, 3 * per_cm / 2, 6 * per_cm};
    // y is the print job's shared line position, which CHECKPAGE reads and may move. The header
    // goes out whenever y stands at or above TOP.
    int& y = PRINT_JOB.PRINT_LINE_Y;
    y = J.TOP - FONT_STATE.FONT_LINE_HEIGHT;
    int page = 0;
    for (const std::string& entry : entries) {
        CHECKPAGE(*dc, y, 0.0f, "Normal");
        if (y <= J.TOP) {
            LINE_OUT(*dc, "Velkaspor", title, " ", "page " + std::to_string(++page));
            y += 2 * FONT_STATE.FONT_LINE_HEIGHT;
        }
        const std::vector<std::string> c = columns(entry);
        for (size_t i = 0; i < c.size(); ++i) {
            if (c[i].empty()) continue;
            // Copies are passed, so whatever the print calls do to their position arguments leaves
            // y the same for every column of the line.
            int x = i < 3 ? J.LEFT + offsets[i] : J.RIGHT, yy = y;
            if (i < 3) PRINT_LEFT(*dc, x, yy, c[i]);
            else PRINT_RIGHT(*dc, x, yy, c[i]);
        }
    }
    return end_print();
}

// The help lines one under the other at the left margin, on one page.
bool print_help() {
    DrawDevice* dc = start_print("Balance analysis help", "_balance_help");
    if (dc == nullptr) return false;
    // There is no page check here: every help line is set 20 units below TOP plus one line height
    // per line, all on the first page.
    int y = PRINT_JOB.TOP + 20;
    for (const std::string& text : HELP_LINES()) {
        y += FONT_STATE.FONT_LINE_HEIGHT;
        int x = PRINT_JOB.LEFT, yy = y;
        PRINT_LEFT(*dc, x, yy, rtrim(text));
    }
    return end_print();
}

void show_reaction_page() {
    // Sets the tab control to the reactions page and raises its click, so the main window switches
    // to that page.
    Dialog& main = DLG(101);
    main.set_int(TAB_CONTROL, WINDOW_STATE.TAB_POSITIONS[TAB_REACTIONS]);
    WINDOW_STATE.SELECTED_TAB = 0;
    CHANGETABSUB(main, TAB_CONTROL, Event::Click);
}

}  // namespace

// The entry is the text up to the colon, the left side, "=   " with the right side, each followed
// by a tab. A "!" ends the entry early only when a ";" exists after it. A line with no ";", or one
// at its first position, gives no entry.
std::string reaction_entry(const std::string& line) {
    if (is_blank(line)) return {};
    const int pc = index_of(line, ":");
    const int pe = index_of(line, "=");
    int ps = index_of(line, ";");
    const int pb = index_of(line, "!");
    if (pb > 0 && pb < ps) ps = pb;
    if (ps <= 1) return {};
    const std::string entry =
        sub(line, 1, pc) + TAB + sub(line, pc + 1, pe - 1) + TAB + "=   " + sub(line, pe + 1, ps - 1) + TAB;
    return rtrim(cut(entry, ENTRY_WIDTH));
}

// The arrays are grown only when too small; larger ones are kept. A fully balanced system gives
// one line; otherwise the verdict, groups and symbols follow in that order.
std::vector<std::string> analyzer_entries(int n, const FArray<std::string>& list, const std::string& log_path) {
    if (n <= 0) return {"The reactions list is empty"};
    FArray<int>& status = BALANCE_RESULTS.BALANCE_STATUS;
    FArray<std::string>& note = BALANCE_RESULTS.BALANCE_NOTE;
    // Analysis indexes 1..n, so both arrays must hold at least n slots before it writes them.
    if (!status.allocated() || status.size() < n) status.allocate(1, n);
    if (!note.allocated() || note.size() < n) note.allocate(1, n);
    if (REACTION_ANALYSIS(n, list, status, log_path)) return {"All reactions are in balance"};
    std::vector<std::string> entries;
    add_run_verdict(entries);
    add_reaction_lists(entries, n, list);
    add_symbol_list(entries);
    return entries;
}

// An empty result, after the warning, is passed on as the log path.
std::string analysis_log_path() {
    const std::string log = PATHS.PROGRAM_PATH + "Analysis.log";
    // The program's folder may hold cases too: the log replaces none of the
    // open case's files.
    RunFileSet files;
    files.add_output(log, "the analysis log");
    const std::string case_path = rtrim(CASE_FILE.CASE_FILE_PATH);
    // Both the case path and the user's case file count as inputs the log must not overwrite.
    for (const std::string& path : {case_path, users_case_file()}) files.add_input(path, "the case file");
    for (const std::string& data : data_file_paths(case_path)) files.add_input(data, "a data file the case reads");
    const std::optional<RunFileSet::Clash> clash = files.first_clash();
    if (!clash) return log;
    WARN("The analysis log " + log + " is not written: it would replace " + clash->other.role + "\r" +
         clash->other.path);
    return {};
}

void REACTION_ANALYSIS_SETUP(Dialog& DLG, int, Event KIND) {
    if (KIND != Event::Initialise) return;
    // Three stops give the four columns that reaction_entry and heading rely on.
    DLG.set_tab_stops(ANALYZER_LIST, {30, 140, 300});
    DLG.set_int(ANALYZER_LIST, 0, Index::Count);
    const SlotLists& S = SLOT_LISTS;
    // The whole capacity is passed; blank slots later produce no entries.
    const std::vector<std::string> entries = analyzer_entries(S.RE_LIST_CAPACITY, S.RE_LIST, analysis_log_path());
    for (const std::string& e : entries) DLG.set_text(ANALYZER_LIST, e, Index::AddEntry);
    set_list_font(DLG, ANALYZER_LIST);
}

void REACTION_WARNING_SETUP(Dialog& DLG, int, Event KIND) {
    if (KIND != Event::Initialise) return;
    const bool unbal = CASE_PARAMETERS.UNBAL;
    // Continue is enabled only when the case allows an unbalanced system.
    DLG.set_flag(BUTTON_CONTINUE, unbal, Index::Enabled);
    DLG.set_text(WARNING_TEXT, unbal ? "If you continue with an unbalanced system, it may be unstable."
                                     : "Continuing with an unbalanced system is disabled.");
}

void BALANCE_HELP_SETUP(Dialog& DLG, int, Event KIND) {
    if (KIND != Event::Initialise) return;
    DLG.set_int(HELP_LIST, 0, Index::Count);
    for (const std::string& line : HELP_LINES()) DLG.set_text(HELP_LIST, line, Index::AddEntry);
    set_list_font(DLG, HELP_LIST);
}

// The warning dialog is shown again after Analyze and after Help. Continue returns with STOP
// false. Closing any other way sets STOP and shows the reactions page.
void BALANCE_HANDLER(std::atomic<bool>& STOP, bool) {
    STOP = false;
    for (;;) {
        switch (DLG(WARNING_DIALOG).run_modal(WINDOW_STATE.MAIN_WINDOW)) {
            case BUTTON_ANALYZE: BALANCE_ANALYSIS(); break;
            case BUTTON_HELP: BALANCE_HELP(DLG(HELP_DIALOG)); break;
            case BUTTON_CONTINUE:
                // Continue is only offered when an unbalanced system may run.
                if (CASE_PARAMETERS.UNBAL) return;
                break;
            default:
                STOP = true;
                show_reaction_page();
                return;
        }
    }
}

void BALANCE_ANALYSIS() {
    // A negative capacity counts as an empty list.
    const int n = std::max(0, SLOT_LISTS.RE_LIST_CAPACITY);
    // Fresh arrays drop statuses left by an earlier analysis. With n zero they stay released, and
    // analyzer_entries reports an empty list without touching them.
    BALANCE_RESULTS.BALANCE_STATUS.release();
    BALANCE_RESULTS.BALANCE_NOTE.release();
    if (n > 0) {
        BALANCE_RESULTS.BALANCE_STATUS.allocate(1, n);
        BALANCE_RESULTS.BALANCE_NOTE.allocate(1, n);
    }
    Dialog& d = DLG(ANALYZER_DIALOG);
    // The analyzer dialog reopens after each successful print. A cancelled or failed print warns
    // and closes it.
    while (d.run_modal(WINDOW_STATE.MAIN_WINDOW) == BUTTON_PRINT) {
        if (!print_analyzer_list(list_entries(d, ANALYZER_LIST))) {
            WARN("Nothing printed");
            return;
        }
    }
}

void BALANCE_HELP(Dialog& DLG) {
    // The help dialog is shown once; only its Print result prints.
    if (DLG.run_modal(WINDOW_STATE.MAIN_WINDOW) != BUTTON_PRINT) return;
    if (!print_help()) WARN("Nothing printed");
}

const std::vector<std::string>& HELP_LINES() {
    // Built once and shared by the help dialog and its printout.
    static const std::vector<std::string> lines{
        "",
        "Mass balance in Velkaspor",
        "",
        "In Velkaspor it is allowed to use names like \"product\" or \"DUMMY\" as well as standard chemical "
        "notation.",
        "The program recognizes each individual name as an item and does not analyze it for atoms.",
        "",
        "The mass balance is maintained for the whole reaction system but not for each reaction.",
        "",
        std::string(55, '_'),
        "",
        "Stoichiometric balance in Velkaspor",
        "",
        "The GUI offers a stoichiometric check of each reaction as well as a check of consistency of possible "
        "symbols,",
        "when a standard chemical notation is used in the reaction system.",
        "",
        "Atoms must be represented by either a single uppercase letter (e.g. H) or an uppercase letter followed by",
        "a lowercase letter (e.g. Na).",
        "",
        "Symbols are written as sequences of letters and digits starting with a lowercase letter (e.g. aSymbol3).",
        "In any reaction, the same symbol must occur on one side only.",
        "",
        "The consistency means that any time a symbol occurs in the reaction system it must represent the same "
        "content of atoms.",
    };
    return lines;
}

}  // namespace velkaspor
