// Putting a written file in place of its target: a rename never lands on a
// name that is not a regular file, and the temporary file never stays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(PlaceFile, ReplacesAFileButNeverWhatIsNoRegularFile) {
    struct Case {
        const char* target;
        std::function<void(const std::string&)> make;  // what stands at the target's name
        int placed;                                     // what place_file returns
        fs::file_type kept;                             // what stands there afterwards
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}, 0, fs::file_type::regular},
        {"regular", [](const std::string& p) { testing::write_file(p, "old\n"); }, 0, fs::file_type::regular},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, NOT_A_REGULAR_FILE,
         fs::file_type::fifo},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, NOT_A_REGULAR_FILE,
         fs::file_type::directory},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string target = dir.file(c.target), temporary = target + ".new";
        c.make(target);
        testing::write_file(temporary, "new\n");
        EXPECT_EQ(place_file(temporary, target), c.placed) << c.target;
        EXPECT_EQ(fs::symlink_status(target).type(), c.kept) << c.target;
        EXPECT_FALSE(fs::exists(temporary)) << c.target;
        if (c.placed == 0) {
            EXPECT_EQ(testing::read_file(target), "new\n") << c.target;
        }
    }
}

// Regression: an output whose name had become a FIFO while it was written
// was renamed over it, since only the open looked at the name.
TEST(PlaceFile, AnOutputIsNotRenamedOverAFifoMadeWhileItWasWritten) {
    TempDir dir;
    const std::string path = dir.file("out.txt");
    OutputChannel out;
    ASSERT_EQ(out.open(path), 0);
    out.record("text");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_FALSE(out.close());
    EXPECT_EQ(out.error(), NOT_A_REGULAR_FILE);
    EXPECT_EQ(write_refusal_cause(path, out.error()), "It is not a regular file");
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(path + TEMPORARY_SUFFIX));
}

}  // namespace
}  // namespace velkaspor
