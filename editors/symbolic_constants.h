// The Symbolic Constants page (dialog 141): the named real numbers of the
// case ("#" name = value ! comment), held as names, values and comments,
// with their editor dialog (150), Sort, and the Symbolic Constants Librarian
// (169) that merges constants of a library file by name. The page stays
// usable while its librarian is shown.
#pragma once

#include "editors/librarian.h"

namespace velkaspor {

struct SymbolicPage {
    int SYMB_EDIT_LINE = 0;  // constant last opened by Edit; 0 after a Remove
};
extern SymbolicPage SYMB_PAGE;

const LibrarianForm& symbolic_librarian();

// The page's list and buttons, and the initialisation of the editor dialog.
void SYMBCONST_EDITOR(Dialog& DLG, int ID, Event KIND);
void SYMBCONST_LIBRARIAN(Dialog& DLG, int ID, Event KIND);
// The page's part of the formula timer: entry SYMB_EDIT_LINE selected again.
void symbolic_timer();

}  // namespace velkaspor
