/*
 * Tests the resource-script reader. A script with a dialog, a menu, an accelerator table and a
 * bitmap is read into a ResourceSet, and each part is checked. Faulty scripts must give a
 * "file:line: message" text and leave the set exactly as it was.
 */
#include <gtest/gtest.h>

#include "platform/resource_script.h"

namespace velkaspor {
namespace {

constexpr const char* SCRIPT = R"(
// comment
200 DIALOGEX 0, 0, 100, 50
STYLE DS_CENTER | WS_CAPTION | WS_SYSMENU
CAPTION "Sample ""quoted"""
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT           "&Name:", -1, 4, 4, 30, 10
    EDITTEXT        301, 36, 4, 60, 12, ES_AUTOHSCROLL | NOT WS_VISIBLE
    CONTROL         "", 302, "msctls_updown32", UDS_AUTOBUDDY, 96, 4, 10, 12
    CONTROL         "Go", 303, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, 4, 20, 40, 10
    DEFPUSHBUTTON   "OK", IDOK, 4, 34, 40, 14
END
210 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open", 40001
        MENUITEM SEPARATOR
        MENUITEM "E&xit", 40002, CHECKED
    END
END
KEYS ACCELERATORS
BEGIN
    "A", 1, VIRTKEY, CONTROL
    VK_F3, 7, VIRTKEY, SHIFT
    "g", 8, ALT
END
5 BITMAP "pic.xpm"
)";

TEST(ResourceScript, ReadsDialogsMenusAcceleratorsAndImages) {
    ResourceSet r;
    ASSERT_EQ(r.read(SCRIPT, "sample.rc", "/res"), "");
    const DialogTemplate* d = r.dialog(200);
    ASSERT_NE(d, nullptr);
    // A doubled quote inside a string stands for one quote.
    EXPECT_EQ(d->caption, "Sample \"quoted\"");
    EXPECT_EQ(d->w, 100);
    // The static with id -1 counts among the five controls.
    ASSERT_EQ(d->controls.size(), 5u);
    EXPECT_EQ(d->controls[0].kind, ControlKind::Static);
    EXPECT_EQ(d->controls[0].text, "&Name:");
    const ControlTemplate* edit = d->control(301);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->kind, ControlKind::Edit);
    // NOT before a style is kept as the style name with a leading "!".
    EXPECT_TRUE(edit->has("!WS_VISIBLE"));
    // CONTROL statements take their kind from the class and style: the up-down class gives UpDown,
    // and Button with BS_AUTOCHECKBOX gives CheckBox.
    EXPECT_EQ(d->control(302)->kind, ControlKind::UpDown);
    EXPECT_EQ(d->control(303)->kind, ControlKind::CheckBox);
    // IDOK is found as control id 1, and DEFPUSHBUTTON records its style.
    EXPECT_TRUE(d->control(1)->has("BS_DEFPUSHBUTTON"));

    const MenuTemplate* m = r.menu(210);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->items.size(), 1u);
    ASSERT_EQ(m->items[0].items.size(), 3u);
    EXPECT_TRUE(m->items[0].items[1].separator);
    EXPECT_TRUE(m->items[0].items[2].checked);
    EXPECT_EQ(m->items[0].items[2].id, 40002);

    const AcceleratorTable* keys = r.accelerators("KEYS");
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->keys.size(), 3u);
    EXPECT_TRUE(keys->keys[0].control && keys->keys[0].virtual_key);
    // VK_F3 is stored without its VK_ prefix, while "g" without VIRTKEY is a character key.
    EXPECT_EQ(keys->keys[1].key, "F3");
    EXPECT_TRUE(keys->keys[1].shift);
    EXPECT_FALSE(keys->keys[2].virtual_key);
    // The third argument of read is the folder that image file names are joined to.
    EXPECT_EQ(r.image_file(5), "/res/pic.xpm");
}

TEST(ResourceScript, FaultyScriptNamesTheLineAndLeavesTheSetAsItWas) {
    ResourceSet r;
    // The set already holds dialog 200, so each failed read can be checked for leaving it in
    // place.
    ASSERT_EQ(r.read(SCRIPT, "sample.rc"), "");
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"300 DIALOGEX 0, 0, 10, 10\nBEGIN\n  WIDGET 1, 2\nEND\n", "bad.rc:3: unknown control statement WIDGET"},
        {"300 DIALOGEX 0, 0, 10, 10\nBEGIN\n  CONTROL \"\", 5, \"NoSuch\", 0, 1, 1, 1, 1\nEND\n",
         "bad.rc:3: unknown control class NoSuch"},
        {"300 DIALOGEX 0, 0, 10\n", "bad.rc:2: ',' expected"},
        {"300 DIALOGEX 0, 0, 10, 10\nBEGIN\n", "bad.rc:3: END expected"},
        {"301 CONTROLNAMES\nBEGIN\n  1, \"x\"\nEND\n",
         "bad.rc:2: CONTROLNAMES for dialog 301, which comes later or not at all"},
        {"300 DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n300 CONTROLNAMES\nBEGIN\n  7, \"x\"\nEND\n",
         "bad.rc:6: dialog 300 has no control 7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.read(c.script, "bad.rc"), c.message) << c.script;
        EXPECT_EQ(r.dialog(300), nullptr);
        EXPECT_NE(r.dialog(200), nullptr);
    }
}

}  // namespace
}  // namespace velkaspor
