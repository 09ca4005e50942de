/*
 * Builds the refusal message for an editor line too long to fit a case line.
 */
#include "casemodel/line_room.h"

#include "casedata/fixed_text.h"

namespace velkaspor {

std::string line_room_refusal(std::string_view line, std::initializer_list<LineField> fields) {
    // Trailing blanks do not count; an all-blank line gives npos + 1, which wraps to 0.
    const std::string_view used = line.substr(0, line.find_last_not_of(' ') + 1);
    if (static_cast<int>(used.size()) <= LINE_LENGTH) return {};
    std::string_view name = "line";
    size_t longest = 0;
    // Ties keep the earlier field; with only empty fields the message names the line.
    for (const LineField& f : fields)
        if (f.text.size() > longest) {
            longest = f.text.size();
            name = f.name;
        }
    const std::string field(name);
    return "The " + field + " is too long: the line it makes would be " + std::to_string(used.size()) +
           " characters, and a case line holds " + std::to_string(LINE_LENGTH) + "\rPlease shorten the " + field;
}

}  // namespace velkaspor
