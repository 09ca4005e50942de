// The enhanced-metafile backend of the drawing device, on libEMF. Kept in
// this one file: libEMF's Windows-style declarations (min, max, TRUE, ERROR
// ...) must not meet Qt or the standard library elsewhere. libEMF cannot
// measure text, so text is measured with Qt at the metafile's resolution.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/draw_device.h"
#include "platform/font_faces.h"

#include <libEMF/emf.h>

namespace velkaspor {
namespace {

// One logical unit of the metafile is one pixel of a 96 dpi reference.
constexpr int METAFILE_DPI = 96;

// Keeps the low three bytes of the colour and drops the top byte, the form a COLORREF takes for a
// plain colour.
COLORREF colour_ref(Colour c) { return static_cast<COLORREF>(c & 0xFFFFFF); }

// Records each drawing call into an enhanced metafile through one device context; after finish()
// dc_ is null and every drawing call does nothing, while set_font and text_extent keep working
// from the Qt font.
class EmfDevice : public DrawDevice {
public:
    EmfDevice(HDC dc, int width, int height) : dc_(dc), width_(width), height_(height) {
        // A 1 x 1 image serves only as the paint device for QFontMetrics, so text is measured at
        // the metafile's resolution and not the screen's.
        reference_ = QImage(1, 1, QImage::Format_RGB32);
        // 96 / 0.0254 is 3779.5 dots per metre; adding 0.5 before truncation rounds it to 3780.
        reference_.setDotsPerMeterX(static_cast<int>(METAFILE_DPI / 0.0254 + 0.5));
        reference_.setDotsPerMeterY(static_cast<int>(METAFILE_DPI / 0.0254 + 0.5));
        // Text is drawn without a background box, its x and y name its top-left corner, and
        // TA_NOUPDATECP keeps text output from moving the current position used by line_to.
        SetBkMode(dc_, TRANSPARENT);
        SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
        // Each object slot starts with a selection of its own: a black one-pixel solid pen, no
        // brush, and a GDI font built from the default FontSpec.
        set_pen(0, 1, LineType::Full);
        no_brush();
        set_font(font_);
    }
    ~EmfDevice() override {
        // finish() does nothing a second time, so a caller may finish early and still destroy the
        // device.
        finish();
    }

    int dpi_x() const override { return METAFILE_DPI; }
    int dpi_y() const override { return METAFILE_DPI; }
    int width() const override { return width_; }
    int height() const override { return height_; }

    void set_pen(Colour colour, int width, LineType type) override {
        if (!dc_) return;
        int style = type == LineType::Dash ? PS_DASH
                    : type == LineType::Dots ? PS_DOT
                    : type == LineType::DashDot ? PS_DASHDOT
                    : type == LineType::None ? PS_NULL
                                             : PS_SOLID;
        // A width of 0 or less becomes 1; line types not matched above fall through to a solid
        // pen.
        replace(pen_, CreatePen(style, width > 1 ? width : 1, colour_ref(colour)));
    }
    void set_brush(Colour colour) override {
        if (dc_) replace(brush_, CreateSolidBrush(colour_ref(colour)));
    }
    void no_brush() override {
        if (!dc_) return;
        // The stock null brush is selected first, so the owned brush is out of the context when it
        // is deleted.
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
        drop(brush_);
    }
    void move_to(int x, int y) override {
        if (dc_) MoveToEx(dc_, x, y, nullptr);
    }
    void line_to(int x, int y) override {
        if (dc_) LineTo(dc_, x, y);
    }
    void rectangle(int l, int t, int r, int b) override {
        if (dc_) Rectangle(dc_, l, t, r, b);
    }
    void ellipse(int l, int t, int r, int b) override {
        if (dc_) Ellipse(dc_, l, t, r, b);
    }
    void fill_rect(int l, int t, int r, int b, Colour colour) override {
        if (!dc_) return;
        // A brush of its own for this one rectangle: the pen and brush chosen with set_pen and
        // set_brush are put back afterwards, and the temporary brush is deleted only once it is
        // deselected.
        HGDIOBJ brush = CreateSolidBrush(colour_ref(colour));
        HGDIOBJ old_brush = SelectObject(dc_, brush);
        HGDIOBJ old_pen = SelectObject(dc_, GetStockObject(NULL_PEN));
        Rectangle(dc_, l, t, r + 1, b + 1);  // a null pen leaves the last row and column out
        SelectObject(dc_, old_pen);
        SelectObject(dc_, old_brush);
        DeleteObject(brush);
    }

    void set_font(const FontSpec& f) override {
        font_ = f;
        qfont_ = QFont(resolve_face(f.face));
        // Qt needs a positive pixel size: a height of 0 becomes 1 and a negative height its
        // absolute value, so -13 gives 13.
        qfont_.setPixelSize(f.height == 0 ? 1 : std::abs(f.height));
        // Weights of 600 and above map to Bold, all others to Normal.
        qfont_.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
        qfont_.setItalic(f.italic);
        // The Qt font is set up before this test so text_extent still measures after finish().
        if (!dc_) return;
        // The file names the face the program asked for; a reader on
        // Windows shows that face.
        std::u16string face = QString::fromStdString(f.face).left(31).toStdU16String();
        // A GDI face name holds at most 31 characters plus the NUL pushed below, hence left(31)
        // above.
        std::vector<WCHAR> name(face.begin(), face.end());
        name.push_back(0);
        // A negative height asks GDI for that character height rather than cell height; the angle
        // serves as both escapement and orientation.
        replace(font_object_, CreateFontW(-std::abs(f.height), 0, f.angle_tenths, f.angle_tenths, f.weight,
                                          f.italic ? 1 : 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, name.data()));
    }
    const FontSpec& font() const override { return font_; }
    void set_text_colour(Colour colour) override {
        if (dc_) SetTextColor(dc_, colour_ref(colour));
    }
    TextSize text_extent(std::string_view text) const override {
        // Measured with the Qt font at 96 dpi through reference_, since libEMF offers no
        // measurement; the height is the font's line height whatever the text.
        QFontMetrics fm(qfont_, &reference_);
        return {fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))), fm.height()};
    }
    void text_out(int x, int y, std::string_view text) override {
        if (!dc_ || text.empty()) return;
        // UTF-8 becomes UTF-16, and the count passed is in UTF-16 units, so a character outside
        // the basic plane counts as two.
        std::u16string s = QString::fromUtf8(text.data(), static_cast<int>(text.size())).toStdU16String();
        std::vector<WCHAR> chars(s.begin(), s.end());
        ExtTextOutW(dc_, x, y, 0, nullptr, chars.data(), static_cast<UINT>(chars.size()), nullptr);
    }

    // Metafile records for clipping are not offered by the library; drawing
    // code keeps its output inside its box itself.
    void set_clip(int, int, int, int) override {}
    void clear_clip() override {}

    bool finish() override {
        if (!dc_) return finished_ok_;
        // Stock objects take the place of the owned pen and brush before the owned objects are
        // deleted.
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
        drop(pen_);
        drop(brush_);
        drop(font_object_);
        // Closing writes the metafile; a zero handle means it failed, and that result is kept in
        // finished_ok_ and returned by every later call.
        HENHMETAFILE file = CloseEnhMetaFile(dc_);
        dc_ = 0;
        finished_ok_ = file != 0;
        // Only the handle is released; the file written at path stays.
        if (file) DeleteEnhMetaFile(file);
        return finished_ok_;
    }

private:
    // The old object is deleted only after the new one has taken its place in the context.
    void replace(HGDIOBJ& slot, HGDIOBJ fresh) {
        SelectObject(dc_, fresh);
        if (slot) DeleteObject(slot);
        slot = fresh;
    }
    // Deletes without selecting anything, so callers select a stock object first.
    void drop(HGDIOBJ& slot) {
        if (slot) DeleteObject(slot);
        slot = 0;
    }

    HDC dc_ = 0;
    int width_, height_;
    // Owned GDI objects; 0 means the slot holds none.
    HGDIOBJ pen_ = 0, brush_ = 0, font_object_ = 0;
    bool finished_ok_ = false;
    FontSpec font_;
    QFont qfont_;
    QImage reference_;
};

}  // namespace

std::unique_ptr<DrawDevice> emf_device(const std::string& path, int width, int height,
                                       int frame_width_01mm, int frame_height_01mm,
                                       const std::string& description) {
    // The frame is in hundredths of a millimetre, as its parameter names say; width and height
    // stay in logical units.
    RECT frame{0, 0, frame_width_01mm, frame_height_01mm};
    // The description may hold NUL separators ("program", NUL, "title", NUL, NUL).
    std::string desc = description;
    // The description must end with two NULs; pushing them into the string keeps them, and any
    // inner NUL separators, in the buffer c_str() hands over.
    desc.push_back('\0');
    desc.push_back('\0');
    HDC dc = CreateEnhMetaFileA(0, path.c_str(), &frame, desc.c_str());
    // A failed creation gives no device at all, not a device that draws nothing.
    if (dc == 0) return nullptr;
    return std::make_unique<EmfDevice>(dc, width, height);
}

}  // namespace velkaspor
