/*
 * Answers the editors' fit check: an empty refusal from line_room_refusal means the line fits, and
 * any other refusal is shown as a warning.
 */
#include "shell/line_room.h"

#include <string>

#include "shell/messages.h"

namespace velkaspor {

bool line_fits(std::string_view line, std::initializer_list<LineField> fields) {
    const std::string refusal = line_room_refusal(line, fields);
    if (refusal.empty()) return true;
    WARN(refusal);
    return false;
}

}  // namespace velkaspor
