// The sixteen data groups of a case in tab order: the block keyword that a
// header is recognised by (its first eight non-blank characters, upper
// case) and the title of the tab page that shows the group.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velkaspor {

enum DataGroupIndex : int {
    GROUP_NONE = 0,
    GROUP_IDENTIFICATION = 1,
    GROUP_REACTIONS = 2,
    GROUP_CONCENTRATIONS = 3,
    GROUP_INTEGRATION = 4,
    GROUP_OUTPUT = 5,
    GROUP_TEXT_OUTPUT = 6,   // result page, no block
    GROUP_GRAPHICS = 7,
    GROUP_GRAPH_OUTPUT = 8,  // result page, no block
    GROUP_EXCHANGE = 9,
    GROUP_SYMBOLIC = 10,
    GROUP_REFRESHABLE = 11,
    GROUP_MISCELLANEOUS = 12,
    GROUP_TABULAR = 13,
    GROUP_IRRADIATION = 14,
    GROUP_ISOTOPES = 15,
    GROUP_END = 16,
    N_DATA_GROUPS = 16,
};

struct DataGroup {
    std::string_view KEYWORD;  // 8 characters; blank for the result pages
    std::string_view TITLE;    // tab title, at most 24 characters
};

// Entry 0 is unused; entries 1 to 16 are the groups.
extern const std::array<DataGroup, N_DATA_GROUPS + 1> DATA_GROUP_TABLE;

// The group whose keyword equals the 8-character block key, or GROUP_NONE.
int find_data_group(std::string_view block_key);
// The group a header LINE names by its first eight characters but blanks
// and tabs, in any letter case, as a run reads it; GROUP_NONE for none.
int header_group(std::string_view line);

// The keyword of a group without trailing blanks (empty for GROUP_NONE).
std::string group_keyword(int group);
// The tab title of a group padded to 24 characters (blanks for GROUP_NONE).
std::string group_title24(int group);

}  // namespace velkaspor
