#include "runs/job_checks.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"
#include "plotdata/plot_command.h"
#include "runs/job_model.h"
#include "runs/job_page_steps.h"
#include "runs/job_users_case.h"
#include "shell/case_file_menu.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"

namespace velkaspor {

namespace {

// Entries are 1023-character fields: equal when their fields are.
bool same_entry(const std::string& a, const std::string& b) { return cut(a) == cut(b); }

// What a plot command draws, as the graph reads it: the x and y names, the
// options and the title.
struct PlotMeaning {
    PlotItems names{};
    PlotOptions options;
    std::string title;
};

// The meaning of COMMAND when the present case names all of it and the
// graph takes it without a word; none when a name is found nowhere, an
// option is unknown or a curve is too many, since the graph would then
// draw less than the text says.
std::optional<PlotMeaning> plot_meaning(std::string command) {
    PlotMeaning m;
    bool dropped = false, warned = false;
    PLOT2XY_LIST(command, m.names, m.options, m.title, dropped, [&warned](const std::string&) { warned = true; });
    if (dropped || warned) return std::nullopt;
    for (std::string& name : m.names) name = rtrim(name);
    return m;
}

// Plot commands agree when they draw the same graph: the reader keeps a
// command as written, so "PLOT(PE1)", whose x axis is the time, and
// "PLOT (TIME; PE1)" are one command. One that does not read whole in the
// present case agrees only with its very text.
bool same_plot_command(const std::string& a, const std::string& b) {
    if (same_entry(a, b)) return true;
    const std::optional<PlotMeaning> ma = plot_meaning(a), mb = plot_meaning(b);
    if (!ma || !mb) return false;
    const PlotOptions &oa = ma->options, &ob = mb->options;
    return ma->names == mb->names && ma->title == mb->title && oa.XLOG == ob.XLOG && oa.YLOG == ob.YLOG &&
           oa.MARK == ob.MARK && oa.GRID == ob.GRID && oa.UNISCALE == ob.UNISCALE;
}

// Compares LIST(1..COUNT) with REFERENCE(1..REFERENCE_COUNT), entry by entry
// with SAME; with FIX the list first takes the reference's length and every
// differing entry.
bool check_list(FArray<std::string>& list, int& count, const FArray<std::string>& reference,
                int reference_count, bool FIX, bool (*same)(const std::string&, const std::string&) = same_entry) {
    if (count != reference_count) {
        if (!FIX) return false;
        // A longer list keeps its storage; the slots beyond the count no
        // longer belong to it.
        if (count < reference_count || !list.allocated()) list.resize_keep(std::max(reference_count, list.ubound()));
        count = reference_count;
        for (int j = 1; j <= count; ++j) list(j) = reference(j);
    }
    for (int j = 1; j <= count; ++j) {
        if (same(list(j), reference(j))) continue;
        if (!FIX) return false;
        list(j) = reference(j);
    }
    return true;
}

// The species list keeps its frame: TIME before the species, TEMP and
// TEMP2 after the last one.
void fit_species_names(int n_species) {
    FArray<std::string>& names = CASE_ARRAYS.SPECIES_NAMES;
    if (!names.allocated() || names.lbound() != 0) names.allocate(0, n_species + 2);
    else if (names.ubound() < n_species + 2) names.resize_keep(n_species + 2);
    names(0) = "TIME";
    names(n_species + 1) = "TEMP";
    names(n_species + 2) = "TEMP2";
}

// Offers to correct the step's case where it differs; false when the user
// refuses (the check then fails).
bool corrected_on_request(bool (*check)(bool), const std::string& what) {
    if (check(false)) return true;
    // The correction is saved over the user's file, what the reader left out
    // going with it: only a deliberate Yes writes it.
    if (!ASK_NY_0(what + " differs from those in the first case\rShall I correct the case file " +
                case_name_and_extension() + what_a_save_drops())) {
        WARN("The case must be repaired");
        return false;
    }
    const bool agrees = check(true);
    HOOKS.SHOW_PARAMETERS();
    // The correction holds only once the step's case file has it.
    std::string written;
    if (agrees && !SAVECASE(&written)) {
        WARN("Error saving Velkaspor Case " + rtrim(CASE_FILE.CASE_FILE_PATH) + "\r" +
             case_save_failure() + "\rThe case must be repaired");
        return false;
    }
    if (!agrees) return true;
    note_job_correction(CASE_FILE.CASE_FILE_PATH, written);
    // The file holds the case as it is: a further offer has nothing left to
    // name, and the steps that run the file take the times it holds.
    LOAD_STATE.DROPPED.clear();
    CASE_FLAGS.CASE_MODIFIED = false;
    JOB_FLAGS.CASE_TIMES_EDITED = true;
    REFRESH_JOB_DURATIONS();
    return true;
}

// Loads step K's case; false, after a warning naming its file and why,
// when it does not load as it is (a case the reader would keep only with
// its listed errors does not run).
bool load_step(int k) {
    const std::string path = rtrim(JOB_ARRAYS.JOB_CASEFILES(k));
    if (load_step_case(path, false) == StepCase::Loaded) return true;
    // A file that cannot be opened leaves the error of an earlier load.
    std::error_code ec;
    const std::string why = std::filesystem::is_regular_file(path, ec)
                                ? rtrim(RUN_STRINGS.RUN_ERROR_TEXT) + " (see the log-file)"
                                : "The file cannot be opened";
    WARN("Error loading job step #" + std::to_string(k) + ": the case file " + path + "\r" + why + "\rCheck it");
    return false;
}

}  // namespace

bool CHECK_RNA(bool FIX) {
    CaseParameters& p = CASE_PARAMETERS;
    const JobState& s = JOB_STATE;
    FArray<std::string>& names = CASE_ARRAYS.SPECIES_NAMES;
    if (p.N_SPECIES != s.JOB_N_SPECIES) {
        if (!FIX) return false;
        fit_species_names(s.JOB_N_SPECIES);
        p.N_SPECIES = s.JOB_N_SPECIES;
        for (int i = 1; i <= p.N_SPECIES; ++i) names(i) = JOB_ARRAYS.JOB_SPECIES(i);
    }
    for (int i = 1; i <= p.N_SPECIES; ++i) {
        if (same_entry(names(i), JOB_ARRAYS.JOB_SPECIES(i))) continue;
        if (!FIX) return false;
        // Correcting copies the name, as the sister checks do, so that the
        // caller's "Shall I correct" means what it says.
        names(i) = JOB_ARRAYS.JOB_SPECIES(i);
    }
    return true;
}

bool CHECK_PE(bool FIX) {
    return check_list(SLOT_LISTS.PE_LIST, SLOT_LISTS.PE_LIST_CAPACITY, JOB_ARRAYS.JOB_PE_LIST, JOB_STATE.JOB_N_PE,
                      FIX);
}

bool CHECK_PLOTS(bool FIX) {
    return check_list(CASE_ARRAYS.PLOT_LINES, CASE_PARAMETERS.N_PLOT_COMMANDS, JOB_ARRAYS.JOB_PLOT_LINES,
                      JOB_STATE.JOB_N_PLOTS, FIX, same_plot_command);
}

void warn_species_differ() {
    WARN("The list of species differs from the species in the first case\rIt must be corrected in the case file " +
         case_name_and_extension() + " to be accepted");
}

bool JOB_CHECK(const JobMayRun& may_run) {
    std::vector<StepInputs> steps;
    std::vector<int> differing;  // steps whose plot expressions or commands differ
    for (int k = 1; k <= JOB_STATE.JOB_N_STEPS; ++k) {
        if (!load_step(k)) return false;
        const std::string case_file = rtrim(CASE_FILE.CASE_FILE_PATH);
        steps.push_back({case_file, data_file_paths(case_file), CASE_PARAMETERS.MATHINFO,
                         LOAD_STATE.COMPARISONS_DROPPED});
        if (k == 1) {
            record_job_plot_lines();
            record_first_step_species_and_pe();
            continue;
        }
        if (!CHECK_RNA(false)) {
            warn_species_differ();
            return false;
        }
        if (!CHECK_PE(false) || !CHECK_PLOTS(false)) differing.push_back(k);
    }
    if (may_run && !may_run(steps)) return false;
    for (const int k : differing) {
        if (!load_step(k)) return false;
        if (!corrected_on_request(CHECK_PE, "The plotexpressions")) return false;
        if (!corrected_on_request(CHECK_PLOTS, "The plotcommands")) return false;
    }
    return true;
}

}  // namespace velkaspor
