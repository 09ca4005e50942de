// What the shell needs of subsystems that are built later: the case model
// (casemodel/), runs and jobs (runs/), the page refresh, tab switching, the
// layout, the keyboard shortcuts and the message pre-dispatch. Each member
// holds the program's behaviour until its subsystem lands: an empty loader
// means "no loader yet" (start-up then opens nothing: the default case
// "Untitled", "No data"). The issue that builds a subsystem fills its
// members here, at start-up, or replaces the flag by its own data.
#pragma once

#include <functional>
#include <string>

#include "platform/dialog.h"
#include "platform/message_loop.h"

namespace velkaspor {

struct LaterSubsystems {
    // Case model: its flags and routines.
    bool CASE_PRESENT = false;
    bool CASE_MODIFIED = false;
    bool CASE_SAVED = false;
    bool REACTIONS_EDITED = false;
    bool INPUT_ERRORS_SHOWN = false;
    std::function<bool(bool interactive)> LOADCASE;        // empty: not built yet
    std::function<void()> DEFAULT_VALUES = [] {};
    Callback VELKASPORCASEFILE;                             // case commands (save as: 30005)
    // Jobs and runs.
    bool JOB_PRESENT = false;
    bool JOB_MODIFIED = false;
    bool JOB_OPEN = false;
    bool JOB_SAVED = false;
    std::string JOB_FILE_PATH = "Untitled";
    std::function<bool(bool)> LOADJOB;                      // empty: not built yet
    Callback VELKASPORJOBFILE;                              // job commands (save job as: 30046)
    std::function<bool()> RUN_ACTIVE = [] { return false; };
    std::function<void()> REQUEST_STOP = [] {};             // the Stop button of the progress dialog
    // Start values of the graphics, job and table subsystems, set by the
    // second stage of start-up.
    std::function<void()> START_VALUES = [] {};
    // Counts of the print-only lists (-1: the command is absent), for tips.
    std::function<int()> N_PRINTONLY = [] { return -1; };
    std::function<int()> N_PRINTONLY_RP = [] { return -1; };
    // Page refresh, tab switching, layout, shortcuts, pre-dispatch.
    std::function<void()> SHOW_PARAMETERS = [] {};
    Callback CHANGETABSUB;                                  // empty: the shell's minimal tab switch
    std::function<void()> RESIZE_VELKASPOR = [] {};
    std::function<void()> RESIZING = [] {};
    std::function<bool(int command, const Message& key)> ACCELCHAR = [](int, const Message&) { return false; };
    std::function<bool(const Message&)> CHECKMESSAGE = [](const Message&) { return false; };
    // Fonts of the reaction formula pane, released by Exit and the restart.
    std::function<void()> RELEASE_FORMULA_FONTS = [] {};
};

extern LaterSubsystems LATER;

}  // namespace velkaspor
