// Values of setting lines: "KEYWORD=value" read with the sign a setting
// allows, and the repetition rule of settings given twice.
#pragma once

#include <string>

#include "casedata/farray.h"

namespace velkaspor {

// The number after the first `keylen` characters of LINE; on a text that is
// no number or has a sign MODE refuses: "INVALID NUMBER:" and false.
bool read_number(const std::string& line, size_t keylen, int mode, double& value);
bool read_integer(const std::string& line, size_t keylen, int mode, int& value);
// read_number for a time setting, which must not exceed MAX_TIME: beyond it
// "TIME OUT OF RANGE:" with the line and the column of the value.
bool read_time(const std::string& line, size_t keylen, int mode, double& value);

// "DUPLICATE COMMAND:" with the line when `repeated`; returns `repeated`.
bool refuse_repetition(bool repeated, const std::string& line);

// True when LINE gives the flag KEYWORD ("DIFFEQ") a value ("DIFFEQ=1"):
// a flag takes none, and a prefix match must not take such a line for the
// flag (nor "SAVE=1" for a save file named "=1"). Refused then with
// "KEYWORD TAKES NO VALUE:", the line and the caret under its "=".
bool refuse_flag_value(const std::string& line, const std::string& keyword);

// A list command ("PRINTONLY(A,B)"): its items are stored in NAMES and
// their number in COUNT, which is the number actually found, so the list is
// never written past its end. A list error of SPECLIST gives false.
bool read_list(const std::string& line, FArray<std::string>& names, int& count);

// Stores a "G(" or "HCV(" line as item stored+1; a line without ")=" gives
// ")= EXPECTED IN:", one for a species already given "DUPLICATE SPECIES IN:".
bool store_species_line(const std::string& line, FArray<std::string>& lines, int& stored);

// True when a and b agree within a relative 1e-10 (pulse schedules are sums
// of decimal fractions that binary arithmetic cannot hold exactly).
bool nearly_equal(double a, double b);
// a > b beyond that tolerance.
bool clearly_greater(double a, double b);
// True when NRR pulses of RADTIME each do not fit into a train of TTRAIN,
// beyond that tolerance (NRR=3, RADTIME=0.1, TTRAIN=0.3 fits).
bool pulses_overrun(int nrr, double radtime, double ttrain);

}  // namespace velkaspor
