// A file opened for reading only when it is a regular file (through its
// links): a FIFO, a device, a socket or a folder is never opened in a way
// that waits, so that no reader of the desktop program hangs on a name.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace velkaspor {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using RegularFileStream = std::unique_ptr<std::FILE, FileCloser>;

// PATH open for reading from its start, or null with ERROR set to
// NOT_A_REGULAR_FILE or the system's error number (for write_refusal_cause
// and the messages).
RegularFileStream open_regular_file(const std::string& path, int& error);

}  // namespace velkaspor
