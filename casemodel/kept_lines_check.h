// The check after a load that the case, written back as a save would write
// it, still holds what the file held: the user's text (every comment, the
// identification) and the lines the case keeps whole (reactions,
// concentrations, yields, plot expressions, comparisons, constants...).
// Settings, flags and list commands are the reader's to name when it leaves
// one out (their lines come back in the writer's form, or not at all at
// their defaults); their comments are checked here.
#pragma once

#include <string>
#include <vector>

namespace velkaspor {

// Compares LINES (the file as read) with the writer's lines of the case now
// loaded; each part that would not come back and that the reader has not
// named yet is logged, named among what a save drops, and marks the case
// changed.
void check_lines_kept(const std::vector<std::string>& lines);

}  // namespace velkaspor
