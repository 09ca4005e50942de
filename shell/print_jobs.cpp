/*
 * Prints through the single PRINT_JOB. STARTPRINT opens a printer device and works out the scale
 * and margins, TAB_STOP places four aligned columns, and LINE_OUT and PRINT_TXT write a line at
 * PRINT_LINE_Y into them. CHECKPAGE moves to the next line and starts a new page at the bottom
 * margin. END_DOCUMENT finishes and releases the device, while STOPPRINT only releases it; both,
 * like NEW_PAGE, clear FONT_STATE.CURRENT_FONT. PRINTFILE combines these to print a text file with
 * a header on every page, obeying form feeds and expanding tabs.
 */
#include "shell/print_jobs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casemodel/case_file.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

PrintJob PRINT_JOB;

namespace {

constexpr char FORM_FEED = '\f';
constexpr int TAB_WIDTH = 8;

// Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
int trunc_int(double v) {
    return static_cast<int>(std::trunc(v));
}

// A title may hold a line break (a long caption): one line on paper.
std::string one_line(std::string_view text) {
    // Trailing blanks are cut, CR and LF become blanks and runs of blanks collapse to one: "A\r\n
    // B" becomes "A B".
    std::string t = rtrim(text);
    std::replace_if(
        t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::string out;
    for (char c : t)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// Tabs to blanks at every eighth column: a printer font has no glyph for a
// tab, and the columns of a report line up as on the screen.
std::string expand_tabs(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == '\t')
            out.append(static_cast<size_t>(TAB_WIDTH - static_cast<int>(out.size()) % TAB_WIDTH),
                       ' ');
        else
            out += c;
    }
    return out;
}

std::vector<std::string> split_at_form_feeds(const std::string& line) {
    // Starts with one piece, so a line without a form feed gives one piece and k form feeds give
    // k+1, some of them empty.
    std::vector<std::string> pieces(1);
    for (char c : line) {
        if (c == FORM_FEED)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

int stop_position(float p, int from) {
    // P is in centimetres and PRINT_SCALE in dots per centimetre: at 300 dpi, P 3.4 from 236 gives
    // 236 + 401.6, truncated to 637.
    return trunc_int(from + static_cast<double>(p) * PRINT_JOB.PRINT_SCALE);
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// TITLE cut in its middle ("start...end") so that it ends before X: a long
// path would otherwise run into the page number.
std::string fitted_title(DrawDevice& dc, const std::string& title, int x) {
    // The room runs from column 0 to X less the width of "MM" as a gap; each try keeps one
    // character fewer, half from the start and the rest from the end, so keeping 5 of "abcdefgh"
    // gives "ab...fgh"; if not even "...h" fits, the title is empty.
    const int room = x - PRINT_JOB.TAB_STOPS[0].x - dc.text_extent("MM").width;
    if (dc.text_extent(title).width <= room) return title;
    for (size_t keep = title.size(); keep > 0; --keep) {
        const size_t head = keep / 2, tail = keep - head;
        std::string cut = title.substr(0, head) + "..." + title.substr(title.size() - tail);
        if (dc.text_extent(cut).width <= room) return cut;
    }
    return {};
}

// The header of a page: the title at the left margin, the page number
// right-aligned at the right margin, then one blank line.
void page_header(DrawDevice& dc, const std::string& title, int page) {
    PRINT_JOB.PRINT_LINE_Y = PRINT_JOB.TOP;
    const std::string number = "page " + std::to_string(page);
    // number_left only limits the title; the number itself goes in column 3 and is placed by that
    // column's alignment.
    const int number_left = PRINT_JOB.TAB_STOPS[3].x - dc.text_extent(number).width;
    LINE_OUT(dc, fitted_title(dc, title, number_left), " ", " ", number);
    // The header line is at TOP and the next text at TOP plus two line heights, leaving one blank
    // line.
    PRINT_JOB.PRINT_LINE_Y += 2 * FONT_STATE.FONT_LINE_HEIGHT;
}

}  // namespace

std::string print_setup_error_text(int code) {
    return "Print setup error #" + std::to_string(code);
}

bool STARTPRINT(QWidget* OWNER, const std::string& NAME, const std::string& PDF_FILE) {
    STOPPRINT();
    int code = 0;
    PRINT_JOB.DC = printer_device(OWNER, NAME, PDF_FILE, &code);
    if (PRINT_JOB.DC == nullptr) {
        if (code != 0) {
            // With no device and a code of 0 nothing is reported; only false is returned.
            STATUS(print_setup_error_text(code));
            WARN("Nothing printed - missing printer?");
        }
        return false;
    }
    DrawDevice& dc = *PRINT_JOB.DC;
    PrintJob& J = PRINT_JOB;
    // Dots per centimetre: 600 dpi gives 236.22. Left and top margins are truncated; right and
    // bottom are rounded and measured from the far edge, so a 2 cm right margin on a 4960-dot page
    // gives RIGHT 4488.
    J.PRINT_SCALE = static_cast<float>(dc.dpi_x()) / 2.54f;
    J.WIDTH = dc.width();
    J.HEIGHT = dc.height();
    const auto& m = SETTINGS.PAGE_MARGINS;  // left, right, top, bottom in cm
    J.LEFT = trunc_int(m[0] * J.PRINT_SCALE);
    J.RIGHT = J.WIDTH - static_cast<int>(std::lround(m[1] * J.PRINT_SCALE));
    J.TOP = trunc_int(m[2] * J.PRINT_SCALE);
    J.BOTTOM = J.HEIGHT - static_cast<int>(std::lround(m[3] * J.PRINT_SCALE));
    // 0.0254 cm of dots, so the pen width is dpi/100: 6 dots at 600 dpi.
    dc.set_pen(0, trunc_int(J.PRINT_SCALE * 0.0254), LineType::Full);
    FONT_STATE.CURRENT_FONT.reset();
    return true;
}

void STARTDOCUMENT(DrawDevice& DC) {
    DC.set_text_colour(0);
    DC.no_brush();
}

void NEW_PAGE(DrawDevice& DC) {
    FONT_STATE.CURRENT_FONT.reset();
    DC.new_page();
}

bool END_DOCUMENT() {
    FONT_STATE.CURRENT_FONT.reset();
    // The device is released whether finish succeeds or not; false also when no job is open.
    if (PRINT_JOB.DC == nullptr) return false;
    const bool ok = PRINT_JOB.DC->finish();
    PRINT_JOB.DC.reset();
    return ok;
}

void STOPPRINT() {
    FONT_STATE.CURRENT_FONT.reset();
    PRINT_JOB.DC.reset();
}

DrawDevice* STARTPRINT_DC(float& SCALE, int& WIDTH, int& HEIGHT, bool& CANCELLED,
                          const std::string& NAME, const std::string& PDF_FILE) {
    // The main window is the owner; when no device opens, CANCELLED is set and SCALE, WIDTH and
    // HEIGHT are left unchanged.
    CANCELLED = !STARTPRINT(WINDOW_STATE.MAIN_WINDOW, NAME, PDF_FILE);
    if (CANCELLED) return nullptr;
    STARTDOCUMENT(*PRINT_JOB.DC);
    SCALE = PRINT_JOB.PRINT_SCALE;
    WIDTH = PRINT_JOB.WIDTH;
    HEIGHT = PRINT_JOB.HEIGHT;
    return PRINT_JOB.DC.get();
}

void TAB_STOP(DrawDevice&, float P1, char A1, float P2, char A2, float P3, char A3, float P4,
              char A4) {
    PrintJob& J = PRINT_JOB;
    // Stop 0 is always measured from LEFT; stop 1 from LEFT when positive, otherwise from the
    // middle; stops 2 and 3 from LEFT when positive, otherwise from RIGHT, so 0 puts them on the
    // right margin. Alignment letters are upper-cased, so 'r' acts as 'R'.
    J.TAB_STOPS[0] = {stop_position(P1, J.LEFT), upper(A1)};
    J.TAB_STOPS[1] = {
        P2 > 0 ? stop_position(P2, J.LEFT) : stop_position(P2, (J.LEFT + J.RIGHT) / 2), upper(A2)};
    J.TAB_STOPS[2] = {stop_position(P3, P3 > 0 ? J.LEFT : J.RIGHT), upper(A3)};
    J.TAB_STOPS[3] = {stop_position(P4, P4 > 0 ? J.LEFT : J.RIGHT), upper(A4)};
}

void CHECKPAGE(DrawDevice& DEVICE, int& Y, float DSIZE, std::string_view STYLE) {
    // The page is full when one more line would pass BOTTOM: with BOTTOM 6500 and line height 100,
    // Y goes from 6350 to 6450 and 6550 > 6500 starts a page, reselects the font and sets Y to
    // TOP.
    Y += FONT_STATE.FONT_LINE_HEIGHT;
    if (Y + FONT_STATE.FONT_LINE_HEIGHT <= PRINT_JOB.BOTTOM) return;
    NEW_PAGE(DEVICE);
    SELECTRELATIVEFONT(DEVICE, DSIZE, STYLE, 0);
    Y = PRINT_JOB.TOP;
}

void LINE_OUT(DrawDevice& DEVICE, std::string_view T1, std::string_view T2, std::string_view T3,
              std::string_view T4) {
    const std::string_view texts[4] = {T1, T2, T3, T4};
    for (size_t k = 0; k < 4; ++k)
        PRINT_TXT(DEVICE, PRINT_JOB.TAB_STOPS[k].x, PRINT_JOB.TAB_STOPS[k].align, texts[k]);
}

void PRINT_TXT(DrawDevice& DEVICE, int X, char ALIGN, std::string_view TEXT) {
    // Blank texts print nothing, so blank columns given to LINE_OUT are skipped.
    if (is_blank(TEXT)) return;
    const std::string text = rtrim(TEXT);
    const int y = PRINT_JOB.PRINT_LINE_Y;
    switch (ALIGN) {
        case 'L':
            DEVICE.text_out(X, y, text);
            return;
        case 'R': {
            // Right-aligned text also loses its leading blanks and ends at X, but never starts
            // left of LEFT; centred text never starts left of stop 0.
            const std::string t = trim(text);
            DEVICE.text_out(std::max(PRINT_JOB.LEFT, X - DEVICE.text_extent(t).width), y, t);
            return;
        }
        case 'C':
            DEVICE.text_out(
                std::max(PRINT_JOB.TAB_STOPS[0].x, X - DEVICE.text_extent(text).width / 2), y,
                text);
            return;
        default:
            // An unknown alignment letter is reported and the text printed left-aligned.
            WARN(std::string("Unknown kind of print \"") + ALIGN + "\"");
            DEVICE.text_out(X, y, text);
    }
}

std::string case_base_path() {
    const SplitPath& sp = CASE_FILE.SPLIT_PATH;
    // Drive, directory and name only, without the extension.
    return sp.DRIVE + sp.DIRECTORY + sp.NAME;
}

void PRINTFILE(Dialog& DLG, const std::string& TITLE, const std::string& FILE) {
    InputChannel in;
    if (is_blank(FILE) || in.open(FILE) != 0) {
        WARN("There is nothing to print");
        return;
    }
    const std::string title = one_line(TITLE);
    const SplitPath file = split_path(rtrim(FILE));
    // The PDF is named after the printed file with ".pdf" in place of its extension.
    if (!STARTPRINT(DLG.window(), title, file.DRIVE + file.DIRECTORY + file.NAME + ".pdf")) return;
    DrawDevice& dc = *PRINT_JOB.DC;
    const FontChoice& report = SETTINGS.PRINT_FONTS.report;
    SETDEFAULTFONT(dc, report.name, report.size);
    STARTDOCUMENT(dc);
    SELECTRELATIVEFONT(dc, 1.0f, "Normal", 0);
    SELECTRELATIVEFONT(dc, 0.0f, "Normal", 0);
    // Column 0 starts at LEFT and column 3 ends at RIGHT, right-aligned; page_header uses these
    // two.
    TAB_STOP(dc, 0.0f, 'L', 3.4f, 'R', 3.5f, 'L', 0.0f, 'R');
    PrintJob& J = PRINT_JOB;
    // Starting one line above TOP makes the first CHECKPAGE bring Y to TOP, and Y <= TOP then
    // prints the header of page 1; later pages reach TOP through CHECKPAGE and get their header
    // the same way.
    J.PRINT_LINE_Y = J.TOP - FONT_STATE.FONT_LINE_HEIGHT;
    int page = 0;
    bool page_has_lines = false;
    std::string line;
    while (in.read_line(line)) {
        // A form feed ends the page: the text before it goes on this page,
        // the text after it opens the next one.
        const std::vector<std::string> pieces = split_at_form_feeds(line);
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0 && page_has_lines) {
                // With Y at BOTTOM the next CHECKPAGE must start a page; page_has_lines keeps
                // repeated form feeds from producing blank pages.
                J.PRINT_LINE_Y = J.BOTTOM;  // the next line check begins a page
                page_has_lines = false;
            }
            // A line that starts with a form feed has nothing before it.
            if (i == 0 && pieces.size() > 1 && pieces[0].empty()) continue;
            CHECKPAGE(dc, J.PRINT_LINE_Y, 0.0f, "N");
            if (J.PRINT_LINE_Y <= J.TOP) page_header(dc, title, ++page);
            dc.text_out(J.LEFT, J.PRINT_LINE_Y, expand_tabs(rtrim(pieces[i])));
            page_has_lines = true;
        }
    }
    // END_DOCUMENT has already released the device; STOPPRINT clears the font state once more.
    if (!END_DOCUMENT()) WARN("Nothing printed");
    STOPPRINT();
}

}  // namespace velkaspor
