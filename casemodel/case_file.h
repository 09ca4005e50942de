// The case file in use: its path, the date shown beside it and its parts.
#pragma once

#include <string>

namespace velkaspor {

// A path taken apart. Paths here have no drive; the field stays for callers
// that build a path from the four parts.
struct SplitPath {
    std::string DRIVE;
    std::string DIRECTORY;  // with its trailing separator, empty for a bare name
    std::string NAME;       // file name without extension
    std::string EXTENSION;  // with its dot, empty when none
};

struct CaseFile {
    std::string CASE_FILE_PATH;  // the file LOADCASE reads and SAVECASE writes
    std::string CASE_FILE_DATE;  // "Mon 5-jan-2025 09:07": last write, local time
    SplitPath SPLIT_PATH;        // CASE_FILE_PATH taken apart by the last load
};

extern CaseFile CASE_FILE;

// Splits a path into directory, name and extension.
SplitPath split_path(const std::string& path);
// The file name with its extension, as the status line and messages name a
// file ("a.vkc" of "/x/a.vkc"); trailing blanks of PATH are ignored.
std::string name_and_extension(const std::string& path);

}  // namespace velkaspor
