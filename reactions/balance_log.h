// The analysis log "Analysis.log" and the texts the balance analysis writes
// into it and beside each reaction.
#pragma once

#include <string>

#include "casedata/run_files.h"
#include "reactions/balance_analysis.h"

namespace velkaspor {

// The log of one analysis. A log that cannot be created is reported once;
// the analysis then goes on without it.
class AnalysisLog {
public:
    // Creates PATH (replacing an older file on close) and writes the title:
    // an empty line, "Reaction analysis of the case " with CASE_PATH, and a
    // line of "-" as long as that one. An empty PATH writes no log.
    AnalysisLog(const std::string& path, const std::string& case_path);
    ~AnalysisLog() { close(); }
    AnalysisLog(const AnalysisLog&) = delete;
    AnalysisLog& operator=(const AnalysisLog&) = delete;

    void line(const std::string& text);
    void close();

private:
    OutputChannel channel_;
};

// "      2*H    <>   1*H  ": the left and right count of KIND (3 columns,
// "***" when a count does not fit) with the kind's name in 3 columns.
std::string balance_note(const std::string& kind, int left, int right);

// "Atoms [ H  O  c  ] - left count: (2 1 0) - right count: (2 2 0)" over
// every kind of the analysis.
std::string counts_line(const KindCounts& left, const KindCounts& right);

}  // namespace velkaspor
