// Brings the Graphics Setup page's editors, the Curve Setup dialog and the
// Graphics Output page into the desktop program: their routines for the
// callback table, the two pages' part of the page refresh, the formula and
// graph timers. Call before start-up.
#pragma once

namespace velkaspor {

void install_graphics_pages();

}  // namespace velkaspor
