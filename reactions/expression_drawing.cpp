/*
 * Lays out and draws an expression tree made by build_expression_tree. POSITIONEXPRESSION hands
 * size levels down from the root and then records each node's extent as IY (extent above the
 * item's reference line), IH (total height, IH - IY lying below) and IW (width). DRAWITEM walks
 * the text recursively, drawing plain text with draw_text_item and each node reference with
 * draw_node. All routines share EXPRESSION_DRAWING: the device must be set and
 * make_expression_fonts called before DIM_ITEM or DRAWITEM, an order draw_expression keeps before
 * repeating its passes until the topmost item clears the margin.
 */
#include "reactions/expression_drawing.h"

#include <algorithm>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "reactions/expression_trace.h"
#include "shell/fonts.h"
#include "shell/shell_state.h"

namespace velkaspor {

ExpressionDrawingState EXPRESSION_DRAWING;

namespace {

ExpressionDrawingState& D = EXPRESSION_DRAWING;
constexpr Colour WHITE = rgb(255, 255, 255);
constexpr const char* MIDDLE_DOT = "\xC2\xB7";  // U+00B7
// Drawing passes repeat until the highest item lies at least this many pixels below the
// rectangle's top.
constexpr int TOP_MARGIN = 5;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

DrawDevice& dc() { return *D.EXPRESSION_DC; }

void select_level_font(int level) {
    // Levels -1..3 map to slots 0..4, so level 4 or deeper takes the level-3 font; an unmade font
    // leaves the current one selected.
    const std::optional<FontSpec>& f = D.EXPRESSION_FONTS[static_cast<size_t>(std::clamp(level, -1, 3) + 1)];
    if (f) dc().set_font(*f);
}

// Draws TEXT (trimmed) with its top-left corner at (x, y); the x reached.
int text_at(std::string_view text, int x, int y) {
    int X = x, Y = y;
    // PRINT_LEFT moves X past the drawn text, which is what the caller gets back.
    PRINT_LEFT(dc(), X, Y, text);
    return X;
}

// Position of the first node reference in TEXT, npos when there is none.
size_t reference_position(std::string_view text) {
    for (size_t r = text.find('\\'); r != std::string_view::npos; r = text.find('\\', r + 1))
        if (referenced_node(text.substr(r)) > 0) return r;
    return std::string_view::npos;
}

void give_level(std::string_view part, int level) {
    // Only references written directly in PART get LEVEL; each is taken as 4 characters long, and
    // nested nodes get their level later through their parents' LEFT and RIGHT.
    for (size_t r = reference_position(part); r != std::string_view::npos;) {
        EXPRESSION_TREE.node(referenced_node(part.substr(r))).NODE_LEVEL = level;
        part = part.substr(r + 4);
        r = reference_position(part);
    }
}

// Two items side by side on one reference line.
ItemDimensions beside(const ItemDimensions& a, const ItemDimensions& b) {
    ItemDimensions d;
    d.IY = std::max(a.IY, b.IY);
    // Example: a {IY 0, IH 14, IW 10} beside b {IY 6, IH 20, IW 30} gives IY 6, a lower part of
    // max(14, 14) = 14, so IH 20, and IW 40.
    d.IH = std::max(a.IH - a.IY, b.IH - b.IY) + d.IY;
    d.IW = a.IW + b.IW;
    return d;
}

void node_dimensions(ExpressionNode& n) {
    // Children must already have their NODE_DIM here; POSITIONEXPRESSION computes from node 1
    // upward, and children are made before their parents.
    const ItemDimensions L = DIM_ITEM(n.LEFT);
    const ItemDimensions R = DIM_ITEM(n.RIGHT);
    n.LEFT_DIM = L;
    n.RIGHT_DIM = R;
    ItemDimensions& N = n.NODE_DIM;
    const char op = EXPRESSION_OPERATORS[static_cast<size_t>(n.OPERATOR)];
    N.IY = std::max(L.IY, R.IY);
    const int below = std::max(L.IH - L.IY, R.IH - R.IY);
    switch (n.OPERATOR) {
    case EX_EQUATION: case EX_COLON: case EX_TIMES: case EX_SLASH:
    case EX_MINUS: case EX_PLUS: {
        const bool sign = n.OPERATOR == EX_MINUS || n.OPERATOR == EX_PLUS;
        // The operator is measured with one leading blank, or two for a sign.
        const ItemDimensions O = DIM_ITEM(std::string(sign ? "  " : " ") + op);
        N.IH = below + N.IY;
        N.IW = L.IW + R.IW + O.IW;
        break;
    }
    case EX_CALL:
        if (rtrim(n.LEFT) == "sqrt") {
            // Room for the radical: 4 pixels above for its bar and 6 to the left for its hook,
            // matching draw_node, which draws the content at X + 6.
            N.IH = R.IH + 4;
            N.IW = R.IW + 6;
            // The name keeps its own IY and width but takes the radical's height.
            n.LEFT_DIM = {L.IY, R.IH + 4, L.IW};
            N.IY = N.IY - L.IY + R.IH - R.IY - 2;
        } else {
            N.IW = L.IW + R.IW + DIM_ITEM("()").IW;
            N.IH = below + N.IY;
        }
        break;
    case EX_FRACTION:
        // The numerator plus 2 pixels lies above the line; the total holds both parts plus 4
        // pixels, as wide as the wider part.
        N = {L.IH + 2, L.IH + R.IH + 4, std::max(L.IW, R.IW)};
        break;
    case EX_POWER:
        // The exponent's rise adds to the base's, and a third of the exponent's height is added to
        // the total.
        N = {L.IY + R.IY, L.IH + R.IH / 3, L.IW + R.IW};
        break;
    default:  // groups, apostrophes and braces
        N.IH = below + N.IY;
        N.IW = std::max(L.IW, R.IW);
        break;
    }
}

// Parentheses big enough for a part of height H: the level -1 font, raised,
// above 30 pixels; else the item's own font on its line.
struct Parentheses {
    int level;
    int y;
};
Parentheses parentheses_for(int height, int level, int Y) {
    // Example: a part 40 pixels high takes the 2*S font, raised by a third of its height.
    if (height > 30) return {-1, Y - level_height(-1) / 3};
    return {std::min(level, 3), Y};
}

int draw_parenthesis(const char* p, const Parentheses& style, int x) {
    select_level_font(style.level);
    return text_at(p, x, style.y);
}

int draw_node(const ExpressionNode& n, int X, int Y, int LEVEL) {
    int x = X;
    switch (n.OPERATOR) {
    case EX_FRACTION: {
        // Matches POSITIONEXPRESSION, which only makes fraction parts smaller while the node's
        // level is at most 2.
        if (n.NODE_LEVEL > 2) {  // too small to build up: drawn on the line
            DRAWITEM(n.LEFT, x, Y, x, n.NODE_LEVEL);
            DRAWITEM("/", x, Y, x, n.NODE_LEVEL);
            DRAWITEM(n.RIGHT, x, Y, x, n.NODE_LEVEL);
            return x;
        }
        // d centres the narrower part: a numerator 20 wide over a denominator 40 wide gives d =
        // 10, so the numerator starts 10 pixels in and the denominator at X.
        const int d = (n.RIGHT_DIM.IW - n.LEFT_DIM.IW) / 2;
        int top_end = X, bottom_end = X;
        // Each part's vertical offset scales its IH by its level's font height over 24; the
        // leading blank spaces it from the rule's start.
        DRAWITEM(" " + n.LEFT, X + std::max(d, 0), Y - level_height(n.LEFT_LEVEL) * n.LEFT_DIM.IH / 24, top_end,
                 n.LEFT_LEVEL);
        DRAWITEM(" " + n.RIGHT, X + std::max(-d, 0), Y + level_height(n.RIGHT_LEVEL) * n.RIGHT_DIM.IH / 24,
                 bottom_end, n.RIGHT_LEVEL);
        x = std::max(top_end, bottom_end);
        // The rule runs 8 pixels below the reference line across the wider part; the next item
        // starts 5 pixels after it.
        dc().move_to(X, Y + 8);
        dc().line_to(x, Y + 8);
        return x + 5;
    }
    case EX_GROUP: {
        const Parentheses style = parentheses_for(n.RIGHT_DIM.IH, LEVEL, Y);
        x = draw_parenthesis("(", style, x);
        DRAWITEM(n.RIGHT, x, Y, x, n.RIGHT_LEVEL);
        return draw_parenthesis(")", style, x);
    }
    case EX_CALL: {
        const std::string name = rtrim(n.LEFT);
        if (name == "sqrt") {
            // x receives the content's end, which the radical's bar reaches.
            DRAWITEM(n.RIGHT, X + 6, Y, x, n.RIGHT_LEVEL);
            const int h = n.RIGHT_DIM.IH;
            // The same 30-pixel threshold as parentheses_for, so a tall radical rises with tall
            // parentheses.
            const int yr = h > 30 ? Y - level_height(-1) / 3 : Y;
            // The hook starts below and left of X, falls to the bottom, climbs to the top a little
            // right of X, then runs as a bar over the content.
            dc().move_to(X - h / 8, yr + h / 3);
            dc().line_to(X, yr + h);
            dc().line_to(X + h / 6, yr);
            dc().line_to(x, yr);
            return x;
        }
        const Parentheses style = parentheses_for(n.RIGHT_DIM.IH, LEVEL, Y);
        if (name == "log10") {
            DRAWITEM("log", x, Y, x, n.LEFT_LEVEL);
            // The base is lowered 6 pixels at one level smaller than the name, at least level 2
            // and at most 3.
            DRAWITEM("10", x, Y + 6, x, std::min(std::max(n.LEFT_LEVEL + 1, 2), 3));
        } else {
            DRAWITEM(n.LEFT, x, Y, x, n.LEFT_LEVEL);
        }
        x = draw_parenthesis("(", style, x);
        DRAWITEM(n.RIGHT, x, Y, x, n.RIGHT_LEVEL);
        return draw_parenthesis(")", style, x);
    }
    case EX_POWER:
        DRAWITEM(n.LEFT, x, Y, x, n.LEFT_LEVEL);
        // The exponent is raised 8 pixels at its own, smaller level.
        DRAWITEM(n.RIGHT, x, Y - 8, x, n.RIGHT_LEVEL);
        return x;
    case EX_TIMES:
        DRAWITEM(n.LEFT, x, Y, x, n.LEFT_LEVEL);
        DRAWITEM("*", x, Y, x, LEVEL);
        DRAWITEM(n.RIGHT, x, Y, x, n.RIGHT_LEVEL);
        return x;
    case EX_EMPTY:
        return x;
    default:
        DRAWITEM(n.LEFT, x, Y, x, n.LEFT_LEVEL);
        DRAWITEM(std::string(1, EXPRESSION_OPERATORS[static_cast<size_t>(n.OPERATOR)]), x, Y, x, LEVEL);
        // The right operand starts 3 pixels after the operator.
        DRAWITEM(n.RIGHT, x + 3, Y, x, n.RIGHT_LEVEL);
        return x;
    }
}

// A species is set as a chemical formula: digits after its letters become
// subscripts (a single one under a following charge), digits inside square
// brackets and a leading factor stay on the line. Returns the first
// character not yet drawn; X advances.
size_t draw_species_digits(const std::string& t, size_t limit, bool charged, int& x, int Y, int LEVEL) {
    // The first non-blank character is never a subscript, so a leading factor such as the 2 of
    // "2H2O" stays on the line.
    const size_t first = t.find_first_not_of(' ');
    size_t undrawn = 0;
    bool bracket = false;
    for (size_t i = first; i < limit;) {
        const char ch = t[i];
        if (ch == '[' || ch == ']') bracket = ch == '[';
        if (bracket || !is_digit(ch) || i == first || undrawn >= i) {
            ++i;
            continue;
        }
        // Text from the last drawn position up to the digit run goes on the line first.
        x = text_at(t.substr(undrawn, i - undrawn), x, Y);
        size_t j = i;
        while (j < limit && is_digit(t[j])) ++j;
        // Levels 0 and 1 share size S, so level 1 is skipped: level 0 gives subscripts at level 2,
        // level 2 or 3 gives level 3.
        int sub_level = std::min(LEVEL + 1, 3);
        if (sub_level == 1) sub_level = 2;
        select_level_font(sub_level);
        const int x_sub = x;
        x = text_at(t.substr(i, j - i), x, Y + 6);
        select_level_font(std::min(LEVEL, 3));
        // A single subscript digit just before "[" without a digit after it, in a charged species,
        // sends the charge back to x_sub, so the charge stands above the subscript.
        const bool under_charge = j - i == 1 && j < t.size() && t[j] == '[' &&
                                  !(j + 1 < t.size() && is_digit(t[j + 1])) && charged;
        if (under_charge) x = x_sub;
        undrawn = i = j;
    }
    return undrawn;
}

int draw_text_item(std::string_view TEXT, int X, int Y, int LEVEL) {
    std::string t;
    for (char c : TEXT) {
        // Products are drawn as a middle dot; signs get a blank on each side.
        if (c == '*') t += MIDDLE_DOT;
        else if (c == '+') t += " + ";
        else if (c == '-') t += " - ";
        else t += c;
    }
    select_level_font(std::min(LEVEL, 3));
    // The charge bracket: its signs were letters while the tree was built.
    size_t c = std::string::npos;
    for (const char* mark : {"[z", "[m", "[p"}) {
        const size_t p = t.find(mark);
        // Of the marks found, the one furthest right is taken as the charge bracket.
        if (p != std::string::npos && (c == std::string::npos || p > c)) c = p;
    }
    if (c != std::string::npos)
        for (size_t i = c + 1; i < t.size() && t[i] != ']'; ++i) {
            if (t[i] == 'p') t[i] = '+';
            else if (t[i] == 'm') t[i] = '-';
        }
    const bool charged = c != std::string::npos;
    int x = X;
    size_t undrawn = 0;
    // Only a text IDENTIFY_SPECIES recognises gets subscripts, and the digit scan stops at the
    // charge bracket.
    if (IDENTIFY_SPECIES(trim(t)) > 0) undrawn = draw_species_digits(t, charged ? c : t.size(), charged, x, Y, LEVEL);
    const bool charge_follows = charged && c > 0 && !(undrawn + 1 < t.size() && is_digit(t[undrawn + 1]));
    // Without a charge, or when the character after the first undrawn one is a digit, the rest is
    // drawn as plain text on the line.
    if (!charge_follows) return text_at(t.substr(std::min(undrawn, t.size())), x, Y) + 2;
    if (c > undrawn) x = text_at(t.substr(undrawn, c - undrawn), x, Y);
    size_t i = c + 1;
    for (; i < t.size() && t[i] != ']'; ++i) {
        // Within the bracket, "+" is raised 7 pixels and "-" 9 pixels, shifted 1 right; other
        // characters stay on the line.
        if (t[i] == '+') x = text_at("+", x, Y - 7);
        else if (t[i] == '-') x = text_at("-", x + 1, Y - 9);
        else x = text_at(t.substr(i, 1), x, Y);
    }
    // The text after "]" returns to the line; each text item ends 2 pixels after its last
    // character.
    if (i < t.size()) x = text_at(t.substr(i + 1), x, Y);
    return x + 2;
}

}  // namespace

int formula_font_size() {
    const int S = edit::read_int(SETTINGS.PRINT_FONTS.formula.size).value_or(0);
    return S > 0 ? S : 12;
}

int level_height(int level) { return D.LEVEL_HEIGHTS[static_cast<size_t>(std::clamp(level, -1, 3) + 1)]; }

void make_expression_fonts(DrawDevice& device, int S) {
    const std::string& face = SETTINGS.PRINT_FONTS.formula.name;
    // For S = 12 the points are 24, 12, 12, 10 and 8; the floor of 1 keeps a small S such as 4
    // from giving a size of 0.
    const int points[] = {2 * S, S, S, S - 2, S - 4};
    for (size_t i = 0; i < D.EXPRESSION_FONTS.size(); ++i)
        SETFONT(device, D.EXPRESSION_FONTS[i], std::max(1, points[i]), face, "Normal");
    device.set_font(*D.EXPRESSION_FONTS[0]);
    // Slot 0 is measured on "(" in the big font; levels 0 and 1 share the "Hg" height, and levels
    // 2 and 3 scale it by 10/12 and 8/12 (16 pixels gives 13 and 10).
    D.LEVEL_HEIGHTS[0] = device.text_extent("(").height;
    device.set_font(*D.EXPRESSION_FONTS[1]);
    const int h = device.text_extent("Hg").height;
    D.LEVEL_HEIGHTS[1] = D.LEVEL_HEIGHTS[2] = h;
    D.LEVEL_HEIGHTS[3] = 10 * h / 12;
    D.LEVEL_HEIGHTS[4] = 8 * h / 12;
}

ItemDimensions DIM_ITEM(std::string_view text) {
    if (is_blank(text)) return {};
    const size_t r = reference_position(text);
    if (r == std::string_view::npos) {
        // Plain text is always measured in the level-0 font, whatever level it is later drawn at.
        select_level_font(0);
        const TextSize size = dc().text_extent(rtrim(text));
        return {0, size.height, size.width};
    }
    // Text beside a reference (an implicit product such as 2(x+1)) is set
    // on the same line, before and after the node.
    ItemDimensions d = EXPRESSION_TREE.node(referenced_node(text.substr(r))).NODE_DIM;
    if (!is_blank(text.substr(0, r))) d = beside(DIM_ITEM(text.substr(0, r)), d);
    if (!is_blank(text.substr(r + 4))) d = beside(d, DIM_ITEM(text.substr(r + 4)));
    return d;
}

void POSITIONEXPRESSION(std::string_view text) {
    ExpressionTree& T = EXPRESSION_TREE;
    // Records are cleared first, so a node no pass reaches keeps zero extents.
    for (int n = 1; n <= T.N_NODES; ++n) T.node(n).LEFT_DIM = T.node(n).NODE_DIM = T.node(n).RIGHT_DIM = {};
    give_level(text, 0);
    // Parents were made after their children: from the last node down.
    for (int n = T.N_NODES; n >= 1; --n) {
        ExpressionNode& node = T.node(n);
        const int v = node.NODE_LEVEL;
        int left = v, right = v;
        if (node.OPERATOR == EX_EMPTY) continue;
        // An exponent is one level smaller than its base and never above level 2: level 0 gives 2,
        // level 3 gives 4.
        if (node.OPERATOR == EX_POWER) right = std::min(std::max(v, 1) + 1, 4);
        // Deeper fractions keep their level, and draw_node then sets them on the line.
        if (node.OPERATOR == EX_FRACTION && v <= 2) left = right = std::min(v + 1, 4);
        node.LEFT_LEVEL = left;
        node.RIGHT_LEVEL = right;
        give_level(node.LEFT, left);
        give_level(node.RIGHT, right);
    }
    for (int n = 1; n <= T.N_NODES; ++n)
        if (T.node(n).OPERATOR > EX_EMPTY) node_dimensions(T.node(n));
}

void DRAWITEM(std::string_view TEXT, int X, int Y, int& XEND, int LEVEL) {
    if (D.TRACE != nullptr && D.TRACE_CALLS) D.TRACE->call(X, Y, LEVEL, TEXT);
    XEND = X;
    // A negative level draws nothing, and XEND stays at X.
    if (LEVEL < 0) return;
    // EXPRESSION_TOP takes the y even for blank text; draw_expression compares it with the top
    // margin.
    D.EXPRESSION_TOP = std::min(D.EXPRESSION_TOP, Y);
    if (is_blank(TEXT)) return;
    const size_t r = reference_position(TEXT);
    if (r == std::string_view::npos) {
        XEND = draw_text_item(TEXT, X, Y, LEVEL);
        return;
    }
    int x = X;
    // Text before the reference, the node and the text after it are all drawn at this level, each
    // starting where the previous one ended.
    if (!is_blank(TEXT.substr(0, r))) DRAWITEM(TEXT.substr(0, r), x, Y, x, LEVEL);
    x = draw_node(EXPRESSION_TREE.node(referenced_node(TEXT.substr(r))), x, Y, LEVEL);
    if (!is_blank(TEXT.substr(r + 4))) DRAWITEM(TEXT.substr(r + 4), x, Y, x, LEVEL);
    XEND = x;
}

ExpressionPlacement draw_expression(DrawDevice& device, int left, int top, int right, int bottom, int S,
                                    int scroll, std::string_view expression,
                                    const std::function<int(int width)>& final_scroll) {
    D.EXPRESSION_DC = &device;
    device.fill_rect(left, top, right, bottom, WHITE);
    std::string work = build_expression_tree(expression, D.TRACE);
    // A blank expression leaves the rectangle white and returns zeros, without making fonts or
    // setting a clip.
    if (is_blank(work)) return {};

    // The clip keeps the drawing 2 pixels inside the rectangle.
    device.set_clip(left + 2, top + 2, right - 2, bottom - 2);
    make_expression_fonts(device, S);
    device.set_pen(rgb(0, 0, 0), 1);
    device.set_text_colour(rgb(0, 0, 0));
    POSITIONEXPRESSION(work);
    if (D.TRACE != nullptr) D.TRACE->after_layout();

    // Example: scroll 3 starts the formula at left + 15 - 30; y centres the level-0 height in the
    // rectangle.
    ExpressionPlacement at{left + 15 - 10 * scroll, (top + bottom - level_height(0)) / 2, 0};
    int end = at.x;
    for (;;) {
        D.EXPRESSION_TOP = at.y;
        if (D.TRACE != nullptr) D.TRACE->calls_header();
        DRAWITEM(work, at.x, at.y, end, 0);
        if (D.EXPRESSION_TOP >= top + TOP_MARGIN) break;
        // The formula moves down 5 pixels per pass, on a whitened rectangle, until its topmost
        // item clears the margin.
        at.y += 5;
        device.fill_rect(left, top, right, bottom, WHITE);
    }
    EXPRESSION_TREE.EXPRESSION_ROOT = cut(work, EXPRESSION_PART_LENGTH);
    at.width = end - at.x;
    // The width from the untraced pass decides the scroll step the final pass is drawn at.
    if (final_scroll) at.x = left + 15 - 10 * final_scroll(at.width);

    device.fill_rect(left, top, right, bottom, WHITE);
    // Only the final pass has its DRAWITEM calls traced.
    D.TRACE_CALLS = true;
    DRAWITEM(work, at.x, at.y, end, 0);
    D.TRACE_CALLS = false;
    D.EXPRESSION_WIDTH = at.width;
    device.clear_clip();
    return at;
}

}  // namespace velkaspor
