/*
 * Shows modal message boxes described by a BoxRequest and returns the answer id of the button
 * pressed. message_box moves the work to the interface thread, where show_box either hands the
 * request to the current Responder or builds a QMessageBox. Buttons map to answer ids through
 * ids_of and standard, default_answer and close_answer pick the default and Escape buttons, and
 * make_room_for_title widens the box so its title fits. A font set with set_message_box_font
 * applies to every box shown after.
 */
#include "platform/message_box.h"

#include <optional>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "platform/dialog.h"
#include "platform/responder.h"
#include "platform/ui_thread.h"

namespace velkaspor {
namespace {

std::vector<int> ids_of(BoxButtons b) {
    switch (b) {
        case BoxButtons::Ok: return {ANSWER_OK};
        case BoxButtons::OkCancel: return {ANSWER_OK, ANSWER_CANCEL};
        case BoxButtons::YesNo: return {ANSWER_YES, ANSWER_NO};
        case BoxButtons::YesNoCancel: return {ANSWER_YES, ANSWER_NO, ANSWER_CANCEL};
    }
    // A value outside the enum falls back to a single OK button.
    return {ANSWER_OK};
}

QMessageBox::StandardButton standard(int id) {
    switch (id) {
        case ANSWER_OK: return QMessageBox::Ok;
        case ANSWER_CANCEL: return QMessageBox::Cancel;
        case ANSWER_YES: return QMessageBox::Yes;
        case ANSWER_NO: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Room a title bar takes besides the title: the window's icon and its
// close, shrink and grow buttons, and the frame's margins.
constexpr int TITLE_BAR_EXTRAS = 140;

std::optional<QFont>& box_font() {
    // Empty until set_message_box_font is called; boxes keep their default font while it is empty.
    static std::optional<QFont> font;
    return font;
}

int show_box(const BoxRequest& r) {
    if (Responder* responder = Responder::current()) return responder->on_box(r);
    // Over the window the user works in, with a title bar and a close box only.
    QMessageBox box(owner_of_new_window(r.owner));
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
    if (box_font()) box.setFont(*box_font());
    box.setWindowTitle(QString::fromStdString(r.title));
    QString text = QString::fromStdString(r.text);
    // "\r\n" is replaced before lone "\r", so "a\r\nb" gets one line break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    box.setText(text);
    switch (r.icon) {
        case BoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
        case BoxIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
        case BoxIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    }
    std::map<QAbstractButton*, int> ids;
    for (int id : ids_of(r.buttons)) ids[box.addButton(standard(id))] = id;
    box.setDefaultButton(standard(default_answer(r)));
    // YesNo has no close answer (0), so it gets no Escape button.
    if (int c = close_answer(r.buttons)) box.setEscapeButton(box.button(standard(c)));
    box.setWindowModality(Qt::ApplicationModal);
    make_room_for_title(box);
    box.exec();
    // A box closed without a button in the map, such as by its close box, answers with
    // close_answer, which is 0 for YesNo.
    auto it = ids.find(box.clickedButton());
    if (it != ids.end()) return it->second;
    return close_answer(r.buttons);
}

}  // namespace

void set_message_box_font(const QFont& font) { box_font() = font; }

void make_room_for_title(QMessageBox& box) {
    // Title bars commonly use a bold and somewhat larger font than the window.
    QFont font = QApplication::font();
    font.setBold(true);
    // Example: 10 points becomes 12; a pixel size of 15 becomes 18.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 1.2);
    else if (font.pixelSize() > 0) font.setPixelSize(font.pixelSize() * 6 / 5);
    const int wanted = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + TITLE_BAR_EXTRAS;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // Only a grid layout can take the spacer; a box already wide enough is left as it is.
    if (grid == nullptr || box.sizeHint().width() >= wanted) return;
    // Example: a title 300 pixels wide wants 440; a box hinted at 350 gets a zero-height spacer
    // 440 wide in a new row spanning every column.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int close_answer(BoxButtons buttons) {
    switch (buttons) {
        case BoxButtons::Ok: return ANSWER_OK;
        case BoxButtons::OkCancel:
        case BoxButtons::YesNoCancel: return ANSWER_CANCEL;
        case BoxButtons::YesNo: return 0;
    }
    return 0;
}

int default_answer(const BoxRequest& request) {
    auto ids = ids_of(request.buttons);
    // default_button counts from 1 and is clamped: 0 picks the first button, and 5 with
    // YesNoCancel picks the third, Cancel.
    int k = std::clamp(request.default_button, 1, static_cast<int>(ids.size()));
    return ids[static_cast<size_t>(k - 1)];
}

int message_box(const BoxRequest& request) {
    int answer = 0;
    // answer stays 0 unless the lambda has run by the time run_on_interface_thread returns.
    run_on_interface_thread([&] { answer = show_box(request); });
    return answer;
}

}  // namespace velkaspor
