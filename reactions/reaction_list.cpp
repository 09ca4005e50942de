#include "reactions/reaction_list.h"

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/slot_lists.h"

namespace velkaspor {

void REALLOCATE_RE_LIST(int NEWCAP) {
    SlotLists& S = SLOT_LISTS;
    reallocate_slots(S.RE_LIST, S.RE_LIST_CAPACITY, NEWCAP);
}

void build_reaction_free_numbers() {
    SlotLists& S = SLOT_LISTS;
    build_free_numbers(S.RE_LIST, S.RE_LIST_CAPACITY, S.FREE_NUMBERS);
    while (S.N_FREE_NUMBERS == 0) {
        REALLOCATE_RE_LIST(doubled_capacity(S.RE_LIST_CAPACITY));
        build_free_numbers(S.RE_LIST, S.RE_LIST_CAPACITY, S.FREE_NUMBERS);
    }
}

void release_reaction_free_numbers() { SLOT_LISTS.FREE_NUMBERS.release(); }

int reaction_row(int n) { return used_slots_up_to(SLOT_LISTS.RE_LIST, SLOT_LISTS.RE_LIST_CAPACITY, n); }

int entry_number(std::string_view entry) {
    const int colon = index_of(entry, ":");
    const int from = !entry.empty() && entry[0] == '!' ? 4 : 3;
    if (colon < 3 || colon <= from) return 0;
    const auto n = edit::read_int(trim(sub(entry, from, colon - 1)));
    if (!n || *n < 1 || *n > SLOT_LISTS.RE_LIST_CAPACITY) return 0;
    return *n;
}

std::string renumbered_line(std::string_view line, int k) {
    const std::string prefix = !line.empty() && line[0] == '!' ? "!Re" : "Re";
    return prefix + std::to_string(k) + sub_from(line, index_of(line, ":"));
}

int open_slot_before(int n) {
    SlotLists& S = SLOT_LISTS;
    if (n > 1 && is_blank(S.RE_LIST(n - 1))) return n - 1;
    int free = 0;
    for (;;) {
        for (int i = 1; i <= S.N_FREE_NUMBERS && free == 0; ++i)
            if (S.FREE_NUMBERS(i) > n) free = S.FREE_NUMBERS(i);
        if (free > 0) break;
        REALLOCATE_RE_LIST(doubled_capacity(S.RE_LIST_CAPACITY));
        build_reaction_free_numbers();
    }
    for (int j = free - 1; j >= n; --j) S.RE_LIST(j + 1) = renumbered_line(S.RE_LIST(j), j + 1);
    S.RE_LIST(n).clear();
    return n;
}

void restore_reaction(int n) {
    std::string& line = SLOT_LISTS.RE_LIST(n);
    if (!line.empty() && line[0] == '!') line.erase(0, 1);
}

}  // namespace velkaspor
