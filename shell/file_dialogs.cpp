#include "shell/file_dialogs.h"

#include <filesystem>

#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casemodel/case_file.h"
#include "platform/file_dialogs.h"
#include "shell/messages.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

namespace fs = std::filesystem;

std::string folder_of(const std::string& path) {
    const SplitPath p = split_path(path);
    return p.DRIVE + p.DIRECTORY;
}

}  // namespace

bool copy_replacing(const std::string& from, const std::string& to) {
    const fs::path temp = fs::path(to).concat(".part");
    std::error_code ec;
    if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temp, ec);
        return false;
    }
    return place_file(temp.string(), to) == 0;
}

std::string FIND_FILEW(QWidget* OWNER, const std::string& FILE, const std::string& TITLE,
                       const std::string& FILTER) {
    const std::string start = is_blank(FILE) ? std::string() : folder_of(rtrim(FILE));
    return rtrim(open_file_dialog(OWNER, start, rtrim(TITLE), rtrim(FILTER)));
}

std::string SAVE_FILEW(QWidget* OWNER, const std::string& FILE, const std::string& TITLE,
                       const std::string& FILTER) {
    const std::string proposed = rtrim(FILE);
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
    if (same_file(chosen, source)) {
        WARN("You can't copy the file to itself");
        return;
    }
    if (typed_without_extension && file_exists(chosen) &&
        !ASK_NY(chosen + " already exists.\rDo you want to replace it?"))
        return;
    if (!copy_replacing(source, chosen)) WARN("Unable to save file " + chosen);
}

}  // namespace velkaspor
