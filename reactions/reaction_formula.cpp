/*
 * Typesets reactions from the shared slot list as chemical equations in a drawing pane.
 * DRAWREACTIONS prepares the pane for a reaction count: it builds the fonts, works out how many
 * rows fit and sets the scroll bar range, then draws through PLOTREACTIONS. PLOTREACTIONS is also
 * the scroll bar's callback and redraws from the bar's position. plot_reactions walks the
 * non-blank slots from that position, prints each slot number and passes the formula part of the
 * line to PLOTFORMULA, where FormulaWriter reads it one character at a time. REACTION_FORMULA
 * carries the pane id, row count, fonts and marked width between these calls, so nothing is drawn
 * until DRAWREACTIONS has run.
 */
#include "reactions/reaction_formula.h"

#include <algorithm>
#include <string>
#include <vector>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/slot_lists.h"
#include "platform/widgets.h"
#include "reactions/expression_drawing.h"
#include "reactions/reaction_page_state.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/shell_state.h"

namespace velkaspor {

ReactionFormulaState REACTION_FORMULA;

namespace {

// All drawing reads its fonts and the size S from this shared state, so make_formula_fonts must
// have filled it first.
ReactionFormulaState& F = REACTION_FORMULA;
constexpr Colour WHITE = rgb(255, 255, 255);
// Indexes into FORMULA_FONTS, in the order make_formula_fonts fills them.
enum FormulaFont { BIG, SMALL_BOLD, SMALL_ITALIC };

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// "0" counts with the signs, so "[0]" opens a charge bracket just as "[+]" does, but it is drawn
// in small bold.
bool is_charge(char c) { return c == '+' || c == '-' || c == '0'; }

// While a font slot is still empty, the device keeps its current font.
void select(DrawDevice& dc, FormulaFont f) {
    if (const auto& font = F.FORMULA_FONTS[f]) dc.set_font(*font);
}

// The character machine of one reaction text. States: 1 ordinary text,
// 3 inside a charge bracket, 4 digits pending, 5 literal bracket text.
class FormulaWriter {
public:
    // xs_ is where a pending subscript or charge will start, xmax_ is the right end reached so
    // far, and y0_ stays at the starting Y for the whole text.
    FormulaWriter(DrawDevice& dc, int& X, int& Y, std::string_view text)
        : dc_(dc), X_(X), Y_(Y), text_(text), S_(F.FORMULA_FONT_SIZE), xs_(X), xmax_(X), y0_(Y) {}

    void run() {
        for (i_ = 0; i_ < text_.size(); ++i_) handle(text_[i_]);
    }

private:
    // One drawing step: TEXT with its top-left corner at (x, y).
    int draw(std::string_view text, int x, int y) {
        // X_ and Y_ are the caller's variables, so after each step they tell the caller where
        // drawing ended; PRINT_LEFT's advanced X_ becomes the next x.
        X_ = x;
        Y_ = y;
        PRINT_LEFT(dc_, X_, Y_, text);
        return X_;
    }

    void handle(char c) {
        switch (state_) {
        case 3: return in_charge(c);
        case 4: return digits_pending(c);
        case 5: return literal(c);
        default: return ordinary(c);
        }
    }

    // The charge and the subscript both start at xs_, stacked above and below the symbol, and the
    // next symbol begins after the wider of them. For S = 12, a "-" sits at Y_-8, any other charge
    // at y0_-7 and the subscript at y0_+7.
    void draw_pending() {
        if (!RUN_.empty()) {
            const bool sign = RUN_[0] == '+' || RUN_[0] == '-';
            select(dc_, sign ? BIG : SMALL_BOLD);
            const int y = RUN_[0] == '-' ? Y_ - 8 * S_ / 12 : y0_ - 7 * S_ / 12;
            xmax_ = std::max(xmax_, draw(RUN_, xs_ + 1, y));
        }
        if (!SUB_.empty()) {
            select(dc_, SMALL_BOLD);
            xmax_ = std::max(xmax_, draw(SUB_, xs_, y0_ + 7 * S_ / 12));
        }
        RUN_.clear();
        SUB_.clear();
        select(dc_, BIG);
        xs_ = xmax_ = std::max(xs_, xmax_);
    }

    void ordinary(char c) {
        // Flushing first puts a pending subscript or charge right after the symbol it belongs to.
        draw_pending();
        // Each species is read afresh: a lower-case name before it ("e" in
        // e[-]+H2O) must not keep its element counts from being subscripts.
        if (c == ' ' || c == '+' || c == '=') CAP_ = WORD_ = false;
        if (c == ' ' || c == ';') return;
        // In "Na2" the capital sets CAP_ and the "a" clears both flags, so the 2 becomes a
        // subscript. In "e2" the lone lower-case word sets WORD_, so the 2 is set at full size.
        if (is_digit(c)) {
            if (WORD_) {
                xs_ = xmax_ = draw(std::string(1, c), xmax_, y0_);
                WORD_ = false;
            } else {
                SUB_ = std::string(1, c);
                state_ = 4;
            }
        } else if (c == '[') {
            RUN_.clear();
            state_ = 3;
            bracket(c);
        } else if ((c >= 'A' && c <= 'Z') || c == '(') {
            xs_ = xmax_ = draw(std::string(1, c), xmax_, y0_);
            if (!WORD_) CAP_ = true;
        } else if ((c >= 'a' && c <= 'z') || c == ')') {
            xs_ = xmax_ = draw(std::string(1, c), xmax_, y0_);
            if (CAP_) CAP_ = WORD_ = false;
            else WORD_ = true;
        } else if (c == '+') {
            // The plus gets 2 pixels of space on each side.
            xs_ = xmax_ = draw("+", xmax_ + 2, y0_) + 2;
        } else if (c == '=') {
            arrow();
        }
    }

    // The reaction arrow: a shaft two pixels thick and an arrowhead.
    void arrow() {
        // For S = 12 the shaft row is y0_+9. The polyline draws the head and returns along the
        // second shaft row at yA+1, and the next text starts 20 pixels on.
        const int x1 = xmax_ + 5, yA = y0_ + 9 * S_ / 12;
        dc_.move_to(x1, yA);
        const int points[][2] = {{16, 0}, {8, 3}, {8, -2}, {16, 0}, {16, 1}, {8, 3}, {8, -2}, {16, 1}, {-1, 1}};
        for (const auto& p : points) dc_.line_to(x1 + p[0], yA + p[1]);
        dc_.move_to(x1 + 9, yA + 2);
        dc_.line_to(x1 + 9, yA - 2);
        xs_ = xmax_ = x1 + 20;
        X_ = x1;
        Y_ = yA;
    }

    void in_charge(char c) {
        if (is_charge(c)) {
            // Repeated signs are joined with a blank: "[++]" pends "+ +".
            RUN_ = RUN_.empty() ? std::string(1, c) : rtrim(RUN_) + " " + c;
        } else if (c == ']') {
            state_ = 1;
        } else {
            // Any other character turns the bracket into literal text, and a charge pending from
            // it is still drawn at the next flush.
            state_ = 5;
            literal(c);
        }
    }

    void digits_pending(char c) {
        if (is_digit(c)) {
            // Only two digits are kept; in "C123" the 3 is dropped.
            if (SUB_.size() < 2) SUB_ += c;
        } else if (c == '*') {  // a stoichiometric factor
            // The digits before "*" are a factor and are drawn full size on the main line, as the
            // 2 in "2*H2O".
            xs_ = xmax_ = draw(SUB_, xs_, y0_) + 2;
            SUB_.clear();
            state_ = 1;
        } else if (c == '[') {
            // If a charge follows, the subscript stays pending, so in "SO4[--]" the 4 and "- -"
            // are drawn one above the other at the same x.
            bracket(c);
        } else {
            state_ = 1;
            ordinary(c);
        }
    }

    // A "[" opens a charge when a sign or "0" follows; otherwise pending
    // digits are set at full size and the bracket is literal text.
    void bracket(char c) {
        if (i_ + 1 < text_.size() && is_charge(text_[i_ + 1])) {
            RUN_.clear();
            state_ = 3;
            return;
        }
        // The pending digits are set full size, and the bracket opens literal text that ends at
        // "]".
        xs_ = draw(SUB_, xs_, y0_) + 2;
        SUB_.clear();
        state_ = 5;
        literal(c);
    }

    void literal(char c) {
        xs_ = xmax_ = draw(std::string(1, c), xs_, y0_);
        if (c == ']') state_ = 1;
    }

    DrawDevice& dc_;
    int& X_;
    int& Y_;
    std::string_view text_;
    size_t i_ = 0;
    const int S_;
    int xs_, xmax_;
    const int y0_;
    int state_ = 1;
    std::string RUN_;  // a pending charge
    std::string SUB_;  // pending subscript digits or a factor
    bool CAP_ = false;
    bool WORD_ = false;
};

// Slot numbers of the used reaction slots, in slot order.
std::vector<int> used_slots() {
    // plot_reactions reads list position j as element j-1 of this vector.
    std::vector<int> used;
    for (int k = 1; k <= SLOT_LISTS.RE_LIST_CAPACITY; ++k)
        if (!is_blank(SLOT_LISTS.RE_LIST(k))) used.push_back(k);
    return used;
}

// The formula of a reaction line: after its first ":", up to and with its
// first ";", at most 100 characters.
std::string formula_of(const std::string& line) {
    // "Re12:A+B=C;A=1E10!note" gives "A+B=C;".
    std::string text = cut(sub_from(line, index_of(line, ":") + 1), 100);
    const size_t semicolon = text.find(';');
    // The ";" is kept as the last character so that it flushes a trailing subscript: "H2;" shows
    // the 2.
    if (semicolon != std::string::npos) text.resize(semicolon + 1);
    return text;
}

}  // namespace

void make_formula_fonts(DrawDevice& dc, int S) {
    F.FORMULA_FONT_SIZE = S;
    const std::string& face = SETTINGS.PRINT_FONTS.formula.name;
    // For S = 12 the small fonts are 9 points; the max keeps them at least 1.
    const int small = std::max(1, 3 * S / 4);
    SETFONT(dc, F.FORMULA_FONTS[BIG], S, face, "Bold");
    SETFONT(dc, F.FORMULA_FONTS[SMALL_BOLD], small, face, "Bold");
    SETFONT(dc, F.FORMULA_FONTS[SMALL_ITALIC], small, face, "Italic");
}

void PLOTFORMULA(DrawDevice& dc, int& X, int& Y, std::string_view TEXT) {
    // TEXT is trimmed of trailing blanks before it is read.
    FormulaWriter(dc, X, Y, TEXT.substr(0, static_cast<size_t>(len_trim(TEXT)))).run();
}

void plot_reactions(DrawDevice& dc, int left, int top, int right, int bottom, int first) {
    // Drawing is clipped 2 pixels inside the rectangle, while the white fill covers all of it.
    dc.set_clip(left + 2, top + 2, right - 2, bottom - 2);
    dc.set_pen(rgb(0, 0, 0), 1);
    dc.fill_rect(left, top, right, bottom, WHITE);
    dc.set_text_colour(rgb(0, 0, 0));
    const std::vector<int> used = used_slots();
    const int S = F.FORMULA_FONT_SIZE;
    // x0 is the right edge of the number column: 40 pixels for S = 12.
    const int x0 = left + 40 * S / 12;
    const int marked = REACTION_PAGE_STATE.MARKED_REACTION;
    // Rows beyond the used slots have nothing to show (the reaction count
    // is not lowered when a reaction is removed).
    const int last = std::min(F.FORMULA_COUNT, static_cast<int>(used.size()));
    // A first position below 1 starts at 1. Rows run up to FORMULA_LINES inclusive, so one more
    // row than fits is begun and is cut off by the clip.
    for (int j = std::max(first, 1), row = 0; row <= F.FORMULA_LINES && j <= last; ++j, ++row) {
        const int k = used[static_cast<size_t>(j - 1)];
        const std::string& line = SLOT_LISTS.RE_LIST(k);
        // With S = 12, row 3 is placed at top+77.
        const int y = top + 2 * S * row + 5;
        select(dc, SMALL_ITALIC);
        int X = x0, Y = y;
        // ">" plus three digits is as wide as the four-digit form, so the numbers stay aligned.
        PRINT_RIGHT(dc, X, Y, j == marked ? ">" + edit::I(k, 3) + ":" : edit::I(k, 4) + ":");
        select(dc, BIG);
        X = x0 + 10;
        Y = y - 3;
        PLOTFORMULA(dc, X, Y, formula_of(line));
        // X is where the formula's last drawing step ended, so this is the width measured from the
        // number column.
        if (j == marked) F.MARKED_FORMULA_WIDTH = X - x0;
        // A disabled line keeps its leading "!"; formula_of still finds the formula after the ":".
        if (line[0] == '!') {
            int xd = X + 100, yd = y - 3;
            PRINT_LEFT(dc, xd, yd, "(disabled)");
            if (j == marked) F.MARKED_FORMULA_WIDTH = 0;
        }
        select(dc, SMALL_ITALIC);
    }
    dc.clear_clip();
}

void DRAWREACTIONS(Dialog& DLG, int PANE, int N) {
    auto* pane = dynamic_cast<DrawingPane*>(DLG.control(PANE));
    if (pane == nullptr) {
        STATUS("Draw error: " + edit::I(0, 10));
        return;
    }
    F.FORMULA_PANE_WINDOW = PANE;
    QImage& image = pane->image();
    // With N = 0 the pane id is recorded, but the count, the row count and the scroll bar keep
    // their old values.
    if (N == 0) {
        image.fill(Qt::white);
        pane->update();
        return;
    }
    const int S = formula_font_size();
    make_formula_fonts(*image_device(image), S);
    // A pane 250 pixels high with S = 12 gives (240)/24 = 10 rows.
    F.FORMULA_LINES = std::max(0, (image.height() - 10) / (2 * S));
    DLG.set_int(FORMULA_SCROLL, 1, Index::RangeMin);
    DLG.set_int(FORMULA_SCROLL, N, Index::RangeMax);
    DLG.set_int(FORMULA_SCROLL, F.FORMULA_LINES, Index::PageStep);
    F.FORMULA_COUNT = N;
    PLOTREACTIONS(DLG, FORMULA_SCROLL, Event::Initialise);
}

void PLOTREACTIONS(Dialog& DLG, int, Event) {
    // Nothing is drawn until DRAWREACTIONS has recorded a pane.
    if (F.FORMULA_PANE_WINDOW == 0 || SLOT_LISTS.RE_LIST_CAPACITY == 0) return;
    auto* pane = dynamic_cast<DrawingPane*>(DLG.control(F.FORMULA_PANE_WINDOW));
    if (pane == nullptr) return;
    QImage& image = pane->image();
    {
        const std::unique_ptr<DrawDevice> dc = image_device(image);
        // Without a scroll position, drawing starts at the first reaction.
        plot_reactions(*dc, 0, 0, image.width(), image.height(), DLG.get_int(FORMULA_SCROLL).value_or(1));
    }
    pane->update();
}

}  // namespace velkaspor
