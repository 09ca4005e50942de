// The windows of the program on a laptop's screen (1366 x 768): the main
// window never larger than the screen at any window font, its pages
// scrolling in what it has; a size saved on a larger screen fitted to this
// one; the dialogs over the windows they belong to, with a title bar and no
// buttons to shrink or grow them.
#include <fstream>
#include <map>
#include <string>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "../runs/run_waiting.h"
#include "platform/dialog_window.h"
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

constexpr int MAIN = 101, PROGRESS_DIALOG = 108, TABLE_EDITOR = 173;
constexpr int FONT_MEDIUM = 30042, FONT_LARGE = 30043;
constexpr int ANALYZE = 1013;

class WindowsTest : public ProgramFixture {
protected:
    QWidget* window() { return main_window().window(); }
    QRect screen_room() { return window()->screen()->availableGeometry(); }
    void command(int id) {
        click(main_window(), id);
        settle();
    }
    // Where a control of a page lies within its page, and how far the
    // page's area lets the user scroll.
    static QScrollArea* area_of(Dialog& page) {
        for (QWidget* w = page.window(); w != nullptr; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
        return nullptr;
    }
    static bool reachable(Dialog& page, int id) {
        QScrollArea* area = area_of(page);
        QWidget* c = page.control(id);
        if (area == nullptr || c == nullptr) return false;
        const QRect in_page(c->mapTo(page.window(), QPoint(0, 0)), c->size());
        const QSize view = area->viewport()->size();
        return in_page.bottom() < view.height() + area->verticalScrollBar()->maximum() &&
               in_page.right() < view.width() + area->horizontalScrollBar()->maximum() &&
               page.window()->rect().contains(in_page);
    }
};

// Regression: at the Large font the main window asked for 1200 x 922 on a
// 768 pixels high screen; the status bar, the formula panes and the Comment
// buttons lay below its edge.
TEST_F(WindowsTest, TheMainWindowFitsTheScreenAtEveryFontAndItsPagesScroll) {
    const std::string rich = read_file(std::filesystem::path(VELKASPOR_EXAMPLES) / "../tests/data/all_blocks.vkc");
    ASSERT_TRUE(start({write_case("rich.vkc", rich)}));
    for (int font : {FONT_MEDIUM, FONT_LARGE}) {
        SCOPED_TRACE(font);
        command(font);
        EXPECT_LE(window()->minimumWidth(), screen_room().width());
        EXPECT_LE(window()->minimumHeight(), screen_room().height());
        EXPECT_TRUE(screen_room().contains(window()->frameGeometry())) << "the window reaches out of the screen";
        window()->showMaximized();
        settle();
        QWidget* client = dynamic_cast<DialogWindow*>(window())->client();
        EXPECT_TRUE(client->rect().contains(QRect(WINDOW_STATE.STATUS_BAR->mapTo(client, QPoint(0, 0)),
                                                  WINDOW_STATE.STATUS_BAR->size())))
            << "the status bar lies outside the window";
        // Every control of every page is on its page, within the page's scrolling.
        for (int k = 1; k <= 15; ++k) {
            Dialog& page = show_page(k);
            const DialogTemplate* t = page.dialog_template();
            for (const ControlTemplate& c : t->controls) {
                if (c.id > 0 && c.w > 1 && page.control(c.id) && page.control(c.id)->isVisibleTo(page.window())) {
                    EXPECT_TRUE(reachable(page, c.id)) << "page " << page.id() << " control " << c.id;
                }
            }
        }
        window()->showNormal();
        settle();
    }
}

// A window saved on a larger screen comes back fitted to this one.
TEST_F(WindowsTest, ASizeSavedOnALargerScreenIsFittedToThisOne) {
    std::ofstream(folder / "Velkaspor.ini") << "Window=100,2000,50,1250,0,1,\n";
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    EXPECT_TRUE(screen_room().contains(window()->frameGeometry()))
        << window()->frameGeometry().width() << "x" << window()->frameGeometry().height();
}

// Regression: after the Large font on a larger screen, a start here fitted
// the window's inner area to the screen's height (its frame was not known
// yet): the title bar pushed the status bar off the screen, and restoring
// the window from maximised did it again.
TEST_F(WindowsTest, TheWholeFrameLiesWithinTheScreenAfterAStartAndAfterARestore) {
    std::ofstream(folder / "Velkaspor.ini") << "WindowFontsize=12\nWindow=100,1300,50,972,0,1,\n";
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    ASSERT_NE(window()->frameGeometry(), window()->geometry()) << "no frame to fit";
    EXPECT_TRUE(screen_room().contains(window()->frameGeometry()));
    // The inner area as high as the screen, as a placement made before the
    // window manager framed the window leaves it; maximised and restored.
    window()->resize(window()->width(), screen_room().height());
    window()->showMaximized();
    settle();
    window()->showNormal();
    settle();
    EXPECT_TRUE(screen_room().contains(window()->frameGeometry()))
        << window()->frameGeometry().y() << " + " << window()->frameGeometry().height();
}

// Regression: the Reactions Editor (Reaction System > Add after File > New
// case) opened at the screen's top-left corner instead of over the main
// window: the move that keeps a title bar on the screen, made while the
// dialog was being shown, kept it from being placed. A centred dialog that
// the user moved away opens over its window again too.
TEST_F(WindowsTest, ADialogOpensOverTheWindowItBelongsTo) {
    constexpr int NEW_CASE = 30022, ADD = 1042, REACTIONS_EDITOR = 113;
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    window()->move(300, 60);
    settle();
    std::vector<QPoint> centres;
    const auto open_editor = [&] {
        responder.answer_dialog(REACTIONS_EDITOR, [&](Dialog& d) {
            centres.push_back(d.window()->frameGeometry().center());
            d.window()->move(0, 0);  // the user moves it away
            click(d, 2);
        });
        click(show_page(TAB_REACTIONS), ADD);
        settle();
    };
    open_editor();
    command(NEW_CASE);
    open_editor();
    ASSERT_EQ(centres.size(), 2u);
    for (size_t k = 0; k < centres.size(); ++k)
        EXPECT_TRUE(window()->frameGeometry().contains(centres[k])) << "opening " << k + 1 << " centred at "
                                                                    << centres[k].x() << "," << centres[k].y();
}

// Regression: the progress dialog had no title bar and went behind the main
// window at its first click; other dialogs and boxes had no window to stay
// above.
TEST_F(WindowsTest, DialogsStayOverTheWindowTheyBelongToWithATitleAndNoShrinkOrGrowButton) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    QApplication::setActiveWindow(window());
    click(main_window(), ANALYZE);
    QWidget* progress = DLG(PROGRESS_DIALOG).window();
    ASSERT_TRUE(progress->isVisible());
    const auto over_main = [&](QWidget* w) {
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->parentWidget(), window());  // transient for the main window
        const Qt::WindowFlags f = w->windowFlags();
        EXPECT_TRUE(f & Qt::WindowTitleHint);
        EXPECT_FALSE(f & Qt::FramelessWindowHint);
        EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    };
    over_main(progress);
    // A window manager that keeps a minimise button on dialogs (openbox)
    // once hid the running analysis's Stop button; the dialog comes back.
    progress->setWindowState(progress->windowState() | Qt::WindowMinimized);
    settle();
    EXPECT_FALSE(progress->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(progress->isVisible());
    wait_for_run_end();
    settle();

    // A dialog made hidden at start-up, before the main window, is shown over it.
    show_page(TAB_TABULAR);
    click(DLG(140), 1424);  // Create: the Table Editor
    settle();
    ASSERT_TRUE(DLG(TABLE_EDITOR).is_visible());
    over_main(DLG(TABLE_EDITOR).window());
    DLG(TABLE_EDITOR).window()->setWindowState(Qt::WindowMinimized);
    settle();
    EXPECT_FALSE(DLG(TABLE_EDITOR).window()->windowState() & Qt::WindowMinimized);
    // The main window keeps its own minimise button and stays minimised.
    window()->setWindowState(Qt::WindowMinimized);
    settle();
    EXPECT_TRUE(window()->windowState() & Qt::WindowMinimized);
    window()->setWindowState(Qt::WindowNoState);
    settle();
    // What opens from the Table Editor belongs to it.
    QApplication::setActiveWindow(DLG(TABLE_EDITOR).window());
    EXPECT_EQ(owner_of_new_window(window()), DLG(TABLE_EDITOR).window());
}

// Regression: the progress dialog opened where an earlier run's dialog had
// been moved to (at the screen's top-left corner, over the menu and the
// toolbar), also at a larger font: unlike a modal dialog it was not placed
// anew when opened.
TEST_F(WindowsTest, TheProgressDialogOpensCentredOverTheWindowAtEveryFont) {
    constexpr int FONT_NORMAL = 30041;
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    QSize normal;
    for (int font : {FONT_NORMAL, FONT_LARGE}) {
        command(font);
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(::testing::Message() << "font " << font << ", run " << run);
            QApplication::setActiveWindow(window());
            click(main_window(), ANALYZE);
            settle();
            QWidget* progress = DLG(PROGRESS_DIALOG).window();
            ASSERT_TRUE(progress->isVisible());
            const QRect frame = progress->frameGeometry(), over = window()->frameGeometry();
            EXPECT_LE((frame.center() - over.center()).manhattanLength(), 2)
                << "centred at " << frame.center().x() << "," << frame.center().y() << ", the window's centre is "
                << over.center().x() << "," << over.center().y();
            EXPECT_TRUE(screen_room().contains(frame)) << "the dialog reaches out of the screen";
            if (font == FONT_NORMAL) normal = frame.size();
            if (font == FONT_LARGE) {
                EXPECT_GT(frame.width(), normal.width());
            }
            progress->move(screen_room().topLeft());  // the user moves it out of the way
            wait_for_run_end();
            settle();
        }
    }
}

// Regression: the dialogs and message boxes kept the normal font when the
// user chose Large; the main window and its pages alone followed it.
TEST_F(WindowsTest, EveryDialogFollowsTheLargeFontAndFitsTheScreen) {
    constexpr int FONT_NORMAL = 30041;
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    std::map<int, QSize> normal;
    for (Dialog* d : Dialog::all()) normal[d->id()] = d->window()->size();
    command(FONT_LARGE);
    const QFont large = window()->font();
    int dialogs = 0, scrolled = 0;
    for (Dialog* d : Dialog::all()) {
        const DialogTemplate* t = d->dialog_template();
        if (d->id() == MAIN || t == nullptr || t->has("WS_CHILD")) continue;
        SCOPED_TRACE(d->id());
        ++dialogs;
        auto* w = dynamic_cast<DialogWindow*>(d->window());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->font().pointSizeF(), large.pointSizeF());
        // Larger, but within the screen's room.
        if (!t->has("WS_THICKFRAME")) {
            EXPECT_GT(w->width(), normal[d->id()].width());
        }
        EXPECT_LE(w->width(), screen_room().width());
        EXPECT_LE(w->height(), screen_room().height());
        // Each control where the template puts it in the large font's units,
        // inside the client area; a client larger than the window scrolls.
        for (size_t i = 0; i < t->controls.size(); ++i) {
            const ControlTemplate& c = t->controls[i];
            QWidget* control = d->template_control(i);
            if (control == nullptr || c.w <= 1) continue;
            EXPECT_EQ(control->geometry().topLeft(), QPoint(d->units_x(c.x), d->units_y(c.y))) << c.id;
            EXPECT_EQ(control->width(), d->units_x(c.w)) << c.id;
            EXPECT_TRUE(w->client()->rect().contains(control->geometry())) << c.id;
        }
        const QSize client(d->units_x(t->w), d->units_y(t->h));
        if (w->client()->parentWidget() != w) {
            ++scrolled;
            EXPECT_GE(w->client()->width(), client.width());
            EXPECT_GE(w->client()->height(), client.height());
        } else {
            EXPECT_GE(w->client()->width(), client.width());
        }
    }
    EXPECT_GE(dialogs, 40);
    EXPECT_GE(scrolled, 1);  // the balance help is wider than a laptop's screen at Large

    // Normal gives each dialog its first size back.
    command(FONT_NORMAL);
    for (Dialog* d : Dialog::all()) {
        if (d->id() != MAIN && d->dialog_template() && !d->dialog_template()->has("WS_CHILD")) {
            EXPECT_EQ(d->window()->size(), normal[d->id()]) << d->id();
        }
    }
}

}  // namespace
}  // namespace velkaspor::testing
