// Second pass: plot commands made for a case that has plot expressions but
// none, or normalised; comparison commands matched against the data files
// and plot expressions of the case.
#include <algorithm>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/item_numbers.h"
#include "casemodel/plot_command_form.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/second_pass_steps.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

constexpr int MAX_CURVES = 8;

// Labels ("PE3") of the enabled plot expressions, in file order.
std::vector<std::string> plot_expression_labels() {
    const FArray<std::string>& lines = UI_CASE_ARRAYS.PLOTEXPR_LINES;
    std::vector<std::string> labels;
    for (int i = 1; i <= CASE_PARAMETERS.N_PLOT_EXPRESSIONS; ++i) {
        const std::string& line = lines(i);
        if (line.empty() || line[0] == '!' || item_number(line) == 0) continue;
        labels.push_back("PE" + sub(line, 3, index_of(line, ":") - 1));
    }
    return labels;
}

std::string generated_command(const std::vector<std::string>& labels, size_t first, int per_plot, int outtype) {
    std::string command = "PLOT (TIME";
    std::string separator = ";   ";
    for (size_t i = first; i < labels.size() && i < first + static_cast<size_t>(per_plot); ++i) {
        command = rtrim(command) + separator + labels[i];
        separator = ",   ";
    }
    if (outtype > 1) separator = ":   ";
    if (((outtype - 1) & 2) != 0) {
        command = rtrim(command) + separator + "XLOG";
        separator = ",   ";
    }
    if (((outtype - 1) & 1) != 0) command = rtrim(command) + separator + "YLOG";
    return cut_line(rtrim(command) + ")");
}

// PLONPA curves per plot, as many plots as needed; OUTTYPE chooses the axes.
void generate_plot_commands(const std::vector<std::string>& labels) {
    ReaderWork& W = READER_WORK;
    const int n = static_cast<int>(labels.size());
    W.PLONPA = std::min({W.PLONPA, MAX_CURVES, n});
    if (W.PLONPA > 0) {
        W.OUTTYPE = std::max(W.OUTTYPE, 1);
    } else if (W.OUTTYPE > 0) {
        W.PLONPA = MAX_CURVES;
    } else {
        return;
    }
    const int commands = (n + W.PLONPA - 1) / W.PLONPA;
    CASE_ARRAYS.PLOT_LINES.allocate(1, commands);
    CASE_PARAMETERS.N_PLOT_COMMANDS = commands;
    for (int p = 1; p <= commands; ++p)
        CASE_ARRAYS.PLOT_LINES(p) = generated_command(labels, static_cast<size_t>((p - 1) * W.PLONPA), W.PLONPA,
                                                      W.OUTTYPE);
    CASE_FLAGS.CASE_MODIFIED = true;
}

// An x item the splitter could not place is replaced by the first y item
// (a data-file item then names its first column); repeated items go.
void settle_items(PlotItems& items) {
    const std::string x = trim(items[0]);
    if (x.empty() || x == "????") {
        std::string copy = items[1];
        if (CEQUAL(copy, "DF")) {
            const size_t paren = copy.find('(');
            copy = (paren == std::string::npos ? rtrim(copy) : copy.substr(0, paren)) + "(1)";
        }
        items[0] = copy;
    }
    for (int i = 1; i <= MAX_CURVES; ++i) {
        for (int j = 0; j < i; ++j) {
            if (rtrim(items[static_cast<size_t>(j)]) != rtrim(items[static_cast<size_t>(i)])) continue;
            for (int k = i; k < MAX_CURVES; ++k) items[static_cast<size_t>(k)] = items[static_cast<size_t>(k + 1)];
            items[MAX_CURVES].clear();
            if (!is_blank(items[static_cast<size_t>(i)])) j = -1;  // the item moved up is checked again
        }
    }
}

int named_items(const PlotItems& items) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& i) { return !is_blank(i); }));
}

void normalise_plot_command(std::string& command) {
    CaseModelServices& S = case_model_services();
    const std::string written = rtrim(command);
    PlotItems items{};
    PlotOptions options;
    std::string title;
    bool changed = false;
    S.PLOT2XY_LIST(command, items, options, title, changed);
    if (changed) {
        settle_items(items);
    } else if (!CEQUAL(command, "XY")) {
        return;
    }
    const int named = named_items(items);
    command = cut_line(S.XY_LIST2PLOT(items, options, title));
    CASE_FLAGS.CASE_MODIFIED = true;
    if (is_blank(command)) note_dropped("the plot command " + written, written);
    else if (changed || named_items(items) < named)
        note_dropped("what the plot command " + written + " cannot draw", written);
}

// Blank commands go; the others are kept in their written form.
void pack_plot_commands() {
    FArray<std::string>& lines = CASE_ARRAYS.PLOT_LINES;
    std::vector<std::string> kept;
    for (int p = 1; p <= CASE_PARAMETERS.N_PLOT_COMMANDS; ++p)
        if (!is_blank(lines(p))) kept.push_back(compact_plot_command(lines(p)));
    lines.allocate(1, static_cast<int>(kept.size()));
    for (size_t p = 0; p < kept.size(); ++p) lines(static_cast<int>(p) + 1) = kept[p];
    CASE_PARAMETERS.N_PLOT_COMMANDS = static_cast<int>(kept.size());
}

// The normal form of one comparison command, or blank when it is bad.
std::string checked_comparison(const std::string& line) {
    std::string copy = line;
    const int p1 = index_of(copy, "("), p2 = index_of(copy, ","), p3 = index_of(copy, ")");
    if (p3 > 0) {
        std::string head = copy.substr(0, static_cast<size_t>(p3));
        CAPS(head);
        copy.replace(0, head.size(), head);
    }
    const bool valid = p1 > 3 && p2 > p1 + 3 && p3 > p2 + 3 && sub(copy, 1, p1 - 1) == "SSD";
    // Items are compared without the blanks a hand-written command may hold.
    const std::string df = valid ? trim(sub(copy, p1 + 1, p2 - 1)) : std::string();
    const std::string pe = valid ? trim(sub(copy, p2 + 1, p3 - 1)) : std::string();
    const SlotLists& S = SLOT_LISTS;
    if (valid && names_item(S.DF_LABELS, S.DF_LIST_CAPACITY, df) && names_item(S.PE_LIST, S.PE_LIST_CAPACITY, pe)) {
        // The comment after the command is kept whole: a load and a save
        // give it back as the user wrote it (within the line a case holds).
        const std::string rest = left_adjusted(sub_from(copy, p3 + 1));
        return cut_line("SSD(" + df + "," + pe + (rest.empty() ? ")" : ") " + rest));
    }
    case_model_services().WARN("Bad SSD command: " + rtrim(copy));
    ++LOAD_STATE.COMPARISONS_DROPPED;
    note_dropped("the comparison " + rtrim(line), line);
    CASE_FLAGS.CASE_MODIFIED = true;
    return {};
}

}  // namespace

void prepare_plot_commands() {
    CaseParameters& P = CASE_PARAMETERS;
    if (P.N_PLOT_COMMANDS == 0) {
        const std::vector<std::string> labels = plot_expression_labels();
        if (!labels.empty()) generate_plot_commands(labels);
    } else {
        if (READER_WORK.OUTTYPE != 0) CASE_FLAGS.CASE_MODIFIED = true;
        for (int p = 1; p <= P.N_PLOT_COMMANDS; ++p) normalise_plot_command(CASE_ARRAYS.PLOT_LINES(p));
    }
    pack_plot_commands();
}

void check_comparison_commands() {
    FArray<std::string>& lines = CASE_ARRAYS.SSD_LINES;
    std::vector<std::string> kept;
    for (int i = 1; i <= CASE_PARAMETERS.N_SSD_COMMANDS; ++i) {
        const std::string checked = checked_comparison(lines(i));
        if (!checked.empty()) kept.push_back(checked);
    }
    lines.allocate(1, static_cast<int>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i) lines(static_cast<int>(i) + 1) = kept[i];
    CASE_PARAMETERS.N_SSD_COMMANDS = static_cast<int>(kept.size());
}

}  // namespace velkaspor
