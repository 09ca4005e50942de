// The desktop program's whole case model, taken aside and given back. An
// analysis reads the run copy of the case with the reader, to check it as
// the run will find it; the user then goes on with the case as they had it,
// whatever that reading left out or took differently.
#pragma once

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/temperature_program.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_flags.h"
#include "casemodel/line_comments.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_work.h"
#include "casemodel/setting_keywords.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {

// Everything a load fills and a save writes; the case file's path and date
// (CASE_FILE) stay with the caller, which names the file.
struct CaseModelCopy {
    CaseParameters PARAMETERS;
    RunStrings STRINGS;
    CaseArrays ARRAYS;
    TemperatureProgram TEMPERATURES;
    UiCaseArrays UI_ARRAYS;
    SlotLists LISTS;
    KeptComments BLOCK_COMMENTS;
    LineComments COMMENTS;
    PageFlags PAGES;
    ReaderWork READER;
    LoadState LOAD;
    SettingKeywords SETTINGS;
    CaseFlags FLAGS;
};

// A copy of the case model as it is now.
CaseModelCopy take_case_model();
// Makes COPY the case model again (the loading flag stays as it is).
void give_back_case_model(CaseModelCopy&& copy);

}  // namespace velkaspor
