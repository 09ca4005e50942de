#include "runs/progress.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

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
// The remaining time is estimated from the progress of the phase in hand
// (integration, plot table...), each phase measured from its own start:
// the time of earlier phases says nothing of how fast this one goes. In a
// job the steps after the one in hand take as long as the finished ones
// did on average, or, before any has finished, as this one is projected to.
struct ProgressClock {
    long start = 0;                  // seconds since midnight at the start
    int start_hour = 0;
    int last_estimate_second = -1;   // the clock second of the last estimate, -1 none
    bool phase_pending = false;      // a new phase begins with the next reading
    long phase_start = 0;            // clock seconds at the phase's first reading
    double phase_fraction = 0.0;     // the phase's progress (0..1) at that reading
    double last_fraction = 0.0;      // the progress of the last reading
    long opened = 0;                 // clock seconds when the dialog opened (the job's start)
    int step = 0;                    // the job step seen last
    long step_start = 0;             // clock seconds when it was first seen
};
ProgressClock clock_state;

// Seconds since the start day's midnight: a run past midnight goes on counting.
long clock_seconds(const ClockReading& now) {
    const int hour = now.hour < clock_state.start_hour ? now.hour + 24 : now.hour;
    return hour * 3600L + now.minute * 60L + now.second;
}

void start_phase(long at, double fraction) {
    clock_state.phase_pending = false;
    clock_state.phase_start = at;
    clock_state.phase_fraction = fraction;
}

// The elapsed time counts from now; so does the phase in hand. Opening the
// dialog also starts the job's count of its steps.
void restart_clock(bool opening) {
    const ClockReading now = PROGRESS_CLOCK_SOURCE();
    if (opening) clock_state.start_hour = now.hour;
    clock_state.start = clock_seconds(now);
    clock_state.last_estimate_second = now.second;
    clock_state.last_fraction = 0.0;
    start_phase(clock_state.start, 0.0);
    if (!opening) return;
    clock_state.opened = clock_state.start;
    clock_state.step = RUN_RECORDS.JOB_OVERALL_STEP;
    clock_state.step_start = clock_state.start;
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
    restart_clock(true);
}

// Seconds the phase in hand still needs at progress F, from its pace since
// it began; none without a basis (less than a second or no progress yet).
std::optional<double> phase_left(double f, long now) {
    if (f >= 1.0) return 0.0;
    const long took = now - clock_state.phase_start;
    const double done = f - clock_state.phase_fraction;
    if (took < 1 || done <= 0.0) return std::nullopt;
    return (1.0 - f) * static_cast<double>(took) / done;
}

// The remaining time of the run or of the whole job; none without a basis.
std::optional<double> remaining_seconds(double f, long now) {
    const std::optional<double> left = phase_left(f, now);
    if (!left || !RUN_RECORDS.JOB_MODE) return left;
    const int step = RUN_RECORDS.JOB_OVERALL_STEP;
    const int later = std::max(0, RUN_RECORDS.JOB_TOTAL_STEPS - step);
    const double per_step = step > 1 ? static_cast<double>(clock_state.step_start - clock_state.opened) / (step - 1)
                                     : static_cast<double>(now - clock_state.step_start) + *left;
    return *left + later * per_step;
}

void estimate_times(Dialog& d, double f, long now_seconds, int now_second) {
    // A clock set back cannot make time run backwards.
    const long elapsed = std::max(0L, now_seconds - clock_state.start);
    const std::optional<double> remaining = remaining_seconds(f, now_seconds);
    const long left = remaining ? std::lround(*remaining) : 0;
    d.set_text(ELAPSED_TEXT, progress_time_text(elapsed));
    d.set_text(REMAINING_TEXT, left > 0 && elapsed + left > 5 ? progress_time_text(left) : " ");
    clock_state.last_estimate_second = now_second;
}

void show_percentage(Dialog& d, int N, int TOTAL) {
    const long long percent = std::max(1LL, 100LL * N / TOTAL);
    d.set_text(PERCENT_TEXT, trim(edit::I(percent, 3)) + "%");
    d.set_int(PHASE_BAR, static_cast<int>(std::min(percent, 100LL)));
    const ClockReading now = PROGRESS_CLOCK_SOURCE();
    const long t = clock_seconds(now);
    const double f = std::min(1.0, static_cast<double>(N) / TOTAL);
    if (RUN_RECORDS.JOB_MODE && RUN_RECORDS.JOB_OVERALL_STEP != clock_state.step) {
        clock_state.step = RUN_RECORDS.JOB_OVERALL_STEP;
        clock_state.step_start = t;
        clock_state.phase_pending = true;
    }
    // A phase that goes back to a lower percentage is a new phase.
    if (clock_state.phase_pending || f < clock_state.last_fraction) start_phase(t, f);
    clock_state.last_fraction = f;
    // The end of a phase is shown at once: an estimate of the second before
    // must not stand beside 100 %.
    if (f >= 1.0 || (N > 1 && now.second != clock_state.last_estimate_second)) estimate_times(d, f, t, now.second);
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
        restart_clock(false);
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
        // A new message begins a new phase of the run.
        clock_state.phase_pending = true;
    });
}

void PROGRESS_CLOSE(Dialog& D, int, Event) {
    if (D.get_flag(STOP_BUTTON, Index::Enabled).value_or(false)) D.command(STOP_BUTTON);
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
