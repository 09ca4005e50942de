// The reactions librarian: reaction lines of a library file (a standard
// file, a case file or any text in case-file syntax) listed in the modeless
// dialog 121 and merged into the reaction list, each under its own number
// when that is free, else under a free number.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"

namespace velkaspor {

enum ReactionsLibrarianControl {
    REACTIONS_LIBRARIAN_DIALOG = 121,
    LIBRARY_FILE_FIELD = 1098,
    LIBRARY_LIST = 1097,
    LIBRARY_ACCEPT = 4,
    LIBRARY_ACCEPT_ALL = 5,
    LIBRARY_RENUMBERING = 1100,
    LIBRARY_CLOSE = 2,
};

// Reaction numbers a library line may carry: the list holds one slot per
// number, so a larger one would ask for a list of that size.
inline constexpr int MAX_LIBRARY_REACTION_NUMBER = 99999;

// "Add from file" of the Reaction System page: chooses a file, lists its
// reaction lines (marked "*" when the number is taken) and shows the
// librarian.
void LOAD_REACTION_LIBRARY();
// Callback of the librarian's buttons and list (and of the selection of the
// primary yields librarian's list, which enables its own Accept).
void REACTIONS_LIBRARIAN(Dialog& DLG, int ID, Event KIND);
// Stores TEXT as reaction NUMBER when NUMBER > 0 and its slot is blank,
// otherwise under the lowest free number; returns the number used.
int INSERT_REACTION(int NUMBER, const std::string& TEXT);

// The entries of a library file's lines as the librarian lists them: the
// reaction lines, left-adjusted, "*" in front when the number is taken.
std::vector<std::string> library_entries(const std::vector<std::string>& lines);

}  // namespace velkaspor
