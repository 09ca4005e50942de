// The table graph of the Tabular Data page: the chosen table's entries as
// marked points joined by straight lines, over the x window that the page's
// scroll bar and zoom choose, with the first values on a left y axis and a
// three-column table's second values on a right one.
#pragma once

#include "platform/draw_device.h"

namespace velkaspor {

// Draws the graph of SELECTED_TABLE into the box LEFT..RIGHT x TOP..BOTTOM
// of DC, SIZE device units per centimetre; writes the visible x limits
// into 1267 and 1266 of the page.
void PLOT_TABLE(DrawDevice& DC, float SIZE, int LEFT, int BOTTOM, int RIGHT, int TOP);
// The redraw timer's routine: the graph into the page's pane 1023.
void DRAW_TABLE();

}  // namespace velkaspor
