// The Miscellaneous page's two lists (page 118): the species whose maximum
// concentration the report gives ("MAXCON(", chosen in the species picker)
// and the heat capacities, one line "HCV(species)=value" per species, added
// and changed in the Heat Capacity Editor (dialog 155).
#pragma once

#include <string>

#include "platform/dialog.h"

namespace velkaspor {

// Work texts kept between calls.
struct MiscListsWork {
    std::string HCV_SPECIES;  // name read from the heat capacity editor, whole
    std::string HCV_VALUE;    // value text read from it
    std::string HCV_CHECKED;  // text the value check read, whole
};
extern MiscListsWork MISC_WORK;

void MISC_EDITOR(Dialog& DLG, int ID, Event KIND);
// The heat capacity editor's own callback: the live check of the value and
// the title that follows the species chosen.
void HCV_DATA(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
