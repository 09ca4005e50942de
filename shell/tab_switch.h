// Tab switching: the fields of the page left are taken into the case, the
// page shown is prepared and its drawing started; F5 redraws it.
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

// What the tab switch keeps of the pages it prepares.
struct TabSwitchState {
    bool TABLE_VIEW_IS_TABLE = true;   // "Show as &table" (1501) of the Tabular Data page
    bool TABLE_VIEW_IS_GRAPH = false;  // its negation
};
extern TabSwitchState TAB_SWITCH;

// Whether the Tabular Data page shows its table as a graph ("Show as &graph",
// 1502, checked). Print, save, the tab switch and the mouse all ask this.
bool table_graph_shown();
// Copies the page's view buttons into TAB_SWITCH.
void note_table_view();

// Callback of the tab control 1011 of the main dialog; callers that select
// a tab themselves call it afterwards. While a run is active or finishing,
// the switch waits for the run's end.
void CHANGETABSUB(Dialog& DLG, int ID, Event KIND);
// Redraws the page shown (graph, table, reaction formulas, report font);
// "Nothing to Refresh" elsewhere.
void REFRESH();

}  // namespace velkaspor
