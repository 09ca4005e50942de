// Analysing and loading experimental data files.
#include "plotdata/data_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "plotdata/data_file_lines.h"
#include "plotdata/loaded_data_file.h"

namespace velkaspor {
namespace {

std::string open_failure(const std::string& file, bool hint) {
    return "Unable to open datafile: " + rtrim(file) + (hint ? "\rCheck Graphics Setup" : "");
}

// A number the reader cannot hold ends no data silently: the first among
// the NCOLS fields of line NUMBER is named with its file and line. False
// when there is none.
bool named_out_of_range(const std::vector<std::string>& fields, int ncols, int number, const std::string& file,
                        const WarnSink& warn) {
    const std::string value = value_out_of_range(fields, ncols);
    if (value.empty()) return false;
    warn("Number out of range in line " + std::to_string(number) + " of datafile: " + rtrim(file) + "\r" + value);
    return true;
}

// Line NUMBER of FILE as a row of NCOLS values; false where the rows end.
bool is_data_row(std::string line, int number, const std::string& file, SeparatorMode mode, int ncols,
                 const WarnSink& warn) {
    replace_separators(line, mode);
    const std::vector<std::string> fields = line_fields(line);
    std::vector<double> values;
    if (read_values(fields, ncols, values)) return true;
    named_out_of_range(fields, ncols, number, file, warn);
    return false;
}

bool unexpected_end(const WarnSink& warn) {
    warn("Unexpected end of datafile");
    return false;
}

}  // namespace

bool ANALYZE_DF(std::string& file, std::string& header, int& ncols, int& nrows, bool hint, const WarnSink& warn) {
    file = name_beside_case(file, CASE_FILE.CASE_FILE_PATH);
    header.clear();
    DataFileReader in(case_relative_path(file, CASE_FILE.CASE_FILE_PATH));
    if (!in.is_open()) {
        warn(open_failure(file, hint));
        ncols = nrows = -1;
        return false;
    }
    std::string first, line;
    if (!in.next(first) || !in.next(line)) {
        // Without a second line there are no columns to count.
        ncols = nrows = 0;
        return true;
    }
    const DataFileLayout layout = data_file_layout(line);
    const SeparatorMode mode = layout.mode;
    ncols = layout.columns;
    const bool heading = is_heading_line(first, layout);
    if (heading) header = rtrim(first);
    nrows = 0;
    int number = 1;
    if (!heading) {
        if (!is_data_row(first, number, file, mode, ncols, warn)) return true;
        nrows = 1;
    }
    do {
        if (!is_data_row(line, ++number, file, mode, ncols, warn)) break;
        ++nrows;
    } while (in.next(line));
    return true;
}

bool LOAD_DF(const std::string& file, const std::string& header, int ncols, int nrows, const WarnSink& warn) {
    LoadedDataFile& D = LOADED_DATA_FILE;
    D.LOADED_DF_FILE.clear();
    ncols = std::max(ncols, 0);
    nrows = std::max(nrows, 0);
    // Sized here rather than by each caller, so that no row can fall
    // outside them.
    D.DF_CELLS.allocate(1, ncols, 1, nrows);
    D.DF_VALUES.allocate(1, ncols, 1, nrows, 0.0);
    DataFileReader in(case_relative_path(file, CASE_FILE.CASE_FILE_PATH));
    if (!in.is_open()) {
        warn(open_failure(file, true));
        return false;
    }
    std::string first, second;
    if (!in.next(first)) {
        D.LOADED_DF_FILE = file;
        return true;
    }
    // The separator is decided on the second line, as the analysis did, so
    // that every file the analysis counted rows in loads with those rows.
    const bool has_second = in.next(second);
    const SeparatorMode mode = separator_mode(has_second ? second : first);
    std::vector<std::string> ahead;
    int number = 0;  // of the last line taken
    if (rtrim(first) != rtrim(header)) ahead.push_back(first);
    else number = 1;
    if (has_second) ahead.push_back(second);
    size_t taken = 0;
    auto next_line = [&](std::string& line) {
        ++number;
        if (taken < ahead.size()) {
            line = ahead[taken++];
            return true;
        }
        return in.next(line);
    };

    std::string line;
    std::vector<double> values;
    for (int i = 1; i <= nrows; ++i) {
        if (!next_line(line)) return unexpected_end(warn);
        replace_separators(line, mode);
        const std::vector<std::string> fields = line_fields(line);
        const int cells = std::min(ncols, static_cast<int>(fields.size()));
        for (int j = 1; j <= cells; ++j) D.DF_CELLS(j, i) = cut(fields[static_cast<size_t>(j - 1)], DF_CELL_WIDTH);
        if (!read_values(fields, ncols, values))
            return named_out_of_range(fields, ncols, number, file, warn) ? false : unexpected_end(warn);
        for (int j = 1; j <= ncols; ++j) D.DF_VALUES(j, i) = values[static_cast<size_t>(j - 1)];
    }
    D.LOADED_DF_FILE = file;
    return true;
}

}  // namespace velkaspor
