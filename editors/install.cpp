/*
 * Registers each editor and librarian callback under its name with add_routine, and points the
 * isotope-page and timer hooks at this program's handlers. It also adds the symbolic and exchange
 * steps to the shared formula timer hook. Nothing is opened or drawn here; the editors act only
 * when the shell calls these names and hooks.
 */
#include "editors/install.h"

#include "editors/exchange_equations.h"
#include "editors/isotopes_page.h"
#include "editors/isotopes_page_show.h"
#include "editors/misc_lists.h"
#include "editors/output_lists.h"
#include "editors/primary_yields.h"
#include "editors/refreshable_parameters.h"
#include "editors/start_concentrations.h"
#include "editors/symbolic_constants.h"
#include "shell/callback_table.h"
#include "shell/hooks.h"

namespace velkaspor {

void install_editors() {
    add_routine("G_VALUES_EDITOR", G_VALUES_EDITOR);
    add_routine("G_VALUES_SETUP", G_VALUES_SETUP);
    add_routine("G_VALUES_LIBRARIAN", G_VALUES_LIBRARIAN);
    add_routine("CONCENTRATIONS_EDITOR", CONCENTRATIONS_EDITOR);
    add_routine("CONCENTRATIONS_EDITOR_CHECK", CONCENTRATIONS_EDITOR_CHECK);
    add_routine("CONCENTRATIONS_LIBRARIAN", CONCENTRATIONS_LIBRARIAN);
    add_routine("REFRESHABLE_EDITOR", REFRESHABLE_EDITOR);
    add_routine("REFRESHABLE_LIBRARIAN", REFRESHABLE_LIBRARIAN);
    add_routine("SYMBCONST_EDITOR", SYMBCONST_EDITOR);
    add_routine("SYMBCONST_LIBRARIAN", SYMBCONST_LIBRARIAN);
    add_routine("EXCHANGE_EDITOR", EXCHANGE_EDITOR);
    add_routine("EXCHANGE_LIBRARIAN", EXCHANGE_LIBRARIAN);
    add_routine("OUTPUTCONTROL", OUTPUTCONTROL);
    add_routine("ISOTOPES_EDITOR", ISOTOPES_EDITOR);
    add_routine("ISOTOPES_LIBRARIAN", ISOTOPES_LIBRARIAN);
    add_routine("REN_SETUP", REN_SETUP);
    add_routine("GIS_SETUP", GIS_SETUP);
    add_routine("MISC_EDITOR", MISC_EDITOR);
    add_routine("HCV_DATA", HCV_DATA);
    // These hook slots are assigned, replacing whatever they held. TIMERPROCF below is instead
    // extended through chain_after.
    HOOKS.SHOW_ISOTOPES_PAGE = SHOW_ISOTOPES_PAGE;
    HOOKS.TIMERPROCR = TIMERPROCR;
    HOOKS.TIMERPROCE = TIMERPROCE;
    // The formula timer serves several pages; each acts only when shown.
    chain_after(HOOKS.TIMERPROCF, [] {
        symbolic_timer();
        exchange_timer();
    });
}

}  // namespace velkaspor
