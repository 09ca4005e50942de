#include "platform/ui_thread.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace velkaspor {

namespace {

// The event that wakes the interface thread. Qt fills it and hands it over
// under its own locks; ThreadSanitizer, which sees only our allocation, is
// told not to count that as a write of this thread.
QEvent* wake_event() {
#if defined(__SANITIZE_THREAD__)
    __tsan_ignore_thread_begin();
#endif
    auto* e = new QEvent(QEvent::User);
#if defined(__SANITIZE_THREAD__)
    __tsan_ignore_thread_end();
#endif
    return e;
}

// A call carried to the interface thread. The queue hands the calls over
// under a std::mutex, and a caller that waits is woken through a condition
// variable: every write of the caller happens before the call runs, and
// every write of the call before the caller goes on. (Qt's own queued calls
// order the two threads through its internal locks, which a race detector
// cannot see, so it would take every carried call for a data race.)
struct CarriedCall {
    std::function<void()> work;
    bool done = false;
};

// The queue lives in static storage, made before any worker thread starts;
// the object that receives the wake-up events holds nothing of it, so the
// interface thread reads no memory that a worker made without a lock.
std::mutex CALLS_MUTEX;
std::condition_variable CALLS_FINISHED;
std::deque<std::shared_ptr<CarriedCall>> CALLS;

void run_queued() {
    std::unique_lock lock(CALLS_MUTEX);
    while (!CALLS.empty()) {
        const std::shared_ptr<CarriedCall> call = std::move(CALLS.front());
        CALLS.pop_front();
        lock.unlock();
        call->work();
        lock.lock();
        call->done = true;
        CALLS_FINISHED.notify_all();
    }
}

class CallReceiver : public QObject {
protected:
    // The event only wakes the interface thread; the calls go through the
    // queue, and the event is not looked at.
    void customEvent(QEvent*) override { run_queued(); }
};

// Lives as long as the process and belongs to the interface thread, also
// when a worker thread makes it.
QObject* call_receiver() {
    static QObject* receiver = [] {
        auto* r = new CallReceiver;
        if (auto* app = QCoreApplication::instance(); app != nullptr && r->thread() != app->thread())
            r->moveToThread(app->thread());
        return r;
    }();
    return receiver;
}

void push(const std::shared_ptr<CarriedCall>& call) {
    {
        const std::lock_guard lock(CALLS_MUTEX);
        CALLS.push_back(call);
    }
    QCoreApplication::postEvent(call_receiver(), wake_event());
}

void wait_for(const std::shared_ptr<CarriedCall>& call) {
    std::unique_lock lock(CALLS_MUTEX);
    CALLS_FINISHED.wait(lock, [&call] { return call->done; });
}

}  // namespace

bool on_interface_thread() {
    auto* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void run_on_interface_thread(const std::function<void()>& work) {
    if (on_interface_thread()) {
        work();
        return;
    }
    auto call = std::make_shared<CarriedCall>();
    call->work = [&work] { work(); };
    push(call);
    wait_for(call);
}

void post_to_interface_thread(std::function<void()> work) {
    if (on_interface_thread()) {
        work();
        return;
    }
    auto call = std::make_shared<CarriedCall>();
    call->work = std::move(work);
    push(call);
}

}  // namespace velkaspor
