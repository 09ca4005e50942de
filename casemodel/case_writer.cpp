#include "casemodel/case_writer.h"

#include <algorithm>
#include <utility>

#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/case_writer_blocks.h"
#include "casemodel/data_groups.h"
#include "casemodel/line_comments.h"
#include "casemodel/slot_lists.h"

namespace velkaspor {

namespace {

// The data group of a block header; the identification has no kept comments.
int commented_group(const std::string& header) {
    const int group = header_group(header);
    return group > GROUP_IDENTIFICATION ? group : GROUP_NONE;
}

// Up to the last non-blank line: blank lines at the end of a block's
// comments are the empty line the reader finds before the next header, and
// writing them back would add one at every save.
int kept_comment_count(int group) {
    const KeptComments& K = KEPT_COMMENTS;
    if (group == GROUP_NONE) return 0;
    int n = std::min(K.BLOCK_COMMENT_COUNTS[static_cast<size_t>(group)], K.BLOCK_COMMENT_ROWS);
    while (n > 0 && is_blank(K.BLOCK_COMMENTS(n, group))) --n;
    return n;
}

const std::string& header_comment(int group) { return KEPT_COMMENTS.HEADER_COMMENTS[static_cast<size_t>(group)]; }

}  // namespace

std::string header_line(const std::string& header, int group) {
    return cut_line(with_comment(header, header_comment(group)));
}

void MOD_HEADER(std::vector<std::string>& lines, std::string& header) {
    if (is_blank(header)) return;
    const int group = commented_group(header);
    lines.emplace_back();
    lines.push_back(header_line(header, group));
    header.clear();
    for (int i = 1; i <= kept_comment_count(group); ++i)
        lines.push_back(rtrim("!" + KEPT_COMMENTS.BLOCK_COMMENTS(i, group)));
}

bool has_kept_comments(const std::string& header) {
    if (is_blank(header)) return false;
    const int group = commented_group(header);
    return kept_comment_count(group) > 0 || (group != GROUP_NONE && !header_comment(group).empty());
}

std::vector<std::string> case_file_lines(bool tell) {
    std::vector<std::string> lines;
    BlockWriter w(lines, tell);
    for (const std::string& line : KEPT_COMMENTS.LEADING_LINES) w.raw_line(line);
    write_identification(w);
    write_reactions(w);
    write_concentrations(w);
    write_integration(w);
    write_output_control(w);
    write_irradiation(w);
    write_symbolic_constants(w);
    write_exchange_equations(w);
    write_refreshables(w);
    write_isotopes(w);
    write_graphics(w);
    write_miscellaneous(w);
    write_tables(w);
    w.finish();
    w.raw_line(header_line("$End data", GROUP_END));
    for (const std::string& line : KEPT_COMMENTS.TRAILING_LINES) w.raw_line(line);
    return lines;
}

namespace {
std::string save_failure;
}  // namespace

std::string case_save_failure() {
    return save_failure;
}

bool SAVECASE(std::string* written) {
    case_model_services().GET_PARAMETERS();
    save_failure.clear();
    OutputChannel out;
    if (const int err = out.open(CASE_FILE.CASE_FILE_PATH); err != 0) {
        save_failure = write_refusal_cause(CASE_FILE.CASE_FILE_PATH, err);
        return false;
    }
    CASE_FLAGS.CASE_PRESENT = true;
    std::string text;
    // Each line without trailing blanks, ended by LF.
    for (const std::string& line : case_file_lines()) text += rtrim(line) + '\n';
    out.write(text);
    if (!out.close()) {
        save_failure = write_refusal_cause(CASE_FILE.CASE_FILE_PATH, out.error());
        return false;
    }
    if (written) *written = std::move(text);
    // The case in memory is the case written from now on.
    keep_written_reactions();
    case_model_services().SORT_PROJ(false);
    return true;
}

}  // namespace velkaspor
