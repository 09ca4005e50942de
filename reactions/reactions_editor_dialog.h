// The Reactions Editor dialog (113): a new reaction under a free number
// (add) or a number fixed by the page (insert), and the editing or
// disabling of a listed reaction.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace velkaspor {

// Runs the editor for a new reaction; FREE_NUMBERS is built. True when a
// reaction was stored.
bool add_reaction_in_editor(Dialog& page, int number, bool insert);
// Runs the editor on list entry ENTRY of reaction N.
void edit_reaction_in_editor(Dialog& page, int n, const std::string& entry);

// Initialisation (focus) and the live check of the value fields.
void REACTION_SETUP(Dialog& DLG, int ID, Event KIND);
// The free-number spin and the "First free no." button.
void REACTION_SPIN(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
