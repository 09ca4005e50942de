// The free text of a case: the identification lines, edited in dialog 116
// from the Identification page's Edit button, and the comment lines kept
// under each block header, edited in dialog 165 from the Comment button of
// the data pages. Both take the edited text back as lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"

namespace velkaspor {

enum TextEditorControl {
    IDENTIFICATION_EDIT_BUTTON = 1045,  // on the Identification page
    IDENTIFICATION_DIALOG = 116,
    IDENTIFICATION_TEXT = 1048,
    COMMENT_DIALOG = 165,
    COMMENT_LABEL = 1280,
    COMMENT_TEXT = 1079,
};

// The identification editor between its runs: the text a refused OK left
// in it, shown again instead of the stored lines so that nothing typed is
// lost; empty otherwise.
struct IdentificationEditorState {
    std::optional<std::string> RETYPED_TEXT;
};
extern IdentificationEditorState IDENTIFICATION_EDITOR_STATE;

// Longest identification line; a comment line is written after a "!", so
// it has one character less (the reader takes no longer line).
inline constexpr int IDENTIFICATION_LINE_WIDTH = 1023;
inline constexpr int COMMENT_LINE_WIDTH = 1022;

// The lines of an edited text: split at line breaks (CR LF, CR or LF),
// each without leading and trailing blanks and tabs. TEXT with N line
// breaks gives N + 1 lines.
std::vector<std::string> edited_lines(std::string_view text);
// The 1-based number of the first line longer than WIDTH, if any.
std::optional<int> first_line_over(const std::vector<std::string>& lines, int width);

// Click on the Identification page's Edit button: runs dialog 116, and on
// OK makes the identification lines anew from its text.
void IDENTIFICATION_EDITOR(Dialog& DLG, int ID, Event KIND);
// Initialisation of dialog 116: the identification lines as its text.
void IDENTIFICATION_INIT(Dialog& DLG, int ID, Event KIND);
// Dialog 165: its initialisation shows the comments of CURRENT_GROUP; its
// OK stores the edited lines as that group's comments.
void BLOCK_COMMENT_EDITOR(Dialog& DLG, int ID, Event KIND);

// The Comment command of a data page: edits the comments of data group
// GROUP in dialog 165; true when they were stored (OK).
bool edit_block_comments(int group);

}  // namespace velkaspor
