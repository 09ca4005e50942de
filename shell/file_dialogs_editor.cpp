// The external text editor and the web site. Without a registry the
// editor is looked up as a user of this desktop would expect: the editor the
// user named in $VISUAL or $EDITOR, else a common one on the PATH.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <sstream>

#include <QDesktopServices>
#include <QUrl>

#include "casedata/fixed_text.h"
#include "shell/file_dialogs.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

DesktopServices DESKTOP;

namespace {

constexpr int SELECT_EDITOR_DIALOG = 135;
constexpr int RADIO_INTERNAL = 1191, RADIO_PLAIN = 1192, RADIO_WORD = 1195, RADIO_NONE = 1193;

// Editors that need a terminal: started without one they would wait for
// input that never comes while the program waits for them.
constexpr std::array<const char*, 14> TERMINAL_EDITORS = {
    "vi", "vim", "nvim", "view", "nano", "pico", "ed", "ex", "emacs", "micro", "joe", "mcedit", "ne", "jed"};
constexpr std::array<const char*, 10> PLAIN_EDITORS = {
    "gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma", "featherpad", "leafpad", "geany"};
constexpr std::array<const char*, 4> WORD_PROCESSORS = {"lowriter", "libreoffice", "abiword", "calligrawords"};

bool is_executable_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// PROGRAM itself when it names a path, else the first match on PATH_VAR.
std::string on_path(const std::string& program, const std::string& path_var) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return is_executable_file(program) ? program : std::string();
    std::stringstream folders(path_var);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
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

std::string real_env(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr ? std::string() : std::string(v);
}

}  // namespace

std::string find_editor_program(int CHOICE, const std::function<std::string(const char*)>& ENV) {
    const std::string path_var = ENV("PATH");
    if (CHOICE == EDITOR_WORD_PROCESSOR) return first_on_path(WORD_PROCESSORS, path_var);
    if (CHOICE != EDITOR_PLAIN) return {};
    for (const char* variable : {"VISUAL", "EDITOR"})
        if (std::string p = variable_editor(ENV(variable), path_var); !p.empty()) return p;
    return first_on_path(PLAIN_EDITORS, path_var);
}

void SELECT_EDITOR(std::string& EDITOR) {
    int& choice = SETTINGS.MY_EDITOR;
    if (choice <= 0 && DLG(SELECT_EDITOR_DIALOG).run_modal(WINDOW_STATE.MAIN_WINDOW) != 1) {
        choice = EDITOR_NONE;
        return;
    }
    if (choice != EDITOR_PLAIN && choice != EDITOR_WORD_PROCESSOR) return;
    const std::string program = find_editor_program(choice, real_env);
    if (!program.empty()) {
        EDITOR = program;
        return;
    }
    TELL(choice == EDITOR_WORD_PROCESSOR ? "Can't find Wordpad - choose another editor"
                                         : "Can't find Notepad  choose another editor");
    choice = EDITOR_NONE;  // the next Edit text asks again
}

void HELP_SELECT_EDITOR(Dialog&, int, Event) { DLG(SELECT_EDITOR_DIALOG).run_modal(WINDOW_STATE.MAIN_WINDOW); }

void INIT_SELECT_EDITOR(Dialog& D, int, Event KIND) {
    if (KIND != Event::Initialise) return;
    const int choice = SETTINGS.MY_EDITOR;
    const int radio = choice == EDITOR_INTERNAL ? RADIO_INTERNAL
                      : choice == EDITOR_PLAIN  ? RADIO_PLAIN
                      : choice == EDITOR_WORD_PROCESSOR ? RADIO_WORD
                                                        : RADIO_NONE;
    for (int r : {RADIO_INTERNAL, RADIO_PLAIN, RADIO_WORD, RADIO_NONE}) D.set_flag(r, r == radio);
}

void FIND_EDITOR(Dialog& D, int, Event) {
    int& choice = SETTINGS.MY_EDITOR;
    if (D.get_flag(RADIO_INTERNAL).value_or(false)) {
        choice = EDITOR_INTERNAL;
    } else if (D.get_flag(RADIO_PLAIN).value_or(false)) {
        choice = EDITOR_PLAIN;
    } else if (D.get_flag(RADIO_WORD).value_or(false)) {
        choice = EDITOR_WORD_PROCESSOR;
    } else {
        choice = EDITOR_NONE;
        D.set_flag(RADIO_NONE, true);
    }
    D.end(1);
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
