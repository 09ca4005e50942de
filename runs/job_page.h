// The Job Control page (the first tab page) builds a job: New Job makes a
// one-step job from a first case; steps are inserted, added, copied,
// removed and opened for editing; the spin sets the number of cycles. The
// step buttons are enabled only while a step row is selected.
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

// The callback of the page's job controls and of the main window's New Job
// command (1046). Ignores every event while a run is active.
void JOB_CONTROL(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
