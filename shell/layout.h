// The layout of the main window: every control of the main window and of
// the fifteen tab pages placed in pixels from the client size W x H and the
// window font size F (a length n~ given for 8 points is n * F / 8).
#pragma once

namespace velkaspor {

// Lays the main window out for its present size and font (also keeps it at
// least 100 F x (10 F + 550) pixels and the formula panes within their
// pages); then refills the pages unless a case is loading, starts the
// redraw of the page shown and sets the window fonts.
void RESIZE_VELKASPOR();

// The highest a formula pane may be in a client area H pixels high, by
// FormulaPane (the lowest is 72).
int formula_pane_limit(int pane, int H);

}  // namespace velkaspor
