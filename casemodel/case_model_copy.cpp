/*
 * Copies the whole case model out of its global state areas and moves a copy back in; a read aside
 * takes one, runs the reader on another file, then gives it back.
 */
#include "casemodel/case_model_copy.h"

#include <utility>

namespace velkaspor {

CaseModelCopy take_case_model() {
    return CaseModelCopy{CASE_PARAMETERS, RUN_STRINGS, CASE_ARRAYS,  TEMPERATURE_PROGRAM, UI_CASE_ARRAYS,
                         SLOT_LISTS,      KEPT_COMMENTS, LINE_COMMENTS, PAGE_FLAGS,        READER_WORK,
                         LOAD_STATE,      SETTING_KEYWORDS, CASE_FLAGS};
}

void give_back_case_model(CaseModelCopy&& copy) {
    CASE_PARAMETERS = std::move(copy.PARAMETERS);
    RUN_STRINGS = std::move(copy.STRINGS);
    CASE_ARRAYS = std::move(copy.ARRAYS);
    TEMPERATURE_PROGRAM = std::move(copy.TEMPERATURES);
    UI_CASE_ARRAYS = std::move(copy.UI_ARRAYS);
    SLOT_LISTS = std::move(copy.LISTS);
    KEPT_COMMENTS = std::move(copy.BLOCK_COMMENTS);
    LINE_COMMENTS = std::move(copy.COMMENTS);
    PAGE_FLAGS = std::move(copy.PAGES);
    READER_WORK = std::move(copy.READER);
    LOAD_STATE = std::move(copy.LOAD);
    SETTING_KEYWORDS = std::move(copy.SETTINGS);
    // CASE_LOADING keeps its current value rather than the copy's, so a give-back never starts or
    // ends a running load's guard.
    const bool loading = CASE_FLAGS.CASE_LOADING;
    CASE_FLAGS = copy.FLAGS;
    CASE_FLAGS.CASE_LOADING = loading;
}

}  // namespace velkaspor
