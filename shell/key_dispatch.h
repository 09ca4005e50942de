// The program's look at messages before the windows get them: the keys of
// the accelerator table by the page shown, the mouse wheel and cursor keys
// on the report, the drag of a formula pane's top edge and mouse actions on
// graphs.
#pragma once

#include "platform/message_loop.h"

namespace velkaspor {

// Gives accelerator command COMMAND (matched from KEY) its meaning on the
// page shown; true when the key was taken.
bool ACCELCHAR(int COMMAND, const Message& KEY);
// Looks at a message that no accelerator took; true when it is finished.
bool CHECKMESSAGE(const Message& M);

// The entry list of a list page, by the page's dialog id; 0 for a page
// without one.
int page_list(int page_id);

// Mouse-wheel turns not yet applied to the report (kept while another page is shown).
extern int WHEEL_COUNT;

}  // namespace velkaspor
