// Results of the decay chains: the isotope tables of the report (doses and
// dose rates from the isotopes, selected dose rates, activities and amounts)
// on an even grid of PRINTS + 1 times from TSTART to TEND, computed in closed
// form from the term lists, and the isotope block of the save file.
//
// With A0_i the start amount of isotope i (start activity / decay constant)
// and N_i(t) its amount, the dose rate of type r is
//   RATE_r(t) = sum_i ISO_DOSE_RATES(r, i) * N_i(t) / A0_i
// and the accumulated dose DOSE_r(t) its integral from TSTART.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// Writes the isotope tables to the report. With SAVE set it also keeps the
// activities at TSTART and at TEND (ISO_RUN_START_ACTIVITY,
// ISO_RUN_END_ACTIVITY) for ISOSAVE. Sets no error.
void ISORESUL();

// Copies the isotope block of the case file (open on the input channel) to
// the save file: activities become the end activities, the dose values of
// the nuclear reactions are scaled by the decay of their mother, and
// isotopes that grew in without an ACTIVITY line get one. Needs ISORESUL of
// the same run.
void ISOSAVE();

// Inserts a blank after every character of SET that is followed by a
// non-blank: "a;b,c, d" with ";," becomes "a; b, c, d".
void SPACING(std::string& str, std::string_view set);

}  // namespace velkaspor
