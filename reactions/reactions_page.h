// The Reaction System page: its list of reactions by number and the
// commands that change the list (Edit, Add, Insert, Remove, restore of a
// disabled reaction), the balance check and the Comment button of every
// data page; the page refresh after a selection and the formula timer.
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

// Callback of the page's controls and of the Comment button of the pages.
void REACTIONS_EDITOR(Dialog& DLG, int ID, Event KIND);

// The buttons from the selection, then the formula refresh.
void reaction_page_refresh(Dialog& page);
// The marked reaction, the formula scroll position and the formula timer.
void reaction_formula_refresh(Dialog& page);
// Position of the formula scroll bar that shows the marked reaction.
int formula_scroll_position(Dialog& page);
// The formula timer's work on this page: draws the pane, then selects
// ROW_TO_SELECT and scrolls it into view.
void TIMERPROCF();

}  // namespace velkaspor
