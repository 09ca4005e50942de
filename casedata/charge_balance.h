// Checks on the translated reaction system and the ionic-strength parameters.
//
// Charge: every reaction must conserve the charge written in square brackets
// inside species names ("OH[-]", "Fe[+++]"; a group of digits is a label).
// Mass: the system is balanced when every species can be given a weight
// m(j) > 0 that no reaction changes: sum_j ICHEMA(r, j) m(j) = 0 for all r.
#pragma once

#include <vector>

#include "casedata/stoichiometry.h"

namespace velkaspor {

// Result codes of CHKBAL.
inline constexpr int BALANCED = 0;
inline constexpr int NOT_BALANCED = 1;
inline constexpr int BALANCE_CHECK_FAILED = 2;  // the table does not cover the system, or the solver failed

// Checks REACTION_LINES(1..N_REACTIONS) in order; the first reaction whose
// charges do not add up sets "ELECTRO NEUTRALITY VIOLATED OR BAD SYNTAX IN
// REACTION:" with the line. Changes nothing else.
void CHARGE();

// Decides whether the NREAC x NSPEC stoichiometry TABLE (rows reactions,
// columns species, e.g. ICHEMA) admits positive species weights, exactly
// (a linear programme solved in rational arithmetic). RESULT: BALANCED,
// NOT_BALANCED or BALANCE_CHECK_FAILED. Reads nothing else and changes
// nothing else.
void CHKBAL(int nreac, int nspec, const Stoichiometry& table, int& result);

// The species (1..NSPEC) that every weighting left unchanged by all NREAC
// reactions of TABLE gives the weight 0: those that keep a system from
// balancing. Empty for a balanced system, and when the solver fails.
// Decided exactly, as CHKBAL decides.
std::vector<int> MASSLESS_SPECIES(int nreac, int nspec, const Stoichiometry& table);

// Names the last three refreshable parameters "ION", "SIGMACi" and
// "SIGMAMiCi" and stores their definitions over the reaction species:
// the ionic strength (sum z^2 c)/2, the sum of the concentrations and the
// sum of MM<name>*<name>. "H2O" is left out. Without charged species:
// "NO CHARGED SPECIES FOUND".
void IONICAUX();

}  // namespace velkaspor
