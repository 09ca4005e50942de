#include "platform/clipboard.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "casedata/run_files.h"
#include "platform/file_dialogs.h"
#include "platform/raw_file.h"

namespace velkaspor {
namespace {

constexpr int CLIPBOARD_SLOT = 2;

bool write_pieces(const std::string& path, const std::string& data) {
    if (!OPEN_WRITE(CLIPBOARD_SLOT, path)) return false;
    for (std::size_t at = 0; at < data.size(); at += CLIPBOARD_PIECE) {
        const std::size_t n = std::min(CLIPBOARD_PIECE, data.size() - at);
        if (!WRITE_BYTES(CLIPBOARD_SLOT, data.data() + at, n)) {
            CLOSE_FILE(CLIPBOARD_SLOT);
            return false;
        }
    }
    return CLOSE_FILE(CLIPBOARD_SLOT);
}

}  // namespace

void WRITETOCLIPBOARD(const std::string& TEXT) {
    const size_t end = TEXT.find_last_not_of(' ');
    set_clipboard_text(end == std::string::npos ? std::string() : TEXT.substr(0, end + 1));
}

ClipboardStore clipboard_to_file(const std::string& FILE) {
    const std::optional<std::string> text = clipboard_text();
    if (!text) return ClipboardStore::NoText;
    const std::string data = text->substr(0, text->find('\0'));
    const std::string temporary = FILE + ".new";
    ::unlink(temporary.c_str());  // a leftover of a copy that was ended (a FIFO would hold us)
    if (!write_pieces(temporary, data)) {
        std::remove(temporary.c_str());
        return ClipboardStore::WriteFailed;
    }
    return place_file(temporary, FILE) == 0 ? ClipboardStore::Stored : ClipboardStore::WriteFailed;
}

}  // namespace velkaspor
