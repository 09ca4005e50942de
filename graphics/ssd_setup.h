// The comparison setup: the "DF / PE Compare" button of the Graphics Setup
// page and its dialog (164), where the user builds comparison commands
// "SSD(DF2,PE1) ! comment" (the sum of squared deviations between the
// measured values of a data file and a plot expression, computed by the run).
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

// Click of 1272: runs dialog 164; OK keeps the commands built, any other end
// puts them back. Either way the last run's comparison results go.
void SSD_EDITOR(Dialog& DLG, int ID, Event KIND);
// Callback of dialog 164: its opening, the compare list 1273, the combo
// boxes 1276 (data file) and 1275 (plot expression), the comment 1277 and
// the buttons Accept (4), Remove (1070) and OK (1).
void SSD_SETUP(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
