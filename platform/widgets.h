// Qt widgets the dialog layer builds that Qt has no exact match for: an
// up-down control with a buddy field, a drawing pane that shows an image the
// program draws into, and a list entry painter that honours tab stops.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

class QToolButton;

namespace velkaspor {

// Up-down control: two arrows changing an integer position within a range;
// the position is written into the buddy control's text when there is one.
class UpDown : public QWidget {
public:
    explicit UpDown(QWidget* parent);
    void set_range(int lo, int hi);
    void set_position(int pos);  // clamped; no notification
    int position() const { return pos_; }
    int minimum() const { return lo_; }
    int maximum() const { return hi_; }
    void set_buddy(QWidget* buddy) { buddy_ = buddy; }
    // The field whose Up and Down keys step the control: the arrows take no
    // focus, so Tab goes from field to field past them.
    void set_key_field(QWidget* field);
    // Called after the user moved the position.
    std::function<void()> on_user_change;
    // The user presses an arrow: +1 (up) or -1 (down).
    void step(int delta);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void write_buddy();
    // The whole number the buddy shows; none without a buddy or a number.
    std::optional<int> buddy_value() const;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QPointer<QWidget> buddy_;
    QPointer<QWidget> key_field_;
    int lo_ = 0, hi_ = 100, pos_ = 0;
};

// A pane the program draws into: it keeps an image of its size and paints
// it; drawing code gets a device on that image and calls update().
class DrawingPane : public QWidget {
public:
    explicit DrawingPane(QWidget* parent);
    QImage& image();
    // Called when the pane is painted by the window system (a drawing
    // timer may be restarted from here).
    std::function<void()> on_paint;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QImage image_;
};

// Paints list entries with TAB-separated columns at given stops (pixels).
class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    void set_stops(std::vector<int> pixels) { stops_ = std::move(pixels); }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::vector<int> stops_;
};

}  // namespace velkaspor
