/*
 * Drives dialog controls from tests by looking each one up by id through Dialog::control and
 * acting on it with the widget's own Qt calls or with events sent to it, so the dialog's connected
 * handlers run as they would for a user. Each action checks the widget's type and does nothing for
 * a type it does not handle. Key events go through sendEvent and are handled before the call
 * returns. process_events then delivers whatever was posted, deferred deletions included.
 */
#include "platform/test_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>

#include "platform/dialog.h"
#include "platform/widgets.h"

namespace velkaspor {

void click(Dialog& d, int control_id) {
    // An id with no control, or with a control that is not a button, falls through to d.command.
    if (auto* b = qobject_cast<QAbstractButton*>(d.control(control_id))) {
        b->click();
        return;
    }
    d.command(control_id);
}

void type_text(Dialog& d, int control_id, std::string_view text) {
    QWidget* w = d.control(control_id);
    // An editable combo box is typed into through its line edit. A non-editable one has none, so w
    // becomes null and nothing is typed.
    if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
    if (w == nullptr) return;
    // The whole text is selected first, so the typed characters replace it.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) edit->selectAll();
    // For empty text, Delete removes the selection and leaves the field empty.
    if (text.empty()) {
        press_key(w, Qt::Key_Delete);
        return;
    }
    // Each character goes as a KeyPress with key code 0 and the character as its text, so the
    // widget inserts it through its normal key handling. No KeyRelease follows.
    for (QChar c : QString::fromUtf8(text.data(), static_cast<int>(text.size()))) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

void choose(Dialog& d, int control_id, int n) {
    QWidget* w = d.control(control_id);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        // A list ignores n outside 1..count.
        if (n >= 1 && n <= list->count()) list->setCurrentRow(n - 1, QItemSelectionModel::ClearAndSelect);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(n - 1);
        // setCurrentIndex alone does not emit activated, so it is emitted here for handlers bound
        // to a user's choice. For example, n = 3 selects index 2 and emits activated(2).
        emit combo->activated(n - 1);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        tabs->setCurrentIndex(n - 1);
    }
}

void double_click(Dialog& d, int control_id, int n) {
    if (auto* list = qobject_cast<QListWidget*>(d.control(control_id))) {
        if (n < 1 || n > list->count()) return;
        list->setCurrentRow(n - 1, QItemSelectionModel::ClearAndSelect);
        // The row is made current before the signal, as a real double-click would do, for handlers
        // that read the current row.
        emit list->itemDoubleClicked(list->item(n - 1));
    }
}

void leave(Dialog& d, int control_id) {
    if (QWidget* w = d.control(control_id)) {
        // Only the FocusOut event is delivered. The focus itself does not move.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }
}

void move_to(Dialog& d, int control_id, int position) {
    QWidget* w = d.control(control_id);
    // setValue clamps to the widget's range and emits valueChanged only when the value changes.
    if (auto* bar = qobject_cast<QScrollBar*>(w)) bar->setValue(position);
    else if (auto* slider = qobject_cast<QSlider*>(w)) slider->setValue(position);
}

void step_up_down(Dialog& d, int control_id, int delta) {
    // UpDown declares no Q_OBJECT, so dynamic_cast rather than qobject_cast identifies it. step
    // then clamps and notifies as an arrow click does.
    if (auto* ud = dynamic_cast<UpDown*>(d.control(control_id))) ud->step(delta);
}

void close_window(Dialog& d) {
    if (QWidget* w = d.window()) w->close();
}

void press_key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, std::string_view text) {
    if (widget == nullptr) return;
    QString t = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    QKeyEvent press(QEvent::KeyPress, key, modifiers, t);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, t);
    QCoreApplication::sendEvent(widget, &release);
}

void process_events() {
    // processEvents alone does not run DeferredDelete events posted at the current loop level, so
    // they are sent first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace velkaspor
