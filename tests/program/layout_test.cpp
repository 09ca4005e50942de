// The main window as a user sizes it: every page fills the tab control, its
// lists and panes take the room, nothing covers or cuts anything at the
// first size, maximised and with the large window font; the window comes
// back where it was; a resize during a run leaves the case data alone.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

#include "engine/ui_services.h"
#include "platform/control_labels.h"
#include "platform/dialog_window.h"
#include "platform/tab_rows.h"
#include "platform/widgets.h"
#include "program_fixture.h"
#include "shell/hooks.h"
#include "shell/layout.h"
#include "shell/settings_file.h"

namespace velkaspor::testing {
namespace {

constexpr int MAIN = 101;
constexpr int FONT_NORMAL = 30041, FONT_LARGE = 30043;

QRect in_window(QWidget* w) {
    QWidget* client = dynamic_cast<DialogWindow*>(DLG(MAIN).window())->client();
    return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
}

std::string where(int dialog, int id, QWidget* w) {
    std::ostringstream s;
    s << "dialog " << dialog << " control " << id << " (" << w->accessibleName().toStdString() << ") at "
      << in_window(w).x() << "," << in_window(w).y() << " " << w->width() << "x" << w->height();
    return s.str();
}

bool is_container(const ControlTemplate& c) { return c.kind == ControlKind::GroupBox; }

// The room a control's caption needs to be shown whole; empty when the
// control shows no caption of its own.
QSize caption_room(QWidget* w, const ControlTemplate& c) {
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        // A push button's hint has a smallest width of the style's; its text needs less.
        const QStringList lines = button->text().remove('&').split('\n');
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, button->fontMetrics().horizontalAdvance(line));
        return {widest + 6, static_cast<int>(lines.size()) * button->fontMetrics().height() + 4};
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) return w->sizeHint();
    auto* label = qobject_cast<QLabel*>(w);
    if (label != nullptr && named_by_caption(c) && !label->wordWrap() && !label->text().isEmpty()) return w->sizeHint();
    return {};
}

class LayoutTest : public ProgramFixture {
protected:
    QWidget* window() { return main_window().window(); }
    QWidget* client() { return dynamic_cast<DialogWindow*>(window())->client(); }
    void resize_window(int w, int h) {
        window()->resize(w, h);
        settle();
    }
    void font_size(int item) {
        click(main_window(), item);
        settle();
    }

    // The visible controls of a dialog with their template entries.
    std::vector<std::pair<const ControlTemplate*, QWidget*>> visible_controls(Dialog& d) {
        std::vector<std::pair<const ControlTemplate*, QWidget*>> out;
        const DialogTemplate* t = d.dialog_template();
        for (size_t i = 0; i < t->controls.size(); ++i) {
            QWidget* w = d.template_control(i);
            if (w != nullptr && w->isVisibleTo(d.window()) && t->controls[i].w > 1) out.emplace_back(&t->controls[i], w);
        }
        return out;
    }

    // What is covered, cut or outside on dialog D (a page or the main window).
    std::vector<std::string> faults(Dialog& d, QRect area) {
        std::vector<std::string> found;
        const auto controls = visible_controls(d);
        for (const auto& [c, w] : controls) {
            const QRect r = in_window(w);
            if (!area.contains(r)) found.push_back(where(d.id(), c->id, w) + " lies outside its area");
            if (!client()->rect().contains(r)) found.push_back(where(d.id(), c->id, w) + " lies outside the window");
            const QSize hint = w->sizeHint();
            const QSize room = caption_room(w, *c);
            if (w->width() < room.width() || w->height() < room.height())
                found.push_back(where(d.id(), c->id, w) + " cuts its caption (needs " + std::to_string(room.width()) +
                                "x" + std::to_string(room.height()) + ")");
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && w->height() < hint.height())
                found.push_back(where(d.id(), c->id, w) + " is too low for its text");
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() &&
                w->height() < label->fontMetrics().height() + 2 * label->frameWidth())
                found.push_back(where(d.id(), c->id, w) + " is too low for its text");
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const auto& [ci, wi] = controls[i];
                const auto& [cj, wj] = controls[j];
                const QRect a = in_window(wi), b = in_window(wj);
                if (!a.intersects(b)) continue;
                // A group box frames the controls inside it.
                if ((is_container(*ci) && a.contains(b)) || (is_container(*cj) && b.contains(a))) continue;
                found.push_back(where(d.id(), ci->id, wi) + " overlaps " + where(d.id(), cj->id, wj));
            }
        return found;
    }

    // Every page in turn, as a click on its tab shows it, and the main window.
    std::vector<std::string> faults_of_every_page() {
        std::vector<std::string> found;
        for (int k = 1; k <= 15; ++k) {
            Dialog& page = show_page(k);
            for (const std::string& f : faults(page, in_window(page.window()))) found.push_back(f);
        }
        for (const std::string& f : faults(main_window(), client()->rect())) found.push_back(f);
        // The page area lies inside the tab control, above the status bar.
        const QRect tabs = in_window(main_window().control(1011));
        if (tabs.bottom() >= in_window(WINDOW_STATE.STATUS_BAR).top()) found.push_back("the tab control covers the status bar");
        for (int k = 1; k <= 15; ++k)
            if (!tabs.contains(in_window(DLG(PAGE_DIALOG_IDS[static_cast<size_t>(k)]).window())))
                found.push_back("page " + std::to_string(k) + " reaches out of the tab control");
        return found;
    }

    static std::string listed(const std::vector<std::string>& faults) {
        std::string s;
        for (const std::string& f : faults) s += "\n  " + f;
        return s;
    }

    // The lists, text fields and drawing panes of every page, by page and control.
    std::map<std::pair<int, int>, QSize> growing_controls() {
        std::map<std::pair<int, int>, QSize> sizes;
        for (int k = 1; k <= 15; ++k) {
            Dialog& page = DLG(PAGE_DIALOG_IDS[static_cast<size_t>(k)]);
            for (const auto& [c, w] : visible_controls(page))
                if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                    dynamic_cast<DrawingPane*>(w))
                    sizes[{page.id(), c->id}] = w->size();
        }
        return sizes;
    }

    std::map<std::pair<int, size_t>, QRect> page_geometry() {
        std::map<std::pair<int, size_t>, QRect> g;
        for (int k = 1; k <= 15; ++k) {
            Dialog& page = DLG(PAGE_DIALOG_IDS[static_cast<size_t>(k)]);
            for (size_t i = 0; i < page.dialog_template()->controls.size(); ++i)
                if (QWidget* w = page.template_control(i)) g[{page.id(), i}] = w->geometry();
        }
        return g;
    }
};

// Each example case fills other lists and shows other controls.
class LayoutOfExample : public LayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LayoutOfExample, NothingIsCoveredOrCutAtTheFirstSizeMaximisedAndWithTheLargeFont) {
    ASSERT_TRUE(start({example(GetParam())}));
    EXPECT_GE(window()->width(), 800);
    EXPECT_GE(window()->height(), 630);
    const bool has_tables = std::string(GetParam()) == "temperature_ramp.vkc";
    auto check = [&](const char* when) {
        auto found = faults_of_every_page();
        // The first table of a case shown as a graph, with its row of axis controls.
        Dialog& tables = show_page(TAB_TABULAR);
        if (tables.get_int(1499, Index::Count).value_or(0) > 1) {
            choose(tables, 1499, 2);
            settle();
        }
        EXPECT_EQ(tables.get_flag(1502, Index::Enabled).value_or(false), has_tables);
        if (has_tables) {
            click(tables, 1502);
            settle();
            EXPECT_TRUE(tables.control(1023)->isVisibleTo(tables.window()));
            for (const std::string& f : faults(tables, in_window(tables.window()))) found.push_back(f);
            click(tables, 1501);
            settle();
        }
        EXPECT_TRUE(found.empty()) << when << listed(found);
    };
    check("at the first size");
    resize_window(1600, 1000);
    check("maximised");
    font_size(FONT_LARGE);
    check("with the large font");
    // The first part of the status bar shows its text whole.
    auto* state = WINDOW_STATE.STATUS_BAR->findChild<QLabel*>();
    ASSERT_NE(state, nullptr);
    EXPECT_GE(state->width(), state->fontMetrics().horizontalAdvance("Ready for Analysis") + 2 * state->indent());
}

INSTANTIATE_TEST_SUITE_P(Examples, LayoutOfExample,
                         ::testing::Values("compare_data.vkc", "temperature_ramp.vkc", "isotope_chain.vkc",
                                           "water_pulse_train.vkc"));

TEST_F(LayoutTest, PagesGrowWithAMaximisedWindow) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    const auto before = growing_controls();
    const QSize page_before = DLG(105).window()->size();
    resize_window(1600, 1000);
    const auto found = faults_of_every_page();
    EXPECT_TRUE(found.empty()) << listed(found);
    // Every page fills the larger page area.
    EXPECT_GT(DLG(105).window()->width(), page_before.width() + 700);
    EXPECT_GT(DLG(105).window()->height(), page_before.height() + 250);
    for (const auto& [key, size] : growing_controls()) {
        auto it = before.find(key);
        if (it == before.end()) continue;
        EXPECT_GT(std::max(size.width() - it->second.width(), size.height() - it->second.height()), 100)
            << "dialog " << key.first << " control " << key.second;
    }
    // The lists beside the right column grow downwards too.
    for (auto [page, list] : {std::pair{109, 1017}, {106, 1018}, {141, 1121}, {105, 1012}, {142, 1120}, {138, 1113},
                              {143, 1063}, {154, 1048}, {107, 1015}, {112, 1023}})
        EXPECT_GT(DLG(page).control(list)->height(), before.at({page, list}).height() + 250) << page << " " << list;
    // The right column and the Comment button keep to the page's edges.
    QWidget* comment = DLG(109).control(1075);
    EXPECT_GT(comment->x() + comment->width(), DLG(109).window()->width() - 20);
    EXPECT_GT(comment->y() + comment->height(), DLG(109).window()->height() - 20);
}

TEST_F(LayoutTest, TheLargeFontEnlargesTheControlsAndNormalGivesTheLayoutBack) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    const QSize first = window()->size();
    const auto normal = page_geometry();
    const int normal_button = DLG(109).control(1042)->height();

    font_size(FONT_LARGE);
    EXPECT_EQ(SETTINGS.WINDOW_FONT_SIZE, 12);
    EXPECT_GE(window()->width(), 1200);
    EXPECT_GT(DLG(109).control(1042)->height(), normal_button);
    EXPECT_GT(DLG(109).control(1017)->height(), normal.at({109, 1}).height());  // the list grows with the font

    font_size(FONT_NORMAL);
    resize_window(first.width(), first.height());
    EXPECT_EQ(window()->size(), first);
    const auto again = page_geometry();
    for (const auto& [key, rect] : normal)
        EXPECT_EQ(again.at(key), rect) << "dialog " << key.first << " control " << key.second;
}

TEST_F(LayoutTest, AnOpenJobSharesTheIdentificationPage) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    JOB_FLAGS.JOB_OPEN = true;
    show_page(TAB_CONCENTRATIONS);
    show_page(TAB_IDENTIFICATION);  // the tab switch shows the job group
    HOOKS.RESIZING();
    settle();
    for (QSize size : {window()->size(), QSize(1600, 1000)}) {
        resize_window(size.width(), size.height());
        Dialog& page = DLG(154);
        ASSERT_TRUE(page.control(1479)->isVisibleTo(page.window()));
        const auto found = faults(page, in_window(page.window()));
        EXPECT_TRUE(found.empty()) << listed(found);
        // The text keeps the upper part, the job list reaches the bottom.
        EXPECT_LT(page.control(1048)->geometry().bottom(), page.control(1322)->geometry().top());
        EXPECT_GT(page.control(1479)->geometry().bottom(), page.window()->height() - 30);
    }
}

// On a logarithmic axis and with the mouse over a graph, every control of
// the row below the graph shows at once.
TEST_F(LayoutTest, TheRowBelowAGraphHasRoomForAllItsControls) {
    ASSERT_TRUE(start({example("temperature_ramp.vkc")}));
    for (int item : {FONT_NORMAL, FONT_LARGE}) {
        font_size(item);
        for (int id : {112, 140}) {
            Dialog& page = DLG(id);
            for (int control : {1468, 1267, 1262, 1271, 1269, 1272, 1270, 1410, 1263, 1467, 1266, 1463})
                page.set_flag(control, true, Index::Visible);
            // The x limits and the read-outs at their widest.
            for (int value : {1267, 1266, 1269, 1270}) page.set_text(value, "-2.50000E+03");
            if (id == 140) {
                page.set_flag(1117, false, Index::Visible);
                page.set_flag(1164, false, Index::Visible);
                page.set_flag(1023, true, Index::Visible);
            }
            auto found = faults(page, in_window(page.window()));
            for (int value : {1267, 1266, 1269, 1270}) {
                auto* label = qobject_cast<QLabel*>(page.control(value));
                if (label->width() < label->sizeHint().width())
                    found.push_back(where(id, value, label) + " cuts its value");
            }
            EXPECT_TRUE(found.empty()) << listed(found);
        }
    }
}

// A formula pane keeps the height the user dragged it to; the list above
// takes the rest, and a pane too tall for its page is cut back.
TEST_F(LayoutTest, FormulaPanesKeepTheirHeightWithinTheirPage) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    resize_window(1000, 800);
    SETTINGS.FORMULA_PANE_SIZES = {150, 5000, 10, 180};
    HOOKS.RESIZING();
    settle();
    EXPECT_EQ(DLG(105).control(1016)->height(), 72);
    EXPECT_EQ(SETTINGS.FORMULA_PANE_SIZES[PANE_REACTIONS], 72);
    EXPECT_EQ(DLG(143).control(1016)->height(), 150);
    EXPECT_EQ(DLG(142).control(1016)->height(), 180);
    Dialog& refreshables = DLG(138);
    const int tallest = SETTINGS.FORMULA_PANE_SIZES[PANE_REFRESHABLES];
    EXPECT_LT(tallest, 5000);
    EXPECT_EQ(refreshables.control(1016)->height(), tallest);
    EXPECT_GT(refreshables.control(1113)->height(), 40);  // the list keeps a few rows
    for (int page : {105, 138, 142, 143}) {
        const auto found = faults(DLG(page), in_window(DLG(page).window()));
        EXPECT_TRUE(found.empty()) << listed(found);
    }
}

// Regression: a resize during a run refreshed the pages from the case data
// that the run's reader was replacing, and crashed the program.
TEST_F(LayoutTest, AResizeDuringARunRefreshesNoPageUntilTheRunHasEnded) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    Dialog& integration = show_page(TAB_INTEGRATION);
    const std::string accuracy = integration.get_text(1024).value_or("");
    ASSERT_FALSE(accuracy.empty());
    int refreshes = 0;
    auto show_parameters = HOOKS.SHOW_PARAMETERS;
    HOOKS.SHOW_PARAMETERS = [&] {
        ++refreshes;
        show_parameters();
    };
    RUN_ACTIVE = true;
    integration.set_text(1024, "stale");
    const QSize first = window()->size();
    resize_window(first.width() + 200, first.height() + 100);
    resize_window(1500, 950);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(integration.get_text(1024), "stale");
    EXPECT_GT(integration.window()->width(), 1300);  // the controls are placed all the same

    // A run that has stopped but not yet finished refreshes nothing either.
    auto finishing = HOOKS.RUN_FINISHING;
    bool still_finishing = true;
    HOOKS.RUN_FINISHING = [&] { return still_finishing; };
    RUN_ACTIVE = false;
    settle();
    EXPECT_EQ(refreshes, 0);
    still_finishing = false;
    settle();
    EXPECT_EQ(refreshes, 1);  // once, for all the resizes the run held back
    EXPECT_EQ(integration.get_text(1024), accuracy);
    resize_window(1200, 900);
    EXPECT_EQ(refreshes, 2);
    HOOKS.RUN_FINISHING = finishing;
    HOOKS.SHOW_PARAMETERS = show_parameters;
}

// Regression: the window came back lower and further right at every start
// (its inner area was saved and given back as the place of its frame).
TEST_F(LayoutTest, TheWindowComesBackWhereItWasClosed) {
    ASSERT_TRUE(start());
    window()->setGeometry(120, 90, 1010, 760);
    settle();
    const QRect placed = window()->geometry();
    auto window_line = [] {
        std::string line;
        for (const std::string& l : lines_of(read_file(PATHS.INI_FILE_PATH)))
            if (l.rfind("Window=", 0) == 0) line = l;
        return line;
    };
    for (int start = 1; start <= 3; ++start) {
        VELKASPORINISAVE();
        window()->setGeometry(10, 10, 900, 700);
        settle();
        read_settings_file();
        settle();
        EXPECT_EQ(window()->geometry(), placed) << "start " << start;
    }
    EXPECT_EQ(window_line(), "Window=" + std::to_string(placed.x()) + "," + std::to_string(placed.x() + 1010) + "," +
                                 std::to_string(placed.y()) + "," + std::to_string(placed.y() + 760) + ",0,1,");

    // A maximised window comes back maximised, over its normal place.
    window()->showMaximized();
    settle();
    VELKASPORINISAVE();
    EXPECT_EQ(window_line(), "Window=120,1130,90,850,0,3,");
    window()->showNormal();
    window()->setGeometry(10, 10, 900, 700);
    settle();
    read_settings_file();
    settle();
    EXPECT_TRUE(window()->isMaximized());
    EXPECT_EQ(window()->normalGeometry(), placed);
}

// Regression: a start after the window had been maximised and restored
// stood the title bar's height higher than the next (the place was saved
// from the frame in one state, from the area inside it in the other, and
// given back as the other).
TEST_F(LayoutTest, StartsInARowStandAtTheSamePlace) {
    constexpr int EXIT = 30001;
    ASSERT_TRUE(start());
    window()->setGeometry(120, 90, 1010, 760);
    settle();
    const QRect placed = window()->geometry();
    window()->showMaximized();
    settle();
    click(main_window(), EXIT);
    for (int n = 1; n <= 3; ++n) {
        stop();
        ASSERT_TRUE(start());
        if (n == 1) {
            EXPECT_TRUE(window()->isMaximized());
            window()->showNormal();
            settle();
        }
        EXPECT_EQ(window()->geometry(), placed) << "start " << n;
        click(main_window(), EXIT);
    }
}

// The first row of IMAGE within RECT that holds dark ink (text), -1 for none.
int first_ink_row(const QImage& image, const QRect& rect) {
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110) return y;
    return -1;
}

// Regression: the labels left of the Irradiation page's fields (and of
// other pages' fields) stood a few pixels above the fields' text, more so
// with the large font.
TEST_F(LayoutTest, ALabelLeftOfAFieldStandsLevelWithTheFieldsText) {
    ASSERT_TRUE(start({example("water_pulse_train.vkc")}));
    for (int item : {FONT_NORMAL, FONT_LARGE}) {
        font_size(item);
        int pairs = 0;
        for (int k = 1; k <= 15; ++k) {
            Dialog& page = show_page(k);
            const QImage image = page.window()->grab().toImage();
            const auto controls = visible_controls(page);
            for (const auto& [fc, field] : controls) {
                auto* edit = qobject_cast<QLineEdit*>(field);
                if (edit == nullptr || !edit->isEnabled() || edit->text().trimmed().isEmpty()) continue;
                const QRect f = field->geometry();
                for (const auto& [lc, label] : controls) {
                    auto* text = qobject_cast<QLabel*>(label);
                    const QRect l = label->geometry();
                    if (text == nullptr || text->wordWrap() || text->frameWidth() > 0 || l.right() >= f.left() ||
                        f.left() - l.right() > 30 || l.bottom() < f.top() || l.top() > f.bottom())
                        continue;
                    // The field's text lies inside its frame.
                    const int field_top = first_ink_row(image, f.adjusted(4, 3, -4, -3));
                    const int label_top = first_ink_row(image, l);
                    ASSERT_GE(field_top, 0) << page.id() << " " << fc->id;
                    ASSERT_GE(label_top, 0) << page.id() << " " << text->text().toStdString();
                    // Ascenders and brackets may reach a pixel above digits.
                    EXPECT_LE(std::abs(label_top - field_top), 1)
                        << "page " << page.id() << " \"" << text->text().toStdString() << "\" at " << label_top
                        << ", field " << fc->id << " at " << field_top << (item == FONT_LARGE ? " (large)" : "");
                    ++pairs;
                }
            }
        }
        EXPECT_GE(pairs, 10);
    }
}

TEST_F(LayoutTest, CtrlASelectsTheFieldsTextInAFieldAndTheListsEntriesInAList) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    Dialog& page = show_page(TAB_CONCENTRATIONS);
    auto* list = qobject_cast<QAbstractItemView*>(page.control(1017));
    ASSERT_GT(page.get_int(1017, Index::Count).value_or(0), 1);
    list->setFocus();
    press_key(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(static_cast<int>(page.selected_entries(1017).size()), page.get_int(1017, Index::Count).value_or(0));

    Dialog& irradiation = show_page(TAB_IRRADIATION);
    auto* dose = qobject_cast<QLineEdit*>(irradiation.control(1053));
    dose->setText("12.5");
    dose->setFocus();
    press_key(dose, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(dose->selectedText(), "12.5");

    Dialog& identification = show_page(TAB_IDENTIFICATION);
    auto* text = qobject_cast<QPlainTextEdit*>(identification.control(1048));
    press_key(text, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(text->textCursor().selectedText().size(), text->toPlainText().size());
}

// What a screen reader hears, through Qt's accessibility interface.
QString accessible(QWidget* w, QAccessible::Text t) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(t) : QStringLiteral("<no interface>");
}

TEST_F(LayoutTest, FieldsAreNamedByTheirLabelsAndDisplaysByWhatTheyShow) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    struct Named {
        int dialog, control;
        const char* name;
    };
    for (const Named& n : {Named{106, 1053, "Total Dose"}, {106, 1018, "Primary Yields"}, {106, 1042, "Add"},
                           {118, 1069, "User input"}, {117, 1162, "No. of digits"},
                           {105, 1073, "Stoichiometric Balance Check"}, {143, 1063, "Plot expressions"}})
        EXPECT_EQ(accessible(DLG(n.dialog).control(n.control), QAccessible::Name).toStdString(), n.name)
            << n.dialog << " " << n.control;
    // A selector is read by its choice on Linux (Qt's rule); the caption is
    // its name for the platforms that read names.
    for (const Named& n : {Named{118, 1513, "Gas constant"}, {140, 1499, "Table selector"}})
        EXPECT_EQ(DLG(n.dialog).control(n.control)->accessibleName().toStdString(), n.name) << n.control;
    // ... and a screen reader finds the caption through the label's relation.
    for (const Named& n : {Named{140, 1499, "Table selector"}, {111, 0, "Jacobian option"}}) {
        QComboBox* combo = nullptr;
        for (QComboBox* c : DLG(n.dialog).window()->findChildren<QComboBox*>())
            if (c->accessibleName() == n.name) combo = c;
        ASSERT_NE(combo, nullptr) << n.name;
        QStringList labels;
        for (const auto& [other, relation] : QAccessible::queryAccessibleInterface(combo)->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList({n.name})) << n.name;
    }
    // Each page is named by its tab, also after the tab is renamed; the
    // arrows of an up-down control by what they do.
    for (int k = 1; k <= 15; ++k) {
        QWidget* page = show_page(k).window();
        auto* tabs = qobject_cast<QTabWidget*>(DLG(MAIN).control(1011));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(accessible(page, QAccessible::Name), tabs->tabText(tabs->currentIndex()).remove('&')) << k;
    }
    UpDown* spin = nullptr;
    for (QWidget* w : DLG(117).window()->findChildren<QWidget*>())
        if (!spin) spin = dynamic_cast<UpDown*>(w);
    ASSERT_NE(spin, nullptr);
    QStringList arrow_names;
    for (QWidget* arrow : spin->findChildren<QWidget*>()) arrow_names << accessible(arrow, QAccessible::Name);
    EXPECT_EQ(arrow_names, QStringList({"Up", "Down"}));
    // A field keeps its label as its name and tells its text as its value.
    DLG(106).set_text(1053, "12.5");
    QWidget* dose = DLG(106).control(1053);
    EXPECT_EQ(accessible(dose, QAccessible::Name), "Total Dose");
    EXPECT_EQ(accessible(dose, QAccessible::Value), "12.5");

    // Fault guarded: the heading's displays were read as their captions
    // ("Case", "Dated", "Case file") instead of the title, date and path.
    struct Display {
        int dialog, control;
        const char* described_as;
    };
    for (const Display& d : {Display{MAIN, 1038, "Case"}, {MAIN, 1007, "Dated"}, {MAIN, 1006, "Case file"}}) {
        QWidget* w = DLG(d.dialog).control(d.control);
        const std::string shown = DLG(d.dialog).get_text(d.control).value_or("?");
        EXPECT_GT(shown.size(), 5u) << d.control;
        EXPECT_EQ(accessible(w, QAccessible::Name).toStdString(), shown) << d.dialog << " " << d.control;
        EXPECT_EQ(accessible(w, QAccessible::Description).toStdString(), d.described_as) << d.control;
    }
    EXPECT_TRUE(accessible(main_window().control(1038), QAccessible::Name).contains("COMPARISON WITH MEASURED DATA"));
    EXPECT_EQ(accessible(DLG(107).control(1208), QAccessible::Description), "Filename");
    // Each visible control says something: its name, or what it is.
    for (int k = 0; k <= 15; ++k) {
        Dialog& d = DLG(k == 0 ? MAIN : PAGE_DIALOG_IDS[static_cast<size_t>(k)]);
        for (const auto& [c, w] : visible_controls(d))
            EXPECT_FALSE(accessible(w, QAccessible::Name).isEmpty() &&
                         accessible(w, QAccessible::Description).isEmpty())
                << d.id() << " " << c->id;
    }
    // A caption set by the program renames its control; a display is read
    // by its new value, whatever it holds ("&" included).
    DLG(117).set_text(1134, "Print &all");
    EXPECT_EQ(accessible(DLG(117).control(1134), QAccessible::Name), "Print all");
    main_window().set_text(1006, "/tmp/salt & pepper/other.vkc");
    EXPECT_EQ(accessible(main_window().control(1006), QAccessible::Name), "/tmp/salt & pepper/other.vkc");
    EXPECT_EQ(accessible(main_window().control(1006), QAccessible::Description), "Case file");
}

// Regression: a screen reader heard every radio button as a check box.
TEST_F(LayoutTest, EveryRadioButtonIsHeardAsARadioButtonWithItsState) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    auto heard = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return std::pair{a->role(), a->state().checked != 0};
    };
    int radios = 0;
    for (Dialog* d : Dialog::all()) {
        const DialogTemplate* t = d->dialog_template();
        for (size_t i = 0; t != nullptr && i < t->controls.size(); ++i) {
            if (t->controls[i].kind != ControlKind::RadioButton) continue;
            auto* button = qobject_cast<QRadioButton*>(d->template_control(i));
            ASSERT_NE(button, nullptr) << d->id() << " " << t->controls[i].id;
            EXPECT_EQ(heard(button), std::pair(QAccessible::RadioButton, button->isChecked()))
                << d->id() << " " << t->controls[i].id;
            ++radios;
        }
    }
    EXPECT_GE(radios, 40);  // the pages' and the dialogs'
    // A click moves the checked state within its group, as heard too; the
    // program still unchecks the whole group where it needs to.
    Dialog& page = show_page(TAB_MISCELLANEOUS);
    click(page, 1509);  // "User input" of the conversion factor
    settle();
    EXPECT_EQ(heard(page.control(1509)), std::pair(QAccessible::RadioButton, true));
    EXPECT_EQ(heard(page.control(1507)), std::pair(QAccessible::RadioButton, false));
    page.set_flag(1509, false);
    EXPECT_FALSE(page.get_flag(1507).value_or(true) || page.get_flag(1509).value_or(true) ||
                 page.get_flag(1510).value_or(true));
}

// Regression: a screen reader heard resource ids ("Pages 1011", "Progress
// 1023", "Text 1021", "Col3"), nothing for the toolbar's buttons, "10^" for
// the graph's scroll bar and "Y" for its zoom, and found the page tabs in
// one row running off the screen while they are drawn in rows.
TEST_F(LayoutTest, EveryControlOfEveryWindowIsNamedByWhatItIsFor) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    // No control of any window is named (a display: described) by its kind and id.
    const QRegularExpression kind_and_id(QStringLiteral("^[A-Z][a-z ]+ -?\\d+$"));
    for (Dialog* d : Dialog::all()) {
        const DialogTemplate* t = d->dialog_template();
        if (t == nullptr) continue;
        for (size_t i = 0; i < t->controls.size(); ++i) {
            const ControlTemplate& c = t->controls[i];
            QWidget* w = d->template_control(i);
            if (w == nullptr || (c.w <= 1 && c.h <= 1)) continue;  // the command carriers
            const QString said = accessible(w, shows_value(c) ? QAccessible::Description : QAccessible::Name);
            EXPECT_FALSE(said.isEmpty()) << d->id() << " " << c.id;
            EXPECT_FALSE(kind_and_id.match(said).hasMatch()) << d->id() << " " << c.id << " " << said.toStdString();
        }
    }
    struct Named {
        int dialog, control;
        const char* name;
    };
    for (const Named& n : {Named{MAIN, 1011, "Pages"}, {112, 1262, "Scroll"}, {112, 1263, "Zoom"},
                           {112, 1023, "Graph"}, {108, 1023, "Progress"}, {107, 1015, "Report"}})
        EXPECT_EQ(accessible(DLG(n.dialog).control(n.control), QAccessible::Name).toStdString(), n.name) << n.control;
    for (const Named& n : {Named{108, 1021, "Elapsed time"}, {108, 1022, "Remaining time"}, {112, 1267, "X axis from"}})
        EXPECT_EQ(accessible(DLG(n.dialog).control(n.control), QAccessible::Description).toStdString(), n.name)
            << n.control;

    // The toolbar's buttons by their tips, without the key; they follow a new tip.
    auto toolbar_names = [] {
        std::vector<std::string> names;
        for (QToolButton* b : WINDOW_STATE.TOOLBAR->findChildren<QToolButton*>())
            names.push_back(accessible(b, QAccessible::Name).toStdString());
        return names;
    };
    EXPECT_EQ(toolbar_names(), (std::vector<std::string>{"New case", "Load case", "Save case as", "Graphics details",
                                                          "Analyze", "Setup page and print font", "Print last result",
                                                          "Nothing to save"}));
    show_page(TAB_TABULAR);
    EXPECT_EQ(toolbar_names()[6], "Print graph");
    EXPECT_EQ(toolbar_names()[7], "Save graph");

    // The fields of the Table Editor by the titles of their columns.
    click(DLG(140), 1424);  // Create
    settle();
    ASSERT_TRUE(DLG(173).is_visible());
    EXPECT_EQ(accessible(DLG(173).control(1455), QAccessible::Name), "TIME");
    EXPECT_EQ(accessible(DLG(173).control(1446), QAccessible::Name), "TEMP");
    EXPECT_EQ(accessible(DLG(173).control(1226), QAccessible::Name), "Entries");
    click(DLG(173), 2);
    settle();

    // Each page tab where it is drawn, within the tab control, by its title.
    auto* bar = dynamic_cast<TabRowBar*>(main_window().tab_control(1011)->tabBar());
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    ASSERT_EQ(tabs->childCount(), 15);
    const TabRowLayout drawn = bar->row_layout();
    ASSERT_GT(drawn.rows, 1);
    const QRect bar_on_screen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    for (int i = 0; i < 15; ++i) {
        QAccessibleInterface* tab = tabs->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), QString(bar->tabText(i)).remove('&'));
        EXPECT_EQ(tab->rect(), QRect(bar->mapToGlobal(drawn.rects[static_cast<size_t>(i)].topLeft()),
                                     drawn.rects[static_cast<size_t>(i)].size()));
        EXPECT_TRUE(bar_on_screen.contains(tab->rect())) << i;
        EXPECT_EQ(tabs->indexOfChild(tab), i);
    }
    // Pressed, a tab shows its page.
    tabs->child(7)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(bar->currentIndex(), 7);
}

}  // namespace
}  // namespace velkaspor::testing
