// Free-format reading of the numbers of a table entry line: values separated
// by blanks, tabs or one comma, a "!" ending the data. The engine's table
// readers and the desktop's table imports accept the same entry lines.
#pragma once

#include <string_view>

namespace velkaspor {

// Reads the first `count` numbers of LINE into VALUES (further numbers are
// ignored). False when fewer numbers stand on the line or one of them is no
// number.
bool read_free_values(std::string_view line, int count, double* values);

}  // namespace velkaspor
