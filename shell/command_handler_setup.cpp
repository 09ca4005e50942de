// Fonts and margins: the page set-up dialog 136 and the redraw of the shown
// page in the new fonts.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "casedata/fixed_text.h"
#include "platform/timers.h"
#include "shell/command_handler.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int PAGE_SETUP = 136;
constexpr int MARGIN_FIELDS[4] = {1030, 1032, 1031, 1033};  // left, right, top, bottom

// A point size as typed: a number (its first item), not a logical value; a
// size of 0 or less would make no font.
bool size_accepted(const std::string& text) {
    const std::string t = rtrim(text);
    const size_t start = t.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(t[start])));
    if (first == 'T' || first == 'F') return false;
    const std::string item = t.substr(start, t.find_first_of(" ,", start) - start);
    char* end = nullptr;
    const double v = std::strtod(item.c_str(), &end);
    return end != item.c_str() && *end == '\0' && v > 0;
}

// Takes one font's name and size from its boxes; false when the size is refused.
bool take_font(const Dialog& d, int name_box, int size_box, FontChoice& font) {
    font.name = cut(d.get_text(name_box).value_or(font.name), 32);
    const std::string size = d.get_text(size_box).value_or("");
    if (!size_accepted(size)) return false;
    font.size = cut(rtrim(size).substr(rtrim(size).find_first_not_of(' ')), 6);
    return true;
}

// A margin as a user types it: "2", "2.5", "1.25" (no bare trailing point).
std::string margin_text(float cm) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(cm));
    std::string t = buffer;
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t == "-0" ? "0" : t;
}

void redraw_in_new_fonts() {
    if (page_in_front(TAB_GRAPHICS_OUTPUT)) {
        start_timer(TIMER_IDS.GRAPH_TIMER, 100, [] { HOOKS.TIMERPROCG(); });
    } else if (page_in_front(TAB_GRAPHICS_SETUP)) {
        start_timer(TIMER_IDS.P, 100, [] { HOOKS.TIMERPROCP(); });
    } else if (page_in_front(TAB_EXCHANGE)) {
        start_timer(TIMER_IDS.E, 10, [] { HOOKS.TIMERPROCE(); });
    } else if (page_in_front(TAB_REFRESHABLES)) {
        start_timer(TIMER_IDS.R, 100, [] { HOOKS.TIMERPROCR(); });
    } else if (page_in_front(TAB_REACTIONS)) {
        start_timer(TIMER_IDS.F, 100, [] { HOOKS.TIMERPROCF(); });
    } else if (page_in_front(TAB_TABULAR)) {
        start_timer(TIMER_IDS.A, 100, [] { HOOKS.TIMERPROCA(); });
    } else if (page_in_front(TAB_TEXT_OUTPUT) && !is_blank(PATHS.SHOWN_RESULT_FILE)) {
        SHOW_RESULT(PATHS.SHOWN_RESULT_FILE, RESULT_VIEW.SHOWN_RESULT_CAPTION, false, false);
    }
    // The report font of the text viewer follows in any case.
    SCROLL_RESULT(DLG(TEXT_OUTPUT_PAGE), REPORT_SCROLL_BAR, Event::Initialise);
    TIMERPROCO();
}

}  // namespace

bool FONTS_AND_MARGINS() {
    Dialog& d = DLG(PAGE_SETUP);
    PrintFonts& fonts = SETTINGS.PRINT_FONTS;
    for (;;) {
        // The font boxes are filled from the stored fonts when the dialog starts.
        for (int i = 0; i < 4; ++i)
            d.set_text(MARGIN_FIELDS[i], margin_text(SETTINGS.PAGE_MARGINS[static_cast<size_t>(i)]));
        if (d.run_modal(WINDOW_STATE.MAIN_WINDOW) != 1) return true;
        for (int i = 0; i < 4; ++i)
            if (auto v = DLGGETREAL(d, MARGIN_FIELDS[i])) SETTINGS.PAGE_MARGINS[static_cast<size_t>(i)] = *v;
        bool all = take_font(d, 1036, 1037, fonts.report);
        all &= take_font(d, 1038, 1039, fonts.graphics);
        all &= take_font(d, 1040, 1041, fonts.formula);
        if (all) break;
        WARN("Illegal fontsize");
    }
    redraw_in_new_fonts();
    return true;
}

}  // namespace velkaspor
