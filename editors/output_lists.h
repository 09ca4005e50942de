// The Output Control page's three lists (page 117): the species with
// derivative tables, the species printed and the refreshable parameters
// printed, chosen in the species picker (dialog 132) and removed without a
// query. A print count of -1 means "all", 0 "none".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/list_page.h"

namespace velkaspor {

// The species picker "List of species" (dialog 132): shows `entries` under
// `title`, runs modally and gives the texts of the entries chosen, in list
// order; nullopt when it was not closed with OK.
std::optional<std::vector<std::string>> pick_entries(const std::vector<std::string>& entries, std::string_view title);
// The species of the reaction system, 1..N_SPECIES, trailing blanks dropped.
std::vector<std::string> species_names();
// Appends each of `picked` that the block does not hold yet (compared as
// blank-padded texts); a count below 0 counts as an empty block once
// there is an entry to append.
void append_distinct(LineBlock block, const std::vector<std::string>& picked);

void OUTPUTCONTROL(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
