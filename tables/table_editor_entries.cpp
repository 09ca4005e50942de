// The Table Editor's entries: showing and moving between them, "Enter" and
// "Finish Table" with the entry-by-entry building, "Insert entry",
// "Remove entry", and "Accept Table", which writes the table into the store.
#include <QCursor>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/free_values.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/line_comments.h"
#include "casemodel/line_room.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_tables.h"
#include "casemodel/ui_case_arrays.h"
#include "engine/ui_services.h"
#include "platform/list_view.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "tables/table_editor.h"
#include "tables/table_store.h"
#include "tables/table_text.h"

namespace velkaspor {
namespace {

// These ids must match those of table_editor.cpp for the same controls of dialog 173.
constexpr int UP = 1463, DOWN = 1464, PAGE_UP = 1465, PAGE_DOWN = 1467, LIST = 1226, ENTER = 1459,
              FINISH = 1473, INSERT = 4, REMOVE = 5, ACCEPT = 1, ENTRY_TEXT = 1457, STATE_TEXT = 1475,
              FREE = 1460, STEP_MODE = 1448, NUMBER_MODE = 1449, FIXED = 1458, STEP = 1442, NUMBER = 1443;
constexpr int FIELDS[] = {1455, 1446, 1447};
// PgUp and PgDn move ten entries and stop at the first or last.
constexpr int PAGE = 10;
// The header written is cut to 80 characters; stored headers are compared over 100.
constexpr int HEADER_LINE = 80;
constexpr int HEADER_COMPARE = 100;

TableEditorState& S = TABLE_EDITOR_STATE;
using table_editor::editor;

void enable(int id, bool on) { editor().set_flag(id, on, Index::Enabled); }
std::string field(int k) { return editor().get_text(FIELDS[k - 1]).value_or(""); }
QTreeWidget* list() { return editor().list_view(LIST); }

// Its text is selected, so typing replaces it.
void focus_field(int k) {
    editor().set_focus(FIELDS[k - 1]);
    if (auto* e = qobject_cast<QLineEdit*>(editor().control(FIELDS[k - 1]))) e->selectAll();
}

std::string title(int k) { return rtrim(S.TABLE_BUILD_TITLES[static_cast<size_t>(k - 1)]); }

// The first entry field read as a number of 0 or more; warned otherwise.
std::optional<double> first_value() {
    const std::optional<double> v = first_free_real(field(1));
    if (v && *v >= 0) return v;
    // The same test of 0 or more applies to both kinds; only the message differs.
    WARN_0(title(1) + (S.TABLE_BUILD_TIME_KIND ? " must be a non-negative real number" : " must be a positive real number"));
    return std::nullopt;
}

// The entry stays as it was; the focus goes back to the field to repair, and the state shown is
// unchanged.
void refused_first(int focus) {
    focus_field(focus);
    table_editor::end_entry_event();
}

// The current entry's fields go into the grid and the list. Column 3 is written only in a
// three-column table. Any committed entry makes the table acceptable to the Accept button.
void commit() {
    const int i = S.TABLE_BUILD_ENTRY;
    S.cell(1, i) = left_adjusted(field(1));
    S.cell(2, i) = field(2);
    if (S.TABLE_BUILD_COLUMNS == 3) S.cell(3, i) = field(3);
    for (int k = 1; k <= S.TABLE_BUILD_COLUMNS; ++k) LISTVIEW_SETITEMTEXT(list(), i - 1, k, field(k));
    S.TABLE_BUILD_ACCEPT_OK = true;
}

// Proposes the next first value from the current one plus the step. With 10 and step 10 the field
// gets 20 in exponent form; the focus goes to the value.
void next_proposal() {
    const double v = first_free_real(field(1)).value_or(0.0);
    editor().set_text(FIELDS[0], trim(edit::ES_with_letter(v + S.step, 14, 7)));
    focus_field(2);
}

// Ends the building: the editor takes the fixed mode of an edited table and Accept is enabled.
void finish() {
    Dialog& e = editor();
    for (int id : {STEP, NUMBER, FINISH}) e.set_flag(id, false, Index::Visible);
    e.set_flag(FIXED, true, Index::Visible);
    for (int id : {FREE, STEP_MODE, NUMBER_MODE}) enable(id, false);
    e.set_flag(FIXED, true);
    S.TABLE_BUILD_ACCEPT_OK = true;
    enable(ACCEPT, true);
    table_editor::prompt(" ", "Verify the table data and Accept", " ");
}

void grow_by_one() {
    // Capacity first: ENSURE_TABLE_DATA keeps only the rows within the current count, so the new
    // row is "-".
    ENSURE_TABLE_DATA(S.TABLE_BUILD_ENTRIES + 1);
    ++S.TABLE_BUILD_ENTRIES;
}

void advance(bool finishing) {
    if (finishing) return finish();
    Dialog& e = editor();
    // In free editing the table grows as it is typed. After entry 1 comes entry 2 with its first
    // value to type, and that first value sets the step in state 3. A three-column table moves to
    // the third field before the next entry. Each later entry starts with the proposed first
    // value.
    if (e.get_flag(FREE).value_or(false)) {
        const char* next = S.TABLE_BUILD_TIME_KIND ? "Specify next TEMP value" : "Specify next RExx value";
        if (S.TABLE_BUILD_ENTRIES == 1) {
            ENSURE_TABLE_DATA(2);
            S.TABLE_BUILD_ENTRIES = 2;
            S.TABLE_BUILD_ENTRY = 2;
            e.set_text(ENTRY_TEXT, "2");
            focus_field(1);
            e.set_text(1469, next);
            BUILD_NEW_TABLE_VIEW(list(), S.TABLE_BUILD_COLUMNS, S.TABLE_BUILD_ENTRIES);
            return table_editor::end_entry_event();
        }
        if (S.TABLE_BUILD_FIELD < S.TABLE_BUILD_COLUMNS) {
            e.set_text(1469, "Specify next TEMP2 value");
            S.TABLE_BUILD_FIELD = 3;
            focus_field(3);
            return;
        }
        grow_by_one();
        S.TABLE_BUILD_ENTRY = S.TABLE_BUILD_ENTRIES;
        e.set_text(ENTRY_TEXT, std::to_string(S.TABLE_BUILD_ENTRY));
        focus_field(2);
        S.cell(1, S.TABLE_BUILD_ENTRY) = left_adjusted(field(1));
        BUILD_NEW_TABLE_VIEW(list(), S.TABLE_BUILD_COLUMNS, S.TABLE_BUILD_ENTRIES);
        return table_editor::end_entry_event();
    }
    // Generated or edited tables only move to the next entry, staying on the last.
    S.TABLE_BUILD_ENTRY = std::min(S.TABLE_BUILD_ENTRY + 1, S.TABLE_BUILD_ENTRIES);
    table_editor::show_entry();
    S.TABLE_BUILD_ACCEPT_OK = true;
    // Remove is offered past the first entry, and at the first one only for a rate table.
    enable(REMOVE, S.TABLE_BUILD_ENTRY > 1 || !S.TABLE_BUILD_TIME_KIND);
    table_editor::end_entry_event();
}

void enter(double start, bool finishing) {
    // start is the Table start field as prologue read it.
    const std::optional<double> value = first_value();
    if (!value) return refused_first(1);
    if (S.TABLE_BUILD_ENTRY > 1 && *value <= start) {
        WARN_0(title(1) + " must be greater than the previous value");
        return refused_first(1);
    }
    commit();
    const bool three = S.TABLE_BUILD_COLUMNS == 3;
    // States: 1 checks entry 1 and goes to 2 (TEMP2) or 3. State 3 takes the step from the second
    // value. States 4 and 5 alternate over the value and third columns. 0 (editing) only moves on.
    switch (S.TABLE_BUILD_STATE) {
        case 1: {
            if (!first_value()) return refused_first(2);
            if (!first_free_real(field(2))) {
                WARN_0(title(2) + " must be a real number");
                return refused_first(2);
            }
            // Every first-entry path leads to state 4 on the next Enter; state 3 reaches it only
            // once the step has been taken.
            S.TABLE_BUILD_STATE = S.TABLE_BUILD_TEMP2 ? 2 : 3;
            focus_field(2);
            return advance(finishing);
        }
        case 2:
            S.TABLE_BUILD_STATE = 4;
            focus_field(2);
            return advance(finishing);
        case 3: {
            const std::optional<double> v = first_free_real(field(1));
            if (!v || *v <= 0) {
                first_value();
                return refused_first(1);
            }
            if (*v <= start) {
                WARN_0(title(1) + " must be greater than the previous value");
                return refused_first(1);
            }
            // The step is the distance from the start: start 0 and a typed 10 give step 10, so the
            // next proposals are 20, 30 and so on.
            S.step = *v - start;
            commit();
            S.TABLE_BUILD_STATE = 4;
            focus_field(2);
            editor().set_text(1469, S.TABLE_BUILD_TIME_KIND ? "Specify next TEMP value" : "Specify next RExx value");
            return table_editor::end_entry_event();
        }
        case 4:
            if (three) {
                S.TABLE_BUILD_STATE = 5;
                focus_field(3);
                return table_editor::end_entry_event();
            }
            if (!finishing) next_proposal();
            return advance(finishing);
        // A generated table sits in state 5 with two columns, so Enter just commits the entry and
        // moves on without a proposal.
        case 5:
            if (three) {
                S.TABLE_BUILD_STATE = 4;
                if (!finishing) next_proposal();
            }
            return advance(finishing);
        default: return advance(finishing);
    }
}

// A move to another entry, only while the editor holds a table.
void move_to(int entry) {
    if (S.TABLE_BUILD_EMPTY || S.TABLE_BUILD_ENTRIES < 1) return;
    // Out-of-range targets stop at the ends: entry 3 with PgUp gives 1.
    S.TABLE_BUILD_ENTRY = std::clamp(entry, 1, S.TABLE_BUILD_ENTRIES);
    table_editor::show_entry();
    table_editor::end_entry_event();
}

void clicked_row() {
    QTreeWidget* v = list();
    if (v == nullptr) return;
    // The click position is taken from the cursor, mapped into the list's viewport; a click on no
    // row is ignored.
    const QPoint at = v->viewport()->mapFromGlobal(QCursor::pos());
    LvHitTest hit{at.x(), at.y()};
    if (LISTVIEW_HITTEST(v, hit) >= 0) move_to(hit.item + 1);
}

// The value of cell (K, I) as a number (0 when it reads as none).
double value_of(int K, int I) { return first_free_real(S.cell(K, I)).value_or(0.0); }

// VALUE written with FORMAT, the form of the entry before. Where that form
// has too few exponent digits or places for it, and would fill the cell with
// asterisks, it is written in exponent form with its places, or as many of
// them as the cell holds, and as many exponent digits as it needs.
std::string written_to_read_back(const std::string& format, double value) {
    const std::string written = write_with_format(format, value);
    if (written.find('*') == std::string::npos) return written;
    const size_t dot = format.find('.');
    // The places are the digits after the dot; atoi stops at the exponent letter, so "(es20.5E3)"
    // gives 5.
    int places = dot == std::string::npos ? 0 : std::atoi(format.c_str() + dot + 1);
    for (; places > 0; --places) {
        const std::string exponent_form = edit::ES_with_letter(value, TABLE_CELL_WIDTH, places);
        if (exponent_form.find('*') == std::string::npos) return exponent_form;
    }
    return edit::ES_with_letter(value, TABLE_CELL_WIDTH, 0);
}

void insert_entry() {
    const int K = S.TABLE_BUILD_ENTRY;
    // An entry is only inserted in front of entries 2 and later, so it always has a neighbour on
    // each side.
    if (K < 2 || K > S.TABLE_BUILD_ENTRIES) return table_editor::common_end();
    if (!ASK_YN_0("Do you really want to insert an entry in front of entry #" + std::to_string(K)))
        return table_editor::common_end();
    grow_by_one();
    // Rows are moved down from the end, so no row is overwritten before it has been copied.
    for (int i = S.TABLE_BUILD_ENTRIES; i > K; --i) S.TABLE_BUILD_CELLS[static_cast<size_t>(i - 1)] = S.TABLE_BUILD_CELLS[static_cast<size_t>(i - 2)];
    S.cell(4, K).clear();  // the comment stays with the entry it was written after
    // Columns 1 and 2 get the middle of their neighbours, written in the form of the entry before.
    // Between "10.0" and "20.0" the format is "(f20.1)" and the cell "15.0". Column 3 keeps the
    // copy of the entry after.
    for (int k = 1; k <= 2; ++k) {
        const std::string format = COMMON_FORMAT(pad(S.cell(k, K - 1), TABLE_CELL_WIDTH));
        std::string written = written_to_read_back(format, (value_of(k, K - 1) + value_of(k, K + 1)) * 0.5);
        FIX_DOT(written);
        S.cell(k, K) = written;
    }
    BUILD_NEW_TABLE_VIEW(list(), S.TABLE_BUILD_COLUMNS, S.TABLE_BUILD_ENTRIES);
    S.TABLE_BUILD_ACCEPT_OK = true;
    table_editor::common_end();
}

void remove_entry() {
    const int K = S.TABLE_BUILD_ENTRY;
    if (K < 1 || K > S.TABLE_BUILD_ENTRIES) return table_editor::common_end();
    if (!ASK_NY_0("Do you really want to remove entry #" + std::to_string(K))) return table_editor::common_end();
    // The removed row is replaced by a blank one at the end, so the grid keeps its capacity. The
    // count may fall below 2; Accept then refuses the table.
    S.TABLE_BUILD_CELLS.erase(S.TABLE_BUILD_CELLS.begin() + (K - 1));
    S.TABLE_BUILD_CELLS.push_back({"-", "-", "-", ""});
    --S.TABLE_BUILD_ENTRIES;
    BUILD_NEW_TABLE_VIEW(list(), S.TABLE_BUILD_COLUMNS, S.TABLE_BUILD_ENTRIES);
    S.TABLE_BUILD_ACCEPT_OK = true;
    table_editor::common_end();
}

// The header and entry lines of the table in the editor; the first fault's
// text when a cell does not do.
std::string build_lines(std::string& header, std::vector<std::string>& entries) {
    // The header is rebuilt from the titles, the third cut to 10 characters, and the edited
    // table's comment is appended again.
    header = cut("TABLE " + title(1) + " " + title(2) + " " + cut(S.TABLE_BUILD_TITLES[2], 10), HEADER_LINE);
    header = with_comment(header, S.TABLE_BUILD_COMMENT);
    if (std::string why = line_room_refusal(header, {{"header's comment", S.TABLE_BUILD_COMMENT}}); !why.empty())
        return why;
    const auto reading = [](int k, int i) {
        return "Error reading coloumn " + std::to_string(k) + " in entry #" + std::to_string(i);
    };
    // A run reads no table of fewer points.
    if (S.TABLE_BUILD_ENTRIES < 2) return "A table must have at least 2 entries";
    double previous = 0;
    for (int i = 1; i <= S.TABLE_BUILD_ENTRIES; ++i) {
        const std::optional<double> v = first_free_real(S.cell(1, i));
        if (!v) return reading(1, i);
        // A temperature programme must start at time 0. Values in column 1 must rise strictly: 0,
        // 10, 10 is refused at entry 3.
        if (i == 1 && S.TABLE_BUILD_TIME_KIND && *v != 0) return "A TIME TEMP table must start at TIME=0";
        if (i == 1 && *v < 0) return "The table independant value must not be negative";
        if (i > 1 && *v <= previous) return "The table independant value must be monotonous";
        previous = *v;
        const std::optional<double> value = first_free_real(S.cell(2, i));
        if (!value) return reading(2, i);
        // A run stops at the first time its temperature is not above 0 K.
        if (S.TABLE_BUILD_TIME_KIND && *value <= 0)
            return title(2) + " must be above 0 K in entry #" + std::to_string(i);
        if (S.TABLE_BUILD_TEMP2 && !first_free_real(S.cell(3, i))) return reading(3, i);
        // Column 1 trimmed and the others right-trimmed, one blank between them; the comment is
        // added only after the checks.
        std::string line = trim(S.cell(1, i)) + " " + rtrim(S.cell(2, i));
        if (S.TABLE_BUILD_TEMP2) line += " " + rtrim(S.cell(3, i));
        // The line must give each cell's value in its column as a run reads
        // it: a cell of two numbers ("300 5") would shift the columns after
        // it, one with more after its number ("1.5/2") is no number to a run.
        // After the last column a run ignores what follows.
        double row[3] = {0.0, 0.0, 0.0};
        for (int k = 1; k <= S.TABLE_BUILD_COLUMNS; ++k) {
            const bool one_number = k == S.TABLE_BUILD_COLUMNS || whole_real(S.cell(k, i));
            if (!one_number || !read_free_values(line, k, row) || row[k - 1] != first_free_real(S.cell(k, i)))
                return reading(k, i);
        }
        line = with_comment(rtrim(line), S.cell(4, i));
        if (std::string why = line_room_refusal(line, {{"comment of entry #" + std::to_string(i), S.cell(4, i)}});
            !why.empty())
            return why;
        entries.push_back(line);
    }
    return {};
}

void accept() {
    // The worker of a run holds the store while it runs.
    if (RUN_ACTIVE.load()) return;
    std::string header;
    std::vector<std::string> entries;
    // Any fault leaves the store untouched and the editor open.
    const std::string fault = build_lines(header, entries);
    if (!fault.empty()) {
        WARN_0(rtrim(fault) + "\r- repair before accepting table");
        return;
    }
    bool replaced = false;
    // Every stored table with the same header, case aside, is replaced when the user agrees. After
    // a take-out, i is not advanced, so the table now at i is compared next.
    for (int i = 1; i <= UI_CASE_ARRAYS.N_TABLES;) {
        std::string stored = cut(before_comment(table_header(i)), HEADER_COMPARE);
        CAPS(stored);
        SEMISPLIT(stored);
        // Letter case and comments aside: the store writes a reaction "Re",
        // the editor "RExx".
        std::string mine(before_comment(header));
        CAPS(mine);
        if (rtrim(stored) != rtrim(mine)) {
            ++i;
            continue;
        }
        // Declining keeps the stored table and writes nothing; the editor stays open.
        if (!ASK_YN_0(rtrim(header) + " already exist - replace?")) return;
        take_table_out(i);
        PAGE_FLAGS.SELECTED_TABLE = i;
        replaced = true;
    }
    // The new table always goes at the end and becomes the selected one.
    append_table(header, entries);
    PAGE_FLAGS.SELECTED_TABLE = UI_CASE_ARRAYS.N_TABLES;
    if (replaced) DEFRAG_TABLES();
    // A new table is a change of the case: Exit must ask before it is lost.
    CASE_FLAGS.CASE_MODIFIED = true;
    // Written: the editor closes and its open flag is cleared, so it can be opened again.
    editor().show(false);
    BUSY_FLAGS.TABLE_DIALOGS_OPEN[TABLE_EDITOR_OPEN] = false;
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace

namespace table_editor {

// The fields are filled from the list view, not the grid. Column 1 is shown as it is, while "-" in
// the other columns shows as an empty field.
void show_entry() {
    Dialog& e = editor();
    const int i = S.TABLE_BUILD_ENTRY;
    LvItem item;
    item.item = i - 1;
    item.subitem = 1;
    LISTVIEW_GETITEM(list(), item);
    e.set_text(FIELDS[0], item.text);
    e.set_text(ENTRY_TEXT, std::to_string(i));
    for (int k = 2; k <= S.TABLE_BUILD_COLUMNS; ++k) {
        LvItem sub;
        sub.item = i - 1;
        sub.subitem = k;
        LISTVIEW_GETITEM(list(), sub);
        const std::string t = rtrim(sub.text);
        e.set_text(FIELDS[k - 1], t == "-" ? "" : t);
    }
    enable(ENTER, true);
    if (S.TABLE_BUILD_FIELD == 2 || S.TABLE_BUILD_FIELD == 3) focus_field(S.TABLE_BUILD_FIELD);
    // Remove and Insert are offered past the first entry; advance may enable Remove on entry 1 of
    // a rate table.
    enable(REMOVE, i > 1);
    enable(INSERT, i > 1);
    // The selection is cleared from every row, then set on the current entry, which is scrolled
    // into view.
    LISTVIEW_SETITEMSTATE(list(), -1, 0, LVIS_SELECTED);
    LISTVIEW_SETITEMSTATE(list(), i - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    LISTVIEW_ENSUREVISIBLE(list(), i - 1, false);
}

void end_entry_event() {
    Dialog& e = editor();
    e.set_text(STATE_TEXT, std::to_string(S.TABLE_BUILD_STATE));
    enable(ACCEPT, S.TABLE_BUILD_ACCEPT_OK);
    // Finish is offered once the last column of an entry is reached: state 5, or state 4 of a
    // two-column table.
    enable(FINISH, S.TABLE_BUILD_STATE == 5 || (S.TABLE_BUILD_STATE == 4 && S.TABLE_BUILD_COLUMNS == 2));
}

// Returns true for the ids it handles, so editor_event stops there; any other id falls through to
// the type and mode handling.
bool entry_event(int ID, double start) {
    switch (ID) {
        case UP: move_to(S.TABLE_BUILD_ENTRY - 1); return true;
        case DOWN: move_to(S.TABLE_BUILD_ENTRY + 1); return true;
        case PAGE_UP: move_to(S.TABLE_BUILD_ENTRY - PAGE); return true;
        case PAGE_DOWN: move_to(S.TABLE_BUILD_ENTRY + PAGE); return true;
        case LIST: clicked_row(); return true;
        case ENTER:
        case FINISH: enter(start, ID == FINISH); return true;
        case INSERT: insert_entry(); return true;
        case REMOVE: remove_entry(); return true;
        case ACCEPT: accept(); return true;
        default: return false;
    }
}

}  // namespace table_editor

// Positions are 1-based, with 0 for none; "d" is looked for before "e". Without a dot, "  300"
// gives "(f5.0)" and "1.50" gives "(f4.2)". With a letter, "1.5E+02" gives "(es7.5E3)", since D
// counts every character after the dot and e those after the letter. The letter keeps its case
// from S.
std::string COMMON_FORMAT(const std::string& S) {
    const int w = static_cast<int>(S.size());
    const int T = len_trim(S);
    std::string lower = S;
    LOWCASE(lower);
    const int P = index_of(lower, ".");
    int letter = index_of(lower, "d");
    if (letter == 0) letter = index_of(lower, "e");
    const int L = letter == 0 ? 0 : T - letter;
    if (P == 0) return "(f" + std::to_string(w) + ".0)";
    if (L >= 1)
        return "(es" + std::to_string(w) + "." + std::to_string(T - P) + S.substr(static_cast<size_t>(letter - 1), 1) +
               std::to_string(L) + ")";
    return "(f" + std::to_string(w) + "." + std::to_string(T - P) + ")";
}

// "   15." becomes "15": the last dot is blanked, the text left-adjusted in its width, then
// right-trimmed.
void FIX_DOT(std::string& S) {
    const int n = len_trim(S);
    if (n > 0 && S[static_cast<size_t>(n - 1)] == '.') S[static_cast<size_t>(n - 1)] = ' ';
    const size_t size = S.size();
    S = left_adjusted(S);
    S.resize(size, ' ');
    S = rtrim(S);
}

std::string write_with_format(const std::string& FORMAT, double VALUE) {
    std::string f = FORMAT;
    LOWCASE(f);
    // Anything not of the form "(…)" with at least three characters inside gives an empty text.
    if (f.size() < 5 || f.front() != '(' || f.back() != ')') return {};
    f = f.substr(1, f.size() - 2);
    const bool scientific = f.rfind("es", 0) == 0;
    f.erase(0, scientific ? 2 : 1);
    const size_t dot = f.find('.');
    if (dot == std::string::npos) return {};
    const size_t letter = f.find_first_of("ed", dot);
    const std::optional<int> w = edit::read_int(f.substr(0, dot));
    const std::optional<int> d = edit::read_int(f.substr(dot + 1, letter == std::string::npos ? std::string::npos : letter - dot - 1));
    if (!w || !d || *w < 1 || *d < 0) return {};
    // "(fW.D)" and "(esW.D)" go straight to the edit writers; only the form with an exponent width
    // is built here.
    if (!scientific) return edit::F(VALUE, *w, *d);
    if (letter == std::string::npos) return edit::ES_with_letter(VALUE, *w, *d);
    // ESw.dEe: the exponent in e digits after its letter.
    const int e = edit::read_int(f.substr(letter + 1)).value_or(2);
    // Written eight characters wider than asked, so the exponent can be read off before the result
    // is fitted to W.
    const std::string plain = trim(edit::ES(VALUE, *w + 8, *d));
    size_t at = plain.find_first_of("E+-", 1);
    if (plain[at] == 'E') ++at;
    const int exponent = edit::read_int(plain.substr(at)).value_or(0);
    std::string digits = std::to_string(std::abs(exponent));
    // An exponent needing more digits than e, or a result longer than W, fills the cell with W
    // asterisks; written_to_read_back then chooses another form.
    if (static_cast<int>(digits.size()) > e) return std::string(static_cast<size_t>(*w), '*');
    // The exponent is padded with zeros to e digits: exponent 2 with e 3 becomes "+002".
    digits.insert(0, static_cast<size_t>(e) - digits.size(), '0');
    const std::string mantissa = plain.substr(0, plain.find_first_of("E", 1) != std::string::npos ? plain.find('E') : at);
    const std::string text = mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
    if (static_cast<int>(text.size()) > *w) return std::string(static_cast<size_t>(*w), '*');
    return std::string(static_cast<size_t>(*w) - text.size(), ' ') + text;
}

}  // namespace velkaspor
