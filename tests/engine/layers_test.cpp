#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

// The engine's folders build in a fixed order, each on those before it:
// casedata <- solver <- engine <- output, then the case model, then the
// window-free graph data (plotdata) and the platform layer, then the shell
// and the pages on it. An include that points up ties a lower folder to a higher
// one, so the lower one can no longer be built, tested or reused without it.

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& layer_ranks() {
    static const std::map<std::string, int> ranks = {
        {"casedata", 0}, {"solver", 1}, {"engine", 2}, {"output", 3}, {"casemodel", 4}, {"plotdata", 5}, {"platform", 5},
        {"shell", 6},    {"runs", 7},   {"graphics", 7}, {"reactions", 7}, {"editors", 7}, {"tables", 7},
        {"app", 8},
    };
    return ranks;
}

// "folder/file.cpp:line includes target/x.h" for each include of a folder
// of the project that stands above `folder`.
std::vector<std::string> upward_includes(const std::string& folder) {
    static const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
    const int rank = layer_ranks().at(folder);
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(fs::path(VELKASPOR_SOURCE_DIR) / folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const auto target = layer_ranks().find(m[1].str());
            if (target != layer_ranks().end() && target->second > rank)
                found.push_back(folder + "/" + entry.path().filename().string() + ":" + std::to_string(n) + " " + line);
        }
    }
    return found;
}

}  // namespace

TEST(Layers, EveryIncludeUpToTheShellPointsDown) {
    for (const char* folder : {"casedata", "solver", "engine", "output", "casemodel", "plotdata", "platform", "shell"}) {
        SCOPED_TRACE(folder);
        const std::vector<std::string> up = upward_includes(folder);
        EXPECT_TRUE(up.empty()) << up.size() << " upward include(s), the first: " << (up.empty() ? "" : up.front());
    }
}
