// The letter case in which a nuclear-reaction line is kept and written:
// "NR1:U238=TH234;k=4.9E-18" - the label and the rate values in capitals,
// the rate keyword in small letters, the isotope names as given.
#pragma once

#include <string>

namespace velkaspor {

std::string RENFIX(const std::string& line);

}  // namespace velkaspor
