// The Concentrations page (dialog 109): the "CON(" lines of the case with
// their editor dialog (115), the check of its value field at every change,
// the Concentrations Librarian (122) that merges lines of a library file by
// species, and Last saved, which merges the end concentrations that the last
// successful run of the case shown saved.
#pragma once

#include <string>

#include "editors/librarian.h"

namespace velkaspor {

struct ConcentrationsPage {
    int CONC_EDIT_LINE = 0;            // line last opened by Edit; 0 after a Remove
    std::string CONC_LAST_GOOD_VALUE;  // last accepted text of the value field, whole
};
extern ConcentrationsPage CONC_PAGE;

// The block of start concentrations and its librarian.
LineBlock concentration_lines();
const LibrarianForm& concentrations_librarian();

void CONCENTRATIONS_EDITOR(Dialog& DLG, int ID, Event KIND);
void CONCENTRATIONS_EDITOR_CHECK(Dialog& DLG, int ID, Event KIND);
void CONCENTRATIONS_LIBRARIAN(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
