// The steps of the page refresh, one per page or group of controls, in the
// files of their kind: settings pages, list pages, the main window.
#pragma once

#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

// The page dialog of a section of the case.
inline Dialog& page_of(TabPosition section) { return DLG(PAGE_DIALOG_IDS[static_cast<size_t>(section)]); }

// What the temperature field shows when the case gives no temperature (the
// engine then works at 298.15 K); the field keeps 0 behind the text, so that
// leaving it untouched keeps the case without a temperature.
inline constexpr const char* NO_TEMPERATURE_TEXT = "298.15";

// Settings pages (page_refresh_settings.cpp).
void show_integration_page();
void show_irradiation_fields();
void show_output_control_fields();
void show_miscellaneous_fields();

// List pages (page_refresh_lists.cpp).
void show_concentrations();
void show_primary_yields();
void show_output_control_lists();
void show_miscellaneous_lists();
void show_exchange_equations();
void show_symbolic_constants();
void show_refreshables();
void show_identification();
void show_reactions();

}  // namespace velkaspor
