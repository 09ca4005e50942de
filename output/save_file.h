// The save file: the end state of a run as text that can be pasted into a
// case file (comment lines beginning with "*" and CON(name)= assignments),
// and that a job reads back to start its next step from.
#pragma once

namespace velkaspor {

// Writes the save file on the save channel (opened and closed by the run
// sequence): the key numbers of the run, the concentration of every species
// at TEND (and the temperature when it is integrated), and with isotopes the
// isotope block carried to TEND (ISOSAVE). Reports no error.
void ENDSAV();

}  // namespace velkaspor
