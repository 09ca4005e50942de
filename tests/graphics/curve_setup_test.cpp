// The Curve Setup dialog: colours, line types and the two switches.
#include <array>
#include <string>

#include <QColor>

#include "graphics/curve_setup.h"
#include "graphics_page_fixture.h"
#include "platform/widgets.h"

namespace velkaspor {
namespace {

constexpr int COLOURS_BUTTON = 1537, BW = 1568;

int radio(int curve, int type) { return 1531 + 4 * curve + type; }

// The colour a swatch shows, as a Windows colour value.
int swatch_colour(Dialog& d, int curve) {
    auto* pane = dynamic_cast<DrawingPane*>(d.control(1527 + curve));
    const QColor c = pane->image().pixelColor(2, 2);
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

class CurveSetup : public testing::GraphicsPageFixture {
protected:
    void SetUp() override {
        GraphicsPageFixture::SetUp();
        CURVE_SETUP_STATE = CurveSetupState{};
        // The user picks the colour NEXT and may define a custom colour.
        CHOOSE_COLOUR = [this](QWidget*, int& colour, std::array<int, 16>& custom) {
            ++chooser_runs;
            if (next < 0) return false;
            colour = next;
            if (define_custom >= 0) custom[0] = define_custom;
            return true;
        };
    }
    int next = -1, define_custom = -1, chooser_runs = 0;
};

TEST_F(CurveSetup, OpensWithTheDefaultsAndOkTakesColoursTypesAndSwitches) {
    start_with("PE1: A\n");
    std::array<int, 9> swatches{};
    bool all_full = true;
    responder.answer_dialog(183, [&](Dialog& d) {
        fire_pending_timers();
        for (int i = 1; i <= 8; ++i) {
            swatches[static_cast<size_t>(i)] = swatch_colour(d, i);
            all_full = all_full && d.get_flag(radio(i, 1)).value_or(false);
        }
        next = 0x00FFFF;  // yellow
        click(d, 1521);
        click(d, radio(3, 3));
        click(d, BW);
        click(d, 1);
    });
    click(DLG(101), COLOURS_BUTTON);
    EXPECT_TRUE(all_full);
    EXPECT_EQ(swatches, (std::array<int, 9>{0, 255, 65280, 16711680, 16711935, 32896, 8388608, 32896, 0}));
    EXPECT_EQ(SETTINGS.CURVE_COLOURS[2], 0x00FFFF);
    EXPECT_EQ(SETTINGS.CURVE_COLOURS[1], 255);
    EXPECT_EQ(SETTINGS.CURVE_LINE_TYPES[3], 3);
    EXPECT_EQ(SETTINGS.CURVE_LINE_TYPES[2], 1);
    EXPECT_TRUE(SETTINGS.CURVE_BW_PRINT);
    EXPECT_FALSE(SETTINGS.CURVE_SHOW_LINE_TYPES);
    EXPECT_NE(TIMER_IDS.GRAPH_TIMER, 0);  // the graph is redrawn whatever page is shown
}

TEST_F(CurveSetup, CancelKeepsTheColoursPickedMeanwhile) {
    start_with("PE1: A\n");
    int painted = 0;
    responder.answer_dialog(183, [&](Dialog& d) {
        next = 0x123456;
        click(d, 1520);
        painted = swatch_colour(d, 1);
        close_window(d);
    });
    click(DLG(101), COLOURS_BUTTON);
    EXPECT_EQ(painted, 0x123456);
    EXPECT_EQ(SETTINGS.CURVE_COLOURS[1], 255);
}

TEST_F(CurveSetup, CustomColoursKeepTheNewestAfterAFreeFirstSlot) {
    start_with("PE1: A\n");
    const std::array<int, 16>& custom = CURVE_SETUP_STATE.CUSTOM_COLOURS;
    responder.answer_dialog(183, [&](Dialog& d) {
        next = 255;
        click(d, 1520);  // first OK: slot 1 (black) moves down, slot 1 white
        EXPECT_EQ(custom[0], 0xFFFFFF);
        EXPECT_EQ(custom[1], 0);
        define_custom = 0x00FF00;
        click(d, 1520);  // a colour defined in slot 1 moves to slot 2
        EXPECT_EQ(custom[0], 0xFFFFFF);
        EXPECT_EQ(custom[1], 0x00FF00);
        define_custom = -1;
        click(d, 1520);  // nothing defined: unchanged
        EXPECT_EQ(custom[1], 0x00FF00);
        EXPECT_EQ(custom[2], 0);
        next = -1;
        click(d, 1520);  // cancelled
        click(d, 1);
    });
    click(DLG(101), COLOURS_BUTTON);
    EXPECT_EQ(chooser_runs, 4);
    EXPECT_EQ(SETTINGS.CURVE_COLOURS[1], 255);
}

// Regression: a line type out of range from the settings file set a radio
// button of the next curve's row.
TEST_F(CurveSetup, LineTypeOutOfRangeSetsNoButtonAndIsKept) {
    start_with("PE1: A\n");
    SETTINGS.CURVE_LINE_TYPES[1] = 5;
    bool any_in_row = true, next_row_full = false, next_row_dash = true;
    responder.answer_dialog(183, [&](Dialog& d) {
        any_in_row = false;
        for (int t = 1; t <= 4; ++t) any_in_row = any_in_row || d.get_flag(radio(1, t)).value_or(false);
        next_row_full = d.get_flag(radio(2, 1)).value_or(false);
        next_row_dash = d.get_flag(radio(2, 2)).value_or(true);
        click(d, 1);
    });
    click(DLG(101), COLOURS_BUTTON);
    EXPECT_FALSE(any_in_row);
    EXPECT_TRUE(next_row_full);
    EXPECT_FALSE(next_row_dash);
    EXPECT_EQ(SETTINGS.CURVE_LINE_TYPES[1], 5);
}

}  // namespace
}  // namespace velkaspor
