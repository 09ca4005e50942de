// The shell's file dialogs (open, save as), the copy of a shown result file
// under a new name, the choice and location of the external text editor
// (dialog 135) and the web-site command.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"

class QWidget;

namespace velkaspor {

// The open dialog, starting in the folder of FILE (current folder when FILE
// is blank) with an empty name field. FILTER: "Case (*.vkc)|*.vkc||". The
// chosen path; blank when cancelled.
std::string FIND_FILEW(QWidget* OWNER, const std::string& FILE, const std::string& TITLE, const std::string& FILTER);
// The save-as dialog proposing FILE, whose extension is the default one; it
// asks before replacing a file. The chosen path; blank when cancelled.
std::string SAVE_FILEW(QWidget* OWNER, const std::string& FILE, const std::string& TITLE, const std::string& FILTER);
// Offers to copy FILE (a shown result) under a name the user chooses.
void SAVEFILE(const std::string& FILE);
// Copies FROM to TO through a new temporary file beside TO, put in place as
// every writer puts its file (never over a name that is no regular file),
// so that a failed copy leaves an existing TO as it was. 0 when done,
// otherwise the cause for write_refusal_cause.
int copy_replacing(const std::string& from, const std::string& to);
// Writes TEXT to TO as copy_replacing puts a copy there; 0 when done,
// otherwise the cause for write_refusal_cause.
int write_replacing(const std::string& to, std::string_view text);

// Editors the user may choose in dialog 135 (MY_EDITOR); a word processor
// kept in the settings is started as any external editor.
enum EditorChoice { EDITOR_NONE = 0, EDITOR_INTERNAL = 1, EDITOR_PLAIN = 2, EDITOR_WORD_PROCESSOR = 3 };

// The program of an external editor of kind CHOICE (EDITOR_PLAIN: $VISUAL,
// $EDITOR, then common desktop text editors; EDITOR_WORD_PROCESSOR: common
// word processors), looked up on the PATH that ENV gives; blank when none.
// Editors that need a terminal are passed over: the program starts the
// editor without one and waits for it.
std::string find_editor_program(int CHOICE, const std::function<std::string(const char*)>& ENV);
// Every editor the Select Editor dialog may offer: $VISUAL, $EDITOR, the
// desktop's default for plain text, then common editors on the PATH.
std::vector<std::string> available_editors(const std::function<std::string(const char*)>& ENV);
// Makes sure an editor is chosen (dialog 135 when none is) and, for an
// external one, located in EDITOR (EDITOR_PROGRAM); the caller then reads
// MY_EDITOR: 0 nothing to start, 1 the internal editor, else EDITOR.
void SELECT_EDITOR(std::string& EDITOR);
// Command 30020: dialog 135.
void HELP_SELECT_EDITOR(Dialog& DLG, int ID, Event KIND);
// Dialog 135: initialise shows the current choice; OK (1) stores the new one.
void INIT_SELECT_EDITOR(Dialog& DLG, int ID, Event KIND);
void FIND_EDITOR(Dialog& DLG, int ID, Event KIND);
// Dialog 135: an editor picked in the list is the choice of an external one.
void PICK_EDITOR(Dialog& DLG, int ID, Event KIND);
// Command 1156: the program's web site in the desktop's browser.
void HELP(Dialog& DLG, int ID, Event KIND);

// How the desktop opens an address; tests replace it (no browser starts).
struct DesktopServices {
    std::function<bool(const std::string& url)> OPEN_URL;  // empty: the desktop's own handler
};
extern DesktopServices DESKTOP;

}  // namespace velkaspor
