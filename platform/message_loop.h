// The message loop's pre-dispatch: keyboard accelerators and a look at
// mouse, wheel and key messages before the windows get them.
//
// A key that matches the accelerator table is offered once to the
// accelerator routine with the key's command id; when the routine takes it
// the key is finished, otherwise the key goes on to the focused control as
// an ordinary key. In the first window (the program's main window) the
// table's keys come before the mnemonics of its buttons: a mnemonic acts
// only for a key the routine does not take, and a button's mnemonic comes
// before the same letter of the window's menu. In other windows a window's own
// mnemonics come first. An accelerator's command id never reaches a control or
// menu command of the same id: only the accelerator routine sees it.
#pragma once

#include <functional>
#include <optional>

#include <Qt>

class QKeyEvent;
class QWidget;

namespace velkaspor {

struct AcceleratorTable;
class Dialog;

struct Message {
    enum Kind { KeyDown, MouseMove, MousePress, MouseRelease, MouseDoubleClick, Wheel } kind = KeyDown;
    QWidget* widget = nullptr;   // the window the message is for
    Dialog* dialog = nullptr;    // the dialog holding it, if any
    int control_id = 0;          // its control id in that dialog, 0 for the dialog itself
    int x = 0, y = 0;            // mouse position in `widget`
    bool left = false, right = false;  // buttons down
    int key = 0;                 // Qt key code
    Qt::KeyboardModifiers modifiers;
    int wheel_steps = 0;         // +1 per notch forward
};

// Installs the pre-dispatch on the application (once; needs a QApplication).
void install_message_loop();
// The accelerator table and the routine that gives its commands meaning.
// The routine also gets the key itself (two keys may share a command id).
// FIRST_WINDOW is the window whose keys the table takes before its mnemonics.
void set_accelerators(const AcceleratorTable* table, std::function<bool(int command, const Message& key)> routine,
                      QWidget* first_window = nullptr);
// The routine that looks at every other message; true finishes it.
void set_pre_dispatch(std::function<bool(const Message&)> routine);
// The command of the accelerator matching a key, if any.
std::optional<int> match_accelerator(const AcceleratorTable& table, const QKeyEvent& key);

}  // namespace velkaspor
