// The line rules of experimental data files, one set for the graphs and the
// comparison with measured data, so that both read the same points: which
// separator a file uses, how a line splits into values, and whether its
// first line is a heading or already a row of numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkaspor {

enum class SeparatorMode { semicolon, comma };

// Removes a UTF-8 byte-order mark from the start of the first line.
void drop_byte_order_mark(std::string& first_line);

// Semicolon mode when LINE holds a ";".
SeparatorMode separator_mode(std::string_view line);
// In semicolon mode ";" becomes a blank and "," a decimal point; in comma
// mode "," becomes a blank.
void replace_separators(std::string& line, SeparatorMode mode);
// The number of runs of number characters ("0123456789.dDeE+-", and "," in
// semicolon mode) in LINE: its column count.
int count_number_runs(std::string_view line, SeparatorMode mode);
// The fields of LINE separated by blanks or tabs.
std::vector<std::string> line_fields(std::string_view line);
// The first N fields as numbers; false when there are fewer or one of them
// is not a number the program can hold. Further fields are not looked at.
bool read_values(const std::vector<std::string>& fields, int n, std::vector<double>& values);
// The first of the first N fields that is written as a number but lies
// beyond the range of normal doubles (1E400, 1E-400), empty when none. Such
// a field is no end of the data: the readers name it with its line.
std::string value_out_of_range(const std::vector<std::string>& fields, int n);

// How a file lays out its rows: the separator mode and the column count come
// from its second line (from the first when it has no other).
struct DataFileLayout {
    SeparatorMode mode = SeparatorMode::comma;
    int columns = 0;
};
DataFileLayout data_file_layout(std::string_view deciding_line);

// Whether FIRST, the first line of a file of LAYOUT, is a heading: it holds
// a character no number holds, or it does not give the file's column count
// of values. Otherwise it is the first row of numbers, also when one of them
// is out of range.
bool is_heading_line(std::string first, const DataFileLayout& layout);

}  // namespace velkaspor
