/*
 * Runs the curve setup dialog, which edits the colours and line types of the eight plot curves.
 * RUN_CURVE_SETUP copies the settings' colours into CURVE_SETUP_STATE and shows the modal dialog;
 * only on OK are the edited colours, checked line types and print flags copied back into SETTINGS,
 * so Cancel leaves the settings as they were. CURVE_SETUP handles the dialog's events: it sets the
 * radio buttons at initialisation and sends each colour button to GET_COLOR, which asks
 * CHOOSE_COLOUR for a colour and repaints that curve's swatch through SET_COLOR. Nothing happens
 * while a run is active.
 */
#include "graphics/curve_setup.h"

#include <algorithm>

#include <QColor>
#include <QColorDialog>

#include "engine/ui_services.h"
#include "platform/timers.h"
#include "platform/widgets.h"
#include "shell/hooks.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

CurveSetupState CURVE_SETUP_STATE;

namespace {

constexpr int DIALOG = 183, OK = 1;
// Colour buttons run from FIRST_BUTTON and swatches from FIRST_SWATCH, one per curve in order, so
// curve 3 has button 1522 and swatch 1530.
constexpr int FIRST_BUTTON = 1520, FIRST_SWATCH = 1528, BW_CHECK = 1568, LINE_TYPES_CHECK = 1569;
constexpr int CURVES = 8, LINE_TYPES = 4;
constexpr int WHITE = 0xFFFFFF;

// Radio button of line type T (1 to 4) of curve I (1 to 8).
int radio(int i, int t) { return 1531 + 4 * i + t; }

// Colours are held as red + 256 * green + 65536 * blue, so 0x0000FF is pure red; colour_value is
// the inverse.
QColor qcolour(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int colour_value(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

bool qt_colour_dialog(QWidget* owner, int& colour, std::array<int, 16>& custom) {
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, qcolour(custom[static_cast<size_t>(i)]));
    const QColor chosen = QColorDialog::getColor(qcolour(colour), owner);
    if (!chosen.isValid()) return false;
    for (int i = 0; i < 16; ++i) custom[static_cast<size_t>(i)] = colour_value(QColorDialog::customColor(i));
    colour = colour_value(chosen);
    return true;
}

}  // namespace

// A variable, so assigning another ColourChooser replaces the Qt dialog; a false return means
// nothing was chosen and the colour is left as it was.
ColourChooser CHOOSE_COLOUR = qt_colour_dialog;

void RUN_CURVE_SETUP() {
    if (RUN_ACTIVE) return;
    Settings& s = SETTINGS;
    CurveSetupState& c = CURVE_SETUP_STATE;
    // Elements are copied from index 1 on, since curves are numbered from 1.
    std::copy(s.CURVE_COLOURS.begin() + 1, s.CURVE_COLOURS.end(), c.SETUP_COLOURS.begin() + 1);
    Dialog& d = DLG(DIALOG);
    if (d.run_modal(WINDOW_STATE.MAIN_WINDOW) != OK) return;
    std::copy(c.SETUP_COLOURS.begin() + 1, c.SETUP_COLOURS.end(), s.CURVE_COLOURS.begin() + 1);
    for (int i = 1; i <= CURVES; ++i) {
        // A row without a set button (a type the settings file gave out of
        // range) keeps its type.
        for (int t = 1; t <= LINE_TYPES; ++t)
            if (d.get_flag(radio(i, t)).value_or(false)) {
                s.CURVE_LINE_TYPES[static_cast<size_t>(i)] = t;
                break;
            }
    }
    s.CURVE_BW_PRINT = d.get_flag(BW_CHECK).value_or(false);
    s.CURVE_SHOW_LINE_TYPES = d.get_flag(LINE_TYPES_CHECK).value_or(false);
    start_timer(TIMER_IDS.GRAPH_TIMER, 10, [] { HOOKS.TIMERPROCG(); });
}

void CURVE_SETUP(Dialog& DLG, int ID, Event KIND) {
    if (RUN_ACTIVE) return;
    if (ID == DIALOG) {
        if (KIND != Event::Initialise) return;
        for (int i = 1; i <= CURVES; ++i) {
            const int type = SETTINGS.CURVE_LINE_TYPES[static_cast<size_t>(i)];
            // radio(i, t) is 1531 + 4i + t: curve 1 type 1 is 1536, curve 8 type 4 is 1567, just
            // below BW_CHECK; a stored type outside 1 to 4 sets no button of its row.
            for (int t = 1; t <= LINE_TYPES; ++t) DLG.set_flag(radio(i, t), t == type);
        }
        // The swatches are painted once the dialog is on the screen.
        start_timer(TIMER_IDS.C, 100, [] { PAINT_SETUP(velkaspor::DLG(DIALOG)); });
        return;
    }
    // Buttons 1520 to 1527 become curves 1 to 8; any other control is ignored.
    const int i = ID - FIRST_BUTTON + 1;
    if (i < 1 || i > CURVES) return;
    GET_COLOR(DLG, ID, CURVE_SETUP_STATE.SETUP_COLOURS[static_cast<size_t>(i)], FIRST_SWATCH + i - 1);
}

bool GET_COLOR(Dialog& DLG, int, int& COLOUR, int SWATCH) {
    std::array<int, 16>& custom = CURVE_SETUP_STATE.CUSTOM_COLOURS;
    if (!CHOOSE_COLOUR(DLG.window(), COLOUR, custom)) return false;
    // Custom colour 1 stays the free one: a colour the user put there moves
    // down with the others, the oldest dropping out.
    if (custom[0] != WHITE) {
        // Moves each custom colour up one slot, custom[0] into custom[1], and drops custom[15].
        std::copy_backward(custom.begin(), custom.end() - 1, custom.end());
        custom[0] = WHITE;
    }
    SET_COLOR(DLG, COLOUR, SWATCH);
    return true;
}

void PAINT_SETUP(Dialog& DLG) {
    for (int i = 1; i <= CURVES; ++i)
        SET_COLOR(DLG, CURVE_SETUP_STATE.SETUP_COLOURS[static_cast<size_t>(i)], FIRST_SWATCH + i - 1);
}

void SET_COLOR(Dialog& DLG, int COLOUR, int SWATCH) {
    auto* pane = dynamic_cast<DrawingPane*>(DLG.control(SWATCH));
    if (pane == nullptr) return;
    pane->image().fill(qcolour(COLOUR));
    pane->update();
}

}  // namespace velkaspor
