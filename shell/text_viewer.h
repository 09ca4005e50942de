// The Text Output page (dialog 107): one text file at a time -- the report,
// a plot table, a save file, the case or job file, the log file -- shown a
// window of lines at a time in the read-only field 1015, scrolled by the
// scroll bar 1252, with line numbers on check box 1209, searched through
// the Find dialog 152 and followed while it changes. The viewer keeps only
// the file's name and line count and reads the file again from its start on
// every scroll, search and change.
#pragma once

#include <string>
#include <string_view>

#include <QFont>

#include "platform/dialog.h"

class QPlainTextEdit;

namespace velkaspor {

// The Text Output page and its controls.
inline constexpr int TEXT_OUTPUT_PAGE = 107;
inline constexpr int REPORT_FIELD = 1015;
inline constexpr int REPORT_SCROLL_BAR = 1252;
inline constexpr int REPORT_FILE_LABEL = 1208;
inline constexpr int LINE_NUMBERS_BOX = 1209;
inline constexpr int LINE_NUMBER_PREFIX = 5;  // "nnnn " before each numbered line

struct ResultView {
    std::string WATCHED_FILE;          // the file handed over last; blank until then
    long long WATCHED_FILE_TIME = 0;   // its last-write time when handed over or last reread
    std::string SHOWN_RESULT_CAPTION;  // up to 200 characters; shown only for an empty file
    int RESULT_LINE_COUNT = 0;         // records of the shown file
    int RESULT_FIRST_SHOWN = 0;        // file line placed first in the field, 0 none
    int RESULT_VISIBLE_LINES = 0;      // lines that fit the field
    int RESULT_LINE_HEIGHT = 0;        // pixels
    int REFILL_TIMER = 0;              // stored id of the refill after the field changed size
    bool RESULT_LINE_NUMBERS = false;  // check box 1209
    int RESULT_SEL_START = 0;          // highlighted range in the field (characters from 0)
    int RESULT_SEL_END = 0;
    int FOUND_LINE = 0;                // file line of the current match or selection, 0 none
    int FOUND_COLUMN = 0;              // its column from 1 (after reading the caret: characters before it)
    int FOUND_LENGTH = 0;              // length of the current match
    std::string FIND_TEXT;             // up to 80 characters
    bool FIND_WHOLE_WORDS = false;     // options of the Find dialog, kept between searches
    bool FIND_MATCH_CASE = false;
    bool FIND_UP = false;
    QFont REPORT_FONT;                 // face and size of the report font of PRINT_FONTS
};
extern ResultView RESULT_VIEW;

// Shows FILE (written and closed by the caller) on the Text Output page:
// from its first line, or about half a field before its end with TO_END.
// The page comes forward unless the Graphics Output page is shown and
// SWITCH_TAB is false. CAPTION stands in for an empty file. A FILE that
// exists and is no regular file (a FIFO, a device) is never opened: the
// page is cleared instead and the user told (refuse_to_show).
void SHOW_RESULT(const std::string& FILE, std::string_view CAPTION, bool TO_END, bool SWITCH_TAB);
// The page without a file: an empty field that scrolls nowhere, no file
// name, the tab's own title, no file followed. What a new or loaded case
// finds there, rather than the text of the case before.
void clear_result_page();
// The page cleared and its file forgotten: nothing of a file that can no
// longer be shown stays on it, nor is named by Save copy or Print.
void forget_shown_file();
// The same, and the user told that FILE, which is no regular file, is not
// shown.
void refuse_to_show(std::string FILE);
// Fills field 1015 from the position of scroll bar 1252 (callback of 1252
// and 1209; its arguments are not used).
void SCROLL_RESULT(Dialog& DLG, int ID, Event KIND);
// The Find dialog and its commands: 1400 opens it, 30024 finds the next
// match, 30030 the previous one (also from the keys of the Text Output page
// with the page's dialog).
void SEARCH_RESULT(Dialog& DLG, int ID, Event KIND);
// One search with the stored options and FIND_TEXT.
void FIND_NEXT();
// Finds WORD in LINE with the stored options: POS is its position from 1,
// the last one when searching up; 0 and false when absent.
bool MATCHING(std::string_view WORD, std::string_view LINE, int& POS);

// The report font on field 1015 again, and the page repainted (100 ms after
// a scroll).
void TIMERPROCO();
// The 5-second watch of the shown file: rereads it when it changed and
// offers to reload the case when it is the case file.
void TIMERPROCU();

// The field 1015 of the Text Output page (nullptr before start-up).
QPlainTextEdit* report_field();
// Last-write time of a file (0 when it cannot be read).
long long file_write_time(const std::string& path);

}  // namespace velkaspor
