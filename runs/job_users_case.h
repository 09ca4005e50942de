// The case the user has open while a job checks and runs its steps: each
// step's case is loaded in its place, so the job keeps the user's case
// first and gives it back at its end as it was: the same file, the same
// edits, the same marks. A case loaded only for the job never stays open.
#pragma once

#include <string>

namespace velkaspor {

// Keeps the user's case whole in memory before the job loads any step:
// edits, comments, marks and the record of its file as loaded.
void keep_users_case();

// The job's check corrected the case file PATH, at the user's Yes, writing
// TEXT into it: when that is the file the kept case was read from, the case
// is given back as corrected (unless it holds edits of its own, or the file
// has changed again since).
void note_job_correction(const std::string& path, const std::string& text);

// Gives the kept case back in place of the step's, as it was kept, under
// its own name and with its marks (changed or not, its run copy, what the
// reader left out of it, the record of its file), and shows it; a case
// without edits whose file can no longer be read or loaded is then marked
// changed, with a word. The job's results (graph data, comparison values)
// stay. Nothing when none is kept.
void give_back_users_case();

}  // namespace velkaspor
