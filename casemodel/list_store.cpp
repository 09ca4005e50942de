#include "casemodel/list_store.h"

#include <array>
#include <optional>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/data_groups.h"
#include "casemodel/item_numbers.h"
#include "casemodel/line_comments.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/renfix.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

// A list kept as whole lines, the block it belongs in, and the message
// shown when it stands out of place.
struct LineList {
    std::string_view key;
    int group;
    std::string_view misplaced;
    FArray<std::string>& lines;
    int& count;
    bool one_per_species = false;  // a run refuses a species given twice
};

std::array<LineList, 11> line_lists() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    UiCaseArrays& U = UI_CASE_ARRAYS;
    return {{
        {"RE", GROUP_REACTIONS, "Misplaced Reaction at", A.REACTION_LINES, P.N_REACTIONS},
        {"PE", GROUP_GRAPHICS, "Misplaced Plot expression at", U.PLOTEXPR_LINES, P.N_PLOT_EXPRESSIONS},
        {"DF", GROUP_GRAPHICS, "Misplaced Datafile at", A.DATAFILE_LINES, P.N_DATAFILES},
        {"G(", GROUP_IRRADIATION, "Misplaced G-value at", A.GVAL_LINES, P.N_PRIMARY_YIELDS, true},
        {"CON(", GROUP_CONCENTRATIONS, "Misplaced Initial concentration at", A.CONC_LINES,
         P.N_START_CONCENTRATIONS},
        {"HCV(", GROUP_MISCELLANEOUS, "Misplaced HCV(...) at", A.HCV_LINES, P.N_HEAT_CAPACITIES, true},
        {"ACTIVITY(", GROUP_ISOTOPES, "Misplaced ACTIVITY(...) at", A.ISOT_LINES, P.N_ACTIVITY_LINES, true},
        {"D(", GROUP_EXCHANGE, "Misplaced Exchange Equation at", U.EXCH_LINES, P.N_EXCHANGE_EQUATIONS},
        {"PLOT(", GROUP_GRAPHICS, "Misplaced PLOT-command(s) at", A.PLOT_LINES, P.N_PLOT_COMMANDS},
        {"XYPLOT(", GROUP_GRAPHICS, "Misplaced XYPLOT-command(s) at", A.PLOT_LINES, P.N_PLOT_COMMANDS},
        {"SSD(", GROUP_GRAPHICS, "Misplaced SSD-command(s) at", A.SSD_LINES, P.N_SSD_COMMANDS},
    }};
}

const std::string& buffer_line(int i) { return READER_WORK.LIST_BUFFER(i); }

// A list outside its block, or one that goes on after a line that split it
// from its kind's first list, is out of place: the user is told once for
// each kind, at its first line. The list still joins the lists of its kind
// before it, so that nothing of the file is lost; the engine refuses a list
// outside its block, and so does a run of the file itself.
void warn_misplaced(std::string_view key, int group, std::string_view message) {
    ReaderWork& W = READER_WORK;
    const std::string k(key);
    const bool again = !W.LIST_KEYS_STORED.insert(k).second;
    const bool outside = LOAD_STATE.CURRENT_GROUP != group;
    if (!(outside || again) || !W.LIST_KEYS_MISPLACED.insert(k).second) return;
    case_model_services().WARN(std::string(message) + "\r" + rtrim(buffer_line(1)));
}

// Makes room for N more entries after the COUNT held.
template <class T>
void grow(FArray<T>& list, int count, int n) {
    if (count == 0) list.allocate(1, n);
    else list.resize_keep(count + n);
}

// What a run compares of two lines for one item: the name or species before
// the "=", without blanks ("G(OH)", "#K").
std::string item_key(std::string_view line) { return COMPRESS(line.substr(0, line.find('='))); }

// LATER gives the item of the line EARLIER again, which a run refuses: the
// later line takes the earlier's place, as a later setting does, and the
// earlier is named among what a save drops; the case counts as changed.
void name_given_again(const std::string& earlier, const std::string& later) {
    reader_error_with_line("Given twice - the later line is kept:", later);
    note_dropped("the line " + rtrim(before_comment(earlier)) + " (given again as " + rtrim(before_comment(later)) + ")",
                 earlier);
    CASE_FLAGS.CASE_MODIFIED = true;
}

// The entry of LINES(1..COUNT) whose item KEY gives again; 0 when none.
int entry_of(const FArray<std::string>& lines, int count, const std::string& key) {
    for (int k = 1; k <= count; ++k)
        if (item_key(lines(k)) == key) return k;
    return 0;
}

void store_lines(const LineList& list, int n) {
    warn_misplaced(list.key, list.group, list.misplaced);
    if (list.key == "D(") CASE_ARRAYS.EXCH_SPECIES.release();
    grow(list.lines, list.count, n);
    for (int i = 1; i <= n; ++i) {
        const std::string& line = buffer_line(i);
        if (const int k = list.one_per_species ? entry_of(list.lines, list.count, item_key(line)) : 0; k > 0) {
            name_given_again(list.lines(k), line);
            list.lines(k) = line;
            continue;
        }
        list.lines(++list.count) = line;
    }
    // The storage beyond the count holds nothing.
    list.lines.resize_keep(list.count);
}

// Nuclear reactions are kept by their number: a blank entry is a free one.
void store_nuclear_reactions(int n) {
    CaseParameters& P = CASE_PARAMETERS;
    FArray<std::string>& lines = CASE_ARRAYS.NUCREAC_LINES;
    warn_misplaced("NR", GROUP_ISOTOPES, "Misplaced Nuclear reaction at");
    int highest = P.N_NUCLEAR_REACTIONS;
    for (int i = 1; i <= n; ++i) highest = std::max(highest, item_number(buffer_line(i)));
    grow(lines, P.N_NUCLEAR_REACTIONS, highest - P.N_NUCLEAR_REACTIONS);
    P.N_NUCLEAR_REACTIONS = UI_CASE_ARRAYS.NR_CAPACITY = highest;
    for (int i = 1; i <= n; ++i) {
        const std::string& line = buffer_line(i);
        const int number = item_number(line);
        if (number == 0) {
            report_bad_item_number(line);
            continue;
        }
        if (!lines(number).empty()) report_repeated_item_number(line, lines(number));
        // Kept in the letter case the writer gives them, so that a saved case
        // reads back the same.
        lines(number) = RENFIX("NR" + sub_from(line, 3));
    }
}

void refuse_line(const std::string& line) {
    reader_error("Syntax-error in line: \"" + rtrim(line) + "\"");
}

// "#name=value ! comment" as constant I.
void store_symbolic_constant(int i, const std::string& line) {
    UiCaseArrays& U = UI_CASE_ARRAYS;
    CaseArrays& A = CASE_ARRAYS;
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

// The entry of NAMES(1..COUNT) that LINE ("#name=...", "<name=...") names
// again; 0 when none.
int named_again(const FArray<std::string>& names, int count, const std::string& line) {
    const std::string key = item_key(line);
    for (int k = 1; k <= count; ++k)
        if (key == line.substr(0, 1) + names(k)) return k;
    return 0;
}

void store_symbolic_constants(int n) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    UiCaseArrays& U = UI_CASE_ARRAYS;
    warn_misplaced("#", GROUP_SYMBOLIC, "Misplaced Symbolic Constant at");
    const int held = P.N_SYMBOLIC_CONSTANTS;
    // Room for every line; a line that names a constant again takes its place.
    grow(A.SYMB_NAMES, held, n);
    grow(A.SYMB_VALUES, held, n);
    grow(U.SYMB_COMMENTS, held, n);
    for (int i = 1; i <= n; ++i) {
        const std::string& line = buffer_line(i);
        if (const int k = named_again(A.SYMB_NAMES, P.N_SYMBOLIC_CONSTANTS, line); k > 0) {
            name_given_again("#" + A.SYMB_NAMES(k) + "=" + edit::ES_shortest(A.SYMB_VALUES(k)), line);
            store_symbolic_constant(k, line);
            continue;
        }
        store_symbolic_constant(++P.N_SYMBOLIC_CONSTANTS, line);
    }
    A.SYMB_NAMES.resize_keep(P.N_SYMBOLIC_CONSTANTS);
    A.SYMB_VALUES.resize_keep(P.N_SYMBOLIC_CONSTANTS);
    U.SYMB_COMMENTS.resize_keep(P.N_SYMBOLIC_CONSTANTS);
}

// "<name=definition"
void store_refreshables(int n) {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    UiCaseArrays& U = UI_CASE_ARRAYS;
    warn_misplaced("<", GROUP_REFRESHABLE, "Misplaced Refreshable Value at");
    const int held = P.N_REFRESHABLES;
    grow(A.REFR_NAMES, held, n);
    grow(U.REFR_DEFS, held, n);
    for (int i = 1; i <= n; ++i) {
        const std::string& line = buffer_line(i);
        const int e = index_of(line, "=");
        int k = named_again(A.REFR_NAMES, P.N_REFRESHABLES, line);
        if (e > 2 && k > 0) name_given_again("<" + A.REFR_NAMES(k) + "=" + U.REFR_DEFS(k), line);
        else k = ++P.N_REFRESHABLES;
        if (e <= 2) {
            refuse_line(line);
            continue;
        }
        A.REFR_NAMES(k) = left_adjusted(sub(line, 2, e - 1));
        U.REFR_DEFS(k) = left_adjusted(sub_from(line, e + 1));
    }
    A.REFR_NAMES.resize_keep(P.N_REFRESHABLES);
    U.REFR_DEFS.resize_keep(P.N_REFRESHABLES);
}

// Isotope yield lines of all four radiation types are kept together, in
// file order, wherever they stand.
void append_isotope_yields(std::string_view key, int n) {
    ReaderWork& W = READER_WORK;
    // The four kinds follow each other: only a list outside the block is
    // out of place.
    if (LOAD_STATE.CURRENT_GROUP != GROUP_ISOTOPES) warn_misplaced(key, GROUP_NONE, "Misplaced Isotope yield at");
    FArray<std::string>& lines = W.ISOTOPE_YIELD_LINES;
    grow(lines, W.ISOTOPE_YIELD_LINE_COUNT, n);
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
    else if (key == "GA(" || key == "GB(" || key == "GG(" || key == "GN(") append_isotope_yields(key, n);
    else return false;
    return true;
}

}  // namespace velkaspor
