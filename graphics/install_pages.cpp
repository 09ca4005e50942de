#include "graphics/install_pages.h"

#include "graphics/curve_setup.h"
#include "graphics/data_files_page.h"
#include "graphics/graph_drawing.h"
#include "graphics/graph_mouse.h"
#include "graphics/graphic_details.h"
#include "graphics/graphics_output_page.h"
#include "graphics/plot_expression_editor.h"
#include "graphics/setup_page.h"
#include "graphics/setup_page_show.h"
#include "graphics/ssd_setup.h"
#include "shell/callback_table.h"
#include "shell/command_handler.h"
#include "shell/hooks.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int SCROLL_BAR = 1262, ZOOM_BAR = 1263, AUTO_BUTTON = 1410;

}  // namespace

void install_graphics_pages() {
    add_routine("PLOTEXPRESSION_EDITOR", PLOTEXPRESSION_EDITOR);
    add_routine("PLOTEXPRESSION_SPIN", PLOTEXPRESSION_SPIN);
    add_routine("DATAFILES", DATAFILES);
    add_routine("DATAFILES_HANDLER", DATAFILES_HANDLER);
    add_routine("CURVE_SETUP", CURVE_SETUP);
    add_routine("GRAPHIC_DETAILS", GRAPHIC_DETAILS);
    add_routine("SSD_EDITOR", SSD_EDITOR);
    add_routine("SSD_SETUP", SSD_SETUP);
    HOOKS.TIMERPROCP = TIMERPROCP;
    HOOKS.TIMERPROCG = TIMERPROCG;
    // The mouse reads values off the graph and the table graph and zooms them.
    HOOKS.CHECKMOUSEACTION = CHECKMOUSEACTION;
    chain_after(HOOKS.START_VALUES, track_graph_mouse);
    chain_after(HOOKS.START_VALUES, GRAPH_START_VALUES);
    // Print and Save Result draw the graph through the same routine as the
    // page, laid out for paper whether it goes to a printer or a metafile.
    COMMAND_SEAMS.PLOT_GRAPH = [](DrawDevice& dc, float scale, int left, int bottom, int right, int top, bool) {
        PLOT_GRAPH(dc, scale, left, bottom, right, top, true);
    };
    // The graph page's scroll bar, zoom and Auto come to the generic handler;
    // it passes them on to the page.
    if (const Callback* apply = find_routine("VELKASPORAPPLY"))
        add_routine("VELKASPORAPPLY", [previous = *apply](Dialog& D, int ID, Event KIND) {
            const bool graph_control = ID == SCROLL_BAR || ID == ZOOM_BAR || ID == AUTO_BUTTON;
            if (D.id() == GRAPHICS_OUTPUT_PAGE && graph_control) GRAPHICS_OUTPUT(D, ID, KIND);
            else previous(D, ID, KIND);
        });
    HOOKS.SHOW_GRAPHICS_PAGES = SHOW_GRAPHICS_PAGES;
}

}  // namespace velkaspor
