// The kinds of tables a case holds, recognised from a stored header line:
//   "TABLE TIME TEMP [TEMP2]"   temperature programme: time; temperature [; second temperature]
//   "TABLE TEMP Re<n>"          rate table of reaction n: temperature; rate constant A
//   "TABLE PASTED DATA [DATA2]" pasted table whose kind is not yet chosen
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

enum class TableFamily {
    TemperatureProgramme,  // first word "TIME"
    RateTable,             // first word "TEMP"
    Unknown,               // anything else, pasted tables included
};

struct TableKind {
    TableFamily family = TableFamily::Unknown;
    int columns = 2;       // 3 when the third word is "TEMP2" or "DATA2"
    std::string reaction;  // rate table: the text after "Re" in its second word
};

// The kind of a header line; the first word after "TABLE" decides, in any
// letter case (a header still written "TABLETIME" is read as "TABLE TIME").
TableKind table_kind(std::string_view header);

// The text the Tables page shows for a kind.
std::string kind_text(const TableKind& kind);

}  // namespace velkaspor
