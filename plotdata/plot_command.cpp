// Splitting and writing plot commands.
#include "plotdata/plot_command.h"

#include <algorithm>
#include <array>
#include <utility>

#include "casedata/text_helpers.h"
#include "casemodel/reader_line.h"
#include "casemodel/slot_lists.h"

namespace velkaspor {
namespace {

constexpr const char* UNKNOWN = "Unknown plotparameter \"";

void upper_case_first(std::string& text, size_t n) {
    std::string head = text.substr(0, std::min(n, text.size()));
    CAPS(head);
    text.replace(0, head.size(), head);
}

std::string before_parenthesis(std::string_view name) { return rtrim(name.substr(0, name.find('('))); }

// A y name is a plot-expression label or a data-file label, the latter with
// or without a column.
bool is_known_name(std::string_view name) {
    SlotLists& S = SLOT_LISTS;
    const std::string text = trim(name);
    for (int i = 1; i <= S.PE_LIST_CAPACITY; ++i)
        if (!S.PE_LIST(i).empty()) upper_case_first(S.PE_LIST(i), 2);
    return names_item(S.PE_LIST, S.PE_LIST_CAPACITY, text) ||
           names_item(S.DF_LABELS, S.DF_LIST_CAPACITY, before_parenthesis(text));
}

// The part of COMMAND that names and options are taken from: up to the
// comment, upper-cased in place; the comment is what follows the "!".
struct CommandParts {
    int length = 0;  // of the command part without trailing blanks
    std::string comment;
};

CommandParts separate_comment(std::string& command) {
    CommandParts parts;
    upper_case_first(command, 2);
    const size_t bang = command.find('!');
    if (bang == std::string::npos) {
        CAPS(command);
        parts.length = len_trim(command);
        return parts;
    }
    // The comment is the graph's title: a command written again keeps it whole.
    parts.comment = rtrim(left_adjusted(std::string_view(command).substr(bang + 1)));
    upper_case_first(command, bang + 1);
    parts.length = len_trim(std::string_view(command).substr(0, bang));
    return parts;
}

// The items of the y list in W, which starts behind the x name: N items,
// the last one ended by the last CLOSING character.
std::vector<std::string> y_items(std::string_view w, int n, char closing) {
    std::vector<std::string> items;
    for (int i = 1; i <= n; ++i) {
        const size_t end = i < n ? w.find(',') : w.rfind(closing);
        if (end == std::string_view::npos) {
            items.emplace_back();
            continue;
        }
        items.push_back(left_adjusted(w.substr(0, end)));
        w.remove_prefix(end + 1);
    }
    return items;
}

void take_y_names(std::string& command, std::string_view w, int n, char closing, bool xy, PlotItems& names,
                  bool& dropped, const WarnSink& warn) {
    int stored = 0;
    bool warned = false;
    for (std::string item : y_items(w, n, closing)) {
        if (xy) item = "PE" + item;
        if (is_known_name(item)) {
            if (stored < MAX_PLOT_CURVES) names[static_cast<size_t>(++stored)] = cut(item, PLOT_NAME_WIDTH);
            else warn("Too many parameters in " + rtrim(command));
            continue;
        }
        const std::string name = before_parenthesis(item);
        if (is_blank(name)) continue;
        dropped = true;
        if (!warned) warn(UNKNOWN + name + "\" in " + rtrim(command) + "\rThis and other unknown will be dropped");
        warned = true;
    }
}

// OPTIONS is the text behind the ":" up to the comment.
void take_options(const std::string& command, std::string_view options_text, PlotOptions& options,
                  const WarnSink& warn) {
    const std::array<std::pair<const char*, bool*>, 5> words{{{"XLOG", &options.XLOG},
                                                               {"YLOG", &options.YLOG},
                                                               {"MARK", &options.MARK},
                                                               {"GRID", &options.GRID},
                                                               {"UNISCALE", &options.UNISCALE}}};
    const int m = static_cast<int>(std::count(options_text.begin(), options_text.end(), ',')) + 1;
    for (int i = 1; i <= m; ++i) {
        // The last field ends at the ")" closing the command (or the end).
        const size_t end = options_text.find(i < m ? ',' : ')');
        const std::string field = trim(options_text.substr(0, end));
        if (end != std::string_view::npos) options_text.remove_prefix(end + 1);
        const auto word = std::find_if(words.begin(), words.end(), [&](const auto& w) { return field == w.first; });
        if (word != words.end()) *word->second = true;
        else warn("Illegal plotparameter \"" + field + "\" in " + rtrim(command));
    }
}

}  // namespace

void PLOT2XY_LIST(std::string& command, PlotItems& names, PlotOptions& options, std::string& comment, bool& dropped,
                  const WarnSink& warn) {
    names.fill({});
    options = {};
    dropped = false;
    const CommandParts parts = separate_comment(command);
    comment = parts.comment;
    const int l = parts.length;
    // Positions are looked for before the comment only, which may hold any
    // character (1-based, 0 when absent).
    const std::string_view part = std::string_view(command).substr(0, static_cast<size_t>(l));
    const int p1 = index_of(part, "("), p2 = index_of(part, ";"), p3 = index_of(part, ":");
    const bool with_options = p3 > 0 && p3 < l;
    const int e = with_options ? p3 : l;
    const bool xy = command.compare(0, 2, "XY") == 0;
    const bool have_expressions = SLOT_LISTS.PE_LIST_CAPACITY > 0;

    int start = 0;  // the y list starts behind this position
    if (p1 > 0 && p2 > p1) {
        // Time is an x name also in a case that has only data files.
        // XYPLOT names expressions by number, also once its "," became ";".
        names[0] = cut((xy ? "PE" : "") + trim(sub(command, p1 + 1, p2 - 1)), PLOT_NAME_WIDTH);
        start = p2;
    } else if (have_expressions) {
        const int comma = xy ? index_of(part, ",") : 0;
        if (comma > p1) {
            command[static_cast<size_t>(comma - 1)] = ';';
            names[0] = cut("PE" + sub(command, p1 + 1, comma - 1), PLOT_NAME_WIDTH);
            start = comma;
        } else {
            // A lone XYPLOT(n) draws expression n against time.
            names[0] = "TIME";
            start = p1;
        }
    } else {
        dropped = true;
        start = p3;
    }

    // An x name found nowhere would be drawn as the time without a word: say
    // so, and write the command with the time.
    const std::string x = trim(names[0]);
    if (!x.empty() && x != "TIME" && !is_known_name(x)) {
        warn(UNKNOWN + before_parenthesis(x) + "\" in " + rtrim(command) + "\rTIME is used as x instead");
        names[0] = "TIME";
        dropped = true;
    }

    const std::string_view w = std::string_view(command).substr(0, static_cast<size_t>(e));
    const int n = static_cast<int>(std::count(w.begin(), w.end(), ',')) + 1;
    take_y_names(command, w.substr(std::min(static_cast<size_t>(start), w.size())), n, with_options ? ':' : ')',
                 xy, names, dropped, warn);
    if (with_options)
        take_options(command, std::string_view(command).substr(static_cast<size_t>(p3), static_cast<size_t>(l - p3)),
                     options, warn);
}

std::string XY_LIST2PLOT(PlotItems& names, const PlotOptions& options, std::string_view comment,
                         const WarnSink& warn, int width) {
    std::string text = "PLOT (" + names[0];
    std::string separator = ";   ";
    bool written = false, warned = false;
    for (size_t i = 1; i <= MAX_PLOT_CURVES && !is_blank(names[i]);) {
        if (is_known_name(names[i])) {
            text = rtrim(text) + separator + rtrim(names[i]);
            separator = ",   ";
            written = true;
            ++i;
            continue;
        }
        if (!warned)
            warn(UNKNOWN + before_parenthesis(trim(names[i])) + "\" in " + rtrim(text) +
                 "\rThis and other unknown will be removed");
        warned = true;
        std::move(names.begin() + static_cast<long>(i) + 1, names.end(), names.begin() + static_cast<long>(i));
        names[MAX_PLOT_CURVES].clear();
    }
    if (!written) return {};

    separator = ":   ";
    if (options.XLOG) {
        text = rtrim(text) + ":  XLOG";
        separator = ",   ";
    }
    const std::array<std::pair<const char*, bool>, 4> later{
        {{"YLOG", options.YLOG}, {"MARK", options.MARK}, {"GRID", options.GRID}, {"UNISCALE", options.UNISCALE}}};
    for (const auto& [word, set] : later) {
        if (!set) continue;
        text = rtrim(text) + separator + word;
        separator = ",   ";
    }
    text = rtrim(text) + (is_blank(comment) ? ")" : ") ! " + rtrim(comment));
    return cut_line(text, width);
}

}  // namespace velkaspor
