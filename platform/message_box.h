// Message boxes: a title, a text, a set of buttons with a default, an icon
// and an owner. Answers are the ids of the buttons (1 OK, 2 Cancel, 6 Yes,
// 7 No). A call from a worker thread is carried to the interface thread and
// blocks the calling thread until the box is answered.
#pragma once

#include <string>

class QFont;
class QMessageBox;
class QWidget;

namespace velkaspor {

enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxIcon { None, Information, Exclamation, Question, Stop };

inline constexpr int ANSWER_OK = 1;
inline constexpr int ANSWER_CANCEL = 2;
inline constexpr int ANSWER_YES = 6;
inline constexpr int ANSWER_NO = 7;

struct BoxRequest {
    std::string title;
    std::string text;                 // a carriage return starts a new line
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
    int default_button = 1;           // 1 = first button, 2 = second, 3 = third
    QWidget* owner = nullptr;         // none: the box has no owner window
};

// The answer a box gives when its close box (or Esc) is used: Cancel when it
// has one, OK for a lone OK button, else 0 (a yes/no box cannot be closed).
int close_answer(BoxButtons buttons);
// The id of the default button of a request.
int default_answer(const BoxRequest& request);

// Widens BOX so that its title bar can show the whole title beside the
// window's own buttons (a window manager shortens a title that is wider).
void make_room_for_title(QMessageBox& box);

// Shows the box and returns the id of the button chosen. Through the
// scripted responder when one is installed.
int message_box(const BoxRequest& request);

// The font of the message boxes from now on (the program's window font, so
// that a user who chose a larger one can read them too).
void set_message_box_font(const QFont& font);

}  // namespace velkaspor
