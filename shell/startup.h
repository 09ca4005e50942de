// Start-up of the desktop program, its main dialog and its second stage.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
// The tab control's callback CHANGETABSUB, which start-up's callers use too.
#include "shell/tab_switch.h"

class QWidget;

namespace velkaspor {

struct StartOptions {
    std::string program_folder;          // where Velkaspor.ini and Velkaspor.log live
    std::vector<std::string> arguments;  // the program's arguments (the first names a file to open)
    int first_start_pause_ms = 1000;     // pause before the first-start warning
};

// The folder of the settings and log files: the program's own folder when
// it is writable, else $XDG_CONFIG_HOME/velkaspor (default ~/.config/velkaspor),
// created when missing. Ends in '/'.
std::string settings_folder(const std::string& program_dir, const std::string& xdg_config_home,
                            const std::string& home);

// Steps 1 to 9 of start-up: log file guard, start-up window, every dialog
// and callback, the main dialog with its tab pages, accelerators, and the
// timer of the second stage. False: the program is to end (exit code 0).
bool START_UP(const StartOptions& options);
// Start-up, the message loop, then the release of every dialog variable.
int WinMain(const StartOptions& options);
void SHUT_DOWN();

void VELKASPORSUB(Dialog& DLG, int ID, Event KIND);
void STARTIMAGE(QWidget* window);
void VELKASPORINI(bool NO_INI);
// The two header lines of the log file (start-up, Clear logfile).
void write_log_header();
void TIMERPROCS();
void TIMERPROCI();
void TIMERPROCJ();

}  // namespace velkaspor
