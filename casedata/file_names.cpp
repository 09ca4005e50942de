#include "casedata/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>

#include "casedata/fixed_text.h"

namespace velkaspor {

bool file_exists(const std::string& path) {
    const std::string name = rtrim(path);
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

std::string path_length_refusal(const std::string& path) {
    // PATH_MAX counts the closing NUL.
    constexpr size_t LONGEST_PATH = PATH_MAX - 1;
    if (path.size() > LONGEST_PATH)
        return "The path of " + std::to_string(path.size()) + " characters is longer than the system takes (" +
               std::to_string(LONGEST_PATH) + ")";
    for (size_t start = 0; start < path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end - start > NAME_MAX)
            return "A name of " + std::to_string(end - start) + " characters in the path is longer than the system takes (" +
                   std::to_string(NAME_MAX) + ")";
        start = end + 1;
    }
    return {};
}

int write_target(const std::string& path, std::string& target) {
    // As many links as the system itself follows before it gives up.
    constexpr int MAX_LINKS = 40;
    target = path;
    for (int followed = 0; followed <= MAX_LINKS; ++followed) {
        struct stat st {};
        // Nothing there (or nothing that can be looked at): the file is
        // created at this name, and the open tells what stops it.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        char to[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), to, sizeof to);
        if (n < 0) return errno != 0 ? errno : EIO;
        if (n == 0) return ENOENT;
        if (static_cast<size_t>(n) >= sizeof to) return ENAMETOOLONG;
        const std::filesystem::path next(std::string(to, static_cast<size_t>(n)));
        // Joined, not normalised: a ".." in the link is resolved by the
        // system from the link's real folder, as the link itself would be.
        target = next.is_absolute() ? next.string() : (std::filesystem::path(target).parent_path() / next).string();
    }
    return ELOOP;
}

std::string write_target(const std::string& path) {
    std::string target;
    return write_target(path, target) == 0 ? target : path;
}

std::string native_file_name(std::string_view name) {
    std::string native(name);
    if (!native.empty() && native[0] != '/') std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

namespace {

// PATH without its "." parts and doubled separators. A ".." stays: after a
// link to a folder it leads to the parent of the folder linked to, which
// dropping it together with the name before it would not.
std::filesystem::path without_dot_parts(const std::filesystem::path& path) {
    std::filesystem::path kept;
    for (const std::filesystem::path& part : path)
        if (part != "." && !part.empty()) kept /= part;
    return kept.empty() ? std::filesystem::path(".") : kept;
}

}  // namespace

std::string case_relative_path(const std::string& name, const std::string& case_path) {
    const std::string given = native_file_name(trim(name));
    if (given.empty() || std::filesystem::path(given).is_absolute()) return given;
    const std::filesystem::path folder = std::filesystem::path(rtrim(case_path)).parent_path();
    return without_dot_parts(folder / given).string();
}

std::string name_beside_case(const std::string& file, const std::string& case_path) {
    const std::string given = native_file_name(rtrim(file));
    if (given.empty()) return file;
    const std::filesystem::path f(given);
    if (f.parent_path() != std::filesystem::path(rtrim(case_path)).parent_path()) return file;
    return "./" + f.filename().string();
}

}  // namespace velkaspor
