// The Qt window of a dialog: a client area for the controls under an
// optional menu bar; it turns Esc, Enter, the close box and resizing into
// the dialog layer's commands and events (the dialog-message handling).
#pragma once

#include <QDialog>
#include <QPointer>

class QMenuBar;

namespace velkaspor {

class Dialog;

class DialogWindow : public QDialog {
public:
    DialogWindow(Dialog& owner, QWidget* parent);
    QWidget* client() const { return client_; }
    void set_menu_bar(QMenuBar* bar);
    QMenuBar* menu_bar() const { return bar_; }
    // Size of the client area as the template asks; the window adds the menu.
    void set_client_size(int w, int h);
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
    void changeEvent(QEvent* e) override;

private:
    void place_client();
    void keep_title_on_screen();
    Dialog& owner_;
    QWidget* client_ = nullptr;
    QPointer<QMenuBar> bar_;
};

}  // namespace velkaspor
