#include "tables/table_loader.h"

#include <algorithm>
#include <vector>

#include "casedata/fixed_text.h"
#include "casedata/free_values.h"
#include "casedata/text_helpers.h"
#include "tables/table_store.h"
#include "tables/table_text.h"

namespace velkaspor {
namespace {

constexpr int MAX_VALUES = 3;

std::string header_from(const std::string& given) {
    std::string header = given.rfind("TABLE", 0) == 0 ? given : "TABLE " + cut(given, TABLE_TEXT_WIDTH - 6);
    FIX_HD(header);
    return cut(header, TABLE_TEXT_WIDTH);
}

// Headers are compared as the import would read them: upper case, single
// blanks. The new header is upper-cased too, for FIX_HD writes the "Re" of a
// rate table in lower case and would never match its stored twin.
std::string comparable(std::string_view header) {
    std::string text = cut(header, TABLE_TEXT_WIDTH);
    CAPS(text);
    SEMISPLIT(text);
    return text;
}

enum class EntryStatus { Taken, TableEnds, Failed };

// Reads the entries after the header into ENTRIES; on failure LINE holds the
// offending line.
EntryStatus read_entry(std::istream& in, int ncol, float& previous, std::string& line,
                       std::vector<std::string>& entries) {
    if (!read_table_text(in, line)) return EntryStatus::TableEnds;
    if (is_blank(line) && !entries.empty()) return EntryStatus::TableEnds;
    SEMISPLIT(line);
    double values[MAX_VALUES] = {};
    if (!read_free_values(line, ncol, values)) return entries.empty() ? EntryStatus::Failed : EntryStatus::TableEnds;
    // The checks are made in single precision. The first values rise
    // strictly from the first entry on: the spline through the table divides
    // by their differences.
    const float first = static_cast<float>(values[0]);
    if (!entries.empty() && !(first > previous)) return EntryStatus::Failed;
    previous = first;
    entries.push_back(line);
    return EntryStatus::Taken;
}

// Takes every stored table of HEADER out of the index when the user agrees
// to each; false, with the index untouched, as soon as the user keeps one.
bool make_room_for(const std::string& header, const TableServices& services) {
    const std::string key = comparable(header);
    std::vector<int> twins;
    for (int i = 1; i <= table_count(); ++i)
        if (comparable(table_header(i)) == key) twins.push_back(i);
    for (size_t k = 0; k < twins.size(); ++k)
        if (!services.ASK_YN(rtrim(header) + " already loaded - replace?")) return false;
    for (auto it = twins.rbegin(); it != twins.rend(); ++it) take_table_out(*it);
    return true;
}

}  // namespace

bool read_table_text(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t nul = line.find('\0');
    if (nul != std::string::npos) line.erase(nul);
    line = cut(line, TABLE_TEXT_WIDTH);
    return true;
}

bool LOAD_TABLE(std::ifstream& UNIT, int NCOL, std::string& LINE, const TableServices& services) {
    const int ncol = std::clamp(NCOL, 1, MAX_VALUES);
    const std::string header = header_from(LINE);
    std::vector<std::string> entries;
    float previous = 0.0f;
    std::string line;
    EntryStatus status = EntryStatus::Taken;
    while (status == EntryStatus::Taken) status = read_entry(UNIT, ncol, previous, line, entries);
    UNIT.close();
    if (status == EntryStatus::Failed) {
        LINE = line;
        return false;
    }
    // A spline needs two points; a shorter table is refused, not stored.
    if (entries.size() < 2) {
        services.WARN(rtrim(header) + " has fewer than 2 entries and is not loaded");
        return true;
    }
    if (make_room_for(header, services)) append_table(header, entries);
    return true;
}

}  // namespace velkaspor
