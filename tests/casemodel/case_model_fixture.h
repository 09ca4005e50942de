// Test fixture: a recorder for what the case model shows, a temporary folder
// for case files, and loading and saving of case texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_snapshot.h"
#include "recording_services.h"
#include "support/temp_files.h"

namespace velkaspor::testing {

class CaseModelTest : public ::testing::Test {
protected:
    RecordingServices services;
    TempDir dir;

    // Loads the case text (written to "case.vkc").
    bool load(const std::string& text, bool interactive = true) {
        return load_case_text(dir.file("case.vkc"), text, interactive);
    }
    // Saves the case to "saved.vkc" and returns its lines (CR removed).
    std::vector<std::string> saved_lines() {
        std::vector<std::string> lines;
        std::string text = save_case_to(dir.file("saved.vkc"));
        std::string line;
        for (char c : text) {
            if (c == '\r') continue;
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
    bool saved_has(const std::string& line) {
        for (const std::string& l : saved_lines())
            if (l == line) return true;
        return false;
    }
};

}  // namespace velkaspor::testing
