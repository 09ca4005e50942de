// Lower-casing of case text, the counterpart of CAPS: "A" to "Z" and the
// accented capitals (bytes 192 to 222) become small letters.
#pragma once

#include <string>

namespace velkaspor {

void LOWCASE(std::string& text);

}  // namespace velkaspor
