// The refresh of the tab pages: every page and the header fields of the
// main window are refilled from the case data in one pass, and the fields
// of the single settings are read back. The refresh also brings a few
// settings of the case into their normal form (pulses, prints, the gas
// constant, the standard conversion factor, the letter case of exchange
// equations, at least one identification line); that never marks the case
// as modified.
#pragma once

namespace velkaspor {

// Refills every page and the main window's header from the case data and
// schedules the redraw of the page shown. Reads no page field apart from
// those the page routines restore; call GET_PARAMETERS first to keep edits.
// Interface thread, only while no run's worker is computing.
void SHOW_PARAMETERS();
// Reads the fields of the single settings back into the case data (the case
// writer calls it before writing). Fields that do not read leave their
// settings, except the first and the largest step, which become 0.
void GET_PARAMETERS();

}  // namespace velkaspor
