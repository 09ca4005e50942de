// Fonts on a drawing device and text placed at a point: fonts by face,
// size in points and a one-word style (first letter: N normal, I italic,
// B bold, anything else bold italic), a default font with sizes relative to
// it (which also gives the line spacing of printing), the font families of
// the page set-up dialog, and text centred, turned, left- or right-aligned.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/draw_device.h"

namespace velkaspor {

struct FontState {
    std::string DEFAULT_FONT_NAME = "Arial";  // at most 32 characters
    float DEFAULT_FONT_SIZE = 10.0f;          // points
    std::optional<FontSpec> CURRENT_FONT;     // made by SELECTFONT / SELECTRELATIVEFONT
    int FONT_LINE_HEIGHT = 0;                 // device units
    std::vector<std::string> FONT_NAMES;      // families for the page set-up dialog
    int FONT_COUNT = 0;
};
extern FontState FONT_STATE;

// Weight and italic of a style word's first letter, taken as written.
void style_of(std::string_view style, int& weight, bool& italic);

// Makes FONT (height = POINTS x the device's vertical dpi / 72, rounded) and
// selects it.
void SETFONT(DrawDevice& dc, std::optional<FontSpec>& FONT, int POINTS, std::string_view NAME,
             std::string_view STYLE);
// Selects the default font at SIZE points (stored as the default size),
// the style's letter in upper case, turned by ANGLE degrees.
void SELECTFONT(DrawDevice& dc, float SIZE, std::string_view STYLE, int ANGLE);
// As SELECTFONT at DEFAULT_FONT_SIZE + DSIZE; the default size stays.
void SELECTRELATIVEFONT(DrawDevice& dc, float DSIZE, std::string_view STYLE, int ANGLE);
// Sets the default face and size (a size text that is no number above 0
// gives 10) and selects it, normal, upright.
void SETDEFAULTFONT(DrawDevice& dc, std::string_view NAME, std::string_view SIZE_TEXT);

// Initialise callback of the page set-up dialog 136: fills the font boxes.
void SETUPFONTS(Dialog& DLG, int ID, Event KIND);
// Fills FONT_NAMES from a list of families (at most 100; further ones
// replace the last entry).
void collect_font_names(const std::vector<std::string>& families);

// Text placement; X and Y in device units, in and out.
void PRINT_C(DrawDevice& dc, int& X, int& Y, std::string_view TEXT);
void PRINT_VERTICAL(DrawDevice& dc, int& X, int& Y, std::string_view TEXT);
void PRINT_LEFT(DrawDevice& dc, int& X, int& Y, std::string_view TEXT);
void PRINT_RIGHT(DrawDevice& dc, int& X, int& Y, std::string_view TEXT);

}  // namespace velkaspor
