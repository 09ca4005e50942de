// Every bundled example runs to its end: they are what a new user starts from.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_case.h"

namespace velkaspor {
namespace {

TEST(Examples, EveryExampleRunsToItsEnd) {
    namespace fs = std::filesystem;
    const fs::path examples = fs::path(VELKASPOR_SOURCE_DIR) / "examples";
    testing::TempDir dir;
    // The runs work on copies in a temporary directory, so their outputs never land in the source
    // tree.
    for (const auto& entry : fs::directory_iterator(examples)) fs::copy(entry.path(), dir.path());
    int cases = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().extension() != ".vkc") continue;
        ++cases;
        testing::RecordingServices services;
        // Services are installed for each run and cleared after it, and the stop flag is reset so
        // an earlier stop cannot end this run.
        set_engine_services(&services);
        STOP_REQUESTED = false;
        const RunOutcome outcome = run_case(entry.path().string());
        set_engine_services(nullptr);
        EXPECT_EQ(outcome, RunOutcome::Success) << entry.path().filename() << ": " << RUN_STRINGS.RUN_ERROR_TEXT;
        EXPECT_TRUE(services.warnings.empty()) << entry.path().filename();
    }
    // The check fails if no examples were found.
    EXPECT_GE(cases, 6);
}

}  // namespace
}  // namespace velkaspor
