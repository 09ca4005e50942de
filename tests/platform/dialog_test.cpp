#include <gtest/gtest.h>

#include <vector>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/dialog.h"
#include "platform/responder.h"
#include "platform/test_driver.h"
#include "qt_support.h"

namespace velkaspor {
namespace {

constexpr const char* SCRIPT = R"(
400 DIALOGEX 0, 0, 200, 140
STYLE DS_CENTER | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME
CAPTION "Every control"
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT        10, 4, 4, 80, 12
    LISTBOX         11, 4, 20, 80, 40, LBS_EXTENDEDSEL | LBS_USETABSTOPS
    COMBOBOX        12, 90, 4, 80, 60, CBS_DROPDOWNLIST
    AUTOCHECKBOX    "Check", 13, 90, 20, 60, 10
    AUTORADIOBUTTON "One", 14, 90, 32, 40, 10, WS_GROUP
    AUTORADIOBUTTON "Two", 15, 90, 44, 40, 10
    SCROLLBAR       16, 4, 64, 80, 10
    EDITTEXT        17, 4, 80, 30, 12
    CONTROL         "", 18, "msctls_updown32", UDS_AUTOBUDDY | UDS_SETBUDDYINT, 34, 80, 10, 12
    CONTROL         "", 19, "msctls_trackbar32", 0, 90, 60, 80, 14
    LTEXT           "&Label", 20, 90, 80, 60, 10
    PUSHBUTTON      "Apply", 21, 4, 100, 40, 14
    PUSHBUTTON      "Plain", 22, 50, 100, 40, 14
    DEFPUSHBUTTON   "OK", 1, 100, 120, 40, 14
    PUSHBUTTON      "Cancel", 2, 150, 120, 40, 14
END
)";

class DialogLayer : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qt_app();
        ASSERT_EQ(resources.read(SCRIPT, "test.rc"), "");
        ASSERT_TRUE(dlg.setup(resources, 400));
    }
    // Records every callback as (id, kind).
    Callback recorder() {
        return [this](Dialog&, int id, Event kind) { seen.emplace_back(id, kind); };
    }
    ResourceSet resources;
    Dialog dlg;
    std::vector<std::pair<int, Event>> seen;
};

TEST_F(DialogLayer, EachEventKindReachesTheRoutineOfItsControl) {
    dlg.on(400, recorder());                       // initialise and destroy
    dlg.on(10, Event::Change, recorder());
    dlg.on(10, Event::LoseFocus, recorder());
    dlg.on(11, recorder());                        // a list's main event: selection change
    dlg.on(11, Event::DoubleClick, recorder());
    dlg.on(12, recorder());
    dlg.on(13, recorder());                        // click
    dlg.on(16, recorder());                        // change
    dlg.on(18, recorder());
    dlg.on(19, recorder());
    dlg.on(21, recorder());
    dlg.on(400, Event::Size, recorder());
    dlg.set_text(11, "a\tb", Index::AddEntry);
    dlg.set_text(11, "c", Index::AddEntry);
    dlg.set_text(12, "x", Index::AddEntry);
    dlg.set_text(12, "y", Index::AddEntry);
    ASSERT_TRUE(dlg.create_modeless(nullptr, true));
    type_text(dlg, 10, "7");
    leave(dlg, 10);
    choose(dlg, 11, 2);
    double_click(dlg, 11, 1);
    choose(dlg, 12, 2);
    click(dlg, 13);
    move_to(dlg, 16, 30);
    step_up_down(dlg, 18, +1);
    move_to(dlg, 19, 5);
    click(dlg, 21);
    dlg.window()->resize(500, 400);
    dlg.end(0);
    const std::vector<std::pair<int, Event>> expected{
        {400, Event::Initialise}, {10, Event::Change},       {10, Event::LoseFocus},
        {11, Event::SelectionChange}, {11, Event::SelectionChange}, {11, Event::DoubleClick},
        {12, Event::SelectionChange}, {13, Event::Click},     {16, Event::Change},
        {18, Event::Change},      {19, Event::Change},       {21, Event::Click},
        {400, Event::Size},       {400, Event::Destroy}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(static_cast<int>(Event::Click), -4);
    EXPECT_EQ(static_cast<int>(Event::Change), -6);
    EXPECT_EQ(static_cast<int>(Event::SelectionChange), -10);
    EXPECT_EQ(static_cast<int>(Event::DoubleClick), -14);
}

TEST_F(DialogLayer, ValuesSetByTheProgramFireNoCallbacks) {
    for (int id : {10, 11, 12, 13, 14, 16, 18, 19}) dlg.on(id, recorder());
    dlg.on(10, Event::Change, recorder());
    dlg.create_modeless(nullptr, true);
    dlg.set_text(10, "typed by program");
    dlg.set_text(11, "one", Index::AddEntry);
    dlg.set_int(11, 1);
    dlg.set_text(12, "x", Index::AddEntry);
    dlg.set_int(12, 1);
    dlg.set_flag(13, true);
    dlg.set_flag(14, true);
    dlg.set_int(16, 50);
    dlg.set_int(18, 3);
    dlg.set_int(19, 7);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(dlg.get_text(10), "typed by program");
    EXPECT_EQ(dlg.get_int(18), 3);
    EXPECT_EQ(dlg.get_text(17), "3");  // the up-down writes its buddy
}

// Regression: an up-down stepped from its own position, not from the number
// its buddy shows (filled by the program or typed), and the number it wrote
// reached no change routine of the buddy, so the edit was not taken.
TEST_F(DialogLayer, AnUpDownStepsFromItsBuddysNumberAndTellsTheBuddy) {
    dlg.on(17, Event::Change, recorder());
    dlg.on(18, recorder());
    dlg.set_int(18, 2, Index::RangeMin);
    dlg.set_int(18, 12, Index::RangeMax);
    dlg.create_modeless(nullptr, true);
    struct Step {
        const char* shown;
        int delta;
        const char* after;
    } steps[] = {{"5", +1, "6"}, {"9", -1, "8"}, {"12", +1, "12"}, {"40", -1, "12"}, {"x", -1, "11"}};
    // Out of range the number is limited; no number at all ("x") leaves the
    // up-down's own position (12, from the step before) to step from.
    for (const Step& s : steps) {
        dlg.set_text(17, s.shown);
        step_up_down(dlg, 18, s.delta);
        EXPECT_EQ(dlg.get_text(17), s.after) << s.shown;
        EXPECT_EQ(dlg.get_int(18), std::stoi(s.after)) << s.shown;
    }
    // A step that moves tells the buddy first, then the up-down's own routine.
    const std::vector<std::pair<int, Event>> expected{{17, Event::Change}, {18, Event::Change}, {17, Event::Change},
                                                      {18, Event::Change}, {17, Event::Change}, {18, Event::Change},
                                                      {17, Event::Change}, {18, Event::Change}};
    EXPECT_EQ(seen, expected);
}

// A routine that fills a field and relies on the field's change routine
// for the rest (as an edit control tells its owner of every new text) once
// saw nothing follow: the guard lets the text through, and only the text of
// an edit field, as typed.
TEST_F(DialogLayer, UnderTypedChangeANewEditTextReachesItsChangeRoutineOnly) {
    for (int id : {10, 11, 12, 13, 20}) dlg.on(id, recorder());
    dlg.on(10, Event::Change, recorder());
    dlg.create_modeless(nullptr, true);
    {
        TypedChange typed(dlg);
        dlg.set_text(10, "filled");
        dlg.set_text(20, "label");
        dlg.set_text(11, "one", Index::AddEntry);
        dlg.set_int(11, 1);
        dlg.set_flag(13, true);
        ProgramChange quiet(dlg);
        dlg.set_text(10, "refilled quietly");
    }
    dlg.set_text(10, "after the guard");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(10, Event::Change));
}

TEST_F(DialogLayer, ValuesByKindAndIndexCode) {
    dlg.set_text(11, "first", Index::AddEntry);
    dlg.set_text(11, "second", Index::AddEntry);
    dlg.set_text(11, "third", Index::AddEntry);
    EXPECT_EQ(dlg.get_int(11, Index::Count), 3);
    EXPECT_EQ(dlg.get_int(11), 0);  // nothing selected
    dlg.set_flag(11, true, 2);
    dlg.set_flag(11, true, 3);
    EXPECT_EQ(dlg.get_int(11, 1), 2);  // first selected entry
    EXPECT_EQ(dlg.get_int(11, 2), 3);  // second selected entry
    EXPECT_EQ(dlg.get_int(11, 3), 0);
    EXPECT_EQ(dlg.get_text(11, 2), "second");
    dlg.set_text(11, "2nd", 2);
    EXPECT_EQ(dlg.get_text(11, 2), "2nd");
    dlg.set_int(11, 1, Index::Count);
    EXPECT_EQ(dlg.get_int(11, Index::Count), 1);
    dlg.set_int(11, 0, Index::Count);
    EXPECT_EQ(dlg.get_int(11, Index::Count), 0);

    dlg.set_int(16, 0, Index::RangeMin);
    dlg.set_int(16, 1000, Index::RangeMax);
    dlg.set_int(16, 250, Index::PageStep);
    dlg.set_int(16, 900);
    EXPECT_EQ(dlg.get_int(16), 751);  // a page short of the top, as Windows scroll bars
    EXPECT_EQ(dlg.get_int(16, Index::RangeMax), 1000);
    EXPECT_EQ(dlg.get_int(16, Index::PageStep), 250);

    dlg.set_flag(15, true);
    dlg.set_flag(14, true);
    EXPECT_EQ(dlg.get_flag(14), true);
    EXPECT_EQ(dlg.get_flag(15), false);  // one group, one choice
    dlg.set_flag(14, false);
    EXPECT_EQ(dlg.get_flag(14), false);

    dlg.set_flag(21, false, Index::Enabled);
    dlg.set_flag(22, false, Index::Visible);
    EXPECT_EQ(dlg.get_flag(21, Index::Enabled), false);
    EXPECT_EQ(dlg.get_flag(22, Index::Visible), false);
    EXPECT_EQ(dlg.get_text(20), "&Label");  // statics keep their text as set
    EXPECT_FALSE(dlg.get_text(999).has_value());
    EXPECT_FALSE(dlg.set_int(999, 1));
}

TEST_F(DialogLayer, ModalRunReturnsTheEndingButtonAndKeepsValues) {
    int inits = 0;
    dlg.on(400, Event::Initialise, [&inits](Dialog& d, int, Event) {
        ++inits;
        if (inits == 1) d.set_text(10, "start");
    });
    Responder r;
    r.answer_dialog(400, [](Dialog& d) {
        type_text(d, 10, "kept");
        click(d, 13);
        click(d, 22);  // a push button without a routine ends the run with its id
    });
    EXPECT_EQ(dlg.run_modal(), 22);
    EXPECT_FALSE(dlg.is_running_modal());
    EXPECT_EQ(dlg.get_text(10), "kept");
    EXPECT_EQ(dlg.get_flag(13), true);

    // Esc and the close box give 2; a second run sees the values of the first.
    std::string seen_text;
    r.answer_dialog(400, [&seen_text](Dialog& d) {
        seen_text = d.get_text(10).value_or("");
        press_key(d.control(10), Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.run_modal(), 2);
    EXPECT_EQ(seen_text, "kept");
    r.answer_dialog(400, [](Dialog& d) { close_window(d); });
    EXPECT_EQ(dlg.run_modal(), 2);
    r.answer_dialog(400, [](Dialog& d) { press_key(d.control(10), Qt::Key_Return); });
    EXPECT_EQ(dlg.run_modal(), 1);  // Enter: the default button
    EXPECT_EQ(inits, 4);
    EXPECT_EQ(r.dialogs, (std::vector<int>{400, 400, 400, 400}));
}

TEST_F(DialogLayer, ARoutineOnAButtonDecidesWhetherTheRunEnds) {
    int clicks = 0;
    dlg.on(21, [&clicks](Dialog& d, int, Event) {
        if (++clicks == 2) d.end(77);
    });
    dlg.on(2, [](Dialog&, int, Event) {});  // Cancel taken by a routine: the dialog stays
    Responder r;
    r.answer_dialog(400, [](Dialog& d) {
        click(d, 21);
        click(d, 2);
        EXPECT_TRUE(d.is_running_modal());
        click(d, 21);
    });
    EXPECT_EQ(dlg.run_modal(), 77);
}

TEST_F(DialogLayer, ModelessChildAndTopLevel) {
    Dialog page;
    ASSERT_TRUE(page.setup(resources, 400));
    ASSERT_TRUE(dlg.create_modeless(nullptr, false));
    EXPECT_FALSE(dlg.is_visible());
    ASSERT_TRUE(page.create_modeless(dlg.window(), true));
    EXPECT_FALSE(page.window()->isWindow());
    dlg.show(true);
    EXPECT_TRUE(page.is_visible());
    // A push button without a routine does not end a modeless page.
    click(page, 22);
    EXPECT_TRUE(page.is_visible());
    dlg.show(false);
    EXPECT_FALSE(dlg.is_visible());
    page.release();
}

// An editable combo box completed a typed name inline ("OH" became "OH[-]"),
// and OK then took the completed name.
TEST(EditableCombo, TypedNameStaysAsTyped) {
    testing::qt_app();
    ResourceSet resources;
    ASSERT_EQ(resources.read("401 DIALOGEX 0, 0, 120, 40\nCAPTION \"Species\"\nBEGIN\n"
                             "    COMBOBOX 30, 4, 4, 80, 60, CBS_DROPDOWN | WS_VSCROLL\nEND\n",
                             "combo.rc"),
              "");
    Dialog d;
    ASSERT_TRUE(d.setup(resources, 401));
    ASSERT_TRUE(d.create_modeless(nullptr, false));
    for (const char* name : {"OH[-]", "H2O2", "OHX"}) d.set_text(30, name, Index::AddEntry);
    auto* combo = qobject_cast<QComboBox*>(d.control(30));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    d.set_text(30, "");
    // The field takes the keyboard focus as a user's click gives it.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(combo->lineEdit(), &focus);
    for (const char c : std::string("OH")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(combo->lineEdit(), &key);
    }
    EXPECT_EQ(combo->lineEdit()->text().toStdString(), "OH");
    EXPECT_EQ(d.get_text(30).value_or(""), "OH");
    // Enter keeps it too, not the name it resembles.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(combo->lineEdit(), &enter);
    EXPECT_EQ(d.get_text(30).value_or(""), "OH");
    d.release();
}

}  // namespace
}  // namespace velkaspor
