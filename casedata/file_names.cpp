#include "casedata/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>

#include "casedata/fixed_text.h"

namespace velkaspor {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int MAX_LINKS = 40;

// The name the symbolic link LINK points to, in NEXT: a relative one from
// the link's own folder. 0 or the system's error number.
int write_target_step(const std::string& link, std::string& next) {
    char to[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), to, sizeof to);
    if (n < 0) return errno != 0 ? errno : EIO;
    if (n == 0) return ENOENT;
    if (static_cast<size_t>(n) >= sizeof to) return ENAMETOOLONG;
    const std::filesystem::path to_path(std::string(to, static_cast<size_t>(n)));
    // Joined, not normalised: a ".." in the link is resolved by the system
    // from the link's real folder, as the link itself would be.
    next = to_path.is_absolute() ? to_path.string() : (std::filesystem::path(link).parent_path() / to_path).string();
    return 0;
}

}  // namespace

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

bool put_by_another_user(const std::string& name, const struct stat& st) {
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    struct stat f {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &f) != 0) return false;
    const bool shared = (f.st_mode & S_ISVTX) != 0 && (f.st_mode & S_IWOTH) != 0;
    return shared && st.st_uid != ::geteuid() && st.st_uid != f.st_uid;
}

std::string another_users_name(const std::string& path) {
    std::string name = path;
    for (int followed = 0; followed <= MAX_LINKS; ++followed) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0) return {};
        if (put_by_another_user(name, st)) return name;
        if (!S_ISLNK(st.st_mode)) return {};
        std::string next;
        if (write_target_step(name, next) != 0) return {};
        name = next;
    }
    return {};
}

int write_target(const std::string& path, std::string& target) {
    target = path;
    for (int followed = 0; followed <= MAX_LINKS; ++followed) {
        struct stat st {};
        // Nothing there (or nothing that can be looked at): the file is
        // created at this name, and the open tells what stops it.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        // Planted by another user where anyone may make names: followed,
        // it would lead the user's text into a file that user chose.
        if (put_by_another_user(target, st)) return ANOTHER_USERS_NAME;
        std::string next;
        if (const int err = write_target_step(target, next); err != 0) return err;
        target = std::move(next);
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
