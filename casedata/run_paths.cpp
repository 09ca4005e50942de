/*
 * Works out where a run's outputs go from the case path and the SAVE line, and checks before
 * anything is written that no file of the run would write over another. file_identity reduces each
 * path to a device and inode, or, for a missing file, to its resolved path, so that other
 * spellings and links compare equal. RunFileSet stores those identities for inputs and outputs.
 * For each output it also stores the names its writer takes beside the file, and first_clash and
 * first_irregular then scan these stored entries. save_file_clash builds such a set just to test
 * the save file.
 */
#include "casedata/run_paths.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "casedata/case_parameters.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"

namespace velkaspor {
namespace {

namespace fs = std::filesystem;

std::string base_path(const std::string& case_path) {
    // A negative dot keeps the whole path, so the new suffix is appended; "runs/a.cas" gives
    // "runs/a", whose report is "runs/a.res".
    const int dot = extension_dot(case_path);
    return dot < 0 ? case_path : case_path.substr(0, static_cast<size_t>(dot));
}

// The folder of PATH with its links and ".." resolved as the system resolves
// them (a ".." after a link leads to the parent of the folder linked to),
// and its file name; as written, made absolute, when the folder cannot be
// resolved.
std::string resolved_missing(const std::string& path) {
    const fs::path written(path);
    const std::string folder = written.parent_path().string();
    // realpath allocates the result itself when given no buffer, so unique_ptr frees it; a path
    // with no folder resolves ".".
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.empty() ? "." : folder.c_str(), nullptr),
                                                     &std::free);
    if (real) return (fs::path(real.get()) / written.filename()).string();
    std::error_code ec;
    const fs::path absolute = fs::absolute(written, ec);
    // When even the absolute form fails, the path as written is only normalised lexically.
    return (ec ? written : absolute).lexically_normal().string();
}

}  // namespace

std::string report_path_for(const std::string& case_path) { return base_path(case_path) + ".res"; }

std::string save_path_for(const std::string& case_path) { return base_path(case_path) + ".sav"; }

std::string save_file_name(std::string_view text) {
    // With no "!", find gives npos and substr keeps the whole text; " out.sav ! old" gives
    // "out.sav".
    return trim_gaps(text.substr(0, text.find('!')));
}

std::string case_save_file(const std::string& save_name, const std::string& case_path) {
    const std::string name = save_file_name(save_name);
    // An empty name after trimming, including a line that is only a comment, falls back to the
    // case's ".sav".
    return name.empty() ? save_path_for(case_path) : case_relative_path(name, case_path);
}

std::string save_file_of_run() { return save_file_of_run(RUN_STRINGS); }

std::string save_file_of_run(const RunStrings& S) { return case_save_file(S.SAVE_FILE_NAME, S.RUN_CASE_NAME); }

bool FileIdentity::operator==(const FileIdentity& other) const {
    if (exists != other.exists) return false;
    // An existing file never equals a missing one; two existing files match on device and inode
    // alone.
    if (exists) return device == other.device && inode == other.inode;
    // Two missing files match by resolved path, but an empty one matches nothing, so an empty path
    // never names the same file.
    return !resolved.empty() && resolved == other.resolved;
}

FileIdentity file_identity(const std::string& path) {
    FileIdentity id;
    if (path.empty()) return id;
    struct stat st {};
    // stat follows links, so a link that points nowhere fails here and is identified by where a
    // write would land.
    if (::stat(path.c_str(), &st) == 0) {
        id.exists = true;
        id.regular = S_ISREG(st.st_mode);
        id.device = st.st_dev;
        id.inode = st.st_ino;
        return id;
    }
    // A link that points nowhere stands for the file a write would make.
    id.resolved = resolved_missing(write_target(path));
    return id;
}

bool same_file(const std::string& a, const std::string& b) {
    // Empty paths name no file, so they never compare equal.
    if (a.empty() || b.empty()) return false;
    return file_identity(a) == file_identity(b);
}

std::string plot_table_path_for(const std::string& case_path) { return base_path(case_path) + ".tbl"; }

std::string solver_message_path_for(const std::string& case_path) {
    return case_relative_path("message.ode", case_path);
}

std::vector<std::string> names_beside(const std::string& target) {
    const std::string backup = target + BACKUP_SUFFIX;
    return {target + TEMPORARY_SUFFIX, backup, backup + TEMPORARY_SUFFIX};
}

void RunFileSet::add_input(const std::string& path, const std::string& role) {
    // Inputs take no names beside them and no temporary path; writes_over checks only the input's
    // own identity against them.
    inputs_.push_back({{path, role}, file_identity(path), {}, {}});
}

void RunFileSet::add_output(const std::string& path, const std::string& role) {
    // The names beside it lie beside the file a link stands for.
    const std::vector<std::string> names = names_beside(write_target(path));
    std::vector<FileIdentity> beside;
    for (const std::string& name : names) beside.push_back(file_identity(name));
    outputs_.push_back({{path, role}, file_identity(path), std::move(beside), names.front()});
}

bool RunFileSet::writes_over(const Entry& output, const Entry& other) {
    auto among = [](const FileIdentity& id, const Entry& e) {
        if (id == e.identity) return true;
        for (const FileIdentity& name : e.beside)
            if (id == name) return true;
        return false;
    };
    // Every name of the output, its own and the beside names, is compared with every name of the
    // other entry.
    if (among(output.identity, other)) return true;
    for (const FileIdentity& name : output.beside)
        if (among(name, other)) return true;
    return false;
}

std::optional<RunFileSet::Clash> RunFileSet::first_clash() const {
    // For each output in the order added, inputs are tested before other outputs, and the first
    // hit ends the scan.
    for (size_t o = 0; o < outputs_.size(); ++o) {
        const Entry& out = outputs_[o];
        for (const Entry& in : inputs_)
            if (writes_over(out, in)) return Clash{out.file, in.file};
        for (size_t q = 0; q < outputs_.size(); ++q)
            if (q != o && writes_over(out, outputs_[q])) return Clash{out.file, outputs_[q].file};
    }
    return std::nullopt;
}

std::optional<RunFile> RunFileSet::first_irregular() const {
    // Inputs come before outputs, and any of them is reported before a temporary name.
    for (const std::vector<Entry>* list : {&inputs_, &outputs_})
        for (const Entry& e : *list)
            if (e.identity.exists && !e.identity.regular) return e.file;
    // Nor is anything but a leftover of ours removed from a temporary name.
    for (const Entry& e : outputs_)
        if (const FileIdentity& temporary = e.beside.front(); temporary.exists && !temporary.regular)
            return RunFile{e.temporary_path, "THE TEMPORARY NAME OF " + e.file.role};
    return std::nullopt;
}

std::string save_file_clash(const std::string& save_name, const std::string& case_path,
                            const std::vector<std::string>& data_files, bool solver_messages) {
    RunFileSet files;
    files.add_output(save_name, SAVE_FILE_ROLE);
    files.add_input(case_path, CASE_FILE_ROLE);
    for (const std::string& name : data_files) files.add_input(case_relative_path(name, case_path), DATA_FILE_ROLE);
    files.add_output(report_path_for(case_path), REPORT_ROLE);
    files.add_output(plot_table_path_for(case_path), PLOT_TABLE_ROLE);
    if (solver_messages) files.add_output(solver_message_path_for(case_path), SOLVER_MESSAGES_ROLE);
    const std::optional<RunFileSet::Clash> clash = files.first_clash();
    // The save file is added first, so its clashes come first; a clash between other outputs only,
    // such as the report with the plot table, gives an empty result.
    if (!clash || clash->written.role != SAVE_FILE_ROLE) return {};
    return clash->other.role;
}

}  // namespace velkaspor
