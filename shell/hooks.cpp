/*
 * Defines the shared hook table and decides when case data may be read.
 */
#include "shell/hooks.h"

#include "casemodel/case_flags.h"
#include "engine/ui_services.h"

namespace velkaspor {

ShellHooks HOOKS;

bool case_data_busy() { return RUN_ACTIVE || HOOKS.RUN_FINISHING() || CASE_FLAGS.CASE_LOADING; }

}  // namespace velkaspor
