// The reactions block reader: stores the reaction lines, then translates
// them and checks charge and mass balance.
#include <algorithm>
#include <set>
#include <string>

#include "casedata/block_frame.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/charge_balance.h"
#include "casedata/fixed_text.h"
#include "casedata/reaction_translation.h"
#include "casedata/store.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

// Reads the block's lines into REACTION_LINES; returns the number stored.
int read_reaction_lines() {
    CaseArrays& A = CASE_ARRAYS;
    std::set<int> numbers;
    int stored = 0;
    std::string line;
    while (next_block_line(line)) {
        if (!CEQUAL(line, "RE")) {
            set_error("UNDEFINED OR MISPLACED COMMAND:", line);
            return stored;
        }
        const int colon = index_of(sub_from(line, 3), ":");
        if (colon == 0) {
            set_error("MISSING : IN RE....:", line);
            return stored;
        }
        int ierr = 0;
        const int number = INTVALUE(sub(line, 3, colon + 1), MODE_POSITIVE, ierr);
        if (ierr != 0) {
            set_error("BAD OR MISSING IDENT-NO. IN RE....:", line);
            return stored;
        }
        if (!numbers.insert(number).second) {
            set_error("DUPLICATE IDENT-NO. IN RE....:", line);
            return stored;
        }
        slot(A.REACTION_LINES, ++stored) = line;
    }
    return stored;
}

}  // namespace

void DATACHEM() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    // The prescan counts every line that begins with "RE", wherever it
    // stands; the count becomes the number of reaction lines actually read,
    // so that no blank line is ever translated.
    A.REACTION_LINES.allocate(1, std::max(P.N_REACTIONS, 0));
    const int stored = find_block() ? read_reaction_lines() : 0;
    P.N_REACTIONS = stored;
    A.REACTION_LINES.resize_keep(stored);
    if (error_pending()) return;

    CHEMTRAN();
    if (error_pending()) return;
    CHARGE();
    if (error_pending()) return;
    int result = BALANCED;
    CHKBAL(P.N_REACTIONS, P.N_CHEM_SPECIES, A.ICHEMA, result);
    if (result == BALANCE_CHECK_FAILED) return set_error("UNEXPECTED ERROR IN SUBROUTINE CHKBAL");
    P.SYSTEM_BALANCED = result == BALANCED;
}

}  // namespace velkaspor
