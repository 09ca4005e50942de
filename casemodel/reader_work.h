// The work area of the desktop program's case reader, kept between calls:
// the current line, the values of keywords that have no place in the case
// data, the list commands as read, and the outcome of the load.
#pragma once

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "casedata/farray.h"
#include "casemodel/data_groups.h"

namespace velkaspor {

// Statuses of the routines that read ahead.
inline constexpr int READ_OK = 0;         // the next line waits in READER_LINE
inline constexpr int READ_AT_END = -2;    // the file has ended

struct ReaderWork {
    // The current line: as read (left-adjusted by the first pass), with its
    // record length, cut before the first "!" by the first pass.
    std::string READER_LINE;
    std::string READER_LINE_READ;  // the same line as the file holds it, tabs and all
    int READER_LINE_LENGTH = 0;
    int READER_LINE_NUMBER = 0;  // line of the file now in READER_LINE, from 1

    std::array<bool, N_DATA_GROUPS + 1> BLOCK_SEEN{};  // the group's header has been met
    bool SKIPPING = false;                            // inside a repeated block
    std::string SKIPPED_HEADER;                       // its header, until a line of it is left out
    bool HEADER_MET = false;                          // a block header has been read

    // Keyword targets that the case data has no place for; the second pass
    // interprets them.
    double TENDRAD = 0.0;
    int PLONPA = 0;             // curves per generated plot command
    int OUTTYPE = 0;            // axes of generated plot commands
    std::string CONVERT_TEXT;   // value of CONVERT=, whole, without blanks
    std::string DOSEUNIT_TEXT;  // first character of the value of DOSEUNIT=

    // The list commands as read (blank: not given in this read).
    std::string MAXCON_COMMAND;
    std::string PRINTONLY_COMMAND;
    std::string PRINTONLY_RP_COMMAND;
    std::string DERIVATIVE_COMMAND;
    std::array<std::string, 4> DOSERATE_COMMANDS{};  // radiation types A, B, G, N

    // The isotope yield lines "GA(", "GB(", "GG(", "GN(" as read, in file order.
    FArray<std::string> ISOTOPE_YIELD_LINES;
    int ISOTOPE_YIELD_LINE_COUNT = 0;

    // The keys of the lists stored in this read, and of those told of as
    // out of place (once for each kind).
    std::set<std::string> LIST_KEYS_STORED;
    std::set<std::string> LIST_KEYS_MISPLACED;

    // Scratch list into which one list of the file is collected.
    FArray<std::string> LIST_BUFFER;
    int LIST_LINE_COUNT = 0;
    bool LIST_AT_END = false;

    // The lines of the file this read named among what a save drops, each by
    // its data as the reader holds it: the check after the load knows a line
    // the reader named by these, never by the words of a name.
    std::vector<std::string> NAMED_LINES;
};

// A file as it was at one moment: by its path, length and contents, so
// that a change made by another program is noticed, whatever it does to the
// file's times.
struct FileStamp {
    std::string path;  // empty: the case came from no file
    size_t size = 0;
    size_t hash = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of a file at PATH that holds TEXT.
FileStamp stamp_of_text(const std::string& path, std::string_view text);
// True when TEXT is the text STAMP was taken of.
bool holds_text(const FileStamp& stamp, std::string_view text);

// What the load found; read by LOADCASE and its callers afterwards.
struct LoadState {
    int READ_ERRORS = 0;               // faults logged by the reader in this load
    int COMPARISONS_DROPPED = 0;       // SSD commands this load dropped as bad
    bool INPUT_ERRORS_SHOWN = false;   // the reader showed its error summary box
    int CURRENT_GROUP = GROUP_NONE;    // data group being read (the comment editor's group)
    // What the reader left out of the case shown, each named for the user
    // ("the data file line DF1 (a.csv not found)"): a save writes the case
    // without it. Kept while the user's own file still holds it.
    std::vector<std::string> DROPPED;
    // The lines of free text this load kept cut, each named as in DROPPED.
    std::vector<std::string> LINES_CUT;
    // The file the case was read from as it was then, or as Save case as
    // last wrote it.
    FileStamp SOURCE;
};

extern ReaderWork READER_WORK;
extern LoadState LOAD_STATE;

// Names WHAT among the parts of the case file that the reader left out.
inline void note_dropped(const std::string& what) {
    std::vector<std::string>& d = LOAD_STATE.DROPPED;
    if (std::find(d.begin(), d.end(), what) == d.end()) d.push_back(what);
}

// Names WHAT, which names the line of the file whose data (a "!" comment
// after it counts for nothing) is LINE, among what the reader left out.
inline void note_dropped(const std::string& what, std::string_view line) {
    note_dropped(what);
    READER_WORK.NAMED_LINES.emplace_back(line);
}

}  // namespace velkaspor
