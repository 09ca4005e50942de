#include "shell/text_viewer.h"

#include <algorithm>
#include <filesystem>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "platform/font_faces.h"
#include "platform/timers.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/text_viewer_lines.h"
#include "shell/windows.h"

namespace velkaspor {

ResultView RESULT_VIEW;

namespace {

constexpr int WINDOW_TEXT_LIMIT = 10000;  // characters placed in the field at most
constexpr int SCROLL_PAGE = 16;           // lines of the scroll bar's page step

// Point size of the report font; a size that is no positive whole number
// gives the default 10.
int report_font_size() {
    const auto size = edit::read_int(SETTINGS.PRINT_FONTS.report.size);
    return size && *size > 0 ? *size : 10;
}

void make_report_font() {
    std::string& face = SETTINGS.PRINT_FONTS.report.name;
    if (is_blank(face)) face = "Courier New";
    RESULT_VIEW.REPORT_FONT = make_font(face, report_font_size());
}

// Height in pixels of the field's text area. The field keeps to the lines
// the viewer placed: its own vertical scroll bar stays off.
int client_height(QPlainTextEdit& field) {
    int h = field.contentsRect().height() - static_cast<int>(field.document()->documentMargin());
    if (field.horizontalScrollBar()->isVisible()) h -= field.horizontalScrollBar()->height();
    return std::max(0, h);
}

std::string line_number_prefix(int line) { return edit::I(line, 4) + " "; }

// The lines from P to LAST (at most), numbered when asked, within the
// character limit; notes the first line placed.
std::string window_text(ViewerLines& lines, int P, int LAST) {
    ResultView& V = RESULT_VIEW;
    V.RESULT_FIRST_SHOWN = 0;
    std::string T;
    std::string line;
    for (int I = 1; I <= V.RESULT_LINE_COUNT; ++I) {
        if (!lines.next(line)) break;
        if (static_cast<int>(T.size()) < WINDOW_TEXT_LIMIT && I >= P) {
            if (V.RESULT_FIRST_SHOWN == 0) V.RESULT_FIRST_SHOWN = I;
            if (V.RESULT_LINE_NUMBERS) T += line_number_prefix(I);
            T += rtrim(line);
            T += "\r\n";
            if (static_cast<int>(T.size()) > WINDOW_TEXT_LIMIT) T.resize(WINDOW_TEXT_LIMIT);
            T = rtrim(T);
        }
        if (I >= LAST) break;
    }
    if (V.RESULT_LINE_COUNT == 0) T = rtrim(V.SHOWN_RESULT_CAPTION) + "\r\n\r\n- the file is empty -";
    return T;
}

// Selects the current match when its line is among those placed.
void highlight_match(QPlainTextEdit& field) {
    ResultView& V = RESULT_VIEW;
    if (V.FOUND_LENGTH <= 0 || V.FOUND_COLUMN < 0 || V.FOUND_LINE <= 0) return;
    if (V.RESULT_FIRST_SHOWN <= 0 || V.FOUND_LINE < V.RESULT_FIRST_SHOWN) return;
    const QTextBlock block = field.document()->findBlockByNumber(V.FOUND_LINE - V.RESULT_FIRST_SHOWN);
    if (!block.isValid()) return;
    const int column = V.FOUND_COLUMN - 1 + (V.RESULT_LINE_NUMBERS ? LINE_NUMBER_PREFIX : 0);
    const int line_end = block.position() + block.length() - 1;
    const int start = std::min(block.position() + column, line_end);
    const int end = std::min(start + V.FOUND_LENGTH, line_end);
    if (end <= start) return;
    field.setFocus(Qt::OtherFocusReason);
    QTextCursor cursor(field.document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    field.setTextCursor(cursor);
    field.verticalScrollBar()->setValue(0);  // the first placed line stays on top
    V.RESULT_SEL_START = start;
    V.RESULT_SEL_END = end;
}

// The field refilled when it changes size so that another number of lines
// fits (a larger window, a new font): the lines placed are those that fitted
// before, and the rest of a grown field would stay blank.
class FieldSizeWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Resize) return false;
        auto* field = qobject_cast<QPlainTextEdit*>(watched);
        const ResultView& V = RESULT_VIEW;
        if (field != nullptr && V.RESULT_LINE_HEIGHT > 0 && client_height(*field) / V.RESULT_LINE_HEIGHT != V.RESULT_VISIBLE_LINES)
            start_timer(RESULT_VIEW.REFILL_TIMER, 10, [] { SCROLL_RESULT(DLG(TEXT_OUTPUT_PAGE), REPORT_SCROLL_BAR, Event::Size); });
        return false;
    }
};

void watch_field_size(QPlainTextEdit& field) {
    static const QString name = QStringLiteral("report_size_watcher");
    if (field.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new FieldSizeWatcher(&field);
    watcher->setObjectName(name);
    field.installEventFilter(watcher);
}

}  // namespace

QPlainTextEdit* report_field() {
    return qobject_cast<QPlainTextEdit*>(DLG(TEXT_OUTPUT_PAGE).control(REPORT_FIELD));
}

long long file_write_time(const std::string& path) {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(path, ec);
    return ec ? 0 : static_cast<long long>(t.time_since_epoch().count());
}

void SCROLL_RESULT(Dialog&, int, Event) {
    ResultView& V = RESULT_VIEW;
    Dialog& page = DLG(TEXT_OUTPUT_PAGE);
    QPlainTextEdit* field = report_field();
    if (field == nullptr) return;
    V.RESULT_LINE_NUMBERS = page.get_flag(LINE_NUMBERS_BOX).value_or(false);
    const int P = page.get_int(REPORT_SCROLL_BAR).value_or(1);
    page.set_text(REPORT_FILE_LABEL, PATHS.SHOWN_RESULT_FILE);
    std::error_code ec;
    if (is_blank(PATHS.SHOWN_RESULT_FILE) || !std::filesystem::exists(PATHS.SHOWN_RESULT_FILE, ec)) return;

    make_report_font();
    watch_field_size(*field);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setFont(V.REPORT_FONT);
    V.RESULT_LINE_HEIGHT = std::max(1, QFontMetrics(V.REPORT_FONT).lineSpacing());
    V.RESULT_VISIBLE_LINES = client_height(*field) / V.RESULT_LINE_HEIGHT;

    // A file that cannot be read leaves the field as it was.
    if (ViewerLines lines(PATHS.SHOWN_RESULT_FILE); lines.is_open()) {
        const std::string T = window_text(lines, P, P + V.RESULT_VISIBLE_LINES);
        if (!is_blank(T)) {
            page.set_text(REPORT_FIELD, T);
            highlight_match(*field);
        }
    }
    start_timer(TIMER_IDS.O, 100, TIMERPROCO);
}

void TIMERPROCO() {
    QPlainTextEdit* field = report_field();
    if (field == nullptr) return;
    field->setFont(RESULT_VIEW.REPORT_FONT);
    if (QWidget* w = DLG(TEXT_OUTPUT_PAGE).window()) w->update();
}

void forget_shown_file() {
    clear_result_page();
    PATHS.SHOWN_RESULT_FILE.clear();
}

// FILE is taken by value: it may be the page's own state, cleared here.
void refuse_to_show(std::string FILE) {
    forget_shown_file();
    WARN("The file " + FILE + " is not shown\r" + write_refusal_cause(FILE, NOT_A_REGULAR_FILE));
}

void clear_result_page() {
    ResultView& V = RESULT_VIEW;
    V.WATCHED_FILE.clear();
    V.WATCHED_FILE_TIME = 0;
    V.RESULT_LINE_COUNT = 0;
    V.FOUND_LINE = 0;
    Dialog& page = DLG(TEXT_OUTPUT_PAGE);
    page.set_text(REPORT_FIELD, "");
    page.set_text(REPORT_FILE_LABEL, "");
    page.set_int(REPORT_SCROLL_BAR, 0, Index::RangeMax);
    page.set_int(REPORT_SCROLL_BAR, 0);
    const size_t tab = static_cast<size_t>(TAB_TEXT_OUTPUT);
    DLG(101).set_text(1011, TAB_TITLES[tab], WINDOW_STATE.TAB_POSITIONS[tab]);
}

void SHOW_RESULT(const std::string& FILE, std::string_view CAPTION, bool TO_END, bool SWITCH_TAB) {
    if (names_irregular_file(rtrim(FILE))) return refuse_to_show(rtrim(FILE));
    ResultView& V = RESULT_VIEW;
    V.SHOWN_RESULT_CAPTION = cut(CAPTION, 200);
    V.FOUND_LINE = 0;
    PATHS.SHOWN_RESULT_FILE = rtrim(FILE);
    Dialog& page = DLG(TEXT_OUTPUT_PAGE);
    QPlainTextEdit* field = report_field();
    if (field == nullptr) return;
    make_report_font();
    field->setFont(V.REPORT_FONT);
    page.set_text(REPORT_FIELD, " ");

    // A file that exists but cannot be read from its start shows as empty.
    std::error_code ec;
    if (std::filesystem::exists(PATHS.SHOWN_RESULT_FILE, ec) && !ViewerLines(PATHS.SHOWN_RESULT_FILE).is_open())
        WARN("Error rewinding");
    V.RESULT_LINE_COUNT = count_records(PATHS.SHOWN_RESULT_FILE);

    page.set_int(REPORT_SCROLL_BAR, 1, Index::RangeMin);
    page.set_int(REPORT_SCROLL_BAR, SCROLL_PAGE, Index::PageStep);
    page.set_int(REPORT_SCROLL_BAR, V.RESULT_LINE_COUNT, Index::RangeMax);
    int position = 1;
    if (TO_END) position = V.RESULT_LINE_COUNT - client_height(*field) / report_font_size() / 2;
    page.set_int(REPORT_SCROLL_BAR, std::max(1, position));
    SCROLL_RESULT(page, REPORT_SCROLL_BAR, Event::Initialise);

    Dialog& main = DLG(101);
    const int text_tab = WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT];
    const int selected = main.get_int(1011).value_or(text_tab);
    if (selected != text_tab && (selected != WINDOW_STATE.TAB_POSITIONS[TAB_GRAPHICS_OUTPUT] || SWITCH_TAB)) {
        main.set_int(1011, text_tab);
        CHANGETABSUB(main, 1011, Event::Click);
    }

    V.WATCHED_FILE = PATHS.SHOWN_RESULT_FILE;
    V.WATCHED_FILE_TIME = file_write_time(V.WATCHED_FILE);
    start_timer(TIMER_IDS.U, 5000, TIMERPROCU);
    if (QWidget* w = main.window()) w->update();
}

}  // namespace velkaspor
