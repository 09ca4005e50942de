// The page refresh's part for the Isotopes page (dialog 137): Decayprint,
// the nuclear reactions with the initial activity of their mother isotope,
// the isotope yield table and the dose-rate output commands.
#pragma once

namespace velkaspor {

inline constexpr int ISOTOPES_PAGE = 137;

void SHOW_ISOTOPES_PAGE();

}  // namespace velkaspor
