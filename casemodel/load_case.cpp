#include "casemodel/load_case.h"

#include <filesystem>
#include <system_error>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/tables.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/case_reader.h"
#include "casemodel/default_values.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_work.h"

namespace velkaspor {
namespace {

constexpr int COPY_LINE_WIDTH = 200;

// Opens the case file on the input channel, as TEXT; false when it cannot
// be found or read. The file is read once: the record of the file as
// loaded is of the very text the reader reads.
bool open_case_file(const std::string& path, std::string& text) {
    text.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    CASE_FILE.CASE_FILE_DATE = case_file_date(path);
    if (read_regular_file(path, text) != 0) {
        text.clear();
        note_case_source(path, std::nullopt);
        return false;
    }
    note_case_source(path, text);
    RUN_FILES.input.open_text(text);
    return true;
}

// Relative data-file names of a case are meant from its folder.
void enter_case_folder(const std::string& path) {
    CASE_FILE.SPLIT_PATH = split_path(path);
    const std::string& folder = CASE_FILE.SPLIT_PATH.DIRECTORY;
    std::error_code ec;
    if (!folder.empty()) std::filesystem::current_path(CASE_FILE.SPLIT_PATH.DRIVE + folder, ec);
}

// Shows the case that failed to load, each line cut to 200 characters.
void show_erroneous_copy() {
    CaseModelServices& S = case_model_services();
    // An error of the whole file ("END OF FILE ...") names no line.
    const std::string line = rtrim(RUN_STRINGS.RUN_ERROR_LINE);
    S.WARN("Error in input: " + rtrim(RUN_STRINGS.RUN_ERROR_TEXT) + "\r" + (line.empty() ? "" : line + "\r") +
           "Check the whole case");
    std::error_code ec;
    const std::string copy = (std::filesystem::current_path(ec) / ERRONEOUS_CASE_COPY).string();
    OutputChannel out;
    if (out.open(copy) == 0) {
        RUN_FILES.input.rewind();
        std::string line;
        while (RUN_FILES.input.read_line(line)) out.record(cut_line(line, COPY_LINE_WIDTH));
        out.close();
    }
    S.SHOW_RESULT(copy, "Erroneous Casefile:", false, true);
}

bool judge_load(bool interactive) {
    const LoadState& L = LOAD_STATE;
    if (error_pending() && interactive && !L.INPUT_ERRORS_SHOWN) {
        show_erroneous_copy();
        return false;
    }
    if (error_pending() || L.INPUT_ERRORS_SHOWN) {
        case_model_services().show_log_file();
        return false;
    }
    case_model_services().SORT_PROJ(false);
    CASE_FLAGS.CASE_PRESENT = true;
    case_model_services().uncheck_markers_and_grid();
    return true;
}

bool read_case(bool interactive) {
    CLEANUP_CASE_MODEL();
    INITGLOB();
    DEFAULT_VALUES();
    clear_error();
    LOAD_STATE.READ_ERRORS = 0;
    CHEM_INPUT(interactive);
    if (!error_pending()) {
        // The tables are checked; the temperature of the case stays as given.
        const double temp = CASE_PARAMETERS.TEMP;
        TABTTEMP();
        CASE_PARAMETERS.TEMP = temp;
    }
    const bool result = judge_load(interactive);
    RUN_FILES.input.close();
    return result;
}

// A refused case leaves nothing of itself: the case model holds the empty
// case, as the box says, and pages the reader filled show it. Only a case
// whose useable data were kept after the error summary stays.
void leave_refused_case(bool pages_filled) {
    if (LOAD_STATE.INPUT_ERRORS_SHOWN) return;
    forget_case_model();
    // The reader's corrections were of the refused file: the empty case
    // holds no change, and a save of it drops nothing of that file.
    CASE_FLAGS.CASE_MODIFIED = CASE_FLAGS.REACTIONS_EDITED = false;
    LOAD_STATE.DROPPED.clear();
    if (pages_filled) case_model_services().SHOW_PARAMETERS();
}

}  // namespace

bool LOADCASE(bool interactive, std::string* text_read) {
    CaseFlags& F = CASE_FLAGS;
    CaseModelServices& S = case_model_services();
    F.CASE_LOADING = true;
    // A load that fails before the reader runs must not carry the previous
    // load's summary flag, which would hide its own error message.
    LOAD_STATE.INPUT_ERRORS_SHOWN = false;
    LOAD_STATE.COMPARISONS_DROPPED = 0;
    // A load of the user's own file names anew what it leaves out. The run
    // copy of a changed case was written without it, while the user's file
    // still holds it: what the copy's loads leave out comes in addition.
    if (!edits_only_in_run_copy()) LOAD_STATE.DROPPED.clear();
    DEFAULT_VALUES();
    S.reset_table_view();
    if (F.CASE_PRESENT) CLEANUP_CASE_MODEL();
    S.STARTRUN();
    F.CASE_PRESENT = F.CASE_MODIFIED = F.REACTIONS_EDITED = false;
    const std::string path = rtrim(CASE_FILE.CASE_FILE_PATH);
    RUN_STRINGS.RUN_CASE_NAME = cut(path);
    bool result = false;
    std::string text;
    const bool opened = open_case_file(path, text);
    if (text_read) *text_read = std::move(text);
    if (opened) {
        enter_case_folder(path);
        result = read_case(interactive);
    } else {
        S.show_main_window();
        S.WARN("Error opening input file :" + path);
    }
    if (!result) leave_refused_case(opened);
    PAGE_FLAGS.SELECTED_TABLE = 0;
    S.RESTORE_CURSOR();
    F.CASE_LOADING = false;
    return result;
}

}  // namespace velkaspor
