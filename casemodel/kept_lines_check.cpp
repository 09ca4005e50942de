#include "casemodel/kept_lines_check.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "casemodel/data_groups.h"
#include "casemodel/item_numbers.h"
#include "casemodel/line_comments.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"

namespace velkaspor {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string upper_compressed(std::string_view text) {
    std::string s = COMPRESS(text);
    CAPS(s);
    return s;
}

// The end of the number that starts at I of S (digits, a point, digits, an
// exponent with E or D).
size_t number_end(const std::string& s, size_t i) {
    while (i < s.size() && digit(s[i])) ++i;
    if (i < s.size() && s[i] == '.') ++i;
    while (i < s.size() && digit(s[i])) ++i;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'D')) {
        size_t e = i + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        if (e < s.size() && digit(s[e])) {
            i = e;
            while (i < s.size() && digit(s[i])) ++i;
        }
    }
    return i;
}

// A text as the items a reader tells apart: upper case, without blanks,
// tabs and quotes, each number (one that is not part of a name such as
// H2O2) as the double it reads as, so that 1.9E1 and 1.9E+01 are alike.
std::string normal_form(std::string_view text) {
    std::string s;
    for (char c : upper_compressed(text))
        if (c != '"') s += c;
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        const bool in_name = i > 0 && (letter(s[i - 1]) || digit(s[i - 1]) || s[i - 1] == '_' || s[i - 1] == '.');
        const bool starts = digit(s[i]) || (s[i] == '.' && i + 1 < s.size() && digit(s[i + 1]));
        if (!starts || in_name) {
            out += s[i++];
            continue;
        }
        const size_t end = number_end(s, i);
        std::string number = s.substr(i, end - i);
        for (char& c : number)
            if (c == 'D') c = 'E';
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "\x01%.17g\x01", std::strtod(number.c_str(), nullptr));
        out += buffer;
        i = end;
    }
    return out;
}

// The pieces of a comment that a save may give back apart: the whole, and
// the comments of the lines merged into it (" ! " between them).
std::vector<std::string> comment_pieces(const std::string& comment) {
    std::vector<std::string> pieces{comment};
    size_t start = 0;
    for (size_t bang = comment.find('!'); bang != std::string::npos; bang = comment.find('!', start)) {
        pieces.push_back(trimmed(std::string_view(comment).substr(start, bang - start)));
        start = bang + 1;
    }
    if (start > 0) pieces.push_back(trimmed(std::string_view(comment).substr(start)));
    return pieces;
}

// What the writer's lines hold, looked up by the forms the check compares.
struct Written {
    std::unordered_set<std::string> data;      // the part before "!", in normal form
    std::unordered_set<std::string> comments;  // comments and their pieces, as text and in normal form
    std::unordered_set<std::string> lines;     // whole lines, as text and in normal form
    std::array<std::string, N_DATA_GROUPS + 1> headers;  // each block's header, without its comment

    explicit Written(const std::vector<std::string>& written) {
        for (const std::string& line : written) {
            const std::string whole = trimmed(line);
            if (!whole.empty() && whole[0] == '$')
                headers[static_cast<size_t>(header_group(whole))] =
                    trimmed(before_comment(whole));
            lines.insert(whole);
            lines.insert(normal_form(whole));
            data.insert(normal_form(before_comment(line)));
            if (line.find('!') == std::string::npos) continue;
            for (const std::string& piece : comment_pieces(comment_of_line(line))) {
                comments.insert(piece);
                comments.insert(normal_form(piece));
            }
        }
    }
    bool has_comment(const std::string& text) const {
        return comments.count(text) > 0 || comments.count(normal_form(text)) > 0 || has_line(text);
    }
    bool has_line(const std::string& text) const {
        return lines.count(text) > 0 || lines.count(normal_form(text)) > 0;
    }
};

// Lines the case keeps whole (the writer gives them back in their own form
// but for blanks, letter case and the spelling of numbers), by the start of
// their data in upper case.
bool kept_whole(const std::string& key) {
    for (std::string_view start : {"CON(", "G(", "GA(", "GB(", "GG(", "GN(", "HCV(", "D(", "ACTIVITY(", "SSD(", "#", "<"})
        if (key.rfind(start, 0) == 0) return true;
    for (std::string_view start : {"RE", "PE"})
        if (key.rfind(start, 0) == 0 && key.size() > 2 && digit(key[2])) return true;
    return false;
}

// A line as the reader names it: its data up to its "!" comment (a
// disabled item "!RE3: ..." up to its own), in normal form; empty for a
// line of no data.
std::string line_key(std::string_view line) {
    const std::string text = trimmed(line);
    if (!disabled_item_key(text).empty()) return normal_form("!" + std::string(before_comment(text.substr(1))));
    return normal_form(before_comment(text));
}

// The lines the reader has named among what a save drops, each by the data
// of the line its name is of: a line is passed over only when it is such a
// line itself, whatever words the names hold.
struct NamedByReader {
    std::unordered_set<std::string> keys;

    NamedByReader() {
        for (const std::string& line : READER_WORK.NAMED_LINES)
            if (std::string key = line_key(line); !key.empty()) keys.insert(std::move(key));
    }
    bool has(std::string_view line) const { return keys.count(line_key(line)) > 0; }
};

// Logs a part of line N that a save would not give back, names it, and
// marks the case changed.
void name_lost(int n, const std::string& what) {
    reader_log("Line " + std::to_string(n) + " is not kept by the case: " + what);
    note_dropped(what + " (line " + std::to_string(n) + ", not kept by the case)");
    CASE_FLAGS.CASE_MODIFIED = true;
}

// An identification line as the reader takes it: without a leading "*",
// and the name of "CASE: name".
std::string identification_text(const std::string& line) {
    std::string text = line;
    if (!text.empty() && text[0] == '*') text = left_adjusted(text.substr(1));
    if (CEQUAL(text, "CASE:")) text = text.substr(5);
    return trimmed(text);
}

bool gap(char c) { return c == ' ' || c == '\t'; }

// The text of header line N beyond its block's name as a save writes it,
// WRITTEN ("$Integration x", "$End data<TAB>x"): a run reads a header by
// its first eight characters but blanks, and a save writes the name alone.
// A name cut short ("$Chemical") loses nothing; one spelt otherwise past
// those eight characters is named whole.
void name_text_after_header(int n, const std::string& header, const std::string& written) {
    if (written.empty()) return;  // a block the save leaves out holds nothing
    const std::string data = rtrim_gaps(before_comment(header));
    size_t i = 0, j = 0;
    for (;;) {
        while (i < data.size() && gap(data[i])) ++i;
        while (j < written.size() && gap(written[j])) ++j;
        if (i == data.size() || j == written.size()) break;
        if (std::toupper(static_cast<unsigned char>(data[i])) != std::toupper(static_cast<unsigned char>(written[j])))
            break;
        ++i;
        ++j;
    }
    if (i == data.size()) return;
    if (j == written.size()) name_lost(n, "the text " + data.substr(i) + " after " + written);
    else name_lost(n, "the header " + data + " (a save writes " + written + ")");
}

}  // namespace

void check_lines_kept(const std::vector<std::string>& lines) {
    const Written written(case_file_lines(false));
    const NamedByReader named;
    std::array<bool, N_DATA_GROUPS + 1> seen{};
    int group = GROUP_NONE;
    bool skipped = false;  // a repeated block, which the reader has named
    for (size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string text = trimmed(lines[i]);
        if (text.empty()) continue;
        if (text[0] == '$') {
            group = header_group(text);
            skipped = group != GROUP_NONE && seen[static_cast<size_t>(group)];
            if (group != GROUP_NONE) seen[static_cast<size_t>(group)] = true;
            const std::string comment = comment_of_line(text);
            if (group == GROUP_NONE) name_lost(n, "the header " + text);
            else if (!skipped && !comment.empty() && !written.has_comment(comment))
                name_lost(n, "the comment ! " + comment + " of " + rtrim(before_comment(text)));
            if (!skipped && group != GROUP_NONE)
                name_text_after_header(n, text, written.headers[static_cast<size_t>(group)]);
            // The lines after "$End data" are kept as read.
            if (group == GROUP_END) return;
            continue;
        }
        if (skipped) continue;
        if (group == GROUP_IDENTIFICATION) {
            const std::string ident = identification_text(lines[i]);
            if (!ident.empty() && !written.has_line(ident)) name_lost(n, "the identification line " + ident);
            continue;
        }
        if (text[0] == '!' || text[0] == '*') {
            const std::string comment = trimmed(text.substr(1));
            if (!comment.empty() && !written.has_comment(comment) && !written.has_line(text) && !named.has(text))
                name_lost(n, "the comment line " + text);
            continue;
        }
        if (named.has(text)) continue;
        const std::string data = rtrim(before_comment(text));
        if (kept_whole(upper_compressed(data)) && written.data.count(normal_form(data)) == 0) {
            name_lost(n, "the line " + data);
            continue;
        }
        const std::string comment = comment_of_line(text);
        if (!comment.empty() && !written.has_comment(comment))
            name_lost(n, "the comment ! " + comment + " of the line " + data);
    }
}

}  // namespace velkaspor
