#include "engine/expression_text.h"

#include <algorithm>

#include "casedata/case_parameters.h"
#include "engine/expression_codes.h"

namespace velkaspor {

std::string ETOS(const ExpressionRecord& rec, int width) {
    const int n = std::min({rec.TEXT_LENGTH, width, rec.TEXT.size()});
    if (n <= 0) return {};
    return rtrim(std::string_view(rec.TEXT.data(), static_cast<size_t>(n)));
}

void expression_error(int kind, const ExpressionRecord& rec, std::string_view message, int column) {
    std::string text(expression_prefix(kind));
    text += message;
    set_error(text, ETOS(rec), column);
}

}  // namespace velkaspor
