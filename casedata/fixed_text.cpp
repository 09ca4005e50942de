/*
 * Helpers for the fixed-width text fields of case data, which are kept in memory without trailing
 * blanks. The Fortran-style functions (sub, sub_from, index_of, last_index_of) use 1-based
 * positions and return empty or 0 rather than failing when a position lies past the text.
 * whole_characters and cut_line shorten by bytes without splitting a UTF-8 character. place,
 * file_name_part and extension_dot work on report records and paths, and both path functions take
 * "/" and "\" as separators.
 */
#include "casedata/fixed_text.h"

#include <algorithm>

namespace velkaspor {

std::string rtrim(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string trim(std::string_view s) {
    size_t a = 0;
    while (a < s.size() && s[a] == ' ') ++a;
    return rtrim(s.substr(a));
}

// Blanks and tabs both count as gaps here, and text made only of gaps gives an empty string.
std::string rtrim_gaps(std::string_view s) {
    const size_t last = s.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string trim_gaps(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string() : rtrim_gaps(s.substr(first));
}

std::string cut(std::string_view s, int n) {
    if (static_cast<int>(s.size()) > n) s = s.substr(0, n);
    return rtrim(s);
}

// Example: "ab" followed by a two-byte character (bytes 0xC3 0xA9) with n=3: lead goes back from 3
// to 2, the character needs bytes 2..3, 2+2 > 3, so the result is 2, which gives "ab".
size_t whole_characters(std::string_view s, int n) {
    const size_t limit = static_cast<size_t>(std::max(n, 0));
    if (s.size() <= limit) return s.size();
    const auto byte = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    // Back from the first byte left out to the start of its character: a
    // UTF-8 character is at most four bytes, its first one 0xC0 or above.
    size_t lead = limit;
    while (lead > 0 && limit - lead < 3 && (byte(lead) & 0xC0) == 0x80) --lead;
    // The first byte left out starts a character, so cutting at limit is clean; a lead byte below
    // 0xC0 means the bytes are not UTF-8.
    if (lead == limit || byte(lead) < 0xC0) return limit;
    const size_t length = byte(lead) >= 0xF0 ? 4 : byte(lead) >= 0xE0 ? 3 : 2;
    // A character that ends before limit leaves continuation bytes without a lead, which is not
    // UTF-8, so the cut falls at limit.
    return lead + length > limit ? lead : limit;
}

std::string cut_line(std::string_view s, int n) { return rtrim(s.substr(0, whole_characters(s, n))); }

std::string pad(std::string_view s, int n) {
    std::string r(s.substr(0, std::min<size_t>(s.size(), n)));
    r.resize(n, ' ');
    return r;
}

bool is_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

int len_trim(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return static_cast<int>(n);
}

// substr shortens the count at the end of s, so a range past the text reads as blanks; for example
// sub("CON(H2O)=1", 5, 7) is "H2O".
std::string sub(std::string_view s, int a, int b) {
    if (a < 1) a = 1;
    if (b < a) return {};
    if (a > static_cast<int>(s.size())) return {};
    return rtrim(s.substr(a - 1, b - a + 1));
}

std::string sub_from(std::string_view s, int a) {
    if (a < 1) a = 1;
    if (a > static_cast<int>(s.size())) return {};
    return rtrim(s.substr(a - 1));
}

// 0 stands for "not found", which keeps callers' "== 0" tests as in Fortran INDEX.
int index_of(std::string_view s, std::string_view t) {
    size_t p = s.find(t);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int last_index_of(std::string_view s, std::string_view t) {
    size_t p = s.rfind(t);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

}  // namespace velkaspor

namespace velkaspor {

// Example: record "ABC", column 6, text "XY" pads to "ABC  " and gives "ABC  XY"; longer text
// overwrites what it covers and lengthens the record.
void place(std::string& record, int column, std::string_view text) {
    const size_t at = column > 1 ? static_cast<size_t>(column - 1) : 0;
    if (record.size() < at) record.resize(at, ' ');
    record.replace(at, std::min(text.size(), record.size() - at), text);
}

std::string file_name_part(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A dot before the last separator belongs to a folder name: "dir.v1/file" gives -1.
int extension_dot(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return -1;
    if (slash != std::string_view::npos && dot < slash) return -1;
    return static_cast<int>(dot);
}

}  // namespace velkaspor
