// The main window's commands that the generic handler (shell/apply.h)
// carries out itself: the Show menu, Print, Save Result, fonts and margins,
// clearing the log, Prev, Next and Refresh. Each returns true when the
// handler's common end is to follow.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/draw_device.h"

namespace velkaspor {

// The commands' hooks into the graph drawing and the job file, filled by
// the program's install routine.
struct CommandSeams {
    // Draw the graph of CURRENT_PLOT, or the graph of the table chosen on the
    // Tabular Data page, into the box LEFT..RIGHT x TOP..BOTTOM of DC, SCALE
    // device units per centimetre; METAFILE when drawing into an .emf file.
    using PlotInBox = std::function<void(DrawDevice& DC, float SCALE, int LEFT, int BOTTOM, int RIGHT, int TOP,
                                         bool METAFILE)>;
    PlotInBox PLOT_GRAPH;
    PlotInBox PLOT_TABLE;
    // Writes the present job to PATH; false when it cannot.
    std::function<bool(const std::string& PATH)> SAVEJOB;
};
extern CommandSeams COMMAND_SEAMS;

// PREFIX and PATH as the caption of a shown text, at most 100 characters: a
// long path keeps its start and its last part ("/a/b...c/case.res"), one
// that does not fit beside the prefix goes on a second line.
std::string LONG_TITLE(std::string_view PREFIX, std::string_view PATH);

// Show menu: 1149 report, 1107 plot table, 1108 saved concentrations,
// 30008 stored case, 1146 log file, 30019 present case, 30024 present job.
bool SHOW_COMMAND(int ID);
// 30018: prints what the shown page holds.
bool PRINT_COMMAND();
// 30028: saves what the shown page holds (a graph as .emf, a text as a copy).
bool SAVE_RESULT_COMMAND();
// 30021: the page set-up dialog 136.
bool FONTS_AND_MARGINS();
// 30029: empties the log file and writes its header again.
bool CLEAR_LOG();
// 1152, 1153: the previous or next plot; 1073: redraws the shown page.
bool PLOT_PAGING(int ID);
bool REFRESH_PAGE();

// One graph box of a printout: the page it starts, and its corners.
struct GraphBox {
    bool new_page = false;  // a page is started before this box
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Boxes of COUNT graphs of 3 : 2 proportion down pages of WIDTH x HEIGHT
// device units, SCALE units per centimetre, margins in cm (left, right,
// top, bottom).
std::vector<GraphBox> graph_boxes(int COUNT, float SCALE, int WIDTH, int HEIGHT, const std::array<float, 4>& MARGINS);

// The view of the present case or job: NAME.vkt beside the case, beside
// the settings for a case without a folder.
std::string present_case_view();
// Writes the case as the pages hold it into FILE, a view of it: the case
// keeps its file and its marks. False when FILE cannot be written
// (case_save_failure says why).
bool write_present_case(const std::string& FILE);
// True when the view VIEW may be written: nothing is there, or a view this
// session wrote that holds what it wrote. Any other file there is the
// user's: replaced only on a deliberate Yes (No the default). A view just
// written is noted with note_written (shell/files_written.h).
bool view_may_be_written(const std::string& VIEW);

// Whether the main window shows the page of tab position SECTION now.
bool page_in_front(int SECTION);

}  // namespace velkaspor
