// The case file in use: its path, the date shown beside it and its parts.
#pragma once

#include <optional>
#include <string>

namespace velkaspor {

// A path taken apart. Paths here have no drive; the field stays for callers
// that build a path from the four parts.
struct SplitPath {
    std::string DRIVE;
    std::string DIRECTORY;  // with its trailing separator, empty for a bare name
    std::string NAME;       // file name without extension
    std::string EXTENSION;  // with its dot, empty when none
};

struct CaseFile {
    std::string CASE_FILE_PATH;  // the file LOADCASE reads and SAVECASE writes
    std::string CASE_FILE_DATE;  // "Mon 5-jan-2025 09:07": last write, local time
    SplitPath SPLIT_PATH;        // CASE_FILE_PATH taken apart by the last load
    // The run copy (".tmp") that an analysis saved a changed case to and ran,
    // and the file the user had that case from. While the case file is that
    // copy, the user's file lacks the edits the copy holds.
    std::string RUN_COPY_PATH;
    std::string RUN_COPY_OF;
};

extern CaseFile CASE_FILE;

// True while the case is the run copy of a changed case: its edits are in
// no file the user chose.
bool edits_only_in_run_copy();
// True while the case holds edits that no file of the user's holds: changed
// since it was loaded or saved, or saved only in its run copy.
bool case_unsaved();
// The file the user had the case from: the case file, or the file whose run
// copy the case file is.
std::string users_case_file();
// The case file that the main window's Case file field stands for when it
// shows SHOWN: the field names the user's file while the case is its run copy.
std::string case_file_shown_as(const std::string& shown);
// The case is no run copy any more: saved under a name the user chose, or
// replaced by another case.
void forget_run_copy();

// Notes the file at PATH, holding TEXT, as the file the case was read from
// (a load: the text the reader read) or holds (a save of the user's case:
// the text the save wrote, whatever another program writes there after
// it). No TEXT: the case holds no file's text.
void note_case_source(const std::string& path, const std::optional<std::string>& text);
// True when PATH is the file the case was read from (or last saved to) and
// another program has changed it since; false for any other file and for a
// file that is gone.
bool changed_since_read(const std::string& path);
// True when PATH is the file the case was read from (or last saved to) and
// it can no longer be read: moved away, removed, made unreadable or
// replaced by something that is no regular file.
bool gone_since_read(const std::string& path);

// Makes PATH the case file: CASE_FILE_PATH and its parts.
void use_case_path(const std::string& path);

// Splits a path into directory, name and extension.
SplitPath split_path(const std::string& path);
// The file name with its extension, as the status line and messages name a
// file ("a.vkc" of "/x/a.vkc"); trailing blanks of PATH are ignored.
std::string name_and_extension(const std::string& path);

}  // namespace velkaspor
