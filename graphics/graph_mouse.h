// Mouse actions on the graph of the Graphics Output page and on the table
// graph of the Tabular Data page: the x and y values under the pointer, a
// range of the x axis marked with the left button to zoom into, and, once
// zoomed, a drag of the view sideways. Only the page's view controls (zoom
// trackbar 1263, scroll bar 1262) change; the pane's timer redraws.
#pragma once

#include <string>

#include "platform/message_loop.h"

namespace velkaspor {

// The state of the mouse on a graph (interface thread only).
struct MouseActions {
    enum State { Idle = 0, Ready = 1, Marking = 2, Armed = 3, Panning = 4 };
    int MOUSE_ACTION_STATE = Idle;
    // The pan start: the view start and the press that began panning.
    int PAN_SCROLL = 0;
    int PAN_X = 0;
    int PAN_Y = 0;
};
extern MouseActions MOUSE_ACTIONS;

// Looks at one mouse message of the graph page or of the table page shown as
// a graph; never finishes it. The zoom marks are ZOOM_SELECTION of the graph
// view state.
void CHECKMOUSEACTION(const Message& M);

// The read-out under pane position (X, Y) of the graph last drawn: the x text
// (15 characters, left-adjusted) and the y text. TABLE: the table graph's
// y axis.
void mouse_readout(int X, int Y, bool TABLE, std::string& XTEXT, std::string& YTEXT);

// Lets the panes of both pages see the pointer moving without a button.
void track_graph_mouse();

}  // namespace velkaspor
