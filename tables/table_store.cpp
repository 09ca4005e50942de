/*
 * Keeps every table in the 1-based line array CASE_ARRAYS.TABLE_LINES as a header line followed by
 * its entries, while UI_CASE_ARRAYS holds each table's start line and entry count.
 */
#include "tables/table_store.h"

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {

int table_count() { return UI_CASE_ARRAYS.N_TABLES; }

const std::string& table_header(int i) { return CASE_ARRAYS.TABLE_LINES(UI_CASE_ARRAYS.TABLE_START(i)); }

std::vector<std::string> table_entries(int i) {
    const UiCaseArrays& U = UI_CASE_ARRAYS;
    std::vector<std::string> entries;
    for (int k = 1; k <= U.TABLE_NENTRIES(i); ++k) entries.push_back(CASE_ARRAYS.TABLE_LINES(U.TABLE_START(i) + k));
    return entries;
}

void append_table(const std::string& header, const std::vector<std::string>& entries) {
    UiCaseArrays& U = UI_CASE_ARRAYS;
    FArray<std::string>& lines = CASE_ARRAYS.TABLE_LINES;
    int& n_lines = CASE_PARAMETERS.N_TABLE_LINES;
    const int start = n_lines + 1;
    // The new table goes after the last used line; e.g. with 10 lines used and 3 entries, the
    // header lands at 11, the entries at 12 to 14, and N_TABLE_LINES becomes the new upper bound.
    lines.resize_keep(n_lines + 1 + static_cast<int>(entries.size()));
    lines(start) = header;
    for (size_t k = 0; k < entries.size(); ++k) lines(start + 1 + static_cast<int>(k)) = entries[k];
    n_lines = lines.ubound();
    ++U.N_TABLES;
    U.TABLE_START.resize_keep(U.N_TABLES);
    U.TABLE_NENTRIES.resize_keep(U.N_TABLES);
    U.TABLE_START(U.N_TABLES) = start;
    U.TABLE_NENTRIES(U.N_TABLES) = static_cast<int>(entries.size());
}

}  // namespace velkaspor
