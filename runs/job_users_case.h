// The case the user has open while a job checks and runs its steps: each
// step's case is loaded in its place, so the job keeps the user's case
// first and gives it back at its end as it was: the same file, the same
// edits, the same marks. A case loaded only for the job never stays open.
#pragma once

namespace velkaspor {

// Notes the user's case before the job loads any step. A case that its file
// does not hold as it stands (changed, or never saved) is kept whole in
// memory, edits, comments and all.
void keep_users_case();

// Gives the kept case back in place of the step's, under its own name and
// with its marks (changed or not, its run copy, what the reader left out of
// it), and shows it: a case its file holds is loaded from that file again
// (a job may have corrected it), any other as it was kept. The job's results
// (graph data, comparison values) stay. Nothing when none is kept.
void give_back_users_case();

}  // namespace velkaspor
