// The one instance of each state area of the case model.
#include "casemodel/case_file.h"

#include <functional>
#include <optional>
#include <string_view>

#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_services.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {

CaseFlags CASE_FLAGS;
CaseFile CASE_FILE;
PageFlags PAGE_FLAGS;
SlotLists SLOT_LISTS;
UiCaseArrays UI_CASE_ARRAYS;

namespace {
SilentCaseModelServices silent_services;
// Starts on the silent services, so the model can call case_model_services() before any program
// installs its own.
CaseModelServices* installed_services = &silent_services;
}  // namespace

// The base aside() gives the silent services whatever is installed; a subclass may return its own.
CaseModelServices& CaseModelServices::aside() { return silent_services; }

void set_case_model_services(CaseModelServices* services) {
    installed_services = services ? services : &silent_services;
}

CaseModelServices& case_model_services() { return *installed_services; }

SplitPath split_path(const std::string& path) {
    SplitPath parts;
    const size_t slash = path.find_last_of("/\\");
    const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    parts.DIRECTORY = path.substr(0, name_start);
    const std::string file = path.substr(name_start);
    const size_t dot = file.rfind('.');
    // A name with no dot, or only a leading one (".vkc"), has no extension; for "x.tar.gz" NAME is
    // "x.tar" and EXTENSION ".gz".
    if (dot == std::string::npos || dot == 0) {
        parts.NAME = file;
    } else {
        parts.NAME = file.substr(0, dot);
        parts.EXTENSION = file.substr(dot);
    }
    return parts;
}

void use_case_path(const std::string& path) {
    CASE_FILE.CASE_FILE_PATH = path;
    // The path is stored as given, blanks included; only its parts come from the trimmed path.
    CASE_FILE.SPLIT_PATH = split_path(rtrim(path));
}

bool edits_only_in_run_copy() {
    const CaseFile& f = CASE_FILE;
    // The case file path is compared without trailing blanks against the recorded run copy path;
    // an empty record never matches.
    return !f.RUN_COPY_PATH.empty() && rtrim(f.CASE_FILE_PATH) == f.RUN_COPY_PATH;
}

bool case_unsaved() { return CASE_FLAGS.CASE_MODIFIED || edits_only_in_run_copy(); }

std::string users_case_file() {
    return edits_only_in_run_copy() ? CASE_FILE.RUN_COPY_OF : rtrim(CASE_FILE.CASE_FILE_PATH);
}

std::string case_file_shown_as(const std::string& shown) {
    const std::string path = rtrim(shown);
    return edits_only_in_run_copy() && path == CASE_FILE.RUN_COPY_OF ? CASE_FILE.RUN_COPY_PATH : path;
}

// A stamp records the path, the text's length and its std::hash; holds_text compares only length
// and hash.
FileStamp stamp_of_text(const std::string& path, std::string_view text) {
    return {path, text.size(), std::hash<std::string_view>{}(text)};
}

bool holds_text(const FileStamp& stamp, std::string_view text) {
    return stamp.size == text.size() && stamp.hash == std::hash<std::string_view>{}(text);
}

namespace {

// The file at PATH as it is now; an empty path when it cannot be read.
FileStamp stamp_of(const std::string& path) {
    std::string text;
    // An empty stamp stands for an empty path or a file whose read returns nonzero.
    if (path.empty() || read_regular_file(path, text) != 0) return {};
    return stamp_of_text(path, text);
}

// True when PATH is the file the case was read from or last saved to.
bool is_source(const std::string& path) {
    const FileStamp& source = LOAD_STATE.SOURCE;
    const std::string p = rtrim(path);
    // Both paths must be non-empty; same_file then compares the recorded path with the trimmed
    // one.
    return !source.path.empty() && !p.empty() && same_file(source.path, p);
}

}  // namespace

void note_case_source(const std::string& path, const std::optional<std::string>& text) {
    // No text clears the stamp, so is_source then matches no path and both change checks return
    // false.
    LOAD_STATE.SOURCE = text ? stamp_of_text(rtrim(path), *text) : FileStamp{};
}

bool changed_since_read(const std::string& path) {
    if (!is_source(path)) return false;
    const FileStamp& source = LOAD_STATE.SOURCE;
    const FileStamp now = stamp_of(source.path);
    // A file that can no longer be read is not reported as changed; gone_since_read reports that
    // case.
    return !now.path.empty() && (now.size != source.size || now.hash != source.hash);
}

bool gone_since_read(const std::string& path) {
    return is_source(path) && stamp_of(LOAD_STATE.SOURCE.path).path.empty();
}

void forget_run_copy() {
    CASE_FILE.RUN_COPY_PATH.clear();
    CASE_FILE.RUN_COPY_OF.clear();
}

std::string name_and_extension(const std::string& path) {
    const SplitPath sp = split_path(rtrim(path));
    return sp.NAME + sp.EXTENSION;
}

}  // namespace velkaspor
