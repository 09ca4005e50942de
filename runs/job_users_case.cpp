#include "runs/job_users_case.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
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
    std::string path;                    // CASE_FILE_PATH
    std::optional<CaseModelCopy> model;  // the case as it stood, its marks and its file's record with it
    std::string run_copy_path, run_copy_of, date;
    std::filesystem::path folder;        // the current folder, which loads move
    // The text the job's correction wrote, at the user's Yes, into the file
    // the case was read from (none when it corrected no file of the case).
    std::optional<std::string> corrected;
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

// A case without edits of its own was its file's: when that file can no
// longer be read, or was changed (by another program, or by a correction of
// the job) into a case that does not load, the case given back is the only
// copy of it, and is marked changed as an analysis marks it. A file changed
// into a sound case is read again by the next analysis, as without a job.
void mark_case_whose_file_is_lost() {
    if (case_unsaved()) return;
    const std::string file = users_case_file();
    const std::string why = why_case_file_lost(file);
    if (why.empty()) return;
    keep_case_its_file_lost();
    WARN("The case file " + file + "\r" + why +
         "\rThe case stays as it was loaded and is marked changed: save it to keep it.");
}

// A case without edits of its own whose file the job corrected at the
// user's Yes is given back as corrected, while the file holds the correction
// still: the Yes was to change that case. True when it was.
bool corrected_case_taken() {
    if (!KEPT.corrected || case_unsaved()) return false;
    std::string now;
    if (read_regular_file(KEPT.path, now) != 0 || now != *KEPT.corrected) return false;
    CaseModelCopy as_it_stood = take_case_model();
    const CaseFlags flags = CASE_FLAGS;
    if (load_step_case(KEPT.path, false) != StepCase::Loaded) {
        give_back_case_model(std::move(as_it_stood));
        use_case_path(KEPT.path);
        return false;
    }
    CASE_FLAGS.CASE_PRESENT = flags.CASE_PRESENT;
    return true;
}

}  // namespace

void note_job_correction(const std::string& path, const std::string& text) {
    if (!KEPT.kept || !KEPT.model) return;
    const FileStamp& source = KEPT.model->LOAD.SOURCE;
    if (!source.path.empty() && same_file(source.path, rtrim(path))) KEPT.corrected = text;
}

void keep_users_case() {
    KEPT = KeptCase{};
    KEPT.path = rtrim(CASE_FILE.CASE_FILE_PATH);
    KEPT.run_copy_path = CASE_FILE.RUN_COPY_PATH;
    KEPT.run_copy_of = CASE_FILE.RUN_COPY_OF;
    KEPT.date = CASE_FILE.CASE_FILE_DATE;
    std::error_code ec;
    KEPT.folder = std::filesystem::current_path(ec);
    // Kept as it stands, whatever its file holds: the file may be the run
    // copy of an analysis (written without what a save leaves out or
    // shortens), changed or spoiled by another program, or corrected by the
    // job; a case read from it again would be none of the user's.
    KEPT.model = take_case_model();
    KEPT.kept = true;
}

void give_back_users_case() {
    if (!KEPT.kept) return;
    KEPT.kept = false;
    CASE_FILE.RUN_COPY_PATH = KEPT.run_copy_path;
    CASE_FILE.RUN_COPY_OF = KEPT.run_copy_of;
    give_back_kept_model();
    const bool corrected = corrected_case_taken();
    std::error_code ec;
    std::filesystem::current_path(KEPT.folder, ec);
    show_case_path();
    show_last_saved_button();
    HOOKS.SHOW_PARAMETERS();
    if (!corrected) mark_case_whose_file_is_lost();
}

}  // namespace velkaspor
