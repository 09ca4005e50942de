// Tables in and out of a case: the import of a table exchange file (one
// table as semicolon-separated text, line 1 its kind, then one entry per
// line), the import of text taken from the clipboard, and the export of a
// table as an exchange file.
#pragma once

#include <string>

#include "tables/table_services.h"

namespace velkaspor {

// How the Tables page ends an action:
//   Store   pack the store, mark the case as changed, refresh the page;
//   Reset   reset the graph zoom, mark the case as changed, refresh;
//   Refresh refresh the page only;
//   Nothing leave everything as it is.
enum class TableEnding { Store, Reset, Refresh, Nothing };

// The name of the file the clipboard's text is put in before it is read.
inline constexpr const char* PASTED_TABLE_FILE = "pasted_table.tmp";

// Imports the exchange file PATH as a new table (appended to the store,
// replacing one of the same header when the user agrees); faults are warned.
TableEnding import_table_file(const std::string& path, const TableServices& services);

// Imports the clipboard's text, already written to PATH: a kind line
// ("TIME TEMP", "TIME TEMP TEMP2", "TEMP RE<n>", with or without "TABLE")
// and entries, or bare data that becomes a pasted table of two or three
// columns. A pasted table leaves the store packed.
TableEnding import_pasted_file(const std::string& path, const TableServices& services);

// Writes table I of the store to PATH as an exchange file (the old file
// stays when the writing fails).
TableEnding export_table(int i, const std::string& path, const TableServices& services);

// The export's proposed file: the case file's folder and name, "_table_",
// the header with every run of blanks made one "_", ".csv".
std::string default_export_name(const std::string& case_file_path, const std::string& header);

}  // namespace velkaspor
