#include "casedata/run_paths.h"

#include <filesystem>
#include <system_error>

#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"

namespace velkaspor {
namespace {

namespace fs = std::filesystem;

// Output files are written under this suffix and renamed into place.
constexpr const char* TEMPORARY_SUFFIX = ".part";

std::string base_path(const std::string& case_path) {
    const int dot = extension_dot(case_path);
    return dot < 0 ? case_path : case_path.substr(0, static_cast<size_t>(dot));
}

// The path with its folders resolved as far as they exist, so that two
// spellings of one file compare equal.
fs::path resolved(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    const fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

struct RunFile {
    std::string path;
    const char* role;
};

}  // namespace

std::string report_path_for(const std::string& case_path) { return base_path(case_path) + ".res"; }

std::string save_path_for(const std::string& case_path) { return base_path(case_path) + ".sav"; }

std::string case_save_file(const std::string& save_name, const std::string& case_path) {
    const std::string name = HEAD(COMPRESS(save_name), 0, "!");
    return name.empty() ? save_path_for(case_path) : name;
}

bool same_file(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;  // also another link to the same file
    return resolved(a) == resolved(b);
}

std::string plot_table_path_for(const std::string& case_path) { return base_path(case_path) + ".tbl"; }

std::string save_file_clash(const std::string& save_name, const std::string& case_path,
                            const std::vector<std::string>& data_files, bool solver_messages) {
    std::vector<RunFile> files = {{case_path, "THE CASE FILE"}};
    for (const std::string& name : data_files) files.push_back({case_relative_path(name, case_path), "A DATA FILE"});
    const std::vector<RunFile> outputs = {{report_path_for(case_path), "THE REPORT"},
                                          {plot_table_path_for(case_path), "THE PLOT TABLE"},
                                          {solver_messages ? SOLVER_MESSAGE_FILE : "", "THE SOLVER MESSAGE FILE"}};
    for (const RunFile& out : outputs) {
        if (out.path.empty()) continue;
        files.push_back(out);
        files.push_back({out.path + TEMPORARY_SUFFIX, out.role});
    }
    for (const std::string& written : {save_name, save_name + TEMPORARY_SUFFIX})
        for (const RunFile& f : files)
            if (same_file(written, f.path)) return f.role;
    return {};
}

}  // namespace velkaspor
