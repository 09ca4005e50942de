#include "runs/progress.h"

#include <algorithm>
#include <ctime>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "platform/ui_thread.h"
#include "runs/run_state.h"
#include "shell/messages.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int PROGRESS_DIALOG = 108;
constexpr int CASE_TEXT = 1488, STEP_TEXT = 1024, OF_TEXT = 1025, PHASE_BAR = 1023,
              ELAPSED_TEXT = 1021, MESSAGE_TEXT = 1020, REMAINING_TEXT = 1022, PERCENT_TEXT = 1410,
              STOP_BUTTON = 1114, DETAIL_TEXT = 1411;

ClockReading local_clock() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_hour, t.tm_min, t.tm_sec};
}

// The clock of the progress dialog; touched on the interface thread only.
struct ProgressClock {
    long start = 0;                  // seconds since midnight at the start
    int start_hour = 0;
    int last_estimate_second = -1;   // the clock second of the last estimate, -1 none
    long long estimated_total = 0;   // seconds
};
ProgressClock clock_state;

void restart_clock() {
    const ClockReading now = PROGRESS_CLOCK_SOURCE();
    clock_state.start = now.hour * 3600L + now.minute * 60L + now.second;
    clock_state.start_hour = now.hour;
    clock_state.last_estimate_second = now.second;
}

void open_dialog(Dialog& d) {
    if (!d.is_created()) d.create_modeless(nullptr, true);
    d.show(true);
    for (int id : {MESSAGE_TEXT, STEP_TEXT, OF_TEXT, ELAPSED_TEXT, REMAINING_TEXT, CASE_TEXT}) d.set_text(id, " ");
    d.set_int(PHASE_BAR, 0, Index::RangeMin);
    d.set_int(PHASE_BAR, 100, Index::RangeMax);
    d.set_int(PHASE_BAR, 0);
    d.set_text(PERCENT_TEXT, "0%");
    d.set_flag(STOP_BUTTON, true, Index::Enabled);
    restart_clock();
}

void estimate_times(Dialog& d, int N, int TOTAL, const ClockReading& now) {
    int hour = now.hour;
    if (hour < clock_state.start_hour) hour += 24;  // the run went past midnight
    // A clock set back cannot make time run backwards.
    const long elapsed = std::max(0L, hour * 3600L + now.minute * 60L + now.second - clock_state.start);
    if (RUN_RECORDS.JOB_MODE) {
        if (RUN_RECORDS.JOB_OVERALL_STEP > 0)
            clock_state.estimated_total =
                static_cast<long long>(RUN_RECORDS.JOB_TOTAL_STEPS) * elapsed / RUN_RECORDS.JOB_OVERALL_STEP;
    } else {
        clock_state.estimated_total = static_cast<long long>(TOTAL) * elapsed / N;
    }
    const long long remaining = clock_state.estimated_total - elapsed;
    d.set_text(ELAPSED_TEXT, progress_time_text(elapsed));
    d.set_text(REMAINING_TEXT,
               remaining > 0 && clock_state.estimated_total > 5 ? progress_time_text(static_cast<long>(remaining)) : " ");
    clock_state.last_estimate_second = now.second;
}

void show_percentage(Dialog& d, int N, int TOTAL) {
    const long long percent = std::max(1LL, 100LL * N / TOTAL);
    d.set_text(PERCENT_TEXT, trim(edit::I(percent, 3)) + "%");
    d.set_int(PHASE_BAR, static_cast<int>(std::min(percent, 100LL)));
    const ClockReading now = PROGRESS_CLOCK_SOURCE();
    if (N > 1 && now.second != clock_state.last_estimate_second) estimate_times(d, N, TOTAL, now);
    if (percent >= 99) d.set_flag(STOP_BUTTON, false, Index::Enabled);
}

void progress_on_interface_thread(int N, int TOTAL) {
    Dialog& d = DLG(PROGRESS_DIALOG);
    if (N != 0 && !d.is_created()) return;
    if (N == 0) {
        open_dialog(d);
    } else if (N < 0 && TOTAL < 0) {
        d.end(0);
    } else if (N < 0 && TOTAL == 0) {
        restart_clock();
        d.set_text(ELAPSED_TEXT, " ");
        d.set_text(REMAINING_TEXT, " ");
    } else if (N < 0) {
        d.show(false);
    } else if (TOTAL <= 0) {
        clock_state.last_estimate_second = -1;
    } else {
        show_percentage(d, N, TOTAL);
    }
}

void set_stop_enabled(bool enabled) {
    run_on_interface_thread([enabled] { DLG(PROGRESS_DIALOG).set_flag(STOP_BUTTON, enabled, Index::Enabled); });
}

}  // namespace

std::function<ClockReading()> PROGRESS_CLOCK_SOURCE = local_clock;

std::string progress_time_text(long seconds) {
    return trim(edit::I(seconds / 60, 8)) + ":" + edit::I(seconds % 60, 2, 2);
}

void PROGRESS(int N, int TOTAL) {
    run_on_interface_thread([N, TOTAL] { progress_on_interface_thread(N, TOTAL); });
}

void P_MESSAGE(std::string_view TEXT) {
    const std::string text = rtrim(TEXT);
    run_on_interface_thread([&text] {
        Dialog& d = DLG(PROGRESS_DIALOG);
        d.set_text(MESSAGE_TEXT, text);
        d.set_text(DETAIL_TEXT, " ");
    });
}

void P_NO_STOP() { set_stop_enabled(false); }
void P_WITH_STOP() { set_stop_enabled(true); }

void DesktopEngineServices::detail(const std::string& text) {
    run_on_interface_thread([&text] { DLG(PROGRESS_DIALOG).set_text(DETAIL_TEXT, text); });
}

void DesktopEngineServices::warning_box(const std::string& text) { WARN(text); }

void DesktopEngineServices::error_stop() {
    PROGRESS(-1, 1);
    ERRORS("Velkaspor stopped after error - see Report");
}

}  // namespace velkaspor
