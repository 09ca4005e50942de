// The shell's side of what the case model needs of the desktop program:
// its warning box, its log file, its wait cursor, the main window, the page
// refresh, the Show Logfile command, the recent files, and the graphics
// routines for data files and plot commands (warning in the warning box),
// the text viewer of the Text Output page (SHOW_RESULT), and the page
// resets of a load (the table view, the Markers and Grid boxes, the graph
// panes' scroll bars and zoom).
#pragma once

#include "casemodel/case_model_services.h"

namespace velkaspor {

class ShellCaseModelServices : public SilentCaseModelServices {
public:
    void WARN(const std::string& text) override;
    void log(const std::string& line) override;
    void STARTRUN() override;
    void RESTORE_CURSOR() override;
    void show_main_window() override;
    void SHOW_PARAMETERS() override;
    void GET_PARAMETERS() override;
    void SHOW_RESULT(const std::string& file, const std::string& caption, bool to_end, bool switch_tab) override;
    void show_log_file() override;
    void SORT_PROJ(bool flag) override;
    void reset_table_view() override;
    void uncheck_markers_and_grid() override;
    void reset_graph_panes() override;
    bool ANALYZE_DF(std::string& file, std::string& header, int& ncols, int& nrows, bool hint) override;
    void PLOT2XY_LIST(std::string& command, PlotItems& items, PlotOptions& options, std::string& title,
                      bool& changed) override;
    std::string XY_LIST2PLOT(PlotItems& items, const PlotOptions& options, const std::string& title) override;
    CaseModelServices& aside() override;
};

// While one lives, each distinct warning of the case model is shown once:
// an action that loads a case more than once (a job checks its steps' cases,
// loads its first step and gives the user's case back) tells each fault
// once. They nest; interface thread only.
class ReaderWarningsOnce {
public:
    ReaderWarningsOnce();
    ~ReaderWarningsOnce();
    ReaderWarningsOnce(const ReaderWarningsOnce&) = delete;
    ReaderWarningsOnce& operator=(const ReaderWarningsOnce&) = delete;
};

// Installs the shell's services for the case model (start-up) and puts the
// silent ones back (shut-down, once the dialogs are gone).
void install_case_model_services();
void remove_case_model_services();

}  // namespace velkaspor
