/*
 * Works out a job's output paths, finds files at those paths that were not written by this job,
 * builds the job table from the step tables, reads it back as graph data, carries a step's save
 * file into the case in memory, and writes the results file. The first lines written by
 * create_job_file_head and write_job_results are the same heads that files_not_of_the_job
 * compares, so the job's own files pass that check. Case data is shared through CASE_PARAMETERS
 * and CASE_ARRAYS, which join_job_graph_data and carry_over_save_file overwrite.
 */
#include "runs/job_output.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/free_values.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_file.h"
#include "platform/temporary_file.h"

namespace velkaspor {

namespace {

// Species go five to a block, and each name is cut or padded to 13 columns.
constexpr int SPECIES_PER_BLOCK = 5;
constexpr int NAME_WIDTH = 13;

// The lines of a text file (its first MOST lines), whole (no cut) and
// without line ends; false when it cannot be read.
bool read_lines(const std::string& path, std::vector<std::string>& lines, size_t most = SIZE_MAX) {
    // The file is opened in binary, so a CRLF line keeps its '\r' until the strip below, whatever
    // the platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (lines.size() < most && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // Reaching end of file is not a failure; only a read error makes this false.
    return !in.bad();
}

// "*** TIME AT END OF SIMULATION....= 1.0E+01": the end time of the step.
bool end_time_line(const std::string& line, double& time) {
    if (line.compare(0, 22, "*** TIME AT END OF SIM") != 0) return false;
    const int equals = index_of(line, "=");
    // A line that has the prefix but whose "=" is missing or comes too early gives no time.
    if (equals <= 10) return false;
    return read_free_values(sub_from(line, equals + 1), 1, &time);
}

// Puts the CON( line L in place of the case's line of the same species, or
// after the last one.
void carry_conc_line(const std::string& L) {
    CaseParameters& P = CASE_PARAMETERS;
    FArray<std::string>& lines = CASE_ARRAYS.CONC_LINES;
    const std::string key = conc_species_key(L);
    for (int i = 1; i <= P.N_START_CONCENTRATIONS; ++i) {
        // Only the first line with the same species key is replaced.
        if (conc_species_key(lines(i)) != key) continue;
        lines(i) = L;
        return;
    }
    // The array is grown to exactly the new count, with no spare room.
    const int n = ++P.N_START_CONCENTRATIONS;
    if (!lines.allocated() || lines.ubound() < n) lines.resize_keep(n);
    lines(n) = L;
}

// The first N lines of PATH (fewer when it is shorter; none when it cannot
// be read).
std::vector<std::string> first_lines(const std::string& path, size_t n) {
    std::vector<std::string> lines;
    read_lines(path, lines, n);
    return lines;
}

// A file of the job's own that holds HEAD as its first line.
bool headed(const std::string& path, const std::string& head) {
    const std::vector<std::string> lines = first_lines(path, 1);
    return !lines.empty() && rtrim(lines[0]) == head;
}

// The step's files were written by a run of its step case STEP_BASE.tmp:
// the report names it as its input, or the save file in its heading.
bool step_of_the_job(const std::string& step_base) {
    // For the step base "run_2", the report's first 10 lines must hold " INPUT DATA FILE:
    // run_2.tmp", or the save file's second line must start with "*** run_2.tmp".
    const std::string step_case = step_base + ".tmp";
    constexpr size_t REPORT_HEAD_LINES = 10;
    for (const std::string& line : first_lines(step_base + ".res", REPORT_HEAD_LINES))
        if (rtrim(line) == " INPUT DATA FILE: " + step_case) return true;
    const std::vector<std::string> save = first_lines(step_base + ".sav", 2);
    return save.size() == 2 && save[1].rfind("*** " + step_case, 0) == 0;
}

std::string results_row(const FArray2<double>& end_conc, int k, int n_steps, int first, int last) {
    // Row 0 holds the initial values, shown as 0/0. With n_steps 3, row k=7 gives step 6%3+1=1 and
    // cycle 6/3+1=3. n_steps must be above 0 whenever k is.
    const int step = k == 0 ? 0 : (k - 1) % n_steps + 1;
    const int cycle = k == 0 ? 0 : (k - 1) / n_steps + 1;
    std::string row = edit::I(step, 4) + "/" + std::to_string(cycle) + " ";
    row += " " + edit::ES_with_letter(end_conc(0, k), 12, 5);
    for (int i = first; i <= last; ++i) row += " " + edit::ES_with_letter(end_conc(i, k), 12, 5);
    return row;
}

}  // namespace

JobPaths job_paths(const std::string& job_file_path) {
    const SplitPath sp = split_path(rtrim(job_file_path));
    JobPaths p;
    p.BASE = sp.DRIVE + sp.DIRECTORY + sp.NAME;
    p.TABLE = p.BASE + ".tbl";
    p.REPORT = p.BASE + ".res";
    p.RESULTS = p.BASE + ".rej";
    return p;
}

std::string job_step_base(const std::string& base, int k) { return base + "_" + std::to_string(k); }

std::vector<std::string> files_not_of_the_job(const JobPaths& paths, int total_steps) {
    std::vector<std::string> foreign;
    const std::string base = rtrim(paths.BASE);
    const std::pair<std::string, std::string> job_files[] = {
        {paths.TABLE, "# Velkaspor job " + base},
        {paths.REPORT, "# Velkaspor job " + base},
        {paths.RESULTS, "# Sequential Analysis - Velkaspor Job: " + base},
    };
    // A missing file is not listed; only one that exists under another head is.
    for (const auto& [path, head] : job_files)
        if (file_exists(path) && !headed(path, head)) foreign.push_back(path);
    for (int k = 1; k <= total_steps; ++k) {
        const std::string step = job_step_base(base, k);
        // A step linked to its .tmp case keeps all four of its files; otherwise each of them that
        // exists is listed.
        if (step_of_the_job(step)) continue;
        for (const char* ext : {".tmp", ".res", ".tbl", ".sav"})
            if (file_exists(step + ext)) foreign.push_back(step + ext);
    }
    return foreign;
}

int create_job_file_head(const std::string& path, const std::string& base) {
    const std::string head = "# Velkaspor job " + rtrim(base) + "\n#\n";
    TemporaryFile file(path);
    file.write(head.data(), head.size());
    return file.place();
}

bool append_step_table(const std::string& step_table, const std::string& job_table) {
    std::vector<std::string> lines;
    if (!read_lines(step_table, lines)) return false;
    std::string text;
    // Each line is right-trimmed and ends with "\n", whatever line end the step table used.
    for (const std::string& line : lines) text += rtrim(line) + "\n";
    return append_to_file(job_table, text) == 0;
}

bool join_job_graph_data(const std::string& job_table, int n_pe) {
    std::vector<std::string> lines;
    if (!read_lines(job_table, lines)) return false;
    // Lines starting with '#' are dropped, so the heads of the job and step tables never become
    // data rows.
    std::erase_if(lines, [](const std::string& l) { return !l.empty() && l[0] == '#'; });
    CaseParameters& P = CASE_PARAMETERS;
    // The rows left are numbered from 0, so five data lines give N_STORED_POINTS 4; with none it
    // is -1 and the loop below does not run.
    P.N_STORED_POINTS = static_cast<int>(lines.size()) - 1;
    FArray2<double>& g = CASE_ARRAYS.GRAPH_DATA;
    g.allocate(0, P.N_STORED_POINTS, 0, std::max(n_pe, 0), 0.0);
    // There is one value for column 0, followed by one for each of the n_pe plot expressions.
    std::vector<double> values(static_cast<size_t>(std::max(n_pe, 0)) + 1);
    for (int row = 0; row <= P.N_STORED_POINTS; ++row) {
        // A row that does not hold every value keeps zeros rather than
        // half a row of another reading.
        std::fill(values.begin(), values.end(), 0.0);
        if (!read_free_values(lines[static_cast<size_t>(row)], n_pe + 1, values.data())) continue;
        for (int e = 0; e <= n_pe; ++e) g(row, e) = values[static_cast<size_t>(e)];
    }
    return true;
}

bool carry_over_save_file(const std::string& save_path, double duration) {
    InputChannel in;
    if (in.open(save_path) != 0) return false;
    CaseParameters& P = CASE_PARAMETERS;
    std::string line;
    bool timed = false;
    while (in.read_line(line)) {
        double time = 0.0;
        if (end_time_line(line, time)) {
            // Each end-time line overwrites the last, so the last one wins. An end of 10 with
            // duration 5 gives TSTART 10 and TEND 15.
            P.TSTART = time;
            P.TEND = time + duration;
            timed = true;
        }
        // Only the part of the compressed line before "!" is tested and carried.
        const std::string L = HEAD(COMPRESS(line), 0, "!");
        if (CEQUAL(L, "CON(")) carry_conc_line(L);
    }
    in.close();
    // False when no end-time line was found, even though CON( lines may already have been carried
    // into the case.
    return timed;
}

bool write_job_results(const std::string& path, const std::string& base, const FArray2<double>& end_conc,
                       const FArray<std::string>& species, int n_species, int n_steps, int total_steps) {
    OutputChannel out;
    if (out.open(path) != 0) return false;
    out.record("# Sequential Analysis - Velkaspor Job: " + rtrim(base));
    out.record("# File: " + rtrim(path));
    out.record("# Concentrations initially and at the end of each step in each cycle");
    out.record(std::string(20, '_'));
    // With 12 species the blocks are 1-5, 6-10 and 11-12, and each block repeats the rows
    // 0..total_steps.
    for (int first = 1; first <= n_species; first += SPECIES_PER_BLOCK) {
        const int last = std::min(first + SPECIES_PER_BLOCK - 1, n_species);
        std::string header = "Step/cycle  TIME         ";
        for (int i = first; i <= last; ++i) header += pad(cut(species(i), NAME_WIDTH), NAME_WIDTH);
        out.record(rtrim(header));
        for (int k = 0; k <= total_steps; ++k) out.record(results_row(end_conc, k, n_steps, first, last));
        out.blank_line();
    }
    return out.close();
}

}  // namespace velkaspor
