// The plain-text clipboard: a text put on it without its trailing blanks,
// and the text on it stored in a file for the table import.
#pragma once

#include <cstddef>
#include <string>

namespace velkaspor {

// Replaces the clipboard's contents by TEXT without its trailing blanks.
void WRITETOCLIPBOARD(const std::string& TEXT);

// What storing the clipboard's text in a file came to.
enum class ClipboardStore {
    Stored,       // the file holds exactly the text (up to a NUL)
    NoText,       // the clipboard holds no text: the file is not touched
    WriteFailed,  // the file could not be written; an old file stays whole
};

// Bytes written in one piece.
inline constexpr std::size_t CLIPBOARD_PIECE = 8192;

// Writes the clipboard's text up to its first NUL into FILE, replacing it,
// in pieces of CLIPBOARD_PIECE bytes through raw file slot 2, whose new
// temporary file beside FILE is renamed into place. After WriteFailed, ERROR
// (when given) holds the cause for write_refusal_cause.
ClipboardStore clipboard_to_file(const std::string& FILE, int* error = nullptr);

}  // namespace velkaspor
