#include "graphics/ssd_setup.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/slot_lists.h"
#include "engine/ui_services.h"
#include "plotdata/setup_slots.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int COMPARE_BUTTON = 1272, SETUP = 164, MAIN = 101;
constexpr int LIST = 1273, DATA_FILE = 1276, EXPRESSION = 1275, COMMENT = 1277, COMMAND = 1278;
constexpr int ACCEPT = 4, REMOVE = 1070, OK = 1;
constexpr int ENTRY_WIDTH = 300, LABEL_WIDTH = 10;  // of a combo box entry and of a label
constexpr int DF_GAP = 5, PE_GAP = 7;

// What the dialog remembers between its events.
struct SsdDialogState {
    int selected = 0;          // position of the selected compare-list entry; 0 none
    std::string df_label;      // data file of the command being built
    std::string pe_label;      // plot expression of the command being built
    std::string comment;       // comment of the command being built, whole
    std::string command;       // the command built from the three
};
SsdDialogState STATE;

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// TEXT blanked from its first "!" on.
std::string before_bang(const std::string& text) {
    const size_t bang = text.find('!');
    return rtrim(bang == std::string::npos ? text : text.substr(0, bang));
}

// GAP blanks inserted after the first colon of LINE (cut first, without its comment).
std::string spaced_entry(const std::string& line, int gap) {
    std::string entry = before_bang(cut(line, ENTRY_WIDTH));
    const size_t colon = entry.find(':');
    if (colon != std::string::npos) entry.insert(colon + 1, blanks(gap));
    return cut(entry, ENTRY_WIDTH);
}

// The slots the dialog offers: up to the highest one in use (data files also
// up to N_DATAFILES), never past the slots that exist.
int data_file_slots() {
    return std::min(std::max(CASE_PARAMETERS.N_DATAFILES, highest_data_file()), SLOT_LISTS.DF_LIST_CAPACITY);
}

int plot_expression_slots() {
    const SlotLists& S = SLOT_LISTS;
    for (int i = S.PE_LIST_CAPACITY; i >= 1; --i)
        if (!is_blank(S.PE_LIST(i))) return i;
    return 0;
}

std::string data_file_entry(int i) {
    const SlotLists& S = SLOT_LISTS;
    std::string entry = before_bang(cut(S.DF_LABELS(i), ENTRY_WIDTH));
    const size_t colon = entry.find(':');
    if (colon != std::string::npos) {
        entry = entry.substr(0, colon) + ":" + blanks(DF_GAP) + rtrim(S.DF_FILES(i));
        if (!is_blank(S.DF_COMMENTS(i))) entry += blanks(DF_GAP) + "! " + trim(S.DF_COMMENTS(i));
    }
    return cut(entry, ENTRY_WIDTH);
}

// The working lines stand in the list's order: alphabetical without regard
// to letter case.
std::vector<std::string> working_lines() {
    std::vector<std::string> lines;
    for (int i = 1; i <= CASE_PARAMETERS.N_SSD_COMMANDS; ++i) lines.push_back(CASE_ARRAYS.SSD_LINES(i));
    return lines;
}

void set_working_lines(std::vector<std::string> lines) {
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    const int n = static_cast<int>(lines.size());
    CASE_ARRAYS.SSD_LINES.allocate(1, n);
    for (int i = 1; i <= n; ++i) CASE_ARRAYS.SSD_LINES(i) = rtrim(lines[static_cast<size_t>(i - 1)]);
    CASE_PARAMETERS.N_SSD_COMMANDS = n;
}

void show_list(Dialog& d) {
    d.set_int(LIST, 0, Index::Count);
    for (int i = 1; i <= CASE_PARAMETERS.N_SSD_COMMANDS; ++i) d.set_text(LIST, CASE_ARRAYS.SSD_LINES(i), Index::AddEntry);
    STATE.selected = 0;
    d.set_flag(REMOVE, false, Index::Enabled);
}

void open(Dialog& d) {
    set_working_lines(working_lines());
    show_list(d);
    d.set_int(DATA_FILE, 0, Index::Count);
    for (int i = 1; i <= data_file_slots(); ++i)
        d.set_text(DATA_FILE, is_blank(SLOT_LISTS.DF_LABELS(i)) ? "" : data_file_entry(i), Index::AddEntry);
    d.set_int(EXPRESSION, 0, Index::Count);
    for (int i = 1; i <= plot_expression_slots(); ++i)
        d.set_text(EXPRESSION, is_blank(SLOT_LISTS.PE_LIST(i)) ? "" : spaced_entry(SLOT_LISTS.PE_LIST(i), PE_GAP),
                   Index::AddEntry);
    for (int id : {DATA_FILE, EXPRESSION, COMMAND, COMMENT}) d.set_text(id, "");
    STATE = {};
}

// A blank LABEL becomes the first item the case has; any label is cut at its
// colon and upper-cased.
void settle_label(std::string& label, const FArray<std::string>& list, int capacity) {
    if (is_blank(label))
        for (int i = 1; i <= capacity; ++i)
            if (!is_blank(list(i))) {
                label = cut(list(i), LABEL_WIDTH);
                break;
            }
    const size_t colon = label.find(':');
    if (colon != std::string::npos) label.erase(colon);
    label = trim(label);
    CAPS(label);
}

// Shows in COMBO the slot line that LABEL names, as the combo offers it.
void show_slot(Dialog& d, int combo, const std::string& label, const FArray<std::string>& list, int count, int gap) {
    d.set_text(combo, "");
    const std::string head = rtrim(label) + ":";
    for (int i = 1; i <= count; ++i) {
        const std::string& line = list(i);
        const size_t colon = line.find(':');
        if (colon == std::string::npos || line.substr(0, colon + 1) != head) continue;
        d.set_text(combo, spaced_entry(line, gap));
        return;
    }
}

void update(Dialog& d, int from) {
    SlotLists& S = SLOT_LISTS;
    settle_label(STATE.pe_label, S.PE_LIST, S.PE_LIST_CAPACITY);
    settle_label(STATE.df_label, S.DF_LABELS, S.DF_LIST_CAPACITY);
    if (from != DATA_FILE) show_slot(d, DATA_FILE, STATE.df_label, S.DF_LABELS, data_file_slots(), DF_GAP);
    if (from != EXPRESSION) show_slot(d, EXPRESSION, STATE.pe_label, S.PE_LIST, plot_expression_slots(), PE_GAP);
    std::string command = "SSD (" + rtrim(STATE.df_label) + "," + rtrim(STATE.pe_label) + ")";
    if (!is_blank(STATE.comment)) command += blanks(PE_GAP) + "! " + STATE.comment;
    // Nothing is cut: a command accepted again keeps its comment whole.
    STATE.command = command;
    d.set_text(COMMAND, STATE.command);
    d.set_flag(REMOVE, STATE.selected > 0, Index::Enabled);
    d.set_flag(ACCEPT, !is_blank(STATE.command), Index::Enabled);
}

void list_selection(Dialog& d) {
    STATE.selected = d.get_int(LIST).value_or(0);
    if (STATE.selected <= 0) {
        for (int id : {COMMAND, COMMENT, DATA_FILE, EXPRESSION}) d.set_text(id, "");
        d.set_flag(REMOVE, false, Index::Enabled);
        return;
    }
    std::string entry = cut(d.get_text(LIST, STATE.selected).value_or(""));
    const size_t bang = entry.find('!');
    STATE.comment = bang == std::string::npos ? std::string() : left_adjusted(entry.substr(bang + 1));
    entry = before_bang(entry);
    const size_t open = entry.find('('), comma = entry.find(','), close = entry.find(')');
    const auto between = [&entry](size_t a, size_t b) {
        if (a == std::string::npos || b == std::string::npos || b <= a) return std::string();
        return cut(left_adjusted(entry.substr(a + 1, b - a - 1)), LABEL_WIDTH);
    };
    STATE.df_label = between(open, comma);
    STATE.pe_label = between(comma, close);
    d.set_text(COMMENT, STATE.comment);
    update(d, LIST);
}

void accept(Dialog& d) {
    d.set_text(COMMAND, STATE.command);
    std::string command = STATE.command;
    const size_t close = command.find(')');
    if (close == std::string::npos) return;
    std::string head = command.substr(0, close);
    head.erase(std::remove(head.begin(), head.end(), ' '), head.end());
    command = head + command.substr(close);
    // A line the case file cannot hold is refused, never cut.
    if (!line_fits(command, {{"Comment", STATE.comment}})) return;
    const size_t p = head.size() + 1;
    std::vector<std::string> lines = working_lines();
    const auto same = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.size() >= p && line.compare(0, p, command, 0, p) == 0;
    });
    // A command for the same pair replaces the old one (a new comment with it).
    if (same != lines.end()) *same = command;
    else lines.push_back(command);
    set_working_lines(std::move(lines));
    show_list(d);
}

void remove_selected(Dialog& d) {
    if (STATE.selected <= 0 || STATE.selected > CASE_PARAMETERS.N_SSD_COMMANDS) return;
    std::vector<std::string> lines = working_lines();
    lines.erase(lines.begin() + (STATE.selected - 1));
    set_working_lines(std::move(lines));
    show_list(d);
}

}  // namespace

void SSD_EDITOR(Dialog&, int ID, Event) {
    if (ID != COMPARE_BUTTON || RUN_ACTIVE) return;
    const std::vector<std::string> backup = working_lines();
    Dialog& d = DLG(SETUP);
    if (d.run_modal(DLG(MAIN).window()) != OK) {
        const int n = static_cast<int>(backup.size());
        CASE_ARRAYS.SSD_LINES.allocate(1, n);
        for (int i = 1; i <= n; ++i) CASE_ARRAYS.SSD_LINES(i) = backup[static_cast<size_t>(i - 1)];
        CASE_PARAMETERS.N_SSD_COMMANDS = n;
    }
    // The results belong to the commands of the last run.
    CASE_ARRAYS.SSD_RESULTS.release();
}

void SSD_SETUP(Dialog& DLG, int ID, Event KIND) {
    if (ID == SETUP) {
        if (KIND == Event::Initialise) open(DLG);
        return;
    }
    switch (ID) {
        case LIST: return list_selection(DLG);
        case DATA_FILE:
        case EXPRESSION:
            // Text typed into a combo box is read only once an entry is chosen.
            if (KIND != Event::SelectionChange) return;
            (ID == DATA_FILE ? STATE.df_label : STATE.pe_label) = cut(DLG.get_text(ID).value_or(""), LABEL_WIDTH);
            return update(DLG, ID);
        case COMMENT:
            // Whole: a comment too long for the line is refused at Accept, never cut.
            STATE.comment = DLG.get_text(COMMENT).value_or("");
            return update(DLG, ID);
        case ACCEPT: return accept(DLG);
        case REMOVE: return remove_selected(DLG);
        case OK:
            CASE_FLAGS.CASE_MODIFIED = true;
            DLG.end(OK);
            return;
        default: return;
    }
}

}  // namespace velkaspor
