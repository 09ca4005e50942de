// The table store of a case: every table's header and entry lines in
// TABLE_LINES (1..N_TABLE_LINES), with the index N_TABLES, TABLE_START,
// TABLE_NENTRIES (table i: header TABLE_LINES(TABLE_START(i)), entries the
// TABLE_NENTRIES(i) lines after it). Lines of no table are orphans until
// DEFRAG_TABLES packs the store. Taking a table out (take_table_out) and
// packing are the case reader's own (casemodel/reader_tables.h).
#pragma once

#include <string>
#include <vector>

#include "casemodel/reader_tables.h"

namespace velkaspor {

// Number of tables in the index.
int table_count();

// The header line of table i (1-based).
const std::string& table_header(int i);

// The entry lines of table i, in order.
std::vector<std::string> table_entries(int i);

// Appends a table after the last line of the store and as the last table of
// the index; the lines already there do not change.
void append_table(const std::string& header, const std::vector<std::string>& entries);

}  // namespace velkaspor
