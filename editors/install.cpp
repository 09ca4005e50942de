#include "editors/install.h"

#include "editors/primary_yields.h"
#include "editors/start_concentrations.h"
#include "shell/callback_table.h"

namespace velkaspor {

void install_editors() {
    add_routine("G_VALUES_EDITOR", G_VALUES_EDITOR);
    add_routine("G_VALUES_SETUP", G_VALUES_SETUP);
    add_routine("G_VALUES_LIBRARIAN", G_VALUES_LIBRARIAN);
    add_routine("CONCENTRATIONS_EDITOR", CONCENTRATIONS_EDITOR);
    add_routine("CONCENTRATIONS_EDITOR_CHECK", CONCENTRATIONS_EDITOR_CHECK);
    add_routine("CONCENTRATIONS_LIBRARIAN", CONCENTRATIONS_LIBRARIAN);
}

}  // namespace velkaspor
