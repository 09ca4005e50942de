/*
 * Keeps the reaction slot list and the rate-table headers in step as reactions are inserted,
 * renumbered and enabled again. The lines and free numbers live in the shared SLOT_LISTS; growing
 * the list goes through REALLOCATE_RE_LIST and is followed by a rebuild of FREE_NUMBERS.
 * open_slot_before moves the lines after an insert point up by one number and reports the last
 * number moved. follow_moved_reactions then renumbers the rate-table headers in
 * CASE_ARRAYS.TABLE_LINES over that same range.
 */
#include "reactions/reaction_list.h"

#include <cctype>
#include <utility>

#include "casedata/case_arrays.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {

void REALLOCATE_RE_LIST(int NEWCAP) {
    SlotLists& S = SLOT_LISTS;
    reallocate_slots(S.RE_LIST, S.RE_LIST_CAPACITY, NEWCAP);
}

void build_reaction_free_numbers() {
    SlotLists& S = SLOT_LISTS;
    build_free_numbers(S.RE_LIST, S.RE_LIST_CAPACITY, S.FREE_NUMBERS);
    // The list is grown until at least one number is free.
    while (S.N_FREE_NUMBERS == 0) {
        REALLOCATE_RE_LIST(doubled_capacity(S.RE_LIST_CAPACITY));
        build_free_numbers(S.RE_LIST, S.RE_LIST_CAPACITY, S.FREE_NUMBERS);
    }
}

void release_reaction_free_numbers() { SLOT_LISTS.FREE_NUMBERS.release(); }

int reaction_row(int n) { return used_slots_up_to(SLOT_LISTS.RE_LIST, SLOT_LISTS.RE_LIST_CAPACITY, n); }

int entry_number(std::string_view entry) {
    const int colon = index_of(entry, ":");
    // In "Re12:" the number is read from position 3 up to just before the colon; a leading "!"
    // shifts the start to 4.
    const int from = !entry.empty() && entry[0] == '!' ? 4 : 3;
    // "Re:" has its colon at 3, which is not past the start, so it gives 0.
    if (colon < 3 || colon <= from) return 0;
    const auto n = edit::read_int(trim(sub(entry, from, colon - 1)));
    if (!n || *n < 1 || *n > SLOT_LISTS.RE_LIST_CAPACITY) return 0;
    return *n;
}

std::string renumbered_line(std::string_view line, int k) {
    const std::string prefix = !line.empty() && line[0] == '!' ? "!Re" : "Re";
    // Renumbering "!Re12:A=B;" with K = 13 gives "!Re13:A=B;".
    return prefix + std::to_string(k) + sub_from(line, index_of(line, ":"));
}

int open_slot_before(int n, int* moved_to) {
    SlotLists& S = SLOT_LISTS;
    if (moved_to != nullptr) *moved_to = n - 1;
    // When the slot just before N is free, the new reaction takes N-1 and nothing moves.
    if (n > 1 && is_blank(S.RE_LIST(n - 1))) return n - 1;
    int free = 0;
    for (;;) {
        // The first free number above N is taken; when there is none, the list grows and the
        // search runs again.
        for (int i = 1; i <= S.N_FREE_NUMBERS && free == 0; ++i)
            if (S.FREE_NUMBERS(i) > n) free = S.FREE_NUMBERS(i);
        if (free > 0) break;
        REALLOCATE_RE_LIST(doubled_capacity(S.RE_LIST_CAPACITY));
        build_reaction_free_numbers();
    }
    for (int j = free - 1; j >= n; --j) S.RE_LIST(j + 1) = renumbered_line(S.RE_LIST(j), j + 1);
    S.RE_LIST(n).clear();
    if (moved_to != nullptr) *moved_to = free - 1;
    return n;
}

namespace {

// Position (0-based) and length of the reaction number in a rate-table
// header; length 0 when the header is of another kind.
std::pair<size_t, size_t> rate_table_number_at(std::string_view header) {
    // Upper-casing one character at a time keeps the length, so positions found in upper are valid
    // in header.
    std::string upper(header);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string compact;
    for (char c : upper)
        if (c != ' ' && c != '\t') compact += c;
    if (compact.rfind("TABLETEMPRE", 0) != 0) return {0, 0};
    const size_t temp = upper.find("TEMP");
    const size_t re = upper.find("RE", temp + 4);
    // A header such as "TABLE TE MP RE1" passes the compact test, but "TEMP" is not found, so it
    // is refused here.
    if (temp == std::string::npos || re == std::string::npos) return {0, 0};
    size_t a = re + 2;
    while (a < upper.size() && (upper[a] == ' ' || upper[a] == '\t')) ++a;
    size_t b = a;
    while (b < upper.size() && std::isdigit(static_cast<unsigned char>(upper[b]))) ++b;
    return {a, b - a};
}

}  // namespace

int rate_table_reaction(std::string_view header) {
    const auto [at, length] = rate_table_number_at(header);
    // At most 9 digits are accepted, so the value fits in an int for stoi.
    if (length == 0 || length > 9) return 0;
    return std::stoi(std::string(header.substr(at, length)));
}

std::string renumbered_rate_table_header(std::string_view header, int k) {
    const auto [at, length] = rate_table_number_at(header);
    if (length == 0) return std::string(header);
    return std::string(header.substr(0, at)) + std::to_string(k) + std::string(header.substr(at + length));
}

void follow_moved_reactions(int from, int to) {
    // An empty range, such as N to N-1 when nothing moved, changes no table.
    if (to < from) return;
    const UiCaseArrays& U = UI_CASE_ARRAYS;
    FArray<std::string>& lines = CASE_ARRAYS.TABLE_LINES;
    for (int t = 1; t <= U.N_TABLES; ++t) {
        const int at = U.TABLE_START(t);
        if (!lines.in_range(at)) continue;
        const int k = rate_table_reaction(lines(at));
        // Each header is read only once, so a table moves up by exactly one number per call.
        if (k >= from && k <= to) lines(at) = renumbered_rate_table_header(lines(at), k + 1);
    }
}

void restore_reaction(int n) {
    std::string& line = SLOT_LISTS.RE_LIST(n);
    // Only one leading "!" is removed; a line without one is left as it is.
    if (!line.empty() && line[0] == '!') line.erase(0, 1);
}

}  // namespace velkaspor
