// The reaction list RE_LIST as the editors change it: slot n holds the line
// of reaction n ("Re12:A+B=C;A=1E10!note", "!Re12:..." when disabled) or is
// blank, a free number. The number in a line always equals its slot.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// Grows RE_LIST to NEWCAP slots, keeping the lines.
void REALLOCATE_RE_LIST(int NEWCAP);
// Builds FREE_NUMBERS from RE_LIST, doubling a full list first.
void build_reaction_free_numbers();
void release_reaction_free_numbers();

// The row of reaction N in the list box: the used slots 1 to N.
int reaction_row(int n);

// The reaction number of a list entry or slot line (after "Re", or "!Re"
// for a disabled one, up to the first ":"); 0 when it has none, or one
// outside the list.
int entry_number(std::string_view entry);

// The slot of reaction N under the number K: "Re", K, then the line from
// its first ":" on; a disabled line keeps its leading "!".
std::string renumbered_line(std::string_view line, int k);

// Makes room for a reaction before reaction N (1 to the capacity): the free
// slot N-1 when there is one, else the reactions from N up to the next free
// number move up by one (the list doubles while none is free). Returns the
// number the new reaction is to get.
// MOVED_TO, when given, receives the last number whose reaction moved up
// (N - 1 when none moved).
int open_slot_before(int n, int* moved_to = nullptr);

// The reaction a rate-table header names ("TABLE TEMP RE12" in any letter
// case, blanks aside); 0 for a table of another kind.
int rate_table_reaction(std::string_view header);
// The header with the reaction number replaced by K, the rest as written.
std::string renumbered_rate_table_header(std::string_view header, int k);
// Reactions FROM to TO have moved up by one number: their rate tables
// follow them.
void follow_moved_reactions(int from, int to);

// Enables the disabled reaction N again (its leading "!" removed).
void restore_reaction(int n);

}  // namespace velkaspor
