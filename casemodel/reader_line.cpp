#include "casemodel/reader_line.h"

#include <algorithm>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casemodel/item_numbers.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/reader_work.h"

namespace velkaspor {

ReaderWork READER_WORK;
LoadState LOAD_STATE;

namespace {
// A caret line longer than this would say nothing more.
constexpr int MAX_CARET_COLUMN = 99;
}  // namespace

int read_next_line(bool free_text) {
    ReaderWork& W = READER_WORK;
    if (!RUN_FILES.input.read_line(W.READER_LINE)) {
        W.READER_LINE.clear();
        W.READER_LINE_READ.clear();
        W.READER_LINE_LENGTH = 0;
        return READ_AT_END;
    }
    W.READER_LINE_READ = W.READER_LINE;
    W.READER_LINE_LENGTH = RUN_FILES.input.record_length();
    ++W.READER_LINE_NUMBER;
    if (!free_text) keep_comment_cut(RUN_FILES.input, W.READER_LINE, W.READER_LINE_LENGTH);
    return READ_OK;
}

namespace {

// Names the cut WHAT of the line now read, LENGTH characters long, and
// what of it IN_LINE the case keeps.
void name_cut(const std::string& what, int length, const std::string& in_line) {
    note_dropped(what);
    // Named at the load as the reader's other corrections are: in the log,
    // and in a box at the load's end.
    reader_log("Line " + trim(line_number_text()) + in_line + " has " + std::to_string(length) +
               " characters: the case keeps the first " + std::to_string(READER_LINE_WIDTH) +
               ", cut at a whole character");
    LOAD_STATE.LINES_CUT.push_back(what);
    CASE_FLAGS.CASE_MODIFIED = true;
}

}  // namespace

void note_line_end_cut(const std::string& where) {
    const int length = READER_WORK.READER_LINE_LENGTH;
    if (length <= READER_LINE_WIDTH) return;
    name_cut("the end of line " + trim(line_number_text()) + where + " (beyond " + std::to_string(READER_LINE_WIDTH) +
                 " characters)",
             length, where);
}

void keep_comment_cut(const InputChannel& in, const std::string& line, int& length) {
    if (length <= READER_LINE_WIDTH || !only_comment_cut(line, in.cut_part())) return;
    name_cut("the end of the comment of line " + trim(line_number_text()) + " (beyond " +
                 std::to_string(READER_LINE_WIDTH) + " characters)",
             length, "");
    length = static_cast<int>(line.size());
}

std::string tabs_as_blanks(std::string_view line) {
    std::string out(line);
    // A comment line is the user's text, tabs and all.
    if (const size_t first = out.find_first_not_of(" \t"); first != std::string::npos && out[first] == '*')
        return out;
    // A disabled item is read past its leading "!".
    if (!out.empty() && out[0] == '!') {
        const std::string rest = tabs_as_blanks(line.substr(1));
        if (disabled_item_key("!" + left_adjusted(rest)).empty()) return out;
        return "!" + rest;
    }
    bool quoted = false;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"') quoted = !quoted;
        else if (out[i] == '!' && !quoted) break;
        else if (out[i] == '\t' && !quoted) out[i] = ' ';
    }
    return out;
}

std::string left_adjusted(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string(line);
    return std::string(line.substr(first));
}

std::string first_free_format_item(std::string_view text) {
    const std::string t = left_adjusted(text);
    return t.substr(0, t.find_first_of(" \t,/!"));
}

std::string line_number_text() { return edit::I(READER_WORK.READER_LINE_NUMBER, 6); }

void reader_log(const std::string& text) { case_model_services().log(text); }

void reader_error(const std::string& text) {
    reader_log(text);
    ++LOAD_STATE.READ_ERRORS;
}

void log_fault_report() {
    reader_log(rtrim(RUN_STRINGS.RUN_ERROR_TEXT));
    reader_log(rtrim(RUN_STRINGS.RUN_ERROR_LINE));
    // The run's report writes the line after one blank and its caret after
    // column - 1 blanks; the log writes the line from column 1, so its caret
    // needs two blanks less to stand under the same character.
    const int column = CASE_PARAMETERS.RUN_ERROR_COLUMN;
    log_caret(column > 0 ? std::max(column - 2, 0) : column);
}

void log_caret(int column) {
    column = std::clamp(column, 0, MAX_CARET_COLUMN);
    reader_log(std::string(static_cast<size_t>(column), ' ') + "^");
}

void reader_error_with_line(const std::string& message, std::string_view line) {
    reader_log(rtrim(message));
    reader_error(rtrim(line));
}

}  // namespace velkaspor
