// The scalar settings, counts, flags and run state of the one case, and the
// run strings beside them. Each thread has its own instance: the user
// interface holds the user's case in its own, and a run's worker reads its
// case file into the worker's, so that no run ever touches the case the
// user has open (the worker hands over what the interface shows of its
// results as it ends, output/worker.h).
#pragma once

#include <array>
#include <string>

#include "casedata/setting_limits.h"

namespace velkaspor {

struct CaseParameters {
    std::string COMPUTATION_DATE;      // " dd-MON-yyyy hh:mm" of the run
    std::string CURRENT_BLOCK_NAME;    // "$CHEMICA" while that block is read
    std::string RESULT_NUMBER_FORMAT;  // "ESww.dd" of the result tables
    bool UNBAL = false;                // an unbalanced reaction system may run
    bool JAC_FIRST_CALL = false;       // the Jacobian has not done its set-up yet
    bool DOSE_IN_GY = true;            // dose unit gray (false: krad)
    bool TABLETIMETEMP = false;        // temperature follows the time-temperature table
    bool REACTION_HEAT = false;        // some reaction has a heat Q=; TEMP is a variable
    bool EXPR_VALID = false;           // the last expression operation was defined
    bool OUTPUT_NOT_FINITE = false;    // a result written only for output was not finite: the run is not clean
    bool IRRADIATION_ON = false;       // a radiation pulse is being delivered
    bool NEGTEST = false;              // monitor negative concentrations
    bool ISOTOPES_PRESENT = false;     // the case has nuclear reactions
    bool IONIC = false;                // ionic-strength parameters wanted
    bool MATHINFO = false;             // solver statistics to the message file
    bool DIFFEQ = false;               // print the differential equations
    bool DECAYPRINT = false;           // print isotope decay results
    bool TEMP_DEPENDENT_RATES = false; // some reaction has B= or EA=
    bool SYSTEM_BALANCED = false;      // the reaction system passed the balance check
    std::array<double, 3> PREDEFINED_VALUES{};  // CONVERT, TSTART, TEND for expressions
    double DUMMY_REAL = 0.0;           // passed where a value argument is unused
    double TTRAIN = 0.0;               // total duration of the pulse train
    double TSTART = 0.0;               // start time of the simulation
    double TOTALDOSE = 0.0;            // total dose of all pulses
    double CURRENT_TIME = -1.0;        // simulation time reached; -1 before integration
    double NEG_MIN_TIME = 0.0;         // time of NEG_MIN_VALUE
    double TEND = 0.0;                 // end time of the simulation
    double TEMP2 = 0.0;                // second temperature
    double TEMP = 0.0;                 // temperature in K
    double HEAT_RATE = 0.0;            // heat production rate at the current state
    double HEAT_CAPACITY_SUM = 0.0;    // total heat capacity at the current state
    double RADTIME = 0.0;              // duration of each pulse
    double HMAX = 0.0;                 // largest step, 0 = no limit
    double R = 0.0;                    // gas constant
    double FSTSTP = 0.0;               // first step tried, 0 = automatic
    double EPS = DEFAULT_EPS;          // relative tolerance of the integration
    double DOSE_PER_PULSE = 0.0;       // TOTALDOSE / NRR
    double CONVERT = 0.0;              // conversion factor of primary yields
    double NEG_MIN_VALUE = 0.0;        // most negative concentration of the run
    int N_NUCLEAR_REACTIONS = 0;
    int N_TABLE_LINES = 0;
    int N_KINETIC_TERMS = 0;
    int N_SSD_COMMANDS = 0;
    int N_CHEM_SPECIES = 0;            // species that occur in reactions
    int N_SYMBOLIC_CONSTANTS = 0;
    int N_SPECIES = 0;                 // reaction species plus exchange-only species
    int NRR = -1;                      // number of pulses; -1 = not given
    int N_PRINTONLY_RP = -1;           // -1 = command absent (print all)
    int N_REFRESHABLES = 0;            // including the three of IONIC
    int N_REACTIONS = 0;
    int N_PLOT_COMMANDS = 0;
    int N_PLOT_EXPRESSIONS = 0;
    int N_MAXCON = 0;
    int N_IDENT_LINES = 0;
    int N_PRIMARY_YIELDS = 0;
    int N_ISOTOPE_YIELDS = 0;
    int N_EXCHANGE_EQUATIONS = 0;
    int N_DATAFILES = 0;
    int N_DERIVATIVE = 0;
    int N_PRINTONLY = -1;              // -1 = command absent (print all)
    int N_EQUATIONS = 0;               // N_SPECIES, plus 1 with the heat balance
    int N_HEAT_CAPACITIES = 0;
    int N_START_CONCENTRATIONS = 0;
    int N_ACTIVITY_LINES = 0;
    int N_INITIAL_ACTIVITIES = 0;
    int MAXPLOTSTEPS = 2048;           // most plot points stored per run
    int MAX_TERM_DEGREE = 0;           // coefficient columns of the term lists
    int N_DISTINCT_LAMBDAS = 0;
    int N_ISOTOPES = 0;
    int LINELE = DEFAULT_LINE_LENGTH;  // characters per report line
    int CASE_NAME_DOT = 0;             // characters of RUN_CASE_NAME before the extension dot
    int IONIC_EXPR_LENGTH = -1;        // length bound of the ionic-strength expression
    int JT = 1;                        // Jacobian type, 1 to 3
    int CONVERT_RP_INDEX = 0;          // refreshable parameter of CONVERT; 0 = constant
    int RADPRS = 0;                    // printouts during the irradiation
    int N_STORED_POINTS = 0;           // plot points stored by the last run
    int PRINTS = 0;                    // printouts after the start
    int RUN_ERROR_COLUMN = 0;          // column of the fault in RUN_ERROR_LINE, 0 = none
    int DIG = DEFAULT_DIGITS;          // significant digits of printed results
    int NEG_MIN_SPECIES = 0;           // species of NEG_MIN_VALUE
    bool SAVE = false;                 // write the save file after the run
};

// The six long texts beside the parameters (each at most 1023 characters,
// kept without trailing blanks; blank = empty).
struct RunStrings {
    std::string EXPERIMENTAL_FILE_NAME;  // data file of the comparison being evaluated
    std::string SAVE_FILE_NAME;          // save file written after the run
    std::string RUN_CASE_NAME;           // case file of the current run
    std::string RUN_ERROR_LINE;          // the line, item or name of the error
    std::string RUN_ERROR_TEXT;          // the current error message; blank = none
    std::string CONVERT_RP_NAME;         // the parameter name of CONVERT=<name, else blank
    // The user's file of the case when the run reads a copy of it (blank
    // when none): no file of the run may replace it either.
    std::string RUN_COPY_OF;
};

// The case data areas are reached at their fixed offset from the thread
// pointer (local-exec): the engine is a static library, linked only into
// programs, never into a shared object. The default for a variable defined
// in another file, initial-exec, adds an offset loaded from the GOT, and the
// linker rewrites that add into a lea as it links the program. GCC 12 from
// -O1 on branches on the flags of that add (the null test the
// undefined-behaviour sanitizer puts on every access), and a lea sets none:
// the test read stale flags and reported a null pointer.
[[gnu::tls_model("local-exec")]] extern thread_local CaseParameters CASE_PARAMETERS;
[[gnu::tls_model("local-exec")]] extern thread_local RunStrings RUN_STRINGS;

// Gives every member with an engine default that default (see the
// initialisers above), blanks CONVERT_RP_NAME and empties the temperature
// programme. Texts, the other run strings, UNBAL, DECAYPRINT and the arrays
// are left as they are.
void INITGLOB();

// The error convention: a routine that finds a fault fills the three items
// and returns; its caller tests error_pending() after every step.
void set_error(const std::string& text, const std::string& line = {}, int column = 0);
bool error_pending();
void clear_error();

}  // namespace velkaspor
