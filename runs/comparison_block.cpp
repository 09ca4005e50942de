#include "runs/comparison_block.h"

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "platform/temporary_file.h"
#include "shell/messages.h"

namespace velkaspor {

namespace {
constexpr size_t VALUE_COLUMN = 46;  // 0-based: column 47
constexpr int VALUE_WIDTH = 14;
}  // namespace

std::vector<std::string> comparison_block(const CaseParameters& P, const CaseArrays& A) {
    const int n = P.N_SSD_COMMANDS;
    if (n <= 0 || !A.SSD_RESULTS.allocated() || !A.SSD_LINES.allocated()) return {};
    if (A.SSD_RESULTS.ubound() < n || A.SSD_LINES.ubound() < n) return {};
    std::vector<std::string> block{pad("# SSD command", 49) + "SSD value"};
    for (int i = 1; i <= n; ++i) {
        std::string line = "  " + rtrim(A.SSD_LINES(i));
        // The value stands from column 47 on; a command that reaches that
        // column keeps all its text and the value follows it after a blank,
        // so that the value is always the line's last 14 columns.
        line = line.size() <= VALUE_COLUMN ? pad(line, static_cast<int>(VALUE_COLUMN)) : line + " ";
        line += edit::ES_with_letter(A.SSD_RESULTS(i), VALUE_WIDTH, 7);
        block.push_back(std::move(line));
    }
    return block;
}

void append_comparison_block(const std::string& table, const CaseParameters& P, const CaseArrays& A) {
    const std::vector<std::string> block = comparison_block(P, A);
    if (block.empty()) return;
    // The engine has written the table; a file that is not there is not
    // made: it would be a table without its data.
    std::string text;
    for (const std::string& line : block) text += line + "\n";
    if (append_to_file(table, text) != 0) WARN("Error opening SSD file");
}

}  // namespace velkaspor
