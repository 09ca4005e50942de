/*
 * Tests the drawing devices. An enhanced metafile is checked byte by byte against its header and
 * end record, and a printer device writes a PDF through the scripted responder. An image device
 * and a PDF device measure the same text alike, and face names map to installed families. Every
 * device runs the same draw_sample sequence and is closed with finish() before its output is read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <QImage>

#include "platform/draw_device.h"
#include "platform/font_faces.h"
#include "platform/responder.h"
#include "qt_support.h"

namespace velkaspor {
namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector, which the
// size assertions then catch.
std::vector<unsigned char> bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
    // The bytes are read little-endian, so 0E 00 00 00 gives 14. The top byte is cast first
    // because otherwise it would be shifted as a signed int, and a byte of 128 or more would not
    // fit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Every backend draws this one fixed sequence. The blue rectangle from 20 to 60 covers pixel (40,
// 40), which the image test reads, and the first text holds a non-ASCII middle dot.
void draw_sample(DrawDevice& dc) {
    dc.fill_rect(0, 0, 200, 100, rgb(255, 255, 255));
    dc.set_pen(rgb(255, 0, 0), 2, LineType::Dash);
    dc.move_to(10, 10);
    dc.line_to(190, 90);
    dc.set_brush(rgb(0, 0, 255));
    dc.rectangle(20, 20, 60, 60);
    dc.set_font({"Arial", -16, 700, false, 0});
    dc.set_text_colour(rgb(0, 0, 0));
    dc.text_out(70, 30, "k = A·T^B");
    dc.set_font({"Arial", -16, 400, false, 900});
    dc.text_out(5, 95, "turned");
}

std::filesystem::path temp_dir() {
    // Each process id gets its own folder, so test runs at the same time do not write over each
    // other's files. create_directories accepts a folder that already exists.
    auto d = std::filesystem::temp_directory_path() / ("velkaspor_draw_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

TEST(DrawDevice, MetafileHasItsHeaderRecordAndSignature) {
    testing::qt_app();
    auto path = temp_dir() / "graph.emf";
    // The description holds an embedded NUL, so its length of 15 is passed explicitly. A plain
    // literal would stop at the NUL.
    auto dc = emf_device(path.string(), 1024, 768, 27093, 20320, std::string("Velkaspor\0graph", 15));
    ASSERT_NE(dc, nullptr);
    draw_sample(*dc);
    TextSize s = dc->text_extent("Measured");
    EXPECT_GT(s.width, 30);
    EXPECT_GT(s.height, 10);
    ASSERT_TRUE(dc->finish());
    auto b = bytes_of(path);
    ASSERT_GE(b.size(), 88u);
    EXPECT_EQ(u32(b, 0), 1u);                     // EMR_HEADER
    EXPECT_EQ(std::memcmp(&b[40], " EMF", 4), 0);  // signature
    EXPECT_EQ(u32(b, 48), b.size());               // total size
    EXPECT_EQ(u32(b, 24), 0u);                     // frame left
    EXPECT_EQ(u32(b, 32), 27093u);                 // frame right (0.01 mm)
    // An EOF record is 20 bytes long, so the final record starts 20 bytes before the end of the
    // file.
    EXPECT_EQ(u32(b, b.size() - 20), 14u);         // last record EMR_EOF
}

TEST(DrawDevice, MetafileThatCannotBeCreatedGivesNoDevice) {
    testing::qt_app();
    EXPECT_EQ(emf_device("/no/such/folder/x.emf", 10, 10, 10, 10, "x"), nullptr);
}

TEST(DrawDevice, PrinterBackendWritesAPdfThroughTheResponder) {
    testing::qt_app();
    auto path = temp_dir() / "printed.pdf";
    Responder r;
    r.answer_printer(path.string());
    auto dc = printer_device(nullptr, "Report");
    ASSERT_NE(dc, nullptr);
    EXPECT_GE(dc->dpi_y(), 300);
    draw_sample(*dc);
    dc->new_page();
    draw_sample(*dc);
    ASSERT_TRUE(dc->finish());
    auto b = bytes_of(path);
    ASSERT_GT(b.size(), 100u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 5), "%PDF-");
    // Cancelled printer dialog: no device.
    EXPECT_EQ(printer_device(nullptr, "Report"), nullptr);
    EXPECT_EQ(r.printer_requests, 2);
}

TEST(DrawDevice, ImageAndPdfBackendsDrawAndMeasureAlike) {
    testing::qt_app();
    QImage image(200, 100, QImage::Format_RGB32);
    auto dc = image_device(image);
    draw_sample(*dc);
    TextSize on_image = dc->text_extent("Measured");
    dc->finish();
    EXPECT_EQ(QColor(image.pixel(40, 40)), QColor(0, 0, 255));  // the filled rectangle
    auto pdf = pdf_device((temp_dir() / "p.pdf").string(), "t", 96);
    pdf->set_font(dc->font());
    TextSize on_pdf = pdf->text_extent("Measured");
    EXPECT_NEAR(on_pdf.width, on_image.width, 2);
    EXPECT_TRUE(pdf->finish());
}

TEST(FontFaces, WindowsFacesMapToInstalledFamilies) {
    testing::qt_app();
    EXPECT_EQ(resolve_face("MS Sans Serif"), QString("DejaVu Sans"));
    EXPECT_EQ(resolve_face("Arial"), QString("DejaVu Sans"));
    EXPECT_EQ(resolve_face("Courier New"), QString("DejaVu Sans Mono"));
    EXPECT_EQ(resolve_face("DejaVu Serif"), QString("DejaVu Serif"));
    EXPECT_FALSE(scalable_families().empty());
}

}  // namespace
}  // namespace velkaspor
