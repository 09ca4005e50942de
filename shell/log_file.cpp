#include "shell/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velkaspor {

LogFile LOG;

LogFile::~LogFile() { close(); }

bool LogFile::open_exclusive(const std::string& path) {
    close();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    ::lseek(fd, 0, SEEK_SET);
    fd_ = fd;
    path_ = path;
    return true;
}

void LogFile::line(std::string_view text) {
    if (fd_ < 0) return;
    std::string out(text);
    out += '\n';
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void LogFile::rewind() {
    if (fd_ < 0) return;
    if (::ftruncate(fd_, 0) == 0) ::lseek(fd_, 0, SEEK_SET);
}

void LogFile::close() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace velkaspor
