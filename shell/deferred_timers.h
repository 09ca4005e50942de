// Drawing that follows an event, deferred to one-shot timers: a callback
// starts the timer of its pane and the routine draws a moment later, once
// the controls are updated. Restarting a pending timer replaces it, so a
// burst of events gives one drawing. Also the layout request.
#pragma once

namespace velkaspor {

// Drawing panes with a redraw timer of their own, by the page that holds them.
enum class RedrawPane { Reactions, Graph, Table, Exchange, PlotExpression, Refreshables };
// Starts (or restarts) the redraw timer of PANE with a delay of MS milliseconds.
void start_redraw(RedrawPane pane, int MS);
// Makes a window-system repaint of a drawing pane whose size changed start
// its redraw timer (the pane keeps its picture otherwise). Once the pages exist.
void install_pane_paint_hooks();

// Makes the drawings of the panes wait while a run replaces the case data
// they read: a pane's routine that comes due then is put off until the run
// has ended. Once every subsystem has filled its drawing hooks.
void gate_drawings_on_run();

// Asks for a new layout of the main window: several requests within 10 ms
// give one layout (RESIZE_TIMER).
void RESIZING();
// The layout timer's routine: lays the window out and repaints it.
void RESIZE_TIMER();

}  // namespace velkaspor
