// The temporary file through which the desktop program's writers replace a
// file: created anew beside its target, written, synced and renamed into
// place (place_file), so that a failed write leaves the old file whole.
#pragma once

#include <cstdio>
#include <string>

namespace velkaspor {

class TemporaryFile {
public:
    // Creates a new, empty file in TARGET's folder under a name that no file
    // has ("NAME.k3Xa9Q.part"): whatever lies at an older temporary name, a
    // link is not followed and a FIFO or device is neither opened nor
    // removed. Where TARGET is a symbolic link, the file it points to is the
    // one replaced, and the temporary lies beside it; a file replaced keeps
    // its mode. A write-protected file, or one in a write-protected folder,
    // is refused (EACCES) and nothing is created. error() tells why it could
    // not be created.
    explicit TemporaryFile(const std::string& target);
    // Removes the file unless it was put in place.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The open file (nullptr when it could not be created).
    std::FILE* stream() const { return stream_; }
    // Writes N bytes; false (the error kept) when the write fails.
    bool write(const char* bytes, std::size_t n);
    // Syncs and closes the file and puts it in place of the target. Returns
    // 0, or the first error of the creation, the writes or the placing
    // (the system's error number or NOT_A_REGULAR_FILE), for
    // write_refusal_cause; the target stays as it was then.
    int place();
    int error() const { return error_; }
    // The file that place() replaces (where a link points).
    const std::string& target() const { return target_; }

private:
    void note_failure();

    std::string target_;
    std::string path_;
    std::FILE* stream_ = nullptr;
    int error_ = 0;
};

}  // namespace velkaspor
