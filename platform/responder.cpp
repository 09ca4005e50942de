/*
 * Records every modal request made while a responder is installed and answers it from queues that
 * the test fills. Responders nest through one global pointer: each constructor makes itself
 * current and remembers the one before, and each destructor puts that one back, so they must end
 * in reverse order of creation. Message boxes take the next queued button; an empty queue means
 * Enter.
 */
#include "platform/responder.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

#include "platform/dialog.h"

namespace velkaspor {
namespace {
// Null while no Responder exists; current() then returns null.
Responder* g_current = nullptr;

// While a box is answered it has the keyboard focus, as on the screen: the
// control that had it is told it lost it to another window, and gets it
// back afterwards.
class FocusAway {
public:
    // The focus widget may be null, and the QPointer guards against it being deleted before the
    // destructor sends focus back.
    FocusAway() : widget_(QApplication::focusWidget()) { send(QEvent::FocusOut); }
    ~FocusAway() { send(QEvent::FocusIn); }
    FocusAway(const FocusAway&) = delete;
    FocusAway& operator=(const FocusAway&) = delete;

private:
    void send(QEvent::Type type) {
        if (!widget_) return;
        QFocusEvent e(type, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(widget_, &e);
    }
    QPointer<QWidget> widget_;
};
}  // namespace

Responder::Responder() : previous_(g_current) { g_current = this; }
Responder::~Responder() { g_current = previous_; }
Responder* Responder::current() { return g_current; }

void Responder::answer_dialog(int dialog_id, std::function<void(Dialog&)> act) {
    dialog_answers_.emplace_back(dialog_id, std::move(act));
}

int Responder::on_box(const BoxRequest& request) {
    boxes.push_back(request);
    if (look_at_boxes) look_at_boxes(request);
    // Made after the hook runs, so the hook sees focus as it was; focus comes back when on_box
    // returns.
    FocusAway away;
    int answer = ENTER;
    if (!box_answers_.empty()) {
        answer = box_answers_.front();
        box_answers_.pop_front();
    }
    if (answer == ENTER) return default_answer(request);
    if (answer == CLOSE) {
        // A result of zero from close_answer falls back to the default button.
        int c = close_answer(request.buttons);
        return c != 0 ? c : default_answer(request);
    }
    return answer;
}

void Responder::on_dialog(Dialog& dialog) {
    dialogs.push_back(dialog.id());
    // Only the first queued act for this id runs. It is moved out and erased before it is called,
    // so the act may queue further answers without disturbing this loop.
    for (auto it = dialog_answers_.begin(); it != dialog_answers_.end(); ++it) {
        if (it->first != dialog.id()) continue;
        auto act = std::move(it->second);
        dialog_answers_.erase(it);
        if (act) act(dialog);
        return;
    }
}

std::string Responder::on_file(const FileRequest& request) {
    files.push_back(request);
    if (look_at_files) look_at_files(request);
    if (file_answers_.empty()) return {};
    std::string path = file_answers_.front();
    file_answers_.pop_front();
    return path;
}

std::string Responder::on_printer(const std::string& proposed_file) {
    ++printer_requests;
    printer_proposals.push_back(proposed_file);
    if (printer_answers_.empty()) return {};
    std::string path = printer_answers_.front();
    printer_answers_.pop_front();
    // The marker queued by print_to_proposed_file stands for the file the dialog proposed.
    return path == PROPOSED_FILE ? proposed_file : path;
}

}  // namespace velkaspor
