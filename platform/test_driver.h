// Test seams: act on dialogs as a user would, by control id. Each action
// goes through the real widget (a click, typed keys, a chosen row), so the
// callbacks that fire are the ones a person would cause. Run tests with
// QT_QPA_PLATFORM=offscreen; answer modal dialogs and message boxes with a
// Responder (platform/responder.h).
#pragma once

#include <string>
#include <string_view>

#include <Qt>

class QWidget;

namespace velkaspor {

class Dialog;

// Clicks a push button, check box or radio button (or sends a command of
// the dialog when no control has the id: a menu item, the close box 2).
void click(Dialog& d, int control_id);
// Replaces the text of an edit field by typing `text` into it.
void type_text(Dialog& d, int control_id, std::string_view text);
// Chooses entry n (1-based) of a list or combo box; for a tab control, tab n.
void choose(Dialog& d, int control_id, int n);
void double_click(Dialog& d, int control_id, int n);
// Moves the keyboard focus away from a control (its lose-focus event).
void leave(Dialog& d, int control_id);
// Moves a scroll bar or trackbar to `position`, or steps an up-down control.
void move_to(Dialog& d, int control_id, int position);
void step_up_down(Dialog& d, int control_id, int delta);
// Uses the dialog's close box.
void close_window(Dialog& d);
// Presses a key in `widget` (the focused control), as from the keyboard.
void press_key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               std::string_view text = {});
// Lets Qt deliver posted events (queued status texts, deferred deletes).
void process_events();

}  // namespace velkaspor
