// The growable arrays of the case and of the run. Each array's length is
// kept in a count of CASE_PARAMETERS; loops run to the count, never to the
// allocated size. Names, lines and texts are kept without trailing blanks.
#pragma once

#include <string>
#include <vector>

#include "casedata/expression_record.h"
#include "casedata/farray.h"
#include "casedata/isotope_types.h"
#include "casedata/stoichiometry.h"

namespace velkaspor {

// Rate data of one reaction.
struct ReactionRecord {
    // 0: the rate constant is A; < 0: minus the index of the refreshable
    // parameter giving it; > 0: number of points of its rate table.
    int RATE_KIND = 0;
    double A = 0.0;
    // Rate table (1..RATE_KIND): temperatures, values and the cubic spline
    // S(T) = VALUES(i) + SPL_B(i) d + SPL_C(i) d^2 + SPL_D(i) d^3, d = T - TEMPS(i).
    FArray<double> TEMPS, VALUES, SPL_B, SPL_C, SPL_D;
};

// A yield that is a number or a refreshable parameter.
struct YieldValue {
    int RP = -1;         // -1 not given, 0 VALUE holds it, k > 0 refreshable parameter k
    double VALUE = 0.0;
};

struct CaseArrays {
    // Expression families.
    FArray<ExpressionRecord> REFR_EXPR;      // 1:N_REFRESHABLES
    FArray<ExpressionRecord> EXCH_EXPR;      // 1:N_EXCHANGE_EQUATIONS
    FArray<ExpressionRecord> PLOTEXPR_EXPR;  // 1:N_PLOT_EXPRESSIONS, by plot-expression number

    // Yields.
    FArray2<YieldValue> GIS_VALUES;          // (1:4 radiation type, 1:N_SPECIES)
    FArray<YieldValue> GIS_ITEM_VALUES;      // 1:N_ISOTOPE_YIELDS
    FArray<YieldValue> GVAL_VALUES;          // 1:N_SPECIES

    FArray<ReactionRecord> REACTION_RECORDS; // 1:N_REACTIONS

    // Isotope solution.
    FArray<TermList> ISO_TERM_LISTS;         // 1:N_ISOTOPES
    FArray<IsoLinkList> ISO_DECAY_LISTS;     // 1:N_ISOTOPES
    FArray<IsoLinkList> ISO_SOURCE_LISTS;    // 1:N_ISOTOPES

    // Lines and names.
    FArray<std::string> IDENT_LINES;         // 1:N_IDENT_LINES, raw
    FArray<std::string> TABLE_LINES;         // 1:N_TABLE_LINES, raw
    FArray<std::string> SSD_LINES;           // 1:N_SSD_COMMANDS
    FArray<std::string> SYMB_NAMES;          // 1:N_SYMBOLIC_CONSTANTS
    FArray<std::string> PRINTONLY_RP_LINES;  // 1:N_PRINTONLY_RP
    FArray<std::string> REFR_NAMES;          // 1:N_REFRESHABLES
    FArray<std::string> PRINTONLY_LINES;     // 1:N_PRINTONLY
    FArray<std::string> DERIV_LINES;         // 1:N_DERIVATIVE
    FArray<std::string> SPECIES_NAMES;       // 0:N_CHEM_SPECIES+N_EXCHANGE_EQUATIONS+2
    FArray<std::string> NUCREAC_LINES;       // 1:N_NUCLEAR_REACTIONS
    FArray<std::string> REACTION_LINES;      // 1:N_REACTIONS
    FArray<std::string> PLOT_LINES;          // 1:N_PLOT_COMMANDS
    FArray<std::string> MAXCON_LINES;        // 1:N_MAXCON
    FArray<std::string> ISOTOPE_NAMES;       // 1:N_ISOTOPES
    FArray<std::string> HCV_LINES;           // 1:N_HEAT_CAPACITIES
    FArray<std::string> GVAL_LINES;          // 1:N_PRIMARY_YIELDS
    FArray<std::string> GVAL_NAMES;          // 1:N_PRIMARY_YIELDS
    FArray<std::string> GIS_NAMES;           // 1:N_ISOTOPE_YIELDS
    FArray<std::string> DATAFILE_LINES;      // 1:N_DATAFILES, by data-file number
    FArray<std::string> CONC_LINES;          // 1:N_START_CONCENTRATIONS
    FArray<std::string> ISOT_LINES;          // 1:N_ACTIVITY_LINES
    FArray2<Logical> DOSE_FLAGS;             // (1:4, 1:N_ISOTOPES)

    // Results and work arrays of the run.
    FArray2<double> OUTPUT_VALUES;           // (0:N_EQUATIONS, 0:PRINTS)
    FArray2<double> GRAPH_DATA;              // (0:N_STORED_POINTS, 0:N_PLOT_EXPRESSIONS); outlives CLEANUP
    FArray2<double> PLOT_STEP_VALUES;        // (0:rows, 0:N_EQUATIONS), rows 0..N_STORED_POINTS
                                             // stored; grows with them up to MAXPLOTSTEPS
    FArray<double> END_VALUES;               // (0:N_EQUATIONS): time, then the state the run ended in
    FArray2<double> PLOT_STEP_EXTRA;         // (0:rows, 1:n), as PLOT_STEP_VALUES
    // Whether a pulse was on when output column j (0:PRINTS) and plot row s
    // (0:rows, as PLOT_STEP_VALUES) were stored: the result tables and the
    // plot table evaluate the right-hand side there as the run did.
    FArray<Logical> OUTPUT_IRRADIATED, PLOT_STEP_IRRADIATED;
    FArray2<double> ISO_DOSE_RATES;          // (1:4, 1:N_ISOTOPES)
    FArray2<double> NR_PARAMS;               // (1:4, 1:N_NUCLEAR_REACTIONS)
    FArray2<double> DERIV_TABLE;             // (1:N_DERIVATIVE, 0:PRINTS)
    FArray<double> SSD_RESULTS;              // 1:N_SSD_COMMANDS; outlives CLEANUP
    FArray<double> NEG_TIME, NEG_MIN;        // 1:N_CHEM_SPECIES
    FArray<double> REACTION_B, REACTION_EA, REACTION_Q;  // 1:N_REACTIONS
    FArray<double> SYMB_VALUES;              // 1:N_SYMBOLIC_CONSTANTS
    FArray<double> REFR_VALUES;              // 1:N_REFRESHABLES
    FArray<double> ISO_LAMBDA, ISO_DISTINCT_LAMBDA, ISO_START_ACTIVITY;  // 1:N_ISOTOPES
    // Activities at the start and at the end of the run, kept for the
    // isotope block of the save file (1:N_ISOTOPES, only when SAVE is set).
    FArray<double> ISO_RUN_START_ACTIVITY, ISO_RUN_END_ACTIVITY;
    FArray<double> START_CONC;               // 1:N_SPECIES
    FArray<double> NR_LAMBDA;                // 1:N_NUCLEAR_REACTIONS
    FArray<double> REACTION_RATE_K;          // 1:N_REACTIONS
    FArray<double> SELECTED_VALUES;          // 1:n
    FArray<int> SELECTED_INDEX;              // 1:n
    FArray<double> HEAT_CAPACITY;            // 1:N_CHEM_SPECIES
    FArray2<int> NR_ISOTOPES;                // (1:2 mother/daughter, 1:N_NUCLEAR_REACTIONS)
    FArray2<int> REACTANT_INDEX;             // (1:2, 1:N_REACTIONS)
    FArray2<int> IETERM;                     // (1:5, 1:N_KINETIC_TERMS)
    Stoichiometry ICHEMA;                    // (1:N_REACTIONS, 1:n), sparse
    FArray<int> ISO_LAMBDA_INDEX;            // 1:N_ISOTOPES
    FArray<int> GVAL_SPECIES;                // 1:N_PRIMARY_YIELDS
    FArray<int> EXCH_SPECIES;                // 1:N_EXCHANGE_EQUATIONS
    FArray<int> RP_ORDER;                    // 1:n
    FArray<int> REACTION_ID;                 // 1:N_REACTIONS
    FArray<int> NEG_SPECIES;                 // 1:N_CHEM_SPECIES
    FArray<int> PLOT_DERIV_MAP;              // index maps of the expression evaluator
    FArray<int> RP_DERIV_MAP;

    // Work data of the right-hand side and the Jacobian, kept for one run.
    FArray2<Logical> EXCH_DEPENDS;           // (1:N_EXCHANGE_EQUATIONS, 1:N_EQUATIONS)
    FArray<double> ISO_RATIOS;               // 1:N_ISOTOPES, decay factors of one evaluation
    std::vector<long double> ISO_EXP_WORK;   // exp(-lambda t) per distinct decay constant
    FArray<double> JAC_WORK_Y;               // 1:N_EQUATIONS, values shifted for difference quotients
    FArray<double> TERM_FACTORS;             // 1:N_KINETIC_TERMS, IETERM's coefficient times its k
    // Rate constants that depend on the temperature only are reused while
    // it does not change.
    bool RATE_CACHE_VALID = false;
    double RATE_CACHE_TEMP = 0.0;
    bool RATES_FROM_PARAMETERS = false;      // some k is a refreshable parameter's value
};

// One per thread, and reached, as CASE_PARAMETERS.
[[gnu::tls_model("local-exec")]] extern thread_local CaseArrays CASE_ARRAYS;

// Releases every array of the case and of the run, except GRAPH_DATA and
// SSD_RESULTS, which the user interface shows after the run. Changes no
// count, flag or text of CASE_PARAMETERS.
void CLEANUP();

}  // namespace velkaspor
