// Which save file "Last saved" (button 1072 of the Concentrations page) may
// merge: only the one that the last successful run wrote for the case shown.
// Another case's end state would replace the start concentrations with
// values of a different system, without a word.
#pragma once

namespace velkaspor {

// At the end of a successful run: LAST_SAVED_CONC_FILE names the save file
// it wrote (or would have written); WRITTEN tells whether it did. Sets the
// button.
void note_run_save_file(bool written);
// A job has ended and given the user's case back: the last step's save
// file, its end state, is for that case when it FITS (the job's species).
// Sets the button.
void note_job_save_file(bool fits);
// A case was loaded or a new one begun: no save file is its own yet.
void forget_run_save_file();
// True when LAST_SAVED_CONC_FILE is the save file that a run of the case
// shown wrote and the case still names as its own, or the end state of the
// job that gave the case shown back.
bool save_file_of_case_shown();
// Enables Last saved exactly when save_file_of_case_shown().
void show_last_saved_button();

}  // namespace velkaspor
