// Texts of the case data: std::string without trailing blanks.
//
// Case lines, names and run strings are 1023-character fields in the file
// formats; in memory they are kept trimmed on the right, so "blank" is empty
// and comparisons that ignore trailing blanks are plain equality. These
// helpers do the cutting and padding where a width is observable.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// Width of a case line, a name field and a run string.
inline constexpr int LINE_LENGTH = 1023;

// s without trailing blanks.
std::string rtrim(std::string_view s);
// s without leading and trailing blanks.
std::string trim(std::string_view s);
// s without leading and trailing blanks and tabs: a tab is a blank on a
// case line wherever the reader passes blanks over.
std::string trim_gaps(std::string_view s);
// s without trailing blanks and tabs.
std::string rtrim_gaps(std::string_view s);
// s cut to at most n characters, then without trailing blanks.
std::string cut(std::string_view s, int n = LINE_LENGTH);
// The length of the longest start of s of at most n bytes that does not end
// inside a UTF-8 character (s itself when it fits): a line cut there stays
// valid text. Text that is not UTF-8 is cut at n.
size_t whole_characters(std::string_view s, int n = LINE_LENGTH);
// A line cut to at most n bytes at its last whole character, then without
// trailing blanks: how a line that a case line cannot hold is shortened.
std::string cut_line(std::string_view s, int n = LINE_LENGTH);
// s padded with blanks on the right (or cut) to exactly n characters.
std::string pad(std::string_view s, int n);
// True when s holds only blanks (or nothing).
bool is_blank(std::string_view s);
// Number of characters before the trailing blanks (Fortran LEN_TRIM).
int len_trim(std::string_view s);
// 1-based substring s(a:b) of the blank-padded field; positions beyond the
// text read as blanks, the result is trimmed on the right.
std::string sub(std::string_view s, int a, int b);
// 1-based s(a:) of the field, trimmed on the right.
std::string sub_from(std::string_view s, int a);
// 1-based position of the first occurrence of t in s, 0 when absent.
int index_of(std::string_view s, std::string_view t);
// 1-based position of the last occurrence of t in s, 0 when absent.
int last_index_of(std::string_view s, std::string_view t);

}  // namespace velkaspor

namespace velkaspor {

// Puts text into a report record so that it starts at the 1-based column,
// padding with blanks (or overwriting what stands there).
void place(std::string& record, int column, std::string_view text);

// The file-name part of a path (after the last "/" or "\").
std::string file_name_part(std::string_view path);
// 0-based index of the extension dot of the path's file-name part, or -1.
int extension_dot(std::string_view path);

}  // namespace velkaspor
