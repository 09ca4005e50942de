// Small file helpers for tests: a temporary folder removed at the end, and
// whole-file reads and writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace velkaspor::testing {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // Two draws of random_device make the name; create_directories does not fail if the folder
        // already exists.
        path_ = std::filesystem::temp_directory_path() / ("velkaspor-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports a failed removal in ec instead of throwing from the
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // Copies are deleted, because a copy's destructor would remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void write_file(const std::string& path, const std::string& text) {
    // Binary mode writes the text byte for byte; if the file cannot be opened, nothing is written
    // and no error is raised.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string read_file(const std::string& path) {
    // A missing file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> read_lines(const std::string& path) {
    // Lines are split only at '\n', so a '\r' before it stays at the line's end.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace velkaspor::testing
