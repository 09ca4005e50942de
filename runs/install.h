// Brings the runs into the desktop program: the Analyze routine for the
// callback table and the engine's services. Call before start-up.
#pragma once

namespace velkaspor {

void install_runs();

}  // namespace velkaspor
