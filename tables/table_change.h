// The change of type of a table of no usable kind (a pasted table, or a
// rate table made without its reaction): the modal dialog "Change Table
// Type" (171) names it a temperature programme or the rate table of one
// reaction. Only the header line is rewritten.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace velkaspor {

inline constexpr int CHANGE_TYPE_DIALOG = 171;

// Prepares dialog 171 for the selected table and runs it (the Tabular
// Data page's "Change type"); nothing with no table selected.
void OPEN_CHANGE_TYPE();
// Callback of dialog 171: its initialisation, the type list and Accept.
void TABLE_CHANGE(Dialog& DLG, int ID, Event KIND);
// Gives the selected table the header of type T (a reaction's rate table:
// the reaction of list 1074), replacing a table of that header when the
// user agrees; true when the header was rewritten. When it was not, every
// table taken out for it is back in its place.
bool CHANGE_TYPE(Dialog& DLG, const std::string& T);
// The number of value columns of table I, 2 or 3, from its first entry line.
int table_columns(int I);

}  // namespace velkaspor
