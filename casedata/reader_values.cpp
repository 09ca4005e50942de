/*
 * Reads and checks the values of setting lines, reporting each fault through set_error and
 * returning false so that the caller can stop. The readers of numbers leave the output untouched
 * on failure. refuse_flag_value and refuse_repetition return true when they refuse the line.
 * read_list and store_species_line fill 1-based FArray lists, and nearly_equal underlies the
 * tolerant comparison of pulse timings.
 */
#include "casedata/reader_values.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "casedata/block_frame.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/setting_limits.h"
#include "casedata/store.h"
#include "casedata/text_helpers.h"

namespace velkaspor {

bool read_number(const std::string& line, size_t keylen, int mode, double& value) {
    int ierr = 0;
    // A line with nothing after the keyword is read as an empty text, so the fault is left to
    // DECIMAL's error flag instead of reaching substr past the end.
    const double v = DECIMAL(keylen < line.size() ? line.substr(keylen) : std::string(), mode, ierr);
    if (ierr != 0) {
        set_error("INVALID NUMBER:", line, CASE_PARAMETERS.RUN_ERROR_COLUMN);
        return false;
    }
    value = v;
    return true;
}

bool read_time(const std::string& line, size_t keylen, int mode, double& value) {
    double v = 0.0;
    if (!read_number(line, keylen, mode, v)) return false;
    // The check is on the absolute value, so a negative time beyond MAX_TIME is refused too.
    if (std::fabs(v) > MAX_TIME) {
        // The report writes the line after one blank: the caret stands
        // under the first character of the value.
        set_error("TIME OUT OF RANGE:", line, static_cast<int>(keylen) + 2);
        return false;
    }
    value = v;
    return true;
}

bool read_integer(const std::string& line, size_t keylen, int mode, int& value) {
    int ierr = 0;
    const int v = INTVALUE(keylen < line.size() ? line.substr(keylen) : std::string(), mode, ierr);
    if (ierr != 0) {
        set_error("INVALID NUMBER:", line, CASE_PARAMETERS.RUN_ERROR_COLUMN);
        return false;
    }
    value = v;
    return true;
}

bool refuse_flag_value(const std::string& line, const std::string& keyword) {
    if (!flag_with_value(line, keyword)) return false;
    // The report writes the line after one blank: the caret stands under
    // the "=".
    set_error("KEYWORD TAKES NO VALUE:", line, static_cast<int>(keyword.size()) + 2);
    return true;
}

bool refuse_repetition(bool repeated, const std::string& line) {
    if (repeated) set_error("DUPLICATE COMMAND:", line, CASE_PARAMETERS.RUN_ERROR_COLUMN);
    return repeated;
}

bool read_list(const std::string& line, FArray<std::string>& names, int& count) {
    std::vector<std::string> items;
    std::vector<int> columns;
    SPECLIST(line, items, columns);
    // This is checked before COUNT is set, so a faulty list leaves NAMES and COUNT as they were.
    if (error_pending()) return false;
    count = static_cast<int>(items.size());
    names.allocate(1, count);
    for (int i = 1; i <= count; ++i) names(i) = items[i - 1];
    return true;
}

namespace {
// The text of a "KEY(name)=value" line up to its "=".
std::string up_to_equals(const std::string& line) { return line.substr(0, line.find('=')); }
}  // namespace

bool store_species_line(const std::string& line, FArray<std::string>& lines, int& stored) {
    const int column = CASE_PARAMETERS.RUN_ERROR_COLUMN;
    if (index_of(line, ")=") == 0) {
        set_error(")= EXPECTED IN:", line, column);
        return false;
    }
    for (int k = 1; k <= stored; ++k) {
        // Species are compared on the text before "=", exactly as written, so "G(A)=1" and
        // "G(A)=2" clash, while the same name with other spacing does not.
        if (up_to_equals(lines(k)) == up_to_equals(line)) {
            set_error("DUPLICATE SPECIES IN:", line, column);
            return false;
        }
    }
    ++stored;
    slot(lines, stored) = line;
    return true;
}

bool nearly_equal(double a, double b) {
    // The tolerance is relative to the larger magnitude, so two zeros count as equal. 3*0.1 gives
    // 0.30000000000000004, which differs from 0.3 by about 4e-17, well inside 3e-11.
    return std::fabs(a - b) <= 1.0e-10 * std::max(std::fabs(a), std::fabs(b));
}

bool clearly_greater(double a, double b) { return a > b && !nearly_equal(a, b); }

// With NRR=3 and RADTIME=0.1, the product exceeds 0.3 only within the tolerance, so
// clearly_greater is false and there is no overrun.
bool pulses_overrun(int nrr, double radtime, double ttrain) { return clearly_greater(nrr * radtime, ttrain); }

}  // namespace velkaspor
