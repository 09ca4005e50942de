// The defaults of a case in the desktop program, and the release of the case
// data before a load or a run.
#pragma once

namespace velkaspor {

// The standard conversion factor of primary yields for doses in Gy.
inline constexpr double STANDARD_CONVERT = 1.0364268652044064E-07;
// The gas constant in J/(K mol).
inline constexpr double DEFAULT_GAS_CONSTANT = 8.314472;

// Puts the case settings, counts and page flags back to their defaults.
// MAXPLOTSTEPS, N_ISOTOPE_YIELDS and N_EQUATIONS are left as they are.
void DEFAULT_VALUES();

// Releases the case arrays and the run's work arrays (CLEANUP) and the
// desktop program's own case arrays. The slot lists, the kept comments, the
// graph data and the comparison results stay. Safe to call at any time.
void CLEANUP_CASE_MODEL();

// Forgets the case entirely, leaving the empty case: beside what
// DEFAULT_VALUES and CLEANUP_CASE_MODEL reset, the slot lists, the kept
// comments, the reader's work area, the settings DEFAULT_VALUES leaves
// (MAXPLOTSTEPS, ...) and the file's date. The last run's graph data and
// comparison results stay, as CLEANUP leaves them, and so does the error
// convention's fault.
void forget_case_model();

}  // namespace velkaspor
