/*
 * Records what this session wrote beside the case, by a stamp of each file's text, so that a later
 * write can tell its own output from a file the user changed or put there. note_written stamps
 * each file after it is written; may_write_over compares what is there now with those stamps, with
 * OWN and with AGREED before it asks.
 */
#include "shell/files_written.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "casedata/run_files.h"
#include "shell/messages.h"
#include "shell/shell_state.h"

namespace velkaspor {
namespace {

// True when FOUND holds what this session last wrote there.
bool written_here(const FoundFile& found) {
    const std::vector<FileStamp>& written = PATHS.FILES_WRITTEN;
    // An empty stamp, from an unreadable file, never matches, so such a file counts as the user's.
    return !found.stamp.path.empty() && std::find(written.begin(), written.end(), found.stamp) != written.end();
}

}  // namespace

FoundFile found_at(const std::string& PATH) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as present.
    if (std::filesystem::symlink_status(PATH, ec).type() == std::filesystem::file_type::not_found) return {};
    std::string text;
    if (read_regular_file(PATH, text) != 0) return {true, {}};
    return {true, stamp_of_text(PATH, text)};
}

void note_written(const std::string& FILE) {
    std::vector<FileStamp>& written = PATHS.FILES_WRITTEN;
    // The old entry is dropped first, so each path keeps at most one stamp.
    std::erase_if(written, [&FILE](const FileStamp& w) { return w.path == FILE; });
    if (FileStamp now = found_at(FILE).stamp; !now.path.empty()) written.push_back(std::move(now));
}

bool may_write_over(const std::string& FILE, std::string_view QUESTION, std::optional<FoundFile>& AGREED,
                    const std::function<bool(const FoundFile&)>& OWN) {
    for (;;) {
        const FoundFile now = found_at(FILE);
        if (AGREED == now) return true;
        const bool ours = !now.present || written_here(now) || (OWN && OWN(now));
        if (!ours && !ASK_NY(QUESTION)) return false;
        AGREED = now;
        // A Yes is to what was there when asked: a file changed meanwhile is
        // judged again.
        if (ours) return true;
    }
}

}  // namespace velkaspor
