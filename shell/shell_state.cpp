/*
 * Defines the one shared object per state area and the tables that pair each tab position with its
 * page dialog and title.
 */
#include "shell/shell_state.h"

namespace velkaspor {

TimerIds TIMER_IDS;
BusyFlags BUSY_FLAGS;
ShellPaths PATHS;
Settings SETTINGS;
StartValues START_VALUES;
JobFlags JOB_FLAGS;
GraphState GRAPH_STATE;

// Indexed by tab position 1 to 15, in step with TAB_TITLES; entry 0 is unused.
const std::array<int, 16> PAGE_DIALOG_IDS{0, 154, 105, 109, 111, 117, 107, 143, 112, 142, 141, 138, 118, 140, 106, 137};
const std::array<const char*, 16> TAB_TITLES{
    "", "Identification", "Reaction System", "Concentrations", "Integration Parameters", "Output Control",
    "Text Output", "Graphics Setup", "Graphics Output", "Exchange Equations", "Symbolic Constants",
    "Refreshable Parameters", "Miscellaneous", "Tabular Data", "Irradiation", "Isotopes"};

std::string rtrimmed(std::string_view s) {
    // Only spaces are trimmed: "ab  " gives index 1 and so "ab"; empty or all-blank text gives
    // npos and an empty string.
    size_t n = s.find_last_not_of(' ');
    return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

}  // namespace velkaspor
