/*
 * Opens a path through open_regular_for_reading, which hands back a descriptor, and wraps that
 * descriptor in a stdio stream that closes it.
 */
#include "platform/regular_file.h"

#include <unistd.h>

#include <cerrno>

#include "casedata/run_files.h"

namespace velkaspor {

RegularFileStream open_regular_file(const std::string& path, int& error) {
    int fd = -1;
    error = open_regular_for_reading(path, fd);
    if (error != 0) return nullptr;
    RegularFileStream file(::fdopen(fd, "rb"));
    if (!file) {
        // EIO is used when errno is 0, so a null result never comes with error 0.
        error = errno != 0 ? errno : EIO;
        ::close(fd);
    }
    return file;
}

}  // namespace velkaspor
