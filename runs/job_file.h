// The job file (".vkj"): the job's identification lines, its steps (start
// time, duration and case file, a case inside the job's folder written
// relative to it), the present case's plot commands and the number of
// cycles, as plain text. Interface thread only, never during a run.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace velkaspor {

// Writes the job to JOB_FILE_PATH under a temporary name, then renames it
// into place, so a failed write leaves any old file as it was. True when
// the whole file was written; "Error saving job file" when it cannot be
// created. Sets JOB_FOLDER; nothing else of the job changes.
bool SAVEJOB();

// Reads JOB_FILE_PATH into the job model, loading every step's case on the
// way; each later step must have the first step's species. True when the
// file was read up to its end line. ASK: report an unopenable or faulty
// file and offer a replacement for a missing case file (without it a
// missing case ends the load). A failed load leaves what was read so far.
bool LOADJOB(bool ASK);

// The File-menu job commands: 30045 load a job (file dialog), 30046 save
// the job as, 30047 load the job named in CASE_FILE_PATH. Ignored during a
// run; "Run job" is enabled only when the job has steps.
void VELKASPORJOBFILE(Dialog& DLG, int ID, Event KIND);

// The folder of a job file with its closing separator, taken from the
// absolute path (a case load moves the current folder).
std::string job_folder(const std::string& job_path);
// The "CASEFILE" line of a step's case: "CASEFILE ." and the rest of the
// path when it lies in FOLDER or below, else the full path.
std::string job_case_line(const std::string& case_path, const std::string& folder);
// The case path of a "CASEFILE" line: a relative name is taken from FOLDER
// ("./" or ".\" in front becomes FOLDER).
std::string job_case_path(const std::string& line, const std::string& folder);
// A plot command as the job file keeps it: whole, as the case file keeps
// it (no blanks in the command, one blank kept before a "!" comment).
std::string job_plot_command(std::string_view command);

}  // namespace velkaspor
