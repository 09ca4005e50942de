// The run's verdict on a reaction list as it stands, for the views that
// must agree with it: the reactions are translated as the case reader
// translates them and weighed as the run weighs them, without changing the
// case in memory.
#pragma once

#include <string>
#include <vector>

namespace velkaspor {

struct SystemBalance {
    int verdict = 0;                    // BALANCED, NOT_BALANCED, or BALANCE_CHECK_FAILED when they do not translate
    std::vector<std::string> massless;  // NOT_BALANCED: the species no positive weighting can include
};

// The verdict on REACTIONS (reaction lines; blank and disabled ones are
// left out, as the run leaves them out).
SystemBalance reaction_system_balance(const std::vector<std::string>& reactions);

}  // namespace velkaspor
