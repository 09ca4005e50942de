#include "casemodel/renfix.h"

#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

// Changes the letter case of characters first..last (1-based, inclusive).
void upper_part(std::string& s, int first, int last) {
    if (first < 1 || last < first) return;
    std::string part = s.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
    CAPS(part);
    s.replace(static_cast<size_t>(first - 1), part.size(), part);
}

void lower_part(std::string& s, int first, int last) {
    if (first < 1 || last < first) return;
    std::string part = s.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
    LOWCASE(part);
    s.replace(static_cast<size_t>(first - 1), part.size(), part);
}

}  // namespace

std::string RENFIX(const std::string& line) {
    if (is_blank(line)) return line;
    std::string s = line;
    const int length = static_cast<int>(s.size());
    const int colon = index_of(s, ":");
    const int semicolon = index_of(s, ";");
    upper_part(s, 1, colon);
    // The comment (from the first "!" after the label) keeps the user's
    // letters, and a ";" inside it begins no rate part.
    const int bang_after = index_of(std::string_view(s).substr(static_cast<size_t>(colon)), "!");
    const int last = bang_after > 0 ? colon + bang_after - 1 : length;
    if (semicolon == 0 || semicolon > last) return s;
    const int after = index_of(std::string_view(s).substr(static_cast<size_t>(semicolon - 1)), "=");
    const int equals = after > 0 ? semicolon + after - 1 : 0;
    if (equals > 0 && equals <= last) {
        lower_part(s, semicolon, equals);
        upper_part(s, equals + 1, last);
    } else {
        upper_part(s, semicolon, last);
    }
    return s;
}

}  // namespace velkaspor
