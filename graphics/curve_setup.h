// The Curve Setup dialog (dialog 183): the colour (a Windows colour value,
// red + 256 * green + 65536 * blue) and the line type (1 full, 2 dash,
// 3 dots, 4 dash dot) of each curve Y1 to Y8, and the "B/W print" and
// "Show linetypes" switches. The values live in SETTINGS.
#pragma once

#include <array>
#include <functional>

#include "platform/dialog.h"

class QWidget;

namespace velkaspor {

struct CurveSetupState {
    std::array<int, 9> SETUP_COLOURS{};    // 1 to 8: the colours while the dialog runs
    std::array<int, 16> CUSTOM_COLOURS{};  // the colour chooser's custom colours, newest first from 2
};
extern CurveSetupState CURVE_SETUP_STATE;

// Lets the user pick a colour: COLOUR in and out, CUSTOM the custom colours
// shown and as the user left them; false when cancelled. Tests replace it.
using ColourChooser = std::function<bool(QWidget* owner, int& colour, std::array<int, 16>& custom)>;
extern ColourChooser CHOOSE_COLOUR;

// Runs the dialog; OK takes its colours, line types and switches and
// redraws the graph.
void RUN_CURVE_SETUP();
// Callback of the dialog: its opening and the colour buttons 1520-1527.
void CURVE_SETUP(Dialog& DLG, int ID, Event KIND);
// Lets the user change COLOUR (button ID of DLG) and paints swatch SWATCH.
bool GET_COLOR(Dialog& DLG, int ID, int& COLOUR, int SWATCH);
// Paints the eight swatches of DLG from SETUP_COLOURS.
void PAINT_SETUP(Dialog& DLG);
// Fills swatch control SWATCH of DLG with COLOUR.
void SET_COLOR(Dialog& DLG, int COLOUR, int SWATCH);

}  // namespace velkaspor
