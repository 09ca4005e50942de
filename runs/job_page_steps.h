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
// Makes PATH the present case, as its file holds it (the job runner gives
// each step's copy the SAVE setting that carries its end to the next step).
void load_step_case(const std::string& path);
// Shows the present case's path in the main window.
void show_case_path();

}  // namespace velkaspor
