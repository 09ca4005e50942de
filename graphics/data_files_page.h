// The data files of the Graphics Setup page: list 1155 with "Find new file"
// and "Drop file", and the modal Datafile Handler (dialog 161) where a file
// is chosen, checked, loaded and previewed.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace velkaspor {

// Callback of list 1155 (selection change, double click: edit) and of the
// buttons 1040 (add) and 1041 (drop).
void DATAFILES(Dialog& DLG, int ID, Event KIND);
// Callback of dialog 161: its opening, the number spin 1227 and "Find file".
void DATAFILES_HANDLER(Dialog& DLG, int ID, Event KIND);
// Shows the rows of the data file just loaded in the preview 1226 of DLG:
// the first 50 rows, then a separator row and the last ten.
void SHOW_DF(Dialog& DLG, const std::string& HEADER, int NCOLS, int NROWS);

}  // namespace velkaspor
