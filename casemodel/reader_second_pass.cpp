// The second pass: derives and checks, from what the first pass stored, the
// data the pages and the writer work with. It reads no file.
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_reader.h"
#include "casemodel/page_flags.h"
#include "casemodel/second_pass_steps.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

void settle_solver_steps() {
    const CaseParameters& P = CASE_PARAMETERS;
    if (P.FSTSTP > 0) PAGE_FLAGS.FSTSTP_BY_SOLVER = false;
    if (P.HMAX > 0) PAGE_FLAGS.HMAX_INFINITE = false;
}

}  // namespace

void REZO_DUZOV_UDOR2(bool /*interactive: every load is checked alike*/) {
    clear_error();
    check_reaction_system();
    add_exchange_species();
    settle_solver_steps();
    CaseParameters& P = CASE_PARAMETERS;
    P.N_EQUATIONS = P.N_SPECIES + (P.REACTION_HEAT ? 1 : 0);
    check_refreshable_names();
    build_reaction_list();
    build_plot_expression_list();
    build_data_file_lists();
    prepare_plot_commands();
    check_comparison_commands();
    // From here on the plot expressions and data files live in their lists.
    CASE_ARRAYS.DATAFILE_LINES.release();
    UI_CASE_ARRAYS.PLOTEXPR_LINES.release();
    read_isotope_yields();
    settle_pulses();
    settle_prints();
    read_isotope_names();
    set_result_number_format();
    split_output_lists();
    read_dose_rate_flags();
    settle_units();
}

}  // namespace velkaspor
