#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "casedata/run_files.h"
#include "casedata/run_paths.h"

namespace velkaspor {

ReadFile open_regular_file(const std::string& path, int& error) {
    error = 0;
    // Looked at before the open, which a device may answer; the open does
    // not wait for a FIFO's writer, and the file opened is looked at again
    // in case the name changed in between.
    if (names_no_regular_file(path)) {
        error = NOT_A_REGULAR_FILE;
        return nullptr;
    }
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno != 0 ? errno : ENOENT;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = NOT_A_REGULAR_FILE;
        return nullptr;
    }
    ReadFile file(::fdopen(fd, "rb"));
    if (!file) {
        error = errno != 0 ? errno : EIO;
        ::close(fd);
    }
    return file;
}

bool names_no_regular_file(const std::string& path) {
    const FileIdentity id = file_identity(path);
    return id.exists && !id.regular;
}

}  // namespace velkaspor
