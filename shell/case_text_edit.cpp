#include "shell/case_text_edit.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_copy.h"
#include "casemodel/case_writer.h"
#include "casemodel/data_groups.h"
#include "casemodel/load_case.h"
#include "casemodel/reader_work.h"
#include "platform/editor_process.h"
#include "platform/font_faces.h"
#include "shell/case_file_menu.h"
#include "shell/command_handler.h"
#include "shell/file_dialogs.h"
#include "shell/files_written.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/save_param.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int MAIN = 101, CASE_PATH_LABEL = 1006;
constexpr int TEXT_EDITOR = 120, TEXT_FIELD = 1086;
constexpr size_t WORK_TEXT_LENGTH = 30000;
constexpr const char* EDITED_SUFFIX = "_edited";

enum class Outcome { Edited, Cancelled, NotWritten, Kept };

// The case file's lines as the editor shows them, each trimmed and ended by
// CR LF (the text field's own line break); nullopt when the text does not fit the work text.
std::optional<std::string> editor_text(const std::string& file_text) {
    InputChannel in;
    in.open_text(file_text);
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

// True when FILE is the file the case was read from (or last saved to) and
// still holds the very text recorded then; TEXT receives what it holds.
bool holds_recorded_text(const std::string& file, std::string& text) {
    const FileStamp& source = LOAD_STATE.SOURCE;
    return !source.path.empty() && same_file(source.path, file) && read_regular_file(file, text) == 0 &&
           holds_text(source, text);
}

// The edited text goes to TARGET, judged when it is written: without a
// word when nothing is there, when it is the case's own file as the program
// last read or wrote it, or the text this session last wrote there; any
// other file there is the user's, replaced only on a deliberate Yes. AGREED
// is what was let go there before (see may_write_over).
bool may_write_edited(const std::string& target, std::optional<FoundFile>& agreed) {
    return may_write_over(target,
                          "The file " + target + " is there already, and Velkaspor did not write it for this case." +
                              "\rDo you want to replace it with the edited case?",
                          agreed, [&target](const FoundFile&) {
                              std::string text;
                              return holds_recorded_text(target, text);
                          });
}

// The internal editor on TEXT (as editor_text gives it); the edited text
// goes to TARGET, as may_write_edited lets it when it is written (AGREED:
// what was let go there before the editor opened): a file that appeared
// or changed there meanwhile is the user's, kept on a No.
Outcome internal_edit(const std::string& text, const std::string& target, std::optional<FoundFile>& agreed) {
    Dialog& d = DLG(TEXT_EDITOR);
    d.set_text(TEXT_FIELD, text);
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
    if (!may_write_edited(target, agreed)) return Outcome::Kept;
    if (!write_text(target, edited)) return Outcome::NotWritten;
    note_written(target);
    return Outcome::Edited;
}

// The text an edit starts from, and the file that holds it.
struct StartText {
    std::string file;
    std::string text;
    bool own_file = false;  // FILE is the case's own file, not its view
};

// The case as the pages hold it: its file's text while that file still
// holds the case, else the case written to its view. A case with no edit
// of its own whose file is gone or no longer loads is the only copy left:
// it is marked changed, as an analysis marks it, and a box says why.
// Nothing when the view cannot be written (a box says why), or the user
// keeps a file of their own at its name.
std::optional<StartText> start_text() {
    const std::string file = users_case_file();
    StartText start;
    if (!case_unsaved() && holds_recorded_text(file, start.text)) {
        start.file = file;
        start.own_file = true;
        return start;
    }
    if (const std::string why = case_unsaved() ? std::string() : why_case_file_lost(file); !why.empty()) {
        keep_case_its_file_lost();
        WARN("The case file " + file + "\r" + why +
             "\rThe case is edited as Velkaspor shows it, and is marked changed: save it to keep it.");
    }
    start.file = present_case_view();
    if (!view_may_be_written(start.file)) return std::nullopt;
    if (!write_present_case(start.file)) {
        WARN("The case cannot be edited as text: it cannot be written to\r" + start.file + "\r" +
             case_save_failure() + "\rThe case stays as it is.");
        return std::nullopt;
    }
    note_written(start.file);
    if (const int err = read_regular_file(start.file, start.text); err != 0) {
        WARN("The case cannot be edited as text: " + start.file + " cannot be read\r" +
             write_refusal_cause(start.file, err) + "\rThe case stays as it is.");
        return std::nullopt;
    }
    return start;
}

// True when TEXT holds a block of a case before its "$End data": a run
// refuses a text without one (empty, blank lines, comments only), and an
// edit that emptied the text must not leave the empty case in place of the
// user's.
bool holds_a_block(const std::string& text) {
    InputChannel in;
    in.open_text(text);
    for (std::string line; in.read_line(line);) {
        const int group = header_group(line);
        if (group == GROUP_END) return false;
        if (group != GROUP_NONE) return true;
    }
    return false;
}

// The edited text at PATH is not the case: the case stands as the pages
// hold it, and a box says where the text is. NO_BLOCK: the text holds no
// block of a case (the reader told nothing of it).
void keep_case_as_it_stood(const std::string& path, bool no_block) {
    STATUS("Edited case not loaded");
    const std::string file = users_case_file();
    DLG(MAIN).set_text(CASE_PATH_LABEL, file);
    // A file edited in place may have been the case's only copy.
    const bool lost =
        !case_unsaved() && ((no_block && same_file(path, file)) || !why_case_file_lost(file).empty());
    if (lost) keep_case_its_file_lost();
    HOOKS.SHOW_PARAMETERS();
    WARN("The edited case could not be loaded" + std::string(no_block ? " (its text holds no block of a case)" : "") +
         ": its text is kept in\r" + path + "\rThe case stays as it was" +
         (lost ? ", and is marked changed: save it to keep it." : "."));
}

// Loads the edited case from PATH in place of the case shown. A text
// without a block, or a load the reader refuses outright, gives back the
// case as it stood (its file, its marks, the current folder) and says where
// the edited text is; a load with the reader's corrections is the edited
// case, told by the reader's own box.
bool reload(const std::string& path) {
    if (std::string text; read_regular_file(path, text) == 0 && !holds_a_block(text)) {
        keep_case_as_it_stood(path, true);
        return true;
    }
    CaseModelCopy as_it_stood = take_case_model();
    const CaseFile file_as_it_stood = CASE_FILE;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    use_case_path(path);
    DLG(MAIN).set_text(CASE_PATH_LABEL, path);
    const bool loaded = LOADCASE(true);
    if (!loaded && !LOAD_STATE.INPUT_ERRORS_SHOWN) {
        give_back_case_model(std::move(as_it_stood));
        CASE_FILE = file_as_it_stood;
        std::filesystem::current_path(folder, ec);
        keep_case_as_it_stood(path, false);
        return true;
    }
    STATUS("Edited case loaded");
    // The case is the edited file now, whatever run copy it had.
    forget_run_copy();
    if (loaded) {
        CASE_FLAGS.CASE_SAVED = true;
        // As after a load: the status names the case loaded, not the one before.
        SETSTATUSTEXT(1, "Ready for Analysis");
        SETSTATUSTEXT(2, "Case file [" + name_and_extension(path) + "] loaded");
        SHOW_RESULT(path, LONG_TITLE("Case file: ", path), false, true);
        START_VALUES.CASE_TEXT_SHOWN = true;
    }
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
    // The edit starts from the case as the pages hold it.
    if (!page_fields_taken()) return false;
    const std::optional<StartText> start = start_text();
    if (!start) return true;  // the case may have been marked changed
    // The edited case is named after the user's file, also when the case
    // is the run copy of an analysis: the edits must reach a file the user
    // will find, not a scratch copy.
    const SplitPath sp = split_path(users_case_file());
    const SplitPath from = split_path(start->file);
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
            const std::optional<std::string> text = editor_text(start->text);
            if (!text) {
                WARN("The file is too large for the internal editor - chose another");
                SETTINGS.MY_EDITOR = EDITOR_NONE;
                continue;
            }
            // Asked before the editor opens, so that no edit is made in vain,
            // and again as the text is written, of a file that came meanwhile.
            std::optional<FoundFile> agreed;
            if (!may_write_edited(target, agreed)) return false;
            switch (internal_edit(*text, target, agreed)) {
                case Outcome::Cancelled:
                    return false;  // nothing changes
                case Outcome::Kept:
                    WARN("The file " + target + " is kept as it is.\rThe edited text is not written, and the case "
                         "stays as it was.");
                    return false;
                case Outcome::NotWritten:
                    WARN("Error opening the case file\r" + target + ": the edited text is not written");
                    return false;
                case Outcome::Edited:
                    return reload(target);
            }
        }
        // An external editor changes the case's own file in place; the
        // case as the pages hold it is first put where the edited case
        // will be.
        std::string edited = start->file;
        if (!start->own_file) {
            std::optional<FoundFile> agreed;
            if (!may_write_edited(target, agreed)) return false;
            // The text read at the start, not the file it came from, which
            // another program may have changed while the question stood.
            if (const int err = write_replacing(target, start->text); err != 0) {
                WARN("Error opening the case file\r" + target + ": " + write_refusal_cause(target, err));
                return false;
            }
            note_written(target);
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
