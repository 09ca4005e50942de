// A recorder of what the case model shows to the user, and plain stand-ins
// for the plot-command and data-file routines of the graphics pages.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "casedata/fixed_text.h"
#include "casemodel/case_model_services.h"

namespace velkaspor::testing {

class RecordingServices : public CaseModelServices {
public:
    std::vector<std::string> warnings;
    std::vector<std::string> log_lines;
    std::vector<std::string> shown_results;  // "caption|file"
    int pages_refreshed = 0;
    int fields_read = 0;
    int log_file_shown = 0;
    int recent_files_sorted = 0;
    int main_window_shown = 0;
    int markers_unchecked = 0;
    int cursor_depth = 0;
    int plot_splits = 0;

    RecordingServices() { set_case_model_services(this); }
    ~RecordingServices() override { set_case_model_services(nullptr); }

    void WARN(const std::string& text) override { warnings.push_back(text); }
    void log(const std::string& line) override { log_lines.push_back(line); }
    void STARTRUN() override { ++cursor_depth; }
    void RESTORE_CURSOR() override { --cursor_depth; }
    void show_main_window() override { ++main_window_shown; }
    void SHOW_PARAMETERS() override { ++pages_refreshed; }
    void GET_PARAMETERS() override { ++fields_read; }
    void SHOW_RESULT(const std::string& file, const std::string& caption, bool, bool) override {
        shown_results.push_back(caption + "|" + file);
    }
    void show_log_file() override { ++log_file_shown; }
    void SORT_PROJ(bool) override { ++recent_files_sorted; }
    void reset_table_view() override {}
    void uncheck_markers_and_grid() override { ++markers_unchecked; }
    void reset_graph_panes() override {}

    // A data file is usable when it exists; its rows are its lines after the
    // first (a header), its columns the numbers on the second line.
    bool ANALYZE_DF(std::string& file, std::string& header, int& ncols, int& nrows, bool) override {
        std::ifstream in(file);
        if (!in) {
            warnings.push_back("Unable to open data\r" + file);
            ncols = nrows = -1;
            header.clear();
            return false;
        }
        std::string line;
        std::getline(in, header);
        nrows = 0;
        ncols = 2;
        while (std::getline(in, line))
            if (!is_blank(line)) ++nrows;
        return true;
    }

    // Splits "PLOT(x;y1,y2:opts) ! title" and "XYPLOT(a,b,c)"; reports a
    // change when a y item names no plot expression of PE_LIST.
    void PLOT2XY_LIST(std::string& command, PlotItems& items, PlotOptions& options, std::string& title,
                      bool& changed) override;
    std::string XY_LIST2PLOT(PlotItems& items, const PlotOptions& options, const std::string& title) override;
};

}  // namespace velkaspor::testing
