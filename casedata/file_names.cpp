#include "casedata/file_names.h"

#include <filesystem>

#include "casedata/fixed_text.h"

namespace velkaspor {

bool file_exists(const std::string& path) {
    const std::string name = rtrim(path);
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

std::string case_relative_path(const std::string& name, const std::string& case_path) {
    const std::string given = trim(name);
    if (given.empty() || std::filesystem::path(given).is_absolute()) return given;
    const std::filesystem::path folder = std::filesystem::path(rtrim(case_path)).parent_path();
    return (folder / given).lexically_normal().string();
}

std::string name_beside_case(const std::string& file, const std::string& case_path) {
    const std::string given = rtrim(file);
    if (given.empty()) return file;
    const std::filesystem::path f(given);
    if (f.parent_path() != std::filesystem::path(rtrim(case_path)).parent_path()) return file;
    return "./" + f.filename().string();
}

}  // namespace velkaspor
