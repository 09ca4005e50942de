// Second pass: the lists addressed by item number, built from the reaction,
// plot-expression and data-file lines.
#include <filesystem>
#include <string>
#include <system_error>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/item_numbers.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_work.h"
#include "casemodel/second_pass_steps.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

constexpr int HEADER_WIDTH = 200;

// The highest item number of the lines 1 to N (0 when none has one).
int highest_number(const FArray<std::string>& lines, int n) {
    int highest = 0;
    for (int i = 1; i <= n; ++i) highest = std::max(highest, item_number(lines(i)));
    return highest;
}

// Slot m of a reaction or plot-expression list: the key in the list's
// letter case, the rest of the line as read; "!" first for a disabled item.
std::string slot_text(const std::string& line, std::string_view key) {
    if (!line.empty() && line[0] == '!') return "!" + std::string(key) + sub_from(line, 4);
    return std::string(key) + sub_from(line, 3);
}

// Fills LIST (1 to CAPACITY) with the numbered lines; a line without a
// usable number or with a number taken already is reported.
void build_numbered_list(const FArray<std::string>& lines, int n, std::string_view key, FArray<std::string>& list,
                         int& capacity) {
    capacity = highest_number(lines, n);
    list.allocate(1, capacity);
    for (int i = 1; i <= n; ++i) {
        const std::string& line = lines(i);
        const int m = item_number(line);
        if (m == 0) {
            report_bad_item_number(line);
            continue;
        }
        if (!list(m).empty()) report_repeated_item_number(line);
        list(m) = slot_text(line, key);
    }
}

// The path and comment of a data-file line ("DF2: "a b.csv" ! series A").
void split_data_file(const std::string& label, std::string& file, std::string& comment) {
    file = left_adjusted(sub_from(label, index_of(label, ":") + 1));
    comment.clear();
    if (!file.empty() && file[0] == '"') {
        // The closing quote stands at q + 1; a comment is looked for after it.
        const int q = index_of(std::string_view(file).substr(1), "\"");
        const int after = index_of(std::string_view(file).substr(static_cast<size_t>(q + 1)), "!");
        const int bang = after > 0 ? q + 1 + after : 0;
        if (bang > 0) comment = left_adjusted(sub_from(file, bang + 1));
        // A run takes the name without the blanks and tabs around it.
        if (q > 0) file = trim_gaps(sub(file, 2, q));
        else file = bang > 0 ? sub(file, 1, bang - 1) : std::string();
        return;
    }
    const int r = index_of(file, "!");
    if (r > 0) {
        comment = left_adjusted(sub_from(file, r + 1));
        file = sub(file, 1, r - 1);
    }
    // The writer always quotes the path: the line will change.
    CASE_FLAGS.CASE_MODIFIED = true;
}

void analyse_data_file(int n) {
    SlotLists& S = SLOT_LISTS;
    std::string file = S.DF_FILES(n);
    std::string header;
    int ncols = 0, nrows = 0;
    const bool opened = case_model_services().ANALYZE_DF(file, header, ncols, nrows, true);
    if (opened && nrows > 0) {
        S.DF_LABELS(n) = "DF" + trim(edit::I(n, 6)) + ":" + rtrim(file);
        S.DF_FILES(n) = rtrim(file);
        S.DF_HEADERS(n) = cut(header, HEADER_WIDTH);
        S.DF_NROWS(n) = nrows;
        S.DF_NCOLS(n) = ncols;
        return;
    }
    if (opened)
        case_model_services().WARN("The datafile " + rtrim(S.DF_LABELS(n)) +
                                   "\rcontains no useful data - it is excluded");
    std::error_code ec;
    const bool there = std::filesystem::exists(case_relative_path(file, CASE_FILE.CASE_FILE_PATH), ec);
    // The label still holds the line as read.
    note_dropped("the data file line DF" + trim(edit::I(n, 6)) + " (" + rtrim(file) +
                     (opened ? " holds no data" : there ? " cannot be read" : " not found") + ")",
                 S.DF_LABELS(n));
    S.DF_LABELS(n).clear();
    CASE_FLAGS.CASE_MODIFIED = true;
}

void allocate_data_file_lists(int capacity) {
    SlotLists& S = SLOT_LISTS;
    S.DF_LIST_CAPACITY = capacity;
    S.DF_LABELS.allocate(1, capacity);
    S.DF_FILES.allocate(1, capacity);
    S.DF_COMMENTS.allocate(1, capacity);
    S.DF_HEADERS.allocate(1, capacity);
    S.DF_NROWS.allocate(1, capacity, 0);
    S.DF_NCOLS.allocate(1, capacity, 0);
}

}  // namespace

void build_reaction_list() {
    SlotLists& S = SLOT_LISTS;
    build_numbered_list(CASE_ARRAYS.REACTION_LINES, CASE_PARAMETERS.N_REACTIONS, "Re", S.RE_LIST,
                        S.RE_LIST_CAPACITY);
}

void build_plot_expression_list() {
    SlotLists& S = SLOT_LISTS;
    build_numbered_list(UI_CASE_ARRAYS.PLOTEXPR_LINES, CASE_PARAMETERS.N_PLOT_EXPRESSIONS, "PE", S.PE_LIST,
                        S.PE_LIST_CAPACITY);
}

void build_data_file_lists() {
    const FArray<std::string>& lines = CASE_ARRAYS.DATAFILE_LINES;
    const int n_lines = CASE_PARAMETERS.N_DATAFILES;
    SlotLists& S = SLOT_LISTS;
    allocate_data_file_lists(highest_number(lines, n_lines));
    for (int i = 1; i <= n_lines; ++i) {
        const std::string& line = lines(i);
        const int n = item_number(line);
        if (n == 0) {
            report_bad_item_number(line);
            continue;
        }
        if (!S.DF_LABELS(n).empty()) report_repeated_item_number(line, S.DF_LABELS(n));
        S.DF_LABELS(n) = "DF" + sub_from(line, 3);
        split_data_file(S.DF_LABELS(n), S.DF_FILES(n), S.DF_COMMENTS(n));
        analyse_data_file(n);
    }
}

}  // namespace velkaspor
