// Editing the case as text: in the program's own editor (dialog 120) or in
// the user's external editor, then loading the edited case again and
// showing it.
#pragma once

#include <string>

namespace velkaspor {

// Name of the file the internal editor writes the edited text to: beside
// the case, "<name>_edited" with the case's extension (".vkc" when it has
// none). It is not the ".tmp" run copy of an analysis, so neither
// overwrites the other; editing an edited case keeps its name.
std::string edited_case_path(const std::string& FOLDER, const std::string& NAME,
                             const std::string& EXTENSION);

// The "Edit text" command (1039). The edit starts from the case as the
// pages hold it: its file's text while that file still holds the case, else
// the case written out. Only the user's OK (or the external editor's end)
// replaces the case, by the edited case loaded again; a text without a
// block of a case, or one the reader refuses outright, leaves the case as
// it stood. A file of the edited name that the program did not write for
// this case is replaced only after a question, asked as the program writes
// there (also of a file that came while the editor was open). True when the
// command's common end is to follow (the case may have changed or been
// marked changed).
bool EDIT_CASE_TEXT();

}  // namespace velkaspor
