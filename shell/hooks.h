// The shell's hooks into the pages and commands of the subsystems above it
// (runs, graphics, reactions, editors, tables). The program's install
// routine fills them before start-up; a test of the program checks that
// none stays empty. Members that default to the shell's own routine (the
// page refresh, the layout, the keys) are hooks so that the subsystems can
// add their part to them with chain_after.
//
// The case model itself (casemodel/: LOADCASE, DEFAULT_VALUES, CASE_FLAGS,
// LOAD_STATE, CASE_FILE) and the engine's run flags (engine/ui_services.h)
// are used directly.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "shell/case_file_menu.h"
#include "shell/page_refresh.h"
#include "shell/save_param.h"
#include "shell/deferred_timers.h"
#include "shell/key_dispatch.h"
#include "shell/layout.h"
#include "shell/shell_state.h"

namespace velkaspor {

struct ShellHooks {
    // File-menu case commands (save as: 30005).
    Callback VELKASPORCASEFILE = velkaspor::VELKASPORCASEFILE;
    // The durations of the job steps that use the case, taken again once its
    // edited times are saved (by the tab switch, the save of the case and
    // before a job is saved).
    std::function<void()> REFRESH_JOB_DURATIONS = [] {};
    std::function<bool(bool)> LOADJOB;
    Callback VELKASPORJOBFILE;                              // job commands (save job as: 30046)
    // Start values of the graphics, job and table subsystems, set by the
    // second stage of start-up.
    std::function<void()> START_VALUES = [] {};
    // Page refresh (the pages and the main window's header fields from the
    // case data), tab switching, layout, shortcuts, pre-dispatch.
    std::function<void()> SHOW_PARAMETERS = velkaspor::SHOW_PARAMETERS;
    // Parts of the page refresh that come with their pages: the Graphics
    // Setup and Output pages, the Isotopes page, the Tabular Data page, and
    // the job step rows with the cycle count of the Job Control group.
    // Empty until the program's install routine fills them; the refresh then
    // passes over the page (the shell's own tests run without the pages).
    std::function<void()> SHOW_GRAPHICS_PAGES;
    std::function<void()> SHOW_ISOTOPES_PAGE;
    std::function<void()> SHOW_TABULAR_PAGE;
    std::function<void()> SHOW_JOB_STEPS;
    // The formula panes' redraw timer routine (reactions, concentrations,
    // symbolic constants).
    std::function<void()> TIMERPROCF = [] {};
    std::function<void()> RESIZE_VELKASPOR = velkaspor::RESIZE_VELKASPOR;
    std::function<void()> RESIZING = velkaspor::RESIZING;
    std::function<bool(int command, const Message& key)> ACCELCHAR = velkaspor::ACCELCHAR;
    std::function<bool(const Message&)> CHECKMESSAGE = velkaspor::CHECKMESSAGE;
    // True while a run that is no longer active is still ending: an error stop
    // clears RUN_ACTIVE before the worker has ended and its poll finished it.
    std::function<bool()> RUN_FINISHING = [] { return false; };
    // Fonts of the reaction formula pane, released by Exit and the restart.
    std::function<void()> RELEASE_FORMULA_FONTS = [] {};
    // Takes the fields of the page at tab position TAB into the case; a
    // refused field sets NEWTAB to TAB after its own warning.
    std::function<void(int TAB, int& NEWTAB)> SAVEPARAM = velkaspor::SAVEPARAM;
    // The balance warning of an unbalanced case before a run; the user's
    // Exit sets STOP. Empty: the run goes on and the engine judges the case.
    std::function<void(std::atomic<bool>& STOP, bool UNBAL)> BALANCE_HANDLER;
    // The balance analyzer with its result list ("Check stoichiometric
    // balance" of the Miscellaneous page).
    std::function<void()> BALANCE_ANALYSIS;
    // The graph page: its redraw timer routine and the plot command shown
    // (1-based; an analysis starts from the first).
    std::function<void()> TIMERPROCG = [] {};
    // Mouse actions on the graph and table panes (empty: the mouse does nothing).
    std::function<void(const Message&)> CHECKMOUSEACTION;
    // The table pane's redraw timer routine (Tabular Data page).
    std::function<void()> TIMERPROCA = [] {};
    // Typesets the expression TEXT into formula pane PANE of page DLG
    // (empty in the shell's own tests: the pane stays as it is).
    std::function<void(Dialog& DLG, int PANE, const std::string& TEXT)> DRAWEXPRESSION =
        [](Dialog&, int, const std::string&) {};
    // The formula timer routine of the Graphics Setup page (draws its pane).
    std::function<void()> TIMERPROCP = [] {};
    // The formula timer routines of the Refreshable Parameters and Exchange
    // Equations pages: each draws its page's pane while its tab is shown.
    std::function<void()> TIMERPROCR = [] {};
    std::function<void()> TIMERPROCE = [] {};
};

extern ShellHooks HOOKS;

// True while no timer or refresh may read the case data: a run or a job is
// on or still ending (a job replaces the case between its steps), or a load
// is replacing the case (its boxes let timers fire half-way). They look
// again later.
bool case_data_busy();

// Makes HOOK run THEN after what it ran before: several subsystems add their
// part to one start-up, refresh or timer hook.
inline void chain_after(std::function<void()>& hook, std::function<void()> then) {
    hook = [previous = std::move(hook), then = std::move(then)] {
        if (previous) previous();
        then();
    };
}

}  // namespace velkaspor
