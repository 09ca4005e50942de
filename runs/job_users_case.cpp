#include "runs/job_users_case.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "casemodel/load_case.h"
#include "casemodel/reader_work.h"
#include "runs/job_page_steps.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/messages.h"

namespace velkaspor {

namespace {

// The user's case as the job found it.
struct KeptCase {
    bool kept = false;
    CaseFlags flags;
    std::string path;                  // CASE_FILE_PATH
    std::string copy;                  // the private copy of a changed case; empty when its file holds it
    std::string run_copy_path, run_copy_of;
    std::vector<std::string> dropped;  // what the reader left out of it
    std::filesystem::path folder;      // the current folder, which loads move
};
KeptCase KEPT;

// A name beside PATH that no file has. A ".tmp" file is never offered
// among the recent files.
std::string free_copy_path(const std::string& path) {
    const SplitPath sp = split_path(path);
    for (int k = 1;; ++k) {
        const std::string copy = sp.DRIVE + sp.DIRECTORY + sp.NAME + ".kept" + std::to_string(k) + ".tmp";
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) return copy;
    }
}

// Writes the case as it stands to a private copy beside its file (the data
// files' names then mean what they meant); false when it cannot be written.
bool write_private_copy() {
    KEPT.copy = free_copy_path(KEPT.path);
    use_case_path(KEPT.copy);
    const bool written = SAVECASE();
    use_case_path(KEPT.path);
    // A save sets the case's marks: it is still the case it was.
    CASE_FLAGS = KEPT.flags;
    if (!written) KEPT.copy.clear();
    return written;
}

}  // namespace

bool keep_users_case() {
    KEPT = KeptCase{};
    KEPT.flags = CASE_FLAGS;
    KEPT.path = rtrim(CASE_FILE.CASE_FILE_PATH);
    KEPT.run_copy_path = CASE_FILE.RUN_COPY_PATH;
    KEPT.run_copy_of = CASE_FILE.RUN_COPY_OF;
    KEPT.dropped = LOAD_STATE.DROPPED;
    std::error_code ec;
    KEPT.folder = std::filesystem::current_path(ec);
    const bool own_file_holds_it =
        !CASE_FLAGS.CASE_MODIFIED && std::filesystem::is_regular_file(KEPT.path, ec);
    if (!own_file_holds_it && !write_private_copy()) {
        WARN("The job does not run: the case " + users_case_file() + " cannot be kept while it runs\r" +
             case_save_failure() + "\rSave the case first");
        return false;
    }
    KEPT.kept = true;
    return true;
}

void give_back_users_case() {
    if (!KEPT.kept) return;
    KEPT.kept = false;
    // Loads of the run copy of a changed case add to what the user's file
    // still holds and the copy does not; a load of the case's own file finds
    // anew what it leaves out.
    CASE_FILE.RUN_COPY_PATH = KEPT.run_copy_path;
    CASE_FILE.RUN_COPY_OF = KEPT.run_copy_of;
    LOAD_STATE.DROPPED = KEPT.dropped;
    use_case_path(KEPT.copy.empty() ? KEPT.path : KEPT.copy);
    CASE_FLAGS.CASE_PRESENT = false;
    const bool loaded = LOADCASE(false);
    if (!KEPT.copy.empty()) {
        // The private copy was written without what the reader had left out.
        const std::vector<std::string> found = std::exchange(LOAD_STATE.DROPPED, KEPT.dropped);
        for (const std::string& what : found) note_dropped(what);
        std::error_code ec;
        std::filesystem::remove(KEPT.copy, ec);
        use_case_path(KEPT.path);
        CASE_FILE.CASE_FILE_DATE = case_file_date(KEPT.path);
    }
    if (loaded) {
        CaseFlags& f = CASE_FLAGS;
        f.CASE_PRESENT = KEPT.flags.CASE_PRESENT;
        f.CASE_MODIFIED = KEPT.flags.CASE_MODIFIED;
        f.CASE_SAVED = KEPT.flags.CASE_SAVED;
        f.REACTIONS_EDITED = KEPT.flags.REACTIONS_EDITED;
    }
    std::error_code ec;
    std::filesystem::current_path(KEPT.folder, ec);
    show_case_path();
    show_last_saved_button();
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace velkaspor
