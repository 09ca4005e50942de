#include "shell/hooks.h"

namespace velkaspor {

ShellHooks HOOKS;

}  // namespace velkaspor
