/*
 * Feeds the case reader single input blocks ($INTEGRA, $OUTPUTC, $IRRADIA, $EXCHANG) and checks
 * what it stores in the global CASE_PARAMETERS, CASE_ARRAYS and RUN_STRINGS, or which error it
 * reports. read_case takes a whole case text and returns the error message, empty on success.
 * After a failure, RUN_ERROR_LINE holds the offending line and RUN_ERROR_COLUMN a position in it.
 * All reads write the same globals, so each check looks at the values right after the read_case
 * call that produced them.
 */
#include <gtest/gtest.h>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/run_paths.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using testing::read_case;
// Read-only shortcuts to the globals that read_case fills; SaveFileName writes its inputs through
// the non-const globals by name.
const CaseParameters& P = CASE_PARAMETERS;
const CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

// Puts a body under its block header and adds the $ENDDATA line that ends a case, so one block can
// be read on its own.
std::string block(const char* header, const std::string& body) {
    return std::string(header) + "\n" + body + "\n$ENDDATA\n";
}

// Holds one expected failure: the block body, the returned message, the stored offending line and
// the column. In the cases below the column is the 1-based position of the offending character (4
// for the '4' in "JT=4"); it is 0 in all the others.
struct ErrorCase {
    std::string body;
    std::string error;
    std::string line;
    int column;
};

// Reads each body as a case of its own and checks all three error outputs; streaming the body
// names the failing entry in the test log.
void expect_errors(const char* header, const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(read_case(block(header, c.body)), c.error) << c.body;
        EXPECT_EQ(S.RUN_ERROR_LINE, c.line) << c.body;
        EXPECT_EQ(P.RUN_ERROR_COLUMN, c.column) << c.body;
    }
}

TEST(IntegrationBlock, SettingsAndDefaults) {
    // The full header "$INTEGRATION" is accepted here, and the short "$INTEGRA" below as well.
    ASSERT_EQ(read_case(block("$INTEGRATION", "EPS=1E-7\nFSTSTP=1E-12\nHMAX=0.5\nJT=2\nTSTART=1\nTEND=10")), "");
    EXPECT_EQ(P.EPS, 1e-7);
    EXPECT_EQ(P.FSTSTP, 1e-12);
    EXPECT_EQ(P.HMAX, 0.5);
    EXPECT_EQ(P.JT, 2);
    EXPECT_EQ(P.TSTART, 1.0);
    EXPECT_EQ(P.TEND, 10.0);
    // A repetition is seen only once the first value differs from the default.
    EXPECT_EQ(read_case(block("$INTEGRA", "EPS=1.0E-5\nEPS=1.0E-5")), "");
    // A TEND equal to TSTART is accepted; only TEND < TSTART is refused, as the last error case
    // below shows.
    EXPECT_EQ(read_case(block("$INTEGRA", "TSTART=5\nTEND=5")), "");
    // A case holding nothing but its terminator reads without error.
    EXPECT_EQ(read_case("$ENDDATA\n"), "");
}

TEST(IntegrationBlock, Errors) {
    // JT=0 is an invalid number with no column, while JT=4 is a bad type code pointing at column
    // 4; the TEND < TSTART check stores no line at all.
    expect_errors("$INTEGRA", {
        {"EPS=1.0E-4\nEPS=1.0E-6", "DUPLICATE COMMAND:", "EPS=1.0E-6", 0},
        {"JT=4", "INVALID JACOBIAN TYPE CODE:", "JT=4", 4},
        {"JT=0", "INVALID NUMBER:", "JT=0", 0},
        {"EPS=0", "INVALID NUMBER:", "EPS=0", 0},
        {"TEND=-1", "INVALID NUMBER:", "TEND=-1", 0},
        {"TEND=1,5", "INVALID NUMBER:", "TEND=1,5", 0},
        {"DT=5", "UNDEFINED OR MISPLACED COMMAND:", "DT=5", 0},
        {"TSTART=5\nTEND=4", "TEND < TSTART: INTEGRATION MUST BE FORWARD", "", 0},
    });
}

TEST(OutputBlock, SettingsAndLists) {
    // DIG=20 and LINELE=40 are accepted but stored as 12 and 72, as the checks below show.
    ASSERT_EQ(read_case(block("$OUTPUTC", "PRINTS=10\nDIFFEQ\nMATHINFO\nDIG=20\nLINELE=40\n"
                                          "PRINTONLY(A,B)\nPRINTONLY_RP()\nDERIVATIVE(C)")),
              "");
    EXPECT_EQ(P.PRINTS, 10);
    EXPECT_TRUE(P.DIFFEQ);
    EXPECT_TRUE(P.MATHINFO);
    EXPECT_EQ(P.DIG, 12);
    EXPECT_EQ(P.LINELE, 72);
    // In both reads here the format is ES, width DIG+6 and DIG-1 decimals: DIG 12 gives ES18.11,
    // DIG 2 gives ES08.01.
    EXPECT_EQ(P.RESULT_NUMBER_FORMAT, "ES18.11");
    ASSERT_EQ(P.N_PRINTONLY, 2);
    // PRINTONLY(A,B) stores two names in the order written. The empty PRINTONLY_RP() counts 0,
    // unlike a list that is left out, which counts -1.
    EXPECT_EQ(A.PRINTONLY_LINES(2), "B");
    EXPECT_EQ(P.N_PRINTONLY_RP, 0);
    ASSERT_EQ(P.N_DERIVATIVE, 1);
    EXPECT_EQ(A.DERIV_LINES(1), "C");

    // DIG=1 is raised to 2, while LINELE=132 is kept as written.
    ASSERT_EQ(read_case(block("$OUTPUTC", "DIG=1\nLINELE=132")), "");
    EXPECT_EQ(P.DIG, 2);
    EXPECT_EQ(P.RESULT_NUMBER_FORMAT, "ES08.01");
    EXPECT_EQ(P.LINELE, 132);
    EXPECT_EQ(P.N_PRINTONLY, -1);  // absent: print all
}

// Regression: a list holding "()" was counted as empty and then written past.
TEST(OutputBlock, ListWithParenthesesInsideStoresWhatItHolds) {
    // The inner "()" does not end the list, so "A()" is one item and the count is 2.
    ASSERT_EQ(read_case(block("$OUTPUTC", "PRINTONLY(A(),B)")), "");
    ASSERT_EQ(P.N_PRINTONLY, 2);
    EXPECT_EQ(A.PRINTONLY_LINES(1), "A()");
    EXPECT_EQ(A.PRINTONLY_LINES(2), "B");
}

TEST(OutputBlock, SaveFileName) {
    // A bare SAVE names the save file after the case (the case name as run),
    // once: the case's folder is not put in front of it again.
    for (const char* case_path : {"/cases/run7.vkc", "cases/run7.vkc", "./cases/run7.vkc"}) {
        // Each path is tried as absolute, relative and "./"-relative.
        RUN_STRINGS.RUN_CASE_NAME = case_path;
        // Length minus 4: for "/cases/run7.vkc", 15 - 4 = 11, the zero-based offset of the '.'
        // before the extension.
        CASE_PARAMETERS.CASE_NAME_DOT = static_cast<int>(std::string(case_path).size()) - 4;
        // Cleared so that SAVE set in the previous pass cannot make this pass succeed.
        CASE_PARAMETERS.SAVE = false;
        ASSERT_EQ(read_case(block("$OUTPUTC", "SAVE")), "");
        EXPECT_TRUE(P.SAVE);
        // The expected name is the case path with its last three characters swapped:
        // "/cases/run7.vkc" becomes "/cases/run7.sav", and relative paths stay relative.
        EXPECT_EQ(save_file_of_run(), std::string(case_path).replace(std::string(case_path).size() - 3, 3, "sav"));
    }
    // The name as written: its blanks were removed ("myendstate.sav").
    ASSERT_EQ(read_case(block("$OUTPUTC", "SAVE my end state.sav ! note")), "");
    // The text after '!' is a note and is not part of the stored name.
    EXPECT_EQ(S.SAVE_FILE_NAME, "my end state.sav");
}

TEST(OutputBlock, Errors) {
    // Repeating a list, a flag or a numeric command is refused, and so is a repeated item inside
    // one list; MAXCON is not a command of this block.
    expect_errors("$OUTPUTC", {
        {"PRINTONLY()\nPRINTONLY(A)", "DUPLICATE COMMAND:", "PRINTONLY(A)", 0},
        {"DIFFEQ\nDIFFEQ", "DUPLICATE COMMAND:", "DIFFEQ", 0},
        {"PRINTS=2\nPRINTS=3", "DUPLICATE COMMAND:", "PRINTS=3", 0},
        {"PRINTS=-1", "INVALID NUMBER:", "PRINTS=-1", 0},
        {"PRINTONLY(A,A)", "ILLEGAL COMMAND SYNTAX OR DUPLICATE ITEM:", "PRINTONLY(A,A)", 0},
        {"MAXCON(A)", "UNDEFINED OR MISPLACED COMMAND:", "MAXCON(A)", 0},
    });
}

TEST(IrradiationBlock, PulseDefaults) {
    // Neither NRR= nor RADTIME=: no pulses.
    ASSERT_EQ(read_case("$ENDDATA\n"), "");
    // With no irradiation block the pulse count stays 0.
    EXPECT_EQ(P.NRR, 0);
    // One pulse implied by RADTIME.
    ASSERT_EQ(read_case("$INTEGRA\nTEND=1\n$IRRADIA\nRADTIME=1E-6\nTOTALDOSE=10\n$ENDDATA\n"), "");
    // One pulse with TTRAIN equal to RADTIME, and the whole TOTALDOSE goes into that pulse.
    EXPECT_EQ(P.NRR, 1);
    EXPECT_EQ(P.TTRAIN, 1e-6);
    EXPECT_EQ(P.DOSE_PER_PULSE, 10.0);
    ASSERT_EQ(read_case("$INTEGRA\nTEND=1\n$IRRADIA\nNRR=4\nTTRAIN=0.4\nRADTIME=0.1\nTOTALDOSE=8\n$ENDDATA\n"), "");
    // The dose is split over the pulses: 8 / 4 = 2 per pulse.
    EXPECT_EQ(P.DOSE_PER_PULSE, 2.0);
}

// Regression: pulse trains without gaps were refused or left an interval
// of 1e-16 because decimal schedules were compared exactly.
TEST(IrradiationBlock, TrainWithoutGapsIsAccepted) {
    // 3 * 0.1 equals 0.3 only in decimal; here the train ends exactly at TEND.
    EXPECT_EQ(read_case("$INTEGRA\nTEND=0.3\n$IRRADIA\nNRR=3\nRADTIME=0.1\nTTRAIN=0.3\nTOTALDOSE=3\n$ENDDATA\n"), "");
    // The same train starts at TSTART 0.7 and must end at 1.0.
    EXPECT_EQ(read_case("$INTEGRA\nTSTART=0.7\nTEND=1.0\n$IRRADIA\nNRR=3\nRADTIME=0.1\nTTRAIN=0.3\n"
                        "TOTALDOSE=3\n$ENDDATA\n"),
              "");
    // NRR=1 needs TTRAIN equal to RADTIME; 3E-7 and 0.3E-6 are equal in decimal but are written
    // differently.
    EXPECT_EQ(read_case("$INTEGRA\nTEND=1E-6\n$IRRADIA\nNRR=1\nRADTIME=3E-7\nTTRAIN=0.3E-6\nTOTALDOSE=3\n"
                        "$ENDDATA\n"),
              "");
}

// Each case is built to trip one message. For example, NRR=3 with TTRAIN=2 allows 2/3 per pulse,
// below RADTIME=1; and TEND=10 exceeds TSTART+TTRAIN = 0+1, so PRINTS must exceed RADPRS.
TEST(IrradiationBlock, ChecksInOrder) {
    struct Case {
        std::string integra, output, irradia, error;
    } cases[] = {
        {"TEND=10", "", "NRR=2\nRADTIME=1\nTOTALDOSE=1", "TTRAIN MUST BE SPECIFIED WHEN NRR > 1 IS SET"},
        {"TEND=10", "", "NRR=1\nRADTIME=1\nTTRAIN=2\nTOTALDOSE=1", "NRR = 1 BUT TTRAIN DIFFERS FROM RADTIME"},
        {"TEND=10", "PRINTS=1\nRADPRS=2", "RADTIME=1\nTOTALDOSE=1", "RADPRS MUST NOT EXCEED PRINTS"},
        {"TEND=10", "PRINTS=2\nRADPRS=2", "RADTIME=1\nTOTALDOSE=1",
         "PRINTS > RADPRS REQUIRED WHEN TEND > TSTART+TTRAIN"},
        {"TEND=10", "", "NRR=3\nRADTIME=1\nTTRAIN=2\nTOTALDOSE=1", "RADTIME > TTRAIN / NRR"},
        {"TEND=1", "", "RADTIME=2\nTOTALDOSE=1", "END OF IRRADIATION IS BEYOND TEND"},
        {"TEND=10", "", "RADTIME=2", "BOTH TOTALDOSE AND RADTIME MUST BE > 0"},
        {"TEND=10", "", "NRR=0\nTOTALDOSE=1", "IRRADIATION DATA FOUND BUT NO PULSES DEFINED"},
        {"TEND=10", "PRINTS=2\nRADPRS=1", "", "IRRADIATION PRINTS > 0 BUT NO IRRADIATION DATA"},
    };
    for (const Case& c : cases) {
        // Every case has all three blocks; an empty body stands for a block with no commands.
        std::string text = "$INTEGRA\n" + c.integra + "\n$OUTPUTC\n" + c.output + "\n$IRRADIA\n" + c.irradia +
                           "\n$ENDDATA\n";
        EXPECT_EQ(read_case(text), c.error) << c.irradia;
        // These whole-case checks store no offending line.
        EXPECT_EQ(S.RUN_ERROR_LINE, "");
    }
    // Ending exactly at TEND, or a relative 1E-10 beyond, is accepted.
    EXPECT_EQ(read_case("$INTEGRA\nTEND=1\n$IRRADIA\nRADTIME=1.00000000005\nTOTALDOSE=1\n$ENDDATA\n"), "");
}

TEST(IrradiationBlock, YieldLines) {
    // Reading stops with this message, yet both yield lines were stored by then, the first as
    // written.
    ASSERT_EQ(read_case(block("$IRRADIA", "G(OH)=2.8\nG(H)=<GH")), "G-VALUE ERROR: UNKNOWN SPECIES:");
    ASSERT_EQ(P.N_PRIMARY_YIELDS, 2);
    EXPECT_EQ(A.GVAL_LINES(1), "G(OH)=2.8");
    expect_errors("$IRRADIA", {
        {"G(OH)2.8", ")= EXPECTED IN:", "G(OH)2.8", 0},
        {"G(OH)=1\nG(OH)=2", "DUPLICATE SPECIES IN:", "G(OH)=2", 0},
        {"NRR=2\nNRR=3", "DUPLICATE COMMAND:", "NRR=3", 0},
        {"DOSE=1", "UNDEFINED OR MISPLACED COMMAND:", "DOSE=1", 0},
    });
}

TEST(ExchangeBlock, SpeciesAreAddedInOrder) {
    // A lower-case "dt" is accepted, and O2 has two equations, the first and the third.
    ASSERT_EQ(read_case(block("$EXCHANG", "D(O2)/DT=1E-3*(2.5E-4-O2)\nD(CO2)/dt=0\nD(O2)/DT=-1E-5")), "");
    EXPECT_EQ(P.N_EXCHANGE_EQUATIONS, 3);
    ASSERT_EQ(P.N_SPECIES, 2);
    EXPECT_EQ(A.SPECIES_NAMES(1), "O2");
    EXPECT_EQ(A.SPECIES_NAMES(2), "CO2");
    // TEMP and TEMP2 are numbered right after the two exchange species.
    EXPECT_EQ(A.SPECIES_NAMES(3), "TEMP");
    EXPECT_EQ(A.SPECIES_NAMES(4), "TEMP2");
    EXPECT_EQ(A.EXCH_SPECIES(1), 1);
    EXPECT_EQ(A.EXCH_SPECIES(2), 2);
    EXPECT_EQ(A.EXCH_SPECIES(3), 1);  // both equations for O2 act
    // 11 is the length of the whole second line, "D(CO2)/dt=0".
    EXPECT_EQ(A.EXCH_EXPR(2).TEXT_LENGTH, 11);

    // Start concentrations of exchange-only species resolve.
    ASSERT_EQ(read_case("$EXCHANG\nD(O2)/DT=0\n$CONCENT\nCON(O2)=2.5E-4\n$ENDDATA\n"), "");
    EXPECT_EQ(A.START_CONC(1), 2.5e-4);
}

TEST(ExchangeBlock, Errors) {
    // The column points into the name: '2' of "2O" is at 3, '.' of "O.2" at 4, and 6 is the last
    // letter of "TEMP", a name that is refused.
    expect_errors("$EXCHANG", {
        {"X(O2)/DT=1", "UNDEFINED OR MISPLACED COMMAND:", "X(O2)/DT=1", 0},
        {"D(O2)=1", "BAD SYNTAX IN LEFT-HAND SIDE OF EXCHANGE EQUATION:", "D(O2)=1", 0},
        {"D(O2)/DX=1", "BAD SYNTAX IN LEFT-HAND SIDE OF EXCHANGE EQUATION:", "D(O2)/DX=1", 0},
        {"D(2O)/DT=1", "ERROR IN EXCHANGE SPECIES NAME: ILLEGAL SYNTAX", "D(2O)/DT=1", 3},
        {"D(O.2)/DT=1", "ERROR IN EXCHANGE SPECIES NAME: ILLEGAL SYNTAX", "D(O.2)/DT=1", 4},
        {"D(TEMP)/DT=1", "ERROR IN EXCHANGE SPECIES NAME: ILLEGAL SYNTAX", "D(TEMP)/DT=1", 6},
    });
}

TEST(ExchangeBlock, RefreshableNamedLikeASpeciesIsRefused) {
    // The stored line is the clashing name alone, not the command that holds it.
    EXPECT_EQ(read_case("$REFRESH\n<O2=1\n$EXCHANG\nD(O2)/DT=0\n$ENDDATA\n"),
              "A SPECIES NAME CANNOT OCCUR AS AN RP NAME");
    EXPECT_EQ(S.RUN_ERROR_LINE, "O2");
}

}  // namespace
}  // namespace velkaspor
