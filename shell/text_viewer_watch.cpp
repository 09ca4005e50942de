// The watch of the file shown on the Text Output page: every 5 seconds
// while that page is in front, a changed file is shown again, and a changed
// case file may be loaded again. A name that comes to hold a FIFO or a
// device is no longer followed.
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casemodel/case_file.h"
#include "platform/timers.h"
#include "shell/case_file_menu.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/text_viewer.h"
#include "shell/text_viewer_lines.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int WATCH_MS = 5000;

bool text_output_in_front() {
    return DLG(101).get_int(1011).value_or(0) == WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT];
}

// The file may have grown or shrunk: its new length becomes the scroll range.
void show_changed_file() {
    ResultView& V = RESULT_VIEW;
    V.RESULT_LINE_COUNT = count_records(PATHS.SHOWN_RESULT_FILE);
    DLG(TEXT_OUTPUT_PAGE).set_int(REPORT_SCROLL_BAR, V.RESULT_LINE_COUNT, Index::RangeMax);
    SCROLL_RESULT(DLG(TEXT_OUTPUT_PAGE), REPORT_SCROLL_BAR, Event::Initialise);
    V.WATCHED_FILE_TIME = file_write_time(V.WATCHED_FILE);
}

}  // namespace

void TIMERPROCU() {
    const ResultView& V = RESULT_VIEW;
    if (!text_output_in_front() || is_blank(V.WATCHED_FILE) || V.WATCHED_FILE != PATHS.SHOWN_RESULT_FILE) return;
    // A run, a job or a load owns the case data until it ends: look again later.
    if (case_data_busy() || file_write_time(V.WATCHED_FILE) == V.WATCHED_FILE_TIME) {
        start_timer(TIMER_IDS.U, WATCH_MS, TIMERPROCU);
        return;
    }
    // Replaced by a FIFO or a device, which a read would wait on for ever.
    if (names_irregular_file(V.WATCHED_FILE)) return refuse_to_show(V.WATCHED_FILE);
    show_changed_file();
    const std::string watched = V.WATCHED_FILE;
    if (watched == rtrim(CASE_FILE.CASE_FILE_PATH) &&
        ASK_YN("The casefile has been modified outside Velkaspor\rDo you want to load the modified case") &&
        !reload_changed_case())
        WARN("Error loading Case file " + watched + "\rThe case stays as it was before the change");
    HOOKS.SHOW_PARAMETERS();
    // The file stays followed: a later change is shown as well.
    if (RESULT_VIEW.WATCHED_FILE == watched) start_timer(TIMER_IDS.U, WATCH_MS, TIMERPROCU);
}

}  // namespace velkaspor
