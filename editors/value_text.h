// Tests of the value texts that the editor dialogs take: a real number read
// from a field of fixed width, or as the first item of a free-form read.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// The first `width` characters read as a real number of a fixed field:
// blanks ignored, all blanks read as 0, an exponent with E, D or a sign.
bool fixed_field_real(std::string_view text, int width);
// What a live check of a value field accepts while a number is typed one
// character at a time: a number, or the start of one (a lone sign or point,
// a mantissa followed by its exponent letter and sign).
bool real_being_typed(std::string_view text);
// The first item (items separated by blanks or commas) reads as a real number.
bool free_form_real(std::string_view text);
bool has_comma(std::string_view text);
// The first `n` characters of a text.
std::string first_chars(std::string_view text, size_t n);

}  // namespace velkaspor
