/*
 * Splits the part of an entry line before "!" into count fields, passing over blanks, tabs and one
 * comma between numbers, and converts each field with edit::read_real. A bad field stops the
 * reading, and the values already stored stay.
 */
#include "casedata/free_values.h"

#include <string>

#include "casedata/edit_format.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

bool is_gap(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool read_free_values(std::string_view line, int count, double* values) {
    const std::string data = HEAD(line, 0, "!");
    size_t pos = 0;
    for (int k = 0; k < count; ++k) {
        while (pos < data.size() && is_gap(data[pos])) ++pos;
        // A comma is passed over only before the second and later values: a leading comma or ",,"
        // leaves an empty field, and the line fails.
        if (k > 0 && pos < data.size() && data[pos] == ',') {
            ++pos;
            while (pos < data.size() && is_gap(data[pos])) ++pos;
        }
        const size_t start = pos;
        while (pos < data.size() && !is_gap(data[pos]) && data[pos] != ',') ++pos;
        if (pos == start) return false;
        const auto v = edit::read_real(std::string_view(data).substr(start, pos - start));
        if (!v) return false;
        values[k] = *v;
    }
    return true;
}

}  // namespace velkaspor
