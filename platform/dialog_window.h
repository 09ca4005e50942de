// The Qt window of a dialog: a client area for the controls under an
// optional menu bar; it turns Esc, Enter, the close box and resizing into
// the dialog layer's commands and events (the dialog-message handling).
#pragma once

#include <QDialog>
#include <QMargins>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>

namespace velkaspor {

class Dialog;

// The frame the window manager put around top-level window W: none until
// it has framed it.
QMargins frame_margins(const QWidget& w);

class DialogWindow : public QDialog {
public:
    DialogWindow(Dialog& owner, QWidget* parent);
    QWidget* client() const { return client_; }
    void set_menu_bar(QMenuBar* bar);
    QMenuBar* menu_bar() const { return bar_; }
    // Size of the client area as the template asks; the window adds the menu.
    void set_client_size(int w, int h);
    // A window of fixed size for a client area of SIZE; where the screen's
    // room is smaller, the window takes that room and the client scrolls.
    void set_fixed_client_size(QSize size);
    bool in_exec = false;
    bool is_child() const { return parentWidget() != nullptr && !isWindow(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // A window placed before the window manager framed it may find its
    // title bar above the screen: it comes down into the screen's room.
    void moveEvent(QMoveEvent* e) override;
    // A new font scales the dialog units and may change the menu's height.
    // Once the window manager has framed a window shown anew (it activates
    // it), or given a maximised window back its normal size (it resizes
    // it), the whole frame is made to lie within the screen's room: the size
    // a window asks for before it is framed cannot count the title bar.
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void place_client();
    void keep_title_on_screen();
    // Shrinks the window to the screen's room and moves its frame into it
    // (at once, or once the window system has told its new place).
    void keep_frame_on_screen(bool place_later = false);
    void keep_frame_in_room();
    bool frame_to_fit_ = false;  // shown or restored: fit the frame once it is known
    QSize size_left_;            // the size a window had as it left the maximised state
    Dialog& owner_;
    QWidget* client_ = nullptr;
    QPointer<QMenuBar> bar_;
    QSize fixed_client_;          // the client's own size in a fixed-size window (invalid: none)
    QPointer<QScrollArea> area_;  // holds the client once the window is too small for it
};

}  // namespace velkaspor
