// File names as the program looks them up: whether a file is there, and
// where a file that a case names lies.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// True when PATH (trailing blanks aside) names an existing regular file; a
// blank path, a folder, or a path that cannot be looked up (no access, a
// name too long) counts as missing.
bool file_exists(const std::string& path);

// Why PATH cannot be opened for its length, naming it ("The path of 4200
// characters is longer than the system takes (4095)"); empty when its
// length and the length of each of its names are within the system's limits.
std::string path_length_refusal(const std::string& path);

// The file that a write to PATH replaces or creates, in TARGET: PATH itself,
// or, where PATH is a symbolic link, the file at the end of its links (a
// relative link is meant from the link's own folder), so that the link stays
// and the file it stands for gets the new text. The file may not exist yet:
// a link that points nowhere names the file it would make. Returns 0, or the
// system's error number where the links cannot be followed (ELOOP for links
// that lead round in a loop).
int write_target(const std::string& path, std::string& target);
// The same, where a refusal is told elsewhere: PATH when it cannot be
// followed.
std::string write_target(const std::string& path);

// NAME as this system opens it: a relative name written with "\"
// separators, as cases and jobs made elsewhere hold them (".\data.csv"),
// with "/" in their place; an absolute name stands as it is.
std::string native_file_name(std::string_view name);

// The file NAME that the case CASE_PATH names: a relative name (in either
// form above) is meant from the case file's folder, whatever folder the
// program runs in; an absolute name, or a blank one, stands as it is.
std::string case_relative_path(const std::string& name, const std::string& case_path);

// FILE as the case CASE_PATH names it: "./" and the file's name for a file
// in the case's own folder (so that the case moves with its data), else
// FILE as given. Folders are compared as written: Linux file names are
// case-sensitive.
std::string name_beside_case(const std::string& file, const std::string& case_path);

}  // namespace velkaspor
