// The desktop program's own reader of a case file: a first pass that sorts
// every line and stores it, and a second pass that derives and checks what
// the first stored. Faults in single lines go to the log file and are
// counted in READ_ERRORS; reading always goes on with the next line.
#pragma once

namespace velkaspor {

// Reads the case open on the input channel (both passes), reports the
// outcome (a warning box when INTERACTIVE) and refreshes the pages. The
// outcome is left in RUN_ERROR_TEXT, READ_ERRORS and INPUT_ERRORS_SHOWN.
void CHEM_INPUT(bool interactive);

// The second pass; called by CHEM_INPUT once every block has been read.
void REZO_DUZOV_UDOR2(bool interactive);

}  // namespace velkaspor
