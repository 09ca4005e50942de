// The primary yields of the Irradiation page (dialog 106): the "G(" lines
// of the irradiation block, one per species at most, with their editor
// dialog (114, which offers the species still without a yield) and the
// Primary Yields Librarian (123), whose Accept all replaces the whole set by
// the "G(" lines of a library file.
#pragma once

#include "editors/librarian.h"

namespace velkaspor {

struct PrimaryYieldsPage {
    bool G_ADD_MODE = false;     // the editor dialog runs for Add (offers species), not for Edit
    bool G_KEEP_FIELDS = false;  // the editor runs again after a refusal, its fields as typed
};
extern PrimaryYieldsPage G_PAGE;

LineBlock primary_yield_lines();
const LibrarianForm& primary_yields_librarian();

void G_VALUES_EDITOR(Dialog& DLG, int ID, Event KIND);
void G_VALUES_SETUP(Dialog& DLG, int ID, Event KIND);
void G_VALUES_LIBRARIAN(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
