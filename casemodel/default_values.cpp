/*
 * Resets the global case state held by the case model. DEFAULT_VALUES runs three helpers
 * (settings, counts, page flags), then clears the identification lines and the graph panes.
 * CLEANUP_CASE_MODEL releases the arrays through CLEANUP, then the desktop program's own arrays.
 * forget_case_model does both and also puts fresh structures in place of the parameters, slot
 * lists and reader work area. It keeps RUN_ERROR_COLUMN across all of this.
 */
#include "casemodel/default_values.h"

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/setting_limits.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_file.h"
#include "casemodel/case_model_services.h"
#include "casemodel/line_comments.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

void default_settings() {
    CaseParameters& P = CASE_PARAMETERS;
    P.EPS = DEFAULT_EPS;
    P.CONVERT = STANDARD_CONVERT;
    P.R = DEFAULT_GAS_CONSTANT;
    P.FSTSTP = P.HMAX = P.RADTIME = P.TEMP = P.TEND = P.TTRAIN = P.TSTART = P.TOTALDOSE = 0.0;
    P.DIG = DEFAULT_DIGITS;
    P.LINELE = DEFAULT_LINE_LENGTH;
    P.JT = 1;
    // -1 means absent: write_print_list writes no PRINTONLY line for a count below 0, while 0
    // stands for a list given empty.
    P.NRR = P.N_PRINTONLY = P.N_PRINTONLY_RP = -1;
    P.PRINTS = P.RADPRS = 0;
    P.IONIC = P.NEGTEST = P.DIFFEQ = P.MATHINFO = P.SAVE = P.UNBAL = P.TABLETIMETEMP = false;
    P.DECAYPRINT = P.REACTION_HEAT = P.ISOTOPES_PRESENT = false;
    RUN_STRINGS.CONVERT_RP_NAME.clear();
    RUN_STRINGS.SAVE_FILE_NAME.clear();
}

void default_counts() {
    CaseParameters& P = CASE_PARAMETERS;
    P.N_REACTIONS = P.N_SPECIES = P.N_CHEM_SPECIES = P.N_KINETIC_TERMS = 0;
    P.N_START_CONCENTRATIONS = P.N_PRIMARY_YIELDS = P.N_SYMBOLIC_CONSTANTS = P.N_REFRESHABLES = 0;
    P.N_EXCHANGE_EQUATIONS = P.N_IDENT_LINES = P.N_PLOT_COMMANDS = P.N_PLOT_EXPRESSIONS = 0;
    P.N_SSD_COMMANDS = P.N_DATAFILES = P.N_MAXCON = P.N_DERIVATIVE = P.N_HEAT_CAPACITIES = 0;
    P.N_TABLE_LINES = P.N_NUCLEAR_REACTIONS = P.N_ISOTOPES = P.N_ACTIVITY_LINES = 0;
    P.N_INITIAL_ACTIVITIES = 0;
    UI_CASE_ARRAYS.N_TABLES = 0;
    SlotLists& S = SLOT_LISTS;
    S.RE_LIST_CAPACITY = S.PE_LIST_CAPACITY = S.DF_LIST_CAPACITY = 0;
}

void default_page_flags() {
    PageFlags& F = PAGE_FLAGS;
    F.CONVERT_REFRESHABLE = false;
    // A true flag stands for a value the writer leaves out: the solver's first step, an unbounded
    // HMAX and the standard CONVERT factor.
    F.CONVERT_STANDARD = F.FSTSTP_BY_SOLVER = F.HMAX_INFINITE = true;
    F.SAVED_FSTSTP = F.SAVED_HMAX = 0.0;
    F.DOSE_UNIT_LETTER = 'G';
    // The as-read values start equal to the defaults, so the writer's as-read check finds nothing
    // to keep from a file.
    F.DIG_AS_READ = DEFAULT_DIGITS;
    F.LINELE_AS_READ = DEFAULT_LINE_LENGTH;
    F.R_AS_READ = 0.0;
    F.CURRENT_FORMULA.fill({});
}

}  // namespace

void DEFAULT_VALUES() {
    default_settings();
    default_counts();
    default_page_flags();
    for (std::string& line : CASE_ARRAYS.IDENT_LINES) line.clear();
    case_model_services().reset_graph_panes();
}

void forget_case_model() {
    // The error column is saved first because the fresh CaseParameters below would clear it.
    const int error_column = CASE_PARAMETERS.RUN_ERROR_COLUMN;
    CLEANUP_CASE_MODEL();
    CASE_PARAMETERS = CaseParameters{};
    // DEFAULT_VALUES runs after INITGLOB, so where both set a value, the one from DEFAULT_VALUES
    // is the one left.
    INITGLOB();
    DEFAULT_VALUES();
    SLOT_LISTS = SlotLists{};
    UI_CASE_ARRAYS = UiCaseArrays{};
    READER_WORK = ReaderWork{};
    release_block_comments();
    forget_line_comments();
    PAGE_FLAGS.SELECTED_TABLE = 0;
    CASE_FILE.CASE_FILE_DATE.clear();
    LOAD_STATE.SOURCE = {};
    CASE_PARAMETERS.RUN_ERROR_COLUMN = error_column;
}

void CLEANUP_CASE_MODEL() {
    CLEANUP();
    UiCaseArrays& U = UI_CASE_ARRAYS;
    U.SYMB_COMMENTS.release();
    U.REFR_DEFS.release();
    U.PLOTEXPR_LINES.release();
    U.EXCH_LINES.release();
    U.TABLE_NENTRIES.release();
    U.TABLE_START.release();
}

}  // namespace velkaspor
