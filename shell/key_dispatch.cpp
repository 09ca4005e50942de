#include "shell/key_dispatch.h"

#include <algorithm>
#include <string>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "casedata/fixed_text.h"
#include "casemodel/page_flags.h"
#include "platform/clipboard.h"
#include "shell/apply.h"
#include "shell/callback_table.h"
#include "shell/hooks.h"
#include "shell/pane_drag.h"
#include "shell/shell_state.h"
#include "shell/tab_switch.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {

int WHEEL_COUNT = 0;

namespace {

constexpr int MAIN_DIALOG = 101;
constexpr int TABLE_EDITOR = 173;
constexpr size_t CLIPBOARD_LIMIT = 64000;
constexpr int WHEEL_LINES = 3;


int shown_page() {
    const int tab = WINDOW_STATE.SELECTED_TAB;
    return tab >= 1 && tab <= 15 ? PAGE_DIALOG_IDS[static_cast<size_t>(tab)] : 0;
}

bool text_output_shown() { return shown_page() == TEXT_OUTPUT_PAGE; }

bool in_main_window(const Message& m) {
    const QWidget* main = DLG(MAIN_DIALOG).window();
    return main != nullptr && m.widget != nullptr && m.widget->window() == main;
}

// Shows the report from line POSITION (the scroll bar keeps it in range).
void scroll_report_to(int position) {
    Dialog& page = DLG(TEXT_OUTPUT_PAGE);
    page.set_int(REPORT_SCROLL_BAR, std::max(position, 1));
    SCROLL_RESULT(page, REPORT_SCROLL_BAR, Event::Click);
}

int report_position() { return DLG(TEXT_OUTPUT_PAGE).get_int(REPORT_SCROLL_BAR).value_or(1); }
int report_page_step() { return DLG(TEXT_OUTPUT_PAGE).get_int(REPORT_SCROLL_BAR, Index::PageStep).value_or(1); }
int report_last_start() {
    const int upper = DLG(TEXT_OUTPUT_PAGE).get_int(REPORT_SCROLL_BAR, Index::RangeMax).value_or(1);
    return std::max(upper - report_page_step() + 1, 1);
}

std::string selected_text_of(QWidget* w) {
    QString text;
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) text = p->textCursor().selectedText();
    else if (auto* e = qobject_cast<QTextEdit*>(w)) text = e->textCursor().selectedText();
    else if (auto* l = qobject_cast<QLineEdit*>(w)) text = l->selectedText();
    // Qt marks line ends inside a selection with the paragraph separator.
    text.replace(QChar(0x2029), QChar('\n'));
    return text.toStdString();
}

void copy_text(std::string text) {
    if (text.size() > CLIPBOARD_LIMIT) text.resize(CLIPBOARD_LIMIT);
    WRITETOCLIPBOARD(text);
}

// The selected entries of a list, in list order, one per line.
std::string selected_entries(Dialog& page, int list) {
    std::string text;
    for (int k = 1;; ++k) {
        const int entry = page.get_int(list, k).value_or(0);
        if (entry <= 0) break;
        text += rtrim(page.get_text(list, entry).value_or("")) + "\n";
    }
    return text;
}

// Ctrl+A in a text field selects the field's own text (also in a field
// that only shows text), as everywhere on the desktop.
bool select_field_text(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->selectAll();
    else if (auto* e = qobject_cast<QTextEdit*>(w)) e->selectAll();
    else return false;
    return true;
}

bool select_all(int page_id) {
    const int list = page_list(page_id);
    if (list == 0) return false;
    Dialog& page = DLG(page_id);
    const int count = page.get_int(list, Index::Count).value_or(0);
    if (count > 0) {
        for (int n = 1; n <= count; ++n) page.set_flag(list, true, n);
        page.set_flag(1070, true, Index::Enabled);
    }
    return true;
}

bool copy(int page_id) {
    Dialog& page = DLG(page_id);
    if (page_id == 154) copy_text(selected_text_of(page.control(1048)));
    else if (page_id == TEXT_OUTPUT_PAGE) copy_text(selected_text_of(page.control(REPORT_FIELD)));
    else if (const int list = page_list(page_id)) copy_text(selected_entries(page, list));
    else return false;
    return true;
}

void graphic_details_key(int page_id, Dialog& main) {
    if (page_id == 112) {
        main.command(30023);
    } else if (page_id == 140) {
        Dialog& page = DLG(140);
        // Without a table selected the choice is disabled: nothing to switch.
        if (!page.get_flag(1501, Index::Enabled).value_or(false)) return;
        const bool table = page.get_flag(1501).value_or(false);
        page.set_flag(1501, !table);
        page.set_flag(1502, table);
        call_routine("TABLE_EDITOR_SUB", page, 1501, Event::Click);
    }
}

void wheel(const Message& m) {
    WHEEL_COUNT += m.wheel_steps > 0 ? 1 : -1;
    if (!text_output_shown()) return;
    const int position = std::max(report_position() - WHEEL_LINES * WHEEL_COUNT, 1);
    WHEEL_COUNT = 0;
    scroll_report_to(position);
}

bool report_key(int key) {
    switch (key) {
        case Qt::Key_Up: scroll_report_to(std::max(report_position() - 1, 1)); return true;
        case Qt::Key_Down: scroll_report_to(report_position() + 1); return true;
        case Qt::Key_PageUp: scroll_report_to(std::max(report_position() - report_page_step(), 1)); return true;
        case Qt::Key_PageDown:
            scroll_report_to(std::min(report_position() + report_page_step(), report_last_start()));
            return true;
        default: return false;
    }
}

// Return (or keypad Enter) in the table editor: in an entry field it enters
// the entry, as the editor's "Enter" button does; elsewhere it presses no
// button but the one that has the focus, so that "Accept Table" (the
// default button) is only ever pressed by itself. True when taken.
bool table_editor_return(const Message& m) {
    Dialog& editor = DLG(TABLE_EDITOR);
    if (m.control_id == 1455 || m.control_id == 1446 || m.control_id == 1447) {
        if (editor.get_flag(1459, Index::Enabled).value_or(false))
            call_routine("TABLE_BUILDER_SUB", editor, 1459, Event::Click);
        return true;
    }
    return qobject_cast<const QAbstractButton*>(editor.control(m.control_id)) == nullptr;
}

int table_editor_button(int key) {
    switch (key) {
        case Qt::Key_Up: return 1463;
        case Qt::Key_Down: return 1464;
        case Qt::Key_PageUp: return 1465;
        case Qt::Key_PageDown: return 1467;
        default: return 0;
    }
}

bool key_down(const Message& m) {
    const bool plain = !(m.modifiers & (Qt::ControlModifier | Qt::AltModifier));
    if (m.key == Qt::Key_F5 && !(m.modifiers & Qt::ControlModifier)) {
        REFRESH();
        return false;
    }
    if (!plain) return false;
    // The report scrolls only for keys meant for the main window: another
    // window with the focus (a librarian's list, an editor) keeps its keys.
    if (text_output_shown() && in_main_window(m)) return report_key(m.key);
    const bool editor_shown = BUSY_FLAGS.TABLE_DIALOGS_OPEN[TABLE_EDITOR_OPEN] && m.dialog == &DLG(TABLE_EDITOR);
    if (editor_shown && (m.key == Qt::Key_Return || m.key == Qt::Key_Enter)) return table_editor_return(m);
    // The table editor's paging keys act on its table, not on whatever
    // other window has the focus.
    const int button = table_editor_button(m.key);
    if (button != 0 && editor_shown)
        return call_routine("TABLE_BUILDER_SUB", DLG(TABLE_EDITOR), button, Event::Click);
    return false;
}

void mouse(const Message& m) {
    if (m.kind == Message::MousePress && m.dialog == &DLG(TABLE_EDITOR) && m.control_id == 1226)
        call_routine("TABLE_BUILDER_SUB", DLG(TABLE_EDITOR), 1226, Event::Click);
    const int page_id = shown_page();
    const bool on_graph = (page_id == 112 && !GRAPH_STATE.GRAPH_DEGENERATE) ||
                          (page_id == 140 && PAGE_FLAGS.SELECTED_TABLE > 0);
    if (!on_graph) pane_edge_drag(m, WINDOW_STATE.SELECTED_TAB);
    else if (HOOKS.CHECKMOUSEACTION) HOOKS.CHECKMOUSEACTION(m);
}

}  // namespace

int page_list(int page_id) {
    switch (page_id) {
        case 105: return 1012;
        case 109: return 1017;
        case 106: return 1018;
        case 143: return 1063;
        case 138: return 1113;
        case 141: return 1121;
        case 142: return 1120;
        default: return 0;
    }
}

bool ACCELCHAR(int COMMAND, const Message& KEY) {
    Dialog& main = DLG(MAIN_DIALOG);
    const int page_id = shown_page();
    switch (COMMAND) {
        case 1: return select_field_text(KEY.widget) || select_all(page_id);
        case 30025: return copy(page_id);
        case 1400:
        case 30024:
        case 30030:
            if (page_id != TEXT_OUTPUT_PAGE) return false;
            SEARCH_RESULT(DLG(TEXT_OUTPUT_PAGE), COMMAND, Event::Click);
            return true;
        case 30018: VELKASPORAPPLY_SUB(main, 30018, Event::Click); return true;
        case 30005:
            if (KEY.modifiers & Qt::AltModifier) {
                if (HOOKS.VELKASPORCASEFILE) HOOKS.VELKASPORCASEFILE(main, 30005, Event::Click);
            } else {
                VELKASPORAPPLY_SUB(main, 30028, Event::Click);
            }
            return true;
        case 1013: call_routine("VELKASPORGO", main, 1013, Event::Click); return true;
        case 30035: scroll_report_to(1); return true;
        case 30036: scroll_report_to(report_last_start()); return true;
        case 30023: graphic_details_key(page_id, main); return true;
        case 30017:
        case 30031:
        case 4:
        case 30044:
        case 5: return true;
        default: return false;
    }
}

bool CHECKMESSAGE(const Message& M) {
    switch (M.kind) {
        case Message::Wheel:
            wheel(M);
            // The report field shows a window of lines: it has nothing of its own to scroll.
            return text_output_shown();
        case Message::KeyDown: return key_down(M);
        default: mouse(M); return false;
    }
}

}  // namespace velkaspor
