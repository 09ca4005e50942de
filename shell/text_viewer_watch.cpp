// The watch of the file shown on the Text Output page: every 5 seconds
// while that page is in front, a changed file is shown again, and a changed
// case file may be loaded again. A name that comes to hold a FIFO or a
// device is no longer followed.
#include <optional>
#include <string>
#include <vector>

#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casemodel/case_file.h"
#include "casemodel/case_file_aside.h"
#include "platform/dialog.h"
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

constexpr const char* MODIFIED = "The casefile has been modified outside Velkaspor";

// The question whether to load the changed case file FILE. A case with
// edits of its own is replaced only on a deliberate Yes: the question names
// the lines of the case shown that the load would take away, and No is the
// default. None when the file no longer loads: there is nothing to offer.
std::optional<bool> load_wanted(const std::string& file) {
    const std::string question = std::string(MODIFIED) + "\rDo you want to load the modified case";
    if (!case_unsaved()) return ASK_YN(question);
    const std::optional<std::vector<std::string>> replaced = lines_a_load_replaces(file);
    if (!replaced) return std::nullopt;
    return ASK_NY(question + "\rThe case as Velkaspor shows it holds changes that no file holds: loading the file "
                             "drops them" +
                  (replaced->empty() ? std::string(".")
                                     : ", and with them these lines of the case:\r  " +
                                           listed_for_a_box(*replaced, "\r  ")));
}

// The case file shown, changed by another program: the case is loaded again
// only when the user says so; any other answer keeps the case shown as the
// user's, which its file no longer holds.
void offer_changed_case(const std::string& file) {
    if (gone_since_read(file)) {
        keep_case_its_file_lost();
        WARN(std::string("The case file ") + file + "\rhas been moved or removed outside Velkaspor.\r"
             "The case stays as it is shown and is marked changed: save it to keep it.");
        return;
    }
    const std::optional<bool> wanted = load_wanted(file);
    if (!wanted) {
        keep_case_its_file_lost();
        WARN(std::string(MODIFIED) + "\rand can no longer be loaded: " + file +
             "\rThe case stays as it is shown and is marked changed: save it, or correct the file.");
        return;
    }
    if (!*wanted) return keep_case_its_file_lost();
    if (reload_changed_case() == Reload::REFUSED)
        WARN("Error loading Case file " + file + "\rThe case stays as it was before the change");
}

}  // namespace

void TIMERPROCU() {
    const ResultView& V = RESULT_VIEW;
    if (!text_output_in_front() || is_blank(V.WATCHED_FILE) || V.WATCHED_FILE != PATHS.SHOWN_RESULT_FILE) return;
    // A run, a job or a load owns the case data until it ends, and a box or
    // a dialog the user is answering (the text editor, a question) stands
    // on the case as it is: look again later.
    if (case_data_busy() || BUSY_FLAGS.message_box_open() || modal_window_open() ||
        file_write_time(V.WATCHED_FILE) == V.WATCHED_FILE_TIME) {
        start_timer(TIMER_IDS.U, WATCH_MS, TIMERPROCU);
        return;
    }
    // Replaced by a FIFO or a device, which a read would wait on for ever.
    if (names_irregular_file(V.WATCHED_FILE)) return refuse_to_show(V.WATCHED_FILE);
    show_changed_file();
    const std::string watched = V.WATCHED_FILE;
    // Only a change of what the file holds is offered: a save of the case
    // itself, or a touch, leaves the file as the case has it.
    if (watched == rtrim(CASE_FILE.CASE_FILE_PATH) && (changed_since_read(watched) || gone_since_read(watched)))
        offer_changed_case(watched);
    HOOKS.SHOW_PARAMETERS();
    // The file stays followed: a later change is shown as well.
    if (RESULT_VIEW.WATCHED_FILE == watched) start_timer(TIMER_IDS.U, WATCH_MS, TIMERPROCU);
}

}  // namespace velkaspor
