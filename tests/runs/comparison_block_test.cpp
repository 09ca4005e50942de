// The comparison block appended to the plot table after a successful run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "../platform/qt_support.h"
#include "../shell/shell_fixture.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "platform/responder.h"
#include "runs/comparison_block.h"
#include "shell/command_handler.h"

namespace velkaspor {
namespace {

class ComparisonBlock : public ::testing::Test {
protected:
    void SetUp() override {
        CASE_PARAMETERS.N_SSD_COMMANDS = 2;
        CASE_ARRAYS.SSD_LINES.allocate(1, 2);
        CASE_ARRAYS.SSD_RESULTS.allocate(1, 2);
        CASE_ARRAYS.SSD_LINES(1) = "SSD(DF1,PE1)";
        CASE_ARRAYS.SSD_RESULTS(1) = 1.25e-3;
        // 58 characters after the two leading blanks: reaches past column 60.
        CASE_ARRAYS.SSD_LINES(2) = "SSD(DF1,PE1) ! a comment long enough to run into the value column";
        CASE_ARRAYS.SSD_RESULTS(2) = 2.0;
    }
    void TearDown() override {
        CASE_PARAMETERS.N_SSD_COMMANDS = 0;
        CASE_ARRAYS.SSD_LINES.release();
        CASE_ARRAYS.SSD_RESULTS.release();
    }
};

TEST_F(ComparisonBlock, ValueInColumns47To60) {
    const auto block = comparison_block(CASE_PARAMETERS, CASE_ARRAYS);
    ASSERT_EQ(block.size(), 3u);
    EXPECT_EQ(block[0], "# SSD command                                    SSD value");
    EXPECT_EQ(block[0].find("SSD value"), 49u);
    EXPECT_EQ(block[1], "  SSD(DF1,PE1)                                 1.2500000E-03");
    // A long line used to be written over from column 47 to 60: it keeps
    // its text whole, and the value follows after a blank.
    const std::string line = "  SSD(DF1,PE1) ! a comment long enough to run into the value column";
    EXPECT_EQ(block[2], line + "  2.0000000E+00");
}

TEST_F(ComparisonBlock, NothingWithoutCommandsOrResults) {
    CASE_ARRAYS.SSD_RESULTS.release();
    EXPECT_TRUE(comparison_block(CASE_PARAMETERS, CASE_ARRAYS).empty());
    CASE_ARRAYS.SSD_RESULTS.allocate(1, 2);
    CASE_PARAMETERS.N_SSD_COMMANDS = 0;
    EXPECT_TRUE(comparison_block(CASE_PARAMETERS, CASE_ARRAYS).empty());
}

TEST_F(ComparisonBlock, AppendedToTheTableOrWarnedWhenItIsMissing) {
    testing::qt_app();
    Responder responder;
    const auto folder = std::filesystem::temp_directory_path() / ("velkaspor_ssd_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto table = folder / "case.tbl";
    std::ofstream(table, std::ios::binary) << "#    TIME\n";
    append_comparison_block(table.string(), CASE_PARAMETERS, CASE_ARRAYS);
    const auto lines = testing::lines_of(testing::read_file(table));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "#    TIME");
    EXPECT_EQ(lines[1].substr(0, 13), "# SSD command");
    EXPECT_TRUE(responder.boxes.empty());

    append_comparison_block((folder / "absent.tbl").string(), CASE_PARAMETERS, CASE_ARRAYS);
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.tbl"));
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Error opening SSD file");
    std::filesystem::remove_all(folder);
}

// The report caption of a run: a long path keeps its start and its file name.
TEST(LongTitle, ReportCaptionOfALongPath) {
    EXPECT_EQ(LONG_TITLE("Report: ", "/a/b.res"), "Report: /a/b.res");
    const std::string path = "/" + std::string(120, 'x') + "/case.res";
    const std::string title = LONG_TITLE("Velkaspor output file: ", path);
    // 76 - 23 - 9 = 44 characters of the path, "..." and "/case.res".
    EXPECT_EQ(title, "Velkaspor output file: " + path.substr(0, 44) + "..." + "/case.res");
}

}  // namespace
}  // namespace velkaspor
