// Writing the job file, and the path and plot-command forms it shares with
// the reader.
#include "runs/job_file.h"

#include <algorithm>
#include <filesystem>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casemodel/case_file.h"
#include "casemodel/plot_command_form.h"
#include "runs/job_model.h"
#include "shell/hooks.h"
#include "shell/messages.h"

namespace velkaspor {

namespace {

// Scientific notation in the fewest digits that read back as the value; a
// positive value keeps its leading blank.
std::string job_number(double value) { return edit::ES_shortest(value, 16, true); }

}  // namespace

std::string job_folder(const std::string& job_path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(job_path, ec);
    const SplitPath sp = split_path(ec ? job_path : absolute.string());
    return sp.DRIVE + sp.DIRECTORY;
}

std::string job_case_line(const std::string& case_path, const std::string& folder) {
    const std::string path = rtrim(case_path);
    const size_t L = static_cast<size_t>(len_trim(folder));
    if (L > 0 && path.size() > L && path.compare(0, L, folder, 0, L) == 0)
        return "CASEFILE ." + path.substr(L - 1);  // from the separator that closes the folder
    return "CASEFILE " + path;
}

std::string job_case_path(const std::string& line, const std::string& folder) {
    // A job written with the other separator still finds its cases.
    const std::string text = native_file_name(trim(sub_from(line, 9)));
    // Any relative name is meant from the job's folder: taken from the
    // current folder, which each step's load moves to its case's folder, a
    // later step would find its case under the folder twice.
    if (text.empty() || std::filesystem::path(text).is_absolute() || is_blank(folder)) return text;
    const bool dot = text.size() >= 2 && text[0] == '.' && text[1] == '/';
    return rtrim(folder) + (dot ? text.substr(2) : text);
}

std::string job_plot_command(std::string_view command) { return compact_plot_command(command); }

bool SAVEJOB() {
    const std::string path = rtrim(JOB_FLAGS.JOB_FILE_PATH);
    OutputChannel out;
    if (path.empty() || out.open(path) != 0) {
        WARN("Error saving job file " + path);
        return false;
    }
    JobState& s = JOB_STATE;
    const JobArrays& a = JOB_ARRAYS;
    s.JOB_FOLDER = job_folder(path);
    out.record("$Velkaspor Job");
    const int n_ident = std::min(s.JOB_N_IDENT, a.JOB_IDENT_LINES.allocated() ? a.JOB_IDENT_LINES.ubound() : 0);
    for (int i = 1; i <= n_ident; ++i) out.record(rtrim(a.JOB_IDENT_LINES(i)));
    out.record("$Job List");
    for (int k = 1; k <= std::min(s.JOB_N_STEPS, s.JOB_CAPACITY); ++k) {
        out.record("STEP " + std::to_string(k));
        out.record("TSTART " + job_number(a.JOB_TSTART(k)));
        out.record("DURATION " + job_number(a.JOB_DURATION(k)));
        out.record(job_case_line(a.JOB_CASEFILES(k), s.JOB_FOLDER));
    }
    out.record("$Graphics");
    // The present case's plot commands: they are what the job will draw.
    const FArray<std::string>& plots = CASE_ARRAYS.PLOT_LINES;
    const int n_plots = std::min(CASE_PARAMETERS.N_PLOT_COMMANDS, plots.allocated() ? plots.ubound() : 0);
    for (int i = 1; i <= n_plots; ++i) out.record(job_plot_command(plots(i)));
    out.record("$Output control");
    out.record("CYCLES=" + std::to_string(s.JOB_CYCLES));
    out.record("$End Job");
    return out.close();
}

}  // namespace velkaspor
