// Taking the fields of the settings pages into the case when a page is left
// (or before a run), and keeping the final time consistent with the start
// time and the irradiation: TEND > TSTART + TTRAIN, the margin being EPS.
#pragma once

#include <optional>

#include "platform/dialog.h"

namespace velkaspor {

// Takes the fields of the page at tab position TAB (Integration Parameters,
// Output Control, Miscellaneous, Irradiation, the Max plotsteps field of
// Graphics Setup; any other page: nothing) into
// CASE_PARAMETERS. A field that must be mended is warned about, its page's
// tab is selected again, it gets the focus and NEWTAB becomes TAB; the
// fields after it are not read. NEWTAB is left alone otherwise.
void SAVEPARAM(int TAB, int& NEWTAB);
// Every command that saves, runs or leaves the case first takes the fields
// of the page in front into it, as leaving the page does (SAVEPARAM through
// its hook). False when the page keeps the user: a field holds a text it
// cannot take (named in one message, the field showing again what it held
// before the typing) or a setting that must be mended. A command that saves
// or runs must not go on then; one that leaves the case goes on, the case
// keeping its last sound value.
bool page_fields_taken();
// The Max plotsteps field (1325) of the Graphics Setup page PAGE, as every
// command reads it: a positive integer stands for itself and a blank field
// for the default number of plot steps (the case then writes no
// MAXPLOTSTEPS line); nullopt for any other text.
std::optional<int> plot_steps_of_field(const Dialog& PAGE);
// Takes that field into MAXPLOTSTEPS and shows the value taken; the case is
// changed when the value is. False, taking nothing, for a text the field
// cannot take.
bool take_plot_steps(Dialog& PAGE);
// A save file named like one of the case's own files (the case, a data file,
// the report, the plot table, the solver messages) would replace it at the
// next run. With SAVE set, such a name is refused with a message box: the
// default NAME.sav takes its place, or, where that is the case itself,
// saving is switched off (check box 1090 of the Output Control page).
void REFUSE_SAVE_FILE_CLASH();
// Moves TEND behind TSTART (field 1027 shows it) and behind the end of the
// irradiation; true when it moved TEND for the irradiation (the caller then
// refreshes the pages).
bool CHECK_TIME();
// True when the pulses, NRR times RADTIME, do not fit into TTRAIN beyond the
// rounding of decimal sums, as a run judges them; false without a pulse count.
bool CHECK_DOSE();

}  // namespace velkaspor
