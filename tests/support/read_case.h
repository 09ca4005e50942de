// Reads a case text with the engine reader, as a run does before it
// integrates: release, defaults, then DUDIRID on the text's lines.
#pragma once

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/run_files.h"

namespace velkaspor::testing {

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// With VELKASPOR_DUMP_CASES set to a folder, every case text read by a test
// is also written there (the seed corpus of the reader's fuzz target).
inline void dump_case(const std::string& text) {
    const char* dir = std::getenv("VELKASPOR_DUMP_CASES");
    if (!dir) return;
    std::ofstream(std::string(dir) + "/case-" + std::to_string(std::hash<std::string>{}(text)) + ".vkc",
                  std::ios::binary)
        << text;
}

// Reads the case; returns the error text (empty when the case was read).
inline std::string read_case(const std::string& text) {
    dump_case(text);
    CLEANUP();
    clear_error();
    INITGLOB();
    RUN_FILES.input.open_lines(split_lines(text));
    DUDIRID();
    RUN_FILES.input.close();
    return RUN_STRINGS.RUN_ERROR_TEXT;
}

}  // namespace velkaspor::testing
