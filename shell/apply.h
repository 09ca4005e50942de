// The generic command handler of the main window and of the fields of the
// pages. Built so far: its entry with the run check and the common end,
// Exit (and the main dialog's Cancel), Start without ini-file, About, the
// tips, debug and window-font-size switches, and Stop; the other commands
// answer "Not yet programmed" until their subsystem is built.
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

void VELKASPORAPPLY(Dialog& DLG, int ID, Event KIND);
void VELKASPORAPPLY_SUB(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
