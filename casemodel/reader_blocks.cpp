#include "casemodel/reader_blocks.h"

#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "casemodel/block_comments.h"
#include "casemodel/data_groups.h"
#include "casemodel/item_numbers.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"

namespace velkaspor {
namespace {

// Stores identification line n, growing the array by ten lines at a time.
void store_ident_line(int n, const std::string& text) {
    FArray<std::string>& lines = CASE_ARRAYS.IDENT_LINES;
    if (n == 1 && lines.allocated()) lines.release();
    if (!lines.allocated()) lines.allocate(1, 10);
    if (n > lines.ubound()) lines.resize_keep(n + 10);
    lines(n) = rtrim(text);
}

// "CASE: name" becomes line 1; a second name is refused.
void take_case_name(std::string& case_name, std::string_view line) {
    CaseParameters& P = CASE_PARAMETERS;
    const std::string text = left_adjusted(line.substr(5));
    if (!is_blank(case_name)) {
        reader_error("Double occurence of CASE:");
        --P.N_IDENT_LINES;
        return;
    }
    store_ident_line(P.N_IDENT_LINES, "");
    FArray<std::string>& lines = CASE_ARRAYS.IDENT_LINES;
    for (int i = P.N_IDENT_LINES; i > 1; --i) lines(i) = std::move(lines(i - 1));
    lines(1) = rtrim(text);
    case_name = rtrim(text);
}

int read_identification() {
    CaseParameters& P = CASE_PARAMETERS;
    ReaderWork& W = READER_WORK;
    P.N_IDENT_LINES = 0;
    std::string case_name;
    int status = read_next_line(true);
    while (status == READ_OK) {
        std::string line = W.READER_LINE;
        // The next block's header, wherever it stands on its line as a run
        // finds it, is no free text: its comment may be cut.
        if (const std::string text = left_adjusted(line); !text.empty() && text[0] == '$') {
            keep_comment_cut(RUN_FILES.input, W.READER_LINE, W.READER_LINE_LENGTH);
            break;
        }
        // The case's title text: a line longer than a case line is kept cut,
        // and named.
        note_line_end_cut(" of the identification");
        if (!line.empty() && line[0] == '*') line = left_adjusted(line.substr(1));
        const int n = ++P.N_IDENT_LINES;
        if (n == 1 && is_blank(line)) {
            P.N_IDENT_LINES = 0;
        } else if (CEQUAL(line, "CASE:")) {
            take_case_name(case_name, line);
        } else {
            store_ident_line(n, line);
        }
        status = read_next_line(true);
    }
    // Blank lines at the end of the block belong to the layout of the
    // file, not to the identification: the writer leaves them out too.
    const FArray<std::string>& lines = CASE_ARRAYS.IDENT_LINES;
    while (P.N_IDENT_LINES > 0 && is_blank(lines(P.N_IDENT_LINES))) --P.N_IDENT_LINES;
    return status;
}

// The key of the items a block lists whose disabled form begins with "!".
std::string_view disabled_key_of(int group) {
    if (group == GROUP_REACTIONS) return "RE";
    if (group == GROUP_GRAPHICS) return "PE";
    return {};
}

int read_block_comments(int group) {
    KeptComments& K = KEPT_COMMENTS;
    ReaderWork& W = READER_WORK;
    int& count = K.BLOCK_COMMENT_COUNTS[static_cast<size_t>(group)];
    count = 0;
    const std::string_view item_key = disabled_key_of(group);
    int status = read_next_line();
    while (status == READ_OK) {
        // A line longer than a case line is left for the first pass, which
        // refuses it.
        if (W.READER_LINE_LENGTH > READER_LINE_WIDTH) return READ_OK;
        std::string line = W.READER_LINE;
        // A disabled reaction or plot expression right under its header is
        // an item of the block, not a comment.
        if (!item_key.empty() && is_disabled_item(line, item_key)) return READ_OK;
        if (!line.empty() && line[0] == '*') line[0] = '!';
        // A line of tabs is as blank as a line of blanks.
        if (!trim_gaps(line).empty() && line[0] != '!') return READ_OK;
        BC_EXTEND(count);
        ++count;
        K.BLOCK_COMMENTS(count, group) = !line.empty() && line[0] == '!' ? rtrim(sub_from(line, 2)) : std::string();
        status = read_next_line();
    }
    return status;
}

}  // namespace

int PARSE_BLOCK(int group) {
    if (group == GROUP_IDENTIFICATION) return read_identification();
    return read_block_comments(group);
}

}  // namespace velkaspor
