/*
 * Gives the test recorder simple versions of the two plot-command routines. One splits a PLOT or
 * XYPLOT command into an x item, up to eight y items, option flags and a title. The other joins
 * those pieces back into a PLOT command. Splitting checks each y item against the labels in the
 * slot lists, so those lists must be filled before it runs. A y item they don't name is dropped
 * and reported through the changed flag.
 */
#include "recording_services.h"

#include "casedata/text_helpers.h"
#include "casemodel/slot_lists.h"

namespace velkaspor::testing {
namespace {

// Builds a label from the item's text up to its first '(' plus a colon, so "PE3" gives "PE3:". It
// then looks for a 1-based slot of PE_LIST or DF_LABELS that starts with that label.
bool known_item(const std::string& item) {
    const SlotLists& S = SLOT_LISTS;
    std::string label = item.substr(0, item.find('(')) + ":";
    for (int i = 1; i <= S.PE_LIST_CAPACITY; ++i)
        if (S.PE_LIST(i).rfind(label, 0) == 0) return true;
    for (int i = 1; i <= S.DF_LIST_CAPACITY; ++i)
        if (S.DF_LABELS(i).rfind(label, 0) == 0) return true;
    return false;
}

// Every separator yields a trimmed part, so "a,,b" gives three parts with an empty middle one, and
// an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

void RecordingServices::PLOT2XY_LIST(std::string& command, PlotItems& items, PlotOptions& options,
                                     std::string& title, bool& changed) {
    ++plot_splits;
    // All outputs are reset first, so a command without options or title leaves them empty and
    // changed false.
    items.fill({});
    options = {};
    title.clear();
    changed = false;
    const size_t bang = command.find('!');
    if (bang != std::string::npos) title = trim(command.substr(bang + 1));
    // The title after '!' keeps its case, while the body goes through COMPRESS and CAPS before it
    // is matched against upper-case words.
    std::string body = COMPRESS(command.substr(0, bang));
    CAPS(body);
    const bool xy = body.rfind("XY", 0) == 0;
    const size_t open = body.find('('), close = body.rfind(')');
    // Takes the text between the first '(' and the last ')'; without a ')' it runs to the end.
    std::string inside = body.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    const size_t colon = inside.find(':');
    if (colon != std::string::npos) {
        // Each option must match a whole word; unknown words are ignored and a flag is only ever
        // turned on.
        for (const std::string& o : split(inside.substr(colon + 1), ',')) {
            options.XLOG = options.XLOG || o == "XLOG";
            options.YLOG = options.YLOG || o == "YLOG";
            options.MARK = options.MARK || o == "MARK";
            options.GRID = options.GRID || o == "GRID";
            options.UNISCALE = options.UNISCALE || o == "UNISCALE";
        }
        inside.erase(colon);
    }
    std::vector<std::string> names;
    if (xy) {
        // XYPLOT lists expression numbers, so "XYPLOT(1,2)" gives PE1 as x and PE2 as y.
        for (const std::string& n : split(inside, ',')) names.push_back("PE" + n);
    } else {
        const size_t semi = inside.find(';');
        // Without ';' the x item is TIME and the whole text is the y list.
        names.push_back(semi == std::string::npos ? "TIME" : inside.substr(0, semi));
        for (const std::string& n : split(semi == std::string::npos ? inside : inside.substr(semi + 1), ','))
            names.push_back(n);
    }
    // The x item is copied unchecked; only y items are looked up.
    items[0] = names[0];
    size_t k = 1;
    for (size_t i = 1; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        if (!known_item(names[i])) {
            changed = true;
            continue;
        }
        // Only slots 1 to 8 exist; known items past the eighth are dropped without setting
        // changed.
        if (k <= 8) items[k++] = names[i];
    }
}

// Writes "PLOT (x;   y1,   y2:   opts) ! title" and stops at the first empty y slot; with no y
// item it returns an empty string.
std::string RecordingServices::XY_LIST2PLOT(PlotItems& items, const PlotOptions& options, const std::string& title) {
    std::string text = "PLOT (" + items[0];
    std::string separator = ";   ";
    bool any = false;
    for (size_t i = 1; i <= 8 && !items[i].empty(); ++i) {
        text += separator + items[i];
        separator = ",   ";
        any = true;
    }
    if (!any) return {};
    separator = ":   ";
    // Options come out in this fixed order, whatever their order in the command.
    const std::pair<bool, const char*> flags[] = {{options.XLOG, "XLOG"}, {options.YLOG, "YLOG"},
                                                  {options.MARK, "MARK"}, {options.GRID, "GRID"},
                                                  {options.UNISCALE, "UNISCALE"}};
    for (const auto& [on, word] : flags) {
        if (!on) continue;
        text += separator + word;
        separator = ",   ";
    }
    return text + (title.empty() ? ")" : ") ! " + title);
}

}  // namespace velkaspor::testing
