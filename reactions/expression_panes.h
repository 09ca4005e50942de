// The expression panes of the Exchange Equations, Refreshable Parameters
// and Graphics Setup pages: the formula last selected on each page drawn
// by its one-shot formula timer.
#pragma once

namespace velkaspor {

// Page dialogs with an expression pane.
enum ExpressionPage { REFRESHABLES_PAGE = 138, EXCHANGE_PAGE = 142, GRAPHICS_SETUP_PAGE_ID = 143 };

// Formula timers: each draws its page's formula when that page is shown.
void TIMERPROCE();
void TIMERPROCR();

}  // namespace velkaspor
