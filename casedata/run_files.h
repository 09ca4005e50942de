// The file channels of a run: one fixed channel per role.
//
// The input channel holds the whole case file as lines (each cut after 1023
// characters, line ends LF or CR LF), so the many rewinds of the reader cost
// nothing. Output channels write whole records; files that the run replaces
// are written under a temporary name and renamed into place on close, so a
// failed run never leaves half an old file behind.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace velkaspor {

// Unit numbers of the run files, as the report and messages know them.
enum RunUnit : int {
    EXPERIMENTAL_UNIT = 9,
    SOLVER_MESSAGE_UNIT = 10,
    INPUT_UNIT = 11,
    PLOT_TABLE_UNIT = 12,
    REPORT_UNIT = 13,
    SAVE_UNIT = 16,
};

// What an open returns for a name that exists and is not a regular file (a
// folder, a device, a FIFO, a socket): such a file is never read as a case
// or data file, nor replaced by an output.
inline constexpr int NOT_A_REGULAR_FILE = -1;
// What an open returns when the temporary name of an output (NAME.part) is
// held by a device, a FIFO or a socket: that is never removed to make room.
inline constexpr int TEMPORARY_NOT_REGULAR = -2;

// What a placing returns when the name written has come to stand for a file
// the run reads (a link or a hard link made while the run went on).
inline constexpr int NAMES_AN_INPUT = -4;
// What an open or a placing returns when a file with other names is to be
// written in place and the name of its backup (NAME.bak) is taken.
inline constexpr int BACKUP_NAME_TAKEN = -5;

// The suffix of the copy of a file's old text kept beside it while the file
// is written in place (it has other hard links): a kill in the middle leaves
// the old text whole there.
inline constexpr const char* BACKUP_SUFFIX = ".bak";

// A file a run reads, by the file its name stood for when the run began.
struct ReadFile {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};
using ReadFiles = std::vector<ReadFile>;
// The file PATH stands for now, as a ReadFile (false when there is none).
bool read_file_identity(const std::string& path, ReadFile& file);

// Opens PATH for reading, in FD, only when it is a regular file (through its
// links): a device is not even opened (an open may act on it), and a FIFO
// with no writer is refused at once instead of waited on. Returns 0,
// NOT_A_REGULAR_FILE or the system's error number.
int open_regular_for_reading(const std::string& path, int& fd);

// Reads the whole of PATH into TEXT, as open_regular_for_reading opens it.
// Returns 0, NOT_A_REGULAR_FILE or the system's error number.
int read_regular_file(const std::string& path, std::string& text);

// True when something that is not a regular file (a folder, a FIFO, a
// device, a socket) stands at PATH, through its links: a rename would put
// a plain file in its place (as root even of the system's own), and a read
// may wait on it for ever, so it is neither replaced nor opened.
bool names_irregular_file(const std::string& path);

class InputChannel {
public:
    // Reads the file; returns 0, NOT_A_REGULAR_FILE or the system's error
    // number.
    int open(const std::string& path);
    // Takes a file's text that is already in memory, read once by its
    // caller: the lines are exactly those of that text.
    void open_text(std::string_view text);
    // Takes lines that are already in memory (the user interface's readers).
    void open_lines(std::vector<std::string> lines);
    void close();
    bool is_open() const { return open_; }
    void rewind() { next_ = 0; }
    // The next line without its line end, cut to 1023 bytes at its last
    // whole character; false at the end of the file.
    bool read_line(std::string& line);
    // 1-based number of the line read last.
    int line_number() const { return static_cast<int>(next_); }
    // Length of the line read last as it stood in the file, before the cut
    // (a reader that refuses over-long lines needs to see them).
    int record_length() const { return next_ > 0 ? record_lengths_[next_ - 1] : 0; }
    // What the cut took off the line read last (empty when it was whole).
    const std::string& cut_part() const;

private:
    std::vector<std::string> lines_;
    std::vector<int> record_lengths_;
    std::vector<std::string> cut_parts_;  // by line; empty while no line was cut
    size_t next_ = 0;
    bool open_ = false;
};

// A stream buffer that writes straight through to a C file.
class FileStreamBuf : public std::streambuf {
public:
    void set_file(std::FILE* file) { file_ = file; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    std::FILE* file_ = nullptr;
};

class OutputChannel {
public:
    OutputChannel() = default;
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;
    ~OutputChannel();

    // Creates the file (replacing it on close); returns 0, NOT_A_REGULAR_FILE,
    // TEMPORARY_NOT_REGULAR, ANOTHER_USERS_NAME, BACKUP_NAME_TAKEN or the
    // system's error number. A symbolic link is
    // written where it points (write_target), and the link stays; a file
    // that is replaced keeps its mode, and its owner and group as far as the
    // user may set them (create_new_file). A write-protected
    // file, or a file in a write-protected folder, is refused (EACCES) rather
    // than replaced behind its back. A regular file or a link left at the
    // temporary name by an earlier writer that was killed is removed; the
    // temporary is then created new, never through a link.
    int open(const std::string& path);
    // Makes the checks of open without creating anything yet: the file is
    // created by open_prepared, or never when the run finds that it must not
    // be written.
    int prepare(const std::string& path);
    // Opens the prepared file (0 when there is none or the channel is open).
    int open_prepared();
    // Forgets the prepared file: nothing is created.
    void drop_prepared() {
        dropped_ = is_prepared();
        prepared_path_.clear();
    }
    bool is_prepared() const { return !prepared_path_.empty(); }
    const std::string& prepared_path() const { return prepared_path_; }
    // True when the prepared file was dropped.
    bool dropped() const { return dropped_; }
    // An unnamed scratch file, deleted when closed.
    int open_scratch();
    // Finishes the file (synced to the disk) and puts it in place; true when
    // every write succeeded. After a failed write the temporary file is
    // removed and the old file stays as it was. Closing a closed channel
    // does nothing. A name that has come to stand for one of the guarded
    // inputs is not written (NAMES_AN_INPUT).
    bool close();
    // The files the channel must never write, whatever its name comes to
    // stand for while it is open (the run's inputs); kept across opens.
    void guard_inputs(const ReadFiles* inputs) { inputs_ = inputs; }
    // Why the last open or close failed, for the user ("The disk is full",
    // "It has become a name of data.csv, a file the run reads").
    std::string failure_cause() const;
    bool is_open() const { return file_ != nullptr; }
    // Writes one record: the text and a line end.
    void record(const std::string& text);
    // Writes an empty record.
    void blank_line() { record(std::string()); }
    // Writes raw text without a line end.
    void write(const std::string& text);
    std::FILE* stream() { return file_; }
    // The channel as a C++ stream (for writers that take one).
    std::ostream& ostream() { return out_; }
    const std::string& path() const { return path_; }
    // The system's error number of the first failed write or of the failed
    // close; 0 while all is well.
    int error() const { return error_; }
    // True when the last close put a named file in place.
    bool placed() const { return placed_; }

private:
    // Closes the channel and forgets its state, before a new file.
    void reset();
    void note_failure();

    std::FILE* file_ = nullptr;
    std::string path_;    // as the caller named it
    std::string target_;  // the file it stands for, beside which temp_path_ lies
    std::string temp_path_;
    std::string prepared_path_;
    std::string clashing_input_;  // the input the name came to stand for
    const ReadFiles* inputs_ = nullptr;
    int temp_slot_ = -1;  // its slot among the files removed on a signal
    int error_ = 0;
    bool full_disk_ = false;  // the test seam's full disk
    bool placed_ = false;
    bool dropped_ = false;
    FileStreamBuf buffer_;
    std::ostream out_{&buffer_};
};

// Why a file cannot be created: the folder is write-protected (or missing),
// or the file itself is. Used to word the messages.
bool folder_is_writable(const std::string& path);
bool file_is_write_protected(const std::string& path);

// Why the file at PATH cannot be created or replaced, for the user: ERR is
// what an open or a write gave (NOT_A_REGULAR_FILE, TEMPORARY_NOT_REGULAR or
// the system's error number, ANOTHER_USERS_NAME, BACKUP_NAME_TAKEN): "The
// folder does not exist", "The old copy is probably read-only"... A name in
// the way is told by its name (NAME.part, or NAME.bak.part and NAME.bak of a
// file written in place) and, in a shared folder, by whose it is.
std::string write_refusal_cause(const std::string& path, int err);

// Why the file PATH (a file itself, not a link: write_target) may not be
// created or replaced: it is not a regular file, it or its folder is
// write-protected, another user put it in a shared folder, or its backup
// name is taken while it has other names. 0 when it may.
int replacement_refusal(const std::string& path);

// Puts the finished file TEMPORARY in place of PATH by a rename, as every
// writer that replaces a file does. PATH is the file itself, never a link to
// it (write_target), or the rename would replace the link. A file with other
// hard links gets the new text in place instead, so that every name of it
// holds the new text; it is written back to the old text should the new one
// not go in whole; while it is written, its old text is kept whole in
// PATH.bak (BACKUP_SUFFIX), which is removed once the new text is on the
// disk, so that a kill at any moment leaves the old text or the new one, or
// the old one whole in PATH.bak. The backup is written as PATH.bak.part
// first, where a regular file or a link (a killed writer's) is removed and
// anything else refuses the write. A PATH that exists and is not a regular
// file (a folder, a device, a FIFO, a socket) is never renamed over: a
// rename would put a plain file in its place; nor is a file that another
// user put in a shared folder, nor one of INPUTS. Returns 0,
// NOT_A_REGULAR_FILE, TEMPORARY_NOT_REGULAR (of the backup),
// ANOTHER_USERS_NAME, NAMES_AN_INPUT, BACKUP_NAME_TAKEN or the system's
// error number; unless it returns 0, TEMPORARY is removed
// and PATH stays as it was.
int place_file(const std::string& temporary, const std::string& path, const ReadFiles& inputs = {});

// Creates PATH as a new file open for writing: whatever stands at that name
// already (a file, a link, a FIFO) is neither followed nor reused. When
// REPLACED names a regular file, the new file that will replace it takes its
// mode (and its owner and group where the user may set them) before anything
// is written, a group it cannot keep getting no more than others had; else
// it gets the mode the umask gives. Returns 0 with FILE
// open, or the system's error number (EEXIST when the name is taken) with
// FILE null.
int create_new_file(const std::string& path, std::FILE*& file, const std::string& replaced = {});

// Removes the temporary files of every output channel now open. Safe to
// call from a signal handler (it only unlinks fixed names).
void remove_open_temporary_files();

// Ends the program with STATUS, removing the temporary files of the open
// channels: at once, or, while a file is being written in place, as soon as
// its text is whole, so that no file is left half old and half new. Safe to
// call from a signal handler.
void end_program_when_whole(int status);

// Test seam for a full disk: when set and it returns true for a path, the
// channel opened on that path writes into a device that is always full.
void set_full_disk_for_tests(bool (*is_full)(const std::string& path));

struct RunFiles {
    RunFiles();
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    InputChannel input;          // INPUT_UNIT: the case file
    // The case file's text as the caller of the run read and checked it: the
    // run reads it in place of what the file holds by then (none: the file
    // is read).
    std::optional<std::string> input_text;
    InputChannel experimental;   // EXPERIMENTAL_UNIT: a data file of the comparison
    OutputChannel report;        // REPORT_UNIT
    OutputChannel save;          // SAVE_UNIT
    OutputChannel plot_table;    // PLOT_TABLE_UNIT
    OutputChannel solver_messages;  // SOLVER_MESSAGE_UNIT
    // The files the run reads (the case, its copy's original, the data
    // files), which its outputs never write.
    ReadFiles inputs;
};

extern RunFiles RUN_FILES;

// Closes, and so puts in place, the outputs besides the report that a run
// which stopped (Stop, an error) left open: at once, as the driver's
// process does at its end, not when the next run opens them again.
void close_run_outputs();

}  // namespace velkaspor
