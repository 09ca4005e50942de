// The external text editor and the web site. Without a registry the
// editor is looked up as a user of this desktop would expect: the editor the
// user named in $VISUAL or $EDITOR, else a common one on the PATH.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "casedata/fixed_text.h"
#include "shell/file_dialogs.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

// Empty until a caller sets OPEN_URL; HELP then falls back to QDesktopServices.
DesktopServices DESKTOP;

namespace {

constexpr int SELECT_EDITOR_DIALOG = 135;
constexpr int RADIO_INTERNAL = 1191, RADIO_EXTERNAL = 1192, RADIO_NONE = 1193, EDITOR_LIST = 1194;

// The external editors dialog 135 offers, in the order of its list.
std::vector<std::string>& offered_editors() {
    // Filled by INIT_SELECT_EDITOR each time dialog 135 starts and read by FIND_EDITOR, so a
    // chosen row maps to the same path the list showed.
    static std::vector<std::string> editors;
    return editors;
}

// Editors that need a terminal: started without one they would wait for
// input that never comes while the program waits for them.
constexpr std::array<const char*, 14> TERMINAL_EDITORS = {
    "vi", "vim", "nvim", "view", "nano", "pico", "ed", "ex", "emacs", "micro", "joe", "mcedit", "ne", "jed"};
// Tried in this order when neither editor variable nor the desktop default gives a program; the
// first one found on the PATH wins.
constexpr std::array<const char*, 10> PLAIN_EDITORS = {
    "gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma", "featherpad", "leafpad", "geany"};
// Searched in this order for EDITOR_WORD_PROCESSOR, and offered after the plain editors in the
// dialog's list.
constexpr std::array<const char*, 4> WORD_PROCESSORS = {"lowriter", "libreoffice", "abiword", "calligrawords"};

bool is_executable_file(const std::string& path) {
    struct stat st {};
    // Requires a regular file that this process may execute; stat follows symbolic links, so a
    // link counts by what it points to.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// PROGRAM itself when it names a path, else the first match on PATH_VAR.
std::string on_path(const std::string& program, const std::string& path_var) {
    if (program.empty()) return {};
    // A name with a slash is taken as a path, relative or absolute, and is never searched on the
    // PATH.
    if (program.find('/') != std::string::npos) return is_executable_file(program) ? program : std::string();
    std::stringstream folders(path_var);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Empty PATH entries are skipped rather than read as the current folder: "a::b" searches
        // only a and b.
        if (folder.empty()) continue;
        // A slash is added only when the folder lacks one: "/usr/bin" and "gedit" give
        // "/usr/bin/gedit".
        const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + program;
        if (is_executable_file(candidate)) return candidate;
    }
    return {};
}

// The program of an editor variable ("gedit -s" names gedit); blank for a
// terminal editor.
std::string variable_editor(const std::string& value, const std::string& path_var) {
    std::stringstream words(value);
    std::string program;
    words >> program;
    // Only the first word names the program. rfind gives npos when there is no slash, and npos + 1
    // wraps to 0, so "gedit" stays whole while "/usr/bin/vim" gives "vim". An empty value gives an
    // empty program, and on_path turns that into blank.
    const std::string base = program.substr(program.rfind('/') + 1);
    for (const char* t : TERMINAL_EDITORS)
        if (base == t) return {};
    return on_path(program, path_var);
}

template <size_t N>
std::string first_on_path(const std::array<const char*, N>& names, const std::string& path_var) {
    for (const char* name : names)
        if (std::string p = on_path(name, path_var); !p.empty()) return p;
    return {};
}

// The program of a desktop entry's Exec line ("gedit %U" names gedit);
// blank for an entry that runs in a terminal or cannot be read.
std::string desktop_entry_program(const std::string& path, const std::string& path_var) {
    std::ifstream in(path);
    std::string line, exec;
    bool terminal = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first Exec line counts, while a Terminal=true line anywhere refuses the whole
        // entry.
        if (line.rfind("Exec=", 0) == 0 && exec.empty()) exec = line.substr(5);
        if (line == "Terminal=true") terminal = true;
    }
    if (terminal || exec.empty()) return {};
    std::stringstream words(exec);
    std::string program;
    words >> program;
    // Quotes are stripped from the first word, so "\"gedit\" %U" names gedit; the program then
    // faces the same terminal test and PATH lookup as an editor variable.
    program.erase(std::remove(program.begin(), program.end(), '"'), program.end());
    return variable_editor(program, path_var);
}

// The desktop's default application for plain text, as xdg-mime tells it.
std::string desktop_default_editor(const std::function<std::string(const char*)>& env) {
    const std::string path_var = env("PATH");
    const std::string query = on_path("xdg-mime", path_var);
    if (query.empty()) return {};
    QProcess p;
    p.start(QString::fromStdString(query),
            {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    // Waits at most 3 s; a query that hangs is killed and reaped, and no default is taken from it.
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    const std::string entry =
        QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().toStdString();
    // The reply must be a bare desktop file id such as "gedit.desktop"; an answer with a slash is
    // refused, so the lookup stays inside the applications folders.
    if (entry.empty() || entry.find('/') != std::string::npos) return {};
    std::string home = env("XDG_DATA_HOME");
    // Follows the XDG base directory defaults: $HOME/.local/share when XDG_DATA_HOME is unset, and
    // /usr/local/share:/usr/share when XDG_DATA_DIRS is. The user's own folder is searched first.
    if (home.empty() && !env("HOME").empty()) home = env("HOME") + "/.local/share";
    std::string dirs = env("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::stringstream folders(home + ":" + dirs);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        // An unreadable entry or one that runs in a terminal moves the search on to the next
        // folder.
        const std::string program = desktop_entry_program(folder + "/applications/" + entry, path_var);
        if (!program.empty()) return program;
    }
    return {};
}

std::string real_env(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr ? std::string() : std::string(v);
}

}  // namespace

std::string find_editor_program(int CHOICE, const std::function<std::string(const char*)>& ENV) {
    const std::string path_var = ENV("PATH");
    // Word processors come only from the fixed list; any choice other than these two kinds gives a
    // blank program.
    if (CHOICE == EDITOR_WORD_PROCESSOR) return first_on_path(WORD_PROCESSORS, path_var);
    if (CHOICE != EDITOR_PLAIN) return {};
    // A terminal editor named in $VISUAL is passed over rather than ending the search, so $EDITOR
    // and the desktop default still get their turn.
    for (const char* variable : {"VISUAL", "EDITOR"})
        if (std::string p = variable_editor(ENV(variable), path_var); !p.empty()) return p;
    if (std::string p = desktop_default_editor(ENV); !p.empty()) return p;
    return first_on_path(PLAIN_EDITORS, path_var);
}

std::vector<std::string> available_editors(const std::function<std::string(const char*)>& ENV) {
    const std::string path_var = ENV("PATH");
    std::vector<std::string> found;
    auto add = [&found](const std::string& program) {
        // Duplicates are dropped, so an editor named in $EDITOR and also found on the PATH is
        // listed once, at its first place.
        if (!program.empty() && std::find(found.begin(), found.end(), program) == found.end())
            found.push_back(program);
    };
    for (const char* variable : {"VISUAL", "EDITOR"}) add(variable_editor(ENV(variable), path_var));
    add(desktop_default_editor(ENV));
    for (const char* name : PLAIN_EDITORS) add(on_path(name, path_var));
    for (const char* name : WORD_PROCESSORS) add(on_path(name, path_var));
    return found;
}

void SELECT_EDITOR(std::string& EDITOR) {
    int& choice = SETTINGS.MY_EDITOR;
    // The dialog opens only while no editor is chosen (0 or less); a cancel stores EDITOR_NONE.
    if (choice <= 0 && DLG(SELECT_EDITOR_DIALOG).run_modal(WINDOW_STATE.MAIN_WINDOW) != 1) {
        choice = EDITOR_NONE;
        return;
    }
    // The internal editor, or none, needs no program, so EDITOR is left unchanged.
    if (choice != EDITOR_PLAIN && choice != EDITOR_WORD_PROCESSOR) return;
    // The editor the user picked while it is there, else the one this
    // desktop's settings name.
    const std::string picked = rtrim(SETTINGS.MY_EDITOR_FILE);
    // A path stored earlier is used only while it is still an executable regular file; otherwise
    // the search runs again.
    std::string program = is_executable_file(picked) ? picked : std::string();
    if (program.empty()) program = find_editor_program(choice, real_env);
    if (!program.empty()) {
        EDITOR = program;
        return;
    }
    TELL(choice == EDITOR_WORD_PROCESSOR ? "Can't find a word processor - choose another editor"
                                         : "Can't find a text editor - choose another editor");
    choice = EDITOR_NONE;  // the next Edit text asks again
}

void HELP_SELECT_EDITOR(Dialog&, int, Event) { DLG(SELECT_EDITOR_DIALOG).run_modal(WINDOW_STATE.MAIN_WINDOW); }

void INIT_SELECT_EDITOR(Dialog& D, int, Event KIND) {
    if (KIND != Event::Initialise) return;
    // Only the editors this machine has are offered.
    std::vector<std::string>& editors = offered_editors();
    // Rebuilt on every start, so an editor installed since then is offered.
    editors = available_editors(real_env);
    const std::string picked = rtrim(SETTINGS.MY_EDITOR_FILE);
    const std::string current = !picked.empty() ? picked : rtrim(SETTINGS.EDITOR_PROGRAM);
    // The current program is put first when it is still executable but the search did not find it,
    // so it can be shown selected.
    if (!current.empty() && is_executable_file(current) &&
        std::find(editors.begin(), editors.end(), current) == editors.end())
        editors.insert(editors.begin(), current);
    // The list is cleared before it is filled. Rows count from 1, so editors[i] sits in row i + 1,
    // and a current editor not in the list leaves row 1 selected.
    D.set_int(EDITOR_LIST, 0, Index::Count);
    for (const std::string& e : editors) D.set_text(EDITOR_LIST, e, Index::AddEntry);
    if (editors.empty()) D.set_text(EDITOR_LIST, "No text editor found", Index::AddEntry);
    const auto at = std::find(editors.begin(), editors.end(), current);
    D.set_int(EDITOR_LIST, at == editors.end() ? 1 : static_cast<int>(at - editors.begin()) + 1);
    // With nothing found, the placeholder row is shown, but the external choice and the list are
    // disabled.
    D.set_flag(RADIO_EXTERNAL, !editors.empty(), Index::Enabled);
    D.set_flag(EDITOR_LIST, !editors.empty(), Index::Enabled);

    const int choice = SETTINGS.MY_EDITOR;
    const bool external =
        (choice == EDITOR_PLAIN || choice == EDITOR_WORD_PROCESSOR) && !editors.empty();
    // A stored external choice shows as the external radio only when there is something to pick;
    // otherwise the none radio is shown.
    const int radio = choice == EDITOR_INTERNAL ? RADIO_INTERNAL
                      : external                ? RADIO_EXTERNAL
                                                : RADIO_NONE;
    for (int r : {RADIO_INTERNAL, RADIO_EXTERNAL, RADIO_NONE}) D.set_flag(r, r == radio);
}

void FIND_EDITOR(Dialog& D, int, Event) {
    int& choice = SETTINGS.MY_EDITOR;
    const std::vector<std::string>& editors = offered_editors();
    // The row is 1-based. A missing value (0), or a row past the list, fails the range check
    // below, and so does the placeholder row of an empty list.
    const int row = D.get_int(EDITOR_LIST).value_or(0);
    if (D.get_flag(RADIO_INTERNAL).value_or(false)) {
        choice = EDITOR_INTERNAL;
    } else if (D.get_flag(RADIO_EXTERNAL).value_or(false) && row >= 1 &&
               row <= static_cast<int>(editors.size())) {
        // Every pick from the list is stored as EDITOR_PLAIN, even a word processor; SELECT_EDITOR
        // then starts MY_EDITOR_FILE whichever kind it is.
        choice = EDITOR_PLAIN;
        SETTINGS.MY_EDITOR_FILE = editors[static_cast<size_t>(row - 1)];
        SETTINGS.EDITOR_PROGRAM = SETTINGS.MY_EDITOR_FILE;
    } else {
        choice = EDITOR_NONE;
        D.set_flag(RADIO_NONE, true);
    }
    // Ends with 1, the result SELECT_EDITOR's run_modal treats as OK.
    D.end(1);
}

void PICK_EDITOR(Dialog& D, int, Event) {
    // Picking a row selects the external radio, so FIND_EDITOR reads the pick as an external
    // choice.
    for (int r : {RADIO_INTERNAL, RADIO_EXTERNAL, RADIO_NONE}) D.set_flag(r, r == RADIO_EXTERNAL);
}

void HELP(Dialog&, int ID, Event) {
    if (ID != 1156) {
        WARN("Unknown documentation");
        return;
    }
    const std::string address = rtrim(START_VALUES.WEB_SITE_ADDRESS);
    const bool opened = DESKTOP.OPEN_URL ? DESKTOP.OPEN_URL(address)
                                         : QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    if (!opened) WARN("Unable to open the web site " + address);
}

}  // namespace velkaspor
