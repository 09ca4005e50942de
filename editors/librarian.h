// The modeless librarians of the list pages: reading a library file (a
// standard file, a case file or a save file) for the lines of one kind,
// marking those whose key the case has already, and taking them into the
// case by key or as a whole new set.
//
// Any line of the file counts whose text, with blanks and tabs removed and
// the comment after "!" cut off, begins with the page's keyword (letter case
// aside); block headers are not looked at, so one file may hold every kind.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editors/list_page.h"

namespace velkaspor {

// The existing-key mark of most librarians ("¤").
inline constexpr const char* KEY_MARK = "\u00A4";

// How a page's lines are found in a library file and shown as entries.
struct LibraryScan {
    std::string keyword;              // "CON(", in upper case
    int key_from = 1;                 // 1-based position of the key in a line
    std::string mark = KEY_MARK;      // first of an entry whose key is in the case
    bool compressed_entries = false;  // entry: the compressed line, else the line left-adjusted
};

// One page's librarian: its dialog and controls, its LIBRARIAN_OPEN flag,
// the page's file dialog and the way the file is scanned.
struct LibrarianForm {
    int dialog_id = 0;
    int file_field = 0;              // read-only "File to add from"
    int list_id = 0;
    int flag = 0;                    // index of LIBRARIAN_OPEN
    std::string title, filter;       // of the file dialog
    LibraryScan scan;
    std::string placeholder;         // the single entry of a file without lines; empty: none
    bool has_accept = true;          // Accept (4) for the selected entries
};

// The entries a file gives, marked against the block, in file order;
// nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> read_library_file(const std::string& path, const LibraryScan& scan,
                                                          const LineBlock& block);

// The entries a librarian shows, as read: the list shows them, and Accept
// takes them from here, so that no text is changed on its way through the
// list widget.
// Kept by the librarian's dialog id.
extern std::map<int, std::vector<std::string>> LIBRARIAN_ENTRIES;
std::vector<std::string>& librarian_entries(int dialog_id);
// Empties the librarian's list and shows `entries` in it.
void fill_librarian(Dialog& lib, const LibrarianForm& form, std::vector<std::string> entries);

// The page's "Add from file": chooses a file, fills the librarian and shows
// it with its flag set. False when nothing was shown (cancelled, or the file
// could not be opened).
bool add_from_file(Dialog& page, const LibrarianForm& form, const LineBlock& block);

// The selected entries (Accept) or every entry (Accept all).
std::vector<std::string> librarian_items(const Dialog& lib, const LibrarianForm& form, bool all);
// Unmarked items with "=" are appended; then marked items with "=" replace,
// mark removed, the first line with their key (dropped when none has it).
void merge_by_key(const std::vector<std::string>& items, LineBlock block, const LibraryScan& scan);
// The block becomes exactly the items, each without a leading mark.
void replace_all(const std::vector<std::string>& items, LineBlock block, const std::string& mark);
// Hides the librarian and clears its flag.
void hide_librarian(Dialog& lib, const LibrarianForm& form);

}  // namespace velkaspor
