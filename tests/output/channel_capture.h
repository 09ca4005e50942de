// Captures what a writer puts on one of the run's output channels: the
// channel is opened on a temporary file around WRITE and the records are
// read back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "casedata/run_files.h"
#include "support/temp_files.h"

namespace velkaspor::testing {

inline std::vector<std::string> records_of(OutputChannel& channel, const std::function<void()>& write) {
    TempDir dir;
    const std::string path = dir.file("capture.txt");
    channel.open(path);
    write();
    channel.close();
    return read_lines(path);
}

// The numbers of a table row of blank-separated fields.
inline std::vector<double> numbers_of(const std::string& row) {
    std::vector<double> values;
    size_t p = 0;
    while (p < row.size()) {
        const size_t start = row.find_first_not_of(' ', p);
        if (start == std::string::npos) break;
        size_t end = row.find(' ', start);
        if (end == std::string::npos) end = row.size();
        values.push_back(std::stod(row.substr(start, end - start)));
        p = end;
    }
    return values;
}

}  // namespace velkaspor::testing
