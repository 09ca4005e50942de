// Where the graphics routines send their warnings: the desktop passes its
// warning box ("Velkaspor Warning"), tests a recorder. A carriage return in
// a text starts a new line of the box.
#pragma once

#include <functional>
#include <string>

namespace velkaspor {

using WarnSink = std::function<void(const std::string&)>;

}  // namespace velkaspor
