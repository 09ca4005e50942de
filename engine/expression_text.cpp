#include "engine/expression_text.h"

#include <algorithm>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "engine/expression_codes.h"

namespace velkaspor {

std::string ETOS(const ExpressionRecord& rec, int width) {
    const int n = std::min({rec.TEXT_LENGTH, width, rec.TEXT.size()});
    if (n <= 0) return {};
    return rtrim(std::string_view(rec.TEXT.data(), static_cast<size_t>(n)));
}

namespace {

// A refreshable parameter's record holds its definition alone; the case line
// begins with "<NAME=" (and an empty definition would show no line at all).
std::string line_lead(int kind, int index) {
    const FArray<std::string>& names = CASE_ARRAYS.REFR_NAMES;
    if (kind != EXPR_REFRESHABLE || !names.in_range(index) || is_blank(names(index))) return {};
    return "<" + rtrim(names(index)) + "=";
}

}  // namespace

void expression_error(int kind, int index, const ExpressionRecord& rec, std::string_view message, int column) {
    std::string text(expression_prefix(kind));
    text += message;
    const std::string lead = line_lead(kind, index);
    const int shift = column > 0 ? static_cast<int>(lead.size()) : 0;
    set_error(text, lead + ETOS(rec), column + shift);
}

}  // namespace velkaspor
