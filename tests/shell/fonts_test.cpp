/*
 * Checks font selection and text placement against a recording draw device. The device's
 * resolution is chosen per test and its text measure is fixed, so expected heights and positions
 * follow from simple arithmetic. Font calls update an optional spec and the device's current font.
 * The shared FONT_STATE carries the default size, line height and family list between calls.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "../platform/qt_support.h"
#include "shell/fonts.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

// A device that records what is drawn, at a chosen resolution.
class Recorder : public DrawDevice {
public:
    explicit Recorder(int dpi) : dpi_(dpi) {}
    int dpi_x() const override { return dpi_; }
    int dpi_y() const override { return dpi_; }
    int width() const override { return 1000; }
    int height() const override { return 1000; }
    void set_pen(Colour, int, LineType) override {}
    void set_brush(Colour) override {}
    void no_brush() override {}
    void move_to(int, int) override {}
    void line_to(int, int) override {}
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void fill_rect(int, int, int, int, Colour) override {}
    // Keeps the last font set, so font() lets a test read what a font routine selected.
    void set_font(const FontSpec& f) override { font_ = f; }
    const FontSpec& font() const override { return font_; }
    void set_text_colour(Colour) override {}
    // Every character 10 wide in this test, lines 20 high.
    TextSize text_extent(std::string_view text) const override { return {10 * static_cast<int>(text.size()) + 1, 20}; }
    // Logs every drawn text with its position; the placement test counts and inspects these
    // entries in call order.
    void text_out(int x, int y, std::string_view text) override { drawn.push_back({x, y, std::string(text)}); }
    void set_clip(int, int, int, int) override {}
    void clear_clip() override {}
    struct Text {
        int x, y;
        std::string text;
        bool operator==(const Text&) const = default;
    };
    std::vector<Text> drawn;

private:
    int dpi_;
    FontSpec font_;
};

TEST(Fonts, StyleLettersGiveWeightAndSlant) {
    Recorder dc(96);
    std::optional<FontSpec> f;
    struct Case {
        const char* style;
        int weight;
        bool italic;
    } cases[] = {{"Bold", 700, false}, {"Italics", 400, true}, {"Normal", 400, false}, {"bold", 700, true}, {"", 700, true}};
    for (const Case& c : cases) {
        SETFONT(dc, f, 10, "Arial", c.style);
        EXPECT_EQ(f->weight, c.weight) << c.style;
        EXPECT_EQ(f->italic, c.italic) << c.style;
    }
    // The face padded with spaces is expected to reach the device trimmed, as checked below.
    SETFONT(dc, f, 10, "Arial   ", "N");
    EXPECT_EQ(f->height, -13);  // 10 x 96 / 72, rounded
    EXPECT_EQ(dc.font().face, "Arial");
    // SELECTFONT takes the letter in upper case.
    SELECTFONT(dc, 10, "bold", 0);
    EXPECT_EQ(dc.font().weight, 700);
    EXPECT_FALSE(dc.font().italic);
}

TEST(Fonts, RelativeSizesLeaveTheDefaultAndGiveTheLineHeight) {
    Recorder dc(96);
    SETDEFAULTFONT(dc, "Arial", "10");
    SELECTRELATIVEFONT(dc, -2, "N", 0);
    EXPECT_EQ(FONT_STATE.DEFAULT_FONT_SIZE, 10.0f);
    EXPECT_EQ(FONT_STATE.FONT_LINE_HEIGHT, 12);
    EXPECT_EQ(dc.font().height, -10);
    // An angle of 90 is expected back as 900 in tenths of a degree.
    SELECTRELATIVEFONT(dc, 0, "N", 90);
    EXPECT_EQ(dc.font().angle_tenths, 900);
    // Texts that are no number, zero or negative are refused and leave the size from the call
    // before.
    for (const char* bad : {"abc", "0", "-3", ""}) {
        SETDEFAULTFONT(dc, "Arial", bad);
        EXPECT_EQ(FONT_STATE.DEFAULT_FONT_SIZE, 10.0f) << bad;
    }
    SETDEFAULTFONT(dc, "Courier New", " 12.5");
    EXPECT_EQ(FONT_STATE.DEFAULT_FONT_SIZE, 12.5f);
    EXPECT_EQ(dc.font().face, "Courier New");
}

TEST(Fonts, TextPlacement) {
    Recorder dc(96);
    int x = 100, y = 50;
    // Trailing spaces are dropped, so the width is 4 x 10 + 1 = 41 and the height 20. Centring
    // gives x = 100 - 41 / 2 = 80 and y = 50 - 20 / 2 = 40.
    PRINT_C(dc, x, y, "abcd    ");  // width 41
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 40);
    x = 0, y = 0;
    // Each left print moves x on by its width: 21 for two letters, 11 for one.
    PRINT_LEFT(dc, x, y, "ab");
    PRINT_LEFT(dc, x, y, "cd");
    PRINT_LEFT(dc, x, y, "e");
    EXPECT_EQ(x, 21 + 21 + 11);
    x = 200, y = 7;
    // Right alignment ends the text at x, which becomes 200 - 31 = 169 for three letters.
    PRINT_RIGHT(dc, x, y, "abc");
    EXPECT_EQ(x, 169);
    x = 300, y = 300;
    // Turned text swaps the axes: x moves back by half the height, 10, and y moves on by half the
    // width, 31 / 2 = 15.
    PRINT_VERTICAL(dc, x, y, "abc");
    EXPECT_EQ(x, 290);
    EXPECT_EQ(y, 315);
    // One centred, three left, one right and one vertical print make six records.
    ASSERT_EQ(dc.drawn.size(), 6u);
    EXPECT_EQ(dc.drawn[0], (Recorder::Text{80, 40, "abcd"}));
    EXPECT_EQ(dc.drawn[2].x, 21);
}

TEST(Fonts, FamilyListKeepsAHundredNames) {
    std::vector<std::string> many;
    for (int i = 0; i < 130; ++i) many.push_back("Family " + std::to_string(i));
    // Thirty names beyond the limit of 100 are given.
    collect_font_names(many);
    EXPECT_EQ(FONT_STATE.FONT_COUNT, 100);
    EXPECT_EQ(FONT_STATE.FONT_NAMES.back(), "Family 129");
}

}  // namespace
}  // namespace velkaspor
