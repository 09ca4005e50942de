// What the case model needs of the desktop program around it: message boxes,
// the log file, the wait cursor, the refresh of the tab pages, the recent
// files, and the plot-command and data-file routines of the graphics pages.
// The shell implements it; tests implement it as a recorder. Texts use a
// carriage return (character 13) to start a new line in a box.
#pragma once

#include <array>
#include <string>

namespace velkaspor {

// One plot command taken apart: item 0 the x item, items 1 to 8 the y items
// (14 characters each, blank when absent).
using PlotItems = std::array<std::string, 9>;

struct PlotOptions {
    bool XLOG = false;
    bool YLOG = false;
    bool MARK = false;
    bool GRID = false;
    bool UNISCALE = false;
};

class CaseModelServices {
public:
    virtual ~CaseModelServices() = default;

    // The warning box (title "Velkaspor Warning").
    virtual void WARN(const std::string& text) = 0;
    // One line appended to the log file "Velkaspor.log", as given.
    virtual void log(const std::string& line) = 0;

    // Wait cursor around a load.
    virtual void STARTRUN() = 0;
    virtual void RESTORE_CURSOR() = 0;

    // Hides the start-up window and shows the main window.
    virtual void show_main_window() = 0;
    // Refills every tab page from the case data (and normalises it).
    virtual void SHOW_PARAMETERS() = 0;
    // Reads the settings fields of the tab pages back into the case data.
    virtual void GET_PARAMETERS() = 0;
    // Shows a text file on the Text Output page.
    virtual void SHOW_RESULT(const std::string& file, const std::string& caption, bool to_end, bool switch_tab) = 0;
    // The "Show logfile" command.
    virtual void show_log_file() = 0;
    // Moves the case file in use to the top of the recent files.
    virtual void SORT_PROJ(bool flag) = 0;

    // Page controls a load resets: the Tabular Data page shows its table
    // view with a blank head text; the Markers and Grid boxes of the
    // Graphics Setup page and the Graphic Details dialog are unchecked; the
    // scroll bars and sliders of the two graph panes go back to the start.
    virtual void reset_table_view() = 0;
    virtual void uncheck_markers_and_grid() = 0;
    virtual void reset_graph_panes() = 0;

    // Inspects a data file: its header line, numeric columns and rows. False
    // (counts -1) when it cannot be opened, after its own warning. May
    // rewrite FILE into the form it is to be kept in.
    virtual bool ANALYZE_DF(std::string& file, std::string& header, int& ncols, int& nrows, bool hint) = 0;
    // Splits a plot command (first two characters may be rewritten in place);
    // CHANGED tells that a part had to be dropped or changed.
    virtual void PLOT2XY_LIST(std::string& command, PlotItems& items, PlotOptions& options, std::string& title,
                              bool& changed) = 0;
    // Builds a plot command in "PLOT (" form; items found nowhere are removed.
    virtual std::string XY_LIST2PLOT(PlotItems& items, const PlotOptions& options, const std::string& title) = 0;

    // These services as a case read aside wants them: nothing is shown and
    // no page is filled or read; the log, the data files and the plot
    // commands work as ever, without a box. The silent services unless a
    // program has its own.
    virtual CaseModelServices& aside();
};

// Services that show nothing and know no data file (until a program installs
// its own).
class SilentCaseModelServices : public CaseModelServices {
public:
    void WARN(const std::string&) override {}
    void log(const std::string&) override {}
    void STARTRUN() override {}
    void RESTORE_CURSOR() override {}
    void show_main_window() override {}
    void SHOW_PARAMETERS() override {}
    void GET_PARAMETERS() override {}
    void SHOW_RESULT(const std::string&, const std::string&, bool, bool) override {}
    void show_log_file() override {}
    void SORT_PROJ(bool) override {}
    void reset_table_view() override {}
    void uncheck_markers_and_grid() override {}
    void reset_graph_panes() override {}
    bool ANALYZE_DF(std::string&, std::string& header, int& ncols, int& nrows, bool) override {
        header.clear();
        ncols = nrows = -1;
        return false;
    }
    void PLOT2XY_LIST(std::string&, PlotItems& items, PlotOptions& options, std::string& title,
                      bool& changed) override {
        items.fill({});
        options = {};
        title.clear();
        changed = false;
    }
    std::string XY_LIST2PLOT(PlotItems&, const PlotOptions&, const std::string&) override { return {}; }
};

// Installs the services (nullptr puts the silent ones back).
void set_case_model_services(CaseModelServices* services);
CaseModelServices& case_model_services();

}  // namespace velkaspor
