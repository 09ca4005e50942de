// Searching the file of the Text Output page: the Find dialog (152), one
// search through the whole file from the caret or the last match, and the
// test of one line.
#include <algorithm>
#include <filesystem>

#include <QPlainTextEdit>
#include <QTextBlock>

#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/text_viewer.h"
#include "shell/text_viewer_lines.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int FIND_DIALOG = 152;
constexpr int FIND_WHAT = 1401;
constexpr int WHOLE_WORDS_BOX = 1205;
constexpr int MATCH_CASE_BOX = 1038;
constexpr int UP_RADIO = 1206;
constexpr int DOWN_RADIO = 1207;
constexpr int FIND_COMMAND = 1400;
constexpr int FIND_NEXT_COMMAND = 30024;
constexpr int FIND_PREVIOUS_COMMAND = 30030;
constexpr int FIND_TEXT_WIDTH = 80;
int prefix_width() { return RESULT_VIEW.RESULT_LINE_NUMBERS ? LINE_NUMBER_PREFIX : 0; }

// Position of the last occurrence when searching up, else of the first.
int position_in(std::string_view text, std::string_view part) {
    return RESULT_VIEW.FIND_UP ? last_index_of(text, part) : index_of(text, part);
}

bool is_word_character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The Find dialog opens on the stored options; text selected in the field
// becomes the search text, and its place the start of the next search.
void prepare_find_dialog(Dialog& find) {
    ResultView& V = RESULT_VIEW;
    find.set_flag(WHOLE_WORDS_BOX, V.FIND_WHOLE_WORDS);
    find.set_flag(MATCH_CASE_BOX, V.FIND_MATCH_CASE);
    find.set_flag(V.FIND_UP ? UP_RADIO : DOWN_RADIO, true);
    QPlainTextEdit* field = report_field();
    if (field == nullptr) return;
    const QTextCursor cursor = field->textCursor();
    V.RESULT_SEL_START = cursor.selectionStart();
    V.RESULT_SEL_END = cursor.selectionEnd();
    if (!cursor.hasSelection()) return;
    // A selection over several lines gives its first line.
    QString selected = cursor.selectedText();
    if (const int end = selected.indexOf(QChar::ParagraphSeparator); end >= 0) selected.truncate(end);
    const std::string text = selected.toStdString();
    find.set_text(FIND_WHAT, text);
    const QTextBlock block = field->document()->findBlock(V.RESULT_SEL_START);
    V.FOUND_LINE = V.RESULT_FIRST_SHOWN + block.blockNumber();
    V.FOUND_COLUMN = V.RESULT_SEL_START - block.position() + 1 - prefix_width();
    V.FOUND_LENGTH = len_trim(text);
}

void open_find_dialog() {
    ResultView& V = RESULT_VIEW;
    if (is_blank(V.WATCHED_FILE)) return;
    Dialog& find = DLG(FIND_DIALOG);
    find.run_modal(DLG(101).window());
    V.FIND_TEXT = cut(find.get_text(FIND_WHAT).value_or(""), FIND_TEXT_WIDTH);
}

// Find Next and Find Previous, from the Find dialog or from the keys.
void find_command(Dialog& from, int command) {
    ResultView& V = RESULT_VIEW;
    Dialog& find = DLG(FIND_DIALOG);
    const bool in_dialog = from.id() == FIND_DIALOG;
    if (in_dialog) {
        V.FIND_WHOLE_WORDS = find.get_flag(WHOLE_WORDS_BOX).value_or(false);
        V.FIND_MATCH_CASE = find.get_flag(MATCH_CASE_BOX).value_or(false);
        V.FIND_UP = find.get_flag(UP_RADIO).value_or(false);
    }
    if (is_blank(V.WATCHED_FILE)) {
        if (in_dialog) find.end(command);
        return;
    }
    V.FIND_TEXT = cut(find.get_text(FIND_WHAT).value_or(""), FIND_TEXT_WIDTH);
    if (is_blank(V.FIND_TEXT)) {
        // Nothing to look for: the dialog asks for a text (and stays open
        // when the command came from it).
        if (!in_dialog) open_find_dialog();
        return;
    }
    if (in_dialog) find.end(command);
    const bool up = find.get_flag(UP_RADIO).value_or(false);
    V.FIND_UP = command == FIND_PREVIOUS_COMMAND ? !up : up;
    FIND_NEXT();
    V.FIND_UP = up;
}

// The search starts at the caret while the field has the focus, otherwise
// from the last match or selection.
void take_caret_as_start() {
    ResultView& V = RESULT_VIEW;
    QPlainTextEdit* field = report_field();
    if (field == nullptr || !field->hasFocus()) return;
    const QTextCursor cursor = field->textCursor();
    V.FOUND_LINE = V.RESULT_FIRST_SHOWN + cursor.blockNumber();
    V.FOUND_COLUMN = std::max(0, cursor.positionInBlock() - prefix_width());
}

struct Match {
    int line = 0;    // 0: none
    int column = 0;  // from 1
};

// One pass over the file from the start point in FOUND_LINE and
// FOUND_COLUMN: down, the first match after it; up, the last one before it.
Match scan_file(std::string_view word) {
    const ResultView& V = RESULT_VIEW;
    ViewerLines lines(PATHS.SHOWN_RESULT_FILE);
    const int C0 = V.FOUND_COLUMN;
    Match found;
    std::string line;
    for (int K = 1; K <= V.RESULT_LINE_COUNT && lines.next(line); ++K) {
        const std::string_view text = std::string_view(line).substr(0, static_cast<size_t>(len_trim(line)));
        int pos = 0;
        if (!V.FIND_UP) {
            if (K == V.FOUND_LINE && static_cast<int>(text.size()) > C0 &&
                MATCHING(word, text.substr(static_cast<size_t>(C0)), pos))
                return {K, C0 + pos};
            if (K > V.FOUND_LINE && MATCHING(word, text, pos)) return {K, pos};
            continue;
        }
        if (K > V.FOUND_LINE) break;
        if (K == V.FOUND_LINE) {
            if (C0 > 1 && MATCHING(word, text.substr(0, static_cast<size_t>(C0 - 1)), pos)) found = {K, pos};
        } else if (MATCHING(word, text, pos)) {
            found = {K, pos};
        }
    }
    return found;
}

// Scrolls so that the match stands inside the field, away from its edges.
void bring_into_view(int line) {
    const ResultView& V = RESULT_VIEW;
    Dialog& page = DLG(TEXT_OUTPUT_PAGE);
    if (V.RESULT_FIRST_SHOWN > 1 && line < V.RESULT_FIRST_SHOWN + 2)
        page.set_int(REPORT_SCROLL_BAR, std::max(1, line - V.RESULT_VISIBLE_LINES + 2));
    else if (line > V.RESULT_FIRST_SHOWN + V.RESULT_VISIBLE_LINES - 2)
        page.set_int(REPORT_SCROLL_BAR, std::max(1, line - 2));
}

}  // namespace

void SEARCH_RESULT(Dialog& D, int ID, Event KIND) {
    if (KIND == Event::Initialise) {
        if (D.id() == FIND_DIALOG) prepare_find_dialog(D);
        return;
    }
    if (KIND != Event::Click) return;
    if (ID == FIND_COMMAND) open_find_dialog();
    else if (ID == FIND_NEXT_COMMAND || ID == FIND_PREVIOUS_COMMAND) find_command(D, ID);
}

void FIND_NEXT() {
    ResultView& V = RESULT_VIEW;
    take_caret_as_start();
    std::error_code ec;
    if (is_blank(PATHS.SHOWN_RESULT_FILE) || !std::filesystem::exists(PATHS.SHOWN_RESULT_FILE, ec)) return;
    const std::string word = V.FIND_TEXT.substr(0, static_cast<size_t>(len_trim(V.FIND_TEXT)));
    Match match;
    if (ViewerLines(PATHS.SHOWN_RESULT_FILE).is_open()) {
        if (V.FIND_UP && V.FOUND_LINE == 0) V.FOUND_LINE = V.RESULT_LINE_COUNT + 1;
        match = scan_file(word);
        if (match.line == 0) {
            // Once more from the other end of the file.
            V.FOUND_LINE = V.FIND_UP ? V.RESULT_LINE_COUNT + 1 : 0;
            if (QPlainTextEdit* field = report_field()) field->moveCursor(QTextCursor::Start);
            match = scan_file(word);
        }
    }
    if (match.line == 0) {
        V.FOUND_LINE = 0;
        WARN("Could not find \"" + word + "\"");
        return;
    }
    V.FOUND_LENGTH = static_cast<int>(word.size());
    V.FOUND_LINE = match.line;
    V.FOUND_COLUMN = match.column;
    bring_into_view(match.line);
    SCROLL_RESULT(DLG(TEXT_OUTPUT_PAGE), REPORT_SCROLL_BAR, Event::Initialise);
}

bool MATCHING(std::string_view WORD, std::string_view LINE, int& POS) {
    const ResultView& V = RESULT_VIEW;
    POS = 0;
    if (WORD.empty()) return false;
    std::string word(WORD), line(LINE);
    if (!V.FIND_MATCH_CASE) {
        CAPS(word);
        CAPS(line);
    }
    if (!V.FIND_WHOLE_WORDS) {
        POS = position_in(line, word);
        return POS > 0;
    }
    // The word framed by blanks, in the line framed by blanks in which every
    // sign outside square brackets has become a blank (a one-character search
    // text keeps its own sign).
    std::string M = " " + line + " ";
    if (index_of(M, word) == 0) return false;
    bool bracketed = false;
    for (char& c : M) {
        if (c == '[') bracketed = true;
        else if (c == ']') bracketed = false;
        else if (!bracketed && !is_word_character(c) && !(word.size() == 1 && c == word[0])) c = ' ';
    }
    POS = position_in(M, " " + word + " ");
    return POS > 0;
}

}  // namespace velkaspor
