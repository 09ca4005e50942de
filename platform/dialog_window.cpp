#include "platform/dialog_window.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "platform/dialog.h"

namespace velkaspor {

QMargins frame_margins(const QWidget& w) {
    const QRect frame = w.frameGeometry(), inner = w.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

DialogWindow::DialogWindow(Dialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {
    client_ = new QWidget(this);
}

void DialogWindow::set_menu_bar(QMenuBar* bar) {
    bar_ = bar;
}

void DialogWindow::set_client_size(int w, int h) {
    int menu = bar_ ? bar_->sizeHint().height() : 0;
    resize(w, h + menu);
    place_client();  // a hidden window is told of its new size only when shown
}

void DialogWindow::set_fixed_client_size(QSize size) {
    fixed_client_ = size;
    const int menu = bar_ ? bar_->sizeHint().height() : 0;
    QSize whole(size.width(), size.height() + menu);
    // Before the window manager frames it the frame is unknown; a window
    // framed once keeps the same frame.
    if (const QScreen* s = screen()) whole = whole.boundedTo(s->availableGeometry().size().shrunkBy(frame_margins(*this)));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(whole);
    setFixedSize(whole);
    place_client();
}

void DialogWindow::place_client() {
    int menu = bar_ ? bar_->sizeHint().height() : 0;
    if (bar_) bar_->setGeometry(0, 0, width(), menu);
    const QRect room(0, menu, width(), height() - menu);
    const bool cut = fixed_client_.isValid() &&
                     (fixed_client_.width() > room.width() || fixed_client_.height() > room.height());
    if (cut && !area_) {
        area_ = new QScrollArea(this);
        area_->setFrameShape(QFrame::NoFrame);
        area_->setWidget(client_);
        area_->show();
    }
    if (!area_) {
        client_->setGeometry(room);
        return;
    }
    area_->setGeometry(room);
    client_->resize(fixed_client_.isValid() ? fixed_client_.expandedTo(area_->maximumViewportSize()) : room.size());
}

void DialogWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    frame_to_fit_ = true;
    size_left_ = QSize();
}

void DialogWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // By its activation the window manager has framed the window.
    if (e->type() == QEvent::ActivationChange) {
        keep_title_on_screen();
        if (frame_to_fit_) keep_frame_on_screen();
    }
    if (e->type() == QEvent::WindowStateChange) {
        const auto was = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        if (was & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            frame_to_fit_ = true;
            size_left_ = size();
        }
    }
    if (e->type() != QEvent::FontChange) return;
    owner_.measure_units(font());
    place_client();
}

void DialogWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    place_client();
    // A maximised window given back its normal size has it now, not yet
    // when its state changed (nor while it still has the size it leaves).
    if (frame_to_fit_ && size() != size_left_) keep_frame_on_screen(size_left_.isValid());
    // The first size a window gets when shown is no change of size.
    if (e->oldSize().isValid() && owner_.is_created() && !owner_.events_blocked())
        owner_.fire(owner_.id(), Event::Size);
}

void DialogWindow::moveEvent(QMoveEvent* e) {
    QDialog::moveEvent(e);
    keep_title_on_screen();
}

void DialogWindow::keep_title_on_screen() {
    // Not before the window is shown: the move that a window gets as it is
    // being shown comes before the dialog is placed over its owner, and a
    // move made then would keep it where it was made (at the screen's corner).
    if (!isWindow() || !isVisible() || windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const int above = screen->availableGeometry().top() - frameGeometry().top();
    if (above > 0) move(x(), y() + above);
}

void DialogWindow::keep_frame_on_screen(bool place_later) {
    if (!isWindow() || !isVisible() || windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QScreen* screen = this->screen();
    const QMargins margins = frame_margins(*this);
    // Until the window manager has framed the window its frame is unknown.
    if (screen == nullptr || margins.isNull()) return;
    frame_to_fit_ = false;
    const QSize fits = size().boundedTo(screen->availableGeometry().size().shrunkBy(margins));
    if (fits != size()) {
        setMinimumSize(minimumSize().boundedTo(fits));
        resize(fits);
    }
    // A window given back its normal size may learn its place only after
    // its size: moved now, it would leave the place it comes back to.
    if (place_later) {
        QTimer::singleShot(0, this, [this] { keep_frame_in_room(); });
    } else {
        keep_frame_in_room();
    }
}

void DialogWindow::keep_frame_in_room() {
    const QScreen* screen = this->screen();
    if (screen == nullptr || !isVisible() || windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect room = screen->availableGeometry(), whole = frameGeometry();
    const int dx = std::max(room.left() - whole.left(), std::min(0, room.right() - whole.right()));
    const int dy = std::max(room.top() - whole.top(), std::min(0, room.bottom() - whole.bottom()));
    if (dx != 0 || dy != 0) move(pos() + QPoint(dx, dy));
}

void DialogWindow::keyPressEvent(QKeyEvent* e) {
    // A page inside another window leaves dialog keys to that window.
    if (is_child()) {
        e->ignore();
        return;
    }
    const int key = e->key();
    if (key == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (owner_.escape_cancels()) owner_.command(2);
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        QWidget* focus = focusWidget();
        // A text field that takes lines keeps Enter; a read-only one (a log
        // shown in a dialog) passes it on to the default button.
        if (auto* text = qobject_cast<QPlainTextEdit*>(focus); text && !text->isReadOnly()) return;
        if (qobject_cast<QAbstractItemView*>(focus)) return;
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            if (int id = owner_.id_of(button)) {
                owner_.command(id);
                return;
            }
        }
        int default_id = 1;
        if (const DialogTemplate* t = owner_.dialog_template())
            for (const auto& c : t->controls)
                if (c.kind == ControlKind::PushButton && c.has("BS_DEFPUSHBUTTON")) default_id = c.id;
        // A default button that cannot be pressed now is not pressed by
        // Enter either: the key stays with the focused control, which has
        // already had it.
        if (const QWidget* button = owner_.control(default_id);
            button != nullptr && (!button->isEnabled() || !button->isVisibleTo(this)))
            return;
        owner_.command(default_id);
        return;
    }
    QWidget::keyPressEvent(e);
}

void DialogWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    owner_.command(2);
}

}  // namespace velkaspor
