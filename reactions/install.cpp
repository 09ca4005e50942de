/*
 * Registers the reaction pages' routines by name in the callback table. It then fills the seam and
 * hook pointers that other parts of the program call through, so they reach balance analysis,
 * reaction and expression drawing and font release without naming these functions. It must run
 * before any of those names or hooks is used.
 */
#include "reactions/install.h"

#include "reactions/balance_dialogs.h"
#include "reactions/expression_drawing.h"
#include "reactions/formula_metafile.h"
#include "reactions/reaction_formula.h"
#include "reactions/reaction_page_state.h"
#include "reactions/reactions_editor_dialog.h"
#include "reactions/reactions_librarian.h"
#include "reactions/reactions_page.h"
#include "reactions/text_editors.h"
#include "shell/callback_table.h"
#include "shell/hooks.h"

namespace velkaspor {

void install_reaction_pages() {
    add_routine("REACTIONS_EDITOR", REACTIONS_EDITOR);
    add_routine("REACTION_SETUP", REACTION_SETUP);
    add_routine("REACTION_SPIN", REACTION_SPIN);
    add_routine("PLOTREACTIONS", PLOTREACTIONS);
    add_routine("SAVEFORMULA", SAVEFORMULA);
    add_routine("SCROLL_EXPRESSION", SCROLL_EXPRESSION);
    add_routine("IDENTIFICATION_EDITOR", IDENTIFICATION_EDITOR);
    add_routine("IDENTIFICATION_INIT", IDENTIFICATION_INIT);
    add_routine("BLOCK_COMMENT_EDITOR", BLOCK_COMMENT_EDITOR);
    add_routine("REACTIONS_LIBRARIAN", REACTIONS_LIBRARIAN);
    add_routine("REACTION_WARNING_SETUP", REACTION_WARNING_SETUP);
    add_routine("REACTION_ANALYSIS_SETUP", REACTION_ANALYSIS_SETUP);
    add_routine("BALANCE_HELP_SETUP", BALANCE_HELP_SETUP);
    // The page seam and the shared HOOKS both get BALANCE_ANALYSIS, so either path reaches the
    // same function.
    REACTION_PAGE_SEAMS.LOAD_REACTION_LIBRARY = LOAD_REACTION_LIBRARY;
    REACTION_PAGE_SEAMS.BALANCE_ANALYSIS = BALANCE_ANALYSIS;
    HOOKS.BALANCE_ANALYSIS = BALANCE_ANALYSIS;
    HOOKS.BALANCE_HANDLER = BALANCE_HANDLER;
    REACTION_PAGE_SEAMS.DRAWREACTIONS = DRAWREACTIONS;
    HOOKS.DRAWEXPRESSION = DRAWEXPRESSION;
    // Releasing the fonts resets FORMULA_FONTS to its default value.
    HOOKS.RELEASE_FORMULA_FONTS = [] { REACTION_FORMULA.FORMULA_FONTS = {}; };
    // The formula timer serves several pages; each acts only when shown.
    chain_after(HOOKS.TIMERPROCF, TIMERPROCF);
}

}  // namespace velkaspor
