// A case file read aside: the reader runs on it with the services' aside()
// (no box, no page; its log lines go to the log), and the case the user has
// open, its file's name and date, and the current folder stay as they are.
// For telling whether a file still loads, and what a load of it would put
// in place of the case shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velkaspor {

// The lines a save would write of the case that the file at PATH loads as
// (case_file_lines); none when the reader refuses the file or keeps it only
// with errors, or when the file cannot be read.
std::optional<std::vector<std::string>> lines_of_case_file(const std::string& path);

// The lines of the case shown that a load of the file at PATH would not
// give back, in their order; none when the file does not load.
std::optional<std::vector<std::string>> lines_a_load_replaces(const std::string& path);

}  // namespace velkaspor
