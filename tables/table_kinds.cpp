/*
 * Classifies a stored table header by splitting the text after its first five characters into
 * upper-cased words. The first word picks the family, a third word "TEMP2" or "DATA2" makes three
 * columns, and a rate table's second word beginning "RE" yields the reaction text.
 */
#include "tables/table_kinds.h"

#include <sstream>
#include <vector>

#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

constexpr std::string_view HEADER_WORD = "TABLE";

std::vector<std::string> words_after_table(std::string_view header) {
    // The first five characters are dropped whatever they are, so "TABLETIME TEMP" still yields
    // "TIME"; a header of five characters or fewer gives no words and the default kind.
    std::string rest(header.size() > HEADER_WORD.size() ? header.substr(HEADER_WORD.size()) : std::string_view{});
    CAPS(rest);
    std::istringstream in(rest);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

TableKind table_kind(std::string_view header) {
    const std::vector<std::string> words = words_after_table(header);
    TableKind kind;
    if (words.empty()) return kind;
    if (words[0] == "TIME") kind.family = TableFamily::TemperatureProgramme;
    if (words[0] == "TEMP") kind.family = TableFamily::RateTable;
    if (words.size() > 2 && (words[2] == "TEMP2" || words[2] == "DATA2")) kind.columns = 3;
    // The words are upper-cased, so a second word "Re12a" is seen as "RE12A" and the reaction
    // becomes "12A".
    if (kind.family == TableFamily::RateTable && words.size() > 1 && words[1].rfind("RE", 0) == 0)
        kind.reaction = words[1].substr(2);
    return kind;
}

std::string kind_text(const TableKind& kind) {
    switch (kind.family) {
        case TableFamily::TemperatureProgramme: return "Temperature table";
        case TableFamily::RateTable: return "Reaction table";
        case TableFamily::Unknown: break;
    }
    return "Unknown table type";
}

}  // namespace velkaspor
