// The graph page's drawing: one complete graph of the plot command
// CURRENT_PLOT (header, titles, frame, axes, curves with legends, markers
// and start arrows, job step marks, comparison results, or the message that
// stands in for a graph) on any drawing device: the screen pane, a printer,
// a metafile. All lengths follow from the size unit SIZE (device units; 40
// on the screen) and the drawing unit w = trunc(SIZE x 0.0254).
#pragma once

#include "platform/draw_device.h"

namespace velkaspor {

// Draws the graph into the rectangle LEFT..RIGHT x TOP..BOTTOM of DC.
// PRINTING leaves out the page number in the corner.
void PLOT_GRAPH(DrawDevice& DC, float SIZE, int LEFT, int BOTTOM, int RIGHT, int TOP, bool PRINTING);

// Marker SHAPE (1..16, repeating) centred on (X, Y); the pen ends on the centre.
void PLOT_MARK(DrawDevice& DC, int X, int Y, int SHAPE);

// An arrow of length SIZE from (X0, Y0) in the direction (DX, DY); nothing
// when the direction is (0, 0).
void ARROW(DrawDevice& DC, int X0, int Y0, float DX, float DY, float SIZE);

}  // namespace velkaspor
