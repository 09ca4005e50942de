// Brings the Reaction System page, the reactions editor and the editors of
// the identification and block comments into the desktop program: their
// routines for the callback table and their part of the formula timer. Call
// before start-up.
#pragma once

namespace velkaspor {

void install_reaction_pages();

}  // namespace velkaspor
