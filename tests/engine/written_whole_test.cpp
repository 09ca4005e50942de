// The files of a run land whole and only where their owner means, run
// through velkaspor-run as a user runs it: a kill or a second Ctrl+C at any
// moment of the writing leaves every file with its old text or its new one
// (or the old one whole in its backup); a name another user put in a shared
// folder is not followed or written; a name that comes to stand for an input
// during the run is not written.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/another_user.h"
#include "support/file_modes.h"
#include "every_output_case.h"
#include "support/run_driver.h"
#include "support/temp_files.h"
#include "support/traced_run.h"

namespace velkaspor {
namespace {

namespace fs = std::filesystem;
using testing::AtCall;
using testing::TempDir;

using testing::kCase;
using testing::kData;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// TEXT with its dates blanked: two runs may fall in different minutes.
std::string undated(const std::string& text) {
    static const std::regex date("[0-9]{2}-[A-Z]{3}-[0-9]{4} [0-9]{2}:[0-9]{2}");
    return std::regex_replace(text, date, "DATE");
}

// Writes TEXT into the file PATH itself, keeping its other names.
void rewrite_in_place(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A case folder whose plot table is a second name of keep/m, which holds
// half a megabyte of old text, beside the outputs' new texts from a run without links.
class InPlaceWrite : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(work);
        fs::create_directories(keep);
        for (const fs::path& folder : {work, fresh}) {
            fs::create_directories(folder);
            testing::write_file((folder / "case.vkc").string(), kCase);
            testing::write_file((folder / "data.csv").string(), kData);
        }
        const testing::DriverRun run = testing::run_driver_in(fresh, "case.vkc");
        ASSERT_EQ(run.status, 0) << run.output;
        new_table = undated(testing::read_file((fresh / "case.tbl").string()));
        new_save = undated(testing::read_file((fresh / "case.sav").string()));
        ASSERT_FALSE(new_table.empty());
        old_text.reserve(1 << 19);
        while (old_text.size() < (1u << 19)) old_text += "an old line of the file kept in keep/m\n";
        reset();
    }
    // The files as they were before a run.
    void reset() {
        rewrite_in_place(keep / "m", old_text);
        if (!fs::exists(work / "case.tbl")) fs::create_hard_link(keep / "m", work / "case.tbl");
        testing::write_file((work / "case.sav").string(), "the old save file\n");
        fs::remove(work / "case.tbl.bak");
    }
    // Every file holds its old text or its new one; where the file written
    // in place holds neither, its backup holds the old text whole.
    void expect_whole(const std::string& when) {
        const std::string m = undated(testing::read_file((keep / "m").string()));
        EXPECT_EQ(undated(testing::read_file((work / "case.tbl").string())), m) << when << ": one file under both names";
        if (m != old_text && m != new_table) {
            EXPECT_EQ(testing::read_file((work / "case.tbl.bak").string()), old_text)
                << when << ": case.tbl holds neither its old text nor its new one (" << m.size()
                << " bytes), and no backup holds the old text";
        }
        const std::string save = testing::read_file((work / "case.sav").string());
        EXPECT_TRUE(save == "the old save file\n" || undated(save) == new_save) << when;
    }

    TempDir dir;
    const fs::path work = dir.path() / "work", keep = dir.path() / "keep", fresh = dir.path() / "fresh";
    std::string old_text, new_table, new_save;
};

// Fault guarded: killed while it wrote the new text over the old one, the
// file was left with the new text followed by the old text's tail, under
// every name.
TEST_F(InPlaceWrite, AKillAtAnyMomentLeavesTheOldTextOrTheNewOne) {
    int moments = 0;
    for (int nth = 1;; ++nth) {
        const testing::TracedRun run = testing::run_traced(work, "case.vkc", testing::placing_calls(), nth,
                                                           [](pid_t) { return AtCall::kill; });
        if (!run.reached) {
            EXPECT_EQ(run.status, 0) << run.output;
            break;
        }
        ++moments;
        EXPECT_EQ(run.signal, SIGKILL);
        expect_whole("killed at placing call " + std::to_string(nth));
        // A backup left by a kill is the user's to look at: the next run
        // refuses to write the file rather than lose it.
        if (fs::exists(work / "case.tbl.bak")) {
            const testing::DriverRun next = testing::run_driver_in(work, "case.vkc");
            EXPECT_EQ(next.status, 1);
            EXPECT_TRUE(has(next.output + testing::read_file((work / "case.res").string()), "case.tbl.bak"))
                << next.output;
            EXPECT_EQ(testing::read_file((work / "case.tbl.bak").string()), old_text);
        }
        reset();
    }
    EXPECT_GT(moments, 5) << "the kills came at the moments of the writing";
    EXPECT_EQ(undated(testing::read_file((keep / "m").string())), new_table);
    EXPECT_FALSE(fs::exists(work / "case.tbl.bak")) << "the backup goes once the new text is whole";
}

// Fault guarded: a second Ctrl+C, the way to end at once, ended the program
// inside the copy and left the file mixed.
TEST_F(InPlaceWrite, ASecondInterruptWaitsUntilTheFileIsWhole) {
    // The first and the second write of the copy: the backup's, then the
    // file's own.
    for (int nth : {1, 2}) {
        const testing::TracedRun run = testing::run_traced(work, "case.vkc", {SYS_pwrite64}, nth,
                                                           [](pid_t) { return AtCall::interrupt_twice; });
        ASSERT_TRUE(run.reached) << nth;
        EXPECT_EQ(run.status, 130) << nth << run.output;
        EXPECT_EQ(undated(testing::read_file((keep / "m").string())), new_table) << "interrupted at write " << nth;
        EXPECT_FALSE(fs::exists(work / "case.tbl.bak")) << nth;
        EXPECT_TRUE(testing::temporaries_left(work).empty()) << nth;
        reset();
    }
}

// Fault guarded: an input that got the plot table's name while the run went
// on was written with the plot table, and the run said it succeeded.
TEST(WrittenWhole, ANameThatComesToStandForAnInputIsNotWritten) {
    const struct {
        const char* how;
        void (*make)(const fs::path& folder);
    } cases[] = {
        {"a hard link", [](const fs::path& f) { fs::remove(f / "case.tbl"), fs::create_hard_link(f / "data.csv", f / "case.tbl"); }},
        {"a symbolic link", [](const fs::path& f) { fs::remove(f / "case.tbl"), fs::create_symlink("data.csv", f / "case.tbl"); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        testing::write_file(dir.file("case.vkc"), kCase);
        testing::write_file(dir.file("data.csv"), kData);
        testing::write_file(dir.file("case.tbl"), "the old table\n");
        // The first sync is of the first file finished, after the run has
        // checked its files and before it puts any in place.
        const fs::path folder = dir.path();
        const testing::TracedRun run = testing::run_traced(folder, "case.vkc", {SYS_fsync}, 1, [&](pid_t) {
            c.make(folder);
            return AtCall::go_on;
        });
        ASSERT_TRUE(run.reached) << c.how;
        EXPECT_EQ(run.status, 1) << c.how << run.output;
        EXPECT_EQ(testing::read_file(dir.file("data.csv")), kData) << c.how;
        const std::string report = testing::read_file(dir.file("case.res"));
        EXPECT_TRUE(has(report, "PLOT TABLE FILE COULD NOT BE WRITTEN:")) << c.how << report;
        EXPECT_TRUE(has(report, "It has become a name of data.csv, a file the run reads")) << c.how << report;
        EXPECT_TRUE(testing::temporaries_left(folder).empty()) << c.how;
    }
}

// Fault guarded: in a shared folder (1777, as the system's folder for
// temporary files) a link another user planted led the run's report into
// the user's own private file, or made a file where the other user chose;
// and a file that user left there was written into.
TEST(WrittenWhole, NamesAnotherUserPutInASharedFolderAreNotFollowedOrWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    const struct {
        const char* name;     // planted in the shared folder
        const char* planted;  // "link:TARGET" or "file"
    } cases[] = {
        {"case.res", "link:../victim/notes.txt"},  // a private file of the victim's
        {"case.tbl", "link:../victim/made.txt"},   // points nowhere yet
        {"case.sav", "link:../victim/notes.txt"},
        {"case.res", "file"},
        {"case.tbl", "file"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path shared = dir.path() / "shared", victim = dir.path() / "victim";
        fs::create_directories(shared);
        fs::create_directories(victim);
        ::chmod(dir.path().c_str(), 0755);
        ::chmod(shared.c_str(), 01777);
        ::chmod(victim.c_str(), 0755);
        testing::write_file((victim / "notes.txt").string(), "the victim's notes\n");
        ::chmod((victim / "notes.txt").c_str(), 0600);
        testing::write_file((shared / "case.vkc").string(), kCase);
        testing::write_file((shared / "data.csv").string(), kData);
        const std::string planted = c.planted, where = (shared / c.name).string();
        const bool planted_ok = testing::as_another_user([&] {
            if (planted == "file") {
                std::FILE* f = std::fopen(where.c_str(), "w");
                if (f == nullptr) ::_exit(3);
                std::fputs("the other user's file\n", f);
                std::fclose(f);
                ::chmod(where.c_str(), 0666);
            } else if (::symlink(planted.substr(5).c_str(), where.c_str()) != 0) {
                ::_exit(3);
            }
        });
        ASSERT_TRUE(planted_ok) << "the other user's step failed";
        const testing::DriverRun run = testing::run_driver_in(shared, "case.vkc");
        const std::string what = std::string(c.name) + " " + c.planted;
        EXPECT_EQ(run.status, 1) << what << run.output;
        EXPECT_EQ(testing::read_file((victim / "notes.txt").string()), "the victim's notes\n") << what;
        EXPECT_FALSE(fs::exists(victim / "made.txt")) << what;
        if (planted == "file")
            EXPECT_EQ(testing::read_file(where), "the other user's file\n") << what;
        else
            EXPECT_TRUE(fs::is_symlink(where)) << what;
        const std::string told = run.output + testing::read_file((shared / "case.res").string());
        EXPECT_TRUE(has(told, "another user (nobody)")) << what << told;
        EXPECT_TRUE(has(told, "in the shared folder " + shared.string())) << what << told;
        // TempDir removes the other user's names with the rest.
    }
}

// Fault guarded: the backup of a file written in place took the user's own
// group with the old group's rights where the user could not give it the
// file's group, so that while the write went on, and after a kill, everyone
// in that group could read the old text.
TEST(WrittenWhole, ABackupGivesAGroupItCannotKeepNoMoreThanOthers) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    const passwd* nobody = ::getpwnam("nobody");
    const group* daemon = ::getgrnam("daemon");
    ASSERT_TRUE(nobody != nullptr && daemon != nullptr);
    TempDir dir;
    const fs::path work = dir.path() / "work", keep = dir.path() / "keep";
    ::chmod(dir.path().c_str(), 0755);
    const std::string driver = testing::driver_for_any_user(dir.path());
    for (const fs::path& folder : {work, keep}) {
        fs::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    testing::write_file((work / "case.vkc").string(), kCase);
    testing::write_file((work / "data.csv").string(), kData);
    const std::string old_text = "the old table, for others but the members of daemon\n";
    testing::write_file((keep / "m").string(), old_text);
    ASSERT_EQ(::chown((keep / "m").c_str(), nobody->pw_uid, daemon->gr_gid), 0);
    // Shut out of the file by its bits, daemon's members are others to the
    // backup's new group: they must not read it as others either.
    ASSERT_EQ(::chmod((keep / "m").c_str(), 0604), 0);
    fs::create_hard_link(keep / "m", work / "case.tbl");

    int backups_seen = 0;
    for (int nth = 1;; ++nth) {
        const testing::TracedRun run = testing::run_traced(work, "case.vkc", testing::placing_calls(), nth,
                                                           [](pid_t) { return AtCall::kill; }, driver);
        if (!run.reached) {
            EXPECT_EQ(run.status, 0) << run.output;
            break;
        }
        for (const char* name : {"case.tbl.bak", "case.tbl.bak.part"}) {
            if (!fs::exists(work / name)) continue;
            ++backups_seen;
            if (std::string(name) == "case.tbl.bak") {
                EXPECT_EQ(testing::read_file((work / name).string()), old_text) << "killed at call " << nth;
            }
            EXPECT_EQ(testing::group_of(work / name), nobody->pw_gid) << name << " at call " << nth;
            EXPECT_EQ(testing::mode_of(work / name), 0600u) << name << " at call " << nth;
            fs::remove(work / name);
        }
        rewrite_in_place(keep / "m", old_text);
    }
    EXPECT_GT(backups_seen, 1) << "the kills came while the backup was there";
    EXPECT_NE(testing::read_file((keep / "m").string()), old_text);
    EXPECT_EQ(testing::group_of(keep / "m"), daemon->gr_gid) << "the file written in place keeps its group";
    EXPECT_EQ(testing::mode_of(keep / "m"), 0604u);
}

// Fault guarded: a name in the way of the backup of a file written in place
// was told as another: a FIFO at case.tbl.bak.part as case.tbl.part, another
// user's name there without its name or its user, and another user's
// case.tbl.bak in a shared folder as the user's own, with the advice to
// move it, which the user cannot do there.
TEST(WrittenWhole, ANameInTheWayOfTheBackupIsToldByItsNameAndItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    const std::string in_place =
        "case.tbl: It has other names, so it is written in place, its old text kept in case.tbl.bak until the new "
        "text is whole; ";
    const std::string elsewhere = ", and only that user may move or remove it: write the file in another folder";
    const struct {
        const char* name;     // in the shared folder, beside case.tbl
        const char* planted;  // "fifo", "folder", "file" or "link"
        bool by_nobody;       // put there by another user, else by the user
        std::string told;     // after IN_PLACE; "SHARED" stands for the folder
    } cases[] = {
        {"case.tbl.bak.part", "fifo", false, "the backup's temporary name case.tbl.bak.part is not a regular file"},
        {"case.tbl.bak.part", "folder", false, "a folder holds the backup's temporary name case.tbl.bak.part"},
        {"case.tbl.bak.part", "file", true,
         "the backup's temporary name case.tbl.bak.part belongs to another user (nobody) in the shared folder SHARED" +
             elsewhere},
        {"case.tbl.bak.part", "link", true,
         "the backup's temporary name case.tbl.bak.part is a link that another user (nobody) put in the shared "
         "folder SHARED" + elsewhere},
        {"case.tbl.bak", "file", true,
         "case.tbl.bak belongs to another user (nobody) in the shared folder SHARED" + elsewhere},
        {"case.tbl.bak", "link", true,
         "case.tbl.bak is a link that another user (nobody) put in the shared folder SHARED" + elsewhere},
        // The user's own is the user's to look at and move, as before.
        {"case.tbl.bak", "file", false,
         "a file of that name is there already (a write that was cut off leaves one): see which text you want, then "
         "move or remove it"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.name) + " " + c.planted + (c.by_nobody ? " of another user" : "");
        SCOPED_TRACE(what);
        TempDir dir;
        const fs::path shared = dir.path() / "shared", keep = dir.path() / "keep";
        fs::create_directory(shared);
        fs::create_directory(keep);
        ::chmod(dir.path().c_str(), 0755);
        ::chmod(shared.c_str(), 01777);
        testing::write_file((shared / "case.vkc").string(), kCase);
        testing::write_file((shared / "data.csv").string(), kData);
        testing::write_file((keep / "m").string(), "the old table\n");
        fs::create_hard_link(keep / "m", shared / "case.tbl");
        const std::string planted = c.planted, where = (shared / c.name).string(), to = (keep / "m").string();
        const auto plant = [&] {
            bool made = true;
            if (planted == "fifo") made = ::mkfifo(where.c_str(), 0644) == 0;
            if (planted == "folder") made = ::mkdir(where.c_str(), 0755) == 0;
            if (planted == "link") made = ::symlink(to.c_str(), where.c_str()) == 0;
            if (planted == "file") {
                std::FILE* f = std::fopen(where.c_str(), "w");
                made = f != nullptr && std::fputs("planted\n", f) >= 0 && std::fclose(f) == 0;
            }
            return made;
        };
        if (c.by_nobody)
            ASSERT_TRUE(testing::as_another_user([&] {
                if (!plant()) ::_exit(3);
            }));
        else
            ASSERT_TRUE(plant());
        const fs::file_type type = fs::symlink_status(where).type();

        const testing::DriverRun run = testing::run_driver_in(shared, "case.vkc");
        EXPECT_EQ(run.status, 1) << run.output;
        const std::string told = run.output + testing::read_file((shared / "case.res").string());
        const std::string expected = in_place + std::regex_replace(c.told, std::regex("SHARED"), shared.string());
        EXPECT_TRUE(has(told, expected)) << "expected: " << expected << "\n" << told;
        EXPECT_FALSE(has(told, "case.tbl.part")) << told;
        EXPECT_FALSE(has(told, "stands in its way")) << told;
        EXPECT_EQ(fs::symlink_status(where).type(), type);
        EXPECT_EQ(testing::read_file((keep / "m").string()), "the old table\n");
        if (planted == "file") {
            EXPECT_EQ(testing::read_file(where), "planted\n");
        }
    }
}

// A regular file or a link at case.tbl.bak.part is what a writer killed
// while it kept the backup leaves there: it is removed, and a link's target
// is left as it was.
TEST(WrittenWhole, ALeftoverAtTheBackupsTemporaryNameIsRemoved) {
    for (const std::string planted : {"file", "link"}) {
        SCOPED_TRACE(planted);
        TempDir dir;
        testing::write_file(dir.file("case.vkc"), kCase);
        testing::write_file(dir.file("data.csv"), kData);
        testing::write_file(dir.file("m"), "the old table\n");
        fs::create_hard_link(dir.path() / "m", dir.path() / "case.tbl");
        testing::write_file(dir.file("notes.txt"), "the user's notes\n");
        const std::string leftover = dir.file("case.tbl.bak.part");
        if (planted == "file")
            testing::write_file(leftover, "half a backup");
        else
            fs::create_symlink("notes.txt", leftover);

        const testing::DriverRun run = testing::run_driver_in(dir.path(), "case.vkc");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
        EXPECT_NE(testing::read_file(dir.file("m")), "the old table\n");
        EXPECT_EQ(testing::read_file(dir.file("notes.txt")), "the user's notes\n");
        EXPECT_FALSE(fs::exists(dir.path() / "case.tbl.bak"));
    }
}

// Fault guarded: "--" was taken for a case name beginning with "-", so such
// a case could not be run by its name at all.
TEST(WrittenWhole, DoubleDashEndsTheOptions) {
    TempDir dir;
    testing::write_file(dir.file("-dash.vkc"), kCase);
    testing::write_file(dir.file("data.csv"), kData);
    const std::string run = dir.file("run.out");
    const std::string command = "cd '" + dir.path().string() + "' && '" VELKASPOR_RUN_BINARY "' -- -dash.vkc > run.out 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testing::read_file(run);
    EXPECT_TRUE(has(testing::read_file(run), "Report: -dash.res"));
    EXPECT_TRUE(fs::exists(dir.path() / "-dash.tbl"));
    // Without "--" the name is still taken for an option.
    const std::string bare = "cd '" + dir.path().string() + "' && '" VELKASPOR_RUN_BINARY "' -dash.vkc > run.out 2>&1";
    const int usage = std::system(bare.c_str());
    EXPECT_TRUE(WIFEXITED(usage) && WEXITSTATUS(usage) == 2);
}

}  // namespace
}  // namespace velkaspor
