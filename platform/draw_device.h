// A drawing device: what the graphs, formulas, tips and printouts draw on,
// in device units (pixels of a pane or image, dots of a printer, logical
// units of a metafile). Colours are red + 256 green + 65536 blue.
//
// Backends: a Qt painter on an image (screen panes, PNG), a printer or PDF
// file, and an enhanced metafile (.emf). Text is measured with Qt on every
// backend.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class QImage;
class QWidget;

namespace velkaspor {

using Colour = unsigned int;
inline constexpr Colour rgb(int r, int g, int b) {
    return static_cast<Colour>(r) | static_cast<Colour>(g) << 8 | static_cast<Colour>(b) << 16;
}

enum class LineType { Full, Dash, Dots, DashDot, None };

// A font as the program describes one: face, character height in device
// units, weight (400 normal, 700 bold), italic, and the angle of the text
// line in tenths of a degree counter-clockwise.
struct FontSpec {
    std::string face = "Arial";
    int height = 13;
    int weight = 400;
    bool italic = false;
    int angle_tenths = 0;
};

struct TextSize {
    int width = 0;
    int height = 0;
};

class DrawDevice {
public:
    virtual ~DrawDevice() = default;

    // Resolution (device units per inch) and drawable size in device units.
    virtual int dpi_x() const = 0;
    virtual int dpi_y() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void set_pen(Colour colour, int width = 1, LineType type = LineType::Full) = 0;
    virtual void set_brush(Colour colour) = 0;
    virtual void no_brush() = 0;
    virtual void move_to(int x, int y) = 0;
    virtual void line_to(int x, int y) = 0;
    virtual void rectangle(int left, int top, int right, int bottom) = 0;  // pen outline, brush fill
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    virtual void fill_rect(int left, int top, int right, int bottom, Colour colour) = 0;

    virtual void set_font(const FontSpec& font) = 0;
    virtual const FontSpec& font() const = 0;
    virtual void set_text_colour(Colour colour) = 0;
    // Width and height of `text` in the current font (unturned).
    virtual TextSize text_extent(std::string_view text) const = 0;
    // Draws `text` with the top-left corner of its (turned) line at (x, y).
    virtual void text_out(int x, int y, std::string_view text) = 0;

    virtual void set_clip(int left, int top, int right, int bottom) = 0;
    virtual void clear_clip() = 0;

    // Printing: ends the page and starts a new one (no-op elsewhere).
    virtual void new_page() {}
    // Finishes the output (writes the file, ends the print job). Further
    // drawing is ignored. Returns false when the output could not be made.
    virtual bool finish() { return true; }
};

// Draws into `image` (a drawing pane's image or one to save as PNG).
std::unique_ptr<DrawDevice> image_device(QImage& image, int dpi = 96);
// A PDF file of A4 pages at `dpi`.
std::unique_ptr<DrawDevice> pdf_device(const std::string& path, const std::string& title, int dpi = 600);
// The printer chosen in the printer dialog (owned by `owner`); nullptr when
// the dialog is cancelled or the printer cannot be started. `setup_error`
// (when given) gets 0 for a cancelled dialog, else PRINTER_NOT_FOUND.
// Through the responder in tests (a PDF file). `pdf_file`, when given, is
// the file the dialog proposes for printing to a PDF file; the document
// name alone would give it a name made from a caption.
inline constexpr int PRINTER_NOT_FOUND = 4107;
std::unique_ptr<DrawDevice> printer_device(QWidget* owner, const std::string& document_name,
                                           const std::string& pdf_file = {}, int* setup_error = nullptr);
// An enhanced metafile of width x height logical units, its frame in units
// of 0.01 mm, with a description; nullptr when the file cannot be created.
std::unique_ptr<DrawDevice> emf_device(const std::string& path, int width, int height,
                                       int frame_width_01mm, int frame_height_01mm,
                                       const std::string& description);

}  // namespace velkaspor
