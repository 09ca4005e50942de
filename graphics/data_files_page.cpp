/*
 * Drives the data-file list of the setup page and the modal Datafile Handler (dialog 161). Adding
 * fills the handler with the first free slot number, editing fills it with the selected slot, and
 * dropping asks first and then clears the slot. While the handler is open, its callback loads and
 * previews the file that is named on opening or chosen with "Find file". After OK, the dialog is
 * shown again until the slot's case line fits. Then store_from_handler writes the slot, recomputes
 * N_DATAFILES, marks the case modified and refreshes the parameters display; dropping does the
 * same last three steps.
 */
#include "graphics/data_files_page.h"

#include <algorithm>
#include <optional>
#include <string>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "casemodel/slot_lists.h"
#include "engine/ui_services.h"
#include "plotdata/data_file.h"
#include "plotdata/setup_slots.h"
#include "platform/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int HANDLER = 161;
constexpr int LIST = 1155, FIND_NEW_FILE = 1040, DROP_FILE = 1041;
constexpr int NUMBER = 1225, SPIN = 1227, FILE_NAME = 1084, FIND_FILE = 4, COMMENT = 1079, OK = 1;
// Appended to the rejection warnings of on_open and find_file.
constexpr const char* UNUSABLE = "\r - it may not be used as datafile";

void warn_box(const std::string& text) { WARN(text); }

std::string text_of(const Dialog& d, int id) { return d.get_text(id).value_or(""); }

// The highest valid slot number; add_file and selected_slot reject numbers above it.
int capacity() { return SLOT_LISTS.DF_LIST_CAPACITY; }

// The line of slot N that dialog 161 makes, "DF2:"path" ! comment", fits a
// case line as a save writes it; the comment is taken whole, as the handler
// shows it.
bool handler_line_fits(int n) {
    const Dialog& handler = DLG(HANDLER);
    const std::string file = rtrim(text_of(handler, FILE_NAME)), comment = trim(text_of(handler, COMMENT));
    return line_fits(data_file_text("DF" + std::to_string(n) + ":", file, comment),
                     {{"File", file}, {"Comment", comment}});
}

// Stores what dialog 161 holds in slot N: its file and its comment.
bool store_from_handler(int n) {
    const Dialog& handler = DLG(HANDLER);
    const std::string file = rtrim(text_of(handler, FILE_NAME));
    // An empty file name stores nothing and returns false, leaving the slot as it was.
    if (file.empty()) return false;
    fill_data_file_slot(n, file, rtrim(text_of(handler, COMMENT)), warn_box);
    // N_DATAFILES is recomputed from the slot lists after every store and every drop.
    CASE_PARAMETERS.N_DATAFILES = highest_data_file();
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
    return true;
}

// "Find new file": the first free number (the lists grow when all are
// used); the spin walks through the free numbers only, so that the number
// shown is always the one stored.
void add_file(Dialog& page) {
    Dialog& handler = DLG(HANDLER);
    // The number shown matches spin position 1, because spin_changed shows FREE_DF_NUMBERS(p) for
    // position p, and the spin range is 1 to N_FREE_NUMBERS.
    GRAPHICS_SLOTS.CURRENT_DF = free_df_numbers();
    handler.set_text(NUMBER, std::to_string(GRAPHICS_SLOTS.CURRENT_DF));
    // The number field is disabled, so the number changes only through the spin.
    handler.set_flag(NUMBER, false, Index::Enabled);
    handler.set_flag(SPIN, true, Index::Enabled);
    handler.set_int(SPIN, 1, Index::RangeMin);
    handler.set_int(SPIN, SLOT_LISTS.N_FREE_NUMBERS, Index::RangeMax);
    handler.set_int(SPIN, 1, Index::Position);
    handler.set_flag(FIND_FILE, true, Index::Enabled);
    handler.set_text(FILE_NAME, "");
    std::optional<int> n;
    // Cancel stores nothing. A number that is not a positive slot within capacity, or whose slot
    // already has a label, also ends quietly. The dialog is shown again only while the slot's case
    // line would not fit.
    do {
        if (handler.run_modal(page.window()) != OK) return;
        n = edit::read_int(text_of(handler, NUMBER));
        if (!n || *n <= 0 || *n > capacity() || !is_blank(SLOT_LISTS.DF_LABELS(*n))) return;
    } while (!handler_line_fits(*n));
    store_from_handler(*n);
}

// The slot number of the selected entry, when it names a slot.
std::optional<int> selected_slot(const Dialog& page, std::string* entry = nullptr) {
    // Rows count from 1; a row of 0 or less means nothing is selected.
    const int row = page.get_int(LIST).value_or(0);
    if (row <= 0) return std::nullopt;
    const std::string selected = page.get_text(LIST, row).value_or("");
    const std::optional<int> n = slot_entry_number(selected);
    if (!n || *n <= 0 || *n > capacity()) return std::nullopt;
    // entry is written only when a valid slot number is returned.
    if (entry) *entry = selected;
    return n;
}

void edit_file(Dialog& page) {
    const std::optional<int> n = selected_slot(page);
    if (!n) return;
    Dialog& handler = DLG(HANDLER);
    handler.set_text(NUMBER, std::to_string(*n));
    // During an edit both the number field and the spin are disabled and the spin sits on the slot
    // itself, so the slot number cannot change; OK starts enabled because the slot already names a
    // file.
    handler.set_flag(NUMBER, false, Index::Enabled);
    handler.set_text(FILE_NAME, SLOT_LISTS.DF_FILES(*n));
    handler.set_text(COMMENT, SLOT_LISTS.DF_COMMENTS(*n));
    handler.set_int(SPIN, *n, Index::Position);
    handler.set_flag(SPIN, false, Index::Enabled);
    handler.set_flag(FIND_FILE, true, Index::Enabled);
    handler.set_flag(OK, true, Index::Enabled);
    do {
        if (handler.run_modal(page.window()) != OK) return;
    } while (!handler_line_fits(*n));
    store_from_handler(*n);
}

void drop_file(Dialog& page) {
    std::string entry;
    const std::optional<int> n = selected_slot(page, &entry);
    if (!n) return;
    // The file part of the entry: after the label, up to any comment.
    std::string part = entry.substr(entry.find(':') + 1);
    part.erase(0, part.find_first_not_of(' '));
    part = part.substr(0, part.find('!'));
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.pop_back();
    if (!ASK_YN("Do you really want to remove " + part + " from the list")) return;
    drop_data_file_slot(*n);
    CASE_PARAMETERS.N_DATAFILES = highest_data_file();
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
}

// The opening of dialog 161 for an edit: the file named is loaded again
// and previewed.
void on_open(Dialog& handler) {
    // add_file clears FILE_NAME before it opens the dialog, so this step loads and previews only
    // for an edit.
    std::string file = rtrim(text_of(handler, FILE_NAME));
    if (file.empty()) return;
    std::string header;
    int ncols = 0, nrows = 0;
    // A failed analysis returns without a warning of its own; its messages go through warn_box.
    if (!ANALYZE_DF(file, header, ncols, nrows, false, warn_box)) return;
    if (!LOAD_DF(file, header, ncols, nrows, warn_box)) {
        WARN("Unable to load datafile: " + file + "\rCheck Graphics Setup");
        handler.set_text(FILE_NAME, "");
        return;
    }
    if (ncols < 2) {
        WARN(std::string("This file does not contain at least two coloumns of data") + UNUSABLE);
        handler.set_text(FILE_NAME, "");
        return;
    }
    SHOW_DF(handler, header, ncols, nrows);
}

void find_file(Dialog& handler) {
    // OK stays disabled from here on and is enabled again only at the end, after a successful load
    // and preview; every early return leaves it disabled.
    handler.set_flag(OK, false, Index::Enabled);
    std::string start = rtrim(text_of(handler, FILE_NAME));
    if (start.empty()) {
        const SplitPath& sp = CASE_FILE.SPLIT_PATH;
        // With no file named, the browser starts from the case file's drive, directory and name,
        // with a ".cs*" pattern.
        start = trim(sp.DRIVE) + trim(sp.DIRECTORY) + trim(sp.NAME) + ".cs*";
    }
    const std::string chosen = open_file_dialog(handler.window(), start, "Select datafile",
                                                "Data file (from Excel) (*.csv;*.txt)|*.csv;*.txt|All files (*.*)|*.*||");
    if (is_blank(chosen)) return;
    handler.set_text(FILE_NAME, chosen);
    std::string file = chosen, header;
    int ncols = 0, nrows = 0;
    // The result of the analysis is not checked; nrows and ncols decide instead.
    ANALYZE_DF(file, header, ncols, nrows, false, warn_box);
    const std::string quoted = "The file \"" + trim(chosen) + "\"";
    if (nrows <= 0) {
        WARN(quoted + " does not contain useable data" + UNUSABLE);
        handler.set_text(FILE_NAME, "");
        return;
    }
    if (ncols < 2) {
        WARN(quoted + " does not contain at least two coloumns of data" + UNUSABLE);
        handler.set_text(FILE_NAME, "");
        return;
    }
    if (!LOAD_DF(file, header, ncols, nrows, warn_box)) {
        WARN("Unable to load datafile: " + trim(chosen) + "\rSelect another or cancel");
        handler.set_text(FILE_NAME, "");
        return;
    }
    SHOW_DF(handler, header, ncols, nrows);
    handler.set_flag(OK, true, Index::Enabled);
}

void spin_changed(Dialog& handler) {
    // Position p shows FREE_DF_NUMBERS(p); a position outside that array shows 0 and disables
    // "Find file".
    const int position = handler.get_int(SPIN, Index::Position).value_or(0);
    const FArray<int>& free = GRAPHICS_SLOTS.FREE_DF_NUMBERS;
    const int number = free.in_range(position) ? free(position) : 0;
    handler.set_text(NUMBER, std::to_string(number));
    handler.set_flag(FIND_FILE, number > 0, Index::Enabled);
}

}  // namespace

void DATAFILES(Dialog& DLG, int ID, Event KIND) {
    // While RUN_ACTIVE is set, the list and its buttons do nothing.
    if (RUN_ACTIVE) return;
    if (ID == LIST && KIND == Event::SelectionChange) {
        // Any selection change enables "Drop file" whenever the list has capacity; drop_file still
        // checks that the entry names a slot.
        DLG.set_flag(DROP_FILE, capacity() > 0, Index::Enabled);
        return;
    }
    if (ID == LIST && KIND == Event::DoubleClick) return edit_file(DLG);
    if (ID == FIND_NEW_FILE) return add_file(DLG);
    if (ID == DROP_FILE) return drop_file(DLG);
}

void DATAFILES_HANDLER(Dialog& DLG, int ID, Event KIND) {
    // Events of dialog 161 other than these three are ignored.
    if (ID == HANDLER && KIND == Event::Initialise) return on_open(DLG);
    if (ID == SPIN) return spin_changed(DLG);
    if (ID == FIND_FILE) return find_file(DLG);
}

}  // namespace velkaspor
