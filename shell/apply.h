// The generic command handler of the main window and of the fields of the
// pages: its entry with the run check and the common end, the Show menu,
// Print, Save Result, fonts and margins, the log file, Exit (and the main
// dialog's Cancel), Start without ini-file, About, the tips, debug and
// window-font-size switches, Prev, Next, Refresh and Stop
// (shell/command_handler.h), and the fields of the settings pages
// (shell/page_fields.h), and Edit text (shell/case_text_edit.h).
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

void VELKASPORAPPLY(Dialog& DLG, int ID, Event KIND);
void VELKASPORAPPLY_SUB(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
