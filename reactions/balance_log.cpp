/*
 * Opens the balance analysis log through an OutputChannel and formats the two kinds of text the
 * analysis writes into it, a per-kind imbalance note and the atom counts of both sides. Every
 * write goes through line(), which drops the text when the channel is not open, so a log that
 * failed to open costs callers no checks.
 */
#include "reactions/balance_log.h"

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_model_services.h"

namespace velkaspor {

AnalysisLog::AnalysisLog(const std::string& path, const std::string& case_path) {
    // An empty path leaves the channel closed, so line() and close() then do nothing.
    if (path.empty()) return;
    if (channel_.open(path) != 0) {
        case_model_services().WARN("Unable to create the analysis log " + path);
        return;
    }
    const std::string title = "Reaction analysis of the case " + rtrim(case_path);
    line("");
    line(title);
    line(std::string(title.size(), '-'));
}

void AnalysisLog::line(const std::string& text) {
    if (channel_.is_open()) channel_.record(text);
}

void AnalysisLog::close() {
    if (!channel_.is_open()) return;
    const std::string path = channel_.path();
    if (!channel_.close()) case_model_services().WARN("Unable to write the analysis log " + path);
}

std::string balance_note(const std::string& kind, int left, int right) {
    const std::string name = pad(kind, 3);
    // For kind "H" with 2 and 1 this gives four blanks, "  2*H  ", "  <> " and "  1*H  ".
    return "    " + edit::I(left, 3) + "*" + name + "  <> " + edit::I(right, 3) + "*" + name;
}

std::string counts_line(const KindCounts& left, const KindCounts& right) {
    // Counts are read at indices 1 to the number of kinds; index 0 is not used.
    const int kinds = static_cast<int>(BALANCE_TABLES.ATOM_KINDS.size());
    auto list = [kinds](const KindCounts& counts) {
        std::string text;
        for (int j = 1; j <= kinds; ++j) {
            if (j > 1) text += " ";
            text += std::to_string(counts[static_cast<size_t>(j)]);
        }
        return text;
    };
    std::string names;
    // Each name is padded to 3 columns, so "H", "O" and "c" give "H  O  c  " before the closing
    // "]".
    for (const std::string& kind : BALANCE_TABLES.ATOM_KINDS) names += pad(kind, 3);
    return "Atoms [ " + names + "] - left count: (" + list(left) + ") - right count: (" + list(right) + ")";
}

}  // namespace velkaspor
