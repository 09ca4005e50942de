// Every file a run writes is checked: a write that fails (a full disk) ends
// the run with a message naming the file and leaves the old file as it was;
// write-protected files and folders are refused with their reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "casedata/case_parameters.h"
#include "casedata/run_files.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

using testing::RecordingServices;
using testing::TempDir;

const char* const kCase =
    "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=2\n"
    "$OUTPUTC\nPRINTS=2\nSAVE\nMATHINFO\n$GRAPHIC\nPE1:A\n$ENDDATA\n";

std::string full_suffix;
bool disk_full_for(const std::string& path) {
    return path.size() >= full_suffix.size() && path.compare(path.size() - full_suffix.size(), full_suffix.size(), full_suffix) == 0;
}

// Runs in the case's folder, as a user who names the case alone.
class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override {
        set_full_disk_for_tests(nullptr);
        std::filesystem::current_path(previous_);
    }
    bool part_files_left() const {
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            if (e.path().extension() == ".part") return true;
        return false;
    }
    TempDir dir_;
    std::filesystem::path previous_;
};

// A full disk used to go unnoticed: exit 0, no message, the last run's
// plot table and save file beside the new report.
TEST_F(OutputFiles, FullDiskOnEachFileEndsTheRunNamingTheFile) {
    struct Case {
        const char* file;
        const char* error;  // "" for the report: it cannot hold its own error
    } cases[] = {
        {"case.sav", "SAVE FILE COULD NOT BE WRITTEN:"},
        {"case.tbl", "PLOT TABLE FILE COULD NOT BE WRITTEN:"},
        {"message.ode", "DLSODA MESSAGE FILE COULD NOT BE WRITTEN:"},
        {"case.res", ""},
    };
    for (const Case& k : cases) {
        const std::string old_text = "the last run's file\n";
        for (const char* f : {"case.sav", "case.tbl", "message.ode", "case.res"}) testing::write_file(dir_.file(f), old_text);
        full_suffix = k.file;
        set_full_disk_for_tests(disk_full_for);
        RecordingServices services;
        const testing::CaseRun run = testing::run_case_text(dir_, kCase, services);
        set_full_disk_for_tests(nullptr);

        EXPECT_NE(run.outcome, RunOutcome::Success) << k.file;
        EXPECT_FALSE(part_files_left()) << k.file;
        const std::string path = dir_.file(k.file);  // "message.ode" too lies beside the case
        EXPECT_EQ(testing::read_file(dir_.file(k.file)), old_text) << k.file << ": the old file stays as it was";
        if (*k.error != '\0') {
            EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, k.error);
            // Told by its cause, as an open that fails is, not by a number.
            EXPECT_EQ(RUN_STRINGS.RUN_ERROR_LINE, path + ": The disk is full");
            EXPECT_TRUE(last_report_written()) << "the report holds the error";
            EXPECT_NE(std::find(run.report.begin(), run.report.end(), " " + std::string(k.error)), run.report.end());
            EXPECT_NE(std::find(run.report.begin(), run.report.end(), " " + path + ": The disk is full"), run.report.end());
        } else {
            EXPECT_FALSE(last_report_written());
            EXPECT_EQ(services.warnings,
                      std::vector<std::string>{"Unable to write reportfile: " + dir_.file("case.res") + "\rThe disk is full"});
        }
    }
    // And with room on the disk every file is new.
    RecordingServices services;
    ASSERT_EQ(testing::run_case_text(dir_, kCase, services).outcome, RunOutcome::Success);
    for (const char* f : {"case.sav", "case.tbl", "message.ode", "case.res"})
        EXPECT_NE(testing::read_file(dir_.file(f)), "the last run's file\n") << f;
    EXPECT_TRUE(last_report_written());
    EXPECT_FALSE(part_files_left());
}

// The rename that replaces a file ignores its write protection; the
// protection is honoured before it.
TEST_F(OutputFiles, WriteProtectedReportAndFolderAreRefusedWithTheirReason) {
    const std::string report = dir_.file("case.res");
    testing::write_file(report, "kept\n");
    ::chmod(report.c_str(), 0444);
    RecordingServices services;
    EXPECT_EQ(testing::run_case_text(dir_, kCase, services).outcome, RunOutcome::Interrupted);
    EXPECT_EQ(services.warnings,
              std::vector<std::string>{"Unable to create reportfile: " + report + "\rThe old copy is probably read-only"});
    EXPECT_EQ(testing::read_file(report), "kept\n");
    EXPECT_FALSE(last_report_written());
    ::chmod(report.c_str(), 0644);

    // A writable old report in a write-protected folder: the folder is to blame.
    const std::filesystem::path locked = dir_.path() / "locked";
    std::filesystem::create_directory(locked);
    testing::write_file((locked / "case.vkc").string(), kCase);
    testing::write_file((locked / "case.res").string(), "kept\n");
    ::chmod(locked.c_str(), 0555);
    RecordingServices again;
    set_engine_services(&again);
    EXPECT_EQ(run_case((locked / "case.vkc").string()), RunOutcome::Interrupted);
    set_engine_services(nullptr);
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(again.warnings, std::vector<std::string>{"Unable to create reportfile: " + (locked / "case.res").string() +
                                                       "\rThe folder is probably read-only"});
    EXPECT_EQ(testing::read_file((locked / "case.res").string()), "kept\n");
}

TEST_F(OutputFiles, WriteProtectedSaveFileIsRefused) {
    const std::string save = dir_.file("case.sav");
    testing::write_file(save, "kept\n");
    ::chmod(save.c_str(), 0444);
    RecordingServices services;
    EXPECT_EQ(testing::run_case_text(dir_, kCase, services).outcome, RunOutcome::Error);
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "SAVE FILE COULD NOT BE OPENED (ERROR CODE =      13)");
    EXPECT_EQ(testing::read_file(save), "kept\n");
}

// A writer killed mid-file leaves its temporary file; the next write of the
// same file clears it.
TEST_F(OutputFiles, StaleTemporaryFileIsRemovedByTheNextWrite) {
    testing::write_file(dir_.file("case.tbl.part"), "half a table");
    RecordingServices services;
    ASSERT_EQ(testing::run_case_text(dir_, kCase, services).outcome, RunOutcome::Success);
    EXPECT_FALSE(part_files_left());
    EXPECT_EQ(testing::read_file(dir_.file("case.tbl")).rfind("#", 0), 0u);
}

// A link at the temporary name was followed: the plot table was written
// into the file it pointed to, and the table became a link to that file.
TEST_F(OutputFiles, ALinkAtTheTemporaryNameIsNeverFollowed) {
    const std::string other = dir_.file("someone_elses.txt");
    testing::write_file(other, "kept\n");
    std::filesystem::create_symlink(other, dir_.file("case.tbl.part"));
    RecordingServices services;
    ASSERT_EQ(testing::run_case_text(dir_, kCase, services).outcome, RunOutcome::Success);
    EXPECT_EQ(testing::read_file(other), "kept\n");
    EXPECT_FALSE(std::filesystem::is_symlink(dir_.file("case.tbl")));
    EXPECT_EQ(testing::read_file(dir_.file("case.tbl")).rfind("#", 0), 0u);
    EXPECT_FALSE(part_files_left());
}

}  // namespace
}  // namespace velkaspor
