// The Qt painter backend of the drawing device: images, PDF files, printers.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/draw_device.h"
#include "platform/font_faces.h"
#include "platform/responder.h"

namespace velkaspor {
namespace {

// Colour packs red in its lowest byte, green in the next and blue in the third: 0x0000FF gives
// pure red, 0xFF0000 pure blue.
QColor qcolour(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Draws through one QPainter begun on the target in the constructor; once begin has failed or
// finish has run, every drawing call does nothing, while sizes and text extents still answer from
// the target.
class PainterDevice : public DrawDevice {
public:
    // `owned` keeps a PDF writer or printer alive as long as the device.
    PainterDevice(QPaintDevice& target, int dpi, std::unique_ptr<QPaintDevice> owned = nullptr,
                  QPagedPaintDevice* paged = nullptr)
        : owned_(std::move(owned)), target_(target), paged_(paged), dpi_(dpi) {
        ok_ = painter_.begin(&target_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        // A one-pixel black solid pen, no fill and the default font spec are set up front, so
        // drawing before any set_ call starts from a known state.
        set_pen(0, 1, LineType::Full);
        no_brush();
        set_font(font_);
    }
    // owned_ is declared first, so the writer or printer is destroyed only after painter_, which
    // finish has already ended.
    ~PainterDevice() override { finish(); }

    int dpi_x() const override { return dpi_; }
    int dpi_y() const override { return dpi_; }
    int width() const override { return target_.width(); }
    int height() const override { return target_.height(); }

    void set_pen(Colour colour, int width, LineType type) override {
        if (!live()) return;
        Qt::PenStyle style = type == LineType::Dash      ? Qt::DashLine
                             : type == LineType::Dots    ? Qt::DotLine
                             : type == LineType::DashDot ? Qt::DashDotLine
                             : type == LineType::None    ? Qt::NoPen
                                                         : Qt::SolidLine;
        // A width below 1 becomes 1; flat caps keep line ends at the given points instead of
        // extending them by half the pen.
        QPen pen(qcolour(colour), std::max(1, width), style, Qt::FlatCap, Qt::MiterJoin);
        painter_.setPen(pen);
    }
    void set_brush(Colour colour) override {
        if (live()) painter_.setBrush(qcolour(colour));
    }
    void no_brush() override {
        if (live()) painter_.setBrush(Qt::NoBrush);
    }
    // move_to only records the point; line_to moves it on even when nothing is drawn, so a path
    // keeps its positions.
    void move_to(int x, int y) override { at_ = QPoint(x, y); }
    void line_to(int x, int y) override {
        if (live()) painter_.drawLine(at_, QPoint(x, y));
        at_ = QPoint(x, y);
    }
    void rectangle(int l, int t, int r, int b) override {
        // r and b are exclusive: Qt's outlined rectangle covers one pixel more than its width, so
        // l=10, r=20 passes width 9 and the outline covers pixels 10 to 19.
        if (live()) painter_.drawRect(l, t, r - l - 1, b - t - 1);
    }
    void ellipse(int l, int t, int r, int b) override {
        if (live()) painter_.drawEllipse(l, t, r - l - 1, b - t - 1);
    }
    void fill_rect(int l, int t, int r, int b, Colour colour) override {
        // A fill has no pen edge, so the full r - l is passed: l=10, r=20 fills pixels 10 to 19.
        if (live()) painter_.fillRect(l, t, r - l, b - t, qcolour(colour));
    }

    void set_font(const FontSpec& f) override {
        font_ = f;
        qfont_ = QFont(resolve_face(f.face));
        // A negative height gives the same pixel size as its absolute value: -13 and 13 both give
        // 13 pixels, and 0 gives 1.
        qfont_.setPixelSize(std::max(1, std::abs(f.height)));
        qfont_.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
        qfont_.setItalic(f.italic);
        if (live()) painter_.setFont(qfont_);
    }
    const FontSpec& font() const override { return font_; }
    void set_text_colour(Colour colour) override { text_colour_ = qcolour(colour); }
    TextSize text_extent(std::string_view text) const override {
        // Metrics are taken on the target itself, so widths match its resolution as text_out will
        // draw them.
        QFontMetrics fm(qfont_, &target_);
        return {fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))), fm.height()};
    }
    void text_out(int x, int y, std::string_view text) override {
        if (!live()) return;
        QFontMetrics fm(qfont_, &target_);
        // save and restore keep the text colour, font and rotation from reaching the lines and
        // shapes drawn afterwards.
        painter_.save();
        painter_.setPen(text_colour_);
        painter_.setFont(qfont_);
        painter_.translate(x, y);
        // angle_tenths counts tenths of a degree; Qt turns clockwise on screen, so 900 becomes -90
        // and turns the text a quarter turn counterclockwise about (x, y).
        if (font_.angle_tenths != 0) painter_.rotate(-font_.angle_tenths / 10.0);
        // drawText takes a baseline; placing it at the ascent makes (x, y) the top left of the
        // text.
        painter_.drawText(0, fm.ascent(), QString::fromUtf8(text.data(), static_cast<int>(text.size())));
        painter_.restore();
    }

    void set_clip(int l, int t, int r, int b) override {
        if (live()) painter_.setClipRect(l, t, r - l, b - t);
    }
    void clear_clip() override {
        if (live()) painter_.setClipping(false);
    }

    void new_page() override {
        if (live() && paged_) paged_->newPage();
    }
    bool started() const { return live(); }
    // Returns true only on the first call after a successful begin; later calls, the destructor's
    // among them, return false.
    bool finish() override {
        if (painter_.isActive()) painter_.end();
        bool ok = ok_;
        ok_ = false;
        return ok;
    }

private:
    bool live() const { return ok_ && painter_.isActive(); }
    std::unique_ptr<QPaintDevice> owned_;
    QPaintDevice& target_;
    QPagedPaintDevice* paged_ = nullptr;
    QPainter painter_;
    int dpi_;
    bool ok_ = false;
    QPoint at_;
    FontSpec font_;
    QFont qfont_;
    QColor text_colour_ = Qt::black;
};

}  // namespace

std::unique_ptr<DrawDevice> image_device(QImage& image, int dpi) {
    // Dots per metre are dpi divided by the 0.0254 metres of an inch, rounded: 96 dpi gives
    // 3779.5, plus 0.5, truncated to 3780.
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    return std::make_unique<PainterDevice>(image, dpi);
}

std::unique_ptr<DrawDevice> pdf_device(const std::string& path, const std::string& title, int dpi) {
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    writer->setResolution(dpi);
    writer->setPageSize(QPageSize(QPageSize::A4));
    writer->setTitle(QString::fromStdString(title));
    writer->setCreator(QStringLiteral("Velkaspor"));
    // The reference is taken before the writer moves into the device; moving the unique_ptr leaves
    // the writer where it is, so target and paged stay valid.
    QPdfWriter& target = *writer;
    return std::make_unique<PainterDevice>(target, dpi, std::move(writer), &target);
}

std::unique_ptr<DrawDevice> printer_device(QWidget* owner, const std::string& document_name,
                                           const std::string& pdf_file, int* setup_error) {
    if (setup_error) *setup_error = 0;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QString::fromStdString(document_name));
    if (Responder* responder = Responder::current()) {
        std::string pdf = responder->on_printer(pdf_file);
        // An empty name from the responder counts as a cancel: null, with setup_error left at 0.
        if (pdf.empty()) return nullptr;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
    } else {
        // Without an installed printer the dialog opens on printing to a
        // PDF file, whose name it would otherwise make from the document
        // name (a caption, not a file name).
        if (!pdf_file.empty() && printer->outputFormat() == QPrinter::PdfFormat)
            printer->setOutputFileName(QString::fromStdString(pdf_file));
        QPrintDialog dialog(printer.get(), owner);
        if (dialog.exec() != QDialog::Accepted) return nullptr;
    }
    QPrinter& target = *printer;
    // The device takes the printer's own resolution, high resolution here, rather than a dpi from
    // the caller.
    const int dpi = target.resolution();
    auto device = std::make_unique<PainterDevice>(target, dpi, std::move(printer), &target);
    // A printer (or output file) that refuses the job is a failed set-up,
    // not a cancelled one: the caller tells the user.
    if (!device->started()) {
        if (setup_error) *setup_error = PRINTER_NOT_FOUND;
        return nullptr;
    }
    return device;
}

}  // namespace velkaspor
