// The small routines through which every reader of case text works: keyword
// tests, blank removal, cutting a line at a character class, numbers, names
// and parenthesised lists. Their rules are the case file's syntax: what they
// refuse is refused by every reader. Positions are 1-based.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "casedata/expression_record.h"

namespace velkaspor {

// Sign modes of the number readers.
inline constexpr int MODE_POSITIVE = 1;  // only > 0 accepted
inline constexpr int MODE_NOT_NEGATIVE = 2;  // >= 0 accepted
inline constexpr int MODE_ANY = 3;       // any sign accepted

// Upper-cases a..z and the Latin letters of codes 224..254 (by 32), in
// place, up to the last non-blank; LOWCASE is its counterpart (A..Z and
// codes 192..222). Latin letters are recognised as UTF-8 pairs or as single
// Latin-1 bytes; other UTF-8 characters are left whole.
void CAPS(std::string& text);
void LOWCASE(std::string& text);

// True when the first LEN(KEY) characters of LINE, upper-cased, equal KEY
// (given in upper case).
bool CEQUAL(std::string_view line, std::string_view key);

// STRING without any blank or tab.
std::string COMPRESS(std::string_view string);

// Cut position: MODE 0 the first character in SET, otherwise the first not
// in SET (trailing blanks of the field count as characters).
// HEAD: the part before the cut (all of STRING when there is none).
// TAIL: the part from the cut on (blank when there is none).
std::string HEAD(std::string_view string, int mode, std::string_view set);
std::string TAIL(std::string_view string, int mode, std::string_view set);

// Removes the first N characters of STRING and adds N to POS.
void DROP(int n, std::string& string, int& pos);

// Number of positions of STRING that hold CH.
int NCHAR(std::string_view string, char ch);

// Reads a real (IERR 0 accepted, 1 not a number, -1 a sign MODE refuses).
// A blank text is no number: an empty value in a case ("CON(A)=") is a
// slip, not a 0.
double DECIMAL(std::string_view text, int mode, int& ierr);
// Reads a 32-bit integer, same statuses.
int INTVALUE(std::string_view text, int mode, int& ierr);

// The most characters a species name holds.
inline constexpr int SPECIES_NAME_LENGTH = 24;

// Checks the name at the start of TEXT, ended by a character of DELIMITERS:
// a letter first, then letters, digits, balanced parentheses and bracket
// groups of only "+", only "-" or only digits; at most SPECIES_NAME_LENGTH
// characters; "TIME", "TEMP", "TEMP2" reserved. IERR 0 with N the name's
// length, or IERR 1 with N the position of the failing character (past
// SPECIES_NAME_LENGTH for a name that runs on beyond it).
void SPECNAME(std::string_view text, std::string_view delimiters, int& n, int& ierr);

// Splits the parenthesised list of COMMAND into its items and their columns
// (counted from 1 after the opening parenthesis). An empty list "()" gives no
// items. Text after the last ")", a list without ")" or a repeated item sets
// "ILLEGAL COMMAND SYNTAX OR DUPLICATE ITEM:" with the command.
void SPECLIST(std::string_view command, std::vector<std::string>& items, std::vector<int>& columns);

// The species key of a start-concentration line "CON(name)=value" as the
// reader tells one species' line from another: the text from the "(" up to
// the "=" with blanks and any "!" comment removed, compared exactly. Empty
// when LINE is no CON( line.
std::string conc_species_key(std::string_view line);

// Stores an expression text (without trailing blanks) into REC.
void STOE(std::string_view text, ExpressionRecord& rec);

}  // namespace velkaspor
