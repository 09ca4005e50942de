/*
 * Keeps one TemporaryFile per slot in a file-scope array, indexed directly by slot number, so
 * OPEN_WRITE, WRITE_BYTES and CLOSE_FILE share a file by its number alone; file_error keeps the
 * cause of the latest failed open or close.
 */
#include "platform/raw_file.h"

#include <array>
#include <memory>

#include "platform/temporary_file.h"

namespace velkaspor {
namespace {

// Slot 0 is never used: the extra element lets slot n sit at index n.
std::array<std::unique_ptr<TemporaryFile>, FILE_SLOT_COUNT + 1> slots;
int file_error = 0;

std::unique_ptr<TemporaryFile>* slot(int n) {
    return n >= 1 && n <= FILE_SLOT_COUNT ? &slots[static_cast<size_t>(n)] : nullptr;
}

std::string without_trailing_blanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

int last_file_error() { return file_error; }

bool OPEN_WRITE(int SLOT, const std::string& NAME) {
    std::unique_ptr<TemporaryFile>* s = slot(SLOT);
    if (s == nullptr) return false;
    // A slot left open by a failed write is usable again: its file is dropped.
    *s = std::make_unique<TemporaryFile>(without_trailing_blanks(NAME));
    // A null stream means the file could not be created: its error is kept and the slot emptied
    // again.
    if ((*s)->stream() != nullptr) return true;
    file_error = (*s)->error();
    s->reset();
    return false;
}

bool WRITE_BYTES(int SLOT, const char* BYTES, std::size_t N) {
    std::unique_ptr<TemporaryFile>* s = slot(SLOT);
    return s != nullptr && *s != nullptr && (*s)->write(BYTES, N);
}

bool CLOSE_FILE(int SLOT) {
    std::unique_ptr<TemporaryFile>* s = slot(SLOT);
    if (s == nullptr || *s == nullptr) return false;
    const int err = (*s)->place();
    s->reset();
    // A successful close leaves file_error as it was, so it still names the last failure.
    if (err != 0) file_error = err;
    return err == 0;
}

}  // namespace velkaspor
