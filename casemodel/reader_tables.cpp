#include "casemodel/reader_tables.h"

#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/free_values.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/line_comments.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

bool is_table_header(const std::string& line) { return !line.empty() && (line[0] == 'T' || line[0] == 't'); }

// "TABLE TEMP RE12" stays recognisable as naming reaction 12 once upper-cased.
// A comment after the header is the user's text and keeps its letters.
std::string normal_header(const std::string& line) {
    std::string header(before_comment(line));
    CAPS(header);
    const size_t re = header.find(" RE");
    if (re != std::string::npos) header[re + 2] = 'e';
    return header + line.substr(header.size());
}

// Finds the first later table whose header equals an earlier one (their
// comments aside); 0 when none.
int first_repeated_table() {
    const UiCaseArrays& U = UI_CASE_ARRAYS;
    const FArray<std::string>& lines = CASE_ARRAYS.TABLE_LINES;
    const auto header = [&](int t) { return rtrim(before_comment(lines(U.TABLE_START(t)))); };
    for (int i = 1; i < U.N_TABLES; ++i)
        for (int j = i + 1; j <= U.N_TABLES; ++j)
            if (header(i) == header(j)) return j;
    return 0;
}

// A header indented among the tables ends them here, as it ends any other
// block; a run ends the tables only at a header in column 1 and takes it
// for a bad record. The save writes it in column 1: named, as the case
// changes.
void name_indented_header(const std::string& header) {
    if (CEQUAL(COMPRESS(header), "$ENDDATA")) return;  // ends the data wherever it stands, in a run too
    const std::string shown = rtrim_gaps(before_comment(header));
    reader_log("Line " + trim(line_number_text()) + ": the header " + shown +
               " is indented within $Tabular data, where a run reads it as a table record");
    note_dropped("the indent of the header " + shown + " (line " + trim(line_number_text()) +
                 ", a run reads it as a record of $Tabular data)");
    CASE_FLAGS.CASE_MODIFIED = true;
}

}  // namespace

void index_tables() {
    UiCaseArrays& U = UI_CASE_ARRAYS;
    FArray<std::string>& lines = CASE_ARRAYS.TABLE_LINES;
    const int n_lines = CASE_PARAMETERS.N_TABLE_LINES;
    int tables = 0;
    for (int i = 1; i <= n_lines; ++i) tables += is_table_header(lines(i)) ? 1 : 0;
    U.TABLE_START.allocate(1, tables);
    U.TABLE_NENTRIES.allocate(1, tables);
    int k = 0;
    for (int i = 1; i <= n_lines; ++i) {
        if (!is_table_header(lines(i))) continue;
        lines(i) = normal_header(lines(i));
        U.TABLE_START(++k) = i;
        if (k > 1) U.TABLE_NENTRIES(k - 1) = i - U.TABLE_START(k - 1) - 1;
    }
    if (k > 0) U.TABLE_NENTRIES(k) = n_lines - U.TABLE_START(k);
    U.N_TABLES = k;
}

int PARSE_TABLE() {
    ReaderWork& W = READER_WORK;
    std::vector<std::string> collected;
    int status = READ_OK;
    for (;;) {
        // A line longer than a case line is left for the first pass, which
        // refuses it.
        if (W.READER_LINE_LENGTH > READER_LINE_WIDTH) break;
        // Entry lines may be indented; only empty lines, of blanks or tabs,
        // belong to no table.
        const std::string line = left_adjusted(W.READER_LINE);
        if (!line.empty() && line[0] == '$') {
            if (line != W.READER_LINE) name_indented_header(line);
            W.READER_LINE = line;
            break;
        }
        if (!trim_gaps(line).empty()) collected.push_back(rtrim(line));
        status = read_next_line();
        if (status != READ_OK) break;
    }
    CaseParameters& P = CASE_PARAMETERS;
    FArray<std::string>& lines = CASE_ARRAYS.TABLE_LINES;
    P.N_TABLE_LINES = static_cast<int>(collected.size());
    lines.allocate(1, P.N_TABLE_LINES);
    for (int i = 1; i <= P.N_TABLE_LINES; ++i) lines(i) = std::move(collected[static_cast<size_t>(i - 1)]);
    index_tables();
    return status;
}

void CHECK_TABLES() {
    const FArray<std::string>& lines = CASE_ARRAYS.TABLE_LINES;
    bool dropped = false;
    for (int j = first_repeated_table(); j > 0; j = first_repeated_table()) {
        case_model_services().WARN("Duplicate table: \"" + rtrim(lines(UI_CASE_ARRAYS.TABLE_START(j))) +
                                   "\" the last is dropped");
        note_dropped("the repeated table " + rtrim(lines(UI_CASE_ARRAYS.TABLE_START(j))),
                     lines(UI_CASE_ARRAYS.TABLE_START(j)));
        take_table_out(j);
        CASE_FLAGS.CASE_MODIFIED = true;
        dropped = true;
    }
    if (dropped) DEFRAG_TABLES();
    // A table the spline cannot take (fewer than 2 entries, or first values
    // that do not rise) stays for the user to mend, with a warning now
    // rather than a refused run later.
    const UiCaseArrays& U = UI_CASE_ARRAYS;
    for (int t = 1; t <= U.N_TABLES; ++t) {
        const std::string header = "Table \"" + rtrim(lines(U.TABLE_START(t))) + "\"";
        if (U.TABLE_NENTRIES(t) < 2) {
            case_model_services().WARN(header + " has fewer than 2 entries: a run cannot use it");
            continue;
        }
        double previous = 0.0;
        for (int e = 1; e <= U.TABLE_NENTRIES(t); ++e) {
            double first = 0.0;
            if (!read_free_values(lines(U.TABLE_START(t) + e), 1, &first)) break;
            if (e > 1 && first <= previous) {
                case_model_services().WARN(header + ": the first values do not rise at entry " + std::to_string(e) +
                                           ": a run cannot use it");
                break;
            }
            previous = first;
        }
    }
}

void take_table_out(int i) {
    UiCaseArrays& U = UI_CASE_ARRAYS;
    for (int k = i; k < U.N_TABLES; ++k) {
        U.TABLE_START(k) = U.TABLE_START(k + 1);
        U.TABLE_NENTRIES(k) = U.TABLE_NENTRIES(k + 1);
    }
    --U.N_TABLES;
    // The index holds exactly N_TABLES tables.
    U.TABLE_START.resize_keep(U.N_TABLES);
    U.TABLE_NENTRIES.resize_keep(U.N_TABLES);
}

void DEFRAG_TABLES() {
    UiCaseArrays& U = UI_CASE_ARRAYS;
    FArray<std::string>& lines = CASE_ARRAYS.TABLE_LINES;
    std::vector<std::string> kept;
    for (int t = 1; t <= U.N_TABLES; ++t) {
        const int start = U.TABLE_START(t);
        U.TABLE_START(t) = static_cast<int>(kept.size()) + 1;
        for (int i = start; i <= start + U.TABLE_NENTRIES(t); ++i) kept.push_back(lines(i));
    }
    CASE_PARAMETERS.N_TABLE_LINES = static_cast<int>(kept.size());
    lines.allocate(1, CASE_PARAMETERS.N_TABLE_LINES);
    for (int i = 1; i <= CASE_PARAMETERS.N_TABLE_LINES; ++i) lines(i) = std::move(kept[static_cast<size_t>(i - 1)]);
}

}  // namespace velkaspor
