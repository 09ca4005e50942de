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

// The "Edit text" command (1039). True when the command's common end is to
// follow (an edited case was loaded and is shown).
bool EDIT_CASE_TEXT();

}  // namespace velkaspor
