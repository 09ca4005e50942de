// The desktop program assembled: every subsystem wired into the shell.
// main() and the program tests call install_program() before start-up, so
// that the tests drive the program exactly as a user meets it.
#pragma once

#include <string>
#include <vector>

#include "shell/startup.h"

namespace velkaspor {

// Registers every subsystem's routines in the callback table and fills the
// shell's hooks (start-up values, page refresh, timers, File-menu commands,
// the balance check, the mouse on graphs). Call once, before START_UP.
void install_program();

// The start options of `velkaspor ARGS...`: the settings folder beside the
// program (or the user's configuration folder) and the program's arguments.
StartOptions program_options(const std::string& program_dir, const std::vector<std::string>& arguments);

}  // namespace velkaspor
