/*
 * Maps each data group to its block keyword and its tab title, and finds the group a header line
 * names. find_data_group pads the key to eight characters and compares it with each keyword in
 * turn. header_group first removes blanks, cuts to eight characters and turns the text to upper
 * case: "$ Chemical reactions" becomes "$CHEMICA", which is group 2.
 */
#include "casemodel/data_groups.h"

#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"

namespace velkaspor {

const std::array<DataGroup, N_DATA_GROUPS + 1> DATA_GROUP_TABLE{{
    {"", ""},
    {"$IDENTIF", "Identification"},
    {"$CHEMICA", "Reaction System"},
    {"$CONCENT", "Concentrations"},
    {"$INTEGRA", "Integration Parameters"},
    {"$OUTPUTC", "Output Control"},
    {"        ", "Text Output"},
    {"$GRAPHIC", "Graphics Setup"},
    {"        ", "Graphics Output"},
    {"$EXCHANG", "Exchange Equations"},
    {"$SYMBOLI", "Symbolic Constants"},
    {"$REFRESH", "Refreshable Parameters"},
    {"$MISCELL", "Miscellaneous"},
    {"$TABULAR", "Tabular Data"},
    {"$IRRADIA", "Irradiation"},
    {"$ISOTOPE", "Isotopes"},
    {"$ENDDATA", "---"},
}};

int find_data_group(std::string_view block_key) {
    const std::string key = pad(block_key, 8);
    // Blank keywords are skipped, so a blank or empty key never matches one of the two result
    // pages.
    for (int g = 1; g <= N_DATA_GROUPS; ++g)
        if (!is_blank(DATA_GROUP_TABLE[g].KEYWORD) && DATA_GROUP_TABLE[g].KEYWORD == key) return g;
    return GROUP_NONE;
}

int header_group(std::string_view line) {
    std::string key = cut(COMPRESS(line), 8);
    CAPS(key);
    return find_data_group(key);
}

std::string group_keyword(int group) {
    // Index 0 and indexes past the table fall back to empty text, so the table is never read out
    // of range.
    if (group < 1 || group > N_DATA_GROUPS) return {};
    return rtrim(DATA_GROUP_TABLE[group].KEYWORD);
}

std::string group_title24(int group) {
    if (group < 1 || group > N_DATA_GROUPS) return pad("", 24);
    return pad(DATA_GROUP_TABLE[group].TITLE, 24);
}

}  // namespace velkaspor
