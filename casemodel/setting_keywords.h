// The table of the scalar setting keywords of a case: each keyword, the
// block it belongs in, the variable that receives its value and how the
// value is read. The reader rebuilds it at the start of every read and marks
// each entry once it has been given a value.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "casedata/text_helpers.h"

namespace velkaspor {

enum SETTING_VALUE_TYPE : int {
    VALUE_FLAG = 1,     // the bare keyword sets it; NAME=value is refused
    VALUE_INTEGER = 2,  // the text after "=" up to its comment, blanks left out
    VALUE_REAL = 3,     // the text after "=" up to its comment, blanks left out
    VALUE_LETTER = 4,   // first character of that text
    VALUE_TEXT = 5,     // that text, whole
};

using SettingTarget = std::variant<bool*, int*, double*, std::string*>;

struct SettingKeyword {
    std::string NAME;  // upper case
    int BLOCK = 0;     // data group it belongs in
    SettingTarget TARGET{};
    int TYPE = VALUE_FLAG;
    // The numbers the setting's page field takes: another is left out, as
    // the page would refuse it. MODE_POSITIVE, MODE_NOT_NEGATIVE or MODE_ANY,
    // and for an integer its largest value (0: none).
    int MODE = MODE_ANY;
    int LARGEST = 0;
    // A run reads the keyword in BLOCK. The desktop also takes a few that no
    // run reads there (EPS in $Irradiation) or at all (PLONPA, OUTTYPE), and
    // gives back what they say in the form a run reads.
    bool RUN_READS = true;
    bool ASSIGNED = false;  // a value has been stored through it in this read
    std::string LINE;       // the line that gave the value in use, up to its comment
};

inline constexpr int MAX_SETTING_KEYWORDS = 100;

struct SettingKeywords {
    int COUNT = 0;
    std::array<SettingKeyword, MAX_SETTING_KEYWORDS + 1> ENTRY{};  // 1:COUNT
};

extern SettingKeywords SETTING_KEYWORDS;

// Empties the table and adds the keywords of a case.
void BUILDPARSER();
// Adds one entry; a full table refuses it with a warning. MODE and LARGEST
// bound the numbers it takes.
void ASSIGN_TO(const std::string& name, int block, SettingTarget target, int type, int mode = MODE_ANY,
               int largest = 0);
// The entry whose name equals KEY (upper case, trailing blanks aside, its
// first 19 characters), preferring the one of BLOCK; 0 when none.
int find_setting_keyword(std::string_view key, int block);
// The flag of BLOCK that KEY (upper case, without blanks) begins with, as a
// run reads a flag by the start of its line ("DIFFEQX" is DIFFEQ); 0 when
// none.
int flag_begun_by(std::string_view key, int block);
// The entry, E or another that stores into E's variable (EPS has an entry
// for two blocks), that has been given a value in this read; nullptr when
// none.
SettingKeyword* assigned_alike(SettingKeyword& e);

}  // namespace velkaspor
