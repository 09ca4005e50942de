// The progress dialog (108) of a run and the engine's way to the user:
// the percentage of the running phase with elapsed and remaining time, the
// message lines, the Stop button, the warning box and the error stop.
// Every routine may be called from the worker thread; the dialog itself is
// only touched on the interface thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui_services.h"
#include "platform/dialog.h"

namespace velkaspor {

// A reading of the local clock.
struct ClockReading {
    int hour = 0;
    int minute = 0;
    int second = 0;
};
// The clock the progress dialog reads (the local time; tests put their own).
extern std::function<ClockReading()> PROGRESS_CLOCK_SOURCE;

// The dialog operation chosen by the signs:
//   N = 0             open the dialog (blank texts, 0 %, Stop enabled, clock started)
//   N < 0, TOTAL < 0  close it
//   N < 0, TOTAL = 0  restart the clock, blank the time texts
//   N < 0, TOTAL > 0  hide it (an error stop; the poll closes it later)
//   N > 0, TOTAL > 0  show 100*N/TOTAL percent (at least 1), at most one time
//                     estimate per clock second (and at once at 100 %), the
//                     remaining time from the pace of the phase in hand;
//                     Stop is disabled from 99 %.
// Every call but the opening one does nothing while the dialog is closed.
void PROGRESS(int N, int TOTAL);
// The message line; the second message line is blanked.
void P_MESSAGE(std::string_view TEXT);
// The close box of the progress dialog: it stops the run as the Stop button
// does, while that is enabled; otherwise the dialog stays.
void PROGRESS_CLOSE(Dialog& D, int ID, Event KIND);
// The run can no longer be stopped / can be stopped again.
void P_NO_STOP();
void P_WITH_STOP();

// Minutes and two-digit seconds: 125 gives "2:05", 9 gives "0:09".
std::string progress_time_text(long seconds);

// The engine's services in the desktop program.
class DesktopEngineServices : public EngineServices {
public:
    void progress(int n, int total) override { PROGRESS(n, total); }
    void message(const std::string& text) override { P_MESSAGE(text); }
    void detail(const std::string& text) override;
    void no_stop() override { P_NO_STOP(); }
    void warning_box(const std::string& text) override;
    void error_stop() override;
};

}  // namespace velkaspor
