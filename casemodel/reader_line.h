// Reading the case file line by line for the desktop program's reader, and
// the reader's messages to the log file.
#pragma once

#include <string>
#include <string_view>

#include "casedata/fixed_text.h"
#include "casedata/run_files.h"

namespace velkaspor {

// Longest line the reader takes: a case line. Everything the case writer
// produces fits; a longer line stops the reading, but for the free text of
// the identification and after the data, which is kept cut.
inline constexpr int READER_LINE_WIDTH = LINE_LENGTH;

// Reads the next line of the case file (open on the input channel) into
// READER_LINE with its record length, and counts it in READER_LINE_NUMBER;
// READER_LINE_READ keeps it as read. A line longer than a case line whose
// cut falls only in its comment is kept cut (keep_comment_cut), but for
// FREE_TEXT, the identification and the text after the data, whose readers
// name their own cuts. READ_OK, or READ_AT_END when the file has ended.
int read_next_line(bool free_text = false);

// LINE, just read from IN with the record length LENGTH, is longer than a
// case line and cut where it holds nothing but its comment: the engine
// reads it so, and so does the case. The cut is named (in the log, among
// what a save drops and the lines cut) and LENGTH becomes the kept line's.
// Any other line is left as it is: a cut through data refuses the case.
void keep_comment_cut(const InputChannel& in, const std::string& line, int& length);

// The line with each tab in its data made a blank, as the engine reads a
// tab: up to its "!" comment, and outside double quotes, since the engine
// takes a quoted file name as written but for the blanks and tabs at its
// ends. The comment keeps its tabs, and so does a "*" comment line. A
// disabled item ("!RE1: ...") is data to the reader, up to its own comment.
std::string tabs_as_blanks(std::string_view line);

// Names the end of the line now in READER_LINE that lies beyond a case
// line, which the case keeps up to its last whole character within it,
// among what a save drops, and marks the case changed; nothing when the
// line fits. WHERE places the line for the user (" after $End data").
void note_line_end_cut(const std::string& where);

// The line without leading blanks and tabs (blank lines stay as they are);
// an editor's tab in front of a line is no part of its data.
std::string left_adjusted(std::string_view line);

// The first item of a free-format read: the text up to a blank, tab,
// comma, slash or "!" comment, leading blanks left out.
std::string first_free_format_item(std::string_view text);

// READER_LINE_NUMBER right-aligned in six columns, as messages show it.
std::string line_number_text();

// One line to the log file, as given.
void reader_log(const std::string& text);
// One line to the log file, counted as one error of this load.
void reader_error(const std::string& text);
// The error convention's fault as the log shows it: the text, the line and
// a caret under the column.
void log_fault_report();
// A line of COLUMN blanks and a caret under the fault.
void log_caret(int column);
// A message naming a line: the message, then the line on a line of its own;
// counted as one error.
void reader_error_with_line(const std::string& message, std::string_view line);

}  // namespace velkaspor
