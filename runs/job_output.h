// The files of a job run and what the runner carries between its steps: the
// job table file (the plot tables of all steps, joined into the graph data at
// the end), the job results file (end time and concentrations of every
// step), and the carry-over of a step's save file into the next step's case.
// Interface thread only, between the steps' workers.
#pragma once

#include <string>
#include <vector>

#include "casedata/farray.h"

namespace velkaspor {

// The paths of a job's files, from the job file's path.
struct JobPaths {
    std::string BASE;     // folder and name of the job file, without extension
    std::string TABLE;    // BASE + ".tbl"
    std::string REPORT;   // BASE + ".res"
    std::string RESULTS;  // BASE + ".rej"
};
JobPaths job_paths(const std::string& job_file_path);
// The base of overall step K's files: BASE + "_" + K.
std::string job_step_base(const std::string& base, int k);

// The existing files that a run of the job over TOTAL_STEPS steps would
// replace although no run of this job wrote them: a case's results that
// happen to bear the job's names, or anything else. The job's own files
// are known by what they say of themselves: the job table and report by
// their first line, the results file by its title, a step's files by the
// step case its report (or save file) names.
std::vector<std::string> files_not_of_the_job(const JobPaths& paths, int total_steps);

// Makes PATH hold the two header lines "# Velkaspor job " + BASE and "#",
// replacing it whole as every writer does. Returns 0 or why it could not be
// written (for write_refusal_cause).
int create_job_file_head(const std::string& path, const std::string& base);

// Adds every line of the step's plot table file STEP_TABLE to the job table
// file JOB_TABLE, without trailing blanks and never cut (a cut line would
// give its last number wrong); the job table is replaced whole, so that it
// holds the step's rows all or not at all. False when either file cannot be
// read or written; nothing is added then.
bool append_step_table(const std::string& step_table, const std::string& job_table);

// The graph data of the whole job from the job table file: every line not
// beginning with "#" is a row of the time and N_PE plot-expression values.
// N_STORED_POINTS is the row count - 1. False when the file cannot be read.
bool join_job_graph_data(const std::string& job_table, int n_pe);

// Carries the end state of the finished step, from its save file SAVE_PATH,
// into the case in memory: the end time becomes TSTART (TEND = TSTART +
// DURATION) and every CON( line replaces the case's line of the same
// species (as the reader tells species apart) or is added after the last.
// False when the file cannot be read or holds no end time: it is no save
// file of a finished step.
bool carry_over_save_file(const std::string& save_path, double duration);

// Writes the job results file PATH: per group of five species a header and
// one row per column 0..TOTAL_STEPS of END_CONC (row 0 the time, rows 1..
// the species), each row headed by its step within the cycle and the cycle.
// False when it cannot be written (an old file stays as it was).
bool write_job_results(const std::string& path, const std::string& base, const FArray2<double>& end_conc,
                       const FArray<std::string>& species, int n_species, int n_steps, int total_steps);

}  // namespace velkaspor
