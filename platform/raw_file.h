// Raw, unformatted byte files addressed by slot numbers 1..99: a file is
// created (replacing an old one), written in pieces and closed by its slot.
// Used to store the clipboard's text for the table import. A slot writes
// through a temporary file of its own, put in place by the close, so that a
// failed write leaves the old file whole.
#pragma once

#include <cstddef>
#include <string>

namespace velkaspor {

inline constexpr int FILE_SLOT_COUNT = 99;

// Why the last OPEN_WRITE or CLOSE_FILE that failed did (the system's error
// number or NOT_A_REGULAR_FILE, for write_refusal_cause), 0 before any.
int last_file_error();

// Creates NAME (trailing blanks removed) for writing, replacing an existing
// file when the slot is closed, and keeps it in slot SLOT (a file already
// open there is dropped first). False for a slot outside 1..99 or a file
// that cannot be created.
bool OPEN_WRITE(int SLOT, const std::string& NAME);
// Writes N bytes of BYTES at the slot's current position; false on failure
// or for a slot with no open file.
bool WRITE_BYTES(int SLOT, const char* BYTES, std::size_t N);
// Closes the slot's file and puts it in place; false when a write, the
// close or the placing failed (the old file is then as it was), or the slot
// holds none. The slot is free again either way.
bool CLOSE_FILE(int SLOT);

}  // namespace velkaspor
