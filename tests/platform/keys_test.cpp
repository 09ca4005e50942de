/*
 * Checks accelerator tables read from a resource script. match_accelerator compares a key event
 * against the entries with their modifiers matched exactly. A routine installed with
 * set_accelerators is offered a matching key once, and it either takes the key or lets the focused
 * control handle it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "platform/test_driver.h"
#include "qt_support.h"

namespace velkaspor {
namespace {

constexpr const char* SCRIPT = R"(
500 DIALOGEX 0, 0, 200, 60
STYLE WS_CAPTION
CAPTION "Keys"
BEGIN
    EDITTEXT        10, 4, 4, 80, 12
    PUSHBUTTON      "One", 1, 4, 20, 40, 14
    PUSHBUTTON      "Find", 1400, 50, 20, 40, 14
END
KEYS ACCELERATORS
BEGIN
    "A", 1, VIRTKEY, CONTROL
    "F", 1400, VIRTKEY, CONTROL
    VK_F3, 30030, VIRTKEY, SHIFT
    "g", 30023, ALT
END
)";

TEST(Accelerators, MatchKeysWithExactlyTheirModifiers) {
    ResourceSet r;
    ASSERT_EQ(r.read(SCRIPT, "keys.rc"), "");
    const AcceleratorTable& t = *r.accelerators("KEYS");
    // Builds a key press. The text matters for entries without VIRTKEY, such as "g", which match
    // by character: Alt+Shift+G carries "G" and is refused.
    auto key = [](int k, Qt::KeyboardModifiers m, const char* text = "") {
        return QKeyEvent(QEvent::KeyPress, k, m, QString::fromLatin1(text));
    };
    EXPECT_EQ(match_accelerator(t, key(Qt::Key_A, Qt::ControlModifier)), 1);
    // An extra Shift is enough for the Ctrl+A entry to be refused.
    EXPECT_EQ(match_accelerator(t, key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier)), std::nullopt);
    EXPECT_EQ(match_accelerator(t, key(Qt::Key_F3, Qt::ShiftModifier)), 30030);
    EXPECT_EQ(match_accelerator(t, key(Qt::Key_F3, Qt::NoModifier)), std::nullopt);
    EXPECT_EQ(match_accelerator(t, key(Qt::Key_G, Qt::AltModifier, "g")), 30023);
    EXPECT_EQ(match_accelerator(t, key(Qt::Key_G, Qt::AltModifier | Qt::ShiftModifier, "G")), std::nullopt);
}

// Fault guarded: a key the routine does not take used to be translated a
// second time, and its command id reached the window's own command of the
// same id (Ctrl+A pressed OK).
TEST(Accelerators, AKeyNotTakenIsOfferedOnceAndGoesOnToTheControl) {
    testing::qt_app();
    ResourceSet r;
    ASSERT_EQ(r.read(SCRIPT, "keys.rc"), "");
    Dialog d;
    ASSERT_TRUE(d.setup(r, 500));
    int ok_clicks = 0, find_clicks = 0;
    d.on(1, [&](Dialog&, int, Event) { ++ok_clicks; });
    d.on(1400, [&](Dialog&, int, Event) { ++find_clicks; });
    d.create_modeless(nullptr, true);
    std::vector<int> offered;
    // The routine is installed for the whole process, not on the dialog, so it is removed again at
    // the end of the test.
    set_accelerators(r.accelerators("KEYS"), [&](int command, const Message& key) {
        offered.push_back(command);
        EXPECT_EQ(key.control_id, 10);
        return command == 1400;  // takes Ctrl+F only
    });
    auto* edit = qobject_cast<QLineEdit*>(d.control(10));
    d.set_text(10, "some text");
    // Nothing is selected beforehand, so finding the whole text selected afterwards shows that
    // Ctrl+A reached the edit.
    edit->deselect();
    press_key(edit, Qt::Key_A, Qt::ControlModifier);
    // The routine declined Ctrl+A, so command 1 was offered exactly once and the button with id 1
    // got no click.
    EXPECT_EQ(offered, std::vector<int>{1});
    EXPECT_EQ(ok_clicks, 0);
    EXPECT_EQ(edit->selectedText(), QString("some text"));  // the control got Ctrl+A
    press_key(edit, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(offered, (std::vector<int>{1, 1400}));
    EXPECT_EQ(find_clicks, 0);  // taken by the routine, not sent as a command
    set_accelerators(nullptr, nullptr);
}

}  // namespace
}  // namespace velkaspor
