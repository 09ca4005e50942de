// Fortran-style edit descriptors for fixed-width number fields.
//
// Every file the program writes (report, save file, plot table, case file,
// job files, settings) lays its numbers out through these functions, so that
// a field such as ES12.5 is exactly twelve characters everywhere:
//   I(n, 8)        -> Iw     right-aligned integer
//   I(n, 3, 3)     -> Iw.m   at least m digits, leading zeros
//   F(x, 12, 2)    -> Fw.d   fixed point
//   E(x, 16, 8)    -> Ew.d   0.ddddE+xx
//   D(x, 21, 13)   -> Dw.d   0.ddddD+xx
//   ES(x, 12, 5)   -> ESw.d  d.ddddE+xx
//   A(s, 8)        -> Aw     cut on the right or right-aligned
// Exponents beyond 99 in magnitude are written as sign and three digits
// without the letter (1.0000-100); a number that does not fit its field is
// written as w asterisks. Rounding is to nearest on the exact binary value.
// Files that are read back keep the letter (ES_with_letter, ES_shortest).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkaspor::edit {

std::string I(long long value, int w, int m = 1);
std::string F(double value, int w, int d);
std::string E(double value, int w, int d);
std::string D(double value, int w, int d);
std::string ES(double value, int w, int d);
std::string A(std::string_view text, int w);

// ESw.d for a file that is read back (save file, plot table, job tables,
// tables of a case): a three-digit exponent keeps its letter, 1.0000E-100
// rather than 1.0000-100, which a reader of decimal numbers would take for
// 1.0000 followed by -100. The letter takes one of the field's leading
// blanks when it has two or more, so that a blank still parts the number
// from the one before; otherwise the field grows by one character. Every
// other field is ESw.d as it stands.
std::string ES_with_letter(double value, int w, int d);

// Texts written to be read back (case, job and settings files): the
// shortest text that reads back as exactly VALUE.
//   ES_shortest(2.8e-7)  -> "2.8E-07"   the form of ESw.d (a three-digit
//                                       exponent with its letter:
//                                       "1.0E-300"), one digit after
//                                       the point at least, D at most;
//                                       SIGN_COLUMN keeps the blank a
//                                       non-negative value has in a field
//   F_shortest(2.7, 6)   -> "2.7"       the form of Fw.d, one decimal at
//                                       least, D at most; nullopt when no
//                                       such text holds VALUE (2.8e-7)
std::string ES_shortest(double value, int d = 16, bool sign_column = false);
std::optional<std::string> F_shortest(double value, int d);
// The same for a value held in single precision: it reads back as that float.
std::optional<std::string> F_shortest(float value, int d);

// Reading counterparts: a Fortran formatted read of the whole text as one
// field. Blanks anywhere are ignored; a blank field reads as 0.
//   real: optional sign, digits with or without a point, optional exponent
//         (E or D in either case, sign, digits; the letter may be left out
//         when the exponent has a sign). At least one digit in the mantissa.
//   int:  optional sign and digits; must fit 32 bits.
// nullopt when the text is not such a number, or its value lies outside the
// range of normal doubles (overflow, denormal, underflow to zero).
std::optional<double> read_real(std::string_view field);
// True when FIELD is written as a real number whose value lies outside the
// range of normal doubles: a number read_real refuses for its size alone.
bool real_out_of_range(std::string_view field);
std::optional<int> read_int(std::string_view field);

}  // namespace velkaspor::edit
