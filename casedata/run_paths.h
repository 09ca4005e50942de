// The files a run reads and writes, named as the run opens them, and the
// check that its save file replaces none of them.
#pragma once

#include <string>
#include <vector>

namespace velkaspor {

// The report of a case: its path with ".res" in place of the extension.
std::string report_path_for(const std::string& case_path);
// The save file of a case whose SAVE line names none: ".sav" in place of the
// extension.
std::string save_path_for(const std::string& case_path);
// The save file of the case at CASE_PATH whose SAVE line holds SAVE_NAME as
// the case keeps it: the name with its blanks and comment taken out, or
// save_path_for(CASE_PATH) when it names none.
std::string case_save_file(const std::string& save_name, const std::string& case_path);
// True when the two paths name one file (another spelling or link of it).
bool same_file(const std::string& a, const std::string& b);
// The plot table of a case: its path with ".tbl" in place of the extension.
std::string plot_table_path_for(const std::string& case_path);
// The solver's message file of a case that asks for the solver statistics
// (MATHINFO), in the current folder.
inline constexpr const char* SOLVER_MESSAGE_FILE = "message.ode";

// What the save file SAVE_NAME (or its temporary copy) would write over among
// the files of a run of the case at CASE_PATH: its inputs (the case, the data
// files DATA_FILES as named in the case) and its other outputs (report, plot
// table, with SOLVER_MESSAGES the solver's message file, and their temporary
// copies). "THE CASE FILE", "A DATA FILE", "THE REPORT", "THE PLOT TABLE" or
// "THE SOLVER MESSAGE FILE"; empty when it writes over none of them.
std::string save_file_clash(const std::string& save_name, const std::string& case_path,
                            const std::vector<std::string>& data_files, bool solver_messages);

}  // namespace velkaspor
