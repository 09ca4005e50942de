// What the Reaction System page keeps between its commands, and the seams
// through which it reaches the parts of the reaction system built beside
// it: the formula drawing, the reactions librarian and the balance check.
#pragma once

#include <functional>

#include "platform/dialog.h"

namespace velkaspor {

// Controls of the Reaction System page.
enum ReactionPageControl {
    REACTION_PAGE = 105,
    REACTION_LIST = 1012,
    FORMULA_PANE = 1016,
    FORMULA_SCROLL = 1018,
    BUTTON_EDIT = 1039,
    BUTTON_ADD = 1042,
    BUTTON_REMOVE = 1070,
    BUTTON_ADD_FROM_FILE = 1071,
    BUTTON_INSERT = 1072,
    BUTTON_BALANCE = 1073,
    BUTTON_SAVE_FORMULA = 1074,
    BUTTON_COMMENT = 1075,
};

struct ReactionPageState {
    int MARKED_REACTION = 0;           // row the formula pane marks, 0 none
    int ROW_TO_SELECT = 0;             // row the formula timer selects next, 0 none
    int EDITOR_FOCUS_FIELD = 1080;     // control of the editor that gets the focus
};
extern ReactionPageState REACTION_PAGE_STATE;

struct ReactionPageSeams {
    // Draws the reaction formulas into PANE of PAGE; empty: nothing drawn.
    std::function<void(Dialog& PAGE, int PANE, int N_REACTIONS)> DRAWREACTIONS;
    // "Add from file": loads a library into the reactions librarian.
    std::function<void()> LOAD_REACTION_LIBRARY;
    // The stoichiometric balance check with its result dialog.
    std::function<void()> BALANCE_ANALYSIS;
};
extern ReactionPageSeams REACTION_PAGE_SEAMS;

}  // namespace velkaspor
