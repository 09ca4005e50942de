#include "tables/table_change.h"

#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_tables.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/windows.h"
#include "tables/table_store.h"
#include "tables/table_text.h"
#include "tables/tables_page.h"

namespace velkaspor {
namespace {

constexpr int LABEL = 1268, COLUMN_NOTE = 1437, TYPE_LIST = 1433, USE_NOTE = 1438, REACTION_LABEL = 1436,
              REACTIONS = 1074, ACCEPT = 1;
constexpr const char* TIME_TEMP = "TABLE TIME TEMP";
constexpr const char* TIME_TEMP2 = "TABLE TIME TEMP TEMP2";
constexpr const char* RATE = "TABLE TEMP RExxx";
constexpr int TYPE_WIDTH = 80;

std::string type_of(Dialog& d) { return cut(d.get_text(TYPE_LIST).value_or(""), TYPE_WIDTH); }

void notes(Dialog& d) {
    const int selected = PAGE_FLAGS.SELECTED_TABLE;
    const int columns = selected >= 1 && selected <= table_count() ? table_columns(selected) : 2;
    d.set_text(COLUMN_NOTE, "containing " + std::to_string(columns) + " coloumns");
    d.set_text(USE_NOTE, columns == 3 && type_of(d) != TIME_TEMP2 ? "only 2 will be used" : " ");
}

void reaction_controls(Dialog& d) {
    const bool rate = type_of(d).rfind("TABLE TEMP", 0) == 0;
    d.set_flag(REACTION_LABEL, rate, Index::Visible);
    d.set_flag(REACTIONS, rate, Index::Visible);
}

// A stored header as the comparisons read it: 80 characters, upper case,
// separators made single blanks.
std::string compared(int i) {
    std::string h = cut(table_header(i), TABLE_TEXT_WIDTH);
    CAPS(h);
    SEMISPLIT(h);
    return rtrim(h);
}

// The table index as it stands, to put back when a change fails.
struct IndexCopy {
    FArray<int> start, entries;
    int n = 0, selected = 0;
};

IndexCopy keep_index() {
    const UiCaseArrays& U = UI_CASE_ARRAYS;
    return {U.TABLE_START, U.TABLE_NENTRIES, U.N_TABLES, PAGE_FLAGS.SELECTED_TABLE};
}

void restore_index(const IndexCopy& c) {
    UiCaseArrays& U = UI_CASE_ARRAYS;
    U.TABLE_START = c.start;
    U.TABLE_NENTRIES = c.entries;
    U.N_TABLES = c.n;
    PAGE_FLAGS.SELECTED_TABLE = c.selected;
}

// The position in the index of the table whose header is line START, 0 when
// it is no longer indexed.
int table_at_line(int start) {
    for (int i = 1; i <= UI_CASE_ARRAYS.N_TABLES; ++i)
        if (UI_CASE_ARRAYS.TABLE_START(i) == start) return i;
    return 0;
}

// Asks about every other table that IS_SAME picks; Yes takes it out of the
// index. False at the first No.
template <typename Same>
bool make_room(const Same& is_same, int keep_line) {
    for (int i = 1; i <= UI_CASE_ARRAYS.N_TABLES;) {
        if (UI_CASE_ARRAYS.TABLE_START(i) == keep_line || !is_same(compared(i))) {
            ++i;
            continue;
        }
        if (!ASK_YN(rtrim(cut(table_header(i), TABLE_TEXT_WIDTH)) + " already loaded - replace?")) return false;
        take_table_out(i);
        PAGE_FLAGS.SELECTED_TABLE = i;
    }
    return true;
}

// The rate-table header for the reaction text R ("RE12: ..." gives
// "TABLE TEMP Re12"), empty when R or T do not give one.
std::string rate_header(const std::string& T, std::string R) {
    const size_t colon = R.find(':');
    if (colon == std::string::npos) return {};
    R = R.substr(0, colon);
    const int xxx = index_of(T, "xxx ");
    if (xxx <= 1) return {};
    return rtrim(T.substr(0, static_cast<size_t>(std::max(xxx - 3, 0))) + "Re" + (R.size() > 2 ? R.substr(2) : ""));
}

}  // namespace

int table_columns(int I) {
    const int line = UI_CASE_ARRAYS.TABLE_START(I) + 1;
    const int n = CASE_PARAMETERS.N_TABLE_LINES;
    std::string s = CASE_ARRAYS.TABLE_LINES(std::min(line, n));
    for (int k = 0; k < 2; ++k) {
        const size_t blank = s.find(' ');
        s = blank == std::string::npos ? std::string() : left_adjusted(s.substr(blank));
    }
    return is_blank(s) ? 2 : 3;
}

bool CHANGE_TYPE(Dialog& DLG, const std::string& T) {
    const int selected = PAGE_FLAGS.SELECTED_TABLE;
    if (selected < 1 || selected > table_count()) {
        WARN("could not identify the pasted table");
        return false;
    }
    // The selected table is the one renamed: found again by its first line,
    // which taking other tables out of the index does not move.
    const int line = UI_CASE_ARRAYS.TABLE_START(selected);
    std::string header;
    bool agreed = false;
    const IndexCopy before = keep_index();
    if (T.rfind("TABLE TIME", 0) == 0) {
        header = rtrim(T);
        agreed = make_room([](const std::string& h) { return h.rfind("TABLE TIME", 0) == 0; }, line);
    } else {
        header = rate_header(pad(T, TYPE_WIDTH), cut(DLG.get_text(REACTIONS).value_or(""), TYPE_WIDTH));
        if (header.empty()) return false;
        std::string upper = header;
        CAPS(upper);
        agreed = make_room([&upper](const std::string& h) { return h == upper; }, line);
    }
    const int target = agreed ? table_at_line(line) : 0;
    if (target == 0) {
        // Nothing renamed: the tables taken out for it come back.
        restore_index(before);
        if (agreed) WARN("could not identify the pasted table");
        return false;
    }
    CASE_ARRAYS.TABLE_LINES(line) = header;
    // The removed tables' lines go at once; the renamed table stays selected.
    DEFRAG_TABLES();
    PAGE_FLAGS.SELECTED_TABLE = target;
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
    return true;
}

void TABLE_CHANGE(Dialog& DLG, int ID, Event KIND) {
    notes(DLG);
    if (KIND == Event::Initialise) {
        reaction_controls(DLG);
        // The reactions as the Reaction System page shows them, edits and all.
        const std::vector<std::string> reactions = case_reaction_lines();
        DLG.set_int(REACTIONS, 0, Index::Count);
        for (const std::string& line : reactions) DLG.set_text(REACTIONS, line, Index::AddEntry);
        DLG.set_text(REACTIONS, reactions.empty() ? "---" : reactions.front());
        return;
    }
    if (ID == TYPE_LIST) return reaction_controls(DLG);
    if (ID == ACCEPT && KIND == Event::Click) {
        if (CHANGE_TYPE(DLG, type_of(DLG))) DLG.end(ACCEPT);
        else WARN("Select a proper new tabletype");
    }
}

void OPEN_CHANGE_TYPE() {
    const int selected = PAGE_FLAGS.SELECTED_TABLE;
    if (selected < 1 || selected > table_count()) return;
    Dialog& d = DLG(CHANGE_TYPE_DIALOG);
    d.set_int(TYPE_LIST, 0, Index::Count);
    d.set_text(TYPE_LIST, TIME_TEMP, Index::AddEntry);
    if (table_columns(selected) == 3) d.set_text(TYPE_LIST, TIME_TEMP2, Index::AddEntry);
    d.set_text(TYPE_LIST, RATE, Index::AddEntry);
    d.set_int(TYPE_LIST, 1);
    d.set_text(LABEL, left_adjusted(table_header(selected)));
    d.run_modal(DLG(TABLES_PAGE).window());
}

}  // namespace velkaspor
