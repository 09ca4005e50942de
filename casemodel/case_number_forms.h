// How numbers are written in a case file. Every form goes through the
// program's one number-formatting module.
#pragma once

#include <string>

namespace velkaspor {

// The form of ES23.16 in the fewest digits that read back as the value,
// without a leading blank: "8.314472E+00", "2.8E-07", "1.0-100".
std::string real_text(double value);
// The same keeping the blank of a non-negative value: " 2.5E+00".
std::string padded_real_text(double value);
// The integer in as many characters as it needs.
std::string integer_text(long long value);
// The integer right-adjusted in WIDTH characters; in as many as it needs
// when it does not fit, so that a file never holds a field of asterisks.
std::string digits_text(long long value, int width);
// Fixed point with at most DIGITS decimals, the fewest that read back as
// the value, when that fits in WIDTH; otherwise the real form, so that no
// precision is lost ("2.7", but 2.8E-7 as "2.8E-07").
std::string fixed_or_real_text(double value, int width, int digits);
// An isotope primary yield: the F13.6 form of fixed_or_real_text.
std::string isotope_yield_text(double value);

}  // namespace velkaspor
