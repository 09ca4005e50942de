/*
 * Keeps every pending one-shot timer in a static map keyed by a growing id. Each entry holds the
 * caller's slot address, the work, its due time and a QTimer whose timeout calls run(id).
 * start_timer and kill_timer change the map only on the interface thread. run removes the entry
 * before calling the work, so the work may start its own slot's timer again. fire_pending_timers
 * uses the same run path without waiting for the QTimers.
 */
#include "platform/timers.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include <QTimer>

#include "platform/ui_thread.h"

namespace velkaspor {
namespace {

struct Pending {
    // run writes through this address, so the slot must outlive its pending timer.
    int* slot = nullptr;
    std::function<void()> work;
    // Read only by fire_pending_timers, to order the runs.
    std::chrono::steady_clock::time_point due;
    std::unique_ptr<QTimer> timer;
};

std::map<int, Pending>& pending() {
    static std::map<int, Pending> p;
    return p;
}

// Ids start at 1, so 0 in a slot always means no timer.
int g_next_id = 0;

void stop(int id) {
    auto& p = pending();
    auto it = p.find(id);
    if (it == p.end()) return;
    it->second.timer->stop();
    // deleteLater rather than delete, because stop is reached from inside this timer's own
    // timeout, through run.
    it->second.timer.release()->deleteLater();
    p.erase(it);
}

void run(int id) {
    auto& p = pending();
    auto it = p.find(id);
    if (it == p.end()) return;
    int* slot = it->second.slot;
    // The work is moved out before stop erases the entry and destroys the stored function.
    std::function<void()> work = std::move(it->second.work);
    stop(id);
    // A slot that no longer holds this timer's id means it was given up.
    if (*slot != id) return;
    *slot = 0;
    if (work) work();
}

}  // namespace

void start_timer(int& slot, int ms, std::function<void()> work) {
    // The lambda captures slot and work by reference, and run_on_interface_thread runs it before
    // returning.
    run_on_interface_thread([&] {
        if (slot > 0) stop(slot);
        int id = ++g_next_id;
        Pending entry;
        entry.slot = &slot;
        entry.work = std::move(work);
        entry.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        entry.timer = std::make_unique<QTimer>();
        entry.timer->setSingleShot(true);
        QObject::connect(entry.timer.get(), &QTimer::timeout, [id] { run(id); });
        // A negative ms starts the timer at 0, while due still carries the negative offset.
        entry.timer->start(std::max(0, ms));
        pending()[id] = std::move(entry);
        slot = id;
    });
}

void kill_timer(int& slot) {
    run_on_interface_thread([&] {
        if (slot > 0) stop(slot);
        slot = 0;
    });
}

int fire_pending_timers(int rounds) {
    int ran = 0;
    for (int round = 0; round < rounds && !pending().empty(); ++round) {
        std::vector<std::pair<std::chrono::steady_clock::time_point, int>> order;
        // Ids are taken once per round. Entries that earlier runs in the round remove are skipped,
        // and timers their work starts wait for the next round.
        for (const auto& [id, p] : pending()) order.emplace_back(p.due, id);
        std::sort(order.begin(), order.end());
        for (const auto& [due, id] : order) {
            if (!pending().count(id)) continue;
            run(id);
            ++ran;
        }
    }
    return ran;
}

int pending_timer_count() { return static_cast<int>(pending().size()); }

}  // namespace velkaspor
