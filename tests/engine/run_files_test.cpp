// The names of the files a run reads and writes, run through velkaspor-run as
// a user runs it: no output lands on an input or on a file that is not a
// regular file, paths are used whole, data-file names in the other system's
// form are found, and outputs go beside the case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_driver.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using RunResult = testing::DriverRun;

RunResult run_in(const fs::path& folder, const std::string& case_path) { return testing::run_driver_in(folder, case_path); }

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string kReaction = "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=2\n";
const std::string kEnd = "$ENDDATA\n";
const std::string kData = "1,0.5\n2,0.3\n";

// The contents of every regular file in DIR (its inputs before a run).
std::map<std::string, std::string> regular_files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && !e.is_symlink()) files[e.path().string()] = testing::read_file(e.path().string());
    return files;
}

// A report, plot table or solver message file named like the case or a data
// file replaced it, exit 0: every clash is refused before anything is
// written, the error names both files, and when the report is the file that
// clashes no report is written and the message goes to standard error.
TEST(RunFiles, NoOutputReplacesAnInput) {
    struct Clash {
        const char* what;
        const char* case_name;
        std::string text;
        const char* data;   // a data file written beside the case, "" for none
        const char* error;  // the first line of the error
        bool in_report;     // else on standard error, with no report
    };
    const std::string ssd = "$GRAPHIC\nPE1: A\nSSD(DF1,PE1)\n";
    const Clash clashes[] = {
        {"case saved as its report", "x.res", kReaction + kEnd, "", "THE REPORT WOULD OVERWRITE THE CASE FILE:", false},
        {"case saved as its plot table", "x.tbl", kReaction + "$GRAPHIC\nPE1: A\n" + kEnd, "",
         "THE PLOT TABLE WOULD OVERWRITE THE CASE FILE:", true},
        {"case named as the solver messages", "message.ode", kReaction + "$OUTPUTC\nMATHINFO\n" + kEnd, "",
         "THE SOLVER MESSAGE FILE WOULD OVERWRITE THE CASE FILE:", true},
        {"data file named as the report", "case.vkc", kReaction + ssd + "DF1:\"case.res\"\n" + kEnd, "case.res",
         "THE REPORT WOULD OVERWRITE A DATA FILE:", false},
        {"data file named as the report's temporary copy", "case.vkc",
         kReaction + ssd + "DF1:\"sub/../case.res.part\"\n" + kEnd, "case.res.part",
         "THE REPORT WOULD OVERWRITE A DATA FILE:", false},
        {"data file named as the plot table", "case.vkc", kReaction + ssd + "DF1:\"case.tbl\"\n" + kEnd, "case.tbl",
         "THE PLOT TABLE WOULD OVERWRITE A DATA FILE:", true},
        {"data file reached through a linked folder", "case.vkc", kReaction + ssd + "DF1:\"alias/case.tbl\"\n" + kEnd,
         "case.tbl", "THE PLOT TABLE WOULD OVERWRITE A DATA FILE:", true},
        {"data file named as the solver messages", "case.vkc",
         kReaction + "$OUTPUTC\nMATHINFO\n" + ssd + "DF1:\"message.ode\"\n" + kEnd, "message.ode",
         "THE SOLVER MESSAGE FILE WOULD OVERWRITE A DATA FILE:", true},
        // A reader error before the graphics block wrote its report over
        // the data file too.
        {"data file named as the report of a faulty case", "case.vkc",
         "$CHEMICAL\nRE1:A=B;A=X\n" + ssd + "DF1:\"case.res\"\n" + kEnd, "case.res",
         "THE REPORT WOULD OVERWRITE A DATA FILE:", false},
    };
    for (const Clash& c : clashes) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directory(dir.file("sub"));
        fs::create_directory_symlink(".", dir.file("alias"));
        testing::write_file(dir.file(c.case_name), c.text);
        if (*c.data) testing::write_file(dir.file(c.data), kData);
        const std::map<std::string, std::string> before = regular_files(dir.path());

        const RunResult run = run_in(dir.path(), c.case_name);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(regular_files(dir.path()).size(), before.size() + (c.in_report ? 1 : 0)) << run.output;
        for (const auto& [path, text] : before) EXPECT_EQ(testing::read_file(path), text) << path;
        const std::string report = std::string(c.case_name).substr(0, std::string(c.case_name).rfind('.')) + ".res";
        if (c.in_report) {
            const std::vector<std::string> lines = testing::read_lines(dir.file(report));
            ASSERT_GE(lines.size(), 4u);
            EXPECT_EQ(lines[lines.size() - 3], std::string(" ") + c.error);
            EXPECT_TRUE(has(lines[lines.size() - 2], " WRITTEN: ")) << lines[lines.size() - 2];
            EXPECT_TRUE(has(lines[lines.size() - 1], " READ:    ")) << lines[lines.size() - 1];
        } else {
            EXPECT_TRUE(has(run.output, c.error)) << run.output;
            EXPECT_TRUE(has(run.output, "No report was written.")) << run.output;
            EXPECT_FALSE(has(run.output, "Report: ")) << run.output;
        }
    }
}

// "SAVE /dev/null" run as root replaced the null device with a regular
// file, and a FIFO as case or data file blocked the run for ever: a name
// that is not a regular file is refused at once, named, and stays what it is.
TEST(RunFiles, NamesThatAreNotRegularFilesAreRefused) {
    struct Odd {
        const char* what;
        std::string text;
        const char* fifo;
        const char* error;
    };
    const Odd odds[] = {
        {"case", "", "case.vkc", "INPUT FILE IS NOT A REGULAR FILE:"},
        {"data file", kReaction + "$GRAPHIC\nPE1: A\nDF1:\"fifo\"\nSSD(DF1,PE1)\n" + kEnd, "fifo",
         "A DATA FILE IS NOT A REGULAR FILE:"},
        {"save file", kReaction + "$OUTPUTC\nSAVE fifo\n" + kEnd, "fifo", "THE SAVE FILE IS NOT A REGULAR FILE:"},
        {"plot table", kReaction + "$GRAPHIC\nPE1: A\n" + kEnd, "case.tbl", "THE PLOT TABLE IS NOT A REGULAR FILE:"},
        {"solver messages", kReaction + "$OUTPUTC\nMATHINFO\n" + kEnd, "message.ode",
         "THE SOLVER MESSAGE FILE IS NOT A REGULAR FILE:"},
        // Such a file at an output's temporary name was removed to make room.
        {"save file's temporary name", kReaction + "$OUTPUTC\nSAVE\n" + kEnd, "case.sav.part",
         "THE TEMPORARY NAME OF THE SAVE FILE IS NOT A REGULAR FILE:"},
        {"plot table's temporary name", kReaction + "$GRAPHIC\nPE1: A\n" + kEnd, "case.tbl.part",
         "THE TEMPORARY NAME OF THE PLOT TABLE IS NOT A REGULAR FILE:"},
        {"solver messages' temporary name", kReaction + "$OUTPUTC\nMATHINFO\n" + kEnd, "message.ode.part",
         "THE TEMPORARY NAME OF THE SOLVER MESSAGE FILE IS NOT A REGULAR FILE:"},
    };
    for (const Odd& o : odds) {
        SCOPED_TRACE(o.what);
        TempDir dir;
        if (!o.text.empty()) testing::write_file(dir.file("case.vkc"), o.text);
        ASSERT_EQ(::mkfifo(dir.file(o.fifo).c_str(), 0644), 0);
        const RunResult run = run_in(dir.path(), "case.vkc");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(fs::is_fifo(dir.file(o.fifo)));
        const std::vector<std::string> report = testing::read_lines(dir.file("case.res"));
        ASSERT_GE(report.size(), 2u) << run.output;
        EXPECT_EQ(report[report.size() - 2], std::string(" ") + o.error);
        EXPECT_TRUE(has(report.back(), o.fifo)) << report.back();
    }
    // The report itself: refused before the run, said once.
    TempDir dir;
    testing::write_file(dir.file("case.vkc"), kReaction + kEnd);
    fs::create_directory(dir.file("case.res"));
    const RunResult run = run_in(dir.path(), "case.vkc");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "Velkaspor Warning: Unable to create reportfile: case.res\nIt is not a regular file\n");
    EXPECT_TRUE(fs::is_directory(dir.file("case.res")));
    fs::remove(dir.file("case.res"));
    ASSERT_EQ(::mkfifo(dir.file("case.res.part").c_str(), 0644), 0);
    const RunResult part_run = run_in(dir.path(), "case.vkc");
    EXPECT_EQ(part_run.status, 1);
    EXPECT_EQ(part_run.output, "Velkaspor Warning: Unable to create reportfile: case.res\n"
                               "Its temporary name case.res.part is not a regular file\n");
    EXPECT_TRUE(fs::is_fifo(dir.file("case.res.part")));
    EXPECT_FALSE(fs::exists(dir.file("case.res")));
}

// The case path was cut to 1023 characters: a path whose first 1023 named
// another case ran that case and wrote its results under the long name.
TEST(RunFiles, CasePathsAreUsedWhole) {
    TempDir dir;
    // Four folders of 200 characters, then a name that brings the path to
    // 1023 characters with ".vkc"; the case asked for has five more.
    fs::path folder = dir.path();
    for (int k = 0; k < 4; ++k) folder /= std::string(200, 'd');
    fs::create_directories(folder);
    const std::string shorter = (folder / "c").string() + std::string(1023 - (folder / "c.vkc").string().size(), 'c') + ".vkc";
    ASSERT_EQ(shorter.size(), 1023u);
    const std::string asked = shorter + ".long";
    testing::write_file(shorter, kReaction + "$OUTPUTC\nPRINTS=1\n" + kEnd);
    testing::write_file(asked, "$CHEMICAL\nRE1:A=B;A=0.25\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=2\n$OUTPUTC\nPRINTS=1\n" + kEnd);
    const RunResult run = run_in(dir.path(), asked);
    EXPECT_EQ(run.status, 0) << run.output;
    // The report of CASE.vkc.long is CASE.vkc.res; its input echo shows the
    // rate constant of the case asked for.
    const std::string report = testing::read_file(shorter + ".res");
    EXPECT_TRUE(has(report, "RE1:A=B;A=0.25")) << report.substr(0, 2000);
    EXPECT_TRUE(has(report, " INPUT DATA FILE: " + asked));

    // A name the system takes, whose temporary name it does not: the user is
    // told of the name they wrote (251 characters), not of the temporary's.
    const std::string near_limit = std::string(247, 'm') + ".vkc";
    testing::write_file(dir.file(near_limit), kReaction + kEnd);
    const RunResult near_run = run_in(dir.path(), near_limit);
    EXPECT_EQ(near_run.status, 1);
    EXPECT_TRUE(has(near_run.output, "A name of 251 characters in the path is longer than the system takes for a file "
                                     "written under the temporary name NAME.part (250)"))
        << near_run.output;

    // Beyond what the system takes: refused, naming the length.
    const std::string too_long = dir.file(std::string(300, 'n') + ".vkc");
    const RunResult refused = run_in(dir.path(), too_long);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(has(refused.output, "A name of 304 characters in the path is longer than the system takes (255)"))
        << refused.output;
    std::string deep = dir.path().string();
    while (deep.size() <= 4200) deep += "/" + std::string(250, 'e');
    const RunResult deep_run = run_in(dir.path(), deep + "/case.vkc");
    EXPECT_EQ(deep_run.status, 1);
    EXPECT_TRUE(has(deep_run.output, "The path of " + std::to_string(deep.size() + 9) +
                                         " characters is longer than the system takes (4095)"))
        << deep_run.output;
}

// A data file the comparison cannot read was told without its name or line
// ("ERROR READING DATA FILE"), and one whose name is too long by the
// system's error number alone ("ERROR CODE = 36").
TEST(RunFiles, AnUnreadableDataFileIsNamedWithItsLineOrLength) {
    const std::string long_name = std::string(300, 'd') + ".csv";
    const struct {
        const char* what;
        std::string data_name;
        std::string data;
        std::string told;
    } cases[] = {
        {"text among the rows", "data.csv", "1,0.5\n300;abc\n2,0.3\n",
         "ERROR READING DATA FILE data.csv IN LINE 2: 300;abc"},
        {"a word after a heading", "data.csv", "t y\n1 0.5\nEND\n", "ERROR READING DATA FILE data.csv IN LINE 3: END"},
        {"a name too long", long_name, "",
         "A name of 304 characters in the path is longer than the system takes (255)"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (!c.data.empty()) testing::write_file(dir.file(c.data_name), c.data);
        testing::write_file(dir.file("case.vkc"),
                            kReaction + "$GRAPHIC\nPE1: A\nDF1:\"" + c.data_name + "\"\nSSD(DF1,PE1)\n" + kEnd);
        const RunResult run = run_in(dir.path(), "case.vkc");
        EXPECT_EQ(run.status, 1) << c.what;
        const std::string report = testing::read_file(dir.file("case.res"));
        EXPECT_TRUE(has(report, c.told)) << c.what << "\n" << report.substr(report.size() > 1500 ? report.size() - 1500 : 0);
    }
}

// A data file written ".\name" (the form cases made elsewhere hold) was not
// found: "EXPERIMENTAL FILE COULD NOT BE OPENED".
TEST(RunFiles, DataFileNamesWithBackslashesAreFound) {
    for (const char* name : {".\\data.csv", "data\\d.csv", ".\\data\\d.csv"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        fs::create_directories(dir.file("sub/data"));
        testing::write_file(dir.file("sub/data.csv"), kData);
        testing::write_file(dir.file("sub/data/d.csv"), kData);
        testing::write_file(dir.file("sub/case.vkc"), kReaction + "$GRAPHIC\nPE1: A\nDF1:\"" + name + "\"\nSSD(DF1,PE1)\n" + kEnd);
        const RunResult run = run_in(dir.path(), "sub/case.vkc");
        EXPECT_EQ(run.status, 0) << run.output << testing::read_file(dir.file("sub/case.res"));
    }
}

// A relative SAVE name and "message.ode" were opened in the current folder:
// run from a read-only folder the run failed. They lie beside the case, and
// a SAVE name keeps its blanks ("my save.sav" wrote "mysave.sav").
TEST(RunFiles, OutputsLieBesideTheCaseUnderTheNamesWritten) {
    TempDir dir;
    fs::create_directories(dir.file("sub"));
    fs::create_directories(dir.file("ro"));
    testing::write_file(dir.file("sub/case.vkc"),
                        kReaction + "$OUTPUTC\nMATHINFO\nSAVE  my save.sav  ! the end state\n" + kEnd);
    ::chmod(dir.file("ro").c_str(), 0555);
    const RunResult run = run_in(dir.path() / "ro", "../sub/case.vkc");
    ::chmod(dir.file("ro").c_str(), 0755);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(dir.file("sub/message.ode")));
    EXPECT_TRUE(fs::is_regular_file(dir.file("sub/my save.sav")));
    EXPECT_TRUE(fs::is_empty(dir.file("ro")));
    EXPECT_TRUE(has(testing::read_file(dir.file("sub/case.res")), " SAVE FILE:                        my save.sav"));
}

}  // namespace
}  // namespace velkaspor
