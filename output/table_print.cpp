#include "output/table_print.h"

#include <algorithm>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "output/report_text.h"

namespace velkaspor {
namespace {

// The case of the thread that writes the report: each thread has its own,
// so the names are bound per thread.
thread_local const CaseParameters& P = CASE_PARAMETERS;

// Layout of one table: every column W wide, a number of DIG + 6 columns
// placed in it with LEFT - 1 blanks before and RIGHT blanks after.
struct TableLayout {
    int width = 0;     // W
    int per_line = 0;  // columns per record, the time column included
    int left = 0;
    int right = 0;
};

TableLayout table_layout(int n, const FArray<std::string>& names) {
    int longest = 0;
    for (int k = 1; k <= n; ++k) longest = std::max(longest, len_trim(names(k)));
    TableLayout layout;
    layout.width = std::max(longest, P.DIG + 5) + 2;
    // A column wider than half a line still gets one quantity beside the
    // time column; such a record is longer than LINELE.
    layout.per_line = std::max(P.LINELE / layout.width, 2);
    const int spare = layout.width - (P.DIG + 5);
    layout.left = spare / 2;
    layout.right = spare - layout.left;
    return layout;
}

std::string centred(std::string_view label, int width) {
    const int before = (width - static_cast<int>(label.size())) / 2;
    return std::string(static_cast<size_t>(std::max(before, 0)), ' ') + std::string(label) +
           std::string(
               static_cast<size_t>(std::max(width - before - static_cast<int>(label.size()), 0)),
               ' ');
}

std::string heading_line(const TableLayout& layout, const FArray<std::string>& names, int first,
                         int last) {
    std::string record = " " + centred("TIME", layout.width);
    for (int k = first; k <= last; ++k) record += centred(rtrim(names(k)), layout.width);
    return rtrim(record);
}

// The record ends right after its last number.
std::string row_line(const TableLayout& layout, const std::vector<double>& row) {
    std::string record = " ";
    for (size_t i = 0; i < row.size(); ++i) {
        record += std::string(static_cast<size_t>(std::max(layout.left - 1, 0)), ' ');
        record += result_ES(row[i], P.DIG + 6, P.DIG - 1);
        if (i + 1 < row.size()) record += std::string(static_cast<size_t>(layout.right), ' ');
    }
    return record;
}

void write_block(const TableLayout& layout, const FArray<std::string>& names,
                 const FArray<double>& times, const FArray2<double>& values,
                 const std::string& title, int first, int last) {
    report_blank_lines();
    report_record(" " + title);
    report_record(" " + std::string(title.size(), '-'));
    report_record(heading_line(layout, names, first, last));
    for (int t = 0; t <= P.PRINTS; ++t) {
        std::vector<double> row = {times(t)};
        for (int k = first; k <= last; ++k) row.push_back(values(k, t));
        report_record(row_line(layout, row));
    }
}

}  // namespace

void TABPRINT(int n, const FArray<std::string>& names, const FArray<double>& times,
              const FArray2<double>& values, std::string_view title) {
    if (n <= 0) return;
    const TableLayout layout = table_layout(n, names);
    const int per_block = layout.per_line - 1;
    const int blocks = (n + per_block - 1) / per_block;
    const std::string heading = rtrim(title);
    for (int b = 1; b <= blocks; ++b) {
        const int first = (b - 1) * per_block + 1;
        write_block(layout, names, times, values, heading, first, std::min(b * per_block, n));
    }
}

}  // namespace velkaspor
