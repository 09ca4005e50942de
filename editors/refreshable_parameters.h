// The Refreshable Parameters page (dialog 138): the named expressions of the
// case ("<" name " = " definition) with their editor dialog (151), Sort, the
// formula pane that draws the selected parameter, and the Refreshable
// Librarian (170) that merges parameters of a library file by name. The
// isotope yields that refer to a parameter by its position follow it through
// Sort and Remove.
#pragma once

#include "editors/librarian.h"

namespace velkaspor {

const LibrarianForm& refreshables_librarian();

void REFRESHABLE_EDITOR(Dialog& DLG, int ID, Event KIND);
void REFRESHABLE_LIBRARIAN(Dialog& DLG, int ID, Event KIND);
// Draws the page's formula while its tab is shown.
void TIMERPROCR();

}  // namespace velkaspor
