// Lists of the case file: runs of lines that begin with the same key (RE1:,
// RE2:, ...; CON(A)=, CON(B)=; PLOT(...); #K1 = ...). COLLECTLIST gathers one
// run into LIST_BUFFER; PARSE_LIST stores it in the case array of its key.
#pragma once

#include <string>
#include <string_view>

#include "casedata/run_files.h"

namespace velkaspor {

// Collects the list that starts with LINE (left-adjusted, LINE_LENGTH its
// length) from the file open on UNIT into LIST_BUFFER 1 to COUNT. On return
// LINE holds the first line after the list unless AT_END is set. Data
// blanks are removed, but for the name of a "DF" line and what follows a
// comparison "SSD(...)"; a "!" line right after
// a list line is its comment; a disabled item of the list's own key ("!RE5:"
// in a reaction list) belongs to the list. A line longer than a case line
// ends the list and waits in LINE: the caller refuses it rather than take
// it cut.
void COLLECTLIST(InputChannel& unit, std::string_view key, int& count, int& line_length, std::string& line,
                 bool& at_end);

// Collects the list that starts in READER_LINE and stores it by its KEY; a
// key that is no list key has its lines told of, named as left out and
// counted as errors. READ_OK: the next line waits in READER_LINE;
// READ_AT_END: the file ended.
int PARSE_LIST(std::string_view key);

// The data blanks of a list line removed: every blank before a trailing
// "!" comment goes, except those standing right before the "!".
std::string remove_list_blanks(std::string_view line);

}  // namespace velkaspor
