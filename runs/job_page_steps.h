// The commands of the Job Control page and what they share (job_page.cpp,
// job_page_steps.cpp). Each returns false when it stops: the user
// cancelled or nothing applies, and the step buttons stay as they are.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace velkaspor {

inline constexpr int JOB_PAGE = 154, JOB_LIST = 1479;
inline constexpr const char* CASE_FILTER = "Velkaspor case (*.vkc,*.dat)|*.vkc;*.dat|Any file|*.*||";

// The last step case handled by Insert, Add, Copy or Edit step: the start
// name of the next Insert or Add file dialog; blank after a cancelled one.
extern std::string LAST_STEP_CASE;

// The job file a new job proposes beside its first case: a name of its
// own, since the job's table, report and step files take the job's name
// and must not take those of the case's results.
std::string proposed_job_path(const std::string& first_case);

bool new_job(Dialog& DLG);
bool insert_step(Dialog& DLG);
bool add_or_copy_step(Dialog& DLG, bool copy);

// Asks whether to save a changed present case, the question ending with
// ENDING; false on Cancel and when the save asked for was not done.
bool save_question(Dialog& DLG, const std::string& ending);
// Save Case As of the File menu, for the dialog DLG; true when the case is
// saved now.
bool save_case_as(Dialog& DLG);
// What became of a step's case file at its load: loaded (the parts the
// reader left out, if any, named and the case marked as a case load marks
// it), kept with the errors the reader listed in its summary, or refused
// (the empty case, "Untitled", is left).
enum class StepCase { Loaded, KeptWithErrors, Refused };
// Makes PATH the present case as its file holds it, as a case load does:
// the main window names the file before the reader runs (a failed load
// shows the log through a command that takes the case file the window
// shows), and the empty case a refusal leaves is "Untitled". INTERACTIVE:
// a command of the user's replaces the case (its run copy is forgotten,
// the status bar follows, the reader's problems come in boxes); otherwise
// a job's check or run loads it until the user's case is given back. (The
// job runner gives each step's copy the SAVE setting that carries its end
// to the next step.)
StepCase load_step_case(const std::string& path, bool interactive = true);
// Says that the case file PATH, which the reader did not load, is not taken
// into the job: "Error loading Case file PATH" and ENDING.
void refuse_step_case(const std::string& path, const std::string& ending);
// Shows the present case's path in the main window.
void show_case_path();

}  // namespace velkaspor
