// The Graphics Setup page (dialog 143) as its editors share it: the two
// slot lists it shows, the formula pane with the plot expression last
// chosen, and the selected rows of a list.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"

namespace velkaspor {

inline constexpr int GRAPHICS_SETUP_PAGE = 143;

// Refills list 1063 (the plot expressions) and list 1155 (the data files)
// from the slot lists, keeping the selected row where it can.
void SHOW_SETUP_LISTS(Dialog& page);

// Sets the text of the Graphics Setup formula pane, cut to the width a
// formula pane shows.
void set_graphics_formula(const std::string& text);
// Draws the formula text into pane 1016 of the page.
void draw_graphics_formula();
// The formula timer: draws the pane when the page is the one shown.
void TIMERPROCP();
void start_formula_timer(int ms);


}  // namespace velkaspor
