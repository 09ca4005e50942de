// The Table Editor's opening, the choice of the table type, the control of
// entries (step, number of entries, free editing), "New table", Cancel, the
// list view and the work grid. The entries and Accept: table_editor_entries.cpp.
#include "tables/table_editor.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/line_comments.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "engine/ui_services.h"
#include "platform/list_view.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/windows.h"
#include "tables/table_store.h"
#include "tables/table_text.h"
#include "tables/tables_page.h"

namespace velkaspor {

TableEditorState TABLE_EDITOR_STATE;

namespace {

// CREATE and EDIT are buttons of the Tabular Data page, not of the editor; TABLE_BUILDER_SUB tells
// them apart from the editor's own ids by the dialog's id.
constexpr int CREATE = 1424, EDIT = 1419;
// Control ids of the editor dialog. ACCEPT, LIST, ENTER, FINISH, STEP, NUMBER and the others
// repeated in table_editor_entries.cpp must keep the same values there, or the two files would
// drive different controls.
constexpr int TYPE_LIST = 1433, HEADER_TEXT = 1268, START = 1441, FREE = 1460, UNSELECTED = 1461,
              STEP_MODE = 1448, STEP = 1442, NUMBER_MODE = 1449, NUMBER = 1443, FIXED = 1458, END = 1084,
              PROMPT1 = 1469, PROMPT2 = 1470, PROMPT3 = 1471, STATE_TEXT = 1475, ENTRY_TEXT = 1457,
              LIST = 1226, ENTER = 1459, NEW_TABLE = 3, FINISH = 1473, CANCEL = 2, ACCEPT = 1;
// One entry field per value column: column k is FIELDS[k - 1], and its title label is
// TITLE_LABELS[k - 1].
constexpr int FIELDS[] = {1455, 1446, 1447};
constexpr int TITLE_LABELS[] = {1456, 1453, 1454};
// The type list's entries in list order. take_type cuts the words out at fixed character
// positions, so each text must keep this spacing: "TABLE", one blank, then words of four letters.
// The third word, when there is one, decides three columns.
constexpr const char* TYPES[] = {"TABLE TIME TEMP", "TABLE TIME TEMP TEMP2", "TABLE TEMP RExx"};
constexpr int HEADER_WIDTH = 50;
// With the default step TEND / 10, eleven entries run from 0 to TEND. For TEND 100 that gives 0,
// 10, …, 100.
constexpr int DEFAULT_ENTRIES = 11;
// Indices into TABLE_BUILD_RANGES, which remembers the start and end of each kind separately, so
// switching the type restores the other kind's range.
constexpr int TIME_START = 0, TIME_END = 1, TEMP_START = 2, TEMP_END = 3;

// The one editor state, shared with table_editor_entries.cpp; open() empties its grid at every
// opening.
TableEditorState& S = TABLE_EDITOR_STATE;

// The mode flags and the start and end fields, read again at every editor event before it is
// dispatched; an unreadable start or end counts as 0.
struct Prologue {
    bool step = false, number = false, free = false, fixed = false;
    double start = 0, end = 0, diff = 0;
};

// Brings an already open dialog to the front; nothing happens when it has no window.
void raise(int dialog) {
    Dialog& d = DLG(dialog);
    if (d.window() == nullptr) return;
    d.window()->raise();
    d.window()->activateWindow();
}

// A flag that cannot be read counts as off.
bool flag(int id) { return table_editor::editor().get_flag(id).value_or(false); }
void show(int id, bool on) { table_editor::editor().set_flag(id, on, Index::Visible); }
void enable(int id, bool on) { table_editor::editor().set_flag(id, on, Index::Enabled); }
void text(int id, const std::string& t) { table_editor::editor().set_text(id, t); }
bool blank_field(int id) { return is_blank(table_editor::editor().get_text(id).value_or("")); }

// A number read from field ID; nullopt when the text reads as none.
std::optional<double> real_of(int id) {
    double v = 0;
    if (!DLGGETREAL8(table_editor::editor(), id, v)) return std::nullopt;
    return v;
}
std::optional<int> int_of(int id) { return DLGGETIVALUE(table_editor::editor(), id); }

void set_real(int id, const char* format, double v) { DLGSETREAL8(table_editor::editor(), id, format, v); }

int nint(double x) { return static_cast<int>(std::lround(x)); }
// The step gives the count, rounded, plus the first point, and never fewer than 2. For diff 100
// and step 30 that is 3 + 1 = 4 entries (0, 30, 60, 90). For diff 10 and step 100 it is 0 + 1,
// raised to 2.
int entries_for(double diff, double step) { return std::max(nint(diff / step) + 1, 2); }

// Besides reading, this shows the Step field only in step or free mode and the Number field only
// in number or free mode. Every event therefore re-applies that visibility before its own
// handling.
Prologue prologue() {
    Prologue p;
    p.free = flag(FREE);
    p.step = flag(STEP_MODE);
    p.number = flag(NUMBER_MODE);
    p.fixed = flag(FIXED);
    p.start = real_of(START).value_or(0.0);
    p.end = real_of(END).value_or(0.0);
    p.diff = p.end - p.start;
    show(STEP, p.step || p.free);
    show(NUMBER, p.number || p.free);
    if (p.free) enable(START, true);
    return p;
}

void third_column_shown(bool on) {
    show(FIELDS[2], on);
    show(TITLE_LABELS[2], on);
}

// Titles, kind and columns from a type text "TABLE w1 w2 [w3]".
void take_type(const std::string& type) {
    S.type_text = type;
    // With the three TYPES, "TABLE TIME TEMP TEMP2" gives titles TIME, TEMP and TEMP2, and "TABLE
    // TEMP RExx" leaves the third title empty.
    S.TABLE_BUILD_TITLES = {sub(type, 7, 10), sub(type, 12, 15), sub(type, 17, 22)};
    for (int k = 0; k < 3; ++k) text(TITLE_LABELS[k], S.TABLE_BUILD_TITLES[static_cast<size_t>(k)]);
    // A type starting with "TABLE TIME" is a temperature programme; any other is a rate table,
    // whose start and end default to temperatures.
    S.TABLE_BUILD_TIME_KIND = type.rfind("TABLE TIME", 0) == 0;
    const std::string third = sub_from(type, 17);
    S.TABLE_BUILD_TEMP2 = third == "DATA2" || third == "TEMP2";
    S.TABLE_BUILD_COLUMNS = S.TABLE_BUILD_TEMP2 ? 3 : 2;
}

// The words of a header after "TABLE": first, second and the rest (10 characters).
void take_header_words(const std::string& header, bool new_table) {
    // Skips the five letters of "TABLE" and the blanks after them; a header shorter than five
    // characters leaves nothing.
    std::string rest = left_adjusted(header.substr(std::min<size_t>(5, header.size())));
    // Takes the text up to the next blank and leaves the rest left-adjusted; it gives an empty
    // word once the text is used up.
    const auto word = [&rest] {
        const size_t blank = rest.find(' ');
        std::string w = rest.substr(0, blank);
        rest = blank == std::string::npos ? std::string() : left_adjusted(rest.substr(blank));
        return w;
    };
    std::string first = word(), second = word();
    // For a new table, any second word beginning "RE" becomes the placeholder "RExx"; an edited
    // table keeps its own word.
    if (new_table && second.rfind("RE", 0) == 0) second = "RExx";
    // The third title is whatever follows the second word, cut to 10 characters. This function
    // does not set TABLE_BUILD_COLUMNS; each caller sets that itself.
    S.TABLE_BUILD_TITLES = {first, second, cut(rest, 10)};
    for (int k = 0; k < 3; ++k) text(TITLE_LABELS[k], S.TABLE_BUILD_TITLES[static_cast<size_t>(k)]);
    S.TABLE_BUILD_TIME_KIND = first == "TIME";
    S.TABLE_BUILD_TEMP2 = rest == "DATA2" || rest == "TEMP2";
}

// Shared by Create and Edit. It resets the type list to the three TYPES with the first selected.
// It sets the default ranges: time 0 to TEND, temperature 200 to 400. It sets step TEND / 10 with
// 11 entries. Accept stays off until TABLE_BUILD_ACCEPT_OK is set.
void open_common() {
    Dialog& e = table_editor::editor();
    enable(ACCEPT, false);
    enable(ENTER, false);
    e.set_int(TYPE_LIST, 0, Index::Count);
    for (const char* t : TYPES) e.set_text(TYPE_LIST, t, Index::AddEntry);
    e.set_int(TYPE_LIST, 1);
    table_editor::prompt(" ", " ", " ");
    take_type(TYPES[0]);
    S.TABLE_BUILD_EMPTY = true;
    S.TABLE_BUILD_HEADER.clear();
    S.TABLE_BUILD_COMMENT.clear();
    enable(STEP_MODE, true);
    enable(NUMBER_MODE, true);
    e.set_flag(STEP_MODE, true);
    third_column_shown(S.TABLE_BUILD_TEMP2);
    const double tend = CASE_PARAMETERS.TEND;
    // The time end follows the case's final simulation time at each opening; the temperature range
    // is fixed at 200 to 400.
    S.TABLE_BUILD_RANGES = {0.0, tend, 200.0, 400.0};
    S.step = tend / 10.0;
    S.TABLE_BUILD_ENTRIES = DEFAULT_ENTRIES;
    text(NUMBER, std::to_string(DEFAULT_ENTRIES));
    set_real(END, "(es12.5)", tend);
    set_real(STEP, "(es12.5)", S.step);
    show(TYPE_LIST, true);
    show(HEADER_TEXT, false);
    enable(START, true);
    enable(END, true);
    S.TABLE_BUILD_ACCEPT_OK = false;
    show(STEP, false);
    show(NUMBER, false);
}

// Create starts in free editing, with start, step, number and end blank. Step, number and end stay
// disabled until a mode is chosen; entry 1 is current and the list is empty.
void open_create() {
    Dialog& e = table_editor::editor();
    show(FREE, true);
    show(FINISH, true);
    show(FIXED, false);
    enable(FREE, true);
    e.set_flag(FREE, true);
    e.set_flag(UNSELECTED, true);
    enable(STEP_MODE, true);
    enable(NUMBER_MODE, true);
    for (int id : {START, STEP, NUMBER, END}) text(id, "");
    for (int id : {STEP, NUMBER, END}) enable(id, false);
    table_editor::prompt("Select the proper Table Type", "and Control of Entries", " ");
    S.TABLE_BUILD_ENTRY = 1;
    e.set_text(ENTRY_TEXT, "1");
    for (int f : FIELDS) text(f, "");
    LISTVIEW_DELETEALLITEMS(e.list_view(LIST));
}

// False when the selected table cannot be edited (the dialog is not shown).
bool open_edit() {
    Dialog& e = table_editor::editor();
    show(FREE, false);
    show(FINISH, false);
    show(FIXED, true);
    // Editing an existing table fixes the mode: entries can be changed, inserted or removed, but
    // not regenerated.
    for (int id : {FREE, STEP_MODE, NUMBER_MODE}) enable(id, false);
    e.set_flag(FIXED, true);
    const int selected = PAGE_FLAGS.SELECTED_TABLE;
    // SELECTED_TABLE is 1-based; outside 1 to table_count() the editor is not shown and the open
    // flag stays false, so a later Create or Edit can open it.
    if (selected < 1 || selected > table_count()) return false;
    // The header's words, its comment aside: that is kept and written again.
    const std::string words(before_comment(table_header(selected)));
    S.TABLE_BUILD_COMMENT = comment_of_line(table_header(selected));
    std::string header = cut(words, HEADER_WIDTH);
    CAPS(header);
    show(TYPE_LIST, false);
    show(HEADER_TEXT, true);
    text(HEADER_TEXT, header);
    // The uppercase copy is only shown and checked; a header not starting with TABLE refuses the
    // edit.
    if (header.rfind("TABLE", 0) != 0) {
        WARN("The actual table is bad - editing is aborted");
        return false;
    }
    // The header keeps its own words, reaction number included.
    header = cut(words, HEADER_WIDTH);
    take_header_words(header, false);
    // Unlike a new table, the column count comes from the header itself: three only for a third
    // word DATA2 or TEMP2.
    S.TABLE_BUILD_COLUMNS = S.TABLE_BUILD_TEMP2 ? 3 : 2;
    third_column_shown(S.TABLE_BUILD_TEMP2);
    S.TABLE_BUILD_EMPTY = false;
    const auto& t = S.TABLE_BUILD_TITLES;
    // The header as the editor knows it: the three titles joined by single blanks.
    S.TABLE_BUILD_HEADER = t[0] + " " + t[1] + " " + t[2];
    const std::vector<std::string> lines = table_entries(selected);
    S.TABLE_BUILD_ENTRIES = static_cast<int>(lines.size());
    // The grid is empty after open(), so every row starts as "-" before the loop fills it.
    ENSURE_TABLE_DATA(S.TABLE_BUILD_ENTRIES);
    for (int i = 1; i <= S.TABLE_BUILD_ENTRIES; ++i) {
        // Every cell whole: Accept writes the entries the user did not touch
        // from these cells, so a cut one would change the table; so is the
        // entry's comment, which is no cell.
        const std::string& whole = lines[static_cast<size_t>(i - 1)];
        S.cell(4, i) = comment_of_line(whole);
        std::string line = cut(left_adjusted(before_comment(whole)));
        CAPS(line);
        SEMISPLIT(line);
        line = left_adjusted(line);
        const size_t b1 = line.find(' ');
        // The first word becomes column 1 and the second column 2. Everything after them, even in
        // a two-column table, becomes cell 3. For "0.0 300 310" the cells are "0.0", "300", "310".
        S.cell(1, i) = line.substr(0, b1);
        std::string rest = b1 == std::string::npos ? "" : left_adjusted(line.substr(b1));
        const size_t b2 = rest.find(' ');
        S.cell(2, i) = rest.substr(0, b2);
        rest = b2 == std::string::npos ? "" : left_adjusted(rest.substr(b2));
        S.cell(3, i) = rtrim(rest);
    }
    DLGSETIVALUE(e, NUMBER, S.TABLE_BUILD_ENTRIES);
    BUILD_NEW_TABLE_VIEW(e.list_view(LIST), S.TABLE_BUILD_COLUMNS, S.TABLE_BUILD_ENTRIES);
    // A table without entries has no start or end to show.
    if (S.TABLE_BUILD_ENTRIES > 0) {
        // An unreadable first or last value counts as 0.
        const double first = edit::read_real(S.cell(1, 1)).value_or(0.0);
        const double last = edit::read_real(S.cell(1, S.TABLE_BUILD_ENTRIES)).value_or(0.0);
        // For a temperature programme the Start field is left as it is; only a rate table shows
        // its first temperature as the start.
        if (!S.TABLE_BUILD_TIME_KIND) {
            S.TABLE_BUILD_RANGES[TEMP_START] = first;
            set_real(START, "(es12.5)", first);
        }
        S.TABLE_BUILD_RANGES[S.TABLE_BUILD_TIME_KIND ? TIME_END : TEMP_END] = last;
        set_real(END, "(es12.5)", last);
    }
    // Start and end are locked while editing; they only report the table's range.
    enable(START, false);
    enable(END, false);
    return true;
}

// The grid and the building state are cleared before anything else, so nothing of an earlier
// session survives an opening.
void open(bool edit) {
    S.TABLE_BUILD_STATE = 0;
    S.TABLE_BUILD_CAPACITY = 0;
    S.TABLE_BUILD_CELLS.clear();
    Dialog& e = table_editor::editor();
    bool& editor_open = BUSY_FLAGS.TABLE_DIALOGS_OPEN[TABLE_EDITOR_OPEN];
    const bool librarian_open = BUSY_FLAGS.TABLE_DIALOGS_OPEN[TABLE_LIBRARIAN_OPEN];
    // While the editor or the librarian is open, or a run is active, nothing opens; any dialog
    // already open is only brought forward.
    if (editor_open || librarian_open || RUN_ACTIVE.load()) {
        if (editor_open) raise(TABLE_EDITOR_DIALOG);
        if (librarian_open) raise(172);
        return;
    }
    e.set_text(STATE_TEXT, "0");
    open_common();
    if (edit) {
        // A refused edit returns before the dialog is shown and before the open flag is set.
        if (!open_edit()) return;
    } else {
        open_create();
    }
    e.show(true);
    // Set only once the dialog is shown; it keeps a second Create or Edit from opening the editor
    // again.
    editor_open = true;
    S.TABLE_BUILD_ENTRY = 1;
    // New table stays off until a type and mode are chosen or a proper start is typed.
    enable(NEW_TABLE, false);
    if (edit) {
        table_editor::show_entry();
        table_editor::end_entry_event();
    } else {
        table_editor::common_end();
    }
}

// "Table step" / "Number of entries" chosen: the number of entries or the
// step follows from the other; false (with a warning) when it cannot.
bool derive(bool step_mode, double diff) {
    Dialog& e = table_editor::editor();
    if (step_mode) {
        S.step = real_of(STEP).value_or(0.0);
        if (S.step <= 0) {
            WARN_0("The table step must be a non-zero positive value");
            return false;
        }
        // Step mode: the count follows the step. For diff 100 and step 25 that is 5 entries.
        S.TABLE_BUILD_ENTRIES = entries_for(diff, S.step);
        DLGSETIVALUE(e, NUMBER, S.TABLE_BUILD_ENTRIES);
        return true;
    }
    S.TABLE_BUILD_ENTRIES = int_of(NUMBER).value_or(0);
    if (S.TABLE_BUILD_ENTRIES < 2) {
        WARN_0("The table must contain at least two points");
        return false;
    }
    // Number mode: the step follows the count. For diff 100 and 5 entries that is 25, shown with
    // seven decimals.
    S.step = diff / (S.TABLE_BUILD_ENTRIES - 1);
    set_real(STEP, "(es14.7)", S.step);
    return true;
}

// Table start put in place by the program counts as typed: its change
// routine enables "New table" for a proper start, as for the user's own.
void fill_start(const std::string& t) {
    TypedChange typed(table_editor::editor());
    text(START, t);
}
void fill_start(double v) {
    TypedChange typed(table_editor::editor());
    set_real(START, "(es14.7)", v);
}

void choose_type(const Prologue& p) {
    Dialog& e = table_editor::editor();
    // The chosen type's text, cut to 80 characters, sets the titles, kind and column count.
    take_type(cut(e.get_text(TYPE_LIST).value_or(""), 80));
    // Only a generating or fixed mode with nothing built yet reloads the range of the chosen kind.
    if ((p.step || p.number || p.fixed) && S.TABLE_BUILD_EMPTY) {
        bool step_mode = true;
        double start = p.start, end = p.end;
        auto& R = S.TABLE_BUILD_RANGES;
        // A temperature programme keeps step mode and takes its remembered end. A rate table takes
        // its remembered temperature start and end and is switched to number mode.
        if (S.TABLE_BUILD_TIME_KIND) {
            set_real(END, "(es14.7)", R[TIME_END]);
        } else {
            fill_start(R[TEMP_START]);
            set_real(END, "(es14.7)", R[TEMP_END]);
            step_mode = false;
        }
        e.set_flag(step_mode ? STEP_MODE : NUMBER_MODE, true);
        enable(NUMBER, !step_mode);
        show(STEP, false);
        show(NUMBER, false);
        show(step_mode ? STEP : NUMBER, true);
        // Columns are reset to two; only a temperature programme with TEMP2 gets the third.
        S.TABLE_BUILD_COLUMNS = 2;
        S.TABLE_BUILD_FIELD = 2;
        third_column_shown(false);
        if (S.TABLE_BUILD_TIME_KIND && S.TABLE_BUILD_TEMP2) {
            S.TABLE_BUILD_COLUMNS = 3;
            third_column_shown(true);
        }
        const double tend = CASE_PARAMETERS.TEND;
        if (S.TABLE_BUILD_TIME_KIND) {
            start = real_of(START).value_or(0.0);
            const std::optional<double> read = real_of(END);
            if (!read) {
                WARN_0("Error reading Table end value - set to Final simulation time");
                set_real(END, "(es14.7)", tend);
                end = R[TIME_END] = tend;
            } else {
                end = *read;
            }
            // A temperature programme must reach the final simulation time. When it does not, the
            // event ends before the range is stored and before common_end.
            if (end < tend) {
                WARN_0("Table end is < Final time of simulation");
                return;
            }
        } else {
            const std::optional<double> s = real_of(START);
            if (!s) {
                // An unreadable start is replaced both in the field and in the value used below.
                WARN_0("Error reading Table start value - set to 200K");
                fill_start("200.0");
            }
            start = s.value_or(200.0);
            const std::optional<double> en = real_of(END);
            if (!en) {
                WARN_0("Error reading Table end value - set to 400K");
                text(END, "400");
            }
            end = en.value_or(400.0);
        }
        const double diff = end - start;
        if (diff <= 0) {
            WARN_0("Table end must be > Table start");
            return;
        }
        // The range read is stored for its kind, so switching the type away and back restores it.
        R[S.TABLE_BUILD_TIME_KIND ? TIME_START : TEMP_START] = start;
        R[S.TABLE_BUILD_TIME_KIND ? TIME_END : TEMP_END] = end;
        if (!derive(step_mode, diff)) return;
    } else if (p.free) {
        // Free editing has no end; its start defaults to 0 for a temperature programme or 200 for
        // a rate table.
        text(END, "-");
        fill_start(S.TABLE_BUILD_TIME_KIND ? "0.0" : "200.0");
        enable(NEW_TABLE, true);
    } else if (sub(S.type_text, 1, 10) == sub(S.TABLE_BUILD_HEADER, 1, 10)) {
        // Between the two kinds of temperature programme after "New table".
        if (S.TABLE_BUILD_TEMP2) {
            if (ASK_YN_0("Extend by a TEMP2 coloumn?")) S.TABLE_BUILD_COLUMNS = 3;
        } else if (ASK_YN_0("Drop TEMP2 coloumn?")) {
            S.TABLE_BUILD_COLUMNS = 2;
        }
    }
    table_editor::common_end();
}

// A click on "Table step" or "Number of entries" shows only that field and enables it.
void mode_clicked(const Prologue& p, bool step_mode) {
    show(STEP, false);
    show(NUMBER, false);
    const int field = step_mode ? STEP : NUMBER;
    show(field, true);
    enable(field, true);
    // A blank or non-positive value stops here and prompts for it. Step mode also enables the end,
    // which is still disabled after Create.
    bool refused = blank_field(field);
    if (!refused) {
        const double v = step_mode ? real_of(STEP).value_or(0.0) : int_of(NUMBER).value_or(0);
        if (v <= 0) {
            WARN_0(step_mode ? "Table step size must be > 0" : "Number of Entries must be > 0");
            text(field, "");
            refused = true;
        }
    }
    if (refused) {
        table_editor::prompt(step_mode ? "Enter Table Step and Table End" : "Enter Number of Entries and Table End", " ",
                             "finally press New Table");
        if (step_mode) enable(END, true);
        return;
    }
    if (blank_field(END)) {
        text(PROMPT1, "Enter Table End");
        return;
    }
    const std::optional<double> end = real_of(END);
    // The end must exceed the start read in prologue; a bad end is blanked and asked for again.
    if (!end || *end <= p.start) {
        WARN_0("Table end must be > Table start");
        text(END, "");
        text(PROMPT1, "Enter Table End");
        return;
    }
    if (derive(step_mode, *end - p.start)) table_editor::common_end();
}

// Switching to free editing only matters before a table is built.
void free_clicked() {
    if (!S.TABLE_BUILD_EMPTY) return;
    text(STEP, "");
    enable(STEP, false);
    enable(NUMBER, false);
    const std::optional<double> start = real_of(START);
    const bool good = start && *start >= 0 && !blank_field(START);
    // New table is enabled whatever the start holds; the prompt tells whether the start still has
    // to be typed.
    enable(NEW_TABLE, true);
    table_editor::prompt(good ? "Check Table Start" : "Enter Table Start", " ", "and press New Table");
    table_editor::common_end();
}

// Only a whole text reading as one number of 0 or more enables New table. Nothing here disables it
// again, and a blank start leaves the prompts as they are.
void start_changed() {
    const std::string t = table_editor::editor().get_text(START).value_or("");
    if (!is_blank(t)) {
        const std::optional<double> v = whole_real(t);
        if (v && *v >= 0) {
            enable(NEW_TABLE, true);
            text(PROMPT2, "Check Table Start");
            text(PROMPT3, "and press New Table");
        } else {
            text(PROMPT2, "Enter a proper Table Start");
            text(PROMPT3, " ");
        }
    }
    table_editor::common_end();
}

void end_changed(const Prologue& p) {
    // A changed end is ignored unless it lies above the start.
    if (p.diff <= 0) return;
    Dialog& e = table_editor::editor();
    // In step mode the count is kept and the step follows it: 11 entries over diff 50 give step 5.
    // In number mode the step is kept and the count follows it.
    if (p.step && S.TABLE_BUILD_ENTRIES > 1) {
        S.step = p.diff / (S.TABLE_BUILD_ENTRIES - 1);
        set_real(STEP, "(es14.7)", S.step);
    } else if (p.number && S.step > 0) {
        S.TABLE_BUILD_ENTRIES = entries_for(p.diff, S.step);
        DLGSETIVALUE(e, NUMBER, S.TABLE_BUILD_ENTRIES);
    }
    table_editor::common_end();
}

void step_left(const Prologue& p) {
    S.step = real_of(STEP).value_or(0.0);
    if (S.step <= 0) {
        WARN_0("The table step must be a non-zero positive value");
        return;
    }
    // With diff 0, as when the end is unreadable, this still gives 2 entries.
    S.TABLE_BUILD_ENTRIES = entries_for(p.diff, S.step);
    DLGSETIVALUE(table_editor::editor(), NUMBER, S.TABLE_BUILD_ENTRIES);
    table_editor::common_end();
}

void new_table(const Prologue& p) {
    Dialog& e = table_editor::editor();
    // A built table is dropped only when the user agrees.
    if (!S.TABLE_BUILD_EMPTY && !ASK_NY_0("The table is not empty - drop and create a new?")) return;
    // The header of the new table is the type list's text, cut to 50 characters and uppercased.
    std::string header = cut(e.get_text(TYPE_LIST).value_or(""), HEADER_WIDTH);
    CAPS(header);
    if (header.rfind("TABLE", 0) != 0) {
        WARN("The actual table is bad - editing is aborted");
        return;
    }
    const int columns = S.TABLE_BUILD_COLUMNS;
    take_header_words(header, true);
    S.TABLE_BUILD_COMMENT.clear();
    third_column_shown(S.TABLE_BUILD_TEMP2);
    S.TABLE_BUILD_HEADER = header;
    S.TABLE_BUILD_COLUMNS = columns;
    const std::string start_text = e.get_text(START).value_or("");
    // Free editing: the typed start becomes the first value of entry 1, the only entry so far.
    if (p.free) {
        text(FIELDS[0], start_text);
        S.TABLE_BUILD_ENTRIES = 1;
        e.set_focus(FIELDS[1]);
        table_editor::prompt(S.TABLE_BUILD_TIME_KIND ? "Specify first TEMP value" : "Specify first RExx value",
                             "followed by Enter", " ");
    }
    if (!p.free) {
        // Generated: check before anything of the old table is dropped.
        if (p.diff <= 0) {
            show(STEP, true);
            WARN_0("Table end must be > Table start");
            return;
        }
        if (p.step && S.step <= 0) {
            show(STEP, true);
            WARN_0("Stepsize must be > 0");
            return;
        }
    }
    // Setting the count to 0 before ENSURE_TABLE_DATA makes it copy no old row, so every row of
    // the new grid starts as "-".
    S.TABLE_BUILD_CAPACITY = 0;
    S.TABLE_BUILD_CELLS.clear();
    const int keep = S.TABLE_BUILD_ENTRIES;
    S.TABLE_BUILD_ENTRIES = 0;
    ENSURE_TABLE_DATA(keep);
    S.TABLE_BUILD_ENTRIES = keep;
    // The first value is the start for both modes.
    S.cell(1, 1) = trim(edit::ES_with_letter(p.start, 14, 7));
    S.TABLE_BUILD_STATE = 0;
    if (p.free) {
        BUILD_NEW_TABLE_VIEW(e.list_view(LIST), S.TABLE_BUILD_COLUMNS, 1);
        S.TABLE_BUILD_ENTRY = 1;
        S.TABLE_BUILD_FIELD = 2;
        S.TABLE_BUILD_EMPTY = false;
        e.set_text(ENTRY_TEXT, "1");
        text(FIELDS[0], start_text);
        text(FIELDS[1], "");
        text(FIELDS[2], "");
        // State 1: the next Enter checks the first entry and starts the entry-by-entry building in
        // enter().
        S.TABLE_BUILD_STATE = 1;
    } else {
        show(STEP, true);
        // In number mode the step is derived again from the count, e.g. diff 100 over 5 entries
        // gives 25. The first values are then 0, 25, 50, 75 and 100, and the other columns stay
        // "-" for the user.
        if (p.number) S.step = p.diff / (S.TABLE_BUILD_ENTRIES - 1);
        for (int i = 2; i <= S.TABLE_BUILD_ENTRIES; ++i) S.cell(1, i) = edit::ES_with_letter(p.start + (i - 1) * S.step, 14, 7);
        BUILD_NEW_TABLE_VIEW(e.list_view(LIST), S.TABLE_BUILD_COLUMNS, S.TABLE_BUILD_ENTRIES);
        S.TABLE_BUILD_ENTRY = 1;
        S.TABLE_BUILD_EMPTY = false;
        // State 5 lets Enter walk the generated entries one by one, and end_entry_event enables
        // Finish in it.
        S.TABLE_BUILD_STATE = 5;
    }
    table_editor::show_entry();
    table_editor::end_entry_event();
}

// Closes without writing anything; the state is cleared at the next opening.
void cancel() {
    table_editor::editor().show(false);
    BUSY_FLAGS.TABLE_DIALOGS_OPEN[TABLE_EDITOR_OPEN] = false;
}

void editor_event(int ID, Event KIND) {
    // prologue runs first at every event, since it also reapplies the field visibility. The entry
    // controls are tried before the rest.
    const Prologue p = prologue();
    if (table_editor::entry_event(ID, p.start)) return;
    switch (ID) {
        case TYPE_LIST: return choose_type(p);
        case STEP_MODE:
        case NUMBER_MODE: return mode_clicked(p, ID == STEP_MODE);
        case FREE: return free_clicked();
        case FIXED: return table_editor::common_end();
        case START: return KIND == Event::Change ? start_changed() : table_editor::common_end();
        case END: return KIND == Event::Change ? end_changed(p) : table_editor::common_end();
        case STEP: return step_left(p);
        case NEW_TABLE: return new_table(p);
        case CANCEL: return cancel();
        default: break;
    }
    // A click into an entry field records its column, so show_entry puts the focus back there.
    for (int k = 0; k < 3; ++k)
        if (ID == FIELDS[k]) S.TABLE_BUILD_FIELD = k + 1;
    table_editor::common_end();
}

}  // namespace

namespace table_editor {

Dialog& editor() { return DLG(TABLE_EDITOR_DIALOG); }

// Accept follows TABLE_BUILD_ACCEPT_OK at the end of every event handled here.
void common_end() { enable(ACCEPT, S.TABLE_BUILD_ACCEPT_OK); }

void prompt(const std::string& a, const std::string& b, const std::string& c) {
    text(PROMPT1, a);
    text(PROMPT2, b);
    text(PROMPT3, c);
}

}  // namespace table_editor

void TABLE_BUILDER(Dialog& DLG, int ID, Event KIND) { TABLE_BUILDER_SUB(DLG, ID, KIND); }

void TABLE_BUILDER_SUB(Dialog& DLG, int ID, Event KIND) {
    // Creation and destruction of the dialogs need nothing from the editor.
    if (KIND == Event::Initialise || KIND == Event::Destroy) return;
    if (DLG.id() == TABLES_PAGE) {
        if (ID == CREATE || ID == EDIT) open(ID == EDIT);
        return;
    }
    if (DLG.id() == TABLE_EDITOR_DIALOG) editor_event(ID, KIND);
}

void BUILD_NEW_TABLE_VIEW(QTreeWidget* LISTVIEW, int NCOLS, int NROWS) {
    // Fewer than two value columns, or no list, leaves the view untouched.
    if (NCOLS < 2 || LISTVIEW == nullptr) return;
    // Columns are removed from the highest index down, so each index is still valid when it is
    // reached: "#" plus at most three value columns.
    for (int c = 3; c >= 0; --c) LISTVIEW_DELETECOLUMN(LISTVIEW, c);
    LISTVIEW_DELETEALLITEMS(LISTVIEW);
    LISTVIEW_SETEXTENDEDLISTVIEWSTYLE(LISTVIEW, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // Columns as wide as a generated value in the list's font, at least 100 pixels.
    const int width = std::max(100, LISTVIEW->fontMetrics().horizontalAdvance(QStringLiteral("-0.0000000E+000")) + 16);
    LISTVIEW_INSERTCOLUMN(LISTVIEW, 0, LvColumn{std::max(30, LISTVIEW->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12), "#"});
    for (int k = 1; k <= NCOLS; ++k)
        LISTVIEW_INSERTCOLUMN(LISTVIEW, k, LvColumn{width, rtrim(S.TABLE_BUILD_TITLES[static_cast<size_t>(k - 1)])});
    for (int i = 1; i <= NROWS; ++i) {
        // Rows are numbered from 1 while list items count from 0; unfilled cells show as "-".
        if (LISTVIEW_INSERTITEM(LISTVIEW, LvItem{i - 1, 0, std::to_string(i)}) < 0) WARN_0("iret = -1");
        for (int k = 1; k <= NCOLS; ++k) LISTVIEW_SETITEMTEXT(LISTVIEW, i - 1, k, rtrim(S.cell(k, i)));
    }
}

void ENSURE_TABLE_DATA(int N) {
    // The grid never shrinks; a smaller or equal N changes nothing.
    if (N <= S.TABLE_BUILD_CAPACITY) return;
    std::vector<std::array<std::string, 4>> grid(static_cast<size_t>(N), {"-", "-", "-", ""});
    // Only the first TABLE_BUILD_ENTRIES rows are kept, and the new rows are "-" with no comment.
    // With 11 entries and N 12, rows 1 to 11 are kept and row 12 is new; rows beyond the entry
    // count are reset.
    const int keep = std::min({S.TABLE_BUILD_ENTRIES, S.TABLE_BUILD_CAPACITY, N});
    for (int i = 0; i < keep; ++i) grid[static_cast<size_t>(i)] = S.TABLE_BUILD_CELLS[static_cast<size_t>(i)];
    S.TABLE_BUILD_CELLS = std::move(grid);
    S.TABLE_BUILD_CAPACITY = N;
}

}  // namespace velkaspor
