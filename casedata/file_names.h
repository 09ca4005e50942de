// File names as the program looks them up: whether a file is there, and
// where a file that a case names lies.
#pragma once

#include <string>

namespace velkaspor {

// True when PATH (trailing blanks aside) names an existing regular file; a
// blank path, a folder, or a path that cannot be looked up (no access, a
// name too long) counts as missing.
bool file_exists(const std::string& path);

// The file NAME that the case CASE_PATH names: a relative name is meant
// from the case file's folder, whatever folder the program runs in; an
// absolute name, or a blank one, stands as it is.
std::string case_relative_path(const std::string& name, const std::string& case_path);

// FILE as the case CASE_PATH names it: "./" and the file's name for a file
// in the case's own folder (so that the case moves with its data), else
// FILE as given. Folders are compared as written: Linux file names are
// case-sensitive.
std::string name_beside_case(const std::string& file, const std::string& case_path);

}  // namespace velkaspor
