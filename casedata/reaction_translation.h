// The reaction system: reading the "$CHEMICA" block and translating its
// lines ("RE12:OH[-]+H[+]=H2O;A=1.4E11") into the species list, the net
// stoichiometry ICHEMA, the kinetic terms IETERM, REACTANT_INDEX,
// REACTION_ID and the rate data of every reaction.
//
// A kinetic term (IETERM(1..5, x)) = (receiving species p, signed
// coefficient c, reaction r, first reactant a, second reactant b or 0) adds
//   dC(p)/dt += c * k(r) * C(a) * C(b)      (C(b) = 1 when b = 0).
// Rate items: A= a number, TABLE (the reaction's rate table) or <name (a
// refreshable parameter); B= the temperature exponent, EA= the activation
// energy (k = A * T^B * exp(-EA / (R T))), Q= the heat of reaction.
#pragma once

namespace velkaspor {

// Reads the reactions block into REACTION_LINES, then translates it
// (CHEMTRAN) and checks charge (CHARGE) and balance (CHKBAL, which sets
// SYSTEM_BALANCED). N_REACTIONS becomes the number of reaction lines read.
void DATACHEM();

// Translates REACTION_LINES(1..N_REACTIONS) (blanks removed). Also called
// by the user interface's case reader, which then runs CHARGE and CHKBAL.
// Stops at the first fault with the message, the whole line and the column.
void CHEMTRAN();

// Resize SPECIES_NAMES to 0:N, ICHEMA to (1:N_REACTIONS, 1:N) and IETERM to
// (1:5, 1:N), keeping the entries both shapes have; SPECIES_NAMES is
// created holding "TIME" at 0, the others with no column.
void R_RNA(int n);
void R_ICHEMA(int n);
void R_IETERM(int n);

}  // namespace velkaspor
