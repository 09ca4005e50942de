// Loading a case file into the desktop program's case model.
#pragma once

#include <string>

namespace velkaspor {

// Loads CASE_FILE_PATH with the desktop program's reader. INTERACTIVE: the
// problems are shown in message boxes (and a case that fails to load on the
// Text Output page); otherwise the log file is shown. True only when the
// case was read without errors and no error summary was shown. TEXT_READ,
// when given, receives the file's text exactly as the reader had it (empty
// when the file could not be read).
bool LOADCASE(bool interactive, std::string* text_read = nullptr);

// The date of a file as the main window shows it ("Mon 5-jan-2025 09:07"):
// its last write, or its creation when that is unknown, in local time.
// Empty when the file cannot be looked up.
std::string case_file_date(const std::string& path);

// Name of the copy of a case that failed to load, made in its folder.
inline constexpr const char* ERRONEOUS_CASE_COPY = "Velkaspor_errors.tmp";

}  // namespace velkaspor
