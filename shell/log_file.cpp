/*
 * Holds the program's one log file. open_exclusive opens, locks and empties it, and line appends
 * whole lines with raw writes. rewind empties it in place, and close (also run by the destructor)
 * unlocks and closes it. An fd_ of -1 marks it closed, so line, rewind and close then do nothing.
 */
#include "shell/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "casedata/run_files.h"

namespace velkaspor {

LogFile LOG;

LogFile::~LogFile() { close(); }

int LogFile::open_exclusive(const std::string& path) {
    close();
    // A FIFO with no reader would keep the program from starting: opened
    // without waiting, and only a regular file is kept.
    errno = 0;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    // With O_NONBLOCK, opening a FIFO for writing with no reader fails with ENXIO, reported as
    // NOT_A_REGULAR_FILE; an unset errno falls back to EIO.
    if (fd < 0) return errno == ENXIO ? NOT_A_REGULAR_FILE : errno != 0 ? errno : EIO;
    struct stat st {};
    // A FIFO with a reader, a device or anything else fstat does not show as a regular file is
    // closed and refused here, before any lock or truncation.
    int err = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ? NOT_A_REGULAR_FILE : 0;
    if (err == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) err = EWOULDBLOCK;
    if (err == 0 && ::ftruncate(fd, 0) != 0) err = errno != 0 ? errno : EIO;
    if (err != 0) {
        ::close(fd);
        return err;
    }
    ::lseek(fd, 0, SEEK_SET);
    fd_ = fd;
    path_ = path;
    return 0;
}

void LogFile::line(std::string_view text) {
    if (fd_ < 0) return;
    std::string out(text);
    out += '\n';
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
        // A short write advances p and loops for the rest; a write of zero or an error ends the
        // call with the rest of the line unwritten.
        ssize_t n = ::write(fd_, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void LogFile::rewind() {
    if (fd_ < 0) return;
    // The offset goes back to the start only when truncation succeeded, so later lines are written
    // from the file's beginning.
    if (::ftruncate(fd_, 0) == 0) ::lseek(fd_, 0, SEEK_SET);
}

void LogFile::close() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace velkaspor
