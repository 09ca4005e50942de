// The text files of the Text Output page read record by record, as the
// viewer numbers them: each line without its line end (LF or CR LF) and cut
// to 2000 characters. Nothing of a file is kept beyond the line just read.
#pragma once

#include <fstream>
#include <string>

namespace velkaspor {

inline constexpr int VIEWER_LINE_WIDTH = 2000;

// Number of records in the file (0 when it cannot be read).
int count_records(const std::string& path);

// The numbered lines of a file: a blank first record is skipped, so the
// record after it is line 1 (reports begin with a blank record).
class ViewerLines {
public:
    explicit ViewerLines(const std::string& path);
    bool is_open() const { return in_.is_open(); }
    // The next numbered line; false at the end of the file.
    bool next(std::string& line);

private:
    std::ifstream in_;
    bool first_ = true;
};

}  // namespace velkaspor
