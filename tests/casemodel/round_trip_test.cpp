// Load, save, load again: the same case in memory, the same bytes on the
// second save; for every example case and every round-trip fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "case_snapshot.h"
#include "recording_services.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

namespace fs = std::filesystem;
using testing::RecordingServices;
using testing::TempDir;

std::vector<fs::path> cases_in(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".vkc" || ext == ".dat")) found.push_back(entry.path());
    }
    return found;
}

// Copies the case's folder (data files included) and runs the round trip
// on the copy.
void expect_round_trip(const fs::path& source) {
    SCOPED_TRACE(source.string());
    RecordingServices services;
    TempDir dir;
    fs::copy(source.parent_path(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string original = dir.file(source.filename().string());
    ASSERT_TRUE(testing::load_case_file(original));
    // The keywords of old cases that no run reads are named, and nothing else.
    for (const std::string& line : services.log_lines)
        EXPECT_TRUE(line.find(" is read by no run in ") != std::string::npos ||
                    line == " - the case takes what it gives, and a save writes that as a run reads it")
            << line;
    services.log_lines.clear();
    const std::string first_load = testing::case_snapshot();
    const std::string first_save = testing::save_case_to(dir.file("first.vkc"));
    ASSERT_FALSE(first_save.empty());
    ASSERT_TRUE(testing::load_case_file(dir.file("first.vkc")));
    EXPECT_EQ(testing::case_snapshot(), first_load);
    EXPECT_EQ(testing::save_case_to(dir.file("second.vkc")), first_save);
    EXPECT_EQ(services.log_lines, std::vector<std::string>{});
}

TEST(RoundTrip, ExampleCases) {
    for (const fs::path& p : cases_in(fs::path(VELKASPOR_SOURCE_DIR) / "examples")) expect_round_trip(p);
}

TEST(RoundTrip, Fixtures) {
    const std::vector<fs::path> fixtures = cases_in(fs::path(VELKASPOR_TEST_DATA) / "casemodel" / "round_trip");
    EXPECT_FALSE(fixtures.empty());
    for (const fs::path& p : fixtures) expect_round_trip(p);
}

}  // namespace
}  // namespace velkaspor
