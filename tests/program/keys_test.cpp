// The keyboard shortcuts of the main window on every page: each key of the
// accelerator table either does its work for the page shown or goes on to
// the focused control untouched; a button's mnemonic never wins over it.
// A letter that is a mnemonic of a page's button and of the menu is the
// button's on that page.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "casemodel/case_flags.h"
#include "program_fixture.h"
#include "shell/key_dispatch.h"
#include "shell/text_viewer.h"

namespace velkaspor::testing {
namespace {

constexpr int MAIN = 101;
constexpr int TEXT_PAGE = 107, GRAPH_PAGE = 112, TABLES_PAGE = 140, IDENTIFICATION_PAGE = 154;
constexpr int SHOW_PRESENT_CASE = 30019;
constexpr const char* CLIPBOARD_MARK = "-- clipboard before the key --";

// Counts the presses of one key that reach a control.
class KeyProbe : public QObject {
public:
    KeyProbe(QWidget* w, int key) : key_(key) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == key_) ++presses;
        return false;
    }
    int presses = 0;

private:
    int key_;
};

// What the responder has seen so far, and the case's mark.
struct Seen {
    size_t boxes = 0, dialogs = 0, files = 0;
    int printer = 0;
    bool modified = false;
    bool operator==(const Seen&) const = default;
};

class KeysTest : public ProgramFixture {
protected:
    // The control a key is pressed in on PAGE: its list, its text, or the page itself.
    QWidget* target(int page) {
        Dialog& d = DLG(page);
        if (const int list = page_list(page)) return d.control(list);
        if (page == TEXT_PAGE) return d.control(REPORT_FIELD);
        if (page == IDENTIFICATION_PAGE) return d.control(1048);
        return d.window();
    }
    Seen seen() const {
        return {responder.boxes.size(), responder.dialogs.size(), responder.files.size(), responder.printer_requests,
                CASE_FLAGS.CASE_MODIFIED};
    }
    bool dialog_seen(size_t from, int id) const {
        for (size_t i = from; i < responder.dialogs.size(); ++i)
            if (responder.dialogs[i] == id) return true;
        return false;
    }
    int report_position() { return DLG(TEXT_PAGE).get_int(REPORT_SCROLL_BAR).value_or(0); }
};

// One key of the accelerator table: where it is taken, and what it must
// have done there (given the page and what was seen before the key).
struct Accelerator {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::function<bool(int page)> taken_on;
    std::function<void(int page, const Seen& before)> effect;
};

// True when PAGE shows a button captioned CAPTION.
bool shows_button(int page, const QString& caption) {
    for (const QAbstractButton* b : DLG(page).window()->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() == caption) return true;
    return false;
}

bool every_page(int) { return true; }
bool text_page(int page) { return page == TEXT_PAGE; }
bool selecting_page(int page) { return page_list(page) != 0 || page == TEXT_PAGE || page == IDENTIFICATION_PAGE; }

// Regression: Alt+S pressed "&Sort" on the Exchange Equations, Symbolic
// Constants and Refreshable Parameters pages and Alt+G "Show as &graph" on
// the Tabular Data page, instead of the program's own keys.
TEST_F(KeysTest, EveryAcceleratorActsOnEveryPageOrGoesOnToTheControl) {
    const std::string rich = read_file(std::filesystem::path(VELKASPOR_EXAMPLES) / "../tests/data/all_blocks.vkc");
    ASSERT_TRUE(start({write_case("rich.vkc", rich)}));
    QApplication::setActiveWindow(main_window().window());
    // A text with enough lines for the report keys, and a table to switch.
    click(main_window(), SHOW_PRESENT_CASE);
    settle();
    Dialog& tables = DLG(TABLES_PAGE);

    auto quiet = [&](int, const Seen& before) { EXPECT_EQ(seen(), before); };
    const std::vector<Accelerator> keys = {
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, selecting_page,
         [&](int page, const Seen& before) {
             quiet(page, before);
             if (const int list = page_list(page)) {
                 EXPECT_EQ(static_cast<int>(DLG(page).selected_entries(list).size()),
                           DLG(page).get_int(list, Index::Count).value_or(-1));
             } else {
                 auto* text = qobject_cast<QPlainTextEdit*>(target(page));
                 EXPECT_EQ(text->textCursor().selectedText().size(), text->toPlainText().size());
             }
         }},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, selecting_page,
         [&](int page, const Seen& before) {
             quiet(page, before);
             EXPECT_NE(QApplication::clipboard()->text(), CLIPBOARD_MARK);
         }},
        {"Ctrl+F", Qt::Key_F, Qt::ControlModifier, text_page,
         [&](int, const Seen& before) {
             EXPECT_TRUE(dialog_seen(before.dialogs, 152));  // Find
         }},
        {"F3", Qt::Key_F3, Qt::NoModifier, text_page,
         [&](int page, const Seen& before) {
             quiet(page, before);
             EXPECT_GT(RESULT_VIEW.FOUND_LINE, 0);  // the text of the last search found again
         }},
        {"Shift+F3", Qt::Key_F3, Qt::ShiftModifier, text_page,
         [&](int page, const Seen& before) {
             quiet(page, before);
             EXPECT_GT(RESULT_VIEW.FOUND_LINE, 0);
         }},
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, every_page,
         [&](int, const Seen& before) {
             EXPECT_TRUE(responder.printer_requests > before.printer || responder.boxes.size() > before.boxes);
         }},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, every_page,
         [&](int page, const Seen& before) {
             // The Tabular Data page saves its graph: in its table view there is nothing to save.
             if (page == TABLES_PAGE) return quiet(page, before);
             EXPECT_TRUE(responder.files.size() > before.files || responder.boxes.size() > before.boxes);
             EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
         }},
        {"Alt+S", Qt::Key_S, Qt::AltModifier, every_page,
         [&](int, const Seen& before) {
             ASSERT_EQ(responder.files.size(), before.files + 1);
             EXPECT_TRUE(responder.files.back().save);  // Save case as, cancelled
             EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);     // nothing sorted
         }},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, every_page,
         [&](int page, const Seen& before) {
             quiet(page, before);
             EXPECT_EQ(report_position(), 1);
         }},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, every_page,
         [&](int page, const Seen& before) {
             quiet(page, before);
             EXPECT_GT(report_position(), 1);
         }},
        {"Alt+G", Qt::Key_G, Qt::AltModifier, every_page,
         [&](int page, const Seen& before) {
             if (page == GRAPH_PAGE) {
                 EXPECT_TRUE(dialog_seen(before.dialogs, 144));  // Graphic Details
                 return;
             }
             quiet(page, before);
         }},
        {"Alt++", Qt::Key_Plus, Qt::AltModifier, every_page, quiet},
        {"Alt+-", Qt::Key_Minus, Qt::AltModifier, every_page, quiet},
        {"Alt+I", Qt::Key_I, Qt::AltModifier, every_page, quiet},
        {"Alt+N", Qt::Key_N, Qt::AltModifier, every_page, quiet},
        {"Alt+R", Qt::Key_R, Qt::AltModifier, every_page, quiet},  // "&Remove" stays unpressed
        {"Ctrl+F5", Qt::Key_F5, Qt::ControlModifier, every_page,
         [&](int, const Seen& before) {
             EXPECT_TRUE(dialog_seen(before.dialogs, 178));  // the balance warning before the run
         }},
        // Regression: on the pages with "&Add" Alt+A neither added nor
        // analyzed (the menu's "&Analyze" has the same letter); it only
        // moved the focus. It is the page's button there, the menu elsewhere.
        {"Alt+A", Qt::Key_A, Qt::AltModifier, every_page,
         [&](int page, const Seen& before) {
             if (shows_button(page, "&Add")) {
                 EXPECT_GT(responder.dialogs.size(), before.dialogs);  // the page's editor
                 EXPECT_FALSE(dialog_seen(before.dialogs, 178));
             } else {
                 EXPECT_TRUE(dialog_seen(before.dialogs, 178));  // Analyze
             }
         }},
    };

    for (int tab = 1; tab <= 15; ++tab) {
        const int page = show_page(tab).id();
        for (const Accelerator& a : keys) {
            SCOPED_TRACE(std::string(a.name) + " on page " + std::to_string(page));
            show_page(tab);
            QWidget* w = target(page);
            w->setFocus();
            // Something selected to copy, to remove, to switch.
            if (const int list = page_list(page); list != 0 && DLG(page).get_int(list, Index::Count).value_or(0) > 0)
                choose(DLG(page), list, 1);
            if (page == TABLES_PAGE) {
                choose(tables, 1499, 2);
                click(tables, 1501);
                settle();
                ASSERT_TRUE(tables.get_flag(1501, Index::Enabled).value_or(false));
            }
            if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
                QTextCursor c = text->textCursor();
                c.setPosition(0);
                c.setPosition(1, QTextCursor::KeepAnchor);
                text->setTextCursor(c);
            }
            QApplication::clipboard()->setText(CLIPBOARD_MARK);
            DLG(TEXT_PAGE).set_int(REPORT_SCROLL_BAR, 3);
            const bool graph_before = tables.get_flag(1502).value_or(false);
            CASE_FLAGS.CASE_MODIFIED = false;
            RESULT_VIEW.FOUND_LINE = 0;
            const Seen before = seen();
            KeyProbe probe(w, a.key);
            // Through the keyboard's whole path, the shortcuts (mnemonics, the menu) included.
            QApplication::setActiveWindow(main_window().window());
            QTest::keyClick(w, static_cast<Qt::Key>(a.key), a.modifiers);
            settle();
            if (!a.taken_on(page)) {
                EXPECT_EQ(probe.presses, 1) << "the control did not get the key";
                EXPECT_EQ(seen(), before);
                continue;
            }
            EXPECT_EQ(probe.presses, 0) << "the control got the key as well";
            a.effect(page, before);
            if (std::string(a.name) == "Alt+G") {
                EXPECT_EQ(tables.get_flag(1502).value_or(false), page == TABLES_PAGE ? !graph_before : graph_before);
            }
        }
    }
}

}  // namespace
}  // namespace velkaspor::testing
