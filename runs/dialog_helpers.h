// Small helpers for the run's captions.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "shell/number_fields.h"  // DLGGETIVALUE

namespace velkaspor {

// PREFIX followed by PATH, the path shortened at its start with "..." so
// that the whole is at most LENGTH characters.
std::string LONG_TITLE(std::string_view PREFIX, std::string_view PATH, size_t LENGTH);

}  // namespace velkaspor
