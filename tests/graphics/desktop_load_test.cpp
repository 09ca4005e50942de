// The desktop loads a case's data files and plot commands through the
// graphics routines, warning in its warning box.
#include <filesystem>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "shell/shell_fixture.h"

namespace velkaspor {
namespace {

using DesktopLoad = testing::ShellFixture;
using Lines = std::vector<std::string>;

// Keeps only the texts of "Velkaspor Warning" boxes, in the order they were shown.
Lines warning_texts(const Responder& responder) {
    Lines texts;
    for (const BoxRequest& box : responder.boxes)
        if (box.title == "Velkaspor Warning") texts.push_back(box.text);
    return texts;
}

// Regression: the desktop knew no data file, so the example lost its data
// file and its comparison ("Bad SSD command") on every load.
TEST_F(DesktopLoad, ComparisonExampleKeepsItsDataFileAndCommands) {
    // The case names the file without a folder, so the copy beside the case is the one that loads.
    std::filesystem::copy_file(std::filesystem::path(VELKASPOR_EXAMPLES) / "compare_data.csv",
                               folder / "compare_data.csv");
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    EXPECT_EQ(warning_texts(responder), Lines{});
    const SlotLists& S = SLOT_LISTS;
    ASSERT_EQ(S.DF_LIST_CAPACITY, 1);
    EXPECT_EQ(S.DF_LABELS(1), "DF1:compare_data.csv");
    EXPECT_EQ(S.DF_COMMENTS(1), "ester concentration against time");
    EXPECT_EQ(S.DF_HEADERS(1), "time (s);ester (mol/dm3)");
    EXPECT_EQ(S.DF_NCOLS(1), 2);
    EXPECT_EQ(S.DF_NROWS(1), 8);
    ASSERT_EQ(CASE_PARAMETERS.N_SSD_COMMANDS, 1);
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(1), "SSD(DF1,PE1)");
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 1);
    EXPECT_EQ(CASE_ARRAYS.PLOT_LINES(1), "PLOT(PE1,DF1)");
    // A load that keeps every line leaves the case unmodified.
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(DesktopLoad, MissingDataFileAndUnknownCurveAreWarnedOfAndDropped) {
    const std::string path = write_case("bad.vkc",
                                        "$Chemical reactions\nRE1: A = B ; A=1\n$Concentrations\nCON(A)=1\n"
                                        "$Integration\nTEND=10\n$Graphics\nPE1: A\nDF1: missing.csv\n"
                                        "PLOT (TIME; PE1, PE7: xlog) ! Mine\n$End data\n");
    ASSERT_TRUE(start({path}));
    // The data file is warned of before the plot command; each text ends in "\r" and a second
    // line.
    EXPECT_EQ(warning_texts(responder),
              (Lines{"Unable to open datafile: missing.csv\rCheck Graphics Setup",
                     "Unknown plotparameter \"PE7\" in PLOT(TIME;PE1,PE7:XLOG) ! Mine\r"
                     "This and other unknown will be dropped"}));
    EXPECT_EQ(SLOT_LISTS.DF_LABELS(1), "");
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 1);
    // Only PE7 is dropped: PE1 and XLOG stay, and the line is stored in capitals without spaces.
    EXPECT_EQ(CASE_ARRAYS.PLOT_LINES(1), "PLOT(TIME;PE1:XLOG) ! Mine");
    // Dropping the file and the curve marks the case as modified.
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

}  // namespace
}  // namespace velkaspor
