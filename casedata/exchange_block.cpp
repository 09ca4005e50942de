// Reader of the exchange equations: D(species)/DT=expression, one extra term
// of that species' time derivative each. Species that no reaction contains
// are added after the reaction species.
#include <string>

#include "casedata/block_frame.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/fixed_text.h"
#include "casedata/store.h"
#include "casedata/text_helpers.h"

namespace velkaspor {

// Reads each block line as one exchange equation: it stores the text, checks the D(name)/DT= form,
// and numbers the species, putting each new name after the known ones.
void DATAEXCH() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    A.EXCH_SPECIES.allocate(1, P.N_EXCHANGE_EQUATIONS);
    A.EXCH_EXPR.allocate(1, P.N_EXCHANGE_EQUATIONS);
    // When no earlier reader has allocated the names, there is room for every equation's species
    // plus two, with index 0 holding TIME.
    if (!A.SPECIES_NAMES.allocated()) {
        A.SPECIES_NAMES.allocate(0, P.N_EXCHANGE_EQUATIONS + 2);
        A.SPECIES_NAMES(0) = "TIME";
    }
    // New species are numbered after the chemistry species, and k counts the equations read.
    int species = P.N_CHEM_SPECIES;
    int k = 0;
    // Runs on every exit, error or not, so that the counts hold what was read so far.
    auto finish = [&] {
        P.N_SPECIES = species;
        P.N_EXCHANGE_EQUATIONS = k;
        // Room for TEMP and TEMP2 after the species; everything after them blank.
        if (A.SPECIES_NAMES.ubound() < species + 2) A.SPECIES_NAMES.resize_keep(species + 2);
        for (int s = species + 1; s <= A.SPECIES_NAMES.ubound(); ++s) A.SPECIES_NAMES(s).clear();
    };
    if (find_block()) {
        std::string line;
        while (next_block_line(line)) {
            if (!CEQUAL(line, "D(")) {
                finish();
                return set_error("UNDEFINED OR MISPLACED COMMAND:", line);
            }
            ++k;
            STOE(line, slot(A.EXCH_EXPR, k));
            const std::string rest = line.substr(2);
            const int slash = index_of(rest, ")/");
            if (slash == 0) {
                finish();
                return set_error("BAD SYNTAX IN LEFT-HAND SIDE OF EXCHANGE EQUATION:", line);
            }
            // index_of counts from 1: for rest "CO2)/DT=X" it gives 4, so the name is the first 3
            // characters and DT= starts at offset 5.
            const std::string name = rest.substr(0, slash - 1);
            int n = 0, ierr = 0;
            SPECNAME(name, " ", n, ierr);
            if (ierr != 0) {
                finish();
                return set_error("ERROR IN EXCHANGE SPECIES NAME: ILLEGAL SYNTAX", line, n + 2);
            }
            if (!CEQUAL(rest.substr(slash + 1), "DT=")) {
                finish();
                return set_error("BAD SYNTAX IN LEFT-HAND SIDE OF EXCHANGE EQUATION:", line);
            }
            int s = name_index(A.SPECIES_NAMES, species, name);
            // A name not yet known becomes the next species number.
            if (s == 0) {
                s = ++species;
                slot(A.SPECIES_NAMES, s) = name;
            }
            slot(A.EXCH_SPECIES, k) = s;
        }
    }
    finish();
}

}  // namespace velkaspor
