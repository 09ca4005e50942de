// The table extraction librarian (dialog 172): lists every table of a
// standard or case file, marks those that may replace a table of the case,
// and appends the chosen ones to the table store.
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

inline constexpr int TABLE_LIBRARIAN_DIALOG = 172;

// Asks for the file, lists its tables and shows the librarian; warns when
// the file cannot be read or holds no table.
void OPEN_TABLE_LIBRARIAN();
// Callback of dialog 172: Accept (4), Accept all (5), Close (2), the list.
void TABLE_LIBRARIAN(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
