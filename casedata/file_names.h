// File names as the program looks them up: whether a file is there, and
// where a file that a case names lies.
#pragma once

#include <sys/stat.h>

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

// What write_target and the writers return for a name that another user put
// in a shared folder (world-writable and sticky, as the system's folder for
// temporary files): a symbolic link there that is neither the user's nor the
// folder owner's is not followed, and a file there that is neither's is not
// written into. The system applies these rules to its own opens; the
// program follows links itself, so it applies them too.
inline constexpr int ANOTHER_USERS_NAME = -3;

// True when NAME (looked at without following it, its status in ST) lies in
// a shared folder and belongs neither to the user nor to the folder's owner.
bool put_by_another_user(const std::string& name, const struct stat& st);
// The first name on the way from PATH to the file it stands for (a link of
// the chain, or that file) that another user put in a shared folder; empty
// when there is none.
std::string another_users_name(const std::string& path);

// The file that a write to PATH replaces or creates, in TARGET: PATH itself,
// or, where PATH is a symbolic link, the file at the end of its links (a
// relative link is meant from the link's own folder), so that the link stays
// and the file it stands for gets the new text. The file may not exist yet:
// a link that points nowhere names the file it would make. Returns 0, or the
// system's error number where the links cannot be followed (ELOOP for links
// that lead round in a loop), or ANOTHER_USERS_NAME for a link that another
// user put in a shared folder.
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
