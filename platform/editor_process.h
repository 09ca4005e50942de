// The external text editor: started as a process of its own on one file,
// and waited for until it ends.
#pragma once

#include <string>

namespace velkaspor {

// Starts PROGRAM on FILE and returns when the editor has ended; false when
// it could not be started. Editors that hand a file to a running instance
// and return at once are asked to stay until their window closes.
bool run_editor(const std::string& PROGRAM, const std::string& FILE);

}  // namespace velkaspor
