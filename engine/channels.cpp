#include "engine/channels.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"

namespace velkaspor {

namespace {

// The name of a channel in its messages.
std::string channel_word(int channel) {
    switch (channel) {
        case INPUT_UNIT: return "INPUT";
        case EXPERIMENTAL_UNIT: return "EXPERIMENTAL";
        case PLOT_TABLE_UNIT: return "PLOT TABLE";
        case SAVE_UNIT: return "SAVE";
        case SOLVER_MESSAGE_UNIT: return "DLSODA MESSAGE";
        default: return "";
    }
}

OutputChannel* output_channel(int channel) {
    switch (channel) {
        case PLOT_TABLE_UNIT: return &RUN_FILES.plot_table;
        case SAVE_UNIT: return &RUN_FILES.save;
        case SOLVER_MESSAGE_UNIT: return &RUN_FILES.solver_messages;
        default: return nullptr;
    }
}

// True when PATH names something other than a folder: the user's own name
// for a case, to be run (or refused) as it stands.
bool names_a_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Why the input PATH could not be opened: its length where it is longer than
// the system takes, else the system's own words.
std::string input_refusal_cause(const std::string& path, int err) {
    if (err == ENAMETOOLONG)
        if (std::string too_long = path_length_refusal(path); !too_long.empty()) return too_long;
    return std::error_code(err, std::generic_category()).message();
}

}  // namespace

void OPENCH(int channel) {
    RunStrings& S = RUN_STRINGS;
    int err = 0;
    std::string path;  // of a named file, for the message that it is none
    switch (channel) {
        case INPUT_UNIT:
            // The file named is the file run; only a name without an
            // extension that names nothing (or a folder) is looked for with
            // the default extension.
            if (extension_dot(S.RUN_CASE_NAME) < 0 && !names_a_file(S.RUN_CASE_NAME)) S.RUN_CASE_NAME += ".dat";
            path = S.RUN_CASE_NAME;
            if (RUN_FILES.input_text) RUN_FILES.input.open_text(*RUN_FILES.input_text);
            else err = RUN_FILES.input.open(path);
            CASE_PARAMETERS.CASE_NAME_DOT = extension_dot(S.RUN_CASE_NAME);
            break;
        case EXPERIMENTAL_UNIT:
            path = case_relative_path(S.EXPERIMENTAL_FILE_NAME, S.RUN_CASE_NAME);
            err = RUN_FILES.experimental.open(path);
            break;
        case PLOT_TABLE_UNIT:
            path = plot_table_path_for(S.RUN_CASE_NAME);
            err = RUN_FILES.plot_table.open(path);
            break;
        case SAVE_UNIT:
            path = save_file_of_run();
            err = RUN_FILES.save.open(path);
            break;
        case SOLVER_MESSAGE_UNIT:
            // Beside the case, as every file of the run: the folder the
            // program happens to run in may be another, or read-only.
            if (CASE_PARAMETERS.MATHINFO) path = solver_message_path_for(S.RUN_CASE_NAME);
            err = path.empty() ? RUN_FILES.solver_messages.open_scratch() : RUN_FILES.solver_messages.open(path);
            break;
        default:
            return;
    }
    if (err == NOT_A_REGULAR_FILE) {
        set_error(channel_word(channel) + " FILE IS NOT A REGULAR FILE:", path);
    } else if (err != 0) {
        S.RUN_ERROR_TEXT = channel_word(channel) + " FILE COULD NOT BE OPENED (ERROR CODE =" + edit::I(err, 8) + ")";
        // An output names its file and why it cannot be created (a missing
        // folder, a name too long); the number alone tells the user nothing.
        if (output_channel(channel) != nullptr && !path.empty())
            S.RUN_ERROR_LINE = path + ": " + write_refusal_cause(path, err);
        // An input names the file that was looked for, and a name too long
        // its length.
        else if (!path.empty())
            S.RUN_ERROR_LINE = path + ": " + input_refusal_cause(path, err);
    }
}

void CLOSECH(int channel) {
    OutputChannel* out = output_channel(channel);
    if (out == nullptr || !out->is_open()) return;
    const std::string path = out->path();
    if (out->close()) return;
    // A file that did not reach the disk whole is no product of the run; the
    // user is told why, as for an open.
    set_error(channel_word(channel) + " FILE COULD NOT BE WRITTEN:",
              (path.empty() ? "(scratch file)" : path) + ": " + out->failure_cause());
}

}  // namespace velkaspor
