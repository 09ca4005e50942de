// The two isotope librarians: the nuclear reaction librarian (dialog 145),
// whose Replace all makes the nuclear reactions and dose-rate choice of a
// library file the case's own, and the isotope yield librarian (dialog 147),
// which merges yields value by value. Only the isotopes block of the file
// is read; faults go to the log file.
#include <fstream>
#include <optional>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/isotope_data.h"
#include "casemodel/list_commands.h"
#include "casemodel/reader_line.h"
#include "casemodel/ui_case_arrays.h"
#include "editors/isotopes_page.h"
#include "editors/list_page.h"
#include "engine/ui_services.h"
#include "shell/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

// FILE_FIELD shows the library path in both librarians. DOSE_RATE_LIST and REPLACE_ALL serve only
// the nuclear reaction librarian.
constexpr int FILE_FIELD = 1161, DOSE_RATE_LIST = 1110, REPLACE_ALL = 1157;
// A type's position here, plus 1, gives its row in DOSE_FLAGS and GIS_VALUES, so A is row 1 and N
// is row 4.
constexpr std::string_view TYPES = "ABGN";
const char* const FILTER =
    "Standard file or case file (*.sta;*.vkc;*.dat)|*.sta;*.vkc;*.dat|Saved Isotopes block (*.sav)|*.sav|"
    "all files|*.*||";

// read_library sets this flag when it shows a librarian, and replace_all, accept and close clear
// it. replace_all and accept do nothing while it is clear.
bool& shown_flag(int librarian) { return BUSY_FLAGS.LIBRARIAN_OPEN[static_cast<size_t>(librarian)]; }

// The compressed lines of the file's isotopes block; nullopt when the file
// cannot be opened, an empty optional list inside when it has no block.
struct IsotopesBlock {
    // Set on the $ISOTOPE line; read_library refuses a file without it.
    bool found = false;
    std::vector<std::string> lines;
};
std::optional<IsotopesBlock> read_isotopes_block(const std::string& path) {
    // Binary mode keeps the "\r" of CRLF lines, which is then dropped by hand, so CRLF and LF
    // files read alike.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    IsotopesBlock block;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Each line is cut and stripped of blanks and of its comment after "!" before any test, so
        // keywords are matched without blanks.
        const std::string compressed = HEAD(COMPRESS(cut(line)), 0, "!");
        // This test comes before the $ISOTOPE test, so inside the block any line starting with
        // "$", another $ISOTOPE line included, ends it.
        if (block.found && compressed.rfind('$', 0) == 0) break;
        if (CEQUAL(compressed, "$ISOTOPE")) {
            block.found = true;
            continue;
        }
        if (block.found && !compressed.empty()) block.lines.push_back(compressed);
    }
    return block;
}

void fill_list(Dialog& lib, int list, const std::vector<std::string>& entries) {
    lib.set_int(list, 0, Index::Count);
    for (const std::string& e : entries) lib.set_text(list, e, Index::AddEntry);
}

std::vector<std::string> list_entries(const Dialog& lib, int list) {
    std::vector<std::string> entries;
    const int n = entry_count(lib, list);
    for (int k = 1; k <= n; ++k) entries.push_back(lib.get_text(list, k).value_or(""));
    return entries;
}

// "Replace from file" (nuclear reactions) and "Add from file" (yields).
void read_library(Dialog& page, bool reactions) {
    const int page_list = reactions ? NR_LIST : GIS_LIST;
    for (int k : page.selected_entries(page_list)) page.set_flag(page_list, false, k);
    Dialog& lib = DLG(reactions ? NUCLEAR_LIBRARIAN : YIELD_LIBRARIAN);
    const std::string shown = rtrim(lib.get_text(FILE_FIELD).value_or(""));
    PATHS.LIBRARY_FILE = shown;
    // With no path shown, the search starts at *.sta, in the case file's directory for reactions.
    if (shown.empty()) PATHS.LIBRARY_FILE = reactions ? CASE_FILE.SPLIT_PATH.DIRECTORY + "*.sta" : "*.sta";
    for (;;) {
        PATHS.LIBRARY_FILE = FIND_FILEW(page.window(), PATHS.LIBRARY_FILE,
                                        reactions ? "Nuclear reaction librarian" : "Primary Yields librarian", FILTER);
        // A blank path means the file dialog was cancelled.
        if (is_blank(PATHS.LIBRARY_FILE)) return;
        const std::optional<IsotopesBlock> block = read_isotopes_block(PATHS.LIBRARY_FILE);
        // A file that cannot be opened ends the search. A file without the block, or without G
        // lines for yields, asks for another file instead.
        if (!block) {
            WARN("Error opening library file: " + rtrim(PATHS.LIBRARY_FILE));
            return;
        }
        lib.set_text(FILE_FIELD, PATHS.LIBRARY_FILE);
        std::vector<std::string> first, second;
        for (const std::string& line : block->lines) {
            // Reactions put NR lines in the first list and DOSERATE lines in the second; yields
            // take G lines only. A reaction file without NR lines is still shown, with an empty
            // list.
            if (reactions && CEQUAL(line, "NR")) first.push_back(line);
            else if (reactions && CEQUAL(line, "DOSERATE")) second.push_back(line);
            else if (!reactions && CEQUAL(line, "G")) first.push_back(line);
        }
        if (!block->found) {
            WARN("This file contains no $Isotopes block - select another");
            continue;
        }
        if (!reactions && first.empty()) {
            WARN("This file contains no primary yields - select another");
            continue;
        }
        if (reactions) {
            fill_list(lib, NR_LIST, first);
            fill_list(lib, DOSE_RATE_LIST, second);
        } else {
            fill_list(lib, GIS_LIST, first);
            // Accept waits for a selection, while Accept all works on the whole list.
            lib.set_flag(ID_ACCEPT_ALL, true, Index::Enabled);
            lib.set_flag(ID_ACCEPT, false, Index::Enabled);
        }
        lib.show(true);
        shown_flag(reactions ? LIB_NUCLEAR_REACTIONS : LIB_ISOTOPE_YIELDS) = true;
        return;
    }
}

void log_fault(const std::string& first, const std::string& second = {}) {
    LOG.line(first);
    if (!second.empty()) LOG.line(second);
    // accept resets this count, then reports it after merging.
    ++ISO_PAGE.LIBRARY_ERROR_COUNT;
}

// The isotope names of the new reactions, in order of first appearance.
void name_isotopes(const std::vector<std::string>& lines) {
    CASE_ARRAYS.ISOTOPE_NAMES.release();
    CASE_PARAMETERS.N_ISOTOPES = 0;
    int capacity = 0;
    for (const std::string& line : lines) {
        // index_of gives 0 for absent text, so the test needs ":" before "=" before ";". The
        // isotopes added are the text between ":" and "=" and the text between "=" and ";".
        const int k1 = index_of(line, ":"), k2 = index_of(line, "="), k3 = index_of(line, ";");
        if (!(k1 > 0 && k1 < k2 && k2 < k3)) {
            log_fault("Syntax error in Nuclear reaction: ", rtrim(line));
            continue;
        }
        ADD_INA(capacity, sub(line, k1 + 1, k2 - 1));
        ADD_INA(capacity, sub(line, k2 + 1, k3 - 1));
    }
}

// The dose-rate choice of the file: the last entry of each type counts.
void choose_dose_rates(const std::vector<std::string>& entries) {
    std::array<std::string, 4> chosen;
    for (const std::string& entry : entries) {
        // "DOSERATE" has 8 letters, so entry[8] is the letter right after it: for "DOSERATEG..."
        // it is G, position 2, row 3. A shorter entry or any other letter is logged.
        const size_t t = entry.size() > 8 ? TYPES.find(static_cast<char>(std::toupper(entry[8]))) : std::string::npos;
        if (t == std::string_view::npos) {
            log_fault("Undefined radiation type in line: " + entry);
            continue;
        }
        chosen[t] = entry;
    }
    for (int t = 1; t <= 4; ++t) {
        const std::string& entry = chosen[static_cast<size_t>(t - 1)];
        if (entry.empty()) continue;
        for (const std::string& name : list_command_items(entry)) {
            const int i = isotope_index(name);
            if (i > 0) CASE_ARRAYS.DOSE_FLAGS(t, i) = true;
            else log_fault("Undefined Isotope in line: " + entry);
        }
    }
}

void replace_all(Dialog& lib) {
    if (!shown_flag(LIB_NUCLEAR_REACTIONS)) return;
    const std::vector<std::string> lines = list_entries(lib, NR_LIST);
    const int n = static_cast<int>(lines.size());
    CaseArrays& A = CASE_ARRAYS;
    A.NUCREAC_LINES.release();
    if (n > 0) A.NUCREAC_LINES.allocate(1, n);
    for (int i = 1; i <= n; ++i) A.NUCREAC_LINES(i) = lines[static_cast<size_t>(i - 1)];
    CASE_PARAMETERS.N_NUCLEAR_REACTIONS = UI_CASE_ARRAYS.NR_CAPACITY = n;
    // The order is needed: the isotope names and N_ISOTOPES come from the new lines first, then
    // DOSE_FLAGS is sized 4 by N_ISOTOPES with every flag false, and only then are the dose rates
    // flagged.
    name_isotopes(lines);
    A.DOSE_FLAGS.allocate(1, 4, 1, CASE_PARAMETERS.N_ISOTOPES, Logical(false));
    choose_dose_rates(list_entries(lib, DOSE_RATE_LIST));
    lib.show(false);
    shown_flag(LIB_NUCLEAR_REACTIONS) = false;
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
}

// One "GB(OH)=2.7" or "GB(OH)=<RP" item merged; a faulty one is logged and passed over.
void merge_yield(const std::string& item) {
    // item[1] is the type letter after the leading G. In "GB(OH)=2.7" it is B, position 1, stored
    // in row 2. The species is the text from position 4 to just before ")=", here "OH", and the
    // value is what follows ")=".
    const size_t t = item.size() > 1 ? TYPES.find(static_cast<char>(std::toupper(item[1]))) : std::string::npos;
    if (t == std::string_view::npos) return log_fault("ISOTOPE ERROR: IMPROPER COMMAND:", " - in line: " + item);
    const int p = index_of(item, ")=");
    if (p == 0) return log_fault("ISOTOPE ERROR: )= EXPECTED IN:", " - in line: " + item);
    const int s = yield_species_index(sub(item, 4, p - 1));
    if (s == 0) return log_fault("ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:", " - in line: " + item);
    const std::string value = left_adjusted(sub_from(item, p + 2));
    YieldValue y;
    if (!value.empty() && value[0] == '<') {
        // A value "<name" ties the yield to that refreshable parameter by its index; for a plain
        // number RP is set to 0.
        y.RP = find_name(CASE_ARRAYS.REFR_NAMES, CASE_PARAMETERS.N_REFRESHABLES, value.substr(1));
        if (y.RP == 0)
            return log_fault("ISOTOPE ERROR: G-VALUE SET EQUAL TO UNKNOWN RP:", " - in line: " + item);
    } else {
        int ierr = 0;
        y.VALUE = DECIMAL(value, MODE_ANY, ierr);
        if (ierr != 0 || value.empty()) return log_fault("ISOTOPE ERROR: INVALID NUMBER:", " - in line: " + item);
        y.RP = 0;
    }
    // GIS_VALUES is grown to cover the case's species before the store.
    cover_yields();
    CASE_ARRAYS.GIS_VALUES(static_cast<int>(t) + 1, s) = y;
}

void accept(Dialog& lib, bool all) {
    if (!shown_flag(LIB_ISOTOPE_YIELDS)) return;
    // The flag is cleared and the librarian hidden before merging, so faulty items do not keep it
    // open.
    shown_flag(LIB_ISOTOPE_YIELDS) = false;
    ISO_PAGE.LIBRARY_ERROR_COUNT = 0;
    lib.show(false);
    std::vector<std::string> items;
    if (all) items = list_entries(lib, GIS_LIST);
    else
        for (int k : lib.selected_entries(GIS_LIST)) items.push_back(lib.get_text(GIS_LIST, k).value_or(""));
    for (const std::string& item : items) merge_yield(cut(item));
    if (ISO_PAGE.LIBRARY_ERROR_COUNT > 0)
        WARN(std::to_string(ISO_PAGE.LIBRARY_ERROR_COUNT) + " error(s) occurred - see the log-file");
    // The case is marked modified even when every item was refused.
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
}

void close(Dialog& lib) {
    lib.show(false);
    // One close serves both librarians, and the dialog id picks which flag is cleared.
    shown_flag(lib.id() == NUCLEAR_LIBRARIAN ? LIB_NUCLEAR_REACTIONS : LIB_ISOTOPE_YIELDS) = false;
}

}  // namespace

void ISOTOPES_LIBRARIAN(Dialog& DLG, int ID, Event KIND) {
    if (RUN_ACTIVE) return;
    if (KIND == Event::DoubleClick) {
        // A double click on the yield list accepts the selected entries; any other double click
        // only warns.
        if (ID == GIS_LIST && DLG.id() == YIELD_LIBRARIAN) return accept(DLG, false);
        return WARN("Not yet programmed");
    }
    if (KIND != Event::Click) return;
    switch (ID) {
        case ID_CANCEL: return close(DLG);
        case ID_ACCEPT: return accept(DLG, false);
        case ID_ACCEPT_ALL: return accept(DLG, true);
        case GIS_FROM_FILE: return read_library(DLG, false);
        case NR_FROM_FILE: return read_library(DLG, true);
        case REPLACE_ALL: return replace_all(DLG);
        default: WARN("Not yet programmed");
    }
}

}  // namespace velkaspor
