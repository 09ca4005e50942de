// Whether the case in memory fits the job: every step must have the first
// step's species (the job's end concentrations are one matrix by species),
// its plot-expression slots and the job's plot commands (the steps' plot
// tables are joined into one graph). Comparisons are exact, entry by entry.
#pragma once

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
};

// Loads every step's case in turn: the first step's becomes the reference,
// every later one must agree with it; plot expressions and plot commands
// that differ are corrected in the step's case file when the user agrees.
// True when every step loads and agrees. Leaves the last step's case loaded.
// With INPUTS, each step's inputs are listed there, by step.
bool JOB_CHECK(std::vector<StepInputs>* inputs = nullptr);

}  // namespace velkaspor
