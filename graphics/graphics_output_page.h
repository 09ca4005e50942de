// The Graphics Output page (dialog 112): its pane shows the graph of the
// plot command CURRENT_PLOT, redrawn by the graph timer; the scroll bar and
// the zoom trackbar choose the visible x window and "Auto" fits it to the
// data.
#pragma once

#include "platform/dialog.h"
#include "platform/draw_device.h"

namespace velkaspor {

inline constexpr int GRAPHICS_OUTPUT_PAGE = 112;

// Draws the graph into the page's pane DC of WIDTH x HEIGHT device units:
// the pane's background, the page's controls for the command's options,
// then the graph.
void DRAW_GRAPH(DrawDevice& DC, int WIDTH, int HEIGHT);

// The page's x controls at start: the scroll bar 0..1000 showing all of it,
// the zoom trackbar 0..16 at 0.
void GRAPH_START_VALUES();

// The graph timer's routine: draws the page's pane.
void TIMERPROCG();

// "Auto": zoom and scroll so that the data's x range fills the view.
void AUTO_XSCALE();

// Callback of the page's scroll bar 1262, zoom trackbar 1263 and "Auto" 1410.
void GRAPHICS_OUTPUT(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
