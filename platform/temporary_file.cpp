#include "platform/temporary_file.h"

#include <unistd.h>

#include <cerrno>
#include <random>

#include "casedata/file_names.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"

namespace velkaspor {
namespace {

constexpr int NAME_TRIES = 100;

// Six letters or digits, different at every call.
std::string unique_part() {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, sizeof LETTERS - 2);
    std::string part(6, ' ');
    for (char& c : part) c = LETTERS[pick(random)];
    return part;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target) {
    // A link stays a link: the file it stands for is replaced.
    if (error_ = write_target(target, target_); error_ != 0) return;
    // Refused as the run's outputs are: a read-only file or folder (by its
    // mode bits, which a rename and root would pass), another user's file in
    // a shared folder, a file whose backup name is taken.
    if (error_ = replacement_refusal(target_); error_ != 0) return;
    for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
        // An existing name, a link included, is never opened: another is tried.
        const std::string path = target_ + "." + unique_part() + TEMPORARY_SUFFIX;
        error_ = create_new_file(path, stream_, target_);
        if (error_ == EEXIST) continue;
        if (error_ == 0) path_ = path;
        return;
    }
}

TemporaryFile::~TemporaryFile() {
    if (stream_ != nullptr) std::fclose(stream_);
    if (!path_.empty()) ::unlink(path_.c_str());
}

void TemporaryFile::note_failure() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

bool TemporaryFile::write(const char* bytes, std::size_t n) {
    if (stream_ == nullptr) return false;
    errno = 0;
    if (std::fwrite(bytes, 1, n, stream_) == n) return true;
    note_failure();
    return false;
}

int TemporaryFile::place() {
    if (stream_ == nullptr) return error_ != 0 ? error_ : EIO;
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) note_failure();
    // On the disk before it replaces the old file: a crash leaves the old
    // file or the new one, never an empty one.
    if (error_ == 0 && ::fsync(::fileno(stream_)) != 0) note_failure();
    if (std::fclose(stream_) != 0) note_failure();
    stream_ = nullptr;
    if (error_ != 0) return error_;
    error_ = place_file(path_, target_);
    path_.clear();  // placed, or removed by place_file
    return error_;
}

int append_to_file(const std::string& path, const std::string& text) {
    std::string whole;
    if (const int err = read_regular_file(path, whole); err != 0) return err;
    whole += text;
    TemporaryFile file(path);
    file.write(whole.data(), whole.size());
    return file.place();
}

}  // namespace velkaspor
