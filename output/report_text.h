// Text pieces of the report sections: the buffer append with its overflow
// marker, the "#" placeholder, section headings and the labelled lines of
// the input echo and the problem statistics. Every record goes to the report
// channel (RUN_FILES.report).
#pragma once

#include <string>
#include <string_view>

#include "casedata/farray.h"
#include "casedata/fixed_text.h"

namespace velkaspor {

// STRING := trimmed STRING followed by trimmed ADD, inside a field of LENGTH
// characters. When both do not fit, STRING becomes the overflow marker "&"
// and the result is false. A blank ADD leaves STRING unchanged.
bool CONCA(std::string& string, std::string_view add, int length = LINE_LENGTH);

// Every "#" of STRING becomes a blank: "#" stands for a blank that must
// survive the trimming of CONCA.
void BLKSUB(std::string& string);

// " " + LEFT "=" + TEXT + RIGHT "=" (60 columns for every section but one).
std::string heading_record(int left, std::string_view text, int right);

// Writes one record, or N empty records, to the report.
void report_record(const std::string& text);
void report_blank_lines(int n = 1);

// Lines 1 to COUNT of LINES (as far as they exist), each after one blank.
void report_lines(const FArray<std::string>& lines, int count);

// A section heading with EMPTY_BEFORE empty lines before it.
void report_heading(int empty_before, int left, std::string_view text, int right);

// A subheading: [an empty line], TEXT, then a blank and DASHES "-".
void report_subheading(std::string_view text, int dashes, bool empty_before);

// ESw.d for a computed result. A value that is not finite never reaches a
// file as a number: it is written as OVERFLOW (infinite) or UNDEFINED (not a
// number), right-aligned, or as w asterisks where the word does not fit, and
// the run no longer counts as clean (OUTPUT_NOT_FINITE).
std::string result_ES(double value, int w, int d);
// result_ES for a file that is read back (plot table, save file): a
// three-digit exponent keeps its letter (edit::ES_with_letter).
std::string file_ES(double value, int w, int d);

// The report line naming WHAT, a quantity written for output only whose
// VALUE at time T is not finite: " *** WHAT OVERFLOWS AT T = ..." (or IS
// UNDEFINED). The run no longer counts as clean.
void report_not_finite(std::string_view what, double value, double t);

// Labelled lines: LABEL from column 2, "=" in column 35, the value in
// columns 36 to 46 (I11, ES11.4 or A11).
std::string count_line(std::string_view label, long long value);
std::string value_line(std::string_view label, double value);
std::string text_value_line(std::string_view label, std::string_view text);
// LABEL from column 2 and the three characters of STATE from column 44.
std::string switch_line(std::string_view label, std::string_view state);

}  // namespace velkaspor
