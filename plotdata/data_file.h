// Experimental data files as the graphs read them: an optional header line,
// then rows of numbers in columns, the first usually the time. A second line
// holding ";" makes the file semicolon-separated with decimal commas
// ("0;1,5"); otherwise values are separated by commas or blanks ("0,1.5",
// "0 1.5"). Only the first 200 characters of a line count, and values are
// read in single precision (1.23456789 is kept as 1.2345678806304932).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plotdata/warn_sink.h"

namespace velkaspor {

// Inspects FILE: the column count from its second line, the first line as
// HEADER unless it is a row of numbers, and NROWS, the rows of numbers up to
// the first line that is none. FILE becomes "./name.ext" when it lies in the
// folder of the case file. False (counts -1) only when the file cannot be
// opened, after a warning ("Check Graphics Setup" added with HINT). A file
// of fewer than two lines has no header and counts 0.
bool ANALYZE_DF(std::string& file, std::string& header, int& ncols, int& nrows, bool hint, const WarnSink& warn);

// Reads NROWS rows of NCOLS values of FILE, as ANALYZE_DF counted them, into
// LOADED_DATA_FILE (its arrays are sized to them); a first line equal to
// HEADER is skipped. False, after a warning, when the file cannot be opened
// or ends early; LOADED_DF_FILE is then blank and the rows read stay.
bool LOAD_DF(const std::string& file, const std::string& header, int ncols, int nrows, const WarnSink& warn);

// One name per column (NAME_COUNT of them, each cut to NAME_WIDTH) from a
// header line, ";"-separated when it holds a ";", otherwise separated by
// blanks. Columns it leaves unnamed get the label of data file DF_NUMBER with
// the column, "DF3(1)", "DF3(3)"; column 2 of two is "DF3" alone.
std::vector<std::string> SPLIT_HEADER(std::string_view header, int name_count, int df_number, int name_width = 50);

}  // namespace velkaspor
