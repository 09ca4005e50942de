// The main window's status bar, toolbar, button tips and window fonts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/message_loop.h"

namespace velkaspor {

// Creates the status bar on PARENT with parts ending at EDGES (-1: the
// end) and the text "Ready"; replaces an earlier one.
void CREATESTATUSBAR(QWidget* PARENT, const std::vector<int>& EDGES, int ID);
// Part counted from 1; any thread.
void SETSTATUSTEXT(int PART, std::string_view TEXT);
std::string status_text(int part);
// The status bar over the empty case, whatever was shown before it: "Ready"
// and "Empty case", as after a start with nothing to open.
void show_empty_case_status();
// The end of a command that may have changed the case: while the case is
// modified, "Case changed" in the status bar and a star after the main
// window's "Case file"; otherwise the plain label.
void show_case_changed();

void BUILDTOOLBAR();
// Button counted from 1 (1 to 10).
void TOOLBARTIPTEXT(int BUTTON, std::string_view TEXT);

struct TipEntry {
    const char* text;
    int control_id;
    int owner;                 // 0 the main dialog, else the tab position of the page
    QPointer<QWidget> window;  // bound by TIPS_INIT
};
extern std::array<TipEntry, 89> TIP_TABLE;  // 1 to 88 used

struct TipState {
    std::string TIP_TEXT;
    QPointer<QWidget> TIP_WINDOW;
    int left = 0, top = 0, width = 0, height = 0;
    bool TIP_VISIBLE = false;
};
extern TipState TIP_STATE;

void TIPS_INIT();
void PREPARE_TIP(int INDEX, std::string_view TEXT);
void UPDATE_TIP();
void REMOVE_TIP();
// The tip part of the message pre-dispatch: mouse moves start or remove tips.
void tips_on_message(const Message& m);
// The tip box shown now (for tests), nullptr when none.
QWidget* tip_box();

// Gives the main dialog and the pages the window font, the page headings
// the heading font.
void SETWINDOWFONTS();
// Makes the two window fonts for WINDOW_FONT_SIZE (heading bold or not).
void make_window_fonts(bool bold_heading);

}  // namespace velkaspor
