/*
 * Defines each thread's own case data areas and the routines that reset them. INITGLOB restores
 * the engine defaults of the scalar settings. set_error, error_pending and clear_error keep one
 * pending error. CLEANUP releases the case arrays but keeps the plot and comparison results, and
 * acts only on the calling thread's copies.
 */
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/temperature_program.h"

namespace velkaspor {

thread_local CaseParameters CASE_PARAMETERS;
thread_local RunStrings RUN_STRINGS;
thread_local CaseArrays CASE_ARRAYS;
thread_local TemperatureProgram TEMPERATURE_PROGRAM;

void INITGLOB() {
    CaseParameters& P = CASE_PARAMETERS;
    // A default-built CaseParameters supplies the member initialisers, so values such as EPS, NRR
    // = -1 and MAXPLOTSTEPS = 2048 are written in one place only.
    const CaseParameters defaults;
    P.DOSE_IN_GY = defaults.DOSE_IN_GY;
    P.TABLETIMETEMP = false;
    P.REACTION_HEAT = false;
    P.NEGTEST = false;
    P.ISOTOPES_PRESENT = false;
    P.IONIC = false;
    P.MATHINFO = false;
    P.DIFFEQ = false;
    P.TEMP_DEPENDENT_RATES = false;
    P.TTRAIN = 0.0;
    P.TSTART = 0.0;
    P.TOTALDOSE = 0.0;
    // Back to -1: integration has not started.
    P.CURRENT_TIME = defaults.CURRENT_TIME;
    P.TEND = 0.0;
    P.TEMP2 = 0.0;
    P.TEMP = 0.0;
    P.RADTIME = 0.0;
    P.HMAX = 0.0;
    P.R = 0.0;
    P.FSTSTP = 0.0;
    P.EPS = defaults.EPS;
    P.CONVERT = 0.0;
    P.NEG_MIN_VALUE = 0.0;
    P.N_NUCLEAR_REACTIONS = 0;
    P.N_TABLE_LINES = 0;
    P.N_KINETIC_TERMS = 0;
    P.N_SSD_COMMANDS = 0;
    P.N_CHEM_SPECIES = 0;
    P.N_SYMBOLIC_CONSTANTS = 0;
    P.N_SPECIES = 0;
    P.NRR = defaults.NRR;
    P.N_PRINTONLY_RP = defaults.N_PRINTONLY_RP;
    P.N_REFRESHABLES = 0;
    P.N_REACTIONS = 0;
    P.N_PLOT_COMMANDS = 0;
    P.N_PLOT_EXPRESSIONS = 0;
    P.N_MAXCON = 0;
    P.N_PRIMARY_YIELDS = 0;
    P.N_ISOTOPE_YIELDS = 0;
    P.N_EXCHANGE_EQUATIONS = 0;
    P.N_DATAFILES = 0;
    P.N_DERIVATIVE = 0;
    P.N_PRINTONLY = defaults.N_PRINTONLY;
    P.N_EQUATIONS = 0;
    P.N_HEAT_CAPACITIES = 0;
    P.N_START_CONCENTRATIONS = 0;
    P.N_ACTIVITY_LINES = 0;
    P.MAXPLOTSTEPS = defaults.MAXPLOTSTEPS;
    P.N_DISTINCT_LAMBDAS = 0;
    P.N_ISOTOPES = 0;
    P.LINELE = defaults.LINELE;
    P.IONIC_EXPR_LENGTH = defaults.IONIC_EXPR_LENGTH;
    P.JT = defaults.JT;
    P.CONVERT_RP_INDEX = 0;
    P.RADPRS = 0;
    P.PRINTS = 0;
    P.DIG = defaults.DIG;
    P.SAVE = false;
    RUN_STRINGS.CONVERT_RP_NAME.clear();
    TEMPERATURE_PROGRAM.TIME_TEMP_POINTS = 0;
    TEMPERATURE_PROGRAM.TIME_TEMP2_POINTS = 0;
}

void set_error(const std::string& text, const std::string& line, int column) {
    RUN_STRINGS.RUN_ERROR_TEXT = cut(text);
    RUN_STRINGS.RUN_ERROR_LINE = cut(line);
    CASE_PARAMETERS.RUN_ERROR_COLUMN = column;
}

// An error counts as pending only while RUN_ERROR_TEXT is non-empty; the line and column are not
// consulted.
bool error_pending() { return !RUN_STRINGS.RUN_ERROR_TEXT.empty(); }

void clear_error() {
    RUN_STRINGS.RUN_ERROR_TEXT.clear();
    RUN_STRINGS.RUN_ERROR_LINE.clear();
    CASE_PARAMETERS.RUN_ERROR_COLUMN = 0;
}

void CLEANUP() {
    // The graph data and the comparison results outlive the release: the
    // user interface shows them after the run.
    CaseArrays& A = CASE_ARRAYS;
    // Move both out, replace the whole struct, then move them back: one assignment releases every
    // other array, and without the moves these two would be released too.
    FArray2<double> graph = std::move(A.GRAPH_DATA);
    FArray<double> ssd = std::move(A.SSD_RESULTS);
    A = CaseArrays{};
    A.GRAPH_DATA = std::move(graph);
    A.SSD_RESULTS = std::move(ssd);
}

}  // namespace velkaspor
