/*
 * Turns numbers into case-file text through the edit routines, falling back to wider forms so no
 * field fills with asterisks or loses precision.
 */
#include "casemodel/case_number_forms.h"

#include <optional>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"

namespace velkaspor {
namespace {
constexpr int REAL_DIGITS = 16;
constexpr int INTEGER_WIDTH = 21;
}  // namespace

std::string real_text(double value) { return edit::ES_shortest(value, REAL_DIGITS); }

std::string padded_real_text(double value) { return edit::ES_shortest(value, REAL_DIGITS, true); }

std::string integer_text(long long value) { return trim(edit::I(value, INTEGER_WIDTH)); }

std::string digits_text(long long value, int width) {
    const std::string field = edit::I(value, width);
    return field.find('*') == std::string::npos ? field : integer_text(value);
}

std::string fixed_or_real_text(double value, int width, int digits) {
    const std::optional<std::string> fixed = edit::F_shortest(value, digits);
    // Fixed form wins only when it exists and fits WIDTH; isotope yields allow 13 characters and 6
    // decimals.
    if (fixed && static_cast<int>(fixed->size()) <= width) return *fixed;
    return real_text(value);
}

std::string isotope_yield_text(double value) { return fixed_or_real_text(value, 13, 6); }

}  // namespace velkaspor
