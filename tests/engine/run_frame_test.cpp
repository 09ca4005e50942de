/*
 * Tests the frame around a run: the report's header, footer and error section, the report and
 * title names derived from a case path, which input file is opened, and the warnings and progress
 * sent to the engine services. Most tests run a case text through testing::run_case_text with a
 * RecordingServices that records warnings, messages and progress calls. Others install the
 * recorder with set_engine_services and set it back to nullptr before it goes out of scope. Run
 * state such as RUN_ERROR, RUN_RESULT, CASE_PARAMETERS and RUN_FILES is global, so tests that
 * change it put back a neutral value afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "engine/channels.h"
#include "output/run.h"
#include "output/worker.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

using testing::CaseRun;
using testing::RecordingServices;
using testing::TempDir;

// Holds an identification line, a symbolic constant, a two-row table and a refreshable parameter
// built from that constant, but no reactions; the header test expects it to run to success.
const char* kSmallCase =
    "$IDENTIFICATION\n"
    " Water radiolysis, first test\n"
    "$SYMBOLIC CONSTANTS\n"
    "#K1 = 2.5E10\n"
    "$TABULAR DATA\n"
    "TABLE TIME TEMP\n"
    "0 298.15\n"
    "10 300\n"
    "$REFRESHABLE PARAMETERS\n"
    "<KX = 2*K1\n"
    "$CONCENTRATIONS\n"
    "$End data\n";

TEST(RunFrame, ReportHeaderIdentificationAndFooter) {
    TempDir dir;
    RecordingServices services;
    CaseRun run = testing::run_case_text(dir, kSmallCase, services);
    ASSERT_EQ(run.outcome, RunOutcome::Success);
    const auto& r = run.report;
    // Ten header lines (indices 0 to 9) plus four footer lines, so both ends of the report can be
    // indexed.
    ASSERT_GE(r.size(), 14u);
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], PROGRAM_TITLE);
    EXPECT_EQ(r[2], "");
    EXPECT_EQ(r[3], " INPUT DATA FILE: " + dir.file("case.vkc"));
    // The two blanks after the colon are the label's own blank plus the leading blank of
    // computation_date's result, as in " 08-DEC-2026 19:41".
    EXPECT_TRUE(std::regex_match(r[4], std::regex(R"( DATE OF COMPUTATION:  \d\d-[A-Z]{3}-\d{4} \d\d:\d\d)"))) << r[4];
    EXPECT_EQ(r[5], " " + std::string(39, '-'));
    EXPECT_EQ(r[6], "  Water radiolysis, first test");
    EXPECT_EQ(r[7], "");
    EXPECT_EQ(r[8], " UNBALANCED REACTION SYSTEM NOT ALLOWED");
    EXPECT_EQ(r[9], " STATUS OF REACTION SYSTEM: BALANCED");
    const size_t n = r.size();
    EXPECT_EQ(r[n - 4], "");
    EXPECT_EQ(r[n - 3], " =============== END OF VELKASPOR COMPUTATION ==============");
    EXPECT_EQ(r[n - 3].size(), 60u);
    EXPECT_EQ(r[n - 2], "");
    EXPECT_TRUE(std::regex_match(r[n - 1], std::regex(R"( CPU TIME FOR VELKASPOR:  {0,8}\d+\.\d\d SEC\.)"))) << r[n - 1];
    // The 25-character label " CPU TIME FOR VELKASPOR: ", a number right-aligned in 12 columns,
    // then " SEC." (5 characters).
    EXPECT_EQ(r[n - 1].size(), 25u + 12u + 5u);
    EXPECT_FALSE(RUN_ERROR);
    EXPECT_TRUE(RUN_RESULT);
    EXPECT_TRUE(STOP_REQUESTED);  // the worker's last action
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back(), "Calculating case");
}

TEST(RunFrame, MissingCaseGivesOnlyTheErrorSection) {
    TempDir dir;
    RecordingServices services;
    set_engine_services(&services);
    // A previous run reached a simulation time; this one fails before any.
    CASE_PARAMETERS.CURRENT_TIME = 5.0;
    const std::string path = dir.file("absent.vkc");
    RunOutcome outcome = run_case(path);
    set_engine_services(nullptr);
    EXPECT_EQ(outcome, RunOutcome::Error);
    auto r = testing::read_lines(report_path_for(path));
    // Only the error section is written: no header, and no simulation-time line even though
    // CURRENT_TIME was left at 5.0 by the earlier run.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], " VELKASPOR ERROR STOP:");
    // The error code is right-aligned in a field of 8 columns.
    EXPECT_EQ(r[2], " INPUT FILE COULD NOT BE OPENED (ERROR CODE =       2)");
    EXPECT_EQ(r[3], " " + path + ": No such file or directory");
    EXPECT_EQ(services.error_stops, 1);
    EXPECT_TRUE(RUN_ERROR);
    EXPECT_FALSE(RUN_RESULT);
    EXPECT_FALSE(RUN_ACTIVE);
}

// Regression: a report that could not be put in place (here a folder holds
// its name) was lost while the run still counted as a success, and the user
// was told twice. Such a name is refused before the run, once.
TEST(RunFrame, ReportThatCannotBePutInPlaceIsNoSuccess) {
    // One text that would succeed, one small valid case and one with the illegal block $BOGUS.
    // Each must still end without success and give exactly one warning, whose lines are separated
    // by '\r'.
    for (const char* text : {kSmallCase, "$CHEMICAL\nRE1:A=B;A=1\n$CONCENT\nCON(A)=1\n$ENDDATA\n",
                             "$CHEMICAL\nRE1:A=B;A=1\n$BOGUS\n$ENDDATA\n"}) {
        TempDir dir;
        std::filesystem::create_directory(dir.file("case.res"));
        RecordingServices services;
        const CaseRun run = testing::run_case_text(dir, text, services);
        EXPECT_NE(run.outcome, RunOutcome::Success) << text;
        EXPECT_FALSE(RUN_RESULT);
        EXPECT_EQ(services.warnings,
                  std::vector<std::string>{"Unable to create reportfile: " + dir.file("case.res") +
                                           "\rIt is not a regular file"}) << text;
        // The folder that holds the report's name is left untouched.
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("case.res")));
    }
}

TEST(RunFrame, ReaderErrorShowsLineAndCaret) {
    TempDir dir;
    RecordingServices services;
    CaseRun run = testing::run_case_text(dir, "$CONCENT\nCON(A)=1\n$FOO\n$ENDDATA\n", services);
    EXPECT_EQ(run.outcome, RunOutcome::Error);
    const auto& r = run.report;
    ASSERT_GE(r.size(), 4u);
    // The last three lines are the header, the message and the offending line echoed after one
    // blank.
    EXPECT_EQ(r[r.size() - 3], " VELKASPOR ERROR STOP:");
    EXPECT_EQ(r[r.size() - 2], " ILLEGAL DATA BLOCK NAME:");
    EXPECT_EQ(r[r.size() - 1], " $FOO");
}

// Fault guarded: an empty definition "<K=" was refused with a blank line
// under the message; every fault of a parameter shows its line as the case
// holds it, the caret under the column of the fault.
TEST(RunFrame, AParametersFaultIsShownInItsLine) {
    const struct {
        const char* definition;
        const char* caret;
    } cases[] = {{"<K=", "   ^"}, {"<K=2*-3", "     ^"}};
    for (const auto& c : cases) {
        TempDir dir;
        RecordingServices services;
        const std::string text =
            "$CHEMICAL\nRE1:A=B;A=1\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1\n$REFRESH\n" + std::string(c.definition) +
            "\n$ENDDATA\n";
        const CaseRun run = testing::run_case_text(dir, text, services);
        EXPECT_EQ(run.outcome, RunOutcome::Error) << c.definition;
        const auto at = std::find(run.report.begin(), run.report.end(), " RP EXPRESSION ILLEGAL:");
        // If find returned end, the difference is 0 and the next check fails. Otherwise the
        // message must be among the last three or four lines.
        ASSERT_LE(run.report.end() - at, 3 + 1) << c.definition;  // the message, the line, the caret
        ASSERT_GE(run.report.end() - at, 3) << c.definition;
        EXPECT_EQ(at[1], " " + std::string(c.definition));
        EXPECT_EQ(at[2], c.caret);
    }
}

// Fault guarded: an output that could not be created for another reason
// than write protection was blamed on a read-only folder (the report) or
// named by its error number alone (the other outputs).
TEST(RunFrame, AnOutputThatCannotBeCreatedIsNamedWithItsCause) {
    TempDir dir;
    RecordingServices services;
    set_engine_services(&services);
    // The folder "missing" does not exist, so the report cannot be created, and the warning must
    // give that as its cause.
    EXPECT_NE(run_case(dir.file("missing") + "/case.vkc"), RunOutcome::Success);
    set_engine_services(nullptr);
    ASSERT_FALSE(services.warnings.empty());
    EXPECT_EQ(services.warnings[0], "Unable to create reportfile: " + dir.file("missing") +
                                        "/case.res\rThe folder does not exist");

    const CaseRun run = testing::run_case_text(
        dir, "$CHEMICAL\nRE1:A=B;A=1\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1\n$OUTPUTC\nSAVE missing/end.sav\n$ENDDATA\n",
        services);
    EXPECT_EQ(run.outcome, RunOutcome::Error);
    const std::string save = dir.file("missing/end.sav");
    const auto at = std::find(run.report.begin(), run.report.end(),
                              " SAVE FILE COULD NOT BE OPENED (ERROR CODE =       2)");
    ASSERT_NE(at, run.report.end());
    ASSERT_NE(at + 1, run.report.end());
    EXPECT_EQ(at[1], " " + save + ": The folder does not exist");
}

TEST(RunFrame, ErrorSectionLayout) {
    TempDir dir;
    const std::string report = dir.file("r.res");
    ASSERT_EQ(RUN_FILES.report.open(report), 0);
    // The '&' splits the message into two report lines. With column 5, the caret lands at index 4
    // of " A+B=C", under '='.
    set_error("FIRST LINE&SECOND LINE", "A+B=C", 5);
    CASE_PARAMETERS.CURRENT_TIME = 2.5;
    RecordingServices services;
    set_engine_services(&services);
    // ERRPRINT writes the section and then ends the run by throwing RunStopped.
    EXPECT_THROW(ERRPRINT(), RunStopped);
    set_engine_services(nullptr);
    auto r = testing::read_lines(report);
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], " VELKASPOR ERROR STOP:");
    EXPECT_EQ(r[2], " FIRST LINE");
    EXPECT_EQ(r[3], " SECOND LINE");
    EXPECT_EQ(r[4], " A+B=C");
    EXPECT_EQ(r[5], "    ^");
    // Unlike a run that fails before any time, a set CURRENT_TIME adds this line, with the time in
    // E format to 8 decimals.
    EXPECT_EQ(r[6], " ERROR OCCURRED AT SIMULATION TIME T =  2.50000000E+00");
    // Puts the simulation time back to -1 so later tests see no time reached.
    CASE_PARAMETERS.CURRENT_TIME = -1.0;
}

TEST(RunFrame, CaseNamesAndChannels) {
    struct Case {
        const char* path;
        const char* report;
        const char* title;
        // The zero-based index of the extension dot, for example 10 in "/data/run1.vkc" (6 + 4
        // characters before it). It is -1 when the last component has none, even if a folder name
        // holds a dot, and backslash separators count too.
        int dot;
    } cases[] = {
        {"/data/run1.vkc", "/data/run1.res", "run1", 10},
        {"/my.cases/run1.vkc", "/my.cases/run1.res", "run1", 14},
        {"/my.cases/run1", "/my.cases/run1.res", "run1", -1},
        {"C:\\data\\run1.dat", "C:\\data\\run1.res", "run1", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report_path_for(c.path), c.report);
        EXPECT_EQ(case_title_for(c.path), c.title);
        EXPECT_EQ(extension_dot(c.path), c.dot);
    }
}

// "run1" ran run1.dat when both were there, and was not found when only
// run1 was: the name typed is the file run, ".dat" only its fallback.
TEST(RunFrame, TheCaseNamedIsTheCaseRun) {
    struct Case {
        bool plain, dat, folder;  // what stands at run1, run1.dat, and whether run1 is a folder
        const char* run;          // the file opened, or empty when none is
    } cases[] = {
        {true, false, false, "run1"},
        {true, true, false, "run1"},
        {false, true, false, "run1.dat"},
        {false, true, true, "run1.dat"},
        {false, false, false, ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.plain) testing::write_file(dir.file("run1"), "$ENDDATA\n");
        if (c.folder) std::filesystem::create_directory(dir.file("run1"));
        if (c.dat) testing::write_file(dir.file("run1.dat"), "$ENDDATA\n");
        RUN_STRINGS.RUN_CASE_NAME = dir.file("run1");
        clear_error();
        // OPENCH rewrites RUN_CASE_NAME to the file actually opened and sets CASE_NAME_DOT from
        // it. When run1 is a folder, it falls back to run1.dat.
        OPENCH(INPUT_UNIT);
        if (*c.run) {
            EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
            EXPECT_EQ(RUN_STRINGS.RUN_CASE_NAME, dir.file(c.run));
            EXPECT_EQ(CASE_PARAMETERS.CASE_NAME_DOT, extension_dot(dir.file(c.run)));
        } else {
            // The message names the name that was looked for.
            EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "INPUT FILE COULD NOT BE OPENED (ERROR CODE =       2)");
            EXPECT_EQ(RUN_STRINGS.RUN_ERROR_LINE, dir.file("run1.dat") + ": No such file or directory");
        }
        // Closes the input before the next case's directory opens its own.
        RUN_FILES.input.close();
    }
    // Leaves no error text behind for later tests.
    clear_error();
}

TEST(RunFrame, ComputationDateLayout) {
    // Takes day, month, year, hour and minute. The month becomes three upper-case letters, with a
    // leading blank and zero-padded fields.
    EXPECT_EQ(computation_date(8, 12, 2026, 19, 41), " 08-DEC-2026 19:41");
}

TEST(RunFrame, BlankCaseNameReturnsFalseWithoutReport) {
    // An empty case name gives false and writes no report.
    EXPECT_FALSE(VADU(""));
}

TEST(RunFrame, WarningTextIsBuiltFromItsLines) {
    RecordingServices services;
    set_engine_services(&services);
    WARNING("ONE", "", "", 0.0);
    WARNING("ONE", "TWO", "THREE", 1.5);
    set_engine_services(nullptr);
    ASSERT_EQ(services.warnings.size(), 2u);
    EXPECT_EQ(services.warnings[0], "ONE");
    // Empty second and third lines, and the value 0.0 that comes with them, leave no trace.
    // Otherwise the lines are joined by '\r' and the value follows after two blanks in E format to
    // 5 decimals.
    EXPECT_EQ(services.warnings[1], "ONE\rTWO\rTHREE  1.50000E+00");
}

TEST(RunFrame, ProgressbarShowsEachPercentOnce) {
    RecordingServices services;
    set_engine_services(&services);
    CASE_PARAMETERS.TEND = 10.0;
    PROGRESSBAR_RESET();
    PROGRESSBAR(0.0);
    PROGRESSBAR(0.001);
    PROGRESSBAR(5.0);
    PROGRESSBAR(10.0);
    PROGRESSBAR(20.0);
    set_engine_services(nullptr);
    // With TEND = 10: times 0 and 0.001 both map to 1, so only the first is sent. Time 5 maps to
    // 51, and times 10 and 20 both map to 100, which is sent once.
    std::vector<std::pair<int, int>> expected = {{1, 100}, {51, 100}, {100, 100}};
    EXPECT_EQ(services.progress_calls, expected);
}

}  // namespace
}  // namespace velkaspor
