// Helpers of the report-section tests: a clean case, lists filled in one
// call, and the records a writer puts on the report channel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "support/temp_files.h"

namespace velkaspor::testing {

// Released arrays, engine defaults, no error, no save-file or CONVERT name.
inline void fresh_case() {
    CLEANUP();
    clear_error();
    INITGLOB();
    RUN_STRINGS = RunStrings{};
}

// LINES := the texts, indexed from 1.
inline void set_lines(FArray<std::string>& lines, const std::vector<std::string>& texts) {
    lines.allocate(1, static_cast<int>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) lines(static_cast<int>(i) + 1) = texts[i];
}

// RECORDS(1..n) := stored expression texts.
inline void set_expressions(FArray<ExpressionRecord>& records,
                            const std::vector<std::string>& texts) {
    records.allocate(1, static_cast<int>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) STOE(texts[i], records(static_cast<int>(i) + 1));
}

// SPECIES_NAMES(0..n+2) := "TIME", the names, "TEMP", "TEMP2".
inline void set_species(const std::vector<std::string>& names) {
    FArray<std::string>& s = CASE_ARRAYS.SPECIES_NAMES;
    const int n = static_cast<int>(names.size());
    s.allocate(0, n + 2);
    s(0) = "TIME";
    for (int i = 1; i <= n; ++i) s(i) = names[static_cast<size_t>(i - 1)];
    s(n + 1) = "TEMP";
    s(n + 2) = "TEMP2";
}

// The records that WRITE puts on the report channel.
inline std::vector<std::string> report_of(const std::function<void()>& write) {
    TempDir dir;
    const std::string path = dir.file("report.res");
    RUN_FILES.report.open(path);
    write();
    RUN_FILES.report.close();
    return read_lines(path);
}

}  // namespace velkaspor::testing
