#include "platform/raw_file.h"

#include <array>
#include <cerrno>
#include <cstdio>

namespace velkaspor {
namespace {

std::array<std::FILE*, FILE_SLOT_COUNT + 1> slots{};
int open_error = 0;

std::FILE** slot(int n) { return n >= 1 && n <= FILE_SLOT_COUNT ? &slots[static_cast<size_t>(n)] : nullptr; }

std::string without_trailing_blanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

int last_open_error() { return open_error; }

bool OPEN_WRITE(int SLOT, const std::string& NAME) {
    std::FILE** s = slot(SLOT);
    if (s == nullptr) return false;
    // A slot left open by a failed write is usable again.
    if (*s != nullptr) CLOSE_FILE(SLOT);
    errno = 0;
    *s = std::fopen(without_trailing_blanks(NAME).c_str(), "wb");
    if (*s == nullptr) open_error = errno != 0 ? errno : EIO;
    return *s != nullptr;
}

bool WRITE_BYTES(int SLOT, const char* BYTES, std::size_t N) {
    std::FILE** s = slot(SLOT);
    if (s == nullptr || *s == nullptr) return false;
    return std::fwrite(BYTES, 1, N, *s) == N;
}

bool CLOSE_FILE(int SLOT) {
    std::FILE** s = slot(SLOT);
    if (s == nullptr || *s == nullptr) return false;
    const bool ok = std::fclose(*s) == 0;
    *s = nullptr;
    return ok;
}

}  // namespace velkaspor
