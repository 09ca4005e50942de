// The text routines of the table store: normalising a table header, turning
// a semicolon- or tab-separated line into a blank-separated one and back.
// Texts are held without trailing blanks.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// Width of a header or entry line as the table imports and the export read
// and write it.
inline constexpr int TABLE_TEXT_WIDTH = 80;

// TEXT with every run of blanks before its end made one REPLACEMENT (a
// leading run gives a leading one); trailing blanks dropped.
std::string join_blank_runs(std::string_view text, char replacement);

// Normalises a table header in place: upper case, except everything from the
// "E" of its first " RE" on ("TABLE TEMP Re12"); a missing blank after
// "TABLE" inserted; every run of blanks inside the text made one blank.
void FIX_HD(std::string& HD);

// Rewrites LINE in place so that fields separated by ";", tabs or runs of
// blanks are separated by single blanks; empty fields vanish, a leading
// separator leaves one leading blank, commas stay.
void SEMISPLIT(std::string& LINE);

// LINE with every run of blanks and tabs before its end made one ";" (a
// leading run gives a leading ";"), as the table exchange file holds it.
std::string SEMICOLONS(std::string_view LINE);

}  // namespace velkaspor
