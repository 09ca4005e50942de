// The names a run's writers take for their own beside an output (NAME.part,
// NAME.bak, NAME.bak.part), run through velkaspor-run as a user runs it: a
// save file or data file named like one of them is refused before anything
// is written, whether or not the output has other links.
#include <gtest/gtest.h>

#include <algorithm>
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

const std::string kRun = "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=2\n";
const std::string kData = "1,0.5\n2,0.3\n";
// The hard links made beside the outputs, by the output they link.
const std::map<std::string, std::string> kLinks = {
    {"case.res", "linked.res"}, {"case.tbl", "linked.tbl"}, {"message.ode", "linked.ode"}, {"case.sav", "linked.sav"}};

// The case: with MATHINFO, SAVE_LINE in its output control block, and a
// plot table; DATA, when given, is compared with it.
std::string case_text(bool mathinfo, const std::string& save_line, const std::string& data) {
    std::string text = kRun + "$OUTPUTC\n" + (mathinfo ? "MATHINFO\n" : "") + save_line + "\n$GRAPHIC\nPE1: A\n";
    if (!data.empty()) text += "DF1:\"" + data + "\"\nSSD(DF1,PE1)\n";
    return text + "$ENDDATA\n";
}

// The contents of the regular files in DIR by name.
std::map<std::string, std::string> files_in(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = testing::read_file(e.path().string());
    return files;
}

std::vector<std::string> names_of(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& [name, text] : files) names.push_back(name);
    return names;
}

// Faults guarded: SAVE case.tbl.bak.part beside a hard-linked plot table ran
// with exit 0 while the table's in-place write removed the save file as its
// own leftover; SAVE case.tbl.bak or message.ode.bak left a file that then
// refused the table or every later run.
TEST(BesideNames, ASaveFileNamedLikeAnOutputsOwnNameIsRefusedBeforeAnythingIsWritten) {
    struct Row {
        const char* save;     // the name on the SAVE line ("" for the default)
        bool mathinfo;        // the run writes message.ode
        bool linked;          // the outputs have other hard links before the run
        bool present;         // a file of the user's holds the name before the run
        const char* data;     // a data file the case compares with, or ""
        const char* refused;  // what the error names, or "" for a run that succeeds
    };
    const Row rows[] = {
        {"case.tbl.bak.part", false, true, false, "", "THE PLOT TABLE"},
        {"case.tbl.bak.part", false, true, true, "", "THE PLOT TABLE"},
        {"case.tbl.bak", false, true, false, "", "THE PLOT TABLE"},
        {"case.tbl.bak", false, false, true, "", "THE PLOT TABLE"},
        {"message.ode.bak", true, true, false, "", "THE SOLVER MESSAGE FILE"},
        {"message.ode.bak", true, false, false, "", "THE SOLVER MESSAGE FILE"},
        {"message.ode.bak.part", true, false, false, "", "THE SOLVER MESSAGE FILE"},
        {"case.res.bak", false, true, false, "", "THE REPORT"},
        {"case.res.bak", false, false, false, "", "THE REPORT"},
        // The save file's own backup's temporary: a data file there was
        // removed by the save file's in-place write.
        {"", false, true, false, "case.sav.bak.part", "A DATA FILE"},
        {"case.bak2", true, true, false, "", ""},
        {"other.sav", true, true, false, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.save) + (r.linked ? ", outputs linked" : "") + (r.present ? ", name taken" : "") +
                     (*r.data ? std::string(", data file ") + r.data : ""));
        TempDir dir;
        const std::string save_line = *r.save ? std::string("SAVE ") + r.save : "SAVE";
        // A first run leaves the outputs; the save file goes elsewhere then.
        if (*r.data) testing::write_file(dir.file(r.data), kData);
        testing::write_file(dir.file("case.vkc"), case_text(r.mathinfo, "SAVE first.sav", r.data));
        const testing::DriverRun first = testing::run_driver_in(dir.path(), "case.vkc");
        ASSERT_EQ(first.status, 0) << first.output;
        if (*r.data) testing::write_file(dir.file("case.sav"), "the user's old save file\n");
        if (r.linked)
            for (const auto& [output, link] : kLinks)
                if (fs::exists(dir.file(output))) fs::create_hard_link(dir.file(output), dir.file(link));
        if (r.present) testing::write_file(dir.file(r.save), "the user's own file\n");
        testing::write_file(dir.file("case.vkc"), case_text(r.mathinfo, save_line, r.data));
        const std::map<std::string, std::string> before = files_in(dir.path());

        const testing::DriverRun run = testing::run_driver_in(dir.path(), "case.vkc");
        std::map<std::string, std::string> after = files_in(dir.path());
        const std::string save = *r.save ? r.save : "case.sav";
        if (!*r.refused) {
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_TRUE(after.count(save)) << run.output;
            after.erase(save);
            // Written in place under every name, no backup left behind.
            EXPECT_EQ(names_of(after), names_of(before));
            EXPECT_EQ(after.at("linked.res"), after.at("case.res"));
            EXPECT_EQ(after.at("linked.tbl"), after.at("case.tbl"));
            EXPECT_EQ(after.at("linked.ode"), after.at("message.ode"));
            continue;
        }
        EXPECT_EQ(run.status, 1) << run.output;
        // Nothing but the report is written: no name made or removed.
        EXPECT_EQ(names_of(after), names_of(before));
        for (const auto& [name, text] : before) {
            if (name != "case.res" && name != "linked.res") {
                EXPECT_EQ(after[name], text) << name;
            }
        }
        if (r.linked) {
            EXPECT_EQ(after["linked.res"], after["case.res"]);
        }
        const std::vector<std::string> report = testing::read_lines(dir.file("case.res"));
        const auto stop = std::find(report.begin(), report.end(), " VELKASPOR ERROR STOP:");
        if (report.end() - stop < 3) {
            ADD_FAILURE() << "no error section in the report: " << run.output;
            continue;
        }
        EXPECT_EQ(*(stop + 1), std::string(" SAVE FILE WOULD OVERWRITE ") + r.refused + ":");
        EXPECT_EQ(*(stop + 2), " " + save_line);
    }
}

}  // namespace
}  // namespace velkaspor
