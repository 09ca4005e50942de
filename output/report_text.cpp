/*
 * Builds the text records of the report and writes them to the report channel. CONCA appends to a
 * bounded buffer and BLKSUB turns placeholders into blanks. The heading, subheading and
 * labelled-line helpers format whole records. result_ES and file_ES wrap the edit formats: a value
 * that is not finite becomes a word, and CASE_PARAMETERS.OUTPUT_NOT_FINITE is set, which the run
 * sequence reads once every step has run.
 */
#include "output/report_text.h"

#include <algorithm>
#include <cmath>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/run_files.h"

namespace velkaspor {

bool CONCA(std::string& string, std::string_view add, int length) {
    const int add_length = len_trim(add);
    if (add_length == 0) return true;
    const int string_length = len_trim(string);
    // Both lengths are trimmed first. With LENGTH 10, "ABCDEF  " plus "GHIJK" needs 6 + 5 = 11
    // columns, so STRING becomes "&".
    if (string_length + add_length > length) {
        string = "&";
        return false;
    }
    // Cutting the trailing blanks makes ADD start right after the last non-blank character. ADD
    // itself is cut to its trimmed length.
    string.resize(static_cast<size_t>(string_length));
    string.append(add.substr(0, static_cast<size_t>(add_length)));
    return true;
}

void BLKSUB(std::string& string) {
    std::replace(string.begin(), string.end(), '#', ' ');
}

std::string heading_record(int left, std::string_view text, int right) {
    return " " + std::string(static_cast<size_t>(left), '=') + std::string(text) +
           std::string(static_cast<size_t>(right), '=');
}

void report_record(const std::string& text) {
    RUN_FILES.report.record(text);
}

void report_blank_lines(int n) {
    for (int i = 0; i < n; ++i) RUN_FILES.report.blank_line();
}

void report_lines(const FArray<std::string>& lines, int count) {
    if (!lines.allocated()) return;
    // Stops at COUNT or at the array's upper bound, whichever is smaller, and never starts below
    // 1. A COUNT of 0 writes nothing.
    const int last = std::min(count, lines.ubound());
    for (int i = std::max(1, lines.lbound()); i <= last; ++i) report_record(" " + rtrim(lines(i)));
}

void report_heading(int empty_before, int left, std::string_view text, int right) {
    report_blank_lines(empty_before);
    report_record(heading_record(left, text, right));
}

void report_subheading(std::string_view text, int dashes, bool empty_before) {
    if (empty_before) report_blank_lines();
    report_record(std::string(text));
    report_record(" " + std::string(static_cast<size_t>(dashes), '-'));
}

namespace {

const char* not_finite_word(double value) { return std::isnan(value) ? "UNDEFINED" : "OVERFLOW"; }

}  // namespace

std::string result_ES(double value, int w, int d) {
    if (std::isfinite(value)) return edit::ES(value, w, d);
    CASE_PARAMETERS.OUTPUT_NOT_FINITE = true;
    const std::string word = not_finite_word(value);
    // With w = 5, "OVERFLOW" (8 characters) does not fit and the field becomes "*****".
    // "UNDEFINED" at w = 12 gets three leading blanks. A negative w gives an empty field.
    if (static_cast<int>(word.size()) > w) return std::string(static_cast<size_t>(std::max(w, 0)), '*');
    return std::string(static_cast<size_t>(w) - word.size(), ' ') + word;
}

std::string file_ES(double value, int w, int d) {
    // Only a finite value takes the lettered exponent. Any other value goes through result_ES,
    // which also sets the flag.
    return std::isfinite(value) ? edit::ES_with_letter(value, w, d) : result_ES(value, w, d);
}

void report_not_finite(std::string_view what, double value, double t) {
    // The flag is set here as well, although no number is written, so a value that is only
    // reported still marks the run as not clean.
    CASE_PARAMETERS.OUTPUT_NOT_FINITE = true;
    report_record(" *** " + std::string(what) + (std::isnan(value) ? " IS UNDEFINED" : " OVERFLOWS") + " AT T =" +
                  edit::ES(t, 12, 5));
}

namespace {

// Label from column 2, "=" in column 35 and the field after it.
std::string labelled(std::string_view label, const std::string& field) {
    std::string record;
    place(record, 2, label);
    place(record, 35, "=");
    place(record, 36, field);
    return record;
}

}  // namespace

std::string count_line(std::string_view label, long long value) {
    return labelled(label, edit::I(value, 11));
}

std::string value_line(std::string_view label, double value) {
    return labelled(label, edit::ES(value, 11, 4));
}

std::string text_value_line(std::string_view label, std::string_view text) {
    return labelled(label, edit::A(text, 11));
}

std::string switch_line(std::string_view label, std::string_view state) {
    std::string record;
    place(record, 2, label);
    // Unlike the labelled lines, there is no "=" and the state starts at column 44.
    place(record, 44, state);
    return record;
}

}  // namespace velkaspor
