#include "casedata/case_reader.h"

#include <array>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/engine_services.h"
#include "casedata/fixed_text.h"
#include "casedata/reaction_translation.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

struct BlockEntry {
    const char* name;
    void (*reader)();
};

// The blocks in the order their readers run. A block whose reader is not
// listed is still checked for its structure.
const std::array<BlockEntry, 13> BLOCKS = {{
    {"$IDENTIF", DATAIDEN},
    {"$SYMBOLI", DATASYMB},
    {"$TABULAR", DATATABU},
    {"$REFRESH", DATAREFR},
    {"$CHEMICA", DATACHEM},
    {"$CONCENT", DATACONC},
    {"$INTEGRA", DATAINTE},
    {"$OUTPUTC", DATAOUTP},
    {"$IRRADIA", DATAIRRA},
    {"$EXCHANG", DATAEXCH},
    {"$ISOTOPE", DATAISOT},
    {"$MISCELL", DATAMISC},
    {"$GRAPHIC", DATAGRAP},
}};

// Index of the block named by the first eight characters of a compressed
// header line, or -1.
int block_index(const std::string& header) {
    for (size_t b = 0; b < BLOCKS.size(); ++b)
        if (CEQUAL(header, BLOCKS[b].name)) return static_cast<int>(b);
    return -1;
}

// Checks that every header names a block, that no block repeats, that
// nothing but comments stands before the first header and that "$ENDDATA"
// ends the file.
void check_structure() {
    std::array<bool, 13> seen{};
    bool any_seen = false;
    std::string raw;
    InputChannel& in = RUN_FILES.input;
    for (;;) {
        if (!in.read_line(raw)) return set_error("END OF FILE WHEN READING INPUT DATA");
        const std::string line = COMPRESS(raw);
        if (line.empty() || line[0] == '*') continue;
        if (CEQUAL(line, "$ENDDATA")) return;
        if (line[0] == '$') {
            const int b = block_index(line);
            if (b < 0) return set_error("ILLEGAL DATA BLOCK NAME:", line);
            if (seen[b]) return set_error("MULTIPLE DATA BLOCKS FOUND WITH NAME:", BLOCKS[b].name);
            seen[b] = true;
            any_seen = true;
        } else if (!any_seen) {
            return set_error("MISPLACED COMMAND BEFORE FIRST BLOCK", line);
        }
    }
}

// "ESww.dd" from DIG (kept within 2..12 by its reader).
std::string result_number_format(int dig) {
    return "ES" + edit::I(dig + 6, 2, 2) + "." + edit::I(dig - 1, 2, 2);
}

}  // namespace

void PRESCANC() {
    CaseParameters& P = CASE_PARAMETERS;
    InputChannel& in = RUN_FILES.input;
    in.rewind();
    // Lines of the identification and tabular blocks are free text and
    // tables: they hold no items of the other blocks and are not counted.
    bool free_text = false;
    std::string raw;
    while (in.read_line(raw)) {
        if (!raw.empty() && raw[0] >= '0' && raw[0] <= '9') continue;
        const std::string line = COMPRESS(raw);
        if (CEQUAL(line, "$ENDDATA")) break;
        if (!line.empty() && line[0] == '$') {
            free_text = CEQUAL(line, "$IDENTIF") || CEQUAL(line, "$TABULAR");
            continue;
        }
        if (free_text) continue;
        if (CEQUAL(line, "CON(")) ++P.N_START_CONCENTRATIONS;
        if (CEQUAL(line, "G(")) ++P.N_PRIMARY_YIELDS;
        if (CEQUAL(line, "HCV(")) ++P.N_HEAT_CAPACITIES;
        if (CEQUAL(line, "PE")) ++P.N_PLOT_EXPRESSIONS;
        if (CEQUAL(line, "DF")) ++P.N_DATAFILES;
        if (CEQUAL(line, "RE")) ++P.N_REACTIONS;
        if (CEQUAL(line, "D(")) ++P.N_EXCHANGE_EQUATIONS;
        if (CEQUAL(line, "#")) ++P.N_SYMBOLIC_CONSTANTS;
        if (CEQUAL(line, "<")) ++P.N_REFRESHABLES;
        if (CEQUAL(line, "IONIC")) P.N_REFRESHABLES += 3;
        if (CEQUAL(line, "PLOT(")) ++P.N_PLOT_COMMANDS;
        if (CEQUAL(line, "SSD(")) ++P.N_SSD_COMMANDS;
    }
    in.rewind();
}

void R_INA(int n) {
    FArray<std::string>& names = CASE_ARRAYS.ISOTOPE_NAMES;
    if (!names.allocated()) names.allocate(1, 0);
    names.resize_keep(n);
}

void DUDIRID() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;

    PRESCANC();
    check_structure();
    if (error_pending()) return;
    RUN_FILES.input.rewind();

    for (const BlockEntry& block : BLOCKS) {
        P.CURRENT_BLOCK_NAME = block.name;
        if (block.reader) block.reader();
        if (error_pending()) return;
    }

    P.N_EQUATIONS = P.N_SPECIES + (P.REACTION_HEAT ? 1 : 0);

    for (int r = 1; r <= P.N_REFRESHABLES; ++r) {
        for (int s = 1; s <= P.N_SPECIES; ++s) {
            if (A.REFR_NAMES(r) == A.SPECIES_NAMES(s))
                return set_error("A SPECIES NAME CANNOT OCCUR AS AN RP NAME", A.REFR_NAMES(r));
        }
    }

    if ((P.TOTALDOSE > 0 || P.RADTIME > 0) && P.N_ISOTOPES > 0)
        WARNING("EXTERNAL IRRADIATION AND ISOTOPES BOTH PRESENT", "", "", P.DUMMY_REAL);

    // The species list exists even without reactions: TIME, then TEMP, TEMP2.
    if (!A.SPECIES_NAMES.allocated()) {
        A.SPECIES_NAMES.allocate(0, P.N_SPECIES + 2);
        A.SPECIES_NAMES(0) = "TIME";
    }
    A.SPECIES_NAMES(P.N_SPECIES + 1) = "TEMP";
    A.SPECIES_NAMES(P.N_SPECIES + 2) = "TEMP2";

    STOREGVA();
    if (error_pending()) return;
    STORECON();
    if (error_pending()) return;
    STOREHCV();
    if (error_pending()) return;

    A.NEG_SPECIES.allocate(1, P.N_CHEM_SPECIES);
    A.NEG_MIN.allocate(1, P.N_CHEM_SPECIES);
    A.NEG_TIME.allocate(1, P.N_CHEM_SPECIES);
    A.NEG_MIN.fill(0.0);

    P.RESULT_NUMBER_FORMAT = result_number_format(P.DIG);
    P.PREDEFINED_VALUES = {P.CONVERT, P.TSTART, P.TEND};
}

}  // namespace velkaspor
