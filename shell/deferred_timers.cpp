#include "shell/deferred_timers.h"

#include <array>
#include <functional>
#include <utility>

#include "engine/ui_services.h"
#include "platform/timers.h"
#include "platform/widgets.h"
#include "shell/hooks.h"
#include "shell/layout.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int FORMULA_PANE = 1016;
constexpr int GRAPH_PANE = 1023;
constexpr int LAYOUT_MS = 10;
constexpr int RUN_END_POLL_MS = 100;  // a put-off drawing looks again this often

struct PaneTimer {
    RedrawPane pane;
    int page;        // dialog of the page holding the pane
    int control;     // the pane's control id
    int* slot;       // stored timer id
    int paint_ms;    // delay after a repaint of the pane
    void (*routine)();
};

void run_f() { HOOKS.TIMERPROCF(); }
void run_g() { HOOKS.TIMERPROCG(); }
void run_a() { HOOKS.TIMERPROCA(); }
void run_p() { HOOKS.TIMERPROCP(); }
void run_e();
void run_r();

const std::array<PaneTimer, 6>& pane_timers() {
    static const std::array<PaneTimer, 6> t{{
        {RedrawPane::Reactions, 105, FORMULA_PANE, &TIMER_IDS.F, 100, run_f},
        {RedrawPane::Graph, 112, GRAPH_PANE, &TIMER_IDS.GRAPH_TIMER, 100, run_g},
        {RedrawPane::Table, 140, GRAPH_PANE, &TIMER_IDS.A, 100, run_a},
        {RedrawPane::Exchange, 142, FORMULA_PANE, &TIMER_IDS.E, 10, run_e},
        {RedrawPane::PlotExpression, 143, FORMULA_PANE, &TIMER_IDS.P, 100, run_p},
        {RedrawPane::Refreshables, 138, FORMULA_PANE, &TIMER_IDS.R, 100, run_r},
    }};
    return t;
}

void run_e() { HOOKS.TIMERPROCE(); }
void run_r() { HOOKS.TIMERPROCR(); }

}  // namespace

void start_redraw(RedrawPane pane, int MS) {
    for (const PaneTimer& t : pane_timers())
        if (t.pane == pane) start_timer(*t.slot, MS, t.routine);
}

void install_pane_paint_hooks() {
    for (const PaneTimer& t : pane_timers()) {
        auto* pane = dynamic_cast<DrawingPane*>(DLG(t.page).control(t.control));
        if (pane == nullptr) continue;
        // The pane repaints its own picture; only a new size needs a new
        // drawing. (Restarting on every paint would redraw for ever, since
        // a drawing repaints the pane.)
        pane->on_paint = [pane, t, drawn = QSize()]() mutable {
            if (pane->size() == drawn) return;
            drawn = pane->size();
            start_timer(*t.slot, t.paint_ms, t.routine);
        };
    }
}

void gate_drawings_on_run() {
    const std::pair<std::function<void()>*, RedrawPane> hooks[] = {
        {&HOOKS.TIMERPROCF, RedrawPane::Reactions}, {&HOOKS.TIMERPROCG, RedrawPane::Graph},
        {&HOOKS.TIMERPROCA, RedrawPane::Table},     {&HOOKS.TIMERPROCE, RedrawPane::Exchange},
        {&HOOKS.TIMERPROCP, RedrawPane::PlotExpression}, {&HOOKS.TIMERPROCR, RedrawPane::Refreshables},
    };
    for (auto& [hook, pane] : hooks)
        *hook = [draw = std::move(*hook), pane = pane] {
            if (case_data_busy()) {
                start_redraw(pane, RUN_END_POLL_MS);
                return;
            }
            if (draw) draw();
        };
}

void RESIZING() { start_timer(TIMER_IDS.RESIZE, LAYOUT_MS, RESIZE_TIMER); }

void RESIZE_TIMER() {
    HOOKS.RESIZE_VELKASPOR();
    if (QWidget* w = DLG(101).window()) w->update();
}

}  // namespace velkaspor
