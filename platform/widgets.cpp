/*
 * Implements the three widgets. In UpDown every change of position goes through set_position,
 * which clamps it and writes it into the buddy. Only step reads the buddy back and calls
 * on_user_change; it is reached from the arrows, from the key field's Up and Down keys, and from
 * tests. DrawingPane keeps an off-screen image matching its size and repaints it with a frame.
 * TabStopDelegate lets the style draw an item without its text, then draws the text itself with
 * the given tab stops.
 */
#include "platform/widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextOption>
#include <QToolButton>

namespace velkaspor {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // The arrows show only a picture; a screen reader hears what they do.
    up_->setAccessibleName(QStringLiteral("Up"));
    down_->setAccessibleName(QStringLiteral("Down"));
    // A held arrow repeats clicked, stepping once per repeat.
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    QObject::connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::resizeEvent(QResizeEvent*) {
    // The lower arrow gets the odd pixel. A height of 21 gives the up arrow 10 rows and the down
    // arrow 11.
    int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
}

void UpDown::set_key_field(QWidget* field) {
    // The QPointer is null if the old field was destroyed, and no removal is attempted then.
    if (key_field_) key_field_->removeEventFilter(this);
    key_field_ = field;
    if (field) field->installEventFilter(this);
}

bool UpDown::eventFilter(QObject* watched, QEvent* e) {
    // Returning false leaves the event to the field; only key presses in the key field, while the
    // control is enabled and shown, are taken.
    if (watched != key_field_ || e->type() != QEvent::KeyPress || !isEnabled() || !isVisible()) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    // Any modifier other than Keypad leaves the key to the field.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    if (key->key() == Qt::Key_Up) step(+1);
    else if (key->key() == Qt::Key_Down) step(-1);
    else return false;
    // Up and Down are consumed so the field does not act on them too.
    return true;
}

void UpDown::set_range(int lo, int hi) {
    lo_ = lo;
    hi_ = hi;
    // Re-clamping keeps pos_ inside the new range and rewrites the buddy.
    set_position(pos_);
}

void UpDown::set_position(int pos) {
    // lo_ may exceed hi_ (a reversed range), and std::clamp needs its bounds ordered. For example,
    // range 10..0 with pos 15 gives 10.
    int lo = std::min(lo_, hi_), hi = std::max(lo_, hi_);
    pos_ = std::clamp(pos, lo, hi);
    write_buddy();
}

void UpDown::step(int delta) {
    // The field may show a number the position never held (filled from the
    // case, or typed): the step goes from what the user sees.
    if (const std::optional<int> shown = buddy_value()) pos_ = *shown;
    int before = pos_;
    // Up always moves toward hi_. With range 10..0 and position 5, step(+1) sets 4.
    set_position(pos_ + (lo_ <= hi_ ? delta : -delta));
    // A step at a limit leaves pos_ unchanged and notifies nothing.
    if (pos_ != before && on_user_change) on_user_change();
}

std::optional<int> UpDown::buddy_value() const {
    if (!buddy_) return std::nullopt;
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(buddy_.data())) text = edit->text();
    else if (auto* label = qobject_cast<QLabel*>(buddy_.data())) text = label->text();
    bool ok = false;
    // Text that is not a whole number, such as "3.5" or empty text, gives no value, and the step
    // starts from pos_.
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

void UpDown::write_buddy() {
    if (!buddy_) return;
    QString text = QString::number(pos_);
    if (auto* edit = qobject_cast<QLineEdit*>(buddy_.data())) edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(buddy_.data())) label->setText(text);
}

DrawingPane::DrawingPane(QWidget* parent) : QWidget(parent) {
    // The image covers the whole pane at each paint, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

QImage& DrawingPane::image() {
    // A zero-sized pane still gets a 1x1 image, so image() never returns a null image.
    QSize size = this->size().expandedTo(QSize(1, 1));
    if (image_.size() != size) {
        QImage fresh(size, QImage::Format_RGB32);
        fresh.fill(Qt::white);
        // The old content is copied to the top-left of the new white image. Shrinking crops it,
        // and growing leaves white to the right and below.
        if (!image_.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, image_);
        }
        image_ = std::move(fresh);
    }
    return image_;
}

void DrawingPane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image());
    p.setPen(palette().color(QPalette::Mid));
    // The rectangle is pulled in by one pixel so its right and bottom edges fall inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (on_paint) on_paint();
}

// The image is resized here, before any drawing code asks for it, keeping its size in step with
// the pane.
void DrawingPane::resizeEvent(QResizeEvent*) { image(); }

void TabStopDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QString text = opt.text;
    // With its text cleared, the style paints only the background, selection and icon.
    opt.text.clear();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
    // The text rectangle is inset by 2 pixels on each side.
    QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(2, 0, -2, 0);
    QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
    to.setWrapMode(QTextOption::NoWrap);
    QList<QTextOption::Tab> tabs;
    for (int s : stops_) tabs.append(QTextOption::Tab(s, QTextOption::LeftTab));
    // Without stops, tabs fall every 64 pixels.
    if (tabs.isEmpty()) to.setTabStopDistance(64);
    else to.setTabs(tabs);
    p->save();
    p->setFont(opt.font);
    p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(r, text, to);
    p->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // A row is at least one text line plus 2 pixels high.
    return QSize(s.width(), std::max(s.height(), option.fontMetrics.height() + 2));
}

}  // namespace velkaspor
