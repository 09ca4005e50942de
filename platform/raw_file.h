// Raw, unformatted byte files addressed by slot numbers 1..99: a file is
// created (replacing an old one), written in pieces and closed by its slot.
// Used to store the clipboard's text for the table import.
#pragma once

#include <cstddef>
#include <string>

namespace velkaspor {

inline constexpr int FILE_SLOT_COUNT = 99;

// The error code (errno) of the last failed OPEN_WRITE, 0 before any.
int last_open_error();

// Creates NAME (trailing blanks removed) for writing, replacing an existing
// file, and keeps it in slot SLOT (a file already open there is closed
// first). False for a slot outside 1..99 or a file that cannot be created.
bool OPEN_WRITE(int SLOT, const std::string& NAME);
// Writes N bytes of BYTES at the slot's current position; false on failure
// or for a slot with no open file.
bool WRITE_BYTES(int SLOT, const char* BYTES, std::size_t N);
// Closes the slot's file; false when it fails or the slot holds none. The
// slot is free again either way.
bool CLOSE_FILE(int SLOT);

}  // namespace velkaspor
