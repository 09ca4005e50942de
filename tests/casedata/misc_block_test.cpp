/*
 * Tests reading the $MISCELLANEOUS block through read_case, which returns the error text ("" when
 * the case loads) and leaves its results in the global CASE_PARAMETERS, CASE_ARRAYS and
 * RUN_STRINGS that the aliases below read after each call. misc_case puts every body after the
 * same two reactions, so settings that name species, such as HCV and MAXCON, find OH and H2O2
 * already defined. Error cases check both the message and RUN_ERROR_LINE, the line that was
 * refused. The last test opens the report file before reading so it can check the lines written
 * for an unbalanced system.
 */
#include <gtest/gtest.h>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "support/read_case.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::read_case;
// These are references to the globals, so each assertion sees the state left by the most recent
// read_case call, not a copy.
const CaseParameters& P = CASE_PARAMETERS;
const CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

// A balanced pair of reactions: OH + OH = H2O2 and its decay back.
const char* kReactions = "$CHEMICAL\nRE1:OH+OH=H2O2;A=5.5E9\nRE2:H2O2=2*OH;A=1E-3,EA=5000\n";

// An empty body still yields an empty $MISCELLANEOUS block; the first test reads it that way to
// see the defaults.
std::string misc_case(const std::string& body) {
    return std::string(kReactions) + "$MISCELLANEOUS\n" + body + "\n$ENDDATA\n";
}

TEST(MiscBlock, DefaultsFollowTheDoseUnitAndActivationEnergies) {
    // With only kReactions, R takes the gas constant because RE2 carries EA=5000.
    ASSERT_EQ(read_case(misc_case("")), "");
    EXPECT_EQ(P.CONVERT, 1.0364268652044064e-07);
    EXPECT_EQ(P.R, 8.314472);  // a reaction has an activation energy
    EXPECT_FALSE(P.UNBAL);
    ASSERT_EQ(read_case(misc_case("DOSEUNIT=KRAD")), "");
    EXPECT_FALSE(P.DOSE_IN_GY);
    EXPECT_EQ(P.CONVERT, 1.0364268652044063e-06);
    // No $MISCELLANEOUS block and no EA item: R stays 0.0, and the next case shows that any EA,
    // negative included, sets it.
    ASSERT_EQ(read_case("$CHEMICAL\nRE1:A=B;A=1\n$ENDDATA\n"), "");
    EXPECT_EQ(P.R, 0.0);  // no activation energy: no gas constant needed
    // Regression: a negative activation energy left R at 0.
    ASSERT_EQ(read_case("$CHEMICAL\nRE1:A=B;A=1,EA=-100\n$ENDDATA\n"), "");
    EXPECT_EQ(P.R, 8.314472);
}

TEST(MiscBlock, Settings) {
    // OH is species 1 because kReactions names it first, so HCV(OH) fills HEAT_CAPACITY(1) and
    // H2O2's slot keeps 0.0.
    ASSERT_EQ(read_case(misc_case("R=8.3145\nCONVERT=2E-7\nNEGTEST\nMAXCON(OH,H2O2)\nHCV(OH)=75.3\nTEMP=310\nUNBAL")), "");
    EXPECT_EQ(P.R, 8.3145);
    EXPECT_EQ(P.CONVERT, 2e-7);
    EXPECT_TRUE(P.NEGTEST);
    ASSERT_EQ(P.N_MAXCON, 2);
    EXPECT_EQ(A.MAXCON_LINES(2), "H2O2");
    EXPECT_EQ(A.HEAT_CAPACITY(1), 75.3);
    EXPECT_EQ(A.HEAT_CAPACITY(2), 0.0);
    EXPECT_EQ(P.TEMP, 310.0);
    EXPECT_TRUE(P.UNBAL);

    // CONVERT=<CV refers to the refreshable parameter from $REFRESH; the name is stored without
    // its "<".
    ASSERT_EQ(read_case("$REFRESH\n<CV=1E-7\n" + misc_case("CONVERT=<CV")), "");
    EXPECT_EQ(S.CONVERT_RP_NAME, "CV");
    // TABLE TIME TEMP is read without TEMP=, since the two together are refused in the Errors
    // test.
    ASSERT_EQ(read_case(misc_case("TABLE TIME TEMP")), "");
    EXPECT_TRUE(P.TABLETIMETEMP);
}

TEST(MiscBlock, IonicAddsThreeParameters) {
    // The case defines one refreshable, K, and IONIC appends three more after it, taking the count
    // from 1 to 4; the appended ION entry gets a nonempty expression.
    ASSERT_EQ(read_case("$REFRESH\n<K=1\n$CHEMICAL\nRE1:H[+]+OH[-]=H2O;A=1.4E11\n$MISCELL\nIONIC\n$ENDDATA\n"), "");
    EXPECT_TRUE(P.IONIC);
    ASSERT_EQ(P.N_REFRESHABLES, 4);
    EXPECT_EQ(A.REFR_NAMES(1), "K");
    EXPECT_EQ(A.REFR_NAMES(2), "ION");
    EXPECT_EQ(A.REFR_NAMES(3), "SIGMACi");
    EXPECT_EQ(A.REFR_NAMES(4), "SIGMAMiCi");
    EXPECT_GT(A.REFR_EXPR(2).TEXT_LENGTH, 0);
}

TEST(MiscBlock, Errors) {
    struct Case {
        std::string body;
        std::string error;
        std::string line;
    } cases[] = {
        {"CONVERT=<", "RP CONVERT NAME CANNOT BE BLANK:", "CONVERT=<"},
        {"DOSEUNIT=X", "UNDEFINED OR MISPLACED COMMAND:", "DOSEUNIT=X"},
        {"DOSEUNIT=G\nDOSEUNIT=G", "DUPLICATE COMMAND:", "DOSEUNIT=G"},
        {"HCV(OH)75", ")= EXPECTED IN:", "HCV(OH)75"},
        {"HCV(OH)=1\nHCV(OH)=2", "DUPLICATE SPECIES IN:", "HCV(OH)=2"},
        {"HCV(O3)=1", "HCV-ERROR: UNKNOWN SPECIES:", "HCV(O3)=1"},
        {"HCV(OH)=x", "HCV-ERROR: INVALID NUMBER IN:", "HCV(OH)=x"},
        // Regression: a negative heat capacity ran, the temperature falling.
        {"HCV(OH)=-1.0", "HCV-ERROR: NEGATIVE HEAT CAPACITY IN:", "HCV(OH)=-1.0"},
        {"TEMP=300\nTABLE TIME TEMP", "TEMP SETTING CONFLICTS WITH TABLE TIME TEMP", "TABLETIMETEMP"},
        {"TABLE TIME TEMP\nTEMP=300", "TEMP SETTING CONFLICTS WITH TABLE TIME TEMP", "TEMP=300"},
        {"R=-1", "INVALID NUMBER:", "R=-1"},
        {"MAXCON(OH,OH)", "ILLEGAL COMMAND SYNTAX OR DUPLICATE ITEM:", "MAXCON(OH,OH)"},
        {"IONIC\nIONIC", "NO CHARGED SPECIES FOUND", ""},
        {"PRINTS=3", "UNDEFINED OR MISPLACED COMMAND:", "PRINTS=3"},
    };
    // The conflict between TEMP and TABLE TIME TEMP is reported on whichever came second, and the
    // TABLE line appears blank-free as TABLETIMETEMP.
    for (const Case& c : cases) {
        EXPECT_EQ(read_case(misc_case(c.body)), c.error) << c.body;
        // kReactions has no charged species, so even a repeated IONIC ends in this message, which
        // names no line.
        if (c.error != "NO CHARGED SPECIES FOUND") {
            EXPECT_EQ(S.RUN_ERROR_LINE, c.line) << c.body;
        }
    }
}

// Regression: with a heat of reaction the temperature programme was
// ignored and the integrated temperature started at 0 K.
TEST(MiscBlock, TemperatureProgrammeBesideAHeatOfReactionIsRefused) {
    // Only RE2 has a nonzero Q, so the refusal names that reaction line rather than the TABLE
    // line.
    const std::string reactions = "$CHEMICAL\nRE1:A=B;A=1\nRE2:B=C;A=1,Q=5E4\n";
    EXPECT_EQ(read_case(reactions + "$MISCELL\nTABLE TIME TEMP\n$ENDDATA\n"),
              "TABLE TIME TEMP CONFLICTS WITH THE HEAT OF REACTION IN:");
    EXPECT_EQ(S.RUN_ERROR_LINE, "RE2:B=C;A=1,Q=5E4");
    // Q=0 adds no heat balance.
    EXPECT_EQ(read_case("$CHEMICAL\nRE1:A=B;A=1,Q=0\n$MISCELL\nTABLE TIME TEMP\n$ENDDATA\n"), "");
}

TEST(MiscBlock, UnbalancedSystemNeedsUnbal) {
    // The report must be open before read_case so the balance check writes to it, and closed
    // before it is read back.
    testing::TempDir dir;
    const std::string report = dir.file("r.res");
    ASSERT_EQ(RUN_FILES.report.open(report), 0);
    EXPECT_EQ(read_case("$CHEMICAL\nRE1:A=B;A=1\nRE2:B=A+C;A=1\n$ENDDATA\n"), "STOICHIOMETRIC BALANCE FAILURE");
    // The error line here carries a trailing remark instead of a line from the case.
    EXPECT_EQ(S.RUN_ERROR_LINE, " - CONTINUATION IS NOT ALLOWED");
    RUN_FILES.report.close();
    auto lines = testing::read_lines(report);
    ASSERT_GE(lines.size(), 3u);
    // Only the last two report lines are checked; the lines before them may vary.
    EXPECT_EQ(lines[lines.size() - 2], " UNBALANCED REACTION SYSTEM NOT ALLOWED");
    EXPECT_EQ(lines[lines.size() - 1], " STATUS OF REACTION SYSTEM: UNBALANCED");
    // The same unbalanced pair loads once UNBAL is given.
    EXPECT_EQ(read_case("$CHEMICAL\nRE1:A=B;A=1\nRE2:B=A+C;A=1\n$MISCELL\nUNBAL\n$ENDDATA\n"), "");
}

}  // namespace
}  // namespace velkaspor
