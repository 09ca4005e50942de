// Taking the fields of the settings pages into the case when a page is left
// (or before a run), and keeping the final time consistent with the start
// time and the irradiation: TEND > TSTART + TTRAIN, the margin being EPS.
#pragma once

namespace velkaspor {

// Takes the fields of the page at tab position TAB (Integration Parameters,
// Output Control, Miscellaneous, Irradiation; any other page: nothing) into
// CASE_PARAMETERS. A field that must be mended is warned about, its page's
// tab is selected again, it gets the focus and NEWTAB becomes TAB; the
// fields after it are not read. NEWTAB is left alone otherwise.
void SAVEPARAM(int TAB, int& NEWTAB);
// Moves TEND behind TSTART (field 1027 shows it) and behind the end of the
// irradiation; true when it moved TEND for the irradiation (the caller then
// refreshes the pages).
bool CHECK_TIME();
// True when the pulses, NRR times RADTIME, do not fit into TTRAIN; false
// without a pulse count.
bool CHECK_DOSE();

}  // namespace velkaspor
