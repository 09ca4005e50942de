#include "casemodel/case_number_forms.h"

#include <optional>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"

namespace velkaspor {
namespace {
constexpr int REAL_WIDTH = 23;
constexpr int REAL_DIGITS = 16;
constexpr int INTEGER_WIDTH = 21;
}  // namespace

// A value that is no finite number fills its field with blanks before its
// text; a file line never starts a value with blanks.
std::string real_text(double value) { return trim(edit::ES_trimmed(value, REAL_WIDTH, REAL_DIGITS)); }

std::string padded_real_text(double value) { return rtrim(edit::ES(value, REAL_WIDTH, REAL_DIGITS)); }

std::string integer_text(long long value) { return trim(edit::I(value, INTEGER_WIDTH)); }

std::string digits_text(long long value, int width) {
    const std::string field = edit::I(value, width);
    return field.find('*') == std::string::npos ? field : integer_text(value);
}

std::string fixed_or_real_text(double value, int width, int digits) {
    const std::string field = trim(edit::F(value, width, digits));
    const std::optional<double> back = field.find('*') == std::string::npos ? edit::read_real(field) : std::nullopt;
    if (back && *back == value) return field;
    return real_text(value);
}

}  // namespace velkaspor
