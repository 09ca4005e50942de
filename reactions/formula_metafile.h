// "Save Formula": the formula shown on the Reaction System, Refreshable
// Parameters, Exchange Equations or Graphics Setup page written as an
// enhanced metafile (.emf). The frame is 32 x the pixel size in units of
// 0.01 mm; the description names the program and the picture.
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

// Callback of button 1074 of the four pages; the page is the tab shown.
void SAVEFORMULA(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
