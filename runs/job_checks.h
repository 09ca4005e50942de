// Whether the case in memory fits the job: every step must have the first
// step's species (the job's end concentrations are one matrix by species),
// its plot-expression slots and the job's plot commands (the steps' plot
// tables are joined into one graph). Entries are compared one by one:
// species and plot expressions as exact texts, plot commands by the graph
// they draw.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velkaspor {

// Each compares the case in memory with the job's reference and returns
// true when it agrees. With FIX the case in memory is first made to agree
// (never its file: saving is the caller's).
bool CHECK_RNA(bool FIX);
bool CHECK_PE(bool FIX);
bool CHECK_PLOTS(bool FIX);

// Tells that the present case's species differ from the first step's, which
// only an edit of its case file can mend.
void warn_species_differ();

// The files a step reads: its case file and the data files its case names.
struct StepInputs {
    std::string case_file;
    std::vector<std::string> data_files;
    bool solver_messages = false;  // its run also writes the solver's message file
    int comparisons_dropped = 0;   // SSD commands its case lost as it was loaded
};

// The caller's own reasons to refuse a job, given every step's inputs; false
// (after saying why) when the job must not run.
using JobMayRun = std::function<bool(const std::vector<StepInputs>&)>;

// Loads every step's case in turn: the first step's becomes the reference,
// every later one must have its species. Then MAY_RUN, when given, is asked
// with every step's inputs, by step; only when it lets the job run are plot
// expressions and plot commands that differ offered for correction in the
// step's case file (No is the default), so that a refused job writes no
// case file. True when every step loads and agrees. Leaves one of the
// steps' cases loaded.
bool JOB_CHECK(const JobMayRun& may_run = {});

}  // namespace velkaspor
