/*
 * Shows the message boxes and queries through box, which trims trailing blanks from the text and
 * sets title, buttons, icon, default button and, when owned, the main window as owner. BoxOpen
 * marks a box open for its lifetime. TELL, TELL_0, WARN and WARN_0 first hide startup dialog 124,
 * and ERRORS, WARN and a blank STATUS post a redraw of the shown page afterwards. The four-answer
 * queries run dialog 163 modally instead, passing their text to SETUP_YNAC through QUERY_TEXT. The
 * run-time functions share the start time, the last second shown and the wait-cursor toggle.
 */
#include "shell/messages.h"

#include <chrono>

#include <QApplication>
#include <QCursor>

#include "casedata/edit_format.h"
#include "platform/message_box.h"
#include "platform/ui_thread.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {

std::string QUERY_TEXT;

namespace {

// MESSAGE_BOX_OPEN counts the boxes open, so that two threads' boxes do not
// clear each other's mark.
class BoxOpen {
public:
    BoxOpen() { ++BUSY_FLAGS.MESSAGE_BOX_OPEN; }
    ~BoxOpen() { --BUSY_FLAGS.MESSAGE_BOX_OPEN; }
    BoxOpen(const BoxOpen&) = delete;
    BoxOpen& operator=(const BoxOpen&) = delete;
};

void hide_startup_window() {
    run_on_interface_thread([] {
        // Hiding is done on the interface thread so that messages raised from a worker thread can
        // call it; a dialog never set up is left alone.
        if (DLG(124).is_set_up()) DLG(124).show(false);
    });
}

void redraw_shown_page() {
    post_to_interface_thread([] {
        if (WINDOW_STATE.SHOWN_PAGE_WINDOW) WINDOW_STATE.SHOWN_PAGE_WINDOW->update();
    });
}

QWidget* main_window() { return WINDOW_STATE.MAIN_WINDOW.data(); }

int box(std::string_view title, std::string_view text, BoxButtons buttons, BoxIcon icon, int default_button,
        bool owned) {
    BoxRequest r;
    r.title = std::string(title);
    r.text = rtrimmed(text);
    r.buttons = buttons;
    r.icon = icon;
    r.default_button = default_button;
    // With owned false the box gets no owner window at all.
    r.owner = owned ? main_window() : nullptr;
    return message_box(r);
}

constexpr const char* QUERY = "Velkaspor Query";
constexpr const char* WARNING = "Velkaspor Warning";
constexpr const char* MESSAGE = "Velkaspor Message";

char ynac(std::string_view text) {
    BoxOpen open;
    std::string t(text);
    // Only the first 100 characters are kept, with trailing blanks trimmed, for SETUP_YNAC to put
    // into the dialog.
    QUERY_TEXT = rtrimmed(t.substr(0, std::min<size_t>(t.size(), 100)));
    int end = 2;
    run_on_interface_thread([&] { end = DLG(163).run_modal(main_window()); });
    // Dialog ends 6, 10 and 7 map to 'Y', 'A' and 'N'; any other end, including the starting 2 if
    // the run never sets it, gives 'C'.
    return end == 6 ? 'Y' : end == 10 ? 'A' : end == 7 ? 'N' : 'C';
}

std::chrono::steady_clock::time_point g_run_start;
// Set below any elapsed count, so the first SHOW_RUN_TIME after STARTRUN always writes the status,
// even at 0 seconds.
long g_last_second = -100;
// Whether this code last set the override cursor; each RESTORE_CURSOR flips between setting and
// restoring it, so calls must alternate to keep Qt's cursor stack balanced.
bool g_wait_cursor = false;

}  // namespace

void ERRORS(std::string_view TEXT) {
    // Unlike the messages, ERRORS and STOP neither hide the startup window nor mark a box open;
    // the OK/Cancel answer is not returned.
    box("Velkaspor Error !", TEXT, BoxButtons::OkCancel, BoxIcon::Exclamation, 1, true);
    redraw_shown_page();
}

void STOP(std::string_view TEXT) {
    box("Velkaspor Error - TRAPPING", TEXT, BoxButtons::Ok, BoxIcon::Exclamation, 1, true);
}

void TELL(std::string_view TEXT) {
    hide_startup_window();
    BoxOpen open;
    box(MESSAGE, TEXT, BoxButtons::Ok, BoxIcon::Information, 1, true);
}

void TELL_0(std::string_view TEXT) {
    hide_startup_window();
    BoxOpen open;
    box(MESSAGE, TEXT, BoxButtons::Ok, BoxIcon::Information, 1, false);
}

void WARN(std::string_view TEXT) {
    hide_startup_window();
    {
        BoxOpen open;
        box(WARNING, TEXT, BoxButtons::Ok, BoxIcon::Exclamation, 1, true);
    }
    redraw_shown_page();
}

void WARN_0(std::string_view TEXT) {
    hide_startup_window();
    BoxOpen open;
    box(WARNING, TEXT, BoxButtons::Ok, BoxIcon::Exclamation, 1, false);
}

bool WARNC(std::string_view TEXT) {
    BoxOpen open;
    return box(WARNING, TEXT, BoxButtons::OkCancel, BoxIcon::Exclamation, 1, true) == ANSWER_CANCEL;
}

bool ASK_YN(std::string_view TEXT) {
    BoxOpen open;
    return box(QUERY, TEXT, BoxButtons::YesNo, BoxIcon::Question, 1, false) == ANSWER_YES;
}

// The same unowned Yes/No box as ASK_YN, with default button 1.
bool ASK_YN_0(std::string_view TEXT) { return ASK_YN(TEXT); }

bool ASK_NY(std::string_view TEXT) {
    BoxOpen open;
    return box(QUERY, TEXT, BoxButtons::YesNo, BoxIcon::Question, 2, true) == ANSWER_YES;
}

bool ASK_NY_0(std::string_view TEXT) {
    BoxOpen open;
    return box(QUERY, TEXT, BoxButtons::YesNo, BoxIcon::Question, 2, false) == ANSWER_YES;
}

// Any answer other than ANSWER_YES or ANSWER_NO becomes 'C'.
static char ync(int answer) { return answer == ANSWER_YES ? 'Y' : answer == ANSWER_NO ? 'N' : 'C'; }

char ASK_YNC(std::string_view TEXT) {
    BoxOpen open;
    return ync(box(QUERY, TEXT, BoxButtons::YesNoCancel, BoxIcon::Question, 1, false));
}

char ASK_NYC(std::string_view TEXT) {
    BoxOpen open;
    return ync(box(QUERY, TEXT, BoxButtons::YesNoCancel, BoxIcon::Question, 2, true));
}

char ASK_YNAC(std::string_view TEXT) { return ynac(TEXT); }
// ASK_NYAC runs the same dialog 163 as ASK_YNAC, with nothing passed to tell them apart.
char ASK_NYAC(std::string_view TEXT) { return ynac(TEXT); }

void SETUP_YNAC(Dialog& D, int, Event KIND) {
    if (KIND == Event::Initialise) D.set_text(1279, QUERY_TEXT);
}

void STATUS(std::string_view TEXT) {
    std::string text = rtrimmed(TEXT);
    // Even a blank text is written to status part 3 and the main window repaint posted before the
    // blank is reported.
    SETSTATUSTEXT(3, text);
    post_to_interface_thread([] {
        if (WINDOW_STATE.MAIN_WINDOW) WINDOW_STATE.MAIN_WINDOW->update();
    });
    if (!text.empty()) return;
    hide_startup_window();
    {
        BoxOpen open;
        box(WARNING, "Status empty", BoxButtons::Ok, BoxIcon::Exclamation, 1, true);
    }
    redraw_shown_page();
}

// value_or(false) counts a control whose flag cannot be read as off.
bool FLAG(int ID) { return DLG(101).get_flag(ID).value_or(false); }

void STARTRUN() {
    g_run_start = std::chrono::steady_clock::now();
    // Resetting the last second makes the next SHOW_RUN_TIME show at once; the RESTORE_CURSOR call
    // turns the wait cursor on when it was off.
    g_last_second = -100;
    RESTORE_CURSOR();
}

void RESTORE_CURSOR() {
    run_on_interface_thread([] {
        // Without a QApplication there is no cursor to change, and the toggle state is left as it
        // was.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (g_wait_cursor) QApplication::restoreOverrideCursor();
        else QApplication::setOverrideCursor(Qt::WaitCursor);
        g_wait_cursor = !g_wait_cursor;
    });
}

std::string elapsed_text(long s) {
    using edit::I;
    // For 3725 seconds: hr 1, min 2, sec 5.
    long sec = s % 60, min = (s / 60) % 60, hr = s / 3600;
    std::string sec_text = I(sec, 3) + " sec";
    std::string out;
    if (hr > 0) {
        std::string m = I(min, 3);
        // Only the minutes lose their leading blanks in the hour form, while sec_text keeps its
        // own, so 3725 gives "     1 hr 2 min  5 sec".
        out = rtrimmed(I(hr, 6) + " hr") + " " + m.substr(m.find_first_not_of(' ')) + " min" + sec_text;
    } else if (min > 0) {
        out = rtrimmed(I(min, 3) + " min") + " " + sec_text;
    } else {
        out = sec_text;
    }
    // Capped at 40 characters; SHOW_RUN_TIME cuts the text further to 25.
    return out.substr(0, 40);
}

std::string ELAPSEDTIME() {
    auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - g_run_start);
    return elapsed_text(static_cast<long>(s.count()));
}

void SHOW_RUN_TIME() {
    auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - g_run_start);
    // The status is rewritten at most once per elapsed second: a count not above the last one
    // shown returns early.
    if (s.count() <= g_last_second) return;
    g_last_second = static_cast<long>(s.count());
    STATUS("Analysis time: " + ELAPSEDTIME().substr(0, 25));
}

}  // namespace velkaspor
