// The species the case as it stands names, as a run reads them, and the
// warning an editor gives when a line it stores is for another species: the
// line is kept, since a reaction added later may name the species, but every
// analysis refuses it until then.
#pragma once

#include <set>
#include <string>

namespace velkaspor {

// The species that the enabled reactions of the case name: what a heat
// capacity may be given for.
std::set<std::string> reaction_species();

// The reaction species and those of the exchange equations: what a start
// concentration or a primary yield may be given for.
std::set<std::string> case_species();

// Warns, with the analysis's own FAULT ("CON-VALUE ERROR: UNKNOWN SPECIES:"),
// when SPECIES (blanks removed; letter case counts) is not in KNOWN; WHAT
// names the line the analysis would refuse ("concentration").
void warn_unknown_species(const std::string& species, const std::set<std::string>& known,
                          const std::string& fault, const std::string& what);

// The warning of an unknown species: FAULT, the name (blanks removed) and,
// on a line of its own, WHY it matters.
void tell_unknown_species(const std::string& species, const std::string& fault, const std::string& why);

}  // namespace velkaspor
