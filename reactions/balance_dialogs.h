// The dialogs around the balance analyzer: the warning shown before a run
// of an unbalanced reaction system (178), the analyzer's result list (179)
// and its help (180), with printing of the list and of the help text.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "casedata/farray.h"
#include "platform/dialog.h"

namespace velkaspor {

enum BalanceDialogControl {
    WARNING_DIALOG = 178,
    ANALYZER_DIALOG = 179,
    HELP_DIALOG = 180,
    WARNING_TEXT = 1519,
    ANALYZER_LIST = 1516,
    HELP_LIST = 1518,
    BUTTON_CONTINUE = 1,
    BUTTON_EXIT = 2,
    BUTTON_ANALYZE = 3,
    BUTTON_HELP = 4,
    BUTTON_PRINT = 30018,
};

// The warning loop before a run: Continue (only when UNBAL allows it)
// returns with STOP false; Exit or closing sets STOP and shows the Reaction
// System page; Analyze and Help come back to the warning.
void BALANCE_HANDLER(std::atomic<bool>& STOP, bool UNBAL_FLAG);
// Runs the analyzer dialog on the reaction list, printing its list on
// Print and opening again after a print.
void BALANCE_ANALYSIS();
// Runs the help dialog; prints the help text on Print.
void BALANCE_HELP(Dialog& DLG);

// Initialisation callbacks of dialogs 178, 179 and 180.
void REACTION_WARNING_SETUP(Dialog& DLG, int ID, Event KIND);
void REACTION_ANALYSIS_SETUP(Dialog& DLG, int ID, Event KIND);
void BALANCE_HELP_SETUP(Dialog& DLG, int ID, Event KIND);

// Where the analyzer writes its log: "Analysis.log" in the program's folder,
// beside the settings file. Empty (after a warning) when that would replace
// the open case or a data file it reads: no log is written then.
std::string analysis_log_path();
// The analyzer's list for the reaction lines LIST(1..N): runs the analysis
// (writing LOG_PATH, none when empty) unless N is 0, and gives the entries,
// columns separated by tabs.
std::vector<std::string> analyzer_entries(int n, const FArray<std::string>& list,
                                          const std::string& log_path = "Analysis.log");
// The list entry of one reaction line: "Re1:", tab, left side, tab, "=   "
// and the right side, tab; empty when the line is not listed.
std::string reaction_entry(const std::string& line);

// The 22 lines of the help text.
const std::vector<std::string>& HELP_LINES();

}  // namespace velkaspor
