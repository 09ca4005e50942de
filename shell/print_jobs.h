// Print jobs: the printer chosen in the printer dialog, the page geometry
// from the page margins, documents of one or more pages, and on top of them
// the printing of a text file with a header line (title and page number) on
// every page. The tab-stop line layout serves any printout made of lines.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/draw_device.h"

class QWidget;

namespace velkaspor {

// A tab stop: x in device units and its alignment, 'L' left, 'R' right
// (the text ends there), 'C' centred.
struct TabStop {
    int x = 0;
    char align = 'L';
};

// The state of the print job; values stay until the next job sets them.
struct PrintJob {
    std::unique_ptr<DrawDevice> DC;  // the printer while a job runs
    float PRINT_SCALE = 0.0f;        // device units per centimetre = dpi / 2.54
    int WIDTH = 0, HEIGHT = 0;       // printable size in device units
    // Margins applied: left, right, top, bottom edges in device units.
    int LEFT = 0, RIGHT = 0, TOP = 0, BOTTOM = 0;
    int PRINT_LINE_Y = 0;  // top of the line being printed
    std::array<TabStop, 4> TAB_STOPS{};
};
extern PrintJob PRINT_JOB;

// Text of the status line when the printer could not be set up.
std::string print_setup_error_text(int code);

// Runs the printer dialog owned by OWNER for a document NAME; true with
// PRINT_JOB.DC and the page geometry set up. PDF_FILE, when given, is the
// file proposed for printing to a PDF file. A failed set-up is reported
// ("Print setup error #" in the status bar and a warning); a cancelled
// dialog gives false without a message.
bool STARTPRINT(QWidget* OWNER, const std::string& NAME, const std::string& PDF_FILE = {});
// Begins the document and its first page (black text, no background).
void STARTDOCUMENT(DrawDevice& DC);
// Ends the page and begins the next; the caller selects a font again.
void NEW_PAGE(DrawDevice& DC);
// Ends the page and the document and releases the printer; false when the
// output could not be made.
bool END_DOCUMENT();
// Releases whatever the job still holds.
void STOPPRINT();
// STARTPRINT for the main window, then STARTDOCUMENT: the printer, its scale,
// printable width and height; nullptr with CANCELLED true when nothing is
// to be printed. PDF_FILE, when given, is the file proposed for printing
// to a PDF file.
DrawDevice* STARTPRINT_DC(float& SCALE, int& WIDTH, int& HEIGHT, bool& CANCELLED,
                          const std::string& NAME, const std::string& PDF_FILE = {});

// The case file's path without its extension: files made from the case
// are proposed beside it under its name (NAME_graph.pdf, NAME_balance.pdf).
std::string case_base_path();

// Prints the text file FILE with TITLE as document name and page header;
// printed to a PDF file it goes beside FILE, named as FILE with ".pdf".
void PRINTFILE(Dialog& DLG, const std::string& TITLE, const std::string& FILE);

// Sets the four tab stops from positions in cm: stop 1 from the left
// margin; stop 2 from the left margin when P2 > 0, else from the middle;
// stops 3 and 4 from the left margin when positive, else from the right.
void TAB_STOP(DrawDevice& DEVICE, float P1, char A1, float P2, char A2, float P3, char A3, float P4,
              char A4);
// Moves Y down one line; starts a new page (font selected again at the
// default size + DSIZE in STYLE) when the next line would pass the bottom.
void CHECKPAGE(DrawDevice& DEVICE, int& Y, float DSIZE, std::string_view STYLE);
// Up to four texts on the line PRINT_LINE_Y, text k at tab stop k.
void LINE_OUT(DrawDevice& DEVICE, std::string_view T1, std::string_view T2, std::string_view T3,
              std::string_view T4);
// One text at X with alignment ALIGN on the line PRINT_LINE_Y.
void PRINT_TXT(DrawDevice& DEVICE, int X, char ALIGN, std::string_view TEXT);

}  // namespace velkaspor
