// The three ionic-strength parameters that "IONIC" adds as the last
// refreshable parameters:
//   ION       = (sum z^2 * c) / 2 over the charged species,
//   SIGMACi   = sum c,
//   SIGMAMiCi = sum MM<name> * c,
// each over the reaction species except water. z counts the "+" (else the
// "-") characters of the name.
#include <algorithm>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/charge_balance.h"
#include "casedata/store.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

constexpr int IONIC_SLOTS = 3;

// Square of the charge written in a species name.
int squared_charge(const std::string& name) {
    const int plus = NCHAR(name, '+');
    const int z = plus > 0 ? plus : NCHAR(name, '-');
    return z * z;
}

void append_term(std::string& sum, const std::string& term) {
    if (!sum.empty()) sum += '+';
    sum += term;
}

}  // namespace

void IONICAUX() {
    const CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    const int n = P.N_REFRESHABLES;
    // The miscellaneous reader reserves the three slots before it calls.
    if (n < IONIC_SLOTS) return set_error("UNEXPECTED ERROR IN SUBROUTINE IONICAUX");
    slot(A.REFR_NAMES, n - 2) = "ION";
    slot(A.REFR_NAMES, n - 1) = "SIGMACi";
    slot(A.REFR_NAMES, n) = "SIGMAMiCi";

    std::string ionic, sum, weighted;
    const int species = A.SPECIES_NAMES.allocated() ? std::min(P.N_CHEM_SPECIES, A.SPECIES_NAMES.ubound()) : 0;
    for (int j = 1; j <= species; ++j) {
        const std::string& name = A.SPECIES_NAMES(j);
        if (name == "H2O") continue;
        const int z2 = squared_charge(name);
        if (z2 > 0) append_term(ionic, (z2 > 1 ? std::to_string(z2) + "*" : std::string()) + name);
        append_term(sum, name);
        append_term(weighted, "MM" + name + "*" + name);
    }
    if (ionic.empty()) return set_error("NO CHARGED SPECIES FOUND");

    // The texts are never cut: the length the reader reserved
    // (IONIC_EXPR_LENGTH) always holds them, and a cut definition would be
    // a wrong one.
    STOE("(" + ionic + ")/2", slot(A.REFR_EXPR, n - 2));
    STOE(sum, slot(A.REFR_EXPR, n - 1));
    STOE(weighted, slot(A.REFR_EXPR, n));
}

}  // namespace velkaspor
