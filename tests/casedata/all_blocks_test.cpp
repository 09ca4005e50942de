// A realistic case using all thirteen blocks is read without error, and a
// fault put into any block is reported with its message, its line and a
// caret under the column.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/read_case.h"
#include "support/run_case.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

std::string fixture() { return testing::read_file(std::string(VELKASPOR_TEST_DATA) + "/all_blocks.vkc"); }

// Replaces only the first occurrence of FROM. A FROM that is not found fails the check but returns
// the text unchanged, so that case then runs the fixture as it is.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(AllBlocks, TheCaseIsReadWithoutError) {
    EXPECT_EQ(testing::read_case(fixture()), "");
    EXPECT_TRUE(CASE_PARAMETERS.ISOTOPES_PRESENT);
    EXPECT_EQ(CASE_PARAMETERS.N_EXCHANGE_EQUATIONS, 1);
    EXPECT_EQ(CASE_PARAMETERS.NRR, 3);
}

TEST(AllBlocks, EachKindOfFaultIsReportedWithLineAndCaret) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
        const char* line;
        // line is the echoed input line with its blanks removed, as the report prints it. A column
        // above 0 expects a caret line, 0 expects nothing after the echoed line, and -1 checks
        // only the message.
        int column;
    } cases[] = {
        {"#KOH2 = 5.5E9", "#KOH2 = 5,5E9", "INVALID NUMBER:", "#KOH2=5,5E9", 0},
        {"TABLE TIME TEMP\n  0.0", "TABLE TIME PRESSURE\n  0.0", "BAD OR MISPLACED RECORD IN TABULAR DATA BLOCK",
         "TABLE TIME PRESSURE", 0},
        {"<KOHOH =", "KOHOH =", "UNDEFINED OR MISPLACED COMMAND:", "KOHOH=KOH2*(TEMP/298.15)", 0},
        {"EA=1.8E4", "EA=1.8E4,EA=2", "INPUT AFTER SEMICOLON INCORRECT IN:",
         "RE19:OH+H2=H+H2O;A=1.1E10,EA=1.8E4,EA=2", 36},
        {"CON(O2)=#O2SAT", "CON(O2)=#O2X", "CON-VALUE ERROR: UNKNOWN SYMBOLIC CONSTANT IN:", "CON(O2)=#O2X", 0},
        {"JT=1", "JT=4", "INVALID JACOBIAN TYPE CODE:", "JT=4", 4},
        {"PRINTONLY(e[-],OH,H2O2,O2)", "PRINTONLY(e[-],OH,OH)", "ILLEGAL COMMAND SYNTAX OR DUPLICATE ITEM:",
         "PRINTONLY(e[-],OH,OH)", 0},
        {"TTRAIN=1.0E-3", "TTRAIN=1.0E-2", "END OF IRRADIATION IS BEYOND TEND", "", 0},
        {"D(O2)/DT", "D(2O)/DT", "ERROR IN EXCHANGE SPECIES NAME: ILLEGAL SYNTAX", "D(2O)/DT=10*(O2SAT-O2)", 3},
        {"GG(H2O2)=0.7", "GX(H2O2)=0.7", "ISOTOPE ERROR: IMPROPER COMMAND:", "GX(H2O2)=0.7", 2},
        {"NEGTEST", "NEGTEST\nNEGTEST", "DUPLICATE COMMAND:", "NEGTEST", 0},
        {"PE2: H2O2", "PE1: H2O2", "BAD ID NUMBER OR NO COLON IN PLOT EXPRESSION:", "PE1:H2O2", 3},
        {"$Graphics", "$Graphs", "ILLEGAL DATA BLOCK NAME:", "$Graphs", 0},
        {"PE1: e[-]", "PE1: e[-]+*OH", "PLOT EXPRESSION ILLEGAL:", "", -1},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        testing::RecordingServices services;
        // Each case runs in a fresh temporary directory with its own recording services, so no
        // output of an earlier case is read.
        auto run = testing::run_case_text(dir, with(fixture(), c.from, c.to), services);
        ASSERT_EQ(run.outcome, RunOutcome::Error) << c.to;
        const auto& r = run.report;
        // The message follows the stop line, then the echoed line, then the caret when there is
        // one.
        auto stop = std::find(r.begin(), r.end(), " VELKASPOR ERROR STOP:");
        ASSERT_NE(stop, r.end()) << c.to;
        // This guarantees that stop[1] and stop[2] exist before they are read.
        ASSERT_LT(stop + 2, r.end());
        EXPECT_EQ(stop[1], std::string(" ") + c.message) << c.to;
        if (c.column < 0) continue;  // the compiler's own text and column
        EXPECT_EQ(stop[2], std::string(" ") + c.line) << c.to;
        if (c.column > 0) {
            ASSERT_LT(stop + 3, r.end()) << c.to;
            // A caret at column c follows c - 1 blanks: column 4 gives "   ^".
            EXPECT_EQ(stop[3], std::string(c.column - 1, ' ') + "^") << c.to;
        } else {
            // Without a caret, the echoed line must be the report's last line.
            EXPECT_EQ(stop + 3, r.end()) << c.to;
        }
    }
}

}  // namespace
}  // namespace velkaspor
