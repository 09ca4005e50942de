// The case writer: the case model written to CASE_FILE_PATH in the fixed
// block order of the case file, leaving out settings that hold their
// defaults. Reading the file back gives the same case.
#pragma once

#include <string>
#include <vector>

#include "casedata/run_files.h"

namespace velkaspor {

// Reads the page fields back into the case (GET_PARAMETERS) and writes the
// case to CASE_FILE_PATH, replacing the file only once it is complete. True
// when written; false, without a message, when the file cannot be written
// (the old file is then left as it was). WRITTEN, when given, receives the
// text written (what the file holds as the save leaves it).
bool SAVECASE(std::string* written = nullptr);
// Why the last SAVECASE that failed could not write the file, for the
// user ("The folder does not exist", "It is not a regular file"...).
std::string case_save_failure();

// The lines SAVECASE writes, made from the case model as it stands (the
// page fields are not read back), each without its line end. TELL: the user
// is told of what the save changes (a comment shortened to fit its line, a
// balanced system marked UNBAL); a check of the case makes them quietly.
std::vector<std::string> case_file_lines(bool tell = true);

// Writes a pending block header (an empty line, the header with its
// comment) with the kept comment lines of its block, then blanks HEADER; a
// blank HEADER writes nothing.
void MOD_HEADER(std::vector<std::string>& lines, std::string& header);
// A block's header ("$Integration") with the comment its line had in the
// file, within a case line.
std::string header_line(const std::string& header, int group);
// True when the block of HEADER has kept comment lines, or a comment on
// its header.
bool has_kept_comments(const std::string& header);

// The lines the writer makes of what the case model keeps as values, whole:
// a symbolic constant "#K = 2.5 ! note" and a refreshable parameter
// "<KD = 3*KC". Their editors see by these that the line fits.
std::string symbolic_constant_line(const std::string& name, double value, const std::string& comment);
std::string refreshable_line(const std::string& name, const std::string& definition);
// A data file's line "DF2:"a.csv" ! note": HEAD ("DF2:"), FILE in quotes
// and, with a COMMENT, " ! " and the comment.
std::string data_file_text(const std::string& head, const std::string& file, const std::string& comment);

}  // namespace velkaspor
