// The frame of a load: finding the file, its date, the judgement of the
// load and the copy of a case that failed to load.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "case_model_fixture.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/default_values.h"
#include "casemodel/load_case.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"

namespace velkaspor {
namespace {

using testing::CaseModelTest;
namespace fs = std::filesystem;

class LoadCase : public CaseModelTest {};

TEST_F(LoadCase, MissingFileIsReportedWhateverTheMode) {
    for (bool interactive : {true, false}) {
        services.warnings.clear();
        PAGE_FLAGS.SELECTED_TABLE = 3;
        CASE_FILE.CASE_FILE_PATH = dir.file("absent.vkc");
        EXPECT_FALSE(LOADCASE(interactive));
        EXPECT_EQ(services.warnings, std::vector<std::string>{"Error opening input file :" + dir.file("absent.vkc")});
        EXPECT_EQ(PAGE_FLAGS.SELECTED_TABLE, 0);
        EXPECT_FALSE(CASE_FLAGS.CASE_LOADING);
        EXPECT_EQ(services.cursor_depth, 0);
        EXPECT_EQ(services.pages_refreshed, 0);
    }
    CASE_FILE.CASE_FILE_PATH = dir.path().string();  // a folder is no case file
    EXPECT_FALSE(LOADCASE(true));
}

// Regression: a load that failed at the open kept the previous load's
// error-summary flag, which hid its own message from later checks.
TEST_F(LoadCase, FailedOpenClearsThePreviousSummaryFlag) {
    LOAD_STATE.INPUT_ERRORS_SHOWN = true;
    CASE_FILE.CASE_FILE_PATH = dir.file("absent.vkc");
    EXPECT_FALSE(LOADCASE(true));
    EXPECT_FALSE(LOAD_STATE.INPUT_ERRORS_SHOWN);
}

TEST_F(LoadCase, SuccessfulLoadMarksTheCasePresentInItsFolder) {
    fs::create_directories(dir.path() / "sub");
    EXPECT_TRUE(testing::load_case_text(dir.file("sub/my case.vkc"), "$Integration\nTEND=5\n$End data\n"));
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(services.recent_files_sorted, 1);
    EXPECT_EQ(services.markers_unchecked, 1);
    EXPECT_EQ(services.pages_refreshed, 1);
    EXPECT_EQ(fs::current_path(), fs::canonical(dir.path() / "sub"));
    EXPECT_EQ(CASE_FILE.SPLIT_PATH.NAME, "my case");
    EXPECT_EQ(CASE_FILE.SPLIT_PATH.EXTENSION, ".vkc");
    EXPECT_EQ(RUN_STRINGS.RUN_CASE_NAME, dir.file("sub/my case.vkc"));
    EXPECT_TRUE(std::regex_match(CASE_FILE.CASE_FILE_DATE,
                                 std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) [1-9][0-9]?-"
                                            "(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)-"
                                            "[0-9]{4} [0-2][0-9]:[0-5][0-9]")))
        << CASE_FILE.CASE_FILE_DATE;
}

TEST_F(LoadCase, FileWithoutWriteTimeIsDatedByItsCreation) {
    const std::string path = dir.file("old.vkc");
    testing::write_file(path, "$End data\n");
    const struct timespec zero[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), zero, 0), 0);
    const std::string date = case_file_date(path);
    EXPECT_FALSE(date.empty());
    EXPECT_EQ(date.find("1970"), std::string::npos) << date;
}

TEST_F(LoadCase, FailedLoadShowsTheCaseCutTo200Characters) {
    const std::string long_line = "! " + std::string(228, 'x');
    EXPECT_FALSE(load("$Chemical reactions\nRE1: A = B ; A=1\n" + long_line + "\n$Isotopes\nGG(Q)=1\n$End data\n"));
    ASSERT_EQ(services.shown_results.size(), 1U);
    const std::string copy = dir.file(ERRONEOUS_CASE_COPY);
    EXPECT_EQ(services.shown_results[0], "Erroneous Casefile:|" + copy);
    const std::vector<std::string> lines = testing::read_lines(copy);
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[2], long_line.substr(0, 200));
    EXPECT_FALSE(CASE_FLAGS.CASE_PRESENT);
}

// Regression: a refused case stayed in the case model in part: the pages
// listed its reactions, concentrations and nuclear reactions, and a save
// wrote its settings without its reactions.
TEST_F(LoadCase, RefusedCaseLeavesTheEmptyCase) {
    ASSERT_TRUE(load("$End data\n"));
    const std::string empty = testing::save_case_to(dir.file("empty.vkc"));
    for (bool interactive : {true, false}) {
        SCOPED_TRACE(interactive);
        CASE_ARRAYS.GRAPH_DATA.allocate(0, 1, 1, 2);
        EXPECT_FALSE(load("$Chemical reactions\nRE1: A = B ; A=1\n$Concentrations\nCON(A)=1.0\n"
                          "$Integration\nTEND=5\n$Isotopes\nNR1: X = Y ; k=1\nGG(Q)=1\n$Graphics\nPE1: A\n"
                          "$Miscellaneous\nTEMP=300\n$End data\n",
                          interactive));
        // The fault stays for the caller to tell.
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:");
        const CaseParameters& P = CASE_PARAMETERS;
        EXPECT_EQ(P.N_REACTIONS + P.N_START_CONCENTRATIONS + P.N_NUCLEAR_REACTIONS + P.N_ISOTOPES, 0);
        EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY + SLOT_LISTS.PE_LIST_CAPACITY, 0);
        EXPECT_EQ(testing::save_case_to(dir.file("saved.vkc")), empty);
        // The last run's graph is no part of the case: it stays, as after any load.
        EXPECT_TRUE(CASE_ARRAYS.GRAPH_DATA.allocated());
    }
}

TEST_F(LoadCase, SilentReloadWithErrorsShowsTheLogFile) {
    EXPECT_FALSE(load("$Chemical reactions\nRE1: A = B ; A=1\n$Isotopes\nGG(Q)=1\n$End data\n", false));
    EXPECT_TRUE(services.warnings.empty());
    EXPECT_TRUE(services.shown_results.empty());
    EXPECT_EQ(services.log_file_shown, 1);
}

TEST_F(LoadCase, FaultyTableFailsTheLoad) {
    EXPECT_FALSE(load("$Miscellaneous\nTABLE TIME TEMP\n$Integration\nTEND=100\n$Tabular data\nTABLE TIME TEMP\n"
                      "0 300\n10 310\n$End data\n"));
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "TABLE ERROR: TABLE TIME TEMP HAS INCOMPLETE TIME RANGE");
    EXPECT_EQ(services.shown_results.size(), 1U);
}

TEST_F(LoadCase, TemperatureOfTheCaseSurvivesTheTableCheck) {
    ASSERT_TRUE(load("$Tabular data\nTABLE TEMP RE1\n280 1\n300 2\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.TEMP, 0.0);  // the table check would give 298.15
}

TEST_F(LoadCase, NextLoadStartsFromTheDefaults) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1: A = B ; A=1\n$Isotopes\nNR1: X = Y ; k=1\nDECAYPRINT\n"
                     "$Graphics\nMAXPLOTSTEPS=100\nPE1: A\n$Output control\nDIG=7\n$End data\n"));
    CASE_FLAGS.CASE_MODIFIED = true;
    ASSERT_TRUE(load("$Integration\nTEND=1\n$End data\n"));
    const CaseParameters& P = CASE_PARAMETERS;
    EXPECT_EQ(P.N_REACTIONS, 0);
    EXPECT_EQ(P.N_ISOTOPES, 0);
    EXPECT_FALSE(P.DECAYPRINT);
    EXPECT_EQ(P.MAXPLOTSTEPS, 2048);
    EXPECT_EQ(P.DIG, 5);
    EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY, 0);
    EXPECT_EQ(SLOT_LISTS.PE_LIST_CAPACITY, 0);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

// Fault guarded: a file without a block, which a run refuses, loaded
// without a word as the empty case under the file's name.
TEST_F(LoadCase, AFileWithoutABlockIsRefusedAsARunRefusesIt) {
    for (const std::string text : {"", "\n  \n\t\n", "* a note\n\n"}) {
        services.warnings.clear();
        EXPECT_FALSE(load(text)) << text;
        EXPECT_EQ(rtrim(RUN_STRINGS.RUN_ERROR_TEXT), "END OF FILE WHEN READING INPUT DATA");
        // The error is of the whole file: the box shows no empty line for one.
        EXPECT_EQ(services.warnings,
                  std::vector<std::string>{"Error in input: END OF FILE WHEN READING INPUT DATA\rCheck the whole case"});
        EXPECT_EQ(CASE_PARAMETERS.R, DEFAULT_GAS_CONSTANT);
        EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    }
}

TEST_F(LoadCase, DefaultValuesLeaveTheCountsOfTheRun) {
    CASE_PARAMETERS.MAXPLOTSTEPS = 77;
    CASE_PARAMETERS.N_EQUATIONS = 9;
    CASE_PARAMETERS.N_REACTIONS = 4;
    CASE_PARAMETERS.NRR = 3;
    DEFAULT_VALUES();
    EXPECT_EQ(CASE_PARAMETERS.MAXPLOTSTEPS, 77);
    EXPECT_EQ(CASE_PARAMETERS.N_EQUATIONS, 9);
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 0);
    EXPECT_EQ(CASE_PARAMETERS.NRR, -1);
    EXPECT_EQ(CASE_PARAMETERS.CONVERT, 1.0364268652044064E-07);
    // Fault guarded: the default gas constant was the single-precision value.
    EXPECT_EQ(CASE_PARAMETERS.R, 8.314472);
    EXPECT_TRUE(PAGE_FLAGS.CONVERT_STANDARD);
    EXPECT_FALSE(PAGE_FLAGS.CONVERT_REFRESHABLE);
}

TEST_F(LoadCase, ReleaseTwiceDoesNoHarm) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1: A = B ; A=1\n$Graphics\nPE1: A\n$End data\n"));
    CLEANUP_CASE_MODEL();
    CLEANUP_CASE_MODEL();
    EXPECT_FALSE(CASE_ARRAYS.REACTION_LINES.allocated());
    EXPECT_EQ(SLOT_LISTS.PE_LIST(1), "PE1:A");  // the slot lists outlive the release
}

}  // namespace
}  // namespace velkaspor
