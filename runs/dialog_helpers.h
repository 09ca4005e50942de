// Small helpers for the run's dialogs and captions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace velkaspor {

// The integer in the text of control ID (its first 10 characters, read as
// a Fortran integer field: a blank field is 0); nullopt when the text is no
// integer.
std::optional<int> DLGGETIVALUE(const Dialog& DLG, int ID);

// PREFIX followed by PATH, the path shortened at its start with "..." so
// that the whole is at most LENGTH characters.
std::string LONG_TITLE(std::string_view PREFIX, std::string_view PATH, size_t LENGTH);

}  // namespace velkaspor
