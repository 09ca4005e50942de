// The files a run reads and writes, named as the run opens them, and the
// check that no file it writes replaces another of its files.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casedata/case_parameters.h"

namespace velkaspor {

// The report of a case: its path with ".res" in place of the extension.
std::string report_path_for(const std::string& case_path);
// The save file of a case whose SAVE line names none: ".sav" in place of the
// extension.
std::string save_path_for(const std::string& case_path);
// The name a SAVE line gives (the text after the keyword) as written: up to
// a "!" comment, without the blanks around it; blanks inside stay.
std::string save_file_name(std::string_view text);
// The save file of the case at CASE_PATH whose SAVE line holds SAVE_NAME:
// the name as written, a relative one from the case's folder, or
// save_path_for(CASE_PATH) when it names none.
std::string case_save_file(const std::string& save_name, const std::string& case_path);
// The save file of the run now going on (RUN_STRINGS), or of the run whose
// strings are S.
std::string save_file_of_run();
std::string save_file_of_run(const RunStrings& S);
// True when the two paths name one file (another spelling or link of it).
bool same_file(const std::string& a, const std::string& b);
// The plot table of a case: its path with ".tbl" in place of the extension.
std::string plot_table_path_for(const std::string& case_path);
// The solver's message file of a case that asks for the solver statistics
// (MATHINFO): "message.ode" in the case's folder.
std::string solver_message_path_for(const std::string& case_path);

// Output files are written under this suffix and renamed into place.
inline constexpr const char* TEMPORARY_SUFFIX = ".part";

// The names a writer takes for its own beside the file TARGET (the file
// itself, not a link: write_target): NAME.part, under which it is written,
// and, should it be written in place (it has other hard links), its backup
// NAME.bak and the backup's temporary NAME.bak.part. The temporary comes
// first.
std::vector<std::string> names_beside(const std::string& target);

// What a path names, found once: an existing file by its device and inode
// (so that links and other spellings compare equal), a missing one by its
// path with the folders resolved (a link that points nowhere by the path it
// points to, where a write would make the file).
struct FileIdentity {
    bool exists = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string resolved;

    bool operator==(const FileIdentity& other) const;
};
FileIdentity file_identity(const std::string& path);

// A file of a run: the path it is opened under and its role in messages
// ("THE REPORT", "A DATA FILE").
struct RunFile {
    std::string path;
    std::string role;
};

// The files of one run, each path resolved once; an output counts also
// under every name its writer takes beside it (names_beside), whether or
// not it has other links now: one may be made while the run goes on.
class RunFileSet {
public:
    void add_input(const std::string& path, const std::string& role);
    void add_output(const std::string& path, const std::string& role);

    struct Clash {
        RunFile written;  // the output that would replace...
        RunFile other;    // ...this input or other output
    };
    // The first output (in the order added) that, by its name or a name
    // beside it, would replace an input or another output or a name beside
    // it: the inputs are tested first.
    std::optional<Clash> first_clash() const;
    // The first file, input or output, that exists and is not a regular
    // file (a folder, a device, a FIFO, a socket); then the first output
    // whose temporary name is held by such a file (named by that name, its
    // role "THE TEMPORARY NAME OF" the output's).
    std::optional<RunFile> first_irregular() const;

private:
    struct Entry {
        RunFile file;
        FileIdentity identity;
        std::vector<FileIdentity> beside;  // outputs only: names_beside, the temporary first
        std::string temporary_path;        // outputs only: where the writer puts its temporary
    };
    // True when a name of OUTPUT (its own or one beside it) stands for OTHER
    // or for a name beside it.
    static bool writes_over(const Entry& output, const Entry& other);
    std::vector<Entry> inputs_;
    std::vector<Entry> outputs_;
};

// What the save file SAVE_NAME (or a name its writer takes beside it) would
// write over among the files of a run of the case at CASE_PATH: its inputs
// (the case, the data files DATA_FILES as named in the case) and its other
// outputs (report, plot table, with SOLVER_MESSAGES the solver's message
// file, and the names their writers take beside them). "THE CASE FILE",
// "A DATA FILE", "THE REPORT", "THE PLOT TABLE" or "THE SOLVER MESSAGE
// FILE"; empty when it writes over none of them.
std::string save_file_clash(const std::string& save_name, const std::string& case_path,
                            const std::vector<std::string>& data_files, bool solver_messages);

// The run's files as the case names them, found without reading the whole
// case: the data files, the save file, the solver message file and the plot
// table. Then refused, before anything is written, when one of them exists
// and is not a regular file or when a file the run writes would replace a
// file it reads or writes: the error is set, and when it is the report that
// would replace a file, the report is dropped (nothing may be written).
void check_run_files();

// Refuses, with the line, a case line that the input channel cut where it
// holds more than blanks and its own comment (outside the identification
// and after "$End data"): the run would use what is left of it.
void refuse_cut_data_lines();
// True when the part CUT that the input channel cut off the line KEPT holds
// nothing but blanks, tabs and the line's own comment: a comment ("!" on
// the line, or a line whose first character past its blanks and tabs is "*"
// or "!", wherever that character stands) that began before the cut, or
// begins with the cut part. Such a cut loses no data.
bool only_comment_cut(std::string_view kept, std::string_view cut);
// A cut line as a message shows it: what was kept, then what was cut off,
// without the blanks and tabs around them.
std::string cut_line_shown(std::string_view kept, std::string_view cut);

// Roles of the run's files in messages.
inline constexpr const char* CASE_FILE_ROLE = "THE CASE FILE";
inline constexpr const char* DATA_FILE_ROLE = "A DATA FILE";
inline constexpr const char* REPORT_ROLE = "THE REPORT";
inline constexpr const char* PLOT_TABLE_ROLE = "THE PLOT TABLE";
inline constexpr const char* SOLVER_MESSAGES_ROLE = "THE SOLVER MESSAGE FILE";
inline constexpr const char* SAVE_FILE_ROLE = "THE SAVE FILE";

}  // namespace velkaspor
