#include "tables/install.h"

#include "shell/callback_table.h"
#include "shell/command_handler.h"
#include "shell/hooks.h"
#include "tables/table_graph.h"
#include "tables/tables_page.h"

namespace velkaspor {

void install_tables_pages() {
    add_routine("TABLE_EDITOR", TABLE_EDITOR);
    // The keyboard's Alt+G calls the page routine itself.
    add_routine("TABLE_EDITOR_SUB", TABLE_EDITOR_SUB);
    add_routine("TABLE_ADDER", TABLE_ADDER);
    add_routine("ADDTABLE", ADDTABLE);
    HOOKS.SHOW_TABULAR_PAGE = SHOW_TABULAR_PAGE;
    HOOKS.TIMERPROCA = DRAW_TABLE;
    COMMAND_SEAMS.PLOT_TABLE = [](DrawDevice& dc, float size, int left, int bottom, int right, int top, bool) {
        PLOT_TABLE(dc, size, left, bottom, right, top);
    };
    chain_after(HOOKS.START_VALUES, TABLES_PAGE_START);
}

}  // namespace velkaspor
