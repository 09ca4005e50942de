#include "casemodel/list_store.h"

#include <array>
#include <optional>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_model_services.h"
#include "casemodel/item_numbers.h"
#include "casemodel/line_comments.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/renfix.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

// A list kept as whole lines, with the message shown when a second list of
// the kind turns up.
struct LineList {
    std::string_view key;
    std::string_view misplaced;
    FArray<std::string>& lines;
    int& count;
};

std::array<LineList, 11> line_lists() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    UiCaseArrays& U = UI_CASE_ARRAYS;
    return {{
        {"RE", "Misplaced Reaction at", A.REACTION_LINES, P.N_REACTIONS},
        {"PE", "Misplaced Plot expression at", U.PLOTEXPR_LINES, P.N_PLOT_EXPRESSIONS},
        {"DF", "Misplaced Datafile at", A.DATAFILE_LINES, P.N_DATAFILES},
        {"G(", "Misplaced G-value at", A.GVAL_LINES, P.N_PRIMARY_YIELDS},
        {"CON(", "Misplaced Initial concentration at", A.CONC_LINES, P.N_START_CONCENTRATIONS},
        {"HCV(", "Misplaced HCV(...) at", A.HCV_LINES, P.N_HEAT_CAPACITIES},
        {"ACTIVITY(", "Misplaced ACTIVITY(...) at", A.ISOT_LINES, P.N_ACTIVITY_LINES},
        {"D(", "Misplaced Exchange Equation at", U.EXCH_LINES, P.N_EXCHANGE_EQUATIONS},
        {"PLOT(", "Misplaced PLOT-command(s) at", A.PLOT_LINES, P.N_PLOT_COMMANDS},
        {"XYPLOT(", "Misplaced XYPLOT-command(s) at", A.PLOT_LINES, P.N_PLOT_COMMANDS},
        {"SSD(", "Misplaced SSD-command(s) at", A.SSD_LINES, P.N_SSD_COMMANDS},
    }};
}

const std::string& buffer_line(int i) { return READER_WORK.LIST_BUFFER(i); }

// A second list of a kind replaces the first, with a warning.
void warn_misplaced(std::string_view message, int count) {
    if (count <= 0) return;
    case_model_services().WARN(std::string(message) + "\r" + rtrim(buffer_line(1)));
}

void copy_buffer(FArray<std::string>& lines, int& count, int n) {
    lines.allocate(1, n);
    for (int i = 1; i <= n; ++i) lines(i) = buffer_line(i);
    count = n;
}

void store_lines(const LineList& list, int n) {
    warn_misplaced(list.misplaced, list.count);
    if (list.key == "D(") CASE_ARRAYS.EXCH_SPECIES.release();
    copy_buffer(list.lines, list.count, n);
}

// Nuclear reactions are kept by their number: a blank entry is a free one.
void store_nuclear_reactions(int n) {
    CaseParameters& P = CASE_PARAMETERS;
    FArray<std::string>& lines = CASE_ARRAYS.NUCREAC_LINES;
    warn_misplaced("Misplaced Nuclear reaction at", P.N_NUCLEAR_REACTIONS);
    int highest = 0;
    for (int i = 1; i <= n; ++i) highest = std::max(highest, item_number(buffer_line(i)));
    lines.allocate(1, highest);
    P.N_NUCLEAR_REACTIONS = UI_CASE_ARRAYS.NR_CAPACITY = highest;
    for (int i = 1; i <= n; ++i) {
        const std::string& line = buffer_line(i);
        const int number = item_number(line);
        if (number == 0) {
            report_bad_item_number(line);
            continue;
        }
        if (!lines(number).empty()) report_repeated_item_number(line);
        // Kept in the letter case the writer gives them, so that a saved case
        // reads back the same.
        lines(number) = RENFIX("NR" + sub_from(line, 3));
    }
}

void refuse_line(const std::string& line) {
    reader_error("Syntax-error in line: \"" + rtrim(line) + "\"");
}

// "#name=value ! comment"
void store_symbolic_constant(int i) {
    UiCaseArrays& U = UI_CASE_ARRAYS;
    CaseArrays& A = CASE_ARRAYS;
    const std::string& line = buffer_line(i);
    const int e = index_of(line, "=");
    if (e <= 2) return refuse_line(line);
    const int p = index_of(line, "!");
    U.SYMB_COMMENTS(i) = p > 1 ? comment_of_line(line) : std::string();
    const int value_end = (p > 0 && p - 1 >= e) ? p - 1 : len_trim(line);
    A.SYMB_NAMES(i) = left_adjusted(sub(line, 2, e - 1));
    const std::optional<double> value = edit::read_real(sub(line, e + 1, value_end));
    if (!value || is_blank(sub(line, e + 1, value_end))) return refuse_line(line);
    A.SYMB_VALUES(i) = *value;
}

void store_symbolic_constants(int n) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    UiCaseArrays& U = UI_CASE_ARRAYS;
    warn_misplaced("Misplaced Symbolic Constant at", P.N_SYMBOLIC_CONSTANTS);
    P.N_SYMBOLIC_CONSTANTS = n;
    A.SYMB_NAMES.allocate(1, n);
    A.SYMB_VALUES.allocate(1, n);
    U.SYMB_COMMENTS.allocate(1, n);
    for (int i = 1; i <= n; ++i) store_symbolic_constant(i);
}

// "<name=definition"
void store_refreshables(int n) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    UiCaseArrays& U = UI_CASE_ARRAYS;
    warn_misplaced("Misplaced Refreshable Value at", P.N_REFRESHABLES);
    P.N_REFRESHABLES = n;
    A.REFR_NAMES.allocate(1, n);
    U.REFR_DEFS.allocate(1, n);
    for (int i = 1; i <= n; ++i) {
        const std::string& line = buffer_line(i);
        const int e = index_of(line, "=");
        if (e <= 2) {
            refuse_line(line);
            continue;
        }
        A.REFR_NAMES(i) = left_adjusted(sub(line, 2, e - 1));
        U.REFR_DEFS(i) = left_adjusted(sub_from(line, e + 1));
    }
}

// Isotope yield lines of all four radiation types are kept together, in
// file order, wherever they stand.
void append_isotope_yields(int n) {
    ReaderWork& W = READER_WORK;
    FArray<std::string>& lines = W.ISOTOPE_YIELD_LINES;
    if (W.ISOTOPE_YIELD_LINE_COUNT == 0) lines.allocate(1, n);
    else lines.resize_keep(W.ISOTOPE_YIELD_LINE_COUNT + n);
    for (int i = 1; i <= n; ++i) lines(W.ISOTOPE_YIELD_LINE_COUNT + i) = buffer_line(i);
    W.ISOTOPE_YIELD_LINE_COUNT += n;
}

}  // namespace

bool store_list(std::string_view key, int n) {
    for (const LineList& list : line_lists()) {
        if (list.key != key) continue;
        store_lines(list, n);
        return true;
    }
    if (key == "NR") store_nuclear_reactions(n);
    else if (key == "#") store_symbolic_constants(n);
    else if (key == "<") store_refreshables(n);
    else if (key == "GA(" || key == "GB(" || key == "GG(" || key == "GN(") append_isotope_yields(n);
    else return false;
    return true;
}

}  // namespace velkaspor
