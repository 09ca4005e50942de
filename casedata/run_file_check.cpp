// The check, before a run writes anything, that none of the files it writes
// replaces a file it reads or writes, or a file that is not a regular file.
// The names are taken from the case's lines directly: a fault that the
// reader finds later must not write its report over a data file either.
#include <string>
#include <vector>

#include "casedata/block_frame.h"
#include "casedata/case_parameters.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

// The files a case names, as the reader will take them.
struct NamedFiles {
    std::string save_line;  // the SAVE line as written; empty without one
    std::string save_file;
    bool solver_messages = false;
    bool plot_table = false;
    std::vector<std::string> data_files;
};

// A line that names a file and is longer than the reader takes would name
// another file: refused, with its length.
bool line_cut(const std::string& raw) {
    const int length = RUN_FILES.input.record_length();
    if (length <= LINE_LENGTH) return false;
    set_error("FILE NAME ON A LINE OF " + std::to_string(length) + " CHARACTERS (AT MOST " +
                  std::to_string(LINE_LENGTH) + " ARE READ):",
              raw);
    return true;
}

// The block a header line opens, among the two that name files; the first
// of each name counts, as for the readers.
enum class Block { OTHER, OUTPUT_CONTROL, GRAPHICS };

// The lines of the output control and graphics blocks that name files, in
// one pass over the case: only header lines and the lines of those two
// blocks are taken apart, so that a long case costs little.
bool scan_case(NamedFiles& f) {
    InputChannel& in = RUN_FILES.input;
    in.rewind();
    Block block = Block::OTHER;
    bool output_seen = false, graphics_seen = false;
    std::string raw, name;
    while (in.read_line(raw)) {
        const size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        if (raw[first] == '$') {
            const std::string header = COMPRESS(raw);
            if (CEQUAL(header, "$ENDDATA")) break;
            block = Block::OTHER;
            if (!output_seen && CEQUAL(header, "$OUTPUTC")) {
                block = Block::OUTPUT_CONTROL;
                output_seen = true;
            } else if (!graphics_seen && CEQUAL(header, "$GRAPHIC")) {
                block = Block::GRAPHICS;
                graphics_seen = true;
            }
            continue;
        }
        if (block == Block::OTHER) continue;
        const std::string line = command_line(raw);
        // A flag given a value ("SAVE=1") names no file: the reader refuses it.
        if (block == Block::OUTPUT_CONTROL && CEQUAL(line, "MATHINFO") && !flag_with_value(line, "MATHINFO")) {
            f.solver_messages = true;
        } else if (block == Block::OUTPUT_CONTROL && CEQUAL(line, "SAVE") && !flag_with_value(line, "SAVE") &&
                   f.save_line.empty()) {
            if (line_cut(raw)) return false;
            f.save_line = rtrim(raw);
            f.save_file = case_save_file(after_keyword(raw, 4), RUN_STRINGS.RUN_CASE_NAME);
        } else if (block == Block::GRAPHICS && CEQUAL(line, "PE")) {
            f.plot_table = true;
        } else if (block == Block::GRAPHICS && CEQUAL(line, "DF")) {
            if (line_cut(raw)) return false;
            // A line the reader refuses is reported by the reader.
            if (quoted_file_name(raw, name))
                f.data_files.push_back(case_relative_path(name, RUN_STRINGS.RUN_CASE_NAME));
        }
    }
    return true;
}

bool is_input(const RunFile& f) { return f.role == CASE_FILE_ROLE || f.role == DATA_FILE_ROLE; }

// The save file's clash, as the SAVE line stands in the case, with the caret
// under the name.
void save_clash(const std::string& save_line, const RunFile& other) {
    const std::string after = after_keyword(save_line, 4);
    const size_t blanks = after.find_first_not_of(" \t");
    const size_t name_index = save_line.size() - after.size() + (blanks == std::string::npos ? after.size() : blanks);
    set_error("SAVE FILE WOULD OVERWRITE " + other.role + ":", save_line, static_cast<int>(name_index) + 2);
}

}  // namespace

namespace {

// The files the run reads, which its outputs never write, whatever their
// names come to stand for during the run.
void guard_inputs(const std::vector<std::string>& paths) {
    ReadFiles& inputs = RUN_FILES.inputs;
    inputs.clear();
    for (const std::string& path : paths)
        if (ReadFile file; read_file_identity(path, file)) inputs.push_back(std::move(file));
}

}  // namespace

void check_run_files() {
    const std::string& case_path = RUN_STRINGS.RUN_CASE_NAME;
    guard_inputs({case_path, RUN_STRINGS.RUN_COPY_OF});
    NamedFiles named;
    const bool scanned = scan_case(named);
    RUN_FILES.input.rewind();
    if (!scanned) return;
    std::vector<std::string> read = named.data_files;
    read.insert(read.begin(), {case_path, RUN_STRINGS.RUN_COPY_OF});
    guard_inputs(read);
    RunFileSet files;
    if (!named.save_line.empty()) files.add_output(named.save_file, SAVE_FILE_ROLE);
    files.add_output(report_path_for(case_path), REPORT_ROLE);
    if (named.plot_table) files.add_output(plot_table_path_for(case_path), PLOT_TABLE_ROLE);
    if (named.solver_messages) files.add_output(solver_message_path_for(case_path), SOLVER_MESSAGES_ROLE);
    files.add_input(case_path, CASE_FILE_ROLE);
    if (!RUN_STRINGS.RUN_COPY_OF.empty()) files.add_input(RUN_STRINGS.RUN_COPY_OF, CASE_FILE_ROLE);
    for (const std::string& path : named.data_files) files.add_input(path, DATA_FILE_ROLE);

    if (const std::optional<RunFile> odd = files.first_irregular())
        return set_error(odd->role + " IS NOT A REGULAR FILE:", odd->path);
    const std::optional<RunFileSet::Clash> clash = files.first_clash();
    if (!clash) return;
    if (clash->written.role == SAVE_FILE_ROLE) return save_clash(named.save_line, clash->other);
    set_error(clash->written.role + " WOULD OVERWRITE " + clash->other.role + ":&WRITTEN: " + clash->written.path,
              (is_input(clash->other) ? "READ:    " : "WRITTEN: ") + clash->other.path);
    // A report written now would replace that file: nothing is written.
    if (clash->written.role == REPORT_ROLE) RUN_FILES.report.drop_prepared();
}

}  // namespace velkaspor
