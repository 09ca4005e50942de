/*
 * Tests whether a value text reads as a real number: as a field of fixed width, as the first
 * free-form item, or as a number still being typed. Every test comes down to whether
 * edit::read_real accepts some part of the text.
 */
#include "editors/value_text.h"

#include "casedata/edit_format.h"
#include "casemodel/reader_line.h"

namespace velkaspor {

bool fixed_field_real(std::string_view text, int width) {
    return edit::read_real(first_chars(text, static_cast<size_t>(width))).has_value();
}

bool real_being_typed(std::string_view text) {
    std::string t;
    for (char c : text)
        if (c != ' ') t.push_back(c);
    // Blanks are dropped first, so "1.5 E" is tested as "1.5E".
    if (edit::read_real(t)) return true;
    if (t == "+" || t == "-" || t == "." || t == "+." || t == "-.") return true;
    const bool sign = !t.empty() && (t.back() == '+' || t.back() == '-');
    if (sign) t.pop_back();
    const bool letter = !t.empty() && std::string_view("EeDd").find(t.back()) != std::string_view::npos;
    if (letter) t.pop_back();
    // What stands before an exponent's start must be a bare mantissa.
    const bool mantissa = !t.empty() && t.find_first_of("EeDd", 0) == std::string::npos &&
                          t.find_first_of("+-", 1) == std::string::npos;
    // Trace for "1.5E+": the sign and then the letter are stripped, leaving "1.5", which reads as
    // a number, so the text is accepted.
    return (sign || letter) && mantissa && edit::read_real(t).has_value();
}

bool free_form_real(std::string_view text) {
    const std::string item = first_free_format_item(text);
    return !item.empty() && edit::read_real(item).has_value();
}

bool has_comma(std::string_view text) { return text.find(',') != std::string_view::npos; }

std::string first_chars(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

}  // namespace velkaspor
