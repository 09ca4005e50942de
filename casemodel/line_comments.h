// The comments of the lines the case model keeps as values rather than as
// lines (settings, flags, list commands, isotope yields): taken from the
// line at load, by the line's key, and given back on the line the writer
// makes of the value, so that an unchanged save keeps them.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace velkaspor {

struct LineComments {
    // Comment without its "!" and the blanks around it, by the key of its
    // line: a setting's keyword ("EPS", "TABLETIMETEMP"), a list command's
    // word ("MAXCON(", "DOSERATEG("), an isotope yield's "GG(OH)".
    std::map<std::string, std::string> BY_KEY;
};

extern LineComments LINE_COMMENTS;

// The comment of a line: the text after its first "!", without the blanks
// around it; empty when it has none.
std::string comment_of_line(std::string_view line);
// The line before its first "!".
std::string_view before_comment(std::string_view line);
// TEXT and, when COMMENT is not blank, " ! " and COMMENT: a line with its
// comment given back, whole.
std::string with_comment(const std::string& text, const std::string& comment);

// Keeps the comment of LINE for KEY (a line without one forgets KEY's).
void keep_line_comment(const std::string& key, std::string_view line);
// True when a comment is kept for KEY.
bool comment_kept(const std::string& key);
// TEXT, and the comment kept for KEY after " ! ", within a case line: a
// comment without room beside the value is shortened, and the user told
// when TELL is set.
std::string with_kept_comment(const std::string& key, const std::string& text, bool tell = true);

// Forgets every kept comment.
void forget_line_comments();

}  // namespace velkaspor
