// A drawing device that records the texts and lines drawn on it, with
// text measured in whole numbers: a character is half the font's height
// wide and a line of text is 4 pixels higher than the font. At 72 dpi a
// font of P points is P pixels high, so layouts can be worked out by hand.
#pragma once

#include <string>
#include <vector>

#include "platform/draw_device.h"

namespace velkaspor::testing {

class RecordingDevice : public DrawDevice {
public:
    struct Text {
        std::string text;
        int x, y, height;
        bool operator==(const Text&) const = default;
    };
    struct Line {
        int x1, y1, x2, y2;
        bool operator==(const Line&) const = default;
    };

    int dpi_x() const override { return 72; }
    int dpi_y() const override { return 72; }
    int width() const override { return 400; }
    int height() const override { return 200; }
    void set_pen(Colour, int, LineType) override {}
    void set_brush(Colour) override {}
    void no_brush() override {}
    void move_to(int x, int y) override { x_ = x, y_ = y; }
    void line_to(int x, int y) override {
        lines.push_back({x_, y_, x, y});
        move_to(x, y);
    }
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void fill_rect(int, int, int, int, Colour) override {
        texts.clear();
        lines.clear();
    }
    void set_font(const FontSpec& f) override { font_ = f; }
    const FontSpec& font() const override { return font_; }
    void set_text_colour(Colour) override {}
    TextSize text_extent(std::string_view text) const override {
        int characters = 0;
        for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // UTF-8 code points
        const int h = font_.height < 0 ? -font_.height : font_.height;
        return {characters * h / 2, h + 4};
    }
    void text_out(int x, int y, std::string_view text) override {
        const int h = font_.height < 0 ? -font_.height : font_.height;
        if (!text.empty()) texts.push_back({std::string(text), x, y, h});
    }
    void set_clip(int, int, int, int) override {}
    void clear_clip() override {}

    std::vector<Text> texts;  // since the last fill
    std::vector<Line> lines;

private:
    FontSpec font_;
    int x_ = 0, y_ = 0;
};

}  // namespace velkaspor::testing
