// Brings the Graphics Setup page's editors and the Curve Setup dialog into
// the desktop program: their routines for the callback table, the page's
// lists in the page refresh, its formula timer. Call before start-up.
#pragma once

namespace velkaspor {

void install_graphics_pages();

}  // namespace velkaspor
