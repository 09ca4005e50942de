#include "reactions/install.h"

#include "reactions/reactions_editor_dialog.h"
#include "reactions/reactions_page.h"
#include "shell/callback_table.h"
#include "shell/later_subsystems.h"

namespace velkaspor {

void install_reaction_pages() {
    add_routine("REACTIONS_EDITOR", REACTIONS_EDITOR);
    add_routine("REACTION_SETUP", REACTION_SETUP);
    add_routine("REACTION_SPIN", REACTION_SPIN);
    // The formula timer serves several pages; each acts only when shown.
    LATER.TIMERPROCF = [previous = LATER.TIMERPROCF] {
        previous();
        TIMERPROCF();
    };
}

}  // namespace velkaspor
