#include "runs/job_users_case.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_copy.h"
#include "casemodel/reader_work.h"
#include "runs/job_page_steps.h"
#include "shell/case_file_menu.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/messages.h"

namespace velkaspor {

namespace {

// The user's case as the job found it.
struct KeptCase {
    bool kept = false;
    CaseFlags flags;
    std::string path;                    // CASE_FILE_PATH
    std::optional<CaseModelCopy> model;  // a case its file does not hold, as it stood
    std::string run_copy_path, run_copy_of, date;
    std::vector<std::string> dropped;    // what the reader left out of it
    std::filesystem::path folder;        // the current folder, which loads move
};
KeptCase KEPT;

// Gives the kept model back; the results of the job's last run stay, as a
// load keeps them.
void give_back_kept_model() {
    FArray2<double> graph = std::move(CASE_ARRAYS.GRAPH_DATA);
    FArray<double> comparisons = std::move(CASE_ARRAYS.SSD_RESULTS);
    const int stored = CASE_PARAMETERS.N_STORED_POINTS;
    give_back_case_model(std::move(*KEPT.model));
    KEPT.model.reset();
    CASE_ARRAYS.GRAPH_DATA = std::move(graph);
    CASE_ARRAYS.SSD_RESULTS = std::move(comparisons);
    CASE_PARAMETERS.N_STORED_POINTS = stored;
    use_case_path(KEPT.path);
    CASE_FILE.CASE_FILE_DATE = KEPT.date;
}

// Loads the case's own file again, with the marks it had. A file that no
// longer loads leaves the empty case, which is no file's.
void load_own_file() {
    LOAD_STATE.DROPPED = KEPT.dropped;
    CASE_FLAGS.CASE_PRESENT = false;
    if (load_step_case(KEPT.path, false) != StepCase::Loaded) {
        WARN("Error loading case " + KEPT.path);
        untitled_after_refusal();
        return;
    }
    CaseFlags& f = CASE_FLAGS;
    f.CASE_PRESENT = KEPT.flags.CASE_PRESENT;
    f.CASE_MODIFIED = KEPT.flags.CASE_MODIFIED;
    f.CASE_SAVED = KEPT.flags.CASE_SAVED;
    f.REACTIONS_EDITED = KEPT.flags.REACTIONS_EDITED;
}

}  // namespace

void keep_users_case() {
    KEPT = KeptCase{};
    KEPT.flags = CASE_FLAGS;
    KEPT.path = rtrim(CASE_FILE.CASE_FILE_PATH);
    KEPT.run_copy_path = CASE_FILE.RUN_COPY_PATH;
    KEPT.run_copy_of = CASE_FILE.RUN_COPY_OF;
    KEPT.date = CASE_FILE.CASE_FILE_DATE;
    KEPT.dropped = LOAD_STATE.DROPPED;
    std::error_code ec;
    KEPT.folder = std::filesystem::current_path(ec);
    // A changed case is kept as it stands: a file written and read again
    // would give it back with less (what a save leaves out or shortens).
    // So is one the reader kept only with its listed errors: its file would
    // not load again.
    const bool own_file_holds_it = CASE_FLAGS.CASE_PRESENT && !CASE_FLAGS.CASE_MODIFIED &&
                                   std::filesystem::is_regular_file(KEPT.path, ec);
    if (!own_file_holds_it) KEPT.model = take_case_model();
    KEPT.kept = true;
}

void give_back_users_case() {
    if (!KEPT.kept) return;
    KEPT.kept = false;
    CASE_FILE.RUN_COPY_PATH = KEPT.run_copy_path;
    CASE_FILE.RUN_COPY_OF = KEPT.run_copy_of;
    if (KEPT.model) give_back_kept_model();
    else load_own_file();
    std::error_code ec;
    std::filesystem::current_path(KEPT.folder, ec);
    show_case_path();
    show_last_saved_button();
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace velkaspor
