// Every kind of line the engine reads, each with a comment and its value
// written in 40 characters, set in a small case the engine accepts; and the
// check that a saved case gives such a line back equal in value and comment.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velkaspor::testing {

struct LineKind {
    const char* name;
    const char* block;  // block header the line stands under
    const char* line;   // "@" stands for the value written in 40 characters
    const char* value;  // the value in its short form ("" for a line without one)
    // Other lines the case needs, each under its block header.
    std::vector<std::pair<const char*, const char*>> context = {};
};

// The comment each line under test carries: 200 characters, with the
// signs that separate the items of a line.
const std::string& kind_comment();

const std::vector<LineKind>& line_kinds();

// VALUE written in 40 characters: zeros before the exponent of a real
// number, in front of an integer.
std::string written_in_40(const std::string& value);
// The line under test as it stands in the case, comment included.
std::string line_under_test(const LineKind& kind);
// The case file holding the line and its context (and a data file the
// graphics lines name: DATA_FILE, in the case's folder).
std::string case_text(const LineKind& kind);
inline constexpr const char* DATA_FILE = "data.csv";
inline constexpr const char* DATA_FILE_TEXT = "TIME OH\n0.0 1.0\n1.0 2.0\n";

// Empty when SAVED (a case file's text) holds the line under its block with
// the same data (blanks and letter case aside, every number the same
// double) and the same comment; else what differs.
std::string line_kept(const LineKind& kind, const std::string& saved);

// Empty when SAVED holds every line of EXPECTED (two case files' texts), in
// their order, each with the same data (as line_kept compares it) and the
// same comment, lines added between them aside; else the first line of
// EXPECTED that SAVED does not give back.
std::string same_lines(const std::string& expected, const std::string& saved);

}  // namespace velkaspor::testing
