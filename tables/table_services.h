// What the table imports and the export need of the desktop around them:
// the warning box and the Yes/No query. Tests answer through these members;
// the desktop points them at its message boxes.
#pragma once

#include <functional>
#include <string>

namespace velkaspor {

struct TableServices {
    // The warning box (title "Velkaspor Warning"); a carriage return starts a line.
    std::function<void(const std::string&)> WARN = [](const std::string&) {};
    // Yes/No query with Yes as the default; true for Yes.
    std::function<bool(const std::string&)> ASK_YN = [](const std::string&) { return true; };
};

}  // namespace velkaspor
