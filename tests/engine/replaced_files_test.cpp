// The files a run replaces, run through velkaspor-run as a user runs it: an
// output that is a symbolic link is written where the link points and the
// link stays; a file with other hard links gets the new text under every
// name; a file replaced keeps its mode and group, a new one gets what the
// umask gives; a link that cannot be written is refused and leaves
// everything as it was.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/another_user.h"
#include "support/file_modes.h"
#include "every_output_case.h"
#include "support/run_driver.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::another_group;
using testing::group_of;
using testing::mode_of;
using testing::temporaries_left;

using testing::kCase;
using testing::kData;
const std::string kOld = "the user's old text\n";

// The outputs of kCase in its folder.
const char* const kOutputs[] = {"case.res", "case.tbl", "case.sav", "message.ode"};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Fault guarded: an output that was a symbolic link was replaced by a plain
// file, and the file the link stood for kept its old text.
TEST(ReplacedFiles, AnOutputThatIsALinkIsWrittenWhereItPoints) {
    TempDir dir;
    const fs::path work = dir.path() / "work", keep = dir.path() / "keep";
    fs::create_directories(work);
    fs::create_directories(keep / "deeper");
    testing::write_file((work / "case.vkc").string(), kCase);
    testing::write_file((work / "data.csv").string(), kData);
    struct Link {
        const char* name;     // in work
        std::string to;       // what the link holds
        fs::path target;      // the file it stands for at the end
        bool exists;          // the target is there before the run
    };
    const std::vector<Link> links = {
        {"case.res", "../keep/report.txt", keep / "report.txt", true},                        // relative
        {"case.tbl", (keep / "table.txt").string(), keep / "table.txt", true},               // absolute
        {"case.sav", "chain.sav", keep / "deeper" / "saved.txt", true},                      // a chain of links
        {"message.ode", "../keep/deeper/../new.ode", keep / "new.ode", false},               // points nowhere yet
    };
    fs::create_symlink("../keep/deeper/saved.txt", work / "chain.sav");
    for (const Link& l : links) {
        if (l.exists) testing::write_file(l.target.string(), kOld);
        fs::create_symlink(l.to, work / l.name);
    }

    // By a relative path from the folder above, as a user types it.
    const testing::DriverRun run = testing::run_driver_in(dir.path(), "work/case.vkc");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const Link& l : links) {
        SCOPED_TRACE(l.name);
        ASSERT_TRUE(fs::is_symlink(work / l.name));
        EXPECT_EQ(fs::read_symlink(work / l.name).string(), l.to);
        EXPECT_TRUE(fs::is_regular_file(l.target));
        EXPECT_NE(testing::read_file(l.target.string()), kOld);
    }
    EXPECT_TRUE(fs::is_symlink(work / "chain.sav"));
    EXPECT_TRUE(has(testing::read_file((keep / "report.txt").string()), "SAVE FILE:"));
    EXPECT_EQ(testing::read_file((keep / "table.txt").string()).rfind("#", 0), 0u);
    EXPECT_TRUE(has(testing::read_file((keep / "deeper" / "saved.txt").string()), "CON(B)"));
    EXPECT_EQ(temporaries_left(dir.path()), std::vector<std::string>{});
    // Nothing new beside the case: every output went where its link points.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 7u) << ::testing::PrintToString(names);
}

// Fault guarded: an output with another hard link was renamed over, so
// that its other name kept the old text.
TEST(ReplacedFiles, AnOutputWithOtherHardLinksGetsTheNewTextUnderEveryName) {
    TempDir dir;
    fs::create_directory(dir.path() / "keep");
    testing::write_file(dir.file("case.vkc"), kCase);
    testing::write_file(dir.file("data.csv"), kData);
    for (const char* name : {"case.res", "case.tbl"}) {
        const fs::path kept = dir.path() / "keep" / name;
        testing::write_file(kept.string(), kOld);
        ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
        fs::create_hard_link(kept, dir.path() / name);
    }
    const testing::DriverRun run = testing::run_driver_in(dir.path(), "case.vkc");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : {"case.res", "case.tbl"}) {
        SCOPED_TRACE(name);
        const fs::path kept = dir.path() / "keep" / name;
        EXPECT_TRUE(fs::equivalent(kept, dir.path() / name));
        EXPECT_EQ(fs::hard_link_count(kept), 2u);
        EXPECT_NE(testing::read_file(kept.string()), kOld);
        EXPECT_EQ(mode_of(kept), 0640u);
    }
    EXPECT_TRUE(has(testing::read_file(dir.file("case.res")), "SAVE FILE:"));
    EXPECT_EQ(temporaries_left(dir.path()), std::vector<std::string>{});
}

// Fault guarded: a replaced output took the default mode (644), so a
// private report, plot table or save file became readable by everyone.
TEST(ReplacedFiles, AReplacedOutputKeepsItsModeAndGroupANewOneTakesTheUmask) {
    TempDir dir;
    testing::write_file(dir.file("case.vkc"), kCase);
    testing::write_file(dir.file("data.csv"), kData);
    const gid_t group = another_group();
    // The modes of the old files; 0 for none (a new file: 640 under umask 027).
    const std::map<std::string, unsigned> old_modes = {
        {"case.res", 0600}, {"case.tbl", 0604}, {"case.sav", 0660}, {"message.ode", 0}};
    for (const auto& [name, mode] : old_modes) {
        if (mode == 0) continue;
        testing::write_file(dir.file(name), kOld);
        ASSERT_EQ(::chmod(dir.file(name).c_str(), mode), 0);
    }
    if (group != static_cast<gid_t>(-1)) {
        ASSERT_EQ(::chown(dir.file("case.sav").c_str(), static_cast<uid_t>(-1), group), 0);
    }

    const testing::DriverRun run = testing::run_driver_in(dir.path(), "case.vkc", "umask 027");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const auto& [name, mode] : old_modes) {
        SCOPED_TRACE(name);
        EXPECT_NE(testing::read_file(dir.file(name)), kOld);
        EXPECT_EQ(mode_of(dir.file(name)), mode == 0 ? 0640u : mode);
    }
    if (group != static_cast<gid_t>(-1)) {
        EXPECT_EQ(group_of(dir.file("case.sav")), group);
    }
    EXPECT_EQ(temporaries_left(dir.path()), std::vector<std::string>{});
}

// Fault guarded: a file replaced by a user who is not a member of its group
// took the user's own group with the old group's rights, so that everyone
// in that group could read a report only the old group's members could; and
// a group shut out by its bits was opened to the others' rights.
TEST(ReplacedFiles, AFileWhoseGroupCannotBeKeptGivesTheNewGroupNoMoreThanOthers) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    const passwd* nobody = ::getpwnam("nobody");
    const group* daemon = ::getgrnam("daemon");
    ASSERT_TRUE(nobody != nullptr && daemon != nullptr);
    TempDir dir;
    const fs::path work = dir.path() / "work";
    fs::create_directory(work);
    ::chmod(dir.path().c_str(), 0755);
    const std::string driver = testing::driver_for_any_user(dir.path());
    testing::write_file((work / "case.vkc").string(), kCase);
    testing::write_file((work / "data.csv").string(), kData);
    const struct {
        const char* name;
        unsigned mode;    // of the old file, the user's
        bool kept_group;  // its group is the user's own, else "daemon"
        unsigned after;   // the mode of the file that replaces it
    } cases[] = {
        {"case.res", 0640, false, 0600},
        {"case.tbl", 0664, false, 0644},  // the group may do what others may
        // A group shut out of the old file: its members must not come to
        // read or write the new one as others (0606 became 0666).
        {"case.sav", 0606, false, 0600},
        {"message.ode", 0640, true, 0640},  // a group the user may give keeps its rights
    };
    for (const char* name : {"", "case.vkc", "data.csv"})
        ASSERT_EQ(::chown((work / name).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    for (const auto& c : cases) {
        const fs::path old = work / c.name;
        testing::write_file(old.string(), kOld);
        ASSERT_EQ(::chown(old.c_str(), nobody->pw_uid, c.kept_group ? nobody->pw_gid : daemon->gr_gid), 0);
        ASSERT_EQ(::chmod(old.c_str(), c.mode), 0);
    }

    const std::string told = (work / "run.out").string();
    EXPECT_TRUE(testing::as_another_user([&] {
        const testing::DriverRun run = testing::run_driver_in(work, "case.vkc", "true", driver);
        testing::write_file(told, run.output);
        ::_exit(run.status == 0 ? 0 : 1);
    })) << testing::read_file(told);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(testing::read_file((work / c.name).string()), kOld);
        // The user's own group, the only one that user may give.
        EXPECT_EQ(group_of(work / c.name), nobody->pw_gid);
        EXPECT_EQ(mode_of(work / c.name), c.after);
    }
    EXPECT_EQ(temporaries_left(dir.path()), std::vector<std::string>{});
}

// A link that cannot be written is refused naming the file and why, and
// every file, the link and what it points to, stays as it was.
TEST(ReplacedFiles, ALinkThatCannotBeWrittenIsRefusedAndChangesNothing) {
    struct Refused {
        const char* what;
        std::string to;     // what case.tbl links to
        std::string error;  // a line of the error section
    };
    const Refused cases[] = {
        {"a link to the data file", "data.csv", " THE PLOT TABLE WOULD OVERWRITE A DATA FILE:"},
        {"a link to the case", "sub/../case.vkc", " THE PLOT TABLE WOULD OVERWRITE THE CASE FILE:"},
        {"a loop", "case.tbl", " case.tbl: It is a symbolic link whose links lead round in a loop"},
        {"a link into a missing folder", "gone/case.tbl", " case.tbl: It is a link to gone/case.tbl, whose folder does not exist"},
        {"a link to a folder", "sub", " THE PLOT TABLE IS NOT A REGULAR FILE:"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directory(dir.path() / "sub");
        testing::write_file(dir.file("case.vkc"), kCase);
        testing::write_file(dir.file("data.csv"), kData);
        fs::create_symlink(c.to, dir.path() / "case.tbl");

        const testing::DriverRun run = testing::run_driver_in(dir.path(), "case.vkc");
        EXPECT_EQ(run.status, 1) << run.output;
        const std::vector<std::string> report = testing::read_lines(dir.file("case.res"));
        EXPECT_NE(std::find(report.begin(), report.end(), c.error), report.end())
            << ::testing::PrintToString(std::vector<std::string>(report.end() - std::min<long>(6, static_cast<long>(report.size())), report.end()));
        EXPECT_TRUE(fs::is_symlink(dir.path() / "case.tbl"));
        EXPECT_EQ(fs::read_symlink(dir.path() / "case.tbl").string(), c.to);
        EXPECT_EQ(testing::read_file(dir.file("case.vkc")), kCase);
        EXPECT_EQ(testing::read_file(dir.file("data.csv")), kData);
        EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
        EXPECT_EQ(temporaries_left(dir.path()), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace velkaspor
