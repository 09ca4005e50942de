// Cases whose values lie at the edge of the number range, run through
// velkaspor-run as a user runs them, each under a watchdog: every run ends,
// either with finite results or with exit status 1 and an error section that
// names the cause; no file holds NaN or Infinity; no input file changes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::TempDir;

// A run that has not ended after this long is a hang (the watchdog's status
// is 137); the sanitizer build needs a few seconds for the slowest case.
constexpr int WATCHDOG_SECONDS = 60;

// velkaspor-run on CASE in DIR; its exit status.
int run_case_file(const TempDir& dir, const std::string& name) {
    const std::string command = "cd '" + dir.path().string() + "' && timeout -s KILL " + std::to_string(WATCHDOG_SECONDS) +
                                " '" VELKASPOR_RUN_BINARY "' " + name + " > run.out 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines of the error section after "VELKASPOR ERROR STOP:", empty when
// the report has none.
std::vector<std::string> error_section(const std::vector<std::string>& report) {
    for (size_t i = 0; i < report.size(); ++i)
        if (report[i] == " VELKASPOR ERROR STOP:") return {report.begin() + static_cast<long>(i) + 1, report.end()};
    return {};
}

// Names of the files in DIR that hold a number that is not finite.
std::vector<std::string> files_with_non_finite(const TempDir& dir) {
    static const std::regex non_finite(R"((^|[^A-Za-z])(NaN|-?Infinity|-?Inf)([^A-Za-z]|$))");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name == "run.out") continue;
        for (const std::string& line : testing::read_lines(entry.path().string()))
            if (std::regex_search(line, non_finite)) {
                found.push_back(name + ": " + line);
                break;
            }
    }
    return found;
}

const std::string kReaction = "$CHEMICAL\nRE1:A=B;A=0.5\n";
const std::string kStart = "$CONCENT\nCON(A)=1\n";
const std::string kTimes = "$INTEGRA\nTEND=2\n";
const std::string kPrints = "$OUTPUTC\nPRINTS=4\nSAVE\n";

struct EdgeCase {
    const char* what;
    std::string text;
    int exit_status;
    const char* error;   // first line of the error section; "" for a clean run
    const char* detail;  // a text the next line of the section holds; "" for none
};

std::vector<EdgeCase> edge_cases() {
    const std::string end = "$ENDDATA\n";
    const std::string irradiation = "$IRRADIA\nG(A)=1\nNRR=1\n";
    return {
        // Runs that never ended.
        {"rate constant 1e300", "$CHEMICAL\nRE1:A=B;A=1E300\n" + kStart + kTimes + kPrints + end, 0, "", ""},
        {"start concentration 1e300", kReaction + "$CONCENT\nCON(A)=1E300\n" + kTimes + kPrints + end, 1,
         "OVERFLOW IN ODE SYSTEM", "A ="},
        {"dose 1e300", kReaction + kStart + kTimes + kPrints + irradiation + "TOTALDOSE=1E300\nRADTIME=1\n" + end, 1,
         "OVERFLOW IN ODE SYSTEM", "A ="},
        {"final time 1e-300", kReaction + kStart + "$INTEGRA\nTEND=1E-300\n" + kPrints + end, 0, "", ""},
        {"maximum step 1e-300", kReaction + kStart + kTimes + "HMAX=1E-300\n" + kPrints + end, 1,
         "INTEGRATION FAILURE  -1: EXCESS WORK", "STEP SIZE H = 1.00000-300"},
        {"pulse width 1e-300", kReaction + kStart + kTimes + kPrints + irradiation + "TOTALDOSE=1\nRADTIME=1E-300\n" + end,
         0, "", ""},
        {"first step 1e-300", kReaction + kStart + kTimes + "FSTSTP=1E-300\n" + kPrints + end, 0, "", ""},
        {"negative rate constant -1e308 from a parameter",
         "$REFRESH\n<K=-1E308\n$CHEMICAL\nRE1:A=B;A=<K\n" + kStart + kTimes + kPrints + end, 1,
         "INTEGRATION FAILURE: STEP SIZE UNDERFLOW", "DOES NOT ADVANCE T"},
        {"growth beyond the overflow limit", "$CHEMICAL\nRE1:A=A+A;A=200\n" + kStart + kTimes + kPrints + "$MISCELL\nUNBAL\n" + end, 1,
         "OVERFLOW IN ODE SYSTEM", "A ="},
        {"rate constant overflowing with the temperature", "$CHEMICAL\nRE1:A=B;A=0.5,B=300\n" + kStart + kTimes +
         kPrints + "$MISCELL\nTEMP=300\n" + end, 1, "RATE CONSTANT OUT OF RANGE:", "RE1:A=B;A=0.5,B=300"},
        {"final time of the largest number", kReaction + kStart + "$INTEGRA\nTEND=1.7976931348623157E308\n" + kPrints + end,
         1, "TIME OUT OF RANGE:", "TEND=1.7976931348623157E308"},
        // Values the reader refuses.
        {"pulse shorter than the round-off of its time", kReaction + kStart + "$INTEGRA\nTSTART=1\nTEND=2\n" +
         irradiation + "TOTALDOSE=1E10\nRADTIME=1E-20\n" + end, 1, "RADTIME TOO SHORT FOR THE TIME OF THE PULSES", ""},
        {"negative rate constant -1e308", "$CHEMICAL\nRE1:A=B;A=-1E308\n" + kStart + kTimes + kPrints + end, 1,
         "NEGATIVE RATE CONSTANT A= IN:", "RE1:A=B;A=-1E308"},
        {"denormal final time", kReaction + kStart + "$INTEGRA\nTEND=1E-310\n" + end, 1, "INVALID NUMBER:",
         "TEND=1E-310"},
        {"denormal maximum step", kReaction + kStart + kTimes + "HMAX=4E-320\n" + end, 1, "INVALID NUMBER:",
         "HMAX=4E-320"},
        {"temperature with an exponent that overflows", kReaction + kStart + kTimes + "$MISCELL\nTEMP=1E400\n" + end, 1,
         "INVALID NUMBER:", "TEMP=1E400"},
        {"decay constant 1e-320", kReaction + kStart + kTimes +
         "$ISOTOPES\nNR1:SR90=Y90;k=1E-320,dB=2.1E-5\nACTIVITY(SR90)=1E10\nGB(A)=2.6\n" + end, 1,
         "BAD NUCLEAR REACTION SPECIFIER:", ""},
        {"decay constant too small for the activity", kReaction + kStart + kTimes +
         "$ISOTOPES\nNR1:SR90=Y90;k=1E-300,dB=2.1E-5\nACTIVITY(SR90)=1E10\nGB(A)=2.6\n" + end, 1,
         "ISOTOPE ERROR: DECAY CONSTANT TOO SMALL FOR THE ACTIVITY OF ISOTOPE:", "SR90"},
        // Values computed only for output.
        {"plot expression EXP(1000)", kReaction + kStart + kTimes + kPrints + "$GRAPHIC\nPE1: EXP(1000)\n" + end, 1, "",
         ""},
        {"refreshable parameter EXP(1000)", "$REFRESH\n<XBIG=EXP(1000)\n" + kReaction + kStart + kTimes + kPrints + end,
         1, "", ""},
    };
}

TEST(ValueEdges, EveryRunEndsWithFiniteResultsOrANamedCause) {
    for (const EdgeCase& c : edge_cases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        testing::write_file(dir.file("edge.vkc"), c.text);
        EXPECT_EQ(run_case_file(dir, "edge.vkc"), c.exit_status) << testing::read_file(dir.file("run.out"));
        EXPECT_EQ(testing::read_file(dir.file("edge.vkc")), c.text);
        EXPECT_EQ(files_with_non_finite(dir), std::vector<std::string>{});
        const std::vector<std::string> section = error_section(testing::read_lines(dir.file("edge.res")));
        if (*c.error == '\0') {
            EXPECT_EQ(section, std::vector<std::string>{});
            continue;
        }
        ASSERT_GE(section.size(), 2u) << testing::read_file(dir.file("edge.res"));
        EXPECT_EQ(section[0], std::string(" ") + c.error);
        EXPECT_NE(section[1].find(c.detail), std::string::npos) << section[1];
    }
}

// An expression written only for output that overflows is named in the
// report and stands as OVERFLOW where its value would; the run is not clean.
TEST(ValueEdges, OutputValuesThatAreNotFiniteAreNamedWhereTheyStand) {
    TempDir dir;
    testing::write_file(dir.file("edge.vkc"), "$REFRESH\n<XBIG=EXP(1000)\n" + kReaction + kStart + kTimes +
                                                  "$OUTPUTC\nPRINTS=2\n$GRAPHIC\nPE1: EXP(1000)\nPE2: A\n$ENDDATA\n");
    EXPECT_EQ(run_case_file(dir, "edge.vkc"), 1);
    const std::vector<std::string> report = testing::read_lines(dir.file("edge.res"));
    auto has = [&](const std::string& line) { return std::find(report.begin(), report.end(), line) != report.end(); };
    EXPECT_TRUE(has(" *** REFRESHABLE PARAMETER XBIG OVERFLOWS AT T = 0.00000E+00"));
    EXPECT_TRUE(has(" *** PLOT EXPRESSION PE1 OVERFLOWS AT T = 0.00000E+00"));
    EXPECT_TRUE(has("  2.0000E+00    OVERFLOW")) << "the RP table";
    const std::vector<std::string> table = testing::read_lines(dir.file("edge.tbl"));
    ASSERT_GE(table.size(), 3u);
    EXPECT_EQ(table[2], "  0.0000E+00    OVERFLOW  1.0000E+00");
    EXPECT_EQ(error_section(report), std::vector<std::string>{});
    EXPECT_NE(testing::read_file(dir.file("run.out")).find("Some results could not be computed"), std::string::npos);
}

// Without output times the pending one stood at 1e30, "never reached": a
// run beyond it wrote its state there over the start values.
TEST(ValueEdges, WithoutOutputTimesTheStartValuesStay) {
    TempDir dir;
    testing::write_file(dir.file("edge.vkc"), kReaction + kStart + "$INTEGRA\nTEND=1E31\n$ENDDATA\n");
    EXPECT_EQ(run_case_file(dir, "edge.vkc"), 0);
    const std::vector<std::string> report = testing::read_lines(dir.file("edge.res"));
    const auto row = std::find(report.begin(), report.end(), "     TIME         A           B");
    ASSERT_NE(row, report.end());
    EXPECT_EQ(*(row + 1), "  0.0000E+00  1.0000E+00  0.0000E+00");
}

// A save file named like one of the run's inputs or other outputs replaced
// it: the case, a data file, the report, the plot table, the solver messages
// or the temporary copy the report is written to.
TEST(ValueEdges, ASaveFileNeverOverwritesAFileOfTheRun) {
    struct Clash {
        const char* save;
        const char* what;
    };
    const Clash clashes[] = {
        {"SAVE edge.vkc", "THE CASE FILE"},         {"SAVE data.csv", "A DATA FILE"},
        {"SAVE ./sub/../edge.res", "THE REPORT"},   {"SAVE edge.res.part", "THE REPORT"},
        {"SAVE edge.tbl", "THE PLOT TABLE"},        {"SAVE message.ode", "THE SOLVER MESSAGE FILE"},
    };
    for (const Clash& c : clashes) {
        SCOPED_TRACE(c.save);
        TempDir dir;
        std::filesystem::create_directory(dir.file("sub"));
        const std::string text = kReaction + kStart + kTimes + "$OUTPUTC\nMATHINFO\n" + c.save +
                                 "\n$GRAPHIC\nPE1: A\nDF1:\"data.csv\"\n$ENDDATA\n";
        testing::write_file(dir.file("edge.vkc"), text);
        testing::write_file(dir.file("data.csv"), "1,0.5\n");
        EXPECT_EQ(run_case_file(dir, "edge.vkc"), 1);
        EXPECT_EQ(testing::read_file(dir.file("edge.vkc")), text);
        EXPECT_EQ(testing::read_file(dir.file("data.csv")), "1,0.5\n");
        const std::vector<std::string> section = error_section(testing::read_lines(dir.file("edge.res")));
        ASSERT_GE(section.size(), 3u);
        EXPECT_EQ(section[0], std::string(" SAVE FILE WOULD OVERWRITE ") + c.what + ":");
        // The line as written: its echo dropped the blank after SAVE, and the
        // caret stood one column off.
        EXPECT_EQ(section[1], std::string(" ") + c.save);
        EXPECT_EQ(section[2], "      ^");
    }
    // The default name of a case that is itself a .sav file is its own name.
    TempDir dir;
    testing::write_file(dir.file("edge.sav"), kReaction + kStart + kTimes + "$OUTPUTC\nSAVE\n$ENDDATA\n");
    EXPECT_EQ(run_case_file(dir, "edge.sav"), 1);
    const std::vector<std::string> section = error_section(testing::read_lines(dir.file("edge.res")));
    ASSERT_FALSE(section.empty());
    EXPECT_EQ(section[0], " SAVE FILE WOULD OVERWRITE THE CASE FILE:");
}

}  // namespace
}  // namespace velkaspor
