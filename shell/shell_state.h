// The shell's shared state: paths, settings, start values, busy flags and
// the stored ids of the one-shot timers. Plain data, one object per area.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "casemodel/reader_work.h"

namespace velkaspor {

// One stored id per one-shot timer routine; 0 means none pending.
struct TimerIds {
    int F = 0;            // formula panes (TIMERPROCF)
    int GRAPH_TIMER = 0;  // graph pane (TIMERPROCG)
    int A = 0;            // table graph (TIMERPROCA)
    int E = 0;            // exchange formula (TIMERPROCE)
    int P = 0;            // plot-expression formula (TIMERPROCP)
    int R = 0;            // refreshables formula (TIMERPROCR)
    int O = 0;            // report font (TIMERPROCO)
    int C = 0;            // curve setup (TIMERPROCC)
    int S = 0;            // start-up window (TIMERPROCS)
    int I = 0;            // first start-up stage (TIMERPROCI)
    int J = 0;            // tab reset (TIMERPROCJ)
    int U = 0;            // file watch (TIMERPROCU)
    int T = 0;            // tip show (TIMERPROCT)
    int X = 0;            // tip remove (TIMERPROCX)
    int RESIZE = 0;       // layout (RESIZE_TIMER)
};
extern TimerIds TIMER_IDS;

// Librarians of the eight list editors, in this order.
enum Librarian { LIB_REFRESHABLES, LIB_SYMBOLIC, LIB_PRIMARY_YIELDS, LIB_REACTIONS, LIB_ISOTOPE_YIELDS,
                 LIB_NUCLEAR_REACTIONS, LIB_EXCHANGE, LIB_CONCENTRATIONS };
enum TableDialog { TABLE_EDITOR_OPEN, TABLE_LIBRARIAN_OPEN };

// Busy marks of the shell; a case load marks itself in CASE_FLAGS and a
// run in the engine's RUN_ACTIVE.
struct BusyFlags {
    // Message boxes open now. A count, since the interface thread and a
    // run's worker may each have a box open; a run may start only at 0.
    std::atomic<int> MESSAGE_BOX_OPEN{0};
    std::array<bool, 8> LIBRARIAN_OPEN{};
    std::array<bool, 2> TABLE_DIALOGS_OPEN{};
    bool message_box_open() const { return MESSAGE_BOX_OPEN.load() > 0; }
};
extern BusyFlags BUSY_FLAGS;

// Paths, each a file name of up to 260 characters, kept trimmed. The case
// file in use is CASE_FILE.CASE_FILE_PATH (casemodel/case_file.h).
struct ShellPaths {
    std::string PROGRAM_PATH;   // the folder of the settings and log files, ending in '/'
    std::string INI_FILE_PATH;
    std::string LOG_FILE_PATH;
    std::string REPORT_FILE_PATH;
    std::string SHOWN_RESULT_FILE;
    std::string LIBRARY_FILE;
    std::string LAST_SAVED_CONC_FILE;
    // The user's file of the case whose run wrote LAST_SAVED_CONC_FILE, while
    // that save file is the case's own end state: empty when the run wrote
    // none, and from the load of a case or the start of a new one on.
    std::string LAST_SAVED_CASE;
    // LAST_SAVED_CONC_FILE is the end state of a job, and LAST_SAVED_CASE the
    // case the user had open, one of the job's species, given back at its end.
    bool LAST_SAVED_BY_JOB = false;
    // The files this session wrote beside the case for the user to look at
    // or edit (the views of the present case or job, NAME.vkt, and the
    // edited texts of Edit text), each with the size and hash of what it
    // wrote: a file of that name that holds anything else is the user's.
    std::vector<FileStamp> FILES_WRITTEN;
};
extern ShellPaths PATHS;

// The formula panes, as indexes of FORMULA_PANE_SIZES.
enum FormulaPane { PANE_GRAPHICS_SETUP, PANE_REFRESHABLES, PANE_REACTIONS, PANE_EXCHANGE };

struct FontChoice {
    std::string name;  // face, up to 32 characters
    std::string size;  // point size as text, up to 6 characters
};

struct PrintFonts {
    FontChoice report{"Courier New", "10"};
    FontChoice graphics{"Arial", "10"};
    FontChoice formula{"Arial", "12"};
};

// Settings kept in the settings file; defaults as at start-up.
struct Settings {
    std::array<std::string, 9> RECENT_FILES{};  // 1 to 8 used
    PrintFonts PRINT_FONTS;
    int WINDOW_FONT_SIZE = 8;                                  // points
    std::array<float, 4> PAGE_MARGINS{2.0f, 2.0f, 2.0f, 2.0f};  // left, right, top, bottom, cm
    std::array<int, 4> FORMULA_PANE_SIZES{100, 200, 200, 200};  // pixels, by FormulaPane
    std::array<int, 9> CURVE_COLOURS{0, 255, 65280, 16711680, 16711935, 32896, 8388608, 32896, 0};
    std::array<int, 9> CURVE_LINE_TYPES{0, 1, 1, 1, 1, 1, 1, 1, 1};  // 1 to 8 used
    bool CURVE_BW_PRINT = false;
    bool CURVE_SHOW_LINE_TYPES = false;
    int MY_EDITOR = 0;
    std::string MY_EDITOR_FILE;
    std::string EDITOR_PROGRAM;
    bool SHOW_TIPS = true;
    bool DEBUG_MODE = false;
};
extern Settings SETTINGS;

// The program's title in reports is the engine's PROGRAM_TITLE
// (engine/ui_services.h).
struct StartValues {
    std::string VERSION;           // "0.10"
    std::string RELEASE_DATE;      // "01-dec-2025"
    std::string VERSION_TEXT;      // VERSION - RELEASE_DATE
    std::string START_STAMP;       // "08-dec-2026 18:02 "
    std::string WEB_SITE_ADDRESS;
    std::string NOTICE_LINE;
    std::string FILE_TO_OPEN;
    std::string FIRST_ARGUMENT;
    std::vector<std::string> ARGUMENTS;  // the program's arguments
    std::string SAVE_RESULT_TIP;
    bool CASE_TEXT_SHOWN = false;
    // The settings file could not be written and the user has been told: a
    // run tells it once, not at every load, until a save succeeds again.
    bool SETUP_SAVE_FAILURE_TOLD = false;
};
extern StartValues START_VALUES;

// The job's flags and path, which the shell's start-up, Exit and settings
// read; the job model (runs/) keeps the steps.
struct JobFlags {
    bool JOB_PRESENT = false;   // a job is loaded or made
    bool JOB_MODIFIED = false;
    bool JOB_OPEN = false;      // the Identification page shows the job controls (job layout)
    bool JOB_SAVED = false;
    std::string JOB_FILE_PATH = "Untitled";
    // The Initial or Final Time of the case was edited: the durations of the
    // steps that use the case are taken again when the job page is shown.
    bool CASE_TIMES_EDITED = false;
};
extern JobFlags JOB_FLAGS;

// The graph shown on the Graphics Output page.
struct GraphState {
    int CURRENT_PLOT = 0;           // the plot command shown, 1-based; 0 none
    bool GRAPH_DEGENERATE = false;  // the last curve drawn had a single point: no mouse action
};
extern GraphState GRAPH_STATE;

// Tab positions of the fifteen sections of a case.
enum TabPosition {
    TAB_IDENTIFICATION = 1, TAB_REACTIONS, TAB_CONCENTRATIONS, TAB_INTEGRATION, TAB_OUTPUT_CONTROL,
    TAB_TEXT_OUTPUT, TAB_GRAPHICS_SETUP, TAB_GRAPHICS_OUTPUT, TAB_EXCHANGE, TAB_SYMBOLIC,
    TAB_REFRESHABLES, TAB_MISCELLANEOUS, TAB_TABULAR, TAB_IRRADIATION, TAB_ISOTOPES
};
// Page dialog of each tab position (index 1 to 15) and the tab titles.
extern const std::array<int, 16> PAGE_DIALOG_IDS;
extern const std::array<const char*, 16> TAB_TITLES;

// Text without trailing blanks.
std::string rtrimmed(std::string_view s);

}  // namespace velkaspor
