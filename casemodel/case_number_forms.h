// How numbers are written in a case file. Every form goes through the
// program's one number-formatting module.
#pragma once

#include <string>

namespace velkaspor {

// ES23.16 without its leading blank: "8.3144721984863281E+00", "1.0000000000000000-100".
std::string real_text(double value);
// ES23.16 keeping its leading blank: " 2.5000000000000000E+00".
std::string padded_real_text(double value);
// The integer in as many characters as it needs.
std::string integer_text(long long value);
// The integer right-adjusted in WIDTH characters; in as many as it needs
// when it does not fit, so that a file never holds a field of asterisks.
std::string digits_text(long long value, int width);
// Fixed point in a field of WIDTH with DIGITS after the point, leading
// blanks removed, when that reads back as the same value; otherwise the
// real form, so that no precision is lost ("2.700000", but 2.8E-7 as
// "2.8000000000000001E-07").
std::string fixed_or_real_text(double value, int width, int digits);

}  // namespace velkaspor
