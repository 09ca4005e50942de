#include "shell/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "casedata/edit_format.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_file.h"
#include "platform/dialog_window.h"
#include "platform/temporary_file.h"
#include "shell/hooks.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

std::string cut_at_nul(const std::string& s) { return s.substr(0, s.find('\0')); }
std::string left_adjusted(const std::string& s) {
    size_t p = s.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : rtrimmed(s.substr(p));
}
std::string int_text(long long n) { return left_adjusted(edit::I(n, 20)); }

// A file the list can offer again: named by its whole path (a relative name
// means another file once the current folder moves), and none of the copies
// the program makes for itself: the run copy of an analysis and the case of
// a job step (".tmp"), the view of the present case (".vkt").
bool reopenable(const std::string& path) {
    if (path.empty() || !std::filesystem::path(path).is_absolute()) return false;
    std::string extension = split_path(path).EXTENSION;
    LOWCASE(extension);
    return extension != ".tmp" && extension != ".vkt";
}

// Integers in free form (separated by blanks or commas); all or nothing.
bool free_ints(const std::string& text, size_t count, std::vector<int>& out) {
    std::string t = text;
    for (char& c : t)
        if (c == ',') c = ' ';
    std::istringstream in(t);
    std::vector<int> values;
    std::string word;
    while (in >> word && values.size() < count) {
        auto v = edit::read_int(word);
        if (!v) return false;
        values.push_back(*v);
    }
    if (values.size() != count) return false;
    out = std::move(values);
    return true;
}

// What a screen can show: values beyond these come from a damaged or
// hand-edited file and would make the program build fonts, panes and
// windows of absurd size (a window font of 99999 points took 7 GB) at every
// start. Such a value is replaced by its default, and the log says so.
constexpr int MAX_WINDOW_FONT_SIZE = 72;
constexpr double MIN_PRINT_FONT_SIZE = 1.0, MAX_PRINT_FONT_SIZE = 144.0;
constexpr double MAX_PAGE_MARGIN = 20.0;       // centimetres
constexpr int MAX_PANE_SIZE = 4000;            // pixels
constexpr int MAX_SCREEN_COORDINATE = 32767;   // the window system's own limit

void log_replaced(const std::string& line, const std::string& default_value) {
    if (LOG.is_open()) LOG.line("Velkaspor.ini: " + rtrimmed(line) + " is out of range; " + default_value + " is used");
}

// A print font size as written ("10", "10.5"); blank or out of range gives "10".
std::string print_font_size(const std::string& line, const std::string& value) {
    if (left_adjusted(value).empty()) return "10";
    const std::string size = rtrimmed(value.substr(0, 6));
    const auto v = edit::read_real(size);
    if (v && *v >= MIN_PRINT_FONT_SIZE && *v <= MAX_PRINT_FONT_SIZE) return size;
    log_replaced(line, "10");
    return "10";
}

// A window saved on a screen that is gone comes back on the main screen; one
// saved on a larger screen is made to fit the screen it comes back on. R is
// the area inside the window's frame; the frame lies within the screen's
// room (a window not yet framed fits its frame in once it is).
QRect on_a_screen(QRect r, const QWidget& w) {
    const QScreen* home = nullptr;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(r)) home = screen;
    if (home == nullptr) home = QGuiApplication::primaryScreen();
    if (home == nullptr) return r;
    const QRect room = home->availableGeometry().marginsRemoved(frame_margins(w));
    if (!room.intersects(r)) r.moveTopLeft(room.topLeft());
    r.setSize(r.size().boundedTo(room.size()));
    r.moveLeft(std::clamp(r.left(), room.left(), room.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), room.top(), room.bottom() + 1 - r.height()));
    return r;
}

void apply_window(const std::string& line, const std::string& value) {
    QWidget* w = WINDOW_STATE.MAIN_WINDOW;
    std::vector<int> v;
    std::string field;
    std::stringstream in(value);
    while (std::getline(in, field, ',') && v.size() < 6) {
        auto n = edit::read_int(field.substr(0, std::min<size_t>(field.size(), 10)));
        if (!n) return;  // a placement that is not six integers is left alone
        v.push_back(*n);
    }
    if (v.size() != 6 || w == nullptr) return;
    const int left = v[0], right = v[1], top = v[2], bottom = v[3], show = v[5];
    // Beyond the window system's coordinates (and where right - left would
    // overflow) the window keeps its default placement.
    for (int i = 0; i < 4; ++i)
        if (v[static_cast<size_t>(i)] < -MAX_SCREEN_COORDINATE || v[static_cast<size_t>(i)] > MAX_SCREEN_COORDINATE)
            return log_replaced(line, "the default placement");
    if (right - left > MAX_SCREEN_COORDINATE || bottom - top > MAX_SCREEN_COORDINATE)
        return log_replaced(line, "the default placement");
    // Given back as VELKASPORINISAVE took it, so the window stays where it was.
    if (show == 3) {
        w->setGeometry(on_a_screen(QRect(left, top, right - left, bottom - top), *w));
        w->showMaximized();
        return;
    }
    w->setGeometry(on_a_screen(QRect(std::max(0, left), std::max(0, top), std::max(680, right - left),
                                     std::max(380, bottom - top)), *w));
    w->update();
}

// A margin in the fewest decimals that read back as it is held ("2.0",
// "1.25"); a margin is never so large or small that none does.
std::string margin_setting(float cm) {
    return edit::F_shortest(cm, 7).value_or(edit::ES_shortest(static_cast<double>(cm), 8));
}

void set_check(int id, bool on) {
    if (QAction* a = DLG(101).menu_item(id)) {
        a->setCheckable(true);
        a->setChecked(on);
    }
}

}  // namespace

void SORT_PROJ(bool FLAG) {
    std::string p = cut_at_nul(FLAG ? JOB_FLAGS.JOB_FILE_PATH : CASE_FILE.CASE_FILE_PATH);
    if (rtrimmed(p) == "Untitled") p.clear();
    p = rtrimmed(p);
    auto& r = SETTINGS.RECENT_FILES;
    std::vector<std::string> kept;
    for (int i = 1; i <= 8; ++i) {
        std::string e = rtrimmed(cut_at_nul(r[i]));
        if (!reopenable(e)) continue;
        if (std::find(kept.begin(), kept.end(), e) != kept.end()) continue;
        kept.push_back(e);
    }
    if (reopenable(p)) {
        auto it = std::find(kept.begin(), kept.end(), p);
        if (it != kept.end()) kept.erase(it);
        else if (kept.size() == 8) kept.pop_back();
        kept.insert(kept.begin(), p);
    }
    for (int i = 1; i <= 8; ++i) r[i] = i <= static_cast<int>(kept.size()) ? kept[static_cast<size_t>(i - 1)] : "";
    for (int i = 1; i <= 8; ++i) {
        QAction* a = DLG(101).menu_item(30008 + i);
        if (a == nullptr) continue;
        QString text = a->text().left(3);
        a->setText(text + QString::fromStdString(r[i]));
        // An empty entry has nothing to open.
        a->setEnabled(!r[i].empty());
    }
}

void check_window_font_items() {
    set_check(30041, SETTINGS.WINDOW_FONT_SIZE == 8);
    set_check(30042, SETTINGS.WINDOW_FONT_SIZE == 10);
    set_check(30043, SETTINGS.WINDOW_FONT_SIZE == 12);
}

// Lines that name no setting are each listed in the log and told of in
// one box: a damaged file gave one box per line, hundreds at a start.
void report_wrong_lines(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    if (LOG.is_open())
        for (const std::string& line : lines) LOG.line("Velkaspor.ini: Wrong ini-parameter: " + line);
    if (lines.size() == 1) return WARN("Wrong ini-parameter: " + lines[0]);
    std::string text = std::to_string(lines.size()) + " wrong ini-parameters in " + PATHS.INI_FILE_PATH + " were ignored";
    if (LOG.is_open()) text += "; they are listed in the log file " + LOG.path();
    WARN(text);
}

bool read_settings_file() {
    std::ifstream in(PATHS.INI_FILE_PATH, std::ios::binary);
    if (!in) return false;
    bool any_line = false;
    std::vector<std::string> wrong_lines;
    std::string raw;
    while (std::getline(in, raw)) {
        any_line = true;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = raw.substr(0, 100);
        size_t k = line.find('=');
        line = cut_at_nul(line);
        if (line.empty() || line[0] == '[' || k == std::string::npos || k >= line.size()) continue;
        const std::string key = line.substr(0, k + 1);
        const std::string value = line.substr(k + 1);
        Settings& s = SETTINGS;
        if (k >= 3 && line.substr(0, k - 2) == "Project[") {
            char digit = line[k - 2];
            if (digit < '1' || digit > '8') continue;  // the list has exactly eight entries
            const int n = digit - '0';
            // A recent file is a path: taken whole, not cut as the other
            // settings are (a cut one would open another file).
            std::string entry = left_adjusted(cut_at_nul(raw.substr(k + 1)));
            if (entry == "Untitled") entry.clear();
            s.RECENT_FILES[static_cast<size_t>(n)] = entry;
            if (n == 1) START_VALUES.FILE_TO_OPEN = cut_at_nul(entry);
            SORT_PROJ(false);
        } else if (key == "Project=") {
        } else if (key == "Font=") {
            s.PRINT_FONTS.report.name = rtrimmed(value.substr(0, 32));
            if (s.PRINT_FONTS.report.name.empty() || left_adjusted(value).empty()) s.PRINT_FONTS.report.name = "Courier New";
        } else if (key == "Fontsize=") {
            s.PRINT_FONTS.report.size = print_font_size(line, value);
        } else if (key == "GraphicsFont=") {
            s.PRINT_FONTS.graphics.name = left_adjusted(value).empty() ? "Arial" : rtrimmed(value.substr(0, 32));
        } else if (key == "GraphicsFontsize=") {
            s.PRINT_FONTS.graphics.size = print_font_size(line, value);
        } else if (key == "WindowFontsize=") {
            auto v = edit::read_int(value.substr(0, 5));
            s.WINDOW_FONT_SIZE = v && *v >= 8 ? *v : 8;
            if (s.WINDOW_FONT_SIZE > MAX_WINDOW_FONT_SIZE) {
                log_replaced(line, "8");
                s.WINDOW_FONT_SIZE = 8;
            }
        } else if (key == "Left margin=" || key == "Right margin=" || key == "Top margin=" || key == "Bottom margin=") {
            int i = key[0] == 'L' ? 0 : key[0] == 'R' ? 1 : key[0] == 'T' ? 2 : 3;
            auto v = edit::read_real(value.substr(0, 10));
            s.PAGE_MARGINS[static_cast<size_t>(i)] = v ? static_cast<float>(*v) : 2.0f;
            if (v && !(*v >= 0.0 && *v <= MAX_PAGE_MARGIN)) {
                log_replaced(line, "2.0");
                s.PAGE_MARGINS[static_cast<size_t>(i)] = 2.0f;
            }
        } else if (key == "Graphic Setup formula=" || key == "Refreshables formula=" || key == "Reactions formula=" ||
                   key == "Exchange Equation formula=") {
            int pane = key[0] == 'G' ? PANE_GRAPHICS_SETUP : key[0] == 'R' && key[2] == 'f' ? PANE_REFRESHABLES
                     : key[0] == 'R' ? PANE_REACTIONS : PANE_EXCHANGE;
            auto v = edit::read_int(value.substr(0, 5));
            const int standard = pane == PANE_GRAPHICS_SETUP ? 100 : 200;
            s.FORMULA_PANE_SIZES[static_cast<size_t>(pane)] = v ? *v : standard;
            if (v && (*v < 0 || *v > MAX_PANE_SIZE)) {
                log_replaced(line, std::to_string(standard));
                s.FORMULA_PANE_SIZES[static_cast<size_t>(pane)] = standard;
            }
        } else if (key == "My editor=") {
            auto v = edit::read_int(value.substr(0, 10));
            s.MY_EDITOR = v ? *v : 0;
        } else if (key == "My editor file=") {
            s.MY_EDITOR_FILE = left_adjusted(value);
        } else if (key == "Graphic Colours=") {
            std::vector<int> v;
            if (free_ints(value, 9, v)) std::copy(v.begin(), v.end(), s.CURVE_COLOURS.begin());
        } else if (key == "Graphic Linetypes=") {
            std::vector<int> v;
            if (free_ints(value, 8, v)) std::copy(v.begin(), v.end(), s.CURVE_LINE_TYPES.begin() + 1);
        } else if (key == "Window=") {
            apply_window(line, value);
        } else if (key == "Show button tips=") {
            s.SHOW_TIPS = left_adjusted(value).rfind('Y', 0) == 0;
            set_check(30033, s.SHOW_TIPS);
        } else if (key == "Debug=") {
            s.DEBUG_MODE = left_adjusted(value).rfind('Y', 0) == 0;
            set_check(30034, s.DEBUG_MODE);
        } else {
            wrong_lines.push_back(rtrimmed(line));
        }
    }
    report_wrong_lines(wrong_lines);
    return any_line;
}

void VELKASPORINISAVE() {
    const std::string path = PATHS.INI_FILE_PATH;
    // The session's settings are lost when the file cannot be written: the
    // user is told so, with the file and the cause, once; every load saves
    // the recent files again.
    bool& told = START_VALUES.SETUP_SAVE_FAILURE_TOLD;
    const auto refused = [&path, &told](int err) {
        if (!told) WARN("Unable to save the setup to " + path + "\r" + write_refusal_cause(path, err));
        told = true;
    };
    TemporaryFile temp(path);
    if (temp.stream() == nullptr) return refused(temp.error());
    auto put = [&temp](const std::string& line) {
        const std::string l = line + "\n";
        return temp.write(l.data(), l.size());
    };
    if (!put("[Velkaspor]")) return refused(temp.error());
    SORT_PROJ(JOB_FLAGS.JOB_OPEN);
    const Settings& s = SETTINGS;
    for (int i = 1; i <= 8; ++i) put("Project[" + std::to_string(i) + "]=" + rtrimmed(s.RECENT_FILES[static_cast<size_t>(i)]));
    put("Font=" + rtrimmed(s.PRINT_FONTS.report.name));
    put("Fontsize=" + rtrimmed(s.PRINT_FONTS.report.size));
    put("GraphicsFont=" + rtrimmed(s.PRINT_FONTS.graphics.name));
    put("GraphicsFontsize=" + rtrimmed(s.PRINT_FONTS.graphics.size));
    put("WindowFontsize=" + int_text(s.WINDOW_FONT_SIZE));
    static const char* margins[] = {"Left margin=", "Right margin=", "Top margin=", "Bottom margin="};
    for (int i = 0; i < 4; ++i) put(margins[i] + margin_setting(s.PAGE_MARGINS[static_cast<size_t>(i)]));
    put("Graphic Setup formula=" + edit::I(s.FORMULA_PANE_SIZES[PANE_GRAPHICS_SETUP], 5));
    put("Refreshables formula=" + edit::I(s.FORMULA_PANE_SIZES[PANE_REFRESHABLES], 5));
    put("Reactions formula=" + edit::I(s.FORMULA_PANE_SIZES[PANE_REACTIONS], 5));
    put("Exchange Equation formula=" + edit::I(s.FORMULA_PANE_SIZES[PANE_EXCHANGE], 5));
    std::string colours = "Graphic Colours=";
    for (int c : s.CURVE_COLOURS) colours += int_text(c) + " ";
    put(colours);
    std::string types = "Graphic Linetypes=";
    for (int i = 1; i <= 8; ++i) types += int_text(s.CURVE_LINE_TYPES[static_cast<size_t>(i)]) + " ";
    put(types);
    put("My editor=" + edit::I(s.MY_EDITOR, 1));
    put("My editor file=" + rtrimmed(s.MY_EDITOR_FILE));
    put(std::string("Show button tips=") + (s.SHOW_TIPS ? "Y" : "N"));
    put(std::string("Debug=") + (s.DEBUG_MODE ? "Y" : "N"));
    int left = 0, right = 0, top = 0, bottom = 0, show = 1;
    // The area inside the window's frame in its normal state (for a
    // maximised or minimised window, the one it comes back to), given back
    // as such at the next start. Its frame is the window manager's: where it
    // stands before the window is framed is not known, and a place saved
    // for the frame and given back for the area inside moved the window by
    // the title bar's height.
    if (QWidget* w = WINDOW_STATE.MAIN_WINDOW) {
        QRect g = w->geometry();
        if (w->isMaximized() || w->isMinimized()) g = w->normalGeometry();
        if (!g.isValid()) g = w->geometry();
        left = g.left();
        top = g.top();
        right = g.left() + g.width();
        bottom = g.top() + g.height();
        show = w->isMaximized() ? 3 : w->isMinimized() ? 2 : 1;
    }
    std::string window = "Window=";
    for (int v : {left, right, top, bottom, 0, show}) window += int_text(v) + ",";
    put(window);
    // Only a complete file replaces the old one.
    if (const int err = temp.place(); err != 0) return refused(err);
    told = false;
}

}  // namespace velkaspor
