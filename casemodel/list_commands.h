// The list commands of a case: MAXCON(...), PRINTONLY(...),
// PRINTONLY_RP(...), DERIVATIVE(...) and DOSERATEA( to DOSERATEN(. The
// first pass keeps each as the whole line; the second pass takes the names
// out of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkaspor {

// Records the command line LINE whose command word (up to and including its
// first "(", upper case) is CMD. A command given twice sets the error text.
void PARSE_SET(std::string_view cmd, const std::string& line);
// The data group of the block a run reads the list command CMD in (as
// PARSE_SET takes it); GROUP_NONE for a word that is no list command.
int list_command_block(std::string_view cmd);

// The names of a list command (its "!" comment left out), each without
// leading and trailing blanks. A list that SPECLIST refuses (its fault stays
// in the error convention) is still split at its commas, so nothing of it
// is lost. An empty list gives no names.
std::vector<std::string> list_command_items(const std::string& command);

}  // namespace velkaspor
