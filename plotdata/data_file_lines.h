// Reading experimental data files line by line for the analysis and the
// loading; the rules of a line are shared with the comparison of the engine.
#pragma once

#include <fstream>
#include <string>

#include "output/data_file_rules.h"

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

}  // namespace velkaspor
