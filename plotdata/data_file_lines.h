// The line-level rules of experimental data files shared by the analysis
// and the loading: how a line is read, which separator a file uses and how a
// line splits into values.
#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace velkaspor {

inline constexpr int DATA_LINE_WIDTH = 200;

// A data file read line by line: each line without its end (LF or CR LF),
// cut to its first 200 characters; a byte-order mark before the first line
// is not part of it.
class DataFileReader {
public:
    explicit DataFileReader(const std::string& file);
    bool is_open() const { return open_; }
    // False at the end of the file.
    bool next(std::string& line);

private:
    std::ifstream in_;
    bool open_ = false;
    bool first_ = true;
};

enum class SeparatorMode { semicolon, comma };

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
// The first N fields as numbers in single precision; false when there are
// fewer or one of them is not a number or exceeds the single range. Further
// fields are not looked at.
bool read_values(const std::vector<std::string>& fields, int n, std::vector<double>& values);

}  // namespace velkaspor
