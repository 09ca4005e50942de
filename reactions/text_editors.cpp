#include "reactions/text_editors.h"

#include <algorithm>

#include <QPlainTextEdit>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_flags.h"
#include "casemodel/data_groups.h"
#include "casemodel/item_numbers.h"
#include "casemodel/reader_work.h"
#include "engine/ui_services.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {

IdentificationEditorState IDENTIFICATION_EDITOR_STATE;

namespace {

bool is_edge_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string trimmed(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && is_edge_blank(s[a])) ++a;
    while (b > a && is_edge_blank(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// A line that would open a block in the case file is stored blank.
void blank_block_headers(std::vector<std::string>& lines, std::string_view warning) {
    for (std::string& line : lines) {
        if (line.empty() || line[0] != '$') continue;
        WARN(warning);
        line.clear();
    }
}

bool refuse_long_line(const std::vector<std::string>& lines, int width, std::string_view what) {
    const std::optional<int> k = first_line_over(lines, width);
    if (!k) return false;
    WARN(std::string(what) + " line " + std::to_string(*k) + " is longer than " +
         std::to_string(width) + " characters\rPlease split it into shorter lines");
    return true;
}

void caret_to_start(Dialog& d, int id) {
    d.set_focus(id);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(d.control(id)))
        edit->moveCursor(QTextCursor::Start);
}

// --- identification ----------------------------------------------------------

// The stored lines as the editor shows them: the first line, then every
// line up to the last non-blank one, each followed by a line break.
std::string identification_text() {
    const int n = CASE_PARAMETERS.N_IDENT_LINES;
    const FArray<std::string>& lines = CASE_ARRAYS.IDENT_LINES;
    auto line = [&lines](int i) { return lines.in_range(i) ? trimmed(lines(i)) : std::string(); };
    if (n <= 0) return {};
    std::string text = line(1);
    if (n > 1) text += "\r\n";
    int last = 1;
    for (int i = 2; i <= n; ++i)
        if (!line(i).empty()) last = i;
    for (int i = 2; i <= last; ++i) text += line(i) + "\r\n";
    return text;
}

// OK: the lines of the text, leading empty lines dropped; as many lines as
// the text has, the ones left over at the end blank.
void store_identification(std::vector<std::string> lines) {
    const size_t n = lines.size();
    const auto first =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
    lines.erase(lines.begin(), first);
    lines.resize(n);
    blank_block_headers(lines,
                        "\"$\" is not allowed in the Identification - the line is blanked out");
    FArray<std::string>& held = CASE_ARRAYS.IDENT_LINES;
    held.allocate(1, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) held(static_cast<int>(i) + 1) = lines[i];
    CASE_PARAMETERS.N_IDENT_LINES = static_cast<int>(n);
    CASE_FLAGS.CASE_MODIFIED = true;
}

// A "CASE:" line names the case; the reader refuses a second one, and the
// case would no longer load.
bool refuse_second_name(const std::vector<std::string>& lines) {
    int names = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!CEQUAL(lines[i], "CASE:") || ++names < 2) continue;
        WARN("Identification line " + std::to_string(i + 1) +
             " is a second \"CASE:\" line - a case has one name");
        return true;
    }
    return false;
}

// Runs dialog 116 until its text is taken or the user cancels. Typing marks
// the case as changed as it goes; a Cancel gives back the state before.
void run_identification_editor() {
    Dialog& editor = DLG(IDENTIFICATION_DIALOG);
    const bool modified = CASE_FLAGS.CASE_MODIFIED;
    const std::string status = status_text(1);
    IDENTIFICATION_EDITOR_STATE.RETYPED_TEXT.reset();
    for (;;) {
        if (editor.run_modal(WINDOW_STATE.MAIN_WINDOW) != 1) {
            CASE_FLAGS.CASE_MODIFIED = modified;
            SETSTATUSTEXT(1, status);
            break;
        }
        const std::string text = editor.get_text(IDENTIFICATION_TEXT).value_or("");
        const std::vector<std::string> lines = edited_lines(text);
        if (refuse_long_line(lines, IDENTIFICATION_LINE_WIDTH, "Identification") ||
            refuse_second_name(lines)) {
            IDENTIFICATION_EDITOR_STATE.RETYPED_TEXT = text;
            continue;
        }
        store_identification(lines);
        break;
    }
    IDENTIFICATION_EDITOR_STATE.RETYPED_TEXT.reset();
}

// --- block comments ------------------------------------------------------------

int comment_group() {
    return std::clamp(LOAD_STATE.CURRENT_GROUP, 1, static_cast<int>(N_DATA_GROUPS));
}

// The group's comment lines up to the last non-blank one (the blank lines
// after it are the file's layout), each followed by a line break.
std::string comment_text(int g) {
    const KeptComments& K = KEPT_COMMENTS;
    int n = std::min(K.BLOCK_COMMENT_COUNTS[static_cast<size_t>(g)], K.BLOCK_COMMENT_ROWS);
    while (n > 0 && trimmed(K.BLOCK_COMMENTS(n, g)).empty()) --n;
    std::string text;
    for (int i = 1; i <= n; ++i) text += trimmed(K.BLOCK_COMMENTS(i, g)) + "\r\n";
    return text;
}

void show_comments(Dialog& d) {
    const int g = comment_group();
    d.set_text(COMMENT_TEXT, comment_text(g));
    d.set_text(COMMENT_LABEL,
               "Comments for " + rtrim(DATA_GROUP_TABLE[static_cast<size_t>(g)].TITLE));
    caret_to_start(d, COMMENT_TEXT);
}

// Under the header of the reactions or the plot expressions, a comment
// written as "!Re1 ..." or "!PE1 ..." would read back as a disabled item.
bool refuse_item_like_line(const std::vector<std::string>& lines, int g) {
    const char* key = g == GROUP_REACTIONS ? "RE" : g == GROUP_GRAPHICS ? "PE" : nullptr;
    if (key == nullptr) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!is_disabled_item("!" + lines[i], key)) continue;
        WARN("Comment line " + std::to_string(i + 1) + " would be read as a disabled " +
             (g == GROUP_REACTIONS ? "reaction" : "plot expression") +
             " - it may not begin with \"" + (g == GROUP_REACTIONS ? "Re" : "PE") +
             "\" and a number");
        return true;
    }
    return false;
}

// OK: the lines replace the group's comments; a line that the case file
// would not give back keeps the dialog open with the text as typed.
void take_comments(Dialog& d) {
    const int g = comment_group();
    std::vector<std::string> lines = edited_lines(d.get_text(COMMENT_TEXT).value_or(""));
    if (refuse_long_line(lines, COMMENT_LINE_WIDTH, "Comment") || refuse_item_like_line(lines, g))
        return;
    blank_block_headers(lines, "\"$\" is not allowed in the Comment - the line is blanked out");
    const int n = static_cast<int>(lines.size());
    BC_EXTEND(n);
    KeptComments& K = KEPT_COMMENTS;
    int last = 0;
    for (int i = 1; i <= K.BLOCK_COMMENT_ROWS; ++i) {
        K.BLOCK_COMMENTS(i, g) = i <= n ? lines[static_cast<size_t>(i - 1)] : std::string();
        if (i <= n && !lines[static_cast<size_t>(i - 1)].empty()) last = i;
    }
    K.BLOCK_COMMENT_COUNTS[static_cast<size_t>(g)] = last;
    CASE_FLAGS.CASE_MODIFIED = true;
    d.end(1);
}

}  // namespace

std::vector<std::string> edited_lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of("\r\n", start);
        lines.push_back(
            trimmed(text.substr(start, end == std::string_view::npos ? text.npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::optional<int> first_line_over(const std::vector<std::string>& lines, int width) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (static_cast<int>(lines[i].size()) > width) return static_cast<int>(i) + 1;
    return std::nullopt;
}

void IDENTIFICATION_EDITOR(Dialog&, int, Event KIND) {
    if (RUN_ACTIVE || KIND != Event::Click) return;
    run_identification_editor();
    HOOKS.SHOW_PARAMETERS();
}

void IDENTIFICATION_INIT(Dialog& DLG, int, Event KIND) {
    if (KIND != Event::Initialise) return;
    DLG.set_text(IDENTIFICATION_TEXT,
                 IDENTIFICATION_EDITOR_STATE.RETYPED_TEXT.value_or(identification_text()));
    caret_to_start(DLG, IDENTIFICATION_TEXT);
}

void BLOCK_COMMENT_EDITOR(Dialog& DLG, int ID, Event KIND) {
    if (KIND == Event::Initialise) return show_comments(DLG);
    if (ID == 1 && KIND == Event::Click) take_comments(DLG);
}

bool edit_block_comments(int group) {
    LOAD_STATE.CURRENT_GROUP = group;
    return DLG(COMMENT_DIALOG).run_modal(WINDOW_STATE.MAIN_WINDOW) == 1;
}

}  // namespace velkaspor
