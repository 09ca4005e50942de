#include "casedata/run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_paths.h"

namespace velkaspor {

RunFiles RUN_FILES;

namespace {

int error_number() { return errno != 0 ? errno : EIO; }

// Reads the whole file FD from its start into TEXT; 0 or the system's error.
int read_whole(int fd, std::string& text) {
    text.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return error_number();
        }
        text.append(buffer, static_cast<size_t>(n));
        at += n;
    }
}

}  // namespace

void close_run_outputs() {
    for (OutputChannel* open : {&RUN_FILES.solver_messages, &RUN_FILES.plot_table, &RUN_FILES.save}) open->close();
}

int open_regular_for_reading(const std::string& path, int& fd) {
    fd = -1;
    const FileIdentity id = file_identity(path);
    if (id.exists && !id.regular) return NOT_A_REGULAR_FILE;
    errno = 0;
    // Without waiting; and the file opened is looked at again, in case the
    // name changed in between.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) return errno != 0 ? errno : ENOENT;
    struct stat st {};
    if (::fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(opened);
        return NOT_A_REGULAR_FILE;
    }
    fd = opened;
    return 0;
}

int read_regular_file(const std::string& path, std::string& text) {
    int fd = -1;
    if (const int err = open_regular_for_reading(path, fd); err != 0) return err;
    const int err = read_whole(fd, text);
    ::close(fd);
    return err;
}

int InputChannel::open(const std::string& path) {
    close();
    std::string text;
    if (const int err = read_regular_file(path, text); err != 0) return err;
    open_text(text);
    return 0;
}

void InputChannel::open_text(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    open_lines(std::move(lines));
}

void InputChannel::open_lines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    record_lengths_.clear();
    record_lengths_.reserve(lines_.size());
    cut_parts_.clear();
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string& l = lines_[i];
        record_lengths_.push_back(static_cast<int>(l.size()));
        const size_t kept = whole_characters(l, LINE_LENGTH);
        if (kept < l.size()) {
            // Only the lines that were cut keep what was cut off.
            cut_parts_.resize(lines_.size());
            cut_parts_[i] = l.substr(kept);
        }
        l.resize(kept);
    }
    next_ = 0;
    open_ = true;
}

void InputChannel::close() {
    lines_.clear();
    record_lengths_.clear();
    cut_parts_.clear();
    next_ = 0;
    open_ = false;
}

const std::string& InputChannel::cut_part() const {
    static const std::string none;
    return next_ > 0 && next_ <= cut_parts_.size() ? cut_parts_[next_ - 1] : none;
}

bool InputChannel::read_line(std::string& line) {
    if (!open_ || next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
}

FileStreamBuf::int_type FileStreamBuf::overflow(int_type ch) {
    if (!file_ || traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    return std::fputc(ch, file_) == EOF ? traits_type::eof() : ch;
}

std::streamsize FileStreamBuf::xsputn(const char* s, std::streamsize n) {
    if (!file_) return n;
    return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<size_t>(n), file_));
}

namespace {

// The temporary files of the open output channels, kept in fixed storage so
// that a signal handler can remove them without allocating.
constexpr int MAX_TEMPORARY_FILES = 16;
constexpr size_t MAX_TEMPORARY_PATH = 4096;
struct TemporaryFile {
    std::atomic<bool> used{false};
    char path[MAX_TEMPORARY_PATH] = {};
};
TemporaryFile temporary_files[MAX_TEMPORARY_FILES];

// The slot that now holds `path`, or -1 when none is free.
int register_temporary(const std::string& path) {
    if (path.size() >= MAX_TEMPORARY_PATH) return -1;
    for (int k = 0; k < MAX_TEMPORARY_FILES; ++k) {
        TemporaryFile& t = temporary_files[k];
        if (t.used.load()) continue;
        std::memcpy(t.path, path.c_str(), path.size() + 1);
        t.used.store(true);
        return k;
    }
    return -1;
}

// Frees the slot register_temporary gave; the channel keeps it, so that a
// close touches only its own slot.
void unregister_temporary(int& slot) {
    if (slot >= 0) temporary_files[slot].used.store(false);
    slot = -1;
}

bool (*full_disk_for_tests)(const std::string&) = nullptr;

bool has_write_bits(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

// Why PATH, whose own length the system takes, cannot be written under its
// temporary name: told of PATH's own names and lengths, not the temporary's,
// which the user never wrote.
std::string temporary_length_refusal(const std::string& path) {
    const size_t suffix = std::strlen(TEMPORARY_SUFFIX);
    const std::string why = " is longer than the system takes for a file written under the temporary name NAME" +
                            std::string(TEMPORARY_SUFFIX) + " (";
    if (path.size() + suffix > PATH_MAX - 1)
        return "The path of " + std::to_string(path.size()) + " characters" + why +
               std::to_string(PATH_MAX - 1 - suffix) + ")";
    const size_t slash = path.rfind('/');
    const size_t name = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    if (name + suffix > NAME_MAX)
        return "A name of " + std::to_string(name) + " characters in the path" + why +
               std::to_string(NAME_MAX - suffix) + ")";
    return {};
}

std::string folder_of(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

bool folder_is_writable(const std::string& path) {
    const std::string folder = folder_of(path);
    struct stat st {};
    // A folder that is not there is no write-protected folder; the open
    // reports it.
    if (::stat(folder.c_str(), &st) != 0) return true;
    return has_write_bits(st) && ::access(folder.c_str(), W_OK) == 0;
}

bool file_is_write_protected(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return !has_write_bits(st) || ::access(path.c_str(), W_OK) != 0;
}

void remove_open_temporary_files() {
    for (TemporaryFile& t : temporary_files)
        if (t.used.load()) ::unlink(t.path);
}

void set_full_disk_for_tests(bool (*is_full)(const std::string& path)) { full_disk_for_tests = is_full; }

OutputChannel::~OutputChannel() { close(); }

namespace {

// The user named by UID in the system's list of users, or the number where
// it names none. The list is read as a file: the driver is linked
// statically, where the system's own lookup would load libraries at run time.
std::string user_name(uid_t uid) {
    std::ifstream users("/etc/passwd");
    const std::string id = std::to_string(uid);
    for (std::string line; std::getline(users, line);) {
        const size_t name_end = line.find(':');
        const size_t id_start = name_end == std::string::npos ? name_end : line.find(':', name_end + 1);
        if (id_start == std::string::npos) continue;
        const size_t id_end = line.find(':', id_start + 1);
        if (line.compare(id_start + 1, id_end - id_start - 1, id) == 0) return line.substr(0, name_end);
    }
    return "user " + id;
}

// True when NAME is held by another user's file in a shared folder; its
// status then in ST, where given.
bool held_by_another_user(const std::string& name, struct stat* st = nullptr) {
    struct stat own {};
    struct stat& status = st != nullptr ? *st : own;
    return ::lstat(name.c_str(), &status) == 0 && put_by_another_user(name, status);
}

// Whose the name NAME (its status in ST) is and where it lies: "belongs to
// another user (nobody) in the shared folder /tmp/x", or for a link "is a
// link that another user (nobody) put in the shared folder /tmp/x".
std::string another_users_part(const std::string& name, const struct stat& st) {
    const std::string who = "another user (" + user_name(st.st_uid) + ")";
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(folder_of(name), ec).lexically_normal();
    std::string shown = ec ? folder_of(name) : folder.string();
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    const std::string where = " in the shared folder " + shown;
    return S_ISLNK(st.st_mode) ? "is a link that " + who + " put" + where : "belongs to " + who + where;
}

// How a file with other names is written, for the refusals that stem from
// its backup beside it (TARGET + BACKUP_SUFFIX).
std::string written_in_place(const std::string& target) {
    return "It has other names, so it is written in place, its old text kept in " + target + BACKUP_SUFFIX +
           " until the new text is whole";
}

// The name under which the backup of TARGET is written before it gets its
// own (TARGET + BACKUP_SUFFIX), and how a message names it.
std::string backup_temporary_of(const std::string& target) { return target + BACKUP_SUFFIX + TEMPORARY_SUFFIX; }
std::string backup_temporary_named(const std::string& target) {
    return "the backup's temporary name " + std::filesystem::path(backup_temporary_of(target)).filename().string();
}

// Why the backup of the file TARGET cannot be written where another user
// holds NAME (the backup's name or its temporary, SHOWN so; its status in
// ST) in a shared folder: the user can neither move nor remove it there,
// but another folder serves.
std::string another_users_backup_cause(const std::string& target, const std::string& shown, const std::string& name,
                                       const struct stat& st) {
    return written_in_place(target) + "; " + shown + " " + another_users_part(name, st) +
           ", and only that user may move or remove it: write the file in another folder";
}

// Why a write to PATH (standing for TARGET) meets a name that another user
// put in a shared folder: a link of its chain, the file, the temporary, or
// the temporary of the backup of a file written in place.
std::string another_users_cause(const std::string& path, const std::string& target) {
    std::string name = another_users_name(path);
    if (name.empty()) name = target + TEMPORARY_SUFFIX;
    struct stat st {};
    if (!held_by_another_user(name) && held_by_another_user(backup_temporary_of(target), &st))
        return another_users_backup_cause(target, backup_temporary_named(target), backup_temporary_of(target), st);
    if (::lstat(name.c_str(), &st) != 0) return "Another user's name in a shared folder stands in its way";
    const std::string it = name == path ? "It" : name;
    return it + " " + another_users_part(name, st) +
           (S_ISLNK(st.st_mode) ? "; it is not followed" : "; it is not written");
}

}  // namespace

std::string write_refusal_cause(const std::string& path, int err) {
    // A link is written where it points: the temporary name and the folder
    // are those of the file it stands for.
    std::string target;
    if (write_target(path, target) != 0) target = path;
    const bool linked = target != path;
    const std::string temporary_name = std::filesystem::path(target).filename().string() + TEMPORARY_SUFFIX;
    // A file written in place meets its backup's temporary name too; the
    // message names the one in the way.
    const bool backups_temporary =
        !names_irregular_file(target + TEMPORARY_SUFFIX) && names_irregular_file(backup_temporary_of(target));
    switch (err) {
        case ANOTHER_USERS_NAME: return another_users_cause(path, target);
        case BACKUP_NAME_TAKEN: {
            const std::string backup = target + BACKUP_SUFFIX;
            struct stat st {};
            if (held_by_another_user(backup, &st)) return another_users_backup_cause(target, backup, backup, st);
            return written_in_place(target) +
                   "; a file of that name is there already (a write that was cut off leaves one): see which text "
                   "you want, then move or remove it";
        }
        case NAMES_AN_INPUT: return "It has become a name of a file the run reads";
        case NOT_A_REGULAR_FILE: return linked ? "It is a link to " + target + ", which is not a regular file"
                                               : "It is not a regular file";
        case TEMPORARY_NOT_REGULAR:
            if (backups_temporary)
                return written_in_place(target) + "; " + backup_temporary_named(target) + " is not a regular file";
            return "Its temporary name " + temporary_name + " is not a regular file";
        case ENOENT:
            return linked ? "It is a link to " + target + ", whose folder does not exist" : "The folder does not exist";
        case ENOTDIR: return "A part of its path is not a folder";
        case EISDIR:
            if (backups_temporary)
                return written_in_place(target) + "; a folder holds " + backup_temporary_named(target);
            return "A folder holds its temporary name " + temporary_name;
        case ELOOP: return "It is a symbolic link whose links lead round in a loop";
        case ENOSPC: return "The disk is full";
        case EDQUOT: return "The disk quota is used up";
        case ENAMETOOLONG: {
            // The name may fit, and its temporary name not: the user is told
            // of the name they wrote, and by how much it must be shorter.
            for (const std::string& name : {path, target}) {
                std::string refusal = path_length_refusal(name);
                if (refusal.empty()) refusal = temporary_length_refusal(name);
                if (!refusal.empty()) return name == path ? refusal : "It is a link to " + target + ": " + refusal;
            }
            break;
        }
        case EACCES:
        case EPERM:
        case EROFS: {
            struct statvfs fs {};
            if (::statvfs(folder_of(target).c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0)
                return "The file system is read-only";
            if (file_is_write_protected(target)) return "The old copy is probably read-only";
            if (!folder_is_writable(target))
                return linked ? "It is a link to " + target + ", whose folder is probably read-only"
                              : "The folder is probably read-only";
            break;
        }
        default: break;
    }
    return "The system refuses it: " + std::error_code(err, std::generic_category()).message();
}

bool names_irregular_file(const std::string& path) {
    const FileIdentity id = file_identity(path);
    return id.exists && !id.regular;
}

namespace {

// True when PATH is a regular file with other names (hard links).
bool has_other_names(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

// True when something (a link too) stands at NAME.
bool name_taken(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0;
}

// Why the temporary name of the channel's output PATH cannot be used, or 0:
// a device, FIFO or socket there is no leftover of ours, nor is another
// user's file in a shared folder.
int temporary_refusal(const std::string& path) {
    const std::string temporary = path + TEMPORARY_SUFFIX;
    if (names_irregular_file(temporary))
        return std::filesystem::is_directory(temporary) ? EISDIR : TEMPORARY_NOT_REGULAR;
    if (held_by_another_user(temporary)) return ANOTHER_USERS_NAME;
    return 0;
}

}  // namespace

int replacement_refusal(const std::string& path) {
    if (names_irregular_file(path)) return NOT_A_REGULAR_FILE;
    if (held_by_another_user(path)) return ANOTHER_USERS_NAME;
    // Honoured here, since a rename does not heed it.
    if (file_is_write_protected(path) || !folder_is_writable(path)) return EACCES;
    if (has_other_names(path) && name_taken(path + BACKUP_SUFFIX)) return BACKUP_NAME_TAKEN;
    return 0;
}

namespace {

// Gives the new file FD the owner, group and mode of the file it replaces,
// as far as the user may set them; what cannot be set is left as the
// creation made it (the owner, or a group the user is not a member of).
// Where the group cannot be kept, the group the file has instead and others
// get only what both the old group and others had: the new group may hold
// users the old one did not, and a group shut out by its bits (0604) holds
// users whom others' bits do not reach, so neither may gain a permission.
void take_owner_and_mode(int fd, const struct stat& replaced) {
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
    mode_t mode = replaced.st_mode & 07777;
    struct stat now {};
    if (::fstat(fd, &now) != 0 || now.st_gid != replaced.st_gid) {
        const mode_t both = ((mode >> 3) & 07) & (mode & 07);
        mode = (mode & ~077) | (both << 3) | both;
    }
    // After the owner: a change of owner clears the set-id bits.
    (void)::fchmod(fd, mode);
}

}  // namespace

int create_new_file(const std::string& path, std::FILE*& file, const std::string& replaced) {
    struct stat old {};
    const bool replacing = !replaced.empty() && ::stat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    errno = 0;
    // A replacement starts private and takes the old file's mode before a
    // byte is written, so that a private file's text is never readable by
    // others, not even for a moment; a new file gets what the umask gives.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd >= 0 && replacing) take_owner_and_mode(fd, old);
    file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (file) return 0;
    const int err = errno != 0 ? errno : EIO;
    if (fd >= 0) {
        ::close(fd);
        ::unlink(path.c_str());
    }
    return err;
}

namespace {

// Makes the file FD hold TEXT, on the disk; 0 or the system's error.
int write_whole(int fd, const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = ::pwrite(fd, text.data() + at, text.size() - at, static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR) continue;
            return error_number();
        }
        at += static_cast<size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0 || ::fsync(fd) != 0) return error_number();
    return 0;
}

// The writes in place now going on, and the exit status a signal asked for
// meanwhile (-1: none). A signal ends the program at once only when no file
// is half written in place.
std::atomic<int> in_place_writes{0};
std::atomic<int> pending_exit{-1};

[[noreturn]] void end_now(int status) {
    remove_open_temporary_files();
    ::_exit(status);
}

// Held while a file is written in place: an exit asked for meanwhile waits
// until the file's text is whole again.
class InPlaceWrite {
public:
    InPlaceWrite() { in_place_writes.fetch_add(1); }
    ~InPlaceWrite() {
        if (in_place_writes.fetch_sub(1) != 1) return;
        if (const int status = pending_exit.load(); status >= 0) end_now(status);
    }
    InPlaceWrite(const InPlaceWrite&) = delete;
    InPlaceWrite& operator=(const InPlaceWrite&) = delete;
};

// The one of INPUTS that ST is the file of, or null.
const ReadFile* input_of(const ReadFiles& inputs, const struct stat& st) {
    for (const ReadFile& in : inputs)
        if (in.device == st.st_dev && in.inode == st.st_ino) return &in;
    return nullptr;
}

// The one of INPUTS that NAME stands for now (through its links), or null.
const ReadFile* input_named(const std::string& name, const ReadFiles& inputs) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 ? input_of(inputs, st) : nullptr;
}

// Keeps OLD, the old text of PATH, whole in PATH.bak: written under a
// temporary name of its own, synced, and then given the backup's name only
// if no file has it, so that PATH.bak holds a whole text whenever it is
// there. 0 or the reason (BACKUP_NAME_TAKEN, the system's error number).
int keep_backup(const std::string& path, const std::string& old) {
    const std::string backup = path + BACKUP_SUFFIX;
    const std::string temporary = backup_temporary_of(path);
    if (const int refusal = temporary_refusal(backup); refusal != 0) return refusal;
    // Left by a write that was killed before the backup had its name: a
    // regular file or a link (the refusal above keeps anything else, and
    // another user's name in a shared folder).
    ::unlink(temporary.c_str());
    std::FILE* file = nullptr;
    if (const int err = create_new_file(temporary, file, path); err != 0) return err;
    int err = write_whole(::fileno(file), old);
    if (std::fclose(file) != 0 && err == 0) err = error_number();
    if (err == 0 && ::link(temporary.c_str(), backup.c_str()) != 0)
        err = errno == EEXIST ? BACKUP_NAME_TAKEN : error_number();
    ::unlink(temporary.c_str());
    return err;
}

// Puts the text of the finished file TEMPORARY into PATH itself: PATH has
// other hard links, which a rename would leave holding the old text. The old
// text is kept whole in PATH.bak until the new one is on the disk, and is
// written back should the new one not go in whole; a kill in the middle
// leaves it in PATH.bak, and a signal to end waits until the text is whole.
int copy_into_place(const std::string& temporary, const std::string& path, const ReadFiles& inputs) {
    std::string fresh, old;
    const int in = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return error_number();
    int err = read_whole(in, fresh);
    ::close(in);
    if (err != 0) return err;
    const int out = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (out < 0) return error_number();
    // The file opened is the one looked at: whatever the name stands for
    // now, an input is never written.
    struct stat st {};
    if (::fstat(out, &st) != 0 || !S_ISREG(st.st_mode)) err = NOT_A_REGULAR_FILE;
    else if (input_of(inputs, st) != nullptr) err = NAMES_AN_INPUT;
    else if (put_by_another_user(path, st)) err = ANOTHER_USERS_NAME;
    if (err == 0) err = read_whole(out, old);
    if (err != 0) {
        ::close(out);
        return err;
    }
    {
        const InPlaceWrite writing;
        err = keep_backup(path, old);
        if (err == 0) {
            bool backup_needed = false;
            if ((err = write_whole(out, fresh)) != 0) {
                // The old text goes back (its blocks are there already); the
                // error tells the user the file was not written. Should that
                // fail too, the backup is all that holds the old text.
                backup_needed = write_whole(out, old) != 0;
            }
            if (!backup_needed) ::unlink((path + BACKUP_SUFFIX).c_str());
        }
        ::close(out);
    }
    return err;
}

}  // namespace

bool read_file_identity(const std::string& path, ReadFile& file) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    file = ReadFile{path, st.st_dev, st.st_ino};
    return true;
}

void end_program_when_whole(int status) {
    pending_exit.store(status);
    if (in_place_writes.load() == 0) end_now(status);
}

int place_file(const std::string& temporary, const std::string& path, const ReadFiles& inputs) {
    int err = replacement_refusal(path);
    if (err == 0 && input_named(path, inputs) != nullptr) err = NAMES_AN_INPUT;
    if (err == 0 && has_other_names(path)) {
        err = copy_into_place(temporary, path, inputs);
    } else if (err == 0) {
        errno = 0;
        if (std::rename(temporary.c_str(), path.c_str()) != 0) err = error_number();
    }
    if (err != 0 || name_taken(temporary)) std::remove(temporary.c_str());
    return err;
}

RunFiles::RunFiles() {
    for (OutputChannel* out : {&report, &save, &plot_table, &solver_messages}) out->guard_inputs(&inputs);
}

std::string OutputChannel::failure_cause() const {
    if (error_ == NAMES_AN_INPUT && !clashing_input_.empty())
        return "It has become a name of " + clashing_input_ + ", a file the run reads";
    return write_refusal_cause(path_, error_);
}

void OutputChannel::reset() {
    close();
    error_ = 0;
    clashing_input_.clear();
    placed_ = false;
    dropped_ = false;
    prepared_path_.clear();
}

int OutputChannel::prepare(const std::string& path) {
    reset();
    std::string target;
    int refusal = write_target(path, target);
    if (refusal == 0) refusal = replacement_refusal(target);
    if (refusal == 0) refusal = temporary_refusal(target);
    if (refusal == 0) prepared_path_ = path;
    return refusal;
}

int OutputChannel::open_prepared() {
    if (is_open() || prepared_path_.empty()) return 0;
    const std::string path = std::move(prepared_path_);
    prepared_path_.clear();
    const int err = open(path);
    if (err != 0) error_ = err;
    return err;
}

int OutputChannel::open(const std::string& path) {
    reset();
    std::string target;
    if (const int err = write_target(path, target); err != 0) return err;
    if (const int refusal = replacement_refusal(target); refusal != 0) return refusal;
    if (const int refusal = temporary_refusal(target); refusal != 0) return refusal;
    temp_path_ = target + TEMPORARY_SUFFIX;
    // Left by a writer that was killed: a regular file or a link (unlink
    // removes the link, never what it points to).
    struct stat st {};
    if (::lstat(temp_path_.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        ::unlink(temp_path_.c_str());
    if (const int err = create_new_file(temp_path_, file_, target); err != 0) {
        temp_path_.clear();
        return err == EEXIST ? TEMPORARY_NOT_REGULAR : err;
    }
    temp_slot_ = register_temporary(temp_path_);
    full_disk_ = full_disk_for_tests && full_disk_for_tests(path);
    if (full_disk_) {
        std::fclose(file_);
        file_ = std::fopen("/dev/full", "wb");
        if (!file_) {
            std::remove(temp_path_.c_str());
            unregister_temporary(temp_slot_);
            temp_path_.clear();
            return EIO;
        }
    }
    buffer_.set_file(file_);
    path_ = path;
    target_ = target;
    return 0;
}

int OutputChannel::open_scratch() {
    reset();
    full_disk_ = false;
    errno = 0;
    file_ = std::tmpfile();
    buffer_.set_file(file_);
    if (!file_) return errno != 0 ? errno : EIO;
    path_.clear();
    target_.clear();
    temp_path_.clear();
    return 0;
}

void OutputChannel::note_failure() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

bool OutputChannel::close() {
    if (!file_) return true;
    out_.flush();
    errno = 0;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!ok) note_failure();
    if (full_disk_) {
        // Nothing written is no proof of room: a full disk fails the close.
        errno = ENOSPC;
        note_failure();
        full_disk_ = false;
    }
    ok = ok && error_ == 0;
    // A named file goes to the disk before it replaces the old one, so
    // that a crash leaves the old file or the new one, never an empty one.
    if (ok && !temp_path_.empty() && ::fsync(::fileno(file_)) != 0) {
        note_failure();
        ok = false;
    }
    if (std::fclose(file_) != 0 && ok) {
        note_failure();
        ok = false;
    }
    file_ = nullptr;
    buffer_.set_file(nullptr);
    if (!temp_path_.empty()) {
        // The target may have changed since the open: it is looked at again,
        // and so is what the name now stands for.
        static const ReadFiles no_inputs;
        const ReadFiles& inputs = inputs_ != nullptr ? *inputs_ : no_inputs;
        int err = 0;
        if (ok) {
            // The name given may have become a link to an input, the file it
            // stood for a hard link of one.
            const ReadFile* input = input_named(path_, inputs);
            if (input == nullptr) input = input_named(target_, inputs);
            err = input != nullptr ? NAMES_AN_INPUT : place_file(temp_path_, target_, inputs);
            if (input != nullptr) clashing_input_ = input->path;
        }
        if (err != 0) {
            if (error_ == 0) error_ = err;
            ok = false;
        }
        if (!ok) std::remove(temp_path_.c_str());
        placed_ = ok;
        unregister_temporary(temp_slot_);
        temp_path_.clear();
    }
    return ok;
}

void OutputChannel::record(const std::string& text) {
    if (!file_) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fputc('\n', file_) == EOF)
        note_failure();
}

void OutputChannel::write(const std::string& text) {
    if (!file_) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) note_failure();
}

}  // namespace velkaspor
