// Reader of the graphics block: plot expressions (PEn:expression), data
// files (DFn:"path"), plot commands, comparison commands and the number of
// plot points kept.
#include <string>
#include <vector>

#include "casedata/block_frame.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/fixed_text.h"
#include "casedata/reader_values.h"
#include "casedata/store.h"
#include "casedata/tables.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

// The item number of a "PEn:" or "DFn:" line, or 0 (with the error set) when
// the colon is missing, the number is bad or already used.
int item_number(const std::string& line, const std::vector<int>& used) {
    const int colon = index_of(line, ":");
    int ierr = 1, number = 0;
    if (colon > 0) number = INTVALUE(sub(line, 3, colon - 1), MODE_POSITIVE, ierr);
    bool repeated = false;
    for (int u : used) repeated = repeated || (u == number);
    if (colon == 0 || ierr != 0 || repeated) {
        set_error("BAD ID NUMBER OR NO COLON IN PLOT EXPRESSION:", line, 3);
        return 0;
    }
    return number;
}

// The data file's name of a DF line (see quoted_file_name); false (with
// the error set) when the line breaks its rules.
bool data_file_name(const std::string& raw, std::string& name) {
    if (quoted_file_name(raw, name)) return true;
    set_error("ILLEGAL SPECIFICATION OF DATA FILE NAME:", raw, CASE_PARAMETERS.RUN_ERROR_COLUMN);
    return false;
}

// Moves the first n items into ascending order of their numbers.
template <class T>
void order_by_number(FArray<T>& items, const std::vector<int>& numbers) {
    const int n = static_cast<int>(numbers.size());
    if (n < 2) return;
    FArray<int> key(1, n), index(1, n);
    for (int i = 1; i <= n; ++i) key(i) = numbers[i - 1];
    INSORT(n, key, index);
    std::vector<T> sorted;
    sorted.reserve(n);
    for (int i = 1; i <= n; ++i) sorted.push_back(std::move(items(index(i))));
    for (int i = 1; i <= n; ++i) items(i) = std::move(sorted[i - 1]);
}

}  // namespace

void DATAGRAP() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.DATAFILE_LINES.allocate(1, P.N_DATAFILES);
    A.PLOTEXPR_EXPR.allocate(1, P.N_PLOT_EXPRESSIONS);
    A.PLOT_LINES.allocate(1, P.N_PLOT_COMMANDS);
    A.SSD_LINES.allocate(1, P.N_SSD_COMMANDS);
    A.SSD_RESULTS.allocate(1, P.N_SSD_COMMANDS);
    std::vector<int> df_numbers, pe_numbers;
    int plots = 0, ssds = 0;
    if (find_block()) {
        std::string line, raw;
        while (next_block_line(line, &raw)) {
            if (CEQUAL(line, "DF")) {
                const int number = item_number(line, df_numbers);
                std::string name;
                if (number == 0 || !data_file_name(raw, name)) return;
                df_numbers.push_back(number);
                const int colon = index_of(line, ":");
                slot(A.DATAFILE_LINES, static_cast<int>(df_numbers.size())) = cut(line.substr(0, colon) + name);
            } else if (CEQUAL(line, "MAXPLOTSTEPS=")) {
                if (!read_integer(line, 13, MODE_POSITIVE, P.MAXPLOTSTEPS)) return;
            } else if (CEQUAL(line, "PE")) {
                const int number = item_number(line, pe_numbers);
                if (number == 0) return;
                pe_numbers.push_back(number);
                STOE(line, slot(A.PLOTEXPR_EXPR, static_cast<int>(pe_numbers.size())));
            } else if (CEQUAL(line, "PLOT(")) {
                slot(A.PLOT_LINES, ++plots) = line;
            } else if (CEQUAL(line, "SSD(")) {
                slot(A.SSD_LINES, ++ssds) = line;
                slot(A.SSD_RESULTS, ssds) = 0.0;
            } else {
                return set_error("ILLEGAL COMMAND OR GUI EXTENSION:", line, P.RUN_ERROR_COLUMN);
            }
        }
    }
    P.N_DATAFILES = static_cast<int>(df_numbers.size());
    P.N_PLOT_EXPRESSIONS = static_cast<int>(pe_numbers.size());
    P.N_PLOT_COMMANDS = plots;
    P.N_SSD_COMMANDS = ssds;
    order_by_number(A.PLOTEXPR_EXPR, pe_numbers);
    order_by_number(A.DATAFILE_LINES, df_numbers);
}

}  // namespace velkaspor
