// The tables of the tabular-data block: temperature programmes and rate
// tables, each a header line beginning with "TABLE" and its entry lines,
// kept in TABLE_LINES with the index TABLE_START, TABLE_NENTRIES, N_TABLES.
#pragma once

namespace velkaspor {

// Reads the rest of the tabular-data block, starting with the table header
// waiting in READER_LINE. READ_OK with the next header waiting, or
// READ_AT_END.
int PARSE_TABLE();

// Drops every table whose header repeats an earlier one, with a warning.
void CHECK_TABLES();

// Takes table i out of the index (the later tables move down one place);
// its lines stay behind as orphans until DEFRAG_TABLES.
void take_table_out(int i);

// Rebuilds TABLE_LINES from the index: the lines of tables 1 to N_TABLES,
// one after the other, and the index to match.
void DEFRAG_TABLES();

// Rebuilds the index from the header lines of TABLE_LINES (a line whose
// first character is "T"); headers are upper-cased, with a reaction named
// in them written "Re".
void index_tables();

}  // namespace velkaspor
