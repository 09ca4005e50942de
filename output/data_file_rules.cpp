/*
 * The rules for reading experimental data files: which separator a file uses, how many columns it
 * has, how a line splits into fields and values, and whether its first line is a heading.
 * data_file_layout takes the mode and column count from one line. is_heading_line then applies
 * that layout to the first line: it converts the separators, splits the line into fields and tries
 * to read the layout's number of values.
 */
#include "output/data_file_rules.h"

#include <optional>

#include "casedata/edit_format.h"
#include "output/comparison.h"

namespace velkaspor {
namespace {

constexpr std::string_view NUMBER_CHARACTERS = "0123456789.dDeE+-";
// What may stand on a first line that is a row of numbers.
constexpr std::string_view DATA_LINE_CHARACTERS = "0123456789.dDeE+- ";

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool is_field_separator(char ch) { return ch == ' ' || ch == '\t'; }

}  // namespace

void drop_byte_order_mark(std::string& first_line) {
    // A line shorter than the mark compares unequal, so it is left as it is.
    if (first_line.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0)
        first_line.erase(0, BYTE_ORDER_MARK.size());
}

SeparatorMode separator_mode(std::string_view line) {
    return line.find(';') == std::string_view::npos ? SeparatorMode::comma : SeparatorMode::semicolon;
}

void replace_separators(std::string& line, SeparatorMode mode) {
    // "1,5;2,0" becomes "1.5 2.0"; the two sets map by position.
    if (mode == SeparatorMode::semicolon) REPLACE(line, ";,", " .");
    else REPLACE(line, ",", " ");
}

int count_number_runs(std::string_view line, SeparatorMode mode) {
    int runs = 0;
    bool in_run = false;
    for (const char ch : line) {
        const bool number = NUMBER_CHARACTERS.find(ch) != std::string_view::npos ||
                            (mode == SeparatorMode::semicolon && ch == ',');
        if (number && !in_run) ++runs;
        in_run = number;
    }
    return runs;
}

std::vector<std::string> line_fields(std::string_view line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_field_separator(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !is_field_separator(line[i])) ++i;
        // Runs of blanks or tabs yield no empty fields; a blank line yields none at all.
        if (i > start) fields.emplace_back(line.substr(start, i - start));
    }
    return fields;
}

bool read_values(const std::vector<std::string>& fields, int n, std::vector<double>& values) {
    values.clear();
    // With N = 0 this succeeds with no values.
    if (n > static_cast<int>(fields.size())) return false;
    for (int j = 0; j < n; ++j) {
        const std::optional<double> value = edit::read_real(fields[static_cast<size_t>(j)]);
        if (!value) return false;
        values.push_back(*value);
    }
    return true;
}

std::string value_out_of_range(const std::vector<std::string>& fields, int n) {
    for (int j = 0; j < n && j < static_cast<int>(fields.size()); ++j)
        if (edit::real_out_of_range(fields[static_cast<size_t>(j)])) return fields[static_cast<size_t>(j)];
    return "";
}

DataFileLayout data_file_layout(std::string_view deciding_line) {
    DataFileLayout layout;
    layout.mode = separator_mode(deciding_line);
    layout.columns = count_number_runs(deciding_line, layout.mode);
    return layout;
}

bool is_heading_line(std::string first, const DataFileLayout& layout) {
    // FIRST is a copy, so the caller's line keeps its separators.
    replace_separators(first, layout.mode);
    if (first.find_first_not_of(DATA_LINE_CHARACTERS) != std::string::npos) return true;
    const std::vector<std::string> fields = line_fields(first);
    std::vector<double> values;
    // A row that fails only because a value such as 1E400 is out of range still counts as data,
    // not as a heading.
    return !read_values(fields, layout.columns, values) && value_out_of_range(fields, layout.columns).empty();
}

}  // namespace velkaspor
