#include "shell/case_text_edit.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/load_case.h"
#include "platform/editor_process.h"
#include "platform/font_faces.h"
#include "shell/case_file_menu.h"
#include "shell/command_handler.h"
#include "shell/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int MAIN = 101, CASE_PATH_LABEL = 1006;
constexpr int TEXT_EDITOR = 120, TEXT_FIELD = 1086;
constexpr size_t WORK_TEXT_LENGTH = 30000;
constexpr const char* EDITED_SUFFIX = "_edited";

enum class Outcome { Edited, Cancelled, TooLarge, NotWritten, Unreadable };

// The case file's lines as the editor shows them, each trimmed and ended by
// CR LF (the text field's own line break); nullopt when the text does not fit the work text.
std::optional<std::string> case_text(InputChannel& in) {
    std::string text;
    std::string line;
    while (in.read_line(line)) {
        const std::string t = rtrim(line);
        if (text.size() + t.size() >= WORK_TEXT_LENGTH) return std::nullopt;
        text += t + "\r\n";
    }
    return text;
}

// Writes TEXT split at its line breaks (a last line without one too).
bool write_text(const std::string& path, const std::string& text) {
    OutputChannel out;
    if (out.open(path) != 0) return false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.record(text.substr(start));
            break;
        }
        out.record(text.substr(start, end - start));
        start = end + 2;
    }
    return out.close();
}

// The internal editor on SOURCE; the edited text goes to TARGET.
Outcome internal_edit(const std::string& source, const std::string& target) {
    InputChannel in;
    if (in.open(source) != 0) return Outcome::Unreadable;
    const std::optional<std::string> text = case_text(in);
    if (!text) return Outcome::TooLarge;
    Dialog& d = DLG(TEXT_EDITOR);
    d.set_text(TEXT_FIELD, *text);
    if (QWidget* field = d.control(TEXT_FIELD)) {
        // Case files line up in columns: a fixed-pitch face shows them so.
        const FontChoice& report = SETTINGS.PRINT_FONTS.report;
        field->setFont(make_font(report.name, std::max(6, std::atoi(report.size.c_str()))));
    }
    if (d.run_modal(WINDOW_STATE.MAIN_WINDOW) != 1) return Outcome::Cancelled;
    std::string edited = d.get_text(TEXT_FIELD).value_or("");
    if (const size_t nul = edited.find('\0'); nul != std::string::npos)
        edited.resize(nul);
    else
        edited = rtrim(edited);
    return write_text(target, edited) ? Outcome::Edited : Outcome::NotWritten;
}

// Loads the edited case from PATH and shows its text; false when the load
// failed.
bool reload(const std::string& path) {
    CASE_FILE.CASE_FILE_PATH = path;
    CASE_FILE.SPLIT_PATH = split_path(path);
    DLG(MAIN).set_text(CASE_PATH_LABEL, path);
    const bool loaded = LOADCASE(true);
    STATUS("Edited case loaded");
    if (!loaded) {
        WARN("Error loading the case file: " + path);
        untitled_after_refusal();
        return false;
    }
    CASE_FLAGS.CASE_SAVED = true;
    SHOW_RESULT(path, LONG_TITLE("Case file: ", path), false, true);
    START_VALUES.CASE_TEXT_SHOWN = true;
    HOOKS.SHOW_PARAMETERS();
    return true;
}

}  // namespace

std::string edited_case_path(const std::string& FOLDER, const std::string& NAME,
                             const std::string& EXTENSION) {
    const std::string suffix = EDITED_SUFFIX;
    const bool already = NAME.size() >= suffix.size() &&
                         NAME.compare(NAME.size() - suffix.size(), suffix.size(), suffix) == 0;
    return FOLDER + NAME + (already ? "" : suffix) + (EXTENSION.empty() ? ".vkc" : EXTENSION);
}

bool EDIT_CASE_TEXT() {
    const std::string case_path = rtrim(CASE_FILE.CASE_FILE_PATH);
    // The edited case is named after the user's file, also when the case
    // is the run copy of an analysis: the edits must reach a file the user
    // will find, not a scratch copy.
    const SplitPath sp = split_path(users_case_file());
    std::string source = case_path;
    // A case with unsaved changes is edited as it stands now, not as its
    // file last held it: the present case is written to its view first.
    const bool changed = CASE_FLAGS.CASE_MODIFIED;
    if (changed) {
        if (!SHOW_COMMAND(30019)) return false;
        source = PATHS.SHOWN_RESULT_FILE;
    }
    const SplitPath from = split_path(source);
    const std::string target = edited_case_path(
        sp.DIRECTORY.empty() ? from.DRIVE + from.DIRECTORY : sp.DRIVE + sp.DIRECTORY, sp.NAME,
        sp.EXTENSION);
    for (;;) {
        SELECT_EDITOR(SETTINGS.EDITOR_PROGRAM);
        if (SETTINGS.MY_EDITOR <= 0) {
            WARN("You must select which editor, you want to use\rin order to edit the text");
            return false;
        }
        if (SETTINGS.MY_EDITOR == EDITOR_INTERNAL) {
            switch (internal_edit(source, target)) {
                case Outcome::TooLarge:
                    WARN("The file is too large for the internal editor - chose another");
                    SETTINGS.MY_EDITOR = EDITOR_NONE;
                    continue;
                case Outcome::Cancelled:
                    return false;  // nothing changes
                case Outcome::NotWritten:
                    WARN("Error opening the case file");
                    return false;
                case Outcome::Edited:
                    return reload(target);
                case Outcome::Unreadable:
                    return reload(source);  // which says what is wrong with it
            }
        }
        // An external editor changes the case file itself; a changed case's
        // present text is first put where the edited case will be.
        std::string edited = source;
        if (changed) {
            if (const int err = copy_replacing(source, target); err != 0) {
                WARN("Error opening the case file\r" + target + ": " + write_refusal_cause(target, err));
                return false;
            }
            edited = target;
        }
        const std::string program = rtrim(SETTINGS.EDITOR_PROGRAM);
        if (run_editor(program, edited)) return reload(edited);
        WARN("Unable to use the editor: " + program + "\rSelect another");
        SETTINGS.MY_EDITOR_FILE.clear();
        SETTINGS.MY_EDITOR = EDITOR_NONE;
    }
}

}  // namespace velkaspor
