// The numbers of a whitespace-separated table text (a plot table, a peer's
// output), a row a line; blank lines and '#' comment lines are skipped.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace velkaspor::testing {

inline std::vector<std::vector<double>> number_rows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<double> row;
        double v = 0.0;
        while (fields >> v) row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace velkaspor::testing
