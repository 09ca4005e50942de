/*
 * Builds fonts from a face, a size in points and a style word's first letter, selects them on a
 * drawing device, and places trimmed text around a point. The default face and size live in
 * FONT_STATE. SETDEFAULTFONT sets both and then calls SELECTFONT, which stores the size that
 * SELECTRELATIVEFONT offsets from; both record CURRENT_FONT and a line height. SETFONT hands its
 * font back to the caller instead. SETUPFONTS refills FONT_NAMES before listing the faces, sorted,
 * in the page set-up dialog.
 */
#include "shell/fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "casedata/edit_format.h"
#include "platform/font_faces.h"
#include "shell/shell_state.h"

namespace velkaspor {

FontState FONT_STATE;

namespace {
// Cuts to the first 32 characters before trimming, so a longer name loses its tail.
std::string face_of(std::string_view name) { return rtrimmed(name.substr(0, std::min<size_t>(name.size(), 32))); }

void select_default(DrawDevice& dc, float size, std::string_view style, int angle) {
    // Only the first letter counts, upper-cased, so "bold" and "Bold" both give B.
    std::string upper(style.substr(0, 1));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    FontSpec f;
    style_of(upper, f.weight, f.italic);
    const double D = dc.dpi_y();
    // Line spacing is 1.2 times the point height: at 96 dpi, 10 points gives trunc(16) = 16, while
    // the height below is -trunc(13.33) = -13.
    FONT_STATE.FONT_LINE_HEIGHT = static_cast<int>(std::trunc(D * size / 60.0));
    f.height = -static_cast<int>(std::trunc(D * size / 72.0));
    // The angle is in tenths of a degree: 90 gives 900.
    f.angle_tenths = 10 * angle;
    f.face = FONT_STATE.DEFAULT_FONT_NAME;
    FONT_STATE.CURRENT_FONT = f;
    dc.set_font(f);
}
}  // namespace

void style_of(std::string_view style, int& weight, bool& italic) {
    char c = style.empty() ? ' ' : style[0];
    weight = (c == 'N' || c == 'I') ? 400 : 700;
    italic = !(c == 'N' || c == 'B');
}

void SETFONT(DrawDevice& dc, std::optional<FontSpec>& FONT, int POINTS, std::string_view NAME,
             std::string_view STYLE) {
    FontSpec f;
    style_of(STYLE, f.weight, f.italic);
    // This rounds where select_default truncates: 10 points at 96 dpi gives -13, and 11 points
    // gives lround(14.67) = 15, so -15.
    f.height = -static_cast<int>(std::lround(static_cast<double>(POINTS) * dc.dpi_y() / 72.0));
    f.face = face_of(NAME);
    FONT = f;
    dc.set_font(f);
}

void SELECTFONT(DrawDevice& dc, float SIZE, std::string_view STYLE, int ANGLE) {
    // Stored first, so later relative sizes count from this one.
    FONT_STATE.DEFAULT_FONT_SIZE = SIZE;
    select_default(dc, SIZE, STYLE, ANGLE);
}

void SELECTRELATIVEFONT(DrawDevice& dc, float DSIZE, std::string_view STYLE, int ANGLE) {
    // With a default of 10, a DSIZE of -2 selects 8 points.
    select_default(dc, FONT_STATE.DEFAULT_FONT_SIZE + DSIZE, STYLE, ANGLE);
}

void SETDEFAULTFONT(DrawDevice& dc, std::string_view NAME, std::string_view SIZE_TEXT) {
    FONT_STATE.DEFAULT_FONT_NAME = face_of(NAME);
    // At most six characters are read: "10.5" gives 10.5, while "0" or "abc" falls back to 10.
    auto size = edit::read_real(SIZE_TEXT.substr(0, std::min<size_t>(SIZE_TEXT.size(), 6)));
    FONT_STATE.DEFAULT_FONT_SIZE = size && *size > 0 ? static_cast<float>(*size) : 10.0f;
    FONT_STATE.CURRENT_FONT.reset();
    SELECTFONT(dc, FONT_STATE.DEFAULT_FONT_SIZE, "Normal", 0);
}

void collect_font_names(const std::vector<std::string>& families) {
    FONT_STATE.FONT_NAMES.clear();
    for (const std::string& family : families) {
        // Cut at the first NUL; without one, the whole name is kept.
        std::string name = face_of(family.substr(0, family.find('\0')));
        // After 100 entries, each further family overwrites the 100th, so it ends up holding the
        // last one.
        if (FONT_STATE.FONT_NAMES.size() < 100) FONT_STATE.FONT_NAMES.push_back(name);
        else FONT_STATE.FONT_NAMES.back() = name;
    }
    FONT_STATE.FONT_COUNT = static_cast<int>(FONT_STATE.FONT_NAMES.size());
}

void SETUPFONTS(Dialog& D, int, Event KIND) {
    if (KIND != Event::Initialise) return;
    collect_font_names(scalable_families());
    std::vector<std::string> names = FONT_STATE.FONT_NAMES;
    std::sort(names.begin(), names.end());  // by character codes
    const PrintFonts& pf = SETTINGS.PRINT_FONTS;
    // A stored face this machine lacks is shown as the installed face that
    // stands for it, the one text is drawn in.
    auto shown = [](const std::string& face) { return resolve_face(rtrimmed(face)).toStdString(); };
    // This is the 1-based place of the report face in the sorted list; it stays 1 when the face is
    // missing.
    int report_at = 1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == shown(pf.report.name)) report_at = static_cast<int>(i) + 1;
    for (int box : {1036, 1038, 1040}) {
        D.set_int(box, 0, Index::Count);
        for (const std::string& n : names) D.set_text(box, n, Index::AddEntry);
        D.set_int(box, report_at);
    }
    static const char* sizes[] = {" 6", " 7", " 8", " 9", "10", "11", "12", "14", "16", "18", "20", "24"};
    for (int box : {1037, 1039, 1041}) {
        D.set_int(box, 0, Index::Count);
        for (const char* s : sizes) D.set_text(box, s, Index::AddEntry);
        // Entry 5 of the size list is "10".
        D.set_int(box, 5);
    }
    // The stored texts are set after the default selections, so they win.
    D.set_text(1037, rtrimmed(pf.report.size));
    D.set_text(1036, shown(pf.report.name));
    D.set_text(1039, rtrimmed(pf.graphics.size));
    D.set_text(1038, shown(pf.graphics.name));
    D.set_text(1041, rtrimmed(pf.formula.size));
    D.set_text(1040, shown(pf.formula.name));
}

void PRINT_C(DrawDevice& dc, int& X, int& Y, std::string_view TEXT) {
    std::string t = rtrimmed(TEXT);
    TextSize s = dc.text_extent(t);
    // X and Y come back as the top-left corner of the drawn text: a 40×16 text at (100,50) is
    // drawn at (80,42).
    X -= s.width / 2;
    Y -= s.height / 2;
    dc.text_out(X, Y, t);
}

void PRINT_VERTICAL(DrawDevice& dc, int& X, int& Y, std::string_view TEXT) {
    std::string t = rtrimmed(TEXT);
    TextSize s = dc.text_extent(t);
    // Height and width swap roles here, so X moves back by half the height and Y moves down by
    // half the width.
    X -= s.height / 2;
    Y += s.width / 2;
    dc.text_out(X, Y, t);
}

void PRINT_LEFT(DrawDevice& dc, int& X, int& Y, std::string_view TEXT) {
    std::string t = rtrimmed(TEXT);
    dc.text_out(X, Y, t);
    // X moves past the text, so the next call continues the line.
    X += dc.text_extent(t).width;
}

void PRINT_RIGHT(DrawDevice& dc, int& X, int& Y, std::string_view TEXT) {
    std::string t = rtrimmed(TEXT);
    // X ends at the text's left edge, so repeated calls build the line leftward.
    X -= dc.text_extent(t).width;
    dc.text_out(X, Y, t);
}

}  // namespace velkaspor
