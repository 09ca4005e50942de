#include "casemodel/line_comments.h"

#include <string>

#include "casedata/fixed_text.h"
#include "casemodel/case_model_services.h"

namespace velkaspor {

LineComments LINE_COMMENTS;

std::string comment_of_line(std::string_view line) {
    const size_t bang = line.find('!');
    if (bang == std::string_view::npos) return {};
    const std::string_view comment = line.substr(bang + 1);
    const size_t first = comment.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(comment.substr(first, comment.find_last_not_of(" \t") - first + 1));
}

std::string_view before_comment(std::string_view line) { return line.substr(0, line.find('!')); }

std::string with_comment(const std::string& text, const std::string& comment) {
    return is_blank(comment) ? text : rtrim(text) + " ! " + rtrim(comment);
}

void keep_line_comment(const std::string& key, std::string_view line) {
    std::string comment = comment_of_line(line);
    if (comment.empty()) LINE_COMMENTS.BY_KEY.erase(key);
    else LINE_COMMENTS.BY_KEY[key] = std::move(comment);
}

bool comment_kept(const std::string& key) { return LINE_COMMENTS.BY_KEY.count(key) > 0; }

std::string with_kept_comment(const std::string& key, const std::string& text, bool tell) {
    const auto kept = LINE_COMMENTS.BY_KEY.find(key);
    if (kept == LINE_COMMENTS.BY_KEY.end()) return text;
    const std::string whole = with_comment(text, kept->second);
    if (static_cast<int>(whole.size()) <= LINE_LENGTH) return whole;
    // A value written longer than it was read (a Final Time typed with more
    // digits) must not push the line past what a case line holds: the value
    // stays whole, the comment's end gives way, and the user is told.
    const std::string line = cut_line(whole);
    if (!tell) return line;
    case_model_services().WARN("The comment of the line " + rtrim(text) + " is shortened by " +
                               std::to_string(whole.size() - line.size()) +
                               " characters: a line of a case file holds at most " + std::to_string(LINE_LENGTH) +
                               " characters");
    return line;
}

void forget_line_comments() { LINE_COMMENTS.BY_KEY.clear(); }

}  // namespace velkaspor
