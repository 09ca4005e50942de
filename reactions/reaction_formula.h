// Reactions typeset as chemical equations in the formula pane of the
// Reaction System page: element counts as subscripts, ionic charges
// raised, stoichiometric factors at full size and "=" drawn as an arrow.
// Every length follows from the formula font size S (used as a pixel
// count too); a row is 2*S high.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/dialog.h"
#include "platform/draw_device.h"

namespace velkaspor {

struct ReactionFormulaState {
    int FORMULA_PANE_WINDOW = 0;   // the pane's control id once DRAWREACTIONS ran, 0 before
    int FORMULA_LINES = 0;         // formula rows that fit in the pane
    int FORMULA_COUNT = 0;         // the reaction count last given to DRAWREACTIONS
    int MARKED_FORMULA_WIDTH = 0;  // pixel width of the marked reaction as last drawn, 0 when disabled
    int FORMULA_FONT_SIZE = 12;    // S
    // Big (bold, S points), small bold and small italic ((3*S) div 4 points).
    std::array<std::optional<FontSpec>, 3> FORMULA_FONTS{};
};
extern ReactionFormulaState REACTION_FORMULA;

// Makes the three formula fonts of size S on DC.
void make_formula_fonts(DrawDevice& dc, int S);
// Draws the reaction TEXT with its top-left corner at (X, Y) in the formula
// fonts; X and Y return where the last drawing step ended. A subscript or
// charge still pending after the last character is not drawn, so callers
// keep the terminating ";".
void PLOTFORMULA(DrawDevice& dc, int& X, int& Y, std::string_view TEXT);
// Draws the reactions of the slot list into the rectangle, one a row, from
// list position FIRST on (non-blank slots counted from 1), marking
// MARKED_REACTION.
void plot_reactions(DrawDevice& dc, int left, int top, int right, int bottom, int first);

// Prepares pane PANE of the page for N reactions (fonts, rows, scroll bar)
// and draws it; with N = 0 the pane is only cleared.
void DRAWREACTIONS(Dialog& DLG, int PANE, int N);
// Draws the pane from the scroll bar's position (its callback).
void PLOTREACTIONS(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
