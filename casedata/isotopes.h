// Isotopes and nuclear reactions: the set-up of the decay chains from the
// isotope block and their exact solution as sums of exponential terms.
//
// The amount of isotope i (activity / decay constant) is the inverse Laplace
// transform of its term list (see casedata/isotope_types.h), with t = 0 at
// the moment the start activities hold. The long-double kernels behind the
// list algebra and the evaluation are in casedata/term_list_math.h.
#pragma once

#include <array>
#include <string>

#include "casedata/farray.h"
#include "casedata/isotope_types.h"

namespace velkaspor {

// Counts the lines of the isotope block before its arrays are allocated;
// rewinds the case file.
void PRESCANN();

// Parses one nuclear reaction specifier: the decay constant (RATE) and the
// dose parameters DA, DB, DG, DN (PARAMS, 1..4 as A, B, G, N). A specifier
// without "K=" is refused like any other bad one.
void ISOPAR(const std::string& text, double& rate, std::array<double, 4>& params);

// Allocates and fills ISO_START_ACTIVITY; checks that every radiating isotope
// has a start activity.
void STOREACT();

// Builds the source and decay lists, the decay constants, N_DISTINCT_LAMBDAS,
// MAX_TERM_DEGREE and empty term lists; refuses start activities of stable
// isotopes.
void ISOSETUP();

// Fills every isotope's term list; refuses circular definitions.
void ISOGRAPH();

// LIST := the expansion of (A0 + LIST(s)) / (s + lambda of isotope ISO).
void LAPLACE(double a0, int iso, TermList& list);

// Sum and scalar multiple of term lists.
TermList MMM_mp_ADD_LD(const TermList& a, const TermList& b);
TermList MMM_mp_SM_LD(double s, const TermList& l);

// RATIO(1..N_ISOTOPES) := the decay ratio of every isotope at time T (the
// time since the start activities hold): its amount at T over its amount at
// the start, 0 for an isotope without a start activity. Never fails.
void ISORATIO(double t, FArray<double>& ratio);

}  // namespace velkaspor
