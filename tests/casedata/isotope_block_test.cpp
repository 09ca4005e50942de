/*
 * Reads cases with an isotope block through read_case and checks the nuclear reactions, isotope
 * list, start activities, G-values, dose rates and flags left in the global case data, and the
 * error text, line and column for bad input. Every case starts with exchange equations for OH and
 * H2 and a refreshable parameter RPX, so G-values have species and a parameter to refer to.
 * Results live in shared globals, so each check reads them right after its own read_case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using testing::read_case;
const CaseParameters& P = CASE_PARAMETERS;
const CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

// Exchange equations give the case species without a reaction system.
const char* kSpecies = "$EXCHANG\nD(OH)/DT=0\nD(H2)/DT=0\n$REFRESH\n<RPX=1\n";

// Puts the species prefix before the block and closes the case, so each test supplies only the
// block's own lines.
std::string isotope_case(const std::string& body) {
    return std::string(kSpecies) + "$ISOTOPES\n" + body + "\n$ENDDATA\n";
}

TEST(IsotopeBlock, ChainYieldsAndDoseRates) {
    ASSERT_EQ(read_case(isotope_case("NR1: CO60 = NI60 ; K=4.17E-9, DG=2.5E-13\n"
                                     "NR2: CS137=BA137;k=7.3E-10,dB=1E-14\n"
                                     "ACTIVITY(CO60)=1E10\n"
                                     "ACTIVITY(CS137)=5E9\n"
                                     "GG(OH)=2.7\n"
                                     "GB(OH)=<RPX\n"
                                     "GG(H2)=0.45\n"
                                     "DECAYPRINT\n"
                                     "DOSERATEG(CO60,NI60)")),
              "");
    EXPECT_TRUE(P.ISOTOPES_PRESENT);
    EXPECT_TRUE(P.DECAYPRINT);
    ASSERT_EQ(P.N_NUCLEAR_REACTIONS, 2);
    // Isotopes are numbered as they first appear, CO60 1, NI60 2, CS137 3, BA137 4, so two
    // reactions give four names.
    ASSERT_EQ(P.N_ISOTOPES, 4);
    EXPECT_EQ(A.ISOTOPE_NAMES.size(), 4);
    EXPECT_EQ(A.ISOTOPE_NAMES(1), "CO60");
    EXPECT_EQ(A.ISOTOPE_NAMES(2), "NI60");
    EXPECT_EQ(A.ISOTOPE_NAMES(4), "BA137");
    // The first index picks parent or product and the second the reaction: reaction 2,
    // CS137=BA137, gives 3 and 4.
    EXPECT_EQ(A.NR_ISOTOPES(1, 2), 3);
    EXPECT_EQ(A.NR_ISOTOPES(2, 2), 4);
    EXPECT_EQ(A.NR_LAMBDA(1), 4.17e-9);
    EXPECT_EQ(A.NR_PARAMS(3, 1), 2.5e-13);
    // The DG value of reaction 1 lands under index 3 for CO60 and the dB value of reaction 2 under
    // index 2 for CS137; lower-case k and dB are read too.
    EXPECT_EQ(A.ISO_DOSE_RATES(3, 1), 2.5e-13);
    EXPECT_EQ(A.ISO_DOSE_RATES(2, 3), 1e-14);
    EXPECT_EQ(A.ISO_START_ACTIVITY(1), 1e10);
    // Yields: OH gamma a number (an item), OH beta through the parameter (no item).
    EXPECT_EQ(A.GIS_VALUES(3, 1).RP, 0);
    EXPECT_EQ(A.GIS_VALUES(3, 1).VALUE, 2.7);
    EXPECT_EQ(A.GIS_VALUES(2, 1).RP, 1);
    EXPECT_EQ(A.GIS_VALUES(1, 1).RP, -1);
    // Only the numeric yields, GG(OH) and GG(H2), become items, so the second item holds 0.45.
    ASSERT_EQ(P.N_ISOTOPE_YIELDS, 2);
    EXPECT_EQ(A.GIS_NAMES(1), "GG(OH)");
    EXPECT_EQ(A.GIS_ITEM_VALUES(2).VALUE, 0.45);
    // DOSERATEG(CO60,NI60) flags isotopes 1 and 2 under the same index, leaving CS137 unflagged.
    EXPECT_TRUE(A.DOSE_FLAGS(3, 1));
    EXPECT_TRUE(A.DOSE_FLAGS(3, 2));
    EXPECT_FALSE(A.DOSE_FLAGS(3, 3));
}

TEST(IsotopeBlock, Errors) {
    // A valid reaction and CO60's activity, so the line after them is the one under test and a
    // second ACTIVITY(CO60) counts as repeated.
    const std::string nr = "NR1:CO60=NI60;K=1E-9,DG=1E-13\nACTIVITY(CO60)=1\n";
    struct Case {
        std::string body;
        std::string error;
        std::string line;
        int column;
    } cases[] = {
        {"NR1CO60=NI60;K=1", "MISSING : IN NR....:", "NR1CO60=NI60;K=1", 0},
        {"NRX:CO60=NI60;K=1", "BAD OR MISSING IDENT-NO. IN NR....:", "NRX:CO60=NI60;K=1", 0},
        {"NR1:A=B;K=1\nNR1:C=D;K=1", "DUPLICATE IDENT-NO. IN NR....:", "NR1:C=D;K=1", 0},
        {"NR1:6CO=NI60;K=1", "INVALID ISOTOPE NAME:", "6CO=NI60;K=1", 0},
        {"NR1:CO60=NI-60;K=1", "INVALID ISOTOPE NAME:", "NI-60;K=1", 0},
        {"NR1:A=B;K=0", "BAD NUCLEAR REACTION SPECIFIER:", "K=0", 0},
        // A reaction without a decay constant is refused, not left undefined.
        {"NR1:A=B;DG=1", "BAD NUCLEAR REACTION SPECIFIER:", "DG=1", 0},
        {nr + "ACTIVITY(CO60)1", "ISOTOPE ERROR: )= EXPECTED IN:", "ACTIVITY(CO60)1", 0},
        {nr + "ACTIVITY(CO60)=2", "ISOTOPE ERROR: REPEATED INPUT:", "ACTIVITY(CO60)=2", 0},
        {nr + "GX(OH)=1", "ISOTOPE ERROR: IMPROPER COMMAND:", "GX(OH)=1", 2},
        {nr + "GG(OH)1", "ISOTOPE ERROR: )= EXPECTED IN:", "GG(OH)1", 4},
        {nr + "GG(O3)=1", "ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:", "GG(O3)=1", 4},
        {nr + "GG(OH)=1\nGG(OH)=2", "ISOTOPE ERROR: REPEATED INPUT:", "GG(OH)=2", 8},
        {nr + "GG(OH)=<RPY", "ISOTOPE ERROR: G-VALUE EQUAL TO UNKNOWN RP:", "GG(OH)=<RPY", 8},
        {nr + "GG(OH)=X", "ISOTOPE ERROR: INVALID NUMBER:", "GG(OH)=X", 8},
        {nr + "DECAYPRINT\nDECAYPRINT", "ISOTOPE ERROR: REPEATED INPUT:", "DECAYPRINT", 0},
        {nr + "DOSERATEX(CO60)", "ISOTOPE ERROR: DOSERATE RADIATION TYPE:", "DOSERATEX(CO60)", 0},
        {nr + "DOSERATEG(CO60,NI60,FE59)", "ISOTOPE ERROR: IMPROPER COMMAND:", "DOSERATEG(CO60,NI60,FE59)", 0},
        {nr + "DOSERATEG(FE59)", "ISOTOPE ERROR: IMPROPER COMMAND:", "DOSERATEG(FE59)", 0},
        {nr + "DOSERATEG(CO60)\nDOSERATEG(CO60)", "DUPLICATE SELECTED DOSE RATE:", "DOSERATEG(CO60)", 0},
        {nr + "HALFLIFE=3", "ISOTOPE ERROR: IMPROPER COMMAND:", "HALFLIFE=3", 0},
        {"NR1:CO60=NI60;K=1E-9,DG=1", "ACTIVITY MUST BE GIVEN FOR ISOTOPE:", "CO60", 0},
        {"NR1:A=B;K=1\nNR2:B=A;K=1\nACTIVITY(A)=1", "ISOTOPE ERROR: CIRCULAR DEFINITION DETECTED", "", 0},
    };
    // The reported line may be just the faulty part, such as the bad name or specifier, and the
    // column is set only for the G commands; a missing activity names the isotope and a circular
    // chain reports no line.
    for (const Case& c : cases) {
        EXPECT_EQ(read_case(isotope_case(c.body)), c.error) << c.body;
        EXPECT_EQ(S.RUN_ERROR_LINE, c.line) << c.body;
        EXPECT_EQ(P.RUN_ERROR_COLUMN, c.column) << c.body;
    }
}

TEST(IsotopeBlock, AbsentBlockClearsDecayprint) {
    // Written through CASE_PARAMETERS because P is a const reference; reading a case without the
    // block must reset the flag.
    CASE_PARAMETERS.DECAYPRINT = true;
    ASSERT_EQ(read_case("$ENDDATA\n"), "");
    EXPECT_FALSE(P.DECAYPRINT);
    EXPECT_FALSE(P.ISOTOPES_PRESENT);
    EXPECT_TRUE(A.GIS_VALUES.allocated());
}

TEST(IsotopeBlock, IrradiationBesideIsotopesWarns) {
    // The warning box is shown through the services; here only that the
    // case is still read.
    EXPECT_EQ(read_case("$INTEGRA\nTEND=1\n$IRRADIA\nRADTIME=0.1\nTOTALDOSE=1\n" + isotope_case("NR1:A=B;K=1")), "");
}

}  // namespace
}  // namespace velkaspor
