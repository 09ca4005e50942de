// The "Velkaspor logfile" dialog (168): a short text shown in a fixed-pitch
// field.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace velkaspor {

// The text the dialog shows, at most 1000 characters.
extern std::string LOG_FILE_WINDOW;

// Initialise callback of dialog 168: its field 1145 shows LOG_FILE_WINDOW in
// an 8-point fixed-pitch font.
void LOG_FILE_SETUP(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
