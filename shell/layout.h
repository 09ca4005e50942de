// The layout of the main window: its header rows, the tab control, the
// toolbar and the status bar placed in pixels from the client size W x H and
// the window font size F (a length n~ given for 8 points is n * F / 8); the
// fifteen tab pages fill the tab control's page area (shell/page_layout.h).
#pragma once

namespace velkaspor {

// What the layout keeps between its runs.
struct LayoutState {
    // A layout during a run refreshed no page; the run's end refreshes them.
    bool REFRESH_SKIPPED = false;
    int REFRESH_TIMER = 0;  // stored id of the wait for the run's end
};
extern LayoutState LAYOUT_STATE;

// Lays the main window out for its present size and font: keeps it at least
// 100 F x (10 F + 550) pixels and large enough for every page's template,
// but never larger than the screen's room (the pages scroll in less), places
// its controls and the pages; then refills the pages unless a case is
// loading or a run is active (which then refills them at its end), starts
// the redraw of the page shown and sets the window fonts.
void RESIZE_VELKASPOR();

}  // namespace velkaspor
