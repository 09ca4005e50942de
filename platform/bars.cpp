/*
 * Provides two Qt widgets that place themselves over their parent widget: a status bar of framed
 * label parts along the bottom edge, and a tool bar of icon buttons along the top. Each installs
 * itself as an event filter on the parent and re-places itself when the parent is resized. Part
 * and button numbers given by callers count from 1, and numbers out of range are ignored or give
 * empty text. StatusBar::set_text posts its change to the interface thread, so text set elsewhere
 * reaches the labels there.
 */
#include "platform/bars.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

#include "platform/ui_thread.h"

namespace velkaspor {
namespace {
// Trims blanks only, not tabs. An all-blank text gives an empty string.
std::string rtrim(std::string_view s) {
    size_t n = s.find_last_not_of(' ');
    return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

// A button shows only its image: a screen reader names it by its tip,
// without the key that also presses it ("Analyze (CTRL+F5)" is "Analyze");
// the whole tip stays its description.
void name_by_tip(QToolButton& button, const std::string& tip) {
    std::string name = tip;
    // rfind takes the last " (", so "Analyze (CTRL+F5)" gives "Analyze". An empty tip never
    // reaches back(), because rfind finds nothing in it. A tip that does not end in ")" stays
    // whole.
    if (const size_t key = name.rfind(" ("); key != std::string::npos && name.back() == ')') name.erase(key);
    button.setAccessibleName(QString::fromStdString(name));
    button.setToolTip(QString::fromStdString(tip));
}

// A small printer, drawn, since the standard icon set has none.
QIcon printer_icon() {
    // Drawn at 16 by 16, the same size the tool bar sets for every icon.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(1, 6, 13, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);
    p.setPen(QColor(0, 140, 0));
    p.drawPoint(12, 8);
    return QIcon(pm);
}
}  // namespace

StatusBar::StatusBar(QWidget* parent, const std::vector<int>& edges, std::string_view first_text)
    : QWidget(parent) {
    setAutoFillBackground(true);
    // The font height at construction is the reference for the edges. resizeEvent scales them by
    // current height over this one, so the parts widen with a larger font.
    base_text_height_ = fontMetrics().height();
    set_parts(edges);
    if (!parts_.empty()) parts_[0]->setText(QString::fromStdString(rtrim(first_text)));
    // Lets eventFilter see the parent's resize events, so the bar follows the parent's bottom
    // edge.
    parent->installEventFilter(this);
    // Font height plus 8. changeEvent recomputes this when the font changes.
    setFixedHeight(fontMetrics().height() + 8);
    place();
    show();
}

void StatusBar::set_parts(const std::vector<int>& edges) {
    // Every old label is deleted, so texts set earlier are lost. The place() call at the end lays
    // out the new parts.
    for (QLabel* l : parts_) delete l;
    parts_.clear();
    edges_ = edges;
    for (size_t i = 0; i < edges.size(); ++i) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setIndent(4);
        label->setTextFormat(Qt::PlainText);
        label->show();
        parts_.push_back(label);
    }
    place();
}

void StatusBar::set_text(int part, std::string_view text) {
    std::string t = rtrim(text);
    // If the bar is destroyed before the posted call runs, self is null and nothing happens. The
    // part number is checked when the call runs, against the parts that exist at that moment.
    QPointer<StatusBar> self(this);
    post_to_interface_thread([self, part, t] {
        if (self && part >= 1 && part <= self->part_count())
            self->parts_[static_cast<size_t>(part - 1)]->setText(QString::fromStdString(t));
    });
}

std::string StatusBar::text(int part) const {
    if (part < 1 || part > part_count()) return {};
    return parts_[static_cast<size_t>(part - 1)]->text().toStdString();
}

bool StatusBar::eventFilter(QObject* o, QEvent* e) {
    if (o == parentWidget() && e->type() == QEvent::Resize) place();
    // Returning false lets the parent still handle its own events.
    return false;
}

void StatusBar::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::FontChange) return;
    setFixedHeight(fontMetrics().height() + 8);
    place();
}

void StatusBar::resizeEvent(QResizeEvent*) {
    int left = 0;
    const int text_height = fontMetrics().height();
    for (size_t i = 0; i < parts_.size(); ++i) {
        // Edge 200 at a base height of 16 with a current height of 20 gives 200 * 20 / 16 = 250. A
        // base height of 0 leaves the edges unscaled.
        const int edge = base_text_height_ > 0 ? edges_[i] * text_height / base_text_height_ : edges_[i];
        // A negative edge stretches the part to the bar's right end; other edges are clamped to
        // the bar's width. Each part starts where the previous one ended, and the 2 pixels less
        // leave a gap between frames. max(0, ...) keeps the width from going negative when an edge
        // lies left of the one before.
        int right = edges_[i] < 0 ? width() : std::min(edge, width());
        parts_[i]->setGeometry(left, 1, std::max(0, right - left - 2), height() - 2);
        left = right;
    }
}

void StatusBar::place() {
    // Along the parent's bottom edge, at the parent's full width.
    if (QWidget* p = parentWidget()) setGeometry(0, p->height() - height(), p->width(), height());
    // Lays the parts out directly, since Qt sends no resize event when the size did not change.
    // resizeEvent ignores its argument, so null is accepted.
    resizeEvent(nullptr);
}

ToolBar::ToolBar(QWidget* parent, const std::vector<ToolButtonSpec>& buttons, std::function<void(int)> on_command)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(1);
    for (const ToolButtonSpec& b : buttons) {
        // Separators also get a tip and a command, with a null button, so tips_, commands_ and
        // buttons_ share one index. Button numbers therefore count separators too.
        tips_.push_back(b.tip);
        commands_.push_back(b.command);
        if (b.image == ToolButtonSpec::Separator) {
            auto* gap = new QWidget(this);
            gap->setFixedWidth(10);
            row->addWidget(gap);
            buttons_.push_back(nullptr);
            continue;
        }
        auto* button = new QToolButton(this);
        QIcon icon;
        switch (b.image) {
            case ToolButtonSpec::NewFile: icon = style()->standardIcon(QStyle::SP_FileIcon); break;
            case ToolButtonSpec::OpenFile: icon = style()->standardIcon(QStyle::SP_DialogOpenButton); break;
            case ToolButtonSpec::SaveFile: icon = style()->standardIcon(QStyle::SP_DialogSaveButton); break;
            case ToolButtonSpec::Print: icon = printer_icon(); break;
            // The image is loaded from the path held in b.bitmap.
            case ToolButtonSpec::Bitmap: icon = QIcon(QString::fromStdString(b.bitmap)); break;
            case ToolButtonSpec::Separator: break;
        }
        button->setIcon(icon);
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        name_by_tip(*button, rtrim(b.tip));
        const int command = b.command;
        // Each button's call carries its own copy of the command number and of on_command.
        QObject::connect(button, &QToolButton::clicked, button, [on_command, command] { on_command(command); });
        row->addWidget(button);
        buttons_.push_back(button);
    }
    row->addStretch(1);
    setAutoFillBackground(true);
    parent->installEventFilter(this);
    // At the top of the parent, at full width, with the layout's preferred height.
    setGeometry(0, 0, parent->width(), sizeHint().height());
    show();
}

void ToolBar::set_command_enabled(int command, bool enabled) {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] != nullptr && commands_[i] == command) buttons_[i]->setEnabled(enabled);
}

void ToolBar::set_tip(int button, std::string_view text) {
    if (button < 1 || button > button_count()) return;
    std::string t = rtrim(text);
    // The tip is stored even for a separator; only a real button also gets its accessible name and
    // tool tip updated.
    tips_[static_cast<size_t>(button - 1)] = t;
    if (QToolButton* b = buttons_[static_cast<size_t>(button - 1)]) name_by_tip(*b, t);
}

std::string ToolBar::tip(int button) const {
    if (button < 1 || button > button_count()) return {};
    return tips_[static_cast<size_t>(button - 1)];
}

void ToolBar::press(int button) {
    if (button < 1 || button > button_count()) return;
    // click() emits clicked, which runs on_command. Qt's click() does nothing for a disabled
    // button, so a disabled command cannot be pressed this way.
    if (QToolButton* b = buttons_[static_cast<size_t>(button - 1)]) b->click();
}

bool ToolBar::eventFilter(QObject* o, QEvent* e) {
    // Only the width follows the parent; the bar keeps its own height.
    if (o == parentWidget() && e->type() == QEvent::Resize) setGeometry(0, 0, parentWidget()->width(), height());
    return false;
}

}  // namespace velkaspor
