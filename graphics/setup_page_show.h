// The page refresh's part for the Graphics Setup page (143) and for the
// controls of the Graphics Output page (112) that follow the plot command
// shown.
#pragma once

namespace velkaspor {

// Brings CURRENT_PLOT into the range of the plot commands and shows that
// command (its text, option checks and number), the two slot lists, Max
// plotsteps and the states of the plot buttons; the graph page's x controls
// are shown only for a linear x axis. A command naming items the case no
// longer has is corrected in the case (after PLOT2XY_LIST's own warning),
// and a command left empty by that is removed.
void SHOW_GRAPHICS_PAGES();

}  // namespace velkaspor
