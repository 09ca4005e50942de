// The maximum concentrations of the species named in MAXCON(: the largest
// stored plot value of each, refined by the parabola through it and its
// neighbours.
#pragma once

#include <array>

namespace velkaspor {

// Writes the maximum-concentration section; on a failure of MAXTRI it stops
// with RUN_ERROR_TEXT set.
void MAXICONC();

// The maximum of the parabola y = A x^2 + B x + C0 through (X(i), Y(i)) when
// its vertex lies strictly inside the window and beats every sample;
// otherwise the largest sample (the first one on ties). X must increase
// strictly, else "UNEXPECTED ERROR IN SUBROUTINE MAXTRI" and XMAX, YMAX are
// left unchanged.
void MAXTRI(const std::array<double, 3>& x, const std::array<double, 3>& y, double& xmax,
            double& ymax);

}  // namespace velkaspor
