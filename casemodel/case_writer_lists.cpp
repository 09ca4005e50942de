// The blocks of lines: identification, reactions, concentrations, symbolic
// constants, exchange equations, refreshable parameters, isotopes, graphics
// and tables. Lines are written as the case model holds them.
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_number_forms.h"
#include "casemodel/case_writer_blocks.h"
#include "casemodel/data_groups.h"
#include "casemodel/isotope_data.h"
#include "casemodel/plot_command_form.h"
#include "casemodel/reader_line.h"
#include "casemodel/renfix.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

// Radiation type t (1 to 4) takes the letter at position t-1 here, so type 3 gives the "G" in
// "DOSERATEG(".
constexpr std::string_view RADIATION_TYPES = "ABGN";

// Writes lines 1 to N, the header flushed first when there is any.
void write_lines(BlockWriter& w, const FArray<std::string>& lines, int n) {
    // The header is flushed only when there is at least one line, so with N at 0 this writes
    // nothing.
    if (n > 0) w.flush();
    for (int i = 1; i <= n; ++i) w.line(held(lines, i));
}

// A positive RP names refreshable parameter number RP, written as "<" and its name cut to
// LINE_LENGTH - 1 so that the "<" still fits on the line. RP at 0 means a plain number, written by
// isotope_yield_text.
std::string yield_text(const YieldValue& y) {
    if (y.RP > 0) return "<" + cut_line(held(CASE_ARRAYS.REFR_NAMES, y.RP), LINE_LENGTH - 1);
    return isotope_yield_text(y.VALUE);
}

// Writes one "GX(species)=value" line for each yield that was given, all alpha yields first, then
// the B, G and N yields.
void write_isotope_yields(BlockWriter& w) {
    const CaseArrays& A = CASE_ARRAYS;
    const int n = CASE_PARAMETERS.N_SPECIES;  // the exchange equations' species too
    // With no yield table, for example when the second pass never ran, there is nothing to write.
    if (!A.GIS_VALUES.allocated()) return;
    for (int t = 1; t <= 4; ++t) {
        // Stopping at in_range keeps the loop inside the table when N_SPECIES is larger than its
        // second dimension.
        for (int s = 1; s <= n && A.GIS_VALUES.in_range(t, s); ++s) {
            const YieldValue& y = A.GIS_VALUES(t, s);
            // A negative RP marks a yield never given; the reader refuses a second line once RP is
            // 0 or more.
            if (y.RP < 0) continue;
            const std::string key = isotope_yield_key(t, held(A.SPECIES_NAMES, s));
            // The key, for example "GG(OH)", is the one the reader keeps the line's comment under.
            w.line(key, key + "=" + yield_text(y));
        }
    }
}

// Each radiation type gets one line naming its flagged isotopes: with isotopes 1 and 3 flagged for
// type 2 and named "CO60" and "CS137", the line is "DOSERATEB(CO60,CS137)".
void write_dose_rates(BlockWriter& w) {
    const CaseArrays& A = CASE_ARRAYS;
    if (!A.DOSE_FLAGS.allocated()) return;
    for (int t = 1; t <= 4; ++t) {
        std::string names;
        for (int i = 1; i <= CASE_PARAMETERS.N_ISOTOPES && A.DOSE_FLAGS.in_range(t, i); ++i)
            if (A.DOSE_FLAGS(t, i)) names += (names.empty() ? "" : ",") + rtrim(held(A.ISOTOPE_NAMES, i));
        const std::string word = "DOSERATE" + std::string(1, RADIATION_TYPES[static_cast<size_t>(t - 1)]) + "(";
        // A type with no flagged isotope gets no line. The line is cut to one case line.
        if (!names.empty()) w.line(word, cut_line(word + names + ")"));
    }
}

// "DF2:"path" ! comment": the label up to its ":", the path in quotes.
std::string data_file_line(int n) {
    const SlotLists& S = SLOT_LISTS;
    // The label is kept up to and including its colon. With no colon, find gives npos, npos + 1
    // wraps to 0, and the head is empty.
    const std::string label = held(S.DF_LABELS, n);
    return data_file_text(label.substr(0, label.find(':') + 1), rtrim(held(S.DF_FILES, n)),
                          rtrim(held(S.DF_COMMENTS, n)));
}

}  // namespace

// Gives "#NAME = value", with the name's trailing blanks removed and the comment added by
// with_comment.
std::string symbolic_constant_line(const std::string& name, double value, const std::string& comment) {
    return with_comment("#" + rtrim(name) + " = " + padded_real_text(value), comment);
}

std::string data_file_text(const std::string& head, const std::string& file, const std::string& comment) {
    const std::string text = head + "\"" + file + "\"";
    // An empty comment adds no " ! " at all.
    return comment.empty() ? text : text + " ! " + comment;
}

std::string refreshable_line(const std::string& name, const std::string& definition) {
    // Gives "<NAME = definition", both parts without trailing blanks.
    return "<" + rtrim(name) + " = " + rtrim(definition);
}

void write_identification(BlockWriter& w) {
    const int n = CASE_PARAMETERS.N_IDENT_LINES;
    const std::string header = header_line("$Identification", GROUP_IDENTIFICATION);
    // The block is left out only when there are no lines and header_line gives back the bare
    // title. A header with more text than that is written even with no lines.
    if (n <= 0 && header == "$Identification") return;
    // The identification lines are written raw and not through line(), led by a blank line.
    w.raw_line("");
    w.raw_line(header);
    const FArray<std::string>& lines = CASE_ARRAYS.IDENT_LINES;
    int last = n;
    while (last > 1 && is_blank(held(lines, last))) --last;
    for (int i = 1; i <= last; ++i) w.raw_line(held(lines, i));
}

void write_reactions(BlockWriter& w) {
    w.begin("$Chemical reactions");
    // The reaction lines come as case_reaction_lines builds them; this block adds nothing of its
    // own.
    for (const std::string& line : case_reaction_lines()) w.line(line);
}

void write_concentrations(BlockWriter& w) {
    w.begin("$Concentrations");
    write_lines(w, CASE_ARRAYS.CONC_LINES, CASE_PARAMETERS.N_START_CONCENTRATIONS);
}

void write_symbolic_constants(BlockWriter& w) {
    const CaseArrays& A = CASE_ARRAYS;
    const int n = CASE_PARAMETERS.N_SYMBOLIC_CONSTANTS;
    w.begin("$Symbolic constants");
    // The flush happens only when there are constants, as in write_lines.
    if (n > 0) w.flush();
    // The comment whole, as far as the line holds it.
    for (int i = 1; i <= n; ++i)
        w.line(symbolic_constant_line(held(A.SYMB_NAMES, i), held(A.SYMB_VALUES, i),
                                      held(UI_CASE_ARRAYS.SYMB_COMMENTS, i)));
}

void write_exchange_equations(BlockWriter& w) {
    w.begin("$Exchange equations");
    write_lines(w, UI_CASE_ARRAYS.EXCH_LINES, CASE_PARAMETERS.N_EXCHANGE_EQUATIONS);
}

void write_refreshables(BlockWriter& w) {
    const int n = CASE_PARAMETERS.N_REFRESHABLES;
    w.begin("$Refreshable parameters");
    if (n > 0) w.flush();
    // Each name is paired with the definition at the same index in the desktop program's own
    // array.
    for (int i = 1; i <= n; ++i)
        w.line(refreshable_line(held(CASE_ARRAYS.REFR_NAMES, i), held(UI_CASE_ARRAYS.REFR_DEFS, i)));
}

void write_isotopes(BlockWriter& w) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    w.begin("$Isotopes");
    // Order within the block: the nuclear reactions (blank ones skipped, each passed through
    // RENFIX), then the activity lines, the yields, DECAYPRINT and the dose rates.
    if (P.N_NUCLEAR_REACTIONS > 0) w.flush();
    for (int i = 1; i <= P.N_NUCLEAR_REACTIONS; ++i)
        if (!is_blank(held(A.NUCREAC_LINES, i))) w.line(RENFIX(held(A.NUCREAC_LINES, i)));
    write_lines(w, A.ISOT_LINES, P.N_ACTIVITY_LINES);
    write_isotope_yields(w);
    if (P.DECAYPRINT) w.line("DECAYPRINT", "DECAYPRINT");
    write_dose_rates(w);
}

void write_graphics(BlockWriter& w) {
    const CaseParameters& P = CASE_PARAMETERS;
    const SlotLists& S = SLOT_LISTS;
    w.begin("$Graphics");
    // Every slot up to the capacity is visited and flushed, blank ones included, but only
    // non-blank slots give a line.
    for (int i = 1; i <= S.PE_LIST_CAPACITY; ++i) {
        w.flush();
        if (!is_blank(held(S.PE_LIST, i))) w.line(held(S.PE_LIST, i));
    }
    for (int i = 1; i <= S.DF_LIST_CAPACITY; ++i) {
        w.flush();
        // A data-file slot counts as used by its label; the path and comment come from the other
        // lists at the same index.
        if (!is_blank(held(S.DF_LABELS, i))) w.line(data_file_line(i));
    }
    // The plot commands are written compacted. The graphics settings follow them, and the SSD
    // commands come last.
    for (int i = 1; i <= P.N_PLOT_COMMANDS; ++i)
        if (!is_blank(held(CASE_ARRAYS.PLOT_LINES, i))) w.line(compact_plot_command(held(CASE_ARRAYS.PLOT_LINES, i)));
    write_graphics_settings(w);
    for (int i = 1; i <= P.N_SSD_COMMANDS; ++i)
        if (!is_blank(held(CASE_ARRAYS.SSD_LINES, i))) w.line(held(CASE_ARRAYS.SSD_LINES, i));
}

void write_tables(BlockWriter& w) {
    const int n = CASE_PARAMETERS.N_TABLE_LINES;
    w.begin("$Tabular data");
    if (n > 0) w.flush();
    // Table lines are written left-adjusted, so their leading blanks are lost.
    for (int i = 1; i <= n; ++i) w.line(left_adjusted(held(CASE_ARRAYS.TABLE_LINES, i)));
}

}  // namespace velkaspor
