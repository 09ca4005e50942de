// The case model as text, for comparing two loads of a case, and a loader
// of case texts for tests.
#pragma once

#include <string>

namespace velkaspor::testing {

// Everything a load builds and a save writes: settings, counts, case lines,
// derived names and values, slot lists, kept comments, page flags. Left out:
// the reader's scratch (the lines of list commands and isotope yields as
// read) and the case flags.
std::string case_snapshot();

// Writes TEXT to PATH, makes it the case file and loads it.
bool load_case_text(const std::string& path, const std::string& text, bool interactive = true);
// Loads PATH.
bool load_case_file(const std::string& path, bool interactive = true);
// Saves the case to PATH and returns the file's bytes ("" when not saved).
std::string save_case_to(const std::string& path);

}  // namespace velkaspor::testing
