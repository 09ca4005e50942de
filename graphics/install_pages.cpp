#include "graphics/install_pages.h"

#include "graphics/curve_setup.h"
#include "graphics/data_files_page.h"
#include "graphics/plot_expression_editor.h"
#include "graphics/setup_page.h"
#include "shell/callback_table.h"
#include "shell/later_subsystems.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int COLOURS_BUTTON = 1537;

// Until the Graphic Details dialog is built, its routine opens the Curve
// Setup dialog for the "Colours and lines" buttons and does nothing else.
void colours_only(Dialog&, int ID, Event KIND) {
    if (ID == COLOURS_BUTTON && KIND == Event::Click) RUN_CURVE_SETUP();
}

}  // namespace

void install_graphics_pages() {
    add_routine("PLOTEXPRESSION_EDITOR", PLOTEXPRESSION_EDITOR);
    add_routine("PLOTEXPRESSION_SPIN", PLOTEXPRESSION_SPIN);
    add_routine("DATAFILES", DATAFILES);
    add_routine("DATAFILES_HANDLER", DATAFILES_HANDLER);
    add_routine("CURVE_SETUP", CURVE_SETUP);
    if (find_routine("GRAPHIC_DETAILS") == nullptr) add_routine("GRAPHIC_DETAILS", colours_only);
    LATER.TIMERPROCP = TIMERPROCP;
    // The page's two slot lists are part of the page refresh.
    LATER.SHOW_PARAMETERS = [previous = LATER.SHOW_PARAMETERS] {
        previous();
        if (DLG(GRAPHICS_SETUP_PAGE).is_created()) SHOW_SETUP_LISTS(DLG(GRAPHICS_SETUP_PAGE));
    };
}

}  // namespace velkaspor
