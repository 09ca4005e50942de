/*
 * Keeps the number-addressed lists in SLOT_LISTS usable after the read. It moves data-file names
 * when the case changes folder, finds item labels and free numbers, and grows lists. It also gives
 * the reaction lines the writer writes. CASE_FLAGS.REACTIONS_EDITED decides whether the reactions
 * come from RE_LIST or from the lines as read, and keep_written_reactions resets it after a save.
 */
#include "casemodel/slot_lists.h"

#include <algorithm>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"

namespace velkaspor {

void rebase_data_files(const std::string& from_case, const std::string& to_case) {
    // In the same folder every name means what it meant, and stays as written.
    if (case_relative_path("x", from_case) == case_relative_path("x", to_case)) return;
    SlotLists& S = SLOT_LISTS;
    for (int n = 1; n <= S.DF_LIST_CAPACITY; ++n) {
        // A blank label is a free slot, or a line the reader dropped, so its file name is left as
        // it is.
        if (is_blank(S.DF_LABELS(n))) continue;
        // The name is first made full from the old case's folder, so a relative name keeps
        // pointing at the same file.
        const std::string full = case_relative_path(S.DF_FILES(n), from_case);
        S.DF_FILES(n) = name_beside_case(full, to_case);
    }
}

std::vector<std::string> data_file_paths(const std::string& case_path) {
    const SlotLists& S = SLOT_LISTS;
    std::vector<std::string> paths;
    // The in_range test stops the loop at the end of DF_FILES even if the capacity counts more
    // slots.
    for (int n = 1; n <= S.DF_LIST_CAPACITY && S.DF_FILES.in_range(n); ++n)
        if (!is_blank(S.DF_FILES(n))) paths.push_back(case_relative_path(S.DF_FILES(n), case_path));
    return paths;
}

bool names_item(const FArray<std::string>& list, int capacity, const std::string& item) {
    if (item.empty()) return false;
    const std::string label = item + ":";
    for (int i = 1; i <= capacity; ++i) {
        // Only the slot's head is put in capitals, so ITEM must already be in capitals to match; a
        // slot shorter than the label never matches.
        std::string head = list(i).substr(0, std::min(list(i).size(), label.size()));
        CAPS(head);
        if (head == label) return true;
    }
    return false;
}

void build_free_numbers(const FArray<std::string>& list, int capacity, FArray<int>& free) {
    // For slots "Re1:..", blank, "Re3:..", blank, FREE becomes 2, 4, 0, 0 and N_FREE_NUMBERS
    // becomes 2.
    free.allocate(1, capacity, 0);
    int& n = SLOT_LISTS.N_FREE_NUMBERS;
    n = 0;
    for (int i = 1; i <= capacity; ++i)
        if (is_blank(list(i))) free(++n) = i;
}

void reallocate_slots(FArray<std::string>& list, int& capacity, int newcap) {
    if (newcap <= capacity) return;
    // An unallocated list gets empty bounds first, so that resize_keep has a list to extend.
    if (!list.allocated()) list.allocate(1, 0);
    list.resize_keep(newcap);
    for (int i = capacity + 1; i <= newcap; ++i) list(i).clear();
    capacity = newcap;
}

// A capacity of 0 grows to 1, and one of 3 grows to 6.
int doubled_capacity(int capacity) { return std::max(1, 2 * capacity); }

int used_slots_up_to(const FArray<std::string>& list, int capacity, int n) {
    // For slots "x", blank, "y" and N = 3 the result is 2; an N beyond CAPACITY counts only up to
    // CAPACITY.
    int rows = 0;
    for (int i = 1; i <= std::min(n, capacity); ++i)
        if (!is_blank(list(i))) ++rows;
    return rows;
}

std::vector<std::string> case_reaction_lines() {
    const bool edited = CASE_FLAGS.REACTIONS_EDITED;
    const FArray<std::string>& lines = edited ? SLOT_LISTS.RE_LIST : CASE_ARRAYS.REACTION_LINES;
    const int n = edited ? SLOT_LISTS.RE_LIST_CAPACITY : CASE_PARAMETERS.N_REACTIONS;
    std::vector<std::string> held;
    for (int i = 1; i <= n && lines.in_range(i); ++i)
        if (!is_blank(lines(i))) held.push_back(lines(i));
    return held;
}

void keep_written_reactions() {
    if (!CASE_FLAGS.REACTIONS_EDITED) return;
    // This runs while the flag is still set, so the lines come from RE_LIST, with blank slots left
    // out and the lines packed from 1.
    const std::vector<std::string> written = case_reaction_lines();
    const int n = static_cast<int>(written.size());
    FArray<std::string>& lines = CASE_ARRAYS.REACTION_LINES;
    lines.allocate(1, n);
    for (int i = 1; i <= n; ++i) lines(i) = written[static_cast<size_t>(i - 1)];
    CASE_PARAMETERS.N_REACTIONS = n;
    // Clearing the flag makes case_reaction_lines read REACTION_LINES from now on.
    CASE_FLAGS.REACTIONS_EDITED = false;
}

}  // namespace velkaspor
