// Brings the Tabular Data page into the desktop program: its routines for
// the callback table, its part of the page refresh and its start values.
// Call before start-up.
#pragma once

namespace velkaspor {

void install_tables_pages();

}  // namespace velkaspor
