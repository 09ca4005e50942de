#include "platform/clipboard.h"

#include <algorithm>
#include <optional>

#include "platform/file_dialogs.h"
#include "platform/temporary_file.h"

namespace velkaspor {

void WRITETOCLIPBOARD(const std::string& TEXT) {
    const size_t end = TEXT.find_last_not_of(' ');
    set_clipboard_text(end == std::string::npos ? std::string() : TEXT.substr(0, end + 1));
}

ClipboardStore clipboard_to_file(const std::string& FILE, int* error) {
    const std::optional<std::string> text = clipboard_text();
    if (!text) return ClipboardStore::NoText;
    const std::string data = text->substr(0, text->find('\0'));
    TemporaryFile temporary(FILE);
    for (std::size_t at = 0; at < data.size(); at += CLIPBOARD_PIECE)
        if (!temporary.write(data.data() + at, std::min(CLIPBOARD_PIECE, data.size() - at))) break;
    const int err = temporary.place();
    if (error != nullptr) *error = err;
    return err == 0 ? ClipboardStore::Stored : ClipboardStore::WriteFailed;
}

}  // namespace velkaspor
