// The editors' check that the line they build fits a case line, with the
// warning the user sees when it does not.
#pragma once

#include <initializer_list>
#include <string_view>

#include "casemodel/line_room.h"

namespace velkaspor {

// True when LINE fits a case line; else warns (line_room_refusal) and
// gives false, so that the editor runs again with its fields as typed.
bool line_fits(std::string_view line, std::initializer_list<LineField> fields);

}  // namespace velkaspor
