// The text files of the Text Output page read record by record, as the
// viewer numbers them: each line without its line end (LF or CR LF) and cut
// to 2000 characters. Nothing of a file is kept beyond the line just read.
// Only a regular file is read: a FIFO or a device of the name is never
// opened in a way that waits (it reads as a file that cannot be opened).
#pragma once

#include <string>

#include "platform/regular_file.h"

namespace velkaspor {

inline constexpr int VIEWER_LINE_WIDTH = 2000;

// Number of records in the file (0 when it cannot be read).
int count_records(const std::string& path);

// The numbered lines of a file: a blank first record is skipped, so the
// record after it is line 1 (reports begin with a blank record).
class ViewerLines {
public:
    explicit ViewerLines(const std::string& path);
    bool is_open() const { return file_ != nullptr; }
    // The next numbered line; false at the end of the file.
    bool next(std::string& line);

private:
    RegularFileStream file_;
    bool first_ = true;
};

}  // namespace velkaspor
