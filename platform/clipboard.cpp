/*
 * Puts text on the clipboard with its trailing blanks removed, and copies the clipboard's text
 * into a file through raw file slot CLIPBOARD_SLOT. The copy is written in chunks of
 * CLIPBOARD_PIECE bytes, and the outcome comes back as a ClipboardStore value.
 */
#include "platform/clipboard.h"

#include <algorithm>
#include <optional>

#include "platform/file_dialogs.h"
#include "platform/raw_file.h"

namespace velkaspor {
namespace {

constexpr int CLIPBOARD_SLOT = 2;

}  // namespace

void WRITETOCLIPBOARD(const std::string& TEXT) {
    // An empty or all-blank TEXT gives npos here, so an empty string goes on the clipboard.
    const size_t end = TEXT.find_last_not_of(' ');
    set_clipboard_text(end == std::string::npos ? std::string() : TEXT.substr(0, end + 1));
}

ClipboardStore clipboard_to_file(const std::string& FILE, int* error) {
    const std::optional<std::string> text = clipboard_text();
    if (!text) return ClipboardStore::NoText;
    // Cuts at the first NUL; with none, find gives npos and substr keeps the whole text.
    const std::string data = text->substr(0, text->find('\0'));
    bool written = OPEN_WRITE(CLIPBOARD_SLOT, FILE);
    // Stops at the first failed write; for example 20000 bytes go as 8192, 8192 and 3616, and
    // empty text writes nothing but still opens and closes the file.
    for (std::size_t at = 0; written && at < data.size(); at += CLIPBOARD_PIECE)
        written = WRITE_BYTES(CLIPBOARD_SLOT, data.data() + at, std::min(CLIPBOARD_PIECE, data.size() - at));
    // The close tells a failed write (and leaves the old file then).
    const bool stored = CLOSE_FILE(CLIPBOARD_SLOT) && written;
    if (error != nullptr) *error = stored ? 0 : last_file_error();
    return stored ? ClipboardStore::Stored : ClipboardStore::WriteFailed;
}

}  // namespace velkaspor
