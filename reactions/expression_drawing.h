// Typesetting of one mathematical expression (a refreshable parameter, an
// exchange equation, a plot expression) in a formula pane: built-up
// fractions, raised exponents, radical signs, middle dots for products,
// powers of ten for decimal exponents, species with subscript digits and
// raised charges. Every length follows from the formula font size S.
//
// Size levels: -1 (big parentheses, 2*S points), 0 and 1 (S), 2 (S-2),
// 3 and 4 (S-4).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/draw_device.h"
#include "reactions/expression_tree.h"

namespace velkaspor {

class ExpressionTrace;

// Scroll bar of the expression panes; one step moves the formula 10 pixels.
inline constexpr int EXPRESSION_SCROLL = 1211;
inline constexpr int EXPRESSION_PANE = 1016;

struct ExpressionDrawingState {
    std::array<std::optional<FontSpec>, 5> EXPRESSION_FONTS{};  // levels -1..3 at level + 1
    std::array<int, 5> LEVEL_HEIGHTS{};                         // H(-1)..H(3), pixels
    DrawDevice* EXPRESSION_DC = nullptr;  // where the items go (pane, metafile)
    int EXPRESSION_TOP = 0;               // smallest y an item was drawn at in this pass
    int EXPRESSION_WIDTH = 0;             // width of the expression as last drawn
    ExpressionTrace* TRACE = nullptr;     // the debug trace of this drawing, if any
    bool TRACE_CALLS = false;             // DRAWITEM calls are traced (final pass)
};
extern ExpressionDrawingState EXPRESSION_DRAWING;

// The formula font size S in points from the settings (12 when the size
// text is no positive number, so no length collapses to nothing).
int formula_font_size();

// Makes the level fonts of size S on DC and measures LEVEL_HEIGHTS.
void make_expression_fonts(DrawDevice& dc, int S);
// H(level); level 4 is drawn with the level-3 font.
int level_height(int level);

// Extent of an item: a node's record, zeros for blank text, otherwise the
// trimmed text measured in the level-0 font.
ItemDimensions DIM_ITEM(std::string_view text);
// Gives every node of the tree under TEXT its levels and dimension records.
void POSITIONEXPRESSION(std::string_view text);
// Draws item TEXT at level LEVEL with its reference line at Y from X on the
// EXPRESSION_DC; XEND returns the x after it.
void DRAWITEM(std::string_view TEXT, int X, int Y, int& XEND, int LEVEL);

// What a drawing into a rectangle leaves: the width of the formula and
// where it was put.
struct ExpressionPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
};

// The drawing routine of the panes: analyses EXPRESSION, lays it out for
// size S, and draws it into the rectangle of DC, shifted left by
// 10 * SCROLL pixels; moves it down until it clears the top margin. The
// final pass is repeated at the x that FINAL_SCROLL (given the width) asks
// for. A blank expression only whitens the rectangle.
ExpressionPlacement draw_expression(DrawDevice& dc, int left, int top, int right, int bottom, int S,
                                    int scroll, std::string_view expression,
                                    const std::function<int(int width)>& final_scroll = nullptr);

// Typesets EXPRESSION into pane PANE of page DLG, with its scroll bar and,
// in debug mode, the trace file "Velkaspor.exp" in the current folder.
void DRAWEXPRESSION(Dialog& DLG, int PANE, const std::string& EXPRESSION);
// Callback of the scroll bar: draws the last expression again.
void SCROLL_EXPRESSION(Dialog& DLG, int ID, Event KIND);

}  // namespace velkaspor
