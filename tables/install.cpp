#include "tables/install.h"

#include "shell/callback_table.h"
#include "shell/command_handler.h"
#include "shell/hooks.h"
#include "tables/table_change.h"
#include "tables/table_editor.h"
#include "tables/table_graph.h"
#include "tables/table_librarian.h"
#include "tables/tables_page.h"

namespace velkaspor {

void install_tables_pages() {
    add_routine("TABLE_EDITOR", TABLE_EDITOR);
    // The keyboard's Alt+G calls the page routine itself.
    add_routine("TABLE_EDITOR_SUB", TABLE_EDITOR_SUB);
    add_routine("TABLE_ADDER", TABLE_ADDER);
    add_routine("ADDTABLE", ADDTABLE);
    add_routine("TABLE_BUILDER", TABLE_BUILDER);
    // The keys and mouse of the table editor's list reach its work directly.
    add_routine("TABLE_BUILDER_SUB", TABLE_BUILDER_SUB);
    add_routine("TABLE_LIBRARIAN", TABLE_LIBRARIAN);
    add_routine("TABLE_CHANGE", TABLE_CHANGE);
    TABLES_SEAMS.OPEN_TABLE_LIBRARIAN = OPEN_TABLE_LIBRARIAN;
    TABLES_SEAMS.CHANGE_TABLE_TYPE = OPEN_CHANGE_TYPE;
    HOOKS.SHOW_TABULAR_PAGE = SHOW_TABULAR_PAGE;
    HOOKS.TIMERPROCA = DRAW_TABLE;
    COMMAND_SEAMS.PLOT_TABLE = PLOT_TABLE;
    TABLES_SEAMS.AUTO_XSCALE_TABLE = AUTO_XSCALE_TABLE;
    chain_after(HOOKS.START_VALUES, TABLES_PAGE_START);
}

}  // namespace velkaspor
