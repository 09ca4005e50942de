// The Exchange Equations page (dialog 142): the lines "d(" species ")/dt="
// expression of the case with their editor dialog (149), Sort, the formula
// pane that draws the selected equation, and the Exchange Equation Librarian
// (166) that adds equations of a library file or replaces the case's
// equations of the same species. The page is frozen while its librarian is
// shown.
#pragma once

#include "editors/librarian.h"

namespace velkaspor {

struct ExchangePage {
    int EXCH_EDIT_LINE = 0;  // line last opened by Edit, selected again by the formula timer
};
extern ExchangePage EXCH_PAGE;

LineBlock exchange_lines();
const LibrarianForm& exchange_librarian();
// "d(" species ")/dt=" expression and, with a comment, "   !   " and the
// comment; whole, the editor sees that it fits a case line.
std::string exchange_line(std::string_view species, std::string_view expression, std::string_view comment);

void EXCHANGE_EDITOR(Dialog& DLG, int ID, Event KIND);
// Event kind 0 (Initialise) sets the buttons after a loading.
void EXCHANGE_LIBRARIAN(Dialog& DLG, int ID, Event KIND);
// Draws the page's formula while its tab is shown.
void TIMERPROCE();
// The page's part of the formula timer: the pane drawn, entry EXCH_EDIT_LINE selected again.
void exchange_timer();

}  // namespace velkaspor
