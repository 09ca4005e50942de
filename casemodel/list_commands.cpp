#include "casemodel/list_commands.h"

#include <array>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_model_services.h"
#include "casemodel/data_groups.h"
#include "casemodel/line_comments.h"
#include "casemodel/reader_work.h"

namespace velkaspor {
namespace {

struct ListCommand {
    std::string_view word;
    int block;  // where a run reads it
    std::string_view empty_form;
    int& count;
    FArray<std::string>& list;
    std::string& text;
};

std::array<ListCommand, 4> list_commands() {
    CaseParameters& P = CASE_PARAMETERS;
    CaseArrays& A = CASE_ARRAYS;
    ReaderWork& W = READER_WORK;
    return {{
        {"MAXCON(", GROUP_MISCELLANEOUS, "MAXCON()", P.N_MAXCON, A.MAXCON_LINES, W.MAXCON_COMMAND},
        {"PRINTONLY(", GROUP_OUTPUT, "PRINTONLY()", P.N_PRINTONLY, A.PRINTONLY_LINES, W.PRINTONLY_COMMAND},
        {"PRINTONLY_RP(", GROUP_OUTPUT, "PRINTONLY_RP()", P.N_PRINTONLY_RP, A.PRINTONLY_RP_LINES,
         W.PRINTONLY_RP_COMMAND},
        {"DERIVATIVE(", GROUP_OUTPUT, "DERIVATIVE()", P.N_DERIVATIVE, A.DERIV_LINES, W.DERIVATIVE_COMMAND},
    }};
}

void refuse_duplicate(std::string_view cmd) {
    set_error("Duplicate command: " + rtrim(cmd) + "...");
}

// The command without its trailing "!" comment.
std::string without_comment(const std::string& line) { return rtrim(HEAD(line, 0, "!")); }

// Number of names in a list line: one more than its commas (those of a
// trailing comment do not count), none for the empty form.
int item_count(const std::string& line, std::string_view empty_form) {
    if (CEQUAL(line, empty_form)) return 0;
    return NCHAR(without_comment(line), ',') + 1;
}

// The names between "(" and the last ")" as written, split at the commas:
// what is kept of a list SPECLIST refuses.
std::vector<std::string> split_at_commas(const std::string& list) {
    const size_t open = list.find('(');
    std::string inside = open == std::string::npos ? list : list.substr(open + 1);
    const size_t close = inside.rfind(')');
    if (close != std::string::npos) inside.erase(close);
    std::vector<std::string> items;
    if (is_blank(inside)) return items;
    size_t start = 0;
    for (;;) {
        const size_t comma = inside.find(',', start);
        items.push_back(trim(inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

}  // namespace

namespace {

// The radiation type of a dose rate command "DOSERATEA(" to "DOSERATEN(",
// as its index in "ABGN"; npos for any other word.
size_t dose_rate_type(std::string_view cmd) {
    static constexpr std::string_view TYPES = "ABGN";
    if (cmd.size() != 10 || cmd.substr(0, 8) != "DOSERATE" || cmd[9] != '(') return std::string_view::npos;
    return TYPES.find(cmd[8]);
}

}  // namespace

int list_command_block(std::string_view cmd) {
    for (const ListCommand& c : list_commands())
        if (cmd == c.word) return c.block;
    return dose_rate_type(cmd) != std::string_view::npos ? GROUP_ISOTOPES : GROUP_NONE;
}

void PARSE_SET(std::string_view cmd, const std::string& line) {
    const std::string text = cut_line(line);
    for (const ListCommand& c : list_commands()) {
        if (cmd != c.word) continue;
        if (!is_blank(c.text)) return refuse_duplicate(cmd);
        c.count = item_count(text, c.empty_form);
        c.list.allocate(1, c.count);
        c.text = text;
        keep_line_comment(std::string(cmd), text);
        return;
    }
    if (const size_t type = dose_rate_type(cmd); type != std::string_view::npos) {
        std::string& stored = READER_WORK.DOSERATE_COMMANDS[type];
        if (!is_blank(stored)) return refuse_duplicate(cmd);
        stored = text;
        keep_line_comment(std::string(cmd), text);
        return;
    }
    case_model_services().WARN("Parse_Set: " + rtrim(cmd) + "... not yet implemented");
}

std::vector<std::string> list_command_items(const std::string& command) {
    const std::string list = without_comment(command);
    std::vector<std::string> items;
    std::vector<int> columns;
    // A fault of an earlier step stays unless this list has one of its own.
    const std::string earlier_text = RUN_STRINGS.RUN_ERROR_TEXT;
    const std::string earlier_line = RUN_STRINGS.RUN_ERROR_LINE;
    const int earlier_column = CASE_PARAMETERS.RUN_ERROR_COLUMN;
    clear_error();
    SPECLIST(list, items, columns);
    if (!error_pending()) {
        if (!earlier_text.empty()) set_error(earlier_text, earlier_line, earlier_column);
        for (std::string& item : items) item = trim(item);
        return items;
    }
    return split_at_commas(list);
}

}  // namespace velkaspor
