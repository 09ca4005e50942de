// Brings the data-block editors into the desktop program: their routines
// for the callback table. Call before start-up.
#pragma once

namespace velkaspor {

void install_editors();

}  // namespace velkaspor
