// The commands of the Job Control page that bring a case into the job: New
// Job, Insert, Add and Copy a step.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "casedata/case_parameters.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_copy.h"
#include "casemodel/reader_work.h"
#include "platform/file_dialogs.h"
#include "runs/job_checks.h"
#include "runs/job_model.h"
#include "runs/job_page_steps.h"
#include "shell/case_file_menu.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/save_param.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int MAIN_DIALOG = 101, TAB_CONTROL = 1011, JOB_FILE_LABEL = 1483;

double case_duration() { return CASE_PARAMETERS.TEND - CASE_PARAMETERS.TSTART; }

std::string present_case() { return rtrim(CASE_FILE.CASE_FILE_PATH); }

// A step case chosen in the page's file dialog; blank when cancelled.
std::string choose_step_case(const std::string& title) {
    std::string chosen = rtrim(open_file_dialog(DLG(JOB_PAGE).window(), LAST_STEP_CASE, title, CASE_FILTER));
    LAST_STEP_CASE = chosen;
    return chosen;
}

// The answers of New Job's questions about the present case: 'Y' use it as
// the first step, 'N' choose another, 'C' stop.
char first_step_choice(Dialog& DLG_) {
    const CaseFlags& f = CASE_FLAGS;
    char use_present = 'N';
    // A case whose edits are only in an analysis's run copy is unsaved too:
    // the job must not take that copy, which the next analysis overwrites.
    if (f.CASE_PRESENT) {
        use_present =
            ASK_YNC("Do you want to use the present case file " + users_case_file() + " as first step?");
        if (use_present == 'C') return 'C';
        // A save that drops what the reader left out is first asked about
        // below, once, with No as the default.
        if (case_unsaved() && what_a_save_drops().empty()) save_case_as(DLG_);
    }
    // Also the empty case of a start: the job's first step replaces it.
    if (case_unsaved()) {
        use_present = ASK_SAVE_CASE("Do you want to save the present case file " + users_case_file() + "?");
        if (use_present == 'C') return 'C';
        // The job loads its first case from the file: a save not done would
        // lose the edits.
        if (use_present == 'Y' && !SAVE_CASE_AFTER_YES(DLG_)) return 'C';
    }
    return use_present;
}

// The first step's case, loaded or kept with the errors the reader listed:
// either is that file's case, and its species and plot expressions are the
// job's reference.
void first_case_taken(StepCase taken) {
    if (taken == StepCase::Loaded) {
        SETSTATUSTEXT(1, "Ready for Analysis");
        LOG.line("- ok -");
    } else {
        LOG.line("Loading failed");
    }
    CASE_FLAGS.CASE_SAVED = taken == StepCase::Loaded;
    record_first_step_species_and_pe();
}

// The status bar's word on the step case FILE just chosen.
void report_step_case(const std::string& file, bool added) {
    SETSTATUSTEXT(2, "Case file [" + name_and_extension(file) + (added ? "] added to list" : "] not added to list"));
}

// The present case as a step command found it, before the command loaded
// or renamed a case to make the step: when the job refuses that case, the
// user goes on with their own, its edits, marks and file as they were.
class CaseBeforeStep {
public:
    CaseBeforeStep() : model_(take_case_model()), file_(CASE_FILE) {
        std::error_code ec;
        folder_ = std::filesystem::current_path(ec);
    }
    // Makes it the present case again and shows it.
    void give_back() {
        give_back_case_model(std::move(model_));
        CASE_FILE = std::move(file_);
        // A refused load showed the empty case's run state.
        SETSTATUSTEXT(1, status_);
        // A load enters the folder of the case it reads.
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::current_path(folder_, ec);
        show_case_path();
        show_last_saved_button();
        HOOKS.SHOW_PARAMETERS();
    }

private:
    CaseModelCopy model_;
    CaseFile file_;
    std::filesystem::path folder_;
    std::string status_ = status_text(1);
};

// A case file FILE that does not load is no step: the user goes on with
// the case BEFORE, and the job stays as it was. The reader's own box has
// said why.
void refuse_step(const std::string& file, CaseBeforeStep& before) {
    before.give_back();
    refuse_step_case(file, "\rIt is not added to the job");
    report_step_case(file, false);
}

void first_case_failed(const std::string& file) {
    refuse_step_case(file, "\rThe job is not made");
    LOG.line("Loading failed");
    if (rtrim(SETTINGS.RECENT_FILES[1]) == file) SETTINGS.RECENT_FILES[1].clear();
    SORT_PROJ(false);
}

}  // namespace

std::string proposed_job_path(const std::string& first_case) {
    const SplitPath sp = split_path(first_case);
    return sp.DRIVE + sp.DIRECTORY + sp.NAME + "_job.vkj";
}

bool new_job(Dialog& DLG_) {
    // The present case may become the first step: its fields count.
    if (!page_fields_taken()) return false;
    if (JOB_FLAGS.JOB_PRESENT && JOB_FLAGS.JOB_MODIFIED) {
        const char a = ASK_YNC("Do you want to save the present Job file " + rtrim(JOB_FLAGS.JOB_FILE_PATH) +
                               " before loading another?");
        if (a == 'C') return false;
        if (a == 'Y') {
            if (HOOKS.VELKASPORJOBFILE) HOOKS.VELKASPORJOBFILE(DLG_, 30046, Event::Click);
            if (JOB_FLAGS.JOB_MODIFIED) return false;  // not saved: the job stays
        }
    }
    const char use_present = first_step_choice(DLG_);
    if (use_present == 'C') return false;
    std::string first = present_case();
    if (use_present == 'N') {
        first = rtrim(open_file_dialog(DLG(MAIN_DIALOG).window(), CASE_FILE.CASE_FILE_PATH,
                                       "Velkaspor input for first step", CASE_FILTER));
        if (first.empty()) return false;
        // Another case takes the present one's place, as a case load does.
        clear_case_views();
    }
    // The present case is the first step as its file holds it: a file that
    // no longer gives it back would put the empty case, or what the reader
    // can use of a spoiled file, in place of the only copy of it.
    if (use_present == 'Y' && !case_unsaved()) {
        if (const std::string why = why_case_file_lost(first); !why.empty()) {
            keep_case_its_file_lost();
            WARN("The case file " + first + "\r" + why + "\rThe job is not made. The case stays as it was loaded " +
                 "and is marked changed: save it first.");
            return false;
        }
    }
    LOG.line("------------------");
    LOG.line("Loading Case file " + first);
    // The case stays as its file holds it, with the marks of its load: every
    // step runs from a copy of its own, saved with the SAVE setting through
    // which the next step goes on (prepare_step_case), so a case without it
    // needs no change.
    const StepCase taken = load_step_case(first);
    if (taken == StepCase::Refused) {
        first_case_failed(first);
        return false;
    }
    first_case_taken(taken);
    JobState& s = JOB_STATE;
    s.JOB_CYCLES = 1;
    JOB_FLAGS.JOB_MODIFIED = true;
    JOB_FLAGS.JOB_FILE_PATH = proposed_job_path(first);
    s.JOB_N_IDENT = 0;
    s.JOB_N_PLOTS = 0;
    Dialog& page = DLG(JOB_PAGE);
    page.set_text(JOB_FILE_LABEL, JOB_FLAGS.JOB_FILE_PATH);
    release_job_steps();
    page.set_tab_stops(JOB_LIST, {25, 90, 155});
    s.JOB_N_STEPS = 0;
    ENSURE_JOBS(1);
    s.JOB_N_STEPS = 1;
    JobArrays& a = JOB_ARRAYS;
    a.JOB_LIST_ROWS(0) = job_header_row();
    a.JOB_TSTART(1) = 0.0;
    a.JOB_DURATION(1) = case_duration();
    a.JOB_CASEFILES(1) = first;
    if (!JOB_FLAGS.JOB_OPEN) {
        JOB_FLAGS.JOB_OPEN = true;
        HOOKS.RESIZING();
    }
    DLG(MAIN_DIALOG).set_int(TAB_CONTROL, WINDOW_STATE.TAB_POSITIONS[TAB_IDENTIFICATION]);
    JOB_FLAGS.JOB_PRESENT = true;
    HOOKS.SHOW_PARAMETERS();
    return true;
}

bool insert_step(Dialog& DLG_) {
    if (!save_question(DLG_, " before creating next step?")) return false;
    const int k = JOB_STATE.JOB_SELECTED_ROW;
    if (k <= 0 || k > JOB_STATE.JOB_N_STEPS) return false;
    const std::string chosen = choose_step_case("Velkaspor case to insert before the selected job step");
    if (chosen.empty()) return false;
    CaseBeforeStep before;
    if (load_step_case(chosen) == StepCase::Refused) {
        refuse_step(chosen, before);
        return false;
    }
    struct Offer {
        bool (*check)(bool);
        const char* text;
    };
    for (const Offer& o : {Offer{CHECK_RNA, "The list of species differs from the species in the first case"},
                           Offer{CHECK_PE, "The plotexpressions differs from those in the first case"},
                           Offer{CHECK_PLOTS, "The plotcommands differs from those in the first case"}}) {
        if (o.check(false)) continue;
        if (!ASK_YN(std::string(o.text) + "\rShall I correct the case file " + case_name_and_extension())) {
            // The box that refuses the case stands over the case shown again.
            before.give_back();
            WARN("The case is not accepted");
            report_step_case(chosen, false);
            return false;
        }
        o.check(true);
        // The correction lives in memory until the case is saved.
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    JobState& s = JOB_STATE;
    ++s.JOB_N_STEPS;
    ENSURE_JOBS(s.JOB_N_STEPS);
    JobArrays& a = JOB_ARRAYS;
    for (int i = s.JOB_N_STEPS; i > k; --i) {
        a.JOB_CASEFILES(i) = a.JOB_CASEFILES(i - 1);
        a.JOB_DURATION(i) = a.JOB_DURATION(i - 1);
    }
    a.JOB_CASEFILES(k) = chosen;
    a.JOB_DURATION(k) = case_duration();
    report_step_case(chosen, true);
    JOB_FLAGS.JOB_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
    return true;
}

namespace {

// The name of a step's copy: "<job>_<n>.vkc" in FOLDER, or the next number
// whose file neither exists nor belongs to a step, so that saving the copy
// never takes the name of a case the user or the job already has.
std::string free_copy_name(const std::string& folder, const std::string& job_name, int n) {
    const auto taken = [](const std::string& path) {
        if (file_exists(path)) return true;
        for (int k = 1; k <= JOB_STATE.JOB_N_STEPS; ++k)
            if (rtrim(JOB_ARRAYS.JOB_CASEFILES(k)) == path) return true;
        return false;
    };
    for (int k = n;; ++k) {
        std::string path = folder + job_name + "_" + std::to_string(k) + ".vkc";
        if (!taken(path)) return path;
    }
}

}  // namespace

bool add_or_copy_step(Dialog& DLG_, bool copy) {
    if (!save_question(DLG_, " before creating next step?")) return false;
    JobState& s = JOB_STATE;
    JobArrays& a = JOB_ARRAYS;
    if (s.JOB_N_PLOTS == 0 && s.JOB_N_STEPS == 1 && CASE_PARAMETERS.N_PLOT_COMMANDS > 0) record_job_plot_lines();
    const int n = s.JOB_N_STEPS + 1;
    double duration = 0.0;
    // The case file the step is made of: the one chosen, or the one copied.
    std::string source;
    std::optional<CaseBeforeStep> before;
    if (!copy) {
        source = choose_step_case("Velkaspor case for next job step");
        if (source.empty()) return false;
        before.emplace();
        if (load_step_case(source) == StepCase::Refused) {
            refuse_step(source, *before);
            return true;
        }
        duration = case_duration();
    } else {
        const int k = s.JOB_SELECTED_ROW;
        if (k <= 0 || k > s.JOB_N_STEPS) return false;
        const std::string selected = rtrim(a.JOB_CASEFILES(k));
        LAST_STEP_CASE = selected;
        source = selected;
        std::string folder;
        if (selected != present_case() && !save_question(DLG_, " before loading the selected?")) return false;
        before.emplace();
        if (selected != present_case()) {
            if (load_step_case(selected) == StepCase::Refused) {
                before->give_back();
                refuse_step_case(selected, "\rIt is not copied");
                return false;
            }
            const SplitPath sp = split_path(selected);
            folder = sp.DRIVE + sp.DIRECTORY;
        } else {
            const SplitPath sp = split_path(rtrim(JOB_FLAGS.JOB_FILE_PATH));
            folder = sp.DRIVE + sp.DIRECTORY;
        }
        // A copy of a case the reader did not load whole would be saved as
        // the reader corrected it, without a word of what it left out.
        if (!CASE_FLAGS.CASE_PRESENT) {
            WARN("The case file " + selected + " holds errors (see the log-file)\rIt is not copied");
            return false;
        }
        CASE_FILE.CASE_FILE_PATH = free_copy_name(folder, split_path(rtrim(JOB_FLAGS.JOB_FILE_PATH)).NAME, n);
        CASE_FLAGS.CASE_MODIFIED = true;
        CASE_FLAGS.CASE_SAVED = false;
        CASE_PARAMETERS.SAVE = true;
        // The copy runs as long as the case it copies.
        duration = case_duration();
    }
    show_case_path();
    // The case is checked before it joins the job: a refused case leaves the
    // job as it was, and the status bar says it was not added.
    const char* refusal = n == 1 ? nullptr
                          : !CHECK_RNA(false)
                              ? "The list of species differs from the species in a previous case\rIt must be "
                                "corrected for the case file "
                          : !CHECK_PE(false)
                              ? "The plotexpressions differs from those in a previous case\rIt must be corrected "
                                "for the case file "
                          : !CHECK_PLOTS(false)
                              ? "The plotcommands differs from those in the first case\rIt must be corrected in "
                                "the case file "
                              : nullptr;
    if (refusal != nullptr) {
        // The box that refuses the case stands over the case shown again. It
        // names the file the step is made of: a copy's name belongs to no
        // file yet.
        before->give_back();
        WARN(std::string(refusal) + name_and_extension(source) + " to be accepted");
        report_step_case(source, false);
        return true;
    }
    ENSURE_JOBS(n);
    a.JOB_TSTART(n) = n > 1 ? a.JOB_TSTART(n - 1) + a.JOB_DURATION(n - 1) : 0.0;
    a.JOB_DURATION(n) = duration;
    a.JOB_CASEFILES(n) = CASE_FILE.CASE_FILE_PATH;
    s.JOB_N_STEPS = n;
    report_step_case(present_case(), true);
    JOB_FLAGS.JOB_MODIFIED = true;
    // The first step of an emptied job becomes the reference.
    if (n == 1) {
        record_first_step_species_and_pe();
        record_job_plot_lines();
    }
    HOOKS.SHOW_PARAMETERS();
    return true;
}

}  // namespace velkaspor
