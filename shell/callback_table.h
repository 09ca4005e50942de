// The dialogs of the program in the order start-up sets them up, and the
// routine bound to each control and event kind. Routines are named and
// looked up when start-up registers the callbacks.
#pragma once

#include <string_view>
#include <vector>

#include "platform/dialog.h"

namespace velkaspor {

enum class Creation { StartupWindow, Main, TabPage, ByUser, HiddenModeless };

// An event kind of a binding; Main: the control's main event (for the
// dialog's own id, its initialise and destroy events).
enum class On { Main, Initialise, Click, Change, SelectionChange, DoubleClick, LoseFocus, Size };

struct Binding {
    const char* routine;
    int control;  // the dialog's own id for its dialog events
    On kind;
};

struct DialogRow {
    int id;
    const char* role;
    Creation created;
    std::vector<Binding> bindings;
    int busy_flag = -1;  // index of LIBRARIAN_OPEN, or 100 + index of TABLE_DIALOGS_OPEN
};

const std::vector<DialogRow>& DIALOG_TABLE();

// The routine of a name, nullptr when no subsystem has added it.
const Callback* find_routine(std::string_view name);
// Calls the routine of a name; false (nothing done) when there is none.
bool call_routine(std::string_view name, Dialog& d, int id, Event kind);
// Makes a subsystem's routine known by its name (its install routine, before
// start-up registers the callbacks); a second call for a name replaces the first.
void add_routine(std::string_view name, Callback routine);
// Registers the bindings of one row whose routines exist; returns how many.
// A control bound to a missing routine (the shell without its subsystems)
// is held disabled, lists excepted.
int register_callbacks(Dialog& d, const DialogRow& row);

}  // namespace velkaspor
