// The plot commands as the user builds them: the Graphic Details dialog
// (dialog 144, one drop-down list per name, the option checks, the comment
// and "Plots pr: page") and the plot-command buttons and the "Max plotsteps"
// field of the Graphics Setup page (dialog 143).
#pragma once

#include <optional>
#include <string>

#include "casemodel/case_model_services.h"
#include "platform/dialog.h"

namespace velkaspor {

// What the dialog works on while it runs.
struct GraphicDetailsState {
    PlotItems PLOT_NAMES{};     // x name (0) and y names 1 to 8 of the command in the dialog
    bool NEW_PLOT_MODE = false; // the dialog runs for "New plot" ("Plot all" shown)
    std::optional<std::string> KEPT_COMMENT;  // comment as typed, shown again after a refusal
};
extern GraphicDetailsState GRAPHIC_DETAILS_STATE;

// One callback for the page's plot buttons (30023 Edit plot, 1043 New plot,
// 1044 Delete plot, 1045 Delete all), its field 1325 and spin 1221, the main
// window's command 30023 and Colours button 1537, and every control of
// dialog 144.
void GRAPHIC_DETAILS(Dialog& DLG, int ID, Event KIND);

// Fills the nine name lists of DLG (X 1196, Y1 to Y8 1197-1204) with the
// plot expressions and data-file columns of the case, each name offered
// once; blank names are completed in place. NY: the number of y names.
void FILL_PLOTARG(Dialog& DLG, PlotItems& NAMES, int& NY);

}  // namespace velkaspor
