// The settings file "Velkaspor.ini": one "key=value" line per setting after
// the line "[Velkaspor]", lines ended by LF (CR LF also read), written in a fixed order.
// Also the list of recent files (SORT_PROJ) that the file keeps.
#pragma once

#include <string>

namespace velkaspor {

// Writes the settings file INI_FILE_PATH (through a temporary file in the
// same folder, renamed into place). A file that cannot be made or written
// says "Unable to save the setup to " and the file.
void VELKASPORINISAVE();
// Reads the settings file; true when it gave at least one line. A missing
// file leaves the defaults. Lines with unknown keys are listed in the log
// and told of in one box: "Wrong ini-parameter: " and the line for one,
// their number, the file and the log for more.
bool read_settings_file();
// Check marks of the window font sizes in the Help menu.
void check_window_font_items();
// Moves the current job (true) or case (false) to the top of the recent
// files, drops blank and repeated entries and rewrites the File menu. The
// list keeps only files the user opened or saved, by their whole paths: no
// run copy, job step case or view of the program's own.
void SORT_PROJ(bool FLAG);

}  // namespace velkaspor
