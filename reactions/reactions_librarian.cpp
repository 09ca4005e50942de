#include "reactions/reactions_librarian.h"

#include <fstream>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/slot_lists.h"
#include "engine/ui_services.h"
#include "reactions/reaction_list.h"
#include "shell/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr char TAKEN_MARK = '*';

// The entries as read: Accept takes them from here, so that no text is
// changed on its way through the list widget.
std::vector<std::string> LIBRARY_ENTRIES;

bool taken(int n) {
    const SlotLists& S = SLOT_LISTS;
    return n >= 1 && n <= S.RE_LIST_CAPACITY && !is_blank(S.RE_LIST(n));
}

// The reaction number of a library line, 0 when it is no reaction line:
// "RE" in any letter case, a positive number, ":" (blanks, tabs and the
// comment aside).
int library_number(const std::string& line) {
    const std::string text = HEAD(COMPRESS(line), 0, "!");
    if (!CEQUAL(text, "RE")) return 0;
    const std::string t = sub_from(text, 3);
    const int p = index_of(t, ":");
    if (p == 0) return 0;
    int ierr = 0;
    const double value = DECIMAL(sub(t, 1, p - 1), 1, ierr);
    if (ierr != 0 || value < 1) return 0;
    return value > MAX_LIBRARY_REACTION_NUMBER ? -1 : static_cast<int>(value);
}

// The number of an entry ("RE12:..." or "*RE12:..."), 0 when it has none.
int entry_reaction_number(const std::string& entry) {
    const int from = !entry.empty() && entry[0] == TAKEN_MARK ? 4 : 3;
    const int p = index_of(entry, ":");
    if (p <= from) return 0;
    int ierr = 0;
    const int n = INTVALUE(trim(sub(entry, from, p - 1)), 1, ierr);
    return ierr == 0 && n > 0 ? n : 0;
}

// The lowest free number whose slot is still blank; the list grows (and
// the free numbers are built again) when none is left.
int take_free_number() {
    SlotLists& S = SLOT_LISTS;
    if (!S.FREE_NUMBERS.allocated()) build_reaction_free_numbers();
    for (;;) {
        for (int i = 1; i <= S.N_FREE_NUMBERS && i <= S.FREE_NUMBERS.ubound(); ++i) {
            const int n = S.FREE_NUMBERS(i);
            if (n < 1 || taken(n)) continue;
            for (int j = i; j < S.N_FREE_NUMBERS; ++j) S.FREE_NUMBERS(j) = S.FREE_NUMBERS(j + 1);
            S.FREE_NUMBERS(S.N_FREE_NUMBERS) = 0;
            --S.N_FREE_NUMBERS;
            return n;
        }
        REALLOCATE_RE_LIST(doubled_capacity(S.RE_LIST_CAPACITY));
        build_free_numbers(S.RE_LIST, S.RE_LIST_CAPACITY, S.FREE_NUMBERS);
    }
}

void close_librarian(Dialog& lib) {
    lib.show(false);
    BUSY_FLAGS.LIBRARIAN_OPEN[LIB_REACTIONS] = false;
    release_reaction_free_numbers();
}

// The entries of Accept all, or the selected ones of Accept.
std::vector<std::string> chosen_entries(const Dialog& lib, bool all) {
    if (all) return LIBRARY_ENTRIES;
    std::vector<std::string> chosen;
    for (int k : lib.selected_entries(LIBRARY_LIST))
        if (k >= 1 && k <= static_cast<int>(LIBRARY_ENTRIES.size()))
            chosen.push_back(LIBRARY_ENTRIES[static_cast<size_t>(k - 1)]);
    return chosen;
}

// Lines whose number is free go in first, so that the taken ones do not
// fill numbers that later lines of the library name.
void accept(Dialog& lib, bool all) {
    const std::vector<std::string> chosen = chosen_entries(lib, all);
    for (int pass = 1; pass <= 2; ++pass) {
        for (const std::string& entry : chosen) {
            const bool marked = !entry.empty() && entry[0] == TAKEN_MARK;
            if (marked != (pass == 2)) continue;
            const int p = index_of(entry, ":");
            if (p == 0) continue;
            const int n = entry_reaction_number(entry);
            INSERT_REACTION(marked ? 0 : n, sub_from(entry, p + 1));
            // Every line stored is one reaction more, renumbered or not:
            // the formula pane shows as many as this counts.
            CASE_PARAMETERS.N_REACTIONS += 1;
        }
    }
    close_librarian(lib);
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace

std::vector<std::string> library_entries(const std::vector<std::string>& lines) {
    std::vector<std::string> entries;
    std::vector<std::string> too_large;
    for (const std::string& raw : lines) {
        const std::string line = cut(raw);
        const int n = library_number(line);
        if (n < 0) too_large.push_back(rtrim(left_adjusted(line)));
        if (n <= 0) continue;
        const std::string entry = left_adjusted(line);
        entries.push_back(taken(n) ? cut(std::string(1, TAKEN_MARK) + entry) : entry);
    }
    if (!too_large.empty())
        WARN("Reaction numbers above " + std::to_string(MAX_LIBRARY_REACTION_NUMBER) +
             " are not taken from a library; left out:\r" + too_large.front() +
             (too_large.size() > 1 ? "\r(and " + std::to_string(too_large.size() - 1) + " more)" : ""));
    return entries;
}

void LOAD_REACTION_LIBRARY() {
    Dialog& lib = DLG(REACTIONS_LIBRARIAN_DIALOG);
    const std::string shown = rtrim(lib.get_text(LIBRARY_FILE_FIELD).value_or(""));
    PATHS.LIBRARY_FILE = shown.empty() ? "*.sta" : rtrim(shown);
    PATHS.LIBRARY_FILE = FIND_FILEW(DLG(105).window(), PATHS.LIBRARY_FILE,
                                    "Reaction library - select file to add from",
                                    "Standard file or case file (*.sta;*.vkc;*.dat)|*.sta;*.vkc;*.dat|all files|*.*||");
    if (is_blank(PATHS.LIBRARY_FILE)) return;
    std::ifstream in(PATHS.LIBRARY_FILE, std::ios::binary);
    if (!in) {
        WARN("Error opening library file: " + rtrim(PATHS.LIBRARY_FILE));
        return;
    }
    build_reaction_free_numbers();
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    LIBRARY_ENTRIES = library_entries(lines);
    bool any_taken = false;
    lib.set_int(LIBRARY_LIST, 0, Index::Count);
    for (const std::string& e : LIBRARY_ENTRIES) {
        lib.set_text(LIBRARY_LIST, e, Index::AddEntry);
        any_taken = any_taken || (!e.empty() && e[0] == TAKEN_MARK);
    }
    lib.set_flag(LIBRARY_ACCEPT_ALL, !LIBRARY_ENTRIES.empty(), Index::Enabled);
    lib.set_text(LIBRARY_FILE_FIELD, PATHS.LIBRARY_FILE);
    lib.set_flag(LIBRARY_RENUMBERING, any_taken);
    lib.show(true);
    BUSY_FLAGS.LIBRARIAN_OPEN[LIB_REACTIONS] = true;
    lib.set_flag(LIBRARY_ACCEPT, false, Index::Enabled);
    HOOKS.SHOW_PARAMETERS();
}

void REACTIONS_LIBRARIAN(Dialog& DLG, int ID, Event KIND) {
    if (RUN_ACTIVE) return;
    if (KIND == Event::SelectionChange) {
        DLG.set_flag(LIBRARY_ACCEPT, true, Index::Enabled);
        return;
    }
    if (KIND != Event::Click || DLG.id() != REACTIONS_LIBRARIAN_DIALOG) return;
    switch (ID) {
        case LIBRARY_CLOSE: return close_librarian(DLG);
        case LIBRARY_ACCEPT: return accept(DLG, false);
        case LIBRARY_ACCEPT_ALL: return accept(DLG, true);
        default: return;
    }
}

int INSERT_REACTION(int NUMBER, const std::string& TEXT) {
    SlotLists& S = SLOT_LISTS;
    // A number the same library used twice, or one filled since the list
    // was read, goes to a free number rather than over the line there.
    int n = NUMBER > 0 && !taken(NUMBER) ? NUMBER : take_free_number();
    while (n > S.RE_LIST_CAPACITY) REALLOCATE_RE_LIST(doubled_capacity(S.RE_LIST_CAPACITY));
    S.RE_LIST(n) = cut("Re" + std::to_string(n) + ":" + rtrim(TEXT));
    CASE_FLAGS.CASE_MODIFIED = true;
    CASE_FLAGS.REACTIONS_EDITED = true;
    return n;
}

}  // namespace velkaspor
