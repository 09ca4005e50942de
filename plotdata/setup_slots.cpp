/*
 * Edits the plot-expression and data-file slot lists in SLOT_LISTS, together with the free-number
 * lists in GRAPHICS_SLOTS. A slot is free while its line, or for data files its label, is blank.
 * first_free rebuilds a free list from that and doubles the list when nothing is free, and
 * drop_data_file_slot frees a data file by blanking its label. make_room_before shifts a run of
 * expressions up by one, and the FIRST..LAST range it reports is what
 * renumber_expression_references takes, so that commands keep naming the same expressions.
 */
#include "plotdata/setup_slots.h"

#include <algorithm>
#include <cctype>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/slot_lists.h"
#include "plotdata/data_file.h"

namespace velkaspor {

GraphicsSlotState GRAPHICS_SLOTS;

namespace {

std::string left_trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : rtrim(s.substr(first));
}

// Text without trailing blanks and tabs (a list entry's end).
std::string without_trailing_space(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

void grow_counts(FArray<int>& counts, int capacity, int newcap) {
    // An unallocated array first becomes the empty range 1..0. Only the slots beyond the old
    // capacity are zeroed, so existing counts stay.
    if (!counts.allocated()) counts.allocate(1, 0);
    counts.resize_keep(newcap);
    for (int i = capacity + 1; i <= newcap; ++i) counts(i) = 0;
}

}  // namespace

std::optional<int> slot_entry_number(std::string_view entry) {
    const int colon = index_of(entry, ":");
    // The colon must be at least the fourth character, leaving one digit after the two-letter
    // prefix. "PE12:" has it at 5 and reads the two characters "12".
    if (colon < 4) return std::nullopt;
    return edit::read_int(entry.substr(2, static_cast<size_t>(colon - 3)));
}

std::string pe_list_entry(std::string_view line) {
    std::string entry(rtrim(line));
    const int bang = index_of(entry, "!");
    // bang > 1 leaves a line that starts with "!" as it is. Blanks before the "!" stay in the
    // entry.
    if (bang > 1) entry = entry.substr(0, static_cast<size_t>(bang - 1)) + "\t! " + left_trimmed(sub_from(entry, bang + 1));
    const int colon = index_of(entry, ":");
    // Inserting at the 0-based index colon puts the tab just behind the first ":".
    if (colon > 0) entry.insert(static_cast<size_t>(colon), "\t");
    return without_trailing_space(entry);
}

std::string df_list_entry(int n) {
    const SlotLists& S = SLOT_LISTS;
    const std::string& label = S.DF_LABELS(n);
    const int colon = index_of(label, ":");
    // substr(0, colon) keeps the colon itself, so the entry shows "DFn:" followed by the current
    // file name rather than the rest of the label.
    std::string entry = (colon > 0 ? label.substr(0, static_cast<size_t>(colon)) : label) + "\t" + rtrim(S.DF_FILES(n));
    if (!is_blank(S.DF_COMMENTS(n))) entry += "\t! " + left_trimmed(S.DF_COMMENTS(n));
    return without_trailing_space(entry);
}

std::string plot_expression_line(int number, std::string_view expression, std::string_view comment) {
    std::string line = "PE" + std::to_string(number) + ":" + left_trimmed(expression);
    if (!is_blank(comment)) line += "!" + left_trimmed(comment);
    return line;
}

void split_plot_expression(std::string_view line, std::string& expression, std::string& comment) {
    const int colon = index_of(line, ":");
    const std::string after = colon > 0 ? sub_from(line, colon + 1) : std::string();
    const int bang = index_of(after, "!");
    // With no colon, both the expression and the comment come out empty.
    expression = left_trimmed(bang > 0 ? std::string_view(after).substr(0, static_cast<size_t>(bang - 1)) : after);
    comment = bang > 0 ? left_trimmed(sub_from(after, bang + 1)) : std::string();
}

void REALLOCATE_PE_LIST(int NEWCAP) {
    SlotLists& S = SLOT_LISTS;
    reallocate_slots(S.PE_LIST, S.PE_LIST_CAPACITY, NEWCAP);
}

void REALLOCATE_DF_LIST(int NEWCAP) {
    SlotLists& S = SLOT_LISTS;
    const int old = S.DF_LIST_CAPACITY;
    if (NEWCAP <= old) return;
    for (FArray<std::string>* list : {&S.DF_LABELS, &S.DF_FILES, &S.DF_COMMENTS, &S.DF_HEADERS}) {
        // Each list gets its own copy of the old capacity, so all four grow from the same size.
        // DF_LIST_CAPACITY changes only once, below.
        int capacity = old;
        reallocate_slots(*list, capacity, NEWCAP);
    }
    grow_counts(S.DF_NROWS, old, NEWCAP);
    grow_counts(S.DF_NCOLS, old, NEWCAP);
    S.DF_LIST_CAPACITY = NEWCAP;
}

namespace {

// FREE from the blank slots of LIST; a full list grows by doubling first.
int first_free(const FArray<std::string>& list, const int& capacity, FArray<int>& free, void (*grow)(int)) {
    // capacity refers to the list's own capacity field, so the second build sees the grown size.
    build_free_numbers(list, capacity, free);
    if (SLOT_LISTS.N_FREE_NUMBERS == 0) {
        grow(doubled_capacity(capacity));
        build_free_numbers(list, capacity, free);
    }
    return free(1);
}

}  // namespace

int free_pe_numbers() {
    SlotLists& S = SLOT_LISTS;
    return first_free(S.PE_LIST, S.PE_LIST_CAPACITY, GRAPHICS_SLOTS.FREE_PE_NUMBERS, REALLOCATE_PE_LIST);
}

int free_df_numbers() {
    SlotLists& S = SLOT_LISTS;
    return first_free(S.DF_LABELS, S.DF_LIST_CAPACITY, GRAPHICS_SLOTS.FREE_DF_NUMBERS, REALLOCATE_DF_LIST);
}

int make_room_before(int N, int& LAST) {
    SlotLists& S = SLOT_LISTS;
    LAST = 0;
    // When the slot just in front of N is free it is reused, nothing moves, and LAST stays 0.
    if (N > 1 && N - 1 <= S.PE_LIST_CAPACITY && is_blank(S.PE_LIST(N - 1))) return N - 1;
    int T = N + 1;
    while (T <= S.PE_LIST_CAPACITY && !is_blank(S.PE_LIST(T))) ++T;
    // With no blank slot above N, the list grows at least to T so that the last moved line has a
    // slot to land in.
    if (T > S.PE_LIST_CAPACITY) REALLOCATE_PE_LIST(std::max(doubled_capacity(S.PE_LIST_CAPACITY), T));
    // From the highest down, so that no line is overwritten before it moves.
    for (int k = T - 1; k >= N; --k) {
        const std::string& old = S.PE_LIST(k);
        const int colon = index_of(old, ":");
        // A moved line keeps everything from its colon on and takes its new slot's number.
        // Example: N = 3 with slots 3 and 4 used and 5 blank moves 4 to 5, then 3 to 4, clears 3
        // and sets LAST = 4.
        S.PE_LIST(k + 1) = "PE" + std::to_string(k + 1) + (colon > 0 ? old.substr(static_cast<size_t>(colon - 1)) : ":");
    }
    S.PE_LIST(N).clear();
    LAST = T - 1;
    return N;
}

namespace {

bool is_name_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// LINE with every name "PEk" (FIRST <= k <= LAST) before its comment "!"
// written as "PEk+1".
std::string renumbered(const std::string& line, int FIRST, int LAST) {
    const size_t end = std::min(line.find('!'), line.size());
    std::string out;
    size_t i = 0;
    while (i < end) {
        // A name is P and E in either case followed by a digit, with no letter or digit just
        // before it.
        const bool starts_name = i + 2 < end && std::toupper(static_cast<unsigned char>(line[i])) == 'P' &&
                                 std::toupper(static_cast<unsigned char>(line[i + 1])) == 'E' &&
                                 std::isdigit(static_cast<unsigned char>(line[i + 2])) &&
                                 (i == 0 || !is_name_character(line[i - 1]));
        if (!starts_name) {
            out += line[i++];
            continue;
        }
        size_t j = i + 2;
        while (j < end && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
        const std::string digits = line.substr(i + 2, j - i - 2);
        // Digits that run into a letter or digit, or more than nine digits, give k = 0, which
        // stays as written while FIRST is at least 1.
        const int k = (j < end && is_name_character(line[j])) || digits.size() > 9 ? 0 : std::stoi(digits);
        // Each name is rewritten once in a single pass, so FIRST 3 and LAST 4 turn "PE3, PE4, PE5"
        // into "PE4, PE5, PE5", and the prefix keeps its case.
        out += line.substr(i, 2) + (k >= FIRST && k <= LAST ? std::to_string(k + 1) : digits);
        i = j;
    }
    return out + line.substr(end);
}

}  // namespace

void renumber_expression_references(int FIRST, int LAST) {
    if (LAST < FIRST) return;
    CaseArrays& A = CASE_ARRAYS;
    for (int p = 1; p <= CASE_PARAMETERS.N_PLOT_COMMANDS && A.PLOT_LINES.in_range(p); ++p)
        A.PLOT_LINES(p) = cut(renumbered(A.PLOT_LINES(p), FIRST, LAST));
    for (int c = 1; c <= CASE_PARAMETERS.N_SSD_COMMANDS && A.SSD_LINES.in_range(c); ++c)
        A.SSD_LINES(c) = cut(renumbered(A.SSD_LINES(c), FIRST, LAST));
}

void count_plot_expressions() {
    const SlotLists& S = SLOT_LISTS;
    int n = 0;
    for (int i = 1; i <= S.PE_LIST_CAPACITY; ++i)
        if (!is_blank(S.PE_LIST(i))) ++n;
    CASE_PARAMETERS.N_PLOT_EXPRESSIONS = n;
}

void fill_data_file_slot(int N, const std::string& file, std::string_view comment, const WarnSink& warn) {
    SlotLists& S = SLOT_LISTS;
    S.DF_LABELS(N) = cut("DF" + std::to_string(N) + ":" + rtrim(file));
    S.DF_FILES(N) = rtrim(file);
    S.DF_COMMENTS(N) = left_trimmed(comment);
    // ANALYZE_DF gets a copy of the name, so DF_FILES(N) stays as given whatever it does with its
    // argument.
    std::string name = S.DF_FILES(N);
    std::string header;
    int ncols = 0, nrows = 0;
    ANALYZE_DF(name, header, ncols, nrows, false, warn);
    S.DF_HEADERS(N) = cut(header);
    S.DF_NROWS(N) = nrows;
    S.DF_NCOLS(N) = ncols;
}

void drop_data_file_slot(int N) {
    SlotLists& S = SLOT_LISTS;
    // Blanking the label is what frees the slot for free_df_numbers and highest_data_file.
    S.DF_LABELS(N).clear();
    S.DF_HEADERS(N).clear();
    S.DF_NROWS(N) = 0;
    S.DF_NCOLS(N) = 0;
}

int highest_data_file() {
    const SlotLists& S = SLOT_LISTS;
    for (int n = S.DF_LIST_CAPACITY; n >= 1; --n)
        if (!is_blank(S.DF_LABELS(n))) return n;
    return 0;
}

}  // namespace velkaspor
