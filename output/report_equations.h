// The differential equation system of the report, as readable text:
//   D(A)/DT = - K1*A*B + 2*K3*C + G(A)*DOSERATE
// one equation per chemical species, the "=" aligned, wrapped at LINELE.
#pragma once

namespace velkaspor {

// Writes the equation section. Sets "STRINGS TOO LONG IN PRDIFFEQ" and
// returns when a piece cannot be placed in a line of LINELE characters.
void PRDIFFEQ();

}  // namespace velkaspor
