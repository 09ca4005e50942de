#include "shell/later_subsystems.h"

namespace velkaspor {

LaterSubsystems LATER;

}  // namespace velkaspor
