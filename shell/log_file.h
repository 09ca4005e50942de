// The log file "Velkaspor.log": opened at start-up, replacing the old one,
// and held open and locked until the program ends. The lock is the guard
// against a second running copy: a second open fails.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

class LogFile {
public:
    ~LogFile();
    // Opens `path` for writing, locked against other processes; the old
    // contents go only once the lock is held (a second copy leaves the first
    // copy's log alone). Returns 0, EWOULDBLOCK when another copy holds the
    // lock, NOT_A_REGULAR_FILE for a FIFO, device or folder (never waited
    // on), or the system's error number.
    int open_exclusive(const std::string& path);
    bool is_open() const { return fd_ >= 0; }
    // Writes one line (trailing blanks kept as given) and flushes it.
    void line(std::string_view text);
    // Empties the file, keeping it open and locked.
    void rewind();
    void close();
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

extern LogFile LOG;

}  // namespace velkaspor
