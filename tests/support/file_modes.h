// What a test asks of the files a writer left: their mode and group, a group
// the user may give a file, and the temporary files left behind.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velkaspor::testing {

// The mode bits of the file PATH stands for (0 when there is none).
inline unsigned mode_of(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

inline gid_t group_of(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_gid : static_cast<gid_t>(-1);
}

// A group other than the user's own that the user may give a file: any
// group for root, else one the user is a member of; -1 when there is none.
inline gid_t another_group() {
    if (::geteuid() == 0) return ::getegid() == 65534 ? 0 : 65534;
    gid_t groups[64];
    const int n = ::getgroups(64, groups);
    for (int i = 0; i < n; ++i)
        if (groups[i] != ::getegid()) return groups[i];
    return static_cast<gid_t>(-1);
}

// The temporary files ("NAME.part") left anywhere under DIR.
inline std::vector<std::string> temporaries_left(const std::filesystem::path& dir) {
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().extension() == ".part") left.push_back(e.path().string());
    return left;
}

}  // namespace velkaspor::testing
