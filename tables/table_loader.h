// Reads one table from an open text file into the table store.
#pragma once

#include <fstream>
#include <string>

#include "tables/table_services.h"

namespace velkaspor {

// UNIT is positioned on the first line that may be an entry; NCOL (2 or 3)
// values must stand on every entry line; LINE holds the header, with or
// without its word "TABLE". Entries are read up to the end of the file, a
// blank line or a line without NCOL values, and their first values must
// increase strictly. A table of fewer than 2 entries is refused with a
// warning. A table of the same header is replaced only when the user agrees.
// True when the table was stored, refused or the user kept the old one; false when it
// could not be read: LINE then holds the offending line and the store is
// unchanged. A replaced table's lines are left as orphans for the caller to
// pack. UNIT is closed on every path.
bool LOAD_TABLE(std::ifstream& UNIT, int NCOL, std::string& LINE, const TableServices& services);

// One line of a table file as the imports read it: its first 80 characters,
// a carriage return of a DOS line end and anything from a NUL on dropped,
// trailing blanks removed. False at the end of the file.
bool read_table_text(std::istream& in, std::string& line);

}  // namespace velkaspor
