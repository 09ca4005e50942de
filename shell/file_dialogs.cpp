/*
 * Wraps the platform open and save dialogs for the shell, and copies or writes files through a
 * TemporaryFile beside the target, which place() puts in position once the text is written.
 * SAVEFILE joins them: it asks SAVE_FILEW for a destination, adds the source's extension when none
 * was typed, refuses a copy onto the source, asks before replacing and calls copy_replacing,
 * reporting a failure through write_refusal_cause.
 */
#include "shell/file_dialogs.h"

#include <cerrno>
#include <cstdio>

#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casemodel/case_file.h"
#include "platform/file_dialogs.h"
#include "platform/regular_file.h"
#include "platform/temporary_file.h"
#include "shell/messages.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

// Only drive and folder are kept, so the open dialog starts in that folder with no name filled in.
std::string folder_of(const std::string& path) {
    const SplitPath p = split_path(path);
    return p.DRIVE + p.DIRECTORY;
}

}  // namespace

int write_replacing(const std::string& to, std::string_view text) {
    TemporaryFile temp(to);
    if (temp.stream() != nullptr) temp.write(text.data(), text.size());
    return temp.place();
}

int copy_replacing(const std::string& from, const std::string& to) {
    // Never a FIFO or a device: a read of one could wait for ever.
    int err = 0;
    const RegularFileStream in = open_regular_file(from, err);
    if (!in) return err;
    TemporaryFile temp(to);
    char buffer[1 << 16];
    // Reads in 64 KiB blocks and stops on a short read, which means end of file or a read error,
    // on a failed write, or when the temporary file has no stream.
    while (temp.stream() != nullptr) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
        if (n > 0 && !temp.write(buffer, n)) break;
        if (n < sizeof buffer) break;
    }
    // A read error returns EIO before place() is called, so TO is not replaced by a partial copy.
    if (std::ferror(in.get())) return EIO;
    return temp.place();
}

std::string FIND_FILEW(QWidget* OWNER, const std::string& FILE, const std::string& TITLE,
                       const std::string& FILTER) {
    // A blank FILE gives an empty start folder, which leaves the dialog in the current folder.
    const std::string start = is_blank(FILE) ? std::string() : folder_of(rtrim(FILE));
    return rtrim(open_file_dialog(OWNER, start, rtrim(TITLE), rtrim(FILTER)));
}

std::string SAVE_FILEW(QWidget* OWNER, const std::string& FILE, const std::string& TITLE,
                       const std::string& FILTER) {
    const std::string proposed = rtrim(FILE);
    // The extension of the proposed name is passed as the dialog's default extension.
    return rtrim(save_file_dialog(OWNER, proposed, rtrim(TITLE), rtrim(FILTER), split_path(proposed).EXTENSION));
}

void SAVEFILE(const std::string& FILE) {
    const std::string source = rtrim(FILE);
    const SplitPath p = split_path(source);
    const std::string& ext = p.EXTENSION;
    // Proposed beside the file, where the case and its other files lie.
    std::string chosen = SAVE_FILEW(WINDOW_STATE.MAIN_WINDOW, p.DRIVE + p.DIRECTORY + p.NAME, "Save a copy of " + p.NAME + ext,
                                    "File (*" + ext + ")|*" + ext + "|Any file|*.*||");
    if (chosen.empty()) {
        WARN("Nothing is saved");
        return;
    }
    // The dialog proposes a name without extension, so it neither adds one
    // nor asks before replacing a file named without one: both are done here.
    const SplitPath c = split_path(chosen);
    const bool typed_without_extension = c.EXTENSION.empty();
    if (typed_without_extension) chosen = c.DRIVE + c.DIRECTORY + c.NAME + ext;
    // Checked after the extension is added, so typing "result" when copying "result.vkt" into its
    // own folder is caught as well.
    if (same_file(chosen, source)) {
        WARN("You can't copy the file to itself");
        return;
    }
    if (typed_without_extension && file_exists(chosen) &&
        !ASK_NY(chosen + " already exists.\rDo you want to replace it?"))
        return;
    // The message adds the cause copy_replacing returned, for example EIO after a read error.
    if (const int err = copy_replacing(source, chosen); err != 0)
        WARN("Unable to save file " + chosen + "\r" + write_refusal_cause(chosen, err));
}

}  // namespace velkaspor
