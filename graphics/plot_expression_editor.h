// The plot expressions of the Graphics Setup page: list 1063 with "Edit",
// "Add", "Insert" and "Remove", and the modal PlotExpression Editor
// (dialog 119) with its number field, spin and "First free no." button.
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

// Callback of the page's plot-expression list and its four buttons.
void PLOTEXPRESSION_EDITOR(Dialog& DLG, int ID, Event KIND);
// Callback of the editor's number spin 1216 and its button 3: the number
// field walks through the free numbers.
void PLOTEXPRESSION_SPIN(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
