// Storing one collected list (LIST_BUFFER 1 to N) in the case array of its
// key: whole lines for most keys, by number for the nuclear reactions,
// split into parts for the symbolic constants and refreshable parameters.
#pragma once

#include <string_view>

namespace velkaspor {

// Stores the list; false (nothing stored) when KEY is not a list key.
bool store_list(std::string_view key, int n);

}  // namespace velkaspor
