// Typesetting of reactions and expressions, worked out by hand on a device
// with whole-number text sizes (see recording_device.h): at S = 12 the big
// reaction font and the level 0 and 1 fonts are 12 pixels high (characters
// 6 wide), the small reaction font 9 (4 wide), level 2 10 (5 wide), level 3
// 8 (4 wide); H(0) = 16, H(-1) = 28.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "reactions/expression_drawing.h"
#include "reactions/reaction_formula.h"
#include "recording_device.h"
#include "shell/shell_state.h"

namespace velkaspor::testing {
namespace {

using T = RecordingDevice::Text;

void set_species(const std::vector<std::string>& names) {
    const int n = static_cast<int>(names.size());
    CASE_ARRAYS.SPECIES_NAMES.allocate(0, n + 2);
    for (int k = 1; k <= n; ++k) CASE_ARRAYS.SPECIES_NAMES(k) = names[static_cast<size_t>(k - 1)];
    CASE_PARAMETERS.N_SPECIES = n;
}

class FormulaLayout : public ::testing::Test {
protected:
    void SetUp() override {
        SETTINGS.PRINT_FONTS.formula = {"Arial", "12"};
        set_species({"SO4[--]", "H2O"});
    }
    void TearDown() override {
        CASE_ARRAYS.SPECIES_NAMES.release();
        CASE_PARAMETERS.N_SPECIES = 0;
        EXPRESSION_DRAWING.EXPRESSION_DC = nullptr;
    }
    RecordingDevice dc;
};

TEST_F(FormulaLayout, ReactionTextsAreSetWithSubscriptsChargesFactorsAndBrackets) {
    struct Case {
        const char* text;
        std::vector<T> drawn;
        int x_end;
    } cases[] = {
        // factor 2 at full size, 2 pixels gap; subscript 7 lower in the small font
        {"2*H2O;", {{"2", 0, 0, 12}, {"H", 8, 0, 12}, {"2", 14, 7, 9}, {"O", 18, 0, 12}}, 24},
        // two minus signs in the big font, one pixel right of the subscript's x, 8 up
        {"SO4[--];", {{"S", 0, 0, 12}, {"O", 6, 0, 12}, {"- -", 13, -8, 12}, {"4", 12, 7, 9}}, 16},
        // a neutral mark is small and 7 up; the next letter follows it
        {"Fe[0]x", {{"F", 0, 0, 12}, {"e", 6, 0, 12}, {"0", 13, -7, 9}, {"x", 17, 0, 12}}, 23},
        // digits before a bracket that is no charge stay on the line
        {"H2[aq];", {{"H", 0, 0, 12}, {"2", 6, 0, 12}, {"[", 14, 0, 12}, {"a", 20, 0, 12}, {"q", 26, 0, 12},
                     {"]", 32, 0, 12}}, 38},
        // a digit after a lower-case name is no subscript
        {"e2 + A", {{"e", 0, 0, 12}, {"2", 6, 0, 12}, {"+", 14, 0, 12}, {"A", 22, 0, 12}}, 28},
        // without the closing ";" a last digit is never drawn
        {"A+B2", {{"A", 0, 0, 12}, {"+", 8, 0, 12}, {"B", 16, 0, 12}}, 22},
    };
    make_formula_fonts(dc, 12);
    for (const Case& c : cases) {
        dc.fill_rect(0, 0, 1, 1, 0);
        int x = 0, y = 0;
        PLOTFORMULA(dc, x, y, c.text);
        EXPECT_EQ(dc.texts, c.drawn) << c.text;
        EXPECT_EQ(x, c.x_end) << c.text;
    }
}

// Fault guarded: a lower-case species (e) kept the element counts of the
// species after it on the line (e + H2O showed H2O, e + O2 = O2[-] only the
// second O2 subscripted).
TEST_F(FormulaLayout, ElementCountsAreSubscriptsWhateverSpeciesComesBefore) {
    make_formula_fonts(dc, 12);
    for (const char* text : {"e[-]+H2O=H+OH[-];", "e[-]+O2=O2[-];", "e[-] + H2O = H + OH[-];", "eaq+H2O2=OH+OH[-];"}) {
        dc.fill_rect(0, 0, 1, 1, 0);
        int x = 0, y = 0;
        PLOTFORMULA(dc, x, y, text);
        int digits = 0;
        for (const T& t : dc.texts) {
            if (t.text != "2") continue;
            ++digits;
            EXPECT_EQ(t.y, 7) << text << ": a count is set lower";
            EXPECT_EQ(t.height, 9) << text << ": a count is set in the small font";
        }
        EXPECT_GE(digits, 1) << text;
        // The charge of e stays raised.
        if (std::string(text).rfind("e[-]", 0) == 0) {
            EXPECT_EQ(dc.texts.at(1).y, -8) << text;
        }
    }
}

TEST_F(FormulaLayout, TheReactionArrowIsAThickShaftWithAHead) {
    make_formula_fonts(dc, 12);
    int x = 0, y = 0;
    PLOTFORMULA(dc, x, y, "A=B;");
    // x1 = 6 + 5, yA = 9: shaft from x1-1 to x1+16 at 9 and 10, head based at x1+8.
    const std::vector<RecordingDevice::Line> arrow = {
        {11, 9, 27, 9},   {27, 9, 19, 12},  {19, 12, 19, 7}, {19, 7, 27, 9},  {27, 9, 27, 10},
        {27, 10, 19, 12}, {19, 12, 19, 7},  {19, 7, 27, 10}, {27, 10, 10, 10}, {20, 11, 20, 7}};
    EXPECT_EQ(dc.lines, arrow);
    EXPECT_EQ(dc.texts.back(), (T{"B", 31, 0, 12}));  // x1 + 20
}

TEST_F(FormulaLayout, ExpressionsAreBuiltUpByLevel) {
    struct Case {
        const char* text;
        std::vector<T> drawn;
        int width;
    } cases[] = {
        // the exponent at level 2, 8 pixels up; an exponent's exponent at level 3
        {"x^2", {{"x", 15, 92, 12}, {"2", 23, 84, 10}}, 15},
        {"x^y^z", {{"x", 15, 92, 12}, {"y", 23, 84, 10}, {"z", 30, 76, 8}}, 21},
        // a product is a middle dot between the 2-pixel item gaps
        {"a*b", {{"a", 15, 92, 12}, {"\xC2\xB7", 23, 92, 12}, {"b", 31, 92, 12}}, 24},
        // numerator and denominator at level 1, 10 pixels off the line (H(1) * 16 / 24)
        {"a/b", {{" a", 15, 82, 12}, {" b", 15, 102, 12}}, 19},
        // log10 shows a level-2 "10" 6 pixels lower
        {"log10(x)", {{"log", 15, 92, 12}, {"10", 35, 98, 10}, {"(", 47, 92, 12}, {"x", 53, 92, 12},
                      {")", 61, 92, 12}}, 52},
        // an ion: subscript 4 under the charge, minus signs 9 up and a pixel apart
        {"SO4[--]", {{"SO", 15, 92, 12}, {"4", 27, 98, 10}, {"-", 28, 83, 12}, {"-", 35, 83, 12}}, 28},
        // a species without charge: its digits are subscripts
        {"H2O", {{"H", 15, 92, 12}, {"2", 21, 98, 10}, {"O", 26, 92, 12}}, 19},
        // a sign node draws " -" 3 pixels after the "=" and 3 before its operand
        {"x=-a", {{"x", 15, 92, 12}, {"=", 23, 92, 12}, {" -", 34, 92, 12}, {"a", 51, 92, 12}}, 44},
    };
    for (const Case& c : cases) {
        const ExpressionPlacement at = draw_expression(dc, 0, 0, 400, 200, 12, 0, c.text);
        EXPECT_EQ(dc.texts, c.drawn) << c.text;
        EXPECT_EQ(at.width, c.width) << c.text;
        EXPECT_EQ(EXPRESSION_DRAWING.EXPRESSION_WIDTH, c.width) << c.text;
    }
}

TEST_F(FormulaLayout, LevelsAndSizesAreKeptInTheTree) {
    draw_expression(dc, 0, 0, 400, 200, 12, 0, "a/b");
    ASSERT_EQ(EXPRESSION_TREE.N_NODES, 1);
    const ExpressionNode& n = EXPRESSION_TREE.node(1);
    EXPECT_EQ(EXPRESSION_TREE.EXPRESSION_ROOT, "\\001");
    EXPECT_EQ((std::vector<int>{n.NODE_LEVEL, n.LEFT_LEVEL, n.RIGHT_LEVEL}), (std::vector<int>{0, 1, 1}));
    // parts measured at level 0: 16 high, 6 wide; the fraction 16 + 16 + 4 high, its line 18 down
    EXPECT_EQ((std::vector<int>{n.LEFT_DIM.IY, n.LEFT_DIM.IH, n.LEFT_DIM.IW}), (std::vector<int>{0, 16, 6}));
    EXPECT_EQ((std::vector<int>{n.NODE_DIM.IY, n.NODE_DIM.IH, n.NODE_DIM.IW}), (std::vector<int>{18, 36, 6}));
    EXPECT_EQ(dc.lines, (std::vector<RecordingDevice::Line>{{15, 100, 29, 100}}));
}

TEST_F(FormulaLayout, DeepFractionsGoOnTheLineAndRootsGetARadicalSign) {
    draw_expression(dc, 0, 0, 400, 200, 12, 0, "x^y^(a/b)");
    // the fraction sits at level 3 (the exponent of an exponent): "/" in the level-3 font
    const auto slash = std::find_if(dc.texts.begin(), dc.texts.end(), [](const T& t) { return t.text == "/"; });
    ASSERT_NE(slash, dc.texts.end());
    EXPECT_EQ(slash->height, 8);
    EXPECT_EQ(slash->y, 76);
    EXPECT_TRUE(dc.lines.empty());

    draw_expression(dc, 0, 0, 400, 200, 12, 0, "sqrt(a)");
    EXPECT_EQ(dc.texts, (std::vector<T>{{"a", 21, 92, 12}}));
    // h = 16: from (x - h/8, y + h/3) down to (x, y + h), up to (x + h/6, y), over the radicand
    EXPECT_EQ(dc.lines, (std::vector<RecordingDevice::Line>{{13, 97, 15, 108}, {15, 108, 17, 92}, {17, 92, 29, 92}}));
}

TEST_F(FormulaLayout, ATallFormulaIsMovedDownBelowTheTopMargin) {
    const ExpressionPlacement at = draw_expression(dc, 0, 0, 400, 40, 12, 0, "(a/b)/(c/d)");
    EXPECT_GE(EXPRESSION_DRAWING.EXPRESSION_TOP, 5);
    EXPECT_GT(at.y, 12);
    EXPECT_EQ((at.y - 12) % 5, 0);
    // the items; the big parentheses around them are raised past their top
    for (const T& t : dc.texts) {
        if (t.text == "(" || t.text == ")") continue;
        EXPECT_GE(t.y, 5) << t.text;
    }
}

TEST_F(FormulaLayout, BlankExpressionsAndCommentsDrawNothing) {
    for (const char* text : {"", "   ", "! only a note"}) {
        const ExpressionPlacement at = draw_expression(dc, 0, 0, 400, 200, 12, 0, text);
        EXPECT_TRUE(dc.texts.empty()) << text;
        EXPECT_EQ(at.width, 0) << text;
    }
    draw_expression(dc, 0, 0, 400, 200, 12, 0, "a ! the note");
    EXPECT_EQ(dc.texts, (std::vector<T>{{"a", 15, 92, 12}}));
}

}  // namespace
}  // namespace velkaspor::testing
