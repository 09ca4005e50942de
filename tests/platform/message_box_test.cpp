/*
 * Tests message boxes through the responder, which answers each box request in the order the
 * answers were scripted and records every request. It also checks the default and close answers of
 * each button set, the hand-over of a box asked on a worker thread to the interface thread, and
 * the widening of a box so that its title fits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QThread>

#include "platform/message_box.h"
#include "platform/responder.h"
#include "qt_support.h"

namespace velkaspor {
namespace {

TEST(MessageBoxes, ResponderAnswersAndRecordsEachRequest) {
    testing::qt_app();
    Responder r;
    // Four scripted answers are used up in order: an explicit No, Enter, and two closes. A fifth
    // box falls back to Enter.
    r.answer_box(ANSWER_NO);
    r.press_enter();
    r.close_box();
    r.close_box();
    // The fifth field is the 1-based default button. A 2 on the Yes/No box makes Enter answer No,
    // and a 1 on the three-way box makes it answer Yes.
    BoxRequest yn{"Q", "Ask?", BoxButtons::YesNo, BoxIcon::Question, 2, nullptr};
    BoxRequest ync{"Q", "Ask?", BoxButtons::YesNoCancel, BoxIcon::Question, 1, nullptr};
    BoxRequest ok{"W", "Note", BoxButtons::Ok, BoxIcon::Exclamation, 1, nullptr};
    EXPECT_EQ(message_box(yn), ANSWER_NO);
    EXPECT_EQ(message_box(yn), ANSWER_NO);        // Enter: the default (second) button
    EXPECT_EQ(message_box(ync), ANSWER_CANCEL);   // the close box of a three-way box
    EXPECT_EQ(message_box(ok), ANSWER_OK);
    ASSERT_EQ(r.boxes.size(), 4u);
    EXPECT_EQ(r.boxes[2].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(r.boxes[3].title, "W");
    EXPECT_EQ(message_box(ync), ANSWER_YES);      // unscripted: Enter
}

TEST(MessageBoxes, DefaultAndCloseAnswers) {
    // Closing a Yes/No box maps to 0, while Ok and OkCancel boxes map to OK and Cancel.
    EXPECT_EQ(close_answer(BoxButtons::YesNo), 0);
    EXPECT_EQ(close_answer(BoxButtons::Ok), ANSWER_OK);
    EXPECT_EQ(close_answer(BoxButtons::OkCancel), ANSWER_CANCEL);
    EXPECT_EQ(default_answer({"", "", BoxButtons::YesNoCancel, BoxIcon::None, 2, nullptr}), ANSWER_NO);
    EXPECT_EQ(default_answer({"", "", BoxButtons::OkCancel, BoxIcon::None, 1, nullptr}), ANSWER_OK);
}

TEST(MessageBoxes, ABoxFromAWorkerThreadIsShownByTheInterfaceThread) {
    testing::qt_app();
    Responder r;
    r.answer_box(ANSWER_YES);
    // 0 means no answer yet, so the loop below runs until the worker's box has been answered.
    std::atomic<int> answer{0};
    QThread* interface_thread = QThread::currentThread();
    std::atomic<bool> asked_on_interface{false};
    std::thread worker([&] {
        BoxRequest q{"Velkaspor Query", "From the worker", BoxButtons::YesNo, BoxIcon::Question, 1, nullptr};
        answer = message_box(q);
    });
    while (answer == 0) {
        // Pumping events here lets the request posted from the worker be handled on this thread.
        QCoreApplication::processEvents();
        if (!r.boxes.empty()) asked_on_interface = QThread::currentThread() == interface_thread;
    }
    worker.join();
    EXPECT_EQ(answer, ANSWER_YES);
    EXPECT_TRUE(asked_on_interface);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "From the worker");
}

// Regression: a box narrower than its title had the title shortened by the
// window manager ("Velk... ing").
TEST(MessageBoxes, ABoxIsWideEnoughForItsWholeTitle) {
    testing::qt_app();
    QMessageBox box;
    box.setWindowTitle("Velkaspor Warning - the case is not saved");
    box.setText("No");
    box.addButton(QMessageBox::Ok);
    make_room_for_title(box);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The box must be at least as wide as the title in bold plus 100 pixels.
    EXPECT_GE(box.sizeHint().width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 100);
    // A wide box is left as it is.
    QMessageBox wide;
    wide.setWindowTitle("Q");
    wide.setText(QString(200, 'x'));
    const int before = wide.sizeHint().width();
    make_room_for_title(wide);
    EXPECT_EQ(wide.sizeHint().width(), before);
}

}  // namespace
}  // namespace velkaspor
