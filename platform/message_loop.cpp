#include "platform/message_loop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/resource_script.h"

namespace velkaspor {
namespace {

int qt_key(const std::string& name) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') return Qt::Key_A + (c - 'A');
        if (c >= 'a' && c <= 'z') return Qt::Key_A + (c - 'a');
        if (c >= '0' && c <= '9') return Qt::Key_0 + (c - '0');
        if (c == '+') return Qt::Key_Plus;
        if (c == '-') return Qt::Key_Minus;
    }
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1])))
        return Qt::Key_F1 + std::stoi(name.substr(1)) - 1;
    static const std::pair<const char*, int> named[] = {
        {"HOME", Qt::Key_Home}, {"END", Qt::Key_End}, {"PRIOR", Qt::Key_PageUp}, {"NEXT", Qt::Key_PageDown},
        {"UP", Qt::Key_Up}, {"DOWN", Qt::Key_Down}, {"LEFT", Qt::Key_Left}, {"RIGHT", Qt::Key_Right},
        {"DELETE", Qt::Key_Delete}, {"INSERT", Qt::Key_Insert}, {"RETURN", Qt::Key_Return},
        {"ESCAPE", Qt::Key_Escape}, {"TAB", Qt::Key_Tab}, {"SPACE", Qt::Key_Space},
        {"ADD", Qt::Key_Plus}, {"SUBTRACT", Qt::Key_Minus}};
    for (const auto& [n, k] : named)
        if (name == n) return k;
    return 0;
}

struct State {
    const AcceleratorTable* table = nullptr;
    std::function<bool(int, const Message&)> accelerator_routine;
    QPointer<QWidget> first_window;  // where the table's keys come before the mnemonics
    std::function<bool(const Message&)> pre_dispatch;
    // The key last offered to the accelerator routine before the shortcuts
    // (mnemonics) had their turn, and whether the routine took it: its key
    // press, if it comes, is then finished or goes on without a second offer.
    struct Offered {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        bool taken = false;
    };
    std::optional<Offered> offered;
    // An event that a child ignores goes on to its parent through the filter
    // again; it is looked at only the first time.
    const QEvent* last_event = nullptr;
    QPointer<QWidget> last_receiver;
};

State& state() {
    static State s;
    return s;
}

Dialog* dialog_of(QWidget* w, int& control_id) {
    for (Dialog* d : Dialog::all()) {
        QWidget* win = d->window();
        if (win == nullptr) continue;
        if (w == win || win->isAncestorOf(w)) {
            // The innermost dialog wins (a tab page inside the main dialog).
            bool inner = false;
            for (Dialog* e : Dialog::all())
                if (e != d && e->window() && win->isAncestorOf(e->window()) &&
                    (w == e->window() || e->window()->isAncestorOf(w)))
                    inner = true;
            if (inner) continue;
            control_id = d->id_of(w);
            return d;
        }
    }
    return nullptr;
}

// The message record of WIDGET; false when it belongs to no dialog.
bool fill_message(QWidget* widget, Message& m) {
    m.widget = widget;
    m.dialog = dialog_of(widget, m.control_id);
    return m.dialog != nullptr;
}

void fill_key(const QKeyEvent& k, Message& m) {
    m.kind = Message::KeyDown;
    m.key = k.key();
    m.modifiers = k.modifiers();
}

// A dialog asks for no minimise button, yet some window managers (openbox)
// put one on every window. A dialog minimised there would leave the window
// it belongs to blocked, with nothing on the screen to answer: it comes
// straight back. Windows that ask for the button keep it.
void keep_dialog_shown(QObject* receiver) {
    auto* w = qobject_cast<QWidget*>(receiver);
    if (w == nullptr || !w->isWindow() || w->windowType() != Qt::Dialog) return;
    if (!(w->windowState() & Qt::WindowMinimized) || (w->windowFlags() & Qt::WindowMinimizeButtonHint)) return;
    QPointer<QWidget> dialog(w);
    QTimer::singleShot(0, w, [dialog] {
        if (!dialog || !(dialog->windowState() & Qt::WindowMinimized)) return;
        dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
}

class Filter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* receiver, QEvent* e) override {
        const auto type = e->type();
        if (type == QEvent::WindowStateChange) {
            keep_dialog_shown(receiver);
            return false;
        }
        const bool override_key = type == QEvent::ShortcutOverride;
        const bool key = type == QEvent::KeyPress;
        const bool mouse = type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
                           type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
        const bool wheel = type == QEvent::Wheel;
        if (!override_key && !key && !mouse && !wheel) return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget == nullptr || QApplication::activeModalWidget() != nullptr) return false;
        State& s = state();
        const bool propagated = e == s.last_event && s.last_receiver && widget != s.last_receiver &&
                                widget->isAncestorOf(s.last_receiver);
        s.last_event = e;
        s.last_receiver = widget;
        if (propagated) return false;
        Message m;
        if (!fill_message(widget, m)) return false;
        if (override_key) return before_shortcuts(*static_cast<QKeyEvent*>(e), m);
        if (key) {
            auto* k = static_cast<QKeyEvent*>(e);
            fill_key(*k, m);
            if (s.table && s.accelerator_routine) {
                if (const auto offered = offered_before(*k)) {
                    if (offered->taken) return true;
                } else if (auto command = match_accelerator(*s.table, *k)) {
                    if (s.accelerator_routine(*command, m)) return true;
                }
            }
        } else if (mouse) {
            auto* me = static_cast<QMouseEvent*>(e);
            m.kind = type == QEvent::MouseMove ? Message::MouseMove
                     : type == QEvent::MouseButtonPress ? Message::MousePress
                     : type == QEvent::MouseButtonRelease ? Message::MouseRelease
                                                          : Message::MouseDoubleClick;
            m.x = static_cast<int>(me->position().x());
            m.y = static_cast<int>(me->position().y());
            m.left = me->buttons() & Qt::LeftButton;
            m.right = me->buttons() & Qt::RightButton;
            m.modifiers = me->modifiers();
        } else {
            auto* we = static_cast<QWheelEvent*>(e);
            m.kind = Message::Wheel;
            m.wheel_steps = we->angleDelta().y() / 120;
            m.x = static_cast<int>(we->position().x());
            m.y = static_cast<int>(we->position().y());
        }
        return s.pre_dispatch && s.pre_dispatch(m);
    }

private:
    // Qt asks before it tries its shortcuts, a button's mnemonic among them:
    // in the window whose keys the table takes first, an accelerator key is
    // offered now, and a key the routine takes is kept from the shortcuts
    // (and its key press then finished).
    static bool before_shortcuts(QKeyEvent& k, Message& m) {
        State& s = state();
        if (!s.table || !s.accelerator_routine || !s.first_window || m.widget->window() != s.first_window) return false;
        const auto command = match_accelerator(*s.table, k);
        if (!command) return press_mnemonic(k);
        fill_key(k, m);
        const bool taken = s.accelerator_routine(*command, m);
        s.offered = State::Offered{k.key(), k.modifiers(), taken};
        if (taken) k.accept();
        return taken;
    }

    // A key that is no accelerator and is the mnemonic of a button the
    // window shows (on the page shown) is that button's: the window's menu
    // may use the same letter ("&Add" beside "&Analyze"), and Qt would take
    // neither, only moving the focus. A disabled button keeps its key too,
    // so that the key means one thing on each page.
    static bool press_mnemonic(QKeyEvent& k) {
        State& s = state();
        if ((k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::AltModifier) return false;
        const QKeySequence key(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(k.key())));
        for (QAbstractButton* b : s.first_window->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || QKeySequence::mnemonic(b->text()) != key) continue;
            s.offered = State::Offered{k.key(), k.modifiers(), true};
            k.accept();
            if (b->isEnabled()) b->click();
            return true;
        }
        return false;
    }

    // The offer already made for this key press before the shortcuts, if any.
    static std::optional<State::Offered> offered_before(const QKeyEvent& k) {
        State& s = state();
        std::optional<State::Offered> offered;
        std::swap(offered, s.offered);
        if (offered && (offered->key != k.key() || offered->modifiers != k.modifiers())) return std::nullopt;
        return offered;
    }
};

}  // namespace

std::optional<int> match_accelerator(const AcceleratorTable& table, const QKeyEvent& k) {
    const auto mods = k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier, shift = mods & Qt::ShiftModifier;
    for (const Accelerator& a : table.keys) {
        if (a.virtual_key) {
            if (qt_key(a.key) == k.key() && a.control == ctrl && a.alt == alt && a.shift == shift) return a.command;
        } else {
            // A character key is matched as typed; Shift is part of the character.
            if (!k.text().isEmpty() && k.text().toStdString() == a.key && a.control == ctrl && a.alt == alt)
                return a.command;
            if (k.text().isEmpty() && a.alt == alt && a.control == ctrl && a.key.size() == 1 &&
                qt_key(a.key) == k.key() && std::islower(static_cast<unsigned char>(a.key[0])) == !shift)
                return a.command;
        }
    }
    return std::nullopt;
}

void install_message_loop() {
    static bool installed = false;
    if (installed || QApplication::instance() == nullptr) return;
    QApplication::instance()->installEventFilter(new Filter(QApplication::instance()));
    installed = true;
}

void set_accelerators(const AcceleratorTable* table, std::function<bool(int, const Message&)> routine,
                      QWidget* first_window) {
    install_message_loop();
    state().table = table;
    state().accelerator_routine = std::move(routine);
    state().first_window = first_window;
    state().offered.reset();
}

void set_pre_dispatch(std::function<bool(const Message&)> routine) {
    install_message_loop();
    state().pre_dispatch = std::move(routine);
}

}  // namespace velkaspor
