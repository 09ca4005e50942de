// The second pass: the reaction system, exchange species, slot lists, data
// files, plot and comparison commands, isotopes and the unit settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_model_fixture.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/default_values.h"
#include "casemodel/isotope_data.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::CaseModelTest;
using Lines = std::vector<std::string>;

// Returns entries 1 to n of a 1-based array, with "<missing>" for each index outside its range, so
// a count ahead of its array fails the comparison instead of reading out of range.
Lines lines_of(const FArray<std::string>& a, int n) {
    Lines out;
    for (int i = 1; i <= n; ++i) out.push_back(a.in_range(i) ? a(i) : "<missing>");
    return out;
}

class SecondPass : public CaseModelTest {};

// Both reactions are disabled with '!': they still count in N_REACTIONS but give no chemical
// species, so X from the exchange line is the only species.
TEST_F(SecondPass, DisabledReactionsAreLeftOutOfTheTranslationOnly) {
    ASSERT_TRUE(load("$Chemical reactions\n!RE1: A = Q ; A=1\n!RE2: B = C ; A=1\n$Exchange equations\n"
                     "D(X)/DT=1\n$End data\n"));
    const CaseParameters& P = CASE_PARAMETERS;
    EXPECT_EQ(P.N_REACTIONS, 2);
    EXPECT_EQ(P.N_CHEM_SPECIES, 0);
    EXPECT_EQ(lines_of(CASE_ARRAYS.SPECIES_NAMES, P.N_SPECIES), Lines{"X"});
}

// Names keep their case, so "D(x)/DT" adds x beside X, and D(A)/DT adds nothing because A already
// comes from the reaction. The Q value on the reaction turns on REACTION_HEAT.
TEST_F(SecondPass, ExchangeSpeciesFollowTheReactionSpecies) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1: A = B ; A=1,Q=5\n$Exchange equations\nD(X)/DT=1\nd(X)/dt=2\n"
                     "D(x)/DT=3\nD(A)/DT=4\n$End data\n"));
    const CaseParameters& P = CASE_PARAMETERS;
    EXPECT_EQ(lines_of(CASE_ARRAYS.SPECIES_NAMES, P.N_SPECIES), (Lines{"A", "B", "X", "x"}));
    EXPECT_EQ(P.N_CHEM_SPECIES, 2);
    EXPECT_TRUE(P.REACTION_HEAT);
    EXPECT_EQ(P.N_EQUATIONS, 5);
}

// A = B + C beside B = A only sets BALANCE_FAILED and logs nothing; the next load, with A + A = B,
// clears it.
TEST_F(SecondPass, UnbalancedSystemIsNotedWithoutAnError) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1: A = B + C ; A=1\nRE2: B = A ; A=1\n$End data\n"));
    EXPECT_TRUE(CASE_FLAGS.BALANCE_FAILED);
    EXPECT_TRUE(services.log_lines.empty());
    ASSERT_TRUE(load("$Chemical reactions\nRE1: A + A = B ; A=1\n$End data\n"));
    EXPECT_FALSE(CASE_FLAGS.BALANCE_FAILED);
}

// FSTSTP=0 leaves the first step to the solver, while a given HMAX means the largest step is no
// longer infinite.
TEST_F(SecondPass, StepsGivenInTheCaseAreNotLeftToTheSolver) {
    ASSERT_TRUE(load("$Integration\nFSTSTP=0\nHMAX=1.0E-3\n$End data\n"));
    EXPECT_TRUE(PAGE_FLAGS.FSTSTP_BY_SOLVER);
    EXPECT_FALSE(PAGE_FLAGS.HMAX_INFINITE);
}

// Slots are indexed by the reaction number, so RE1000 makes room for 1000 and gaps stay empty.
// Active lines are stored compressed with the label written as Re, while a disabled line keeps its
// spacing. A case without reactions sets the capacity back to 0.
TEST_F(SecondPass, ReactionSlotsFollowTheNumbers) {
    ASSERT_TRUE(load("$Chemical reactions\nRE2: A = B ; A=1\nRE1000: B = C ; A=1\n!re5: C = D ; A=1\n$End data\n"));
    const SlotLists& S = SLOT_LISTS;
    ASSERT_EQ(S.RE_LIST_CAPACITY, 1000);
    EXPECT_EQ(S.RE_LIST(2), "Re2:A=B;A=1");
    EXPECT_EQ(S.RE_LIST(5), "!Re5: C = D ; A=1");
    EXPECT_EQ(S.RE_LIST(1000), "Re1000:B=C;A=1");
    EXPECT_EQ(S.RE_LIST(3), "");
    ASSERT_TRUE(load("$Integration\nTEND=1\n$End data\n"));
    EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY, 0);
}

// DF2 alone still makes two slots, with slot 1 empty. The label drops the quotes, the header is
// the file's first line, and the row count is the two lines after it. Nothing is changed, so
// CASE_MODIFIED stays false.
TEST_F(SecondPass, DataFilesAreAnalysedAndKeptInTheirSlots) {
    testing::write_file(dir.file("my data.csv"), "t;c\n0;1\n1;2\n");
    testing::write_file(dir.file("run.csv"), "t;c\n0;1\n");
    testing::write_file(dir.file("empty.csv"), "t;c\n");
    ASSERT_TRUE(load("$Graphics\nDF2: \"my data.csv\" ! series A\n$End data\n"));
    const SlotLists& S = SLOT_LISTS;
    ASSERT_EQ(S.DF_LIST_CAPACITY, 2);
    EXPECT_EQ(S.DF_LABELS(1), "");
    EXPECT_EQ(S.DF_LABELS(2), "DF2:my data.csv");
    EXPECT_EQ(S.DF_FILES(2), "my data.csv");
    EXPECT_EQ(S.DF_COMMENTS(2), "series A");
    EXPECT_EQ(S.DF_HEADERS(2), "t;c");
    EXPECT_EQ(S.DF_NROWS(2), 2);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);

    // The unquoted run.csv is read but marks the case modified, and the save writes it quoted.
    // empty.csv has no rows, DF4's unclosed quote leaves an empty file name, as the bare warning
    // shows, and gone.csv doesn't exist, so all three slots end empty.
    ASSERT_TRUE(load("$Graphics\nDF1: run.csv ! series B\nDF3: \"empty.csv\"\nDF4: \"absent.csv\nDF5:\"gone.csv\"\n"
                     "$End data\n"));
    EXPECT_EQ(S.DF_LABELS(1), "DF1:run.csv");
    EXPECT_EQ(S.DF_COMMENTS(1), "series B");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(S.DF_LABELS(3), "");
    EXPECT_EQ(S.DF_LABELS(4), "");
    EXPECT_EQ(S.DF_LABELS(5), "");
    EXPECT_EQ(services.warnings,
              (Lines{"The datafile DF3: \"empty.csv\"\rcontains no useful data - it is excluded",
                     "Unable to open data\r", "Unable to open data\rgone.csv"}));
    EXPECT_TRUE(saved_has("DF1:\"run.csv\" ! series B"));
}

TEST_F(SecondPass, PlotCommandsAreMadeForExpressionsWithoutCommands) {
    struct Case {
        int plonpa, outtype, expressions;
        Lines commands;
    };
    // PLONPA 3 over 7 expressions gives groups of 3, 3 and 1. PLONPA 0 gives none with OUTTYPE 0
    // but groups of 8 with OUTTYPE 1. PLONPA 12 is held to 8 per command. OUTTYPE 2 adds YLOG and
    // OUTTYPE 3 adds XLOG.
    const Case cases[] = {
        {3, 0, 7, {"PLOT(TIME;PE1,PE2,PE3)", "PLOT(TIME;PE4,PE5,PE6)", "PLOT(TIME;PE7)"}},
        {0, 0, 3, {}},
        {0, 1, 20, {"PLOT(TIME;PE1,PE2,PE3,PE4,PE5,PE6,PE7,PE8)", "PLOT(TIME;PE9,PE10,PE11,PE12,PE13,PE14,PE15,PE16)",
                    "PLOT(TIME;PE17,PE18,PE19,PE20)"}},
        {12, 0, 10, {"PLOT(TIME;PE1,PE2,PE3,PE4,PE5,PE6,PE7,PE8)", "PLOT(TIME;PE9,PE10)"}},
        {2, 2, 3, {"PLOT(TIME;PE1,PE2:YLOG)", "PLOT(TIME;PE3:YLOG)"}},
        {8, 3, 1, {"PLOT(TIME;PE1:XLOG)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expressions);
        std::string text = "$Graphics\nPLONPA=" + std::to_string(c.plonpa) + "\nOUTTYPE=" + std::to_string(c.outtype) + "\n";
        for (int i = 1; i <= c.expressions; ++i) text += "PE" + std::to_string(i) + ": A\n";
        ASSERT_TRUE(load(text + "$End data\n"));
        EXPECT_EQ(lines_of(CASE_ARRAYS.PLOT_LINES, CASE_PARAMETERS.N_PLOT_COMMANDS), c.commands);
        // No run reads PLONPA and OUTTYPE: a save gives back what they ask
        // for, never their lines, which are named whatever they ask for.
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        // Both setting lines are recorded as dropped in each case, quoting the value as written.
        EXPECT_EQ(LOAD_STATE.DROPPED, (Lines{"the line PLONPA=" + std::to_string(c.plonpa) +
                                                 " in $GRAPHIC (read by no run there)",
                                             "the line OUTTYPE=" + std::to_string(c.outtype) +
                                                 " in $GRAPHIC (read by no run there)"}));
    }
    // These working values come from the last case: PLONPA 8 held to its one expression, and
    // OUTTYPE 3 kept.
    EXPECT_EQ(READER_WORK.PLONPA, 1);  // never more curves than expressions
    EXPECT_EQ(READER_WORK.OUTTYPE, 3);
}

// A PLOT line already in normal form leaves the case unmodified, but an OUTTYPE line beside it
// does not. XYPLOT(1,2) becomes PLOT(PE1;PE2). A command naming the absent PE7 is dropped, while a
// repeated PE1 is kept.
TEST_F(SecondPass, PlotCommandsOfTheCaseAreNormalised) {
    ASSERT_TRUE(load("$Graphics\nPE1: A\nPE2: B\nPLOT(TIME;PE1)\n$End data\n"));
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    ASSERT_TRUE(load("$Graphics\nPE1: A\nPE2: B\nPLOT(TIME;PE1)\nOUTTYPE=2\n$End data\n"));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    ASSERT_TRUE(load("$Graphics\nPE1: A\nPE2: B\nXYPLOT(1,2)\n$End data\n"));
    EXPECT_EQ(lines_of(CASE_ARRAYS.PLOT_LINES, CASE_PARAMETERS.N_PLOT_COMMANDS), Lines{"PLOT(PE1;PE2)"});
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    ASSERT_TRUE(load("$Graphics\nPE1: A\nPLOT(TIME;PE7)\nPLOT(TIME;PE1,PE1)\n$End data\n"));
    EXPECT_EQ(lines_of(CASE_ARRAYS.PLOT_LINES, CASE_PARAMETERS.N_PLOT_COMMANDS), Lines{"PLOT(TIME;PE1,PE1)"});
}

// Names are upper-cased and the trailing comment is kept. SSD(X,PE2) names no data file and
// SSD(DF1) has no expression, so each is dropped with a warning.
TEST_F(SecondPass, ComparisonCommandsAreWrittenInNormalForm) {
    testing::write_file(dir.file("d.csv"), "t;c\n0;1\n");
    ASSERT_TRUE(load("$Graphics\nPE2: A\nDF1: \"d.csv\"\nssd(df1,pe2) the fit\nSSD(X,PE2)\nSSD(DF1)\nSSD(DF1,pe2)\n"
                     "$End data\n"));
    EXPECT_EQ(lines_of(CASE_ARRAYS.SSD_LINES, CASE_PARAMETERS.N_SSD_COMMANDS),
              (Lines{"SSD(DF1,PE2) the fit", "SSD(DF1,PE2)"}));
    EXPECT_EQ(services.warnings, (Lines{"Bad SSD command: SSD(X,PE2)", "Bad SSD command: SSD(DF1)"}));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

// Regression: the comment of a comparison command was cut after 80
// characters at every load, so that a save lost the rest of it.
TEST_F(SecondPass, AComparisonCommandKeepsItsWholeComment) {
    testing::write_file(dir.file("d.csv"), "t;c\n0;1\n");
    // The comment with its '!' and end marker is well over 80 characters and must come back whole.
    const std::string comment = "! " + std::string(150, 'c') + " end";
    ASSERT_TRUE(load("$Graphics\nPE2: A\nDF1: \"d.csv\"\nSSD(DF1,PE2) " + comment + "\n$End data\n"));
    EXPECT_EQ(lines_of(CASE_ARRAYS.SSD_LINES, CASE_PARAMETERS.N_SSD_COMMANDS), Lines{"SSD(DF1,PE2) " + comment});
}

TEST_F(SecondPass, IsotopeYieldsNamesAndDoseRates) {
    // The load returns false because of the isotope errors, yet every valid line still takes
    // effect. NR3 has no '=' and is a syntax error, and four isotope names come back, the fourth
    // empty.
    EXPECT_FALSE(load("$Chemical reactions\nRE1: H2O = OH + H ; A=1\n$Refreshable parameters\n<RPX = 2\n"
                      "$Isotopes\nNR1: U238 = TH234 ; k=1\nNR2: TH234 = PA234 ; k=2\nNR3: PA234 ; k=3\n"
                      "NR4: = U238 ; k=4\nga(H2O)=2.5\nGA(h2o)=1\nGB(OH)=<RPX\nGG(H)=1\nGG(H)=2\nGN(H)=<RPY\n"
                      "GG(X=1)\nDOSERATEG(TH234)\nDOSERATEB(XX,PA234)\n$End data\n"));
    const CaseArrays& A = CASE_ARRAYS;
    EXPECT_EQ(lines_of(A.ISOTOPE_NAMES, CASE_PARAMETERS.N_ISOTOPES), (Lines{"U238", "TH234", "PA234", ""}));
    // By these checks, the first index of GIS_VALUES is the yield kind in the order GA, GB, GG,
    // GN. RP is 0 for a plain number, 1 for the refreshable RPX and -1 for the unknown RPY.
    const int h2o = 1, oh = 2, h = 3;
    EXPECT_EQ(A.GIS_VALUES(1, h2o).RP, 0);
    EXPECT_EQ(A.GIS_VALUES(1, h2o).VALUE, 2.5);
    EXPECT_EQ(A.GIS_VALUES(2, oh).RP, 1);
    EXPECT_EQ(A.GIS_VALUES(3, h).VALUE, 1.0);
    EXPECT_EQ(A.GIS_VALUES(4, h).RP, -1);
    EXPECT_EQ(CASE_PARAMETERS.N_ISOTOPE_YIELDS, 7);
    // A name is kept as first typed; the wrongly cased GA(h2o) and the repeated GG(H) are refused
    // and logged.
    EXPECT_EQ(lines_of(A.GIS_NAMES, 2), (Lines{"ga(H2O)", "GG(H)"}));
    // DOSERATEG(TH234) sets kind 3 for isotope 2. DOSERATEB still sets kind 2 for PA234, isotope
    // 3, although XX is undefined.
    EXPECT_TRUE(A.DOSE_FLAGS(3, 2));
    EXPECT_TRUE(A.DOSE_FLAGS(2, 3));
    EXPECT_FALSE(A.DOSE_FLAGS(3, 1));
    EXPECT_EQ(services.log_lines,
              (Lines{"ISOTOPE ERROR: G-VALUE FOR UNKNOWN SPECIES:", " - in line: GA(h2o)=1",
                     "ISOTOPE ERROR: REPEATED INPUT:", " - in line: GG(H)=2",
                     "ISOTOPE ERROR: G-VALUE SET EQUAL TO UNKNOWN RP:", " - in line: GN(H)=<RPY",
                     "ISOTOPE ERROR: )= EXPECTED IN:", " - in line: GG(X=1)",
                     "Syntax error in Nuclear reaction:", "NR3:PA234;k=3",
                     "Undefined Isotope in line:", "DOSERATEB(XX,PA234)"}));
    // The run error holds the last ISOTOPE ERROR heading, not the later nuclear-reaction messages.
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "ISOTOPE ERROR: )= EXPECTED IN:");
}

TEST_F(SecondPass, IsotopeNamesAreAddedOnce) {
    CASE_PARAMETERS.N_ISOTOPES = 0;
    int capacity = 0;
    // Leading blanks are trimmed and a repeated name is not added. Capacity grows by 10: 0 becomes
    // 10, and 1 becomes 11 when a second name is added.
    ADD_INA(capacity, "  CO60");
    ADD_INA(capacity, "CO60");
    EXPECT_EQ(CASE_PARAMETERS.N_ISOTOPES, 1);
    EXPECT_EQ(capacity, 10);
    EXPECT_EQ(CASE_ARRAYS.ISOTOPE_NAMES(1), "CO60");
    int copy = 1;
    ADD_INA(copy, "NI60");
    EXPECT_EQ(copy, 11);
    EXPECT_EQ(CASE_ARRAYS.ISOTOPE_NAMES(1), "CO60");
}

TEST_F(SecondPass, PulsesFollowThePulseWidth) {
    struct Case {
        const char* settings;
        int nrr;
        double ttrain;
        bool as_written = true;  // false: the load tells of a line left out
    };
    // RADTIME alone gives NRR 1 and TTRAIN equal to the width. TOTALDOSE alone leaves NRR at -1
    // and TTRAIN at 0.
    const Case cases[] = {
        {"RADTIME=1.0E-6\n", 1, 1.0E-6},
        {"RADTIME=1.0E-6\nNRR=5\nTTRAIN=1.0E-5\n", 5, 1.0E-5},
        // No pulses beside a width the engine refuses: the count is left out.
        {"RADTIME=1.0E-6\nNRR=0\n", 1, 1.0E-6, false},
        {"TOTALDOSE=5\n", -1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        EXPECT_EQ(load(std::string("$Irradiation\n") + c.settings + "$End data\n"), c.as_written);
        EXPECT_EQ(CASE_PARAMETERS.NRR, c.nrr);
        EXPECT_EQ(CASE_PARAMETERS.TTRAIN, c.ttrain);
    }
}

TEST_F(SecondPass, ResultNumberFormatFollowsTheDigits) {
    // DIG d gives ES(d+6).(d-1) with two-digit fields: 5 gives ES11.04, 12 gives ES18.11 and 1
    // gives ES07.00.
    for (auto [dig, format] : {std::pair{"5", "ES11.04"}, {"12", "ES18.11"}, {"1", "ES07.00"}}) {
        ASSERT_TRUE(load(std::string("$Output control\nDIG=") + dig + "\n$End data\n"));
        EXPECT_EQ(CASE_PARAMETERS.RESULT_NUMBER_FORMAT, format);
    }
    // After DIG=1, the stored DIG reads 2, while the format above was built from 1.
    EXPECT_EQ(CASE_PARAMETERS.DIG, 2);
}

TEST_F(SecondPass, OutputListsAreSplitIntoNames) {
    // Refreshable names in PRINTONLY_RP gain a leading '<', and blanks around list names are
    // trimmed.
    ASSERT_TRUE(load("$Output control\nPRINTONLY_RP(K1, K2)\nDERIVATIVE( A ,B)\n$Miscellaneous\nMAXCON(A)\n"
                     "$Refreshable parameters\n<K1=1\n<K2=2\n$End data\n"));
    const CaseArrays& A = CASE_ARRAYS;
    EXPECT_EQ(lines_of(A.PRINTONLY_RP_LINES, CASE_PARAMETERS.N_PRINTONLY_RP), (Lines{"<K1", "<K2"}));
    EXPECT_EQ(lines_of(A.DERIV_LINES, CASE_PARAMETERS.N_DERIVATIVE), (Lines{"A", "B"}));
    EXPECT_EQ(lines_of(A.MAXCON_LINES, CASE_PARAMETERS.N_MAXCON), Lines{"A"});
}

TEST_F(SecondPass, ConversionFactorForms) {
    struct Case {
        const char* misc;
        bool standard, refreshable;
        double convert;
        const char* rp_name;
        bool read;  // false: the factor is one the engine refuses, told as an error
    };
    // A bare '<' keeps the standard factor and '<RPC' names a refreshable one. Text or a negative
    // number is refused and dropped, leaving the standard factor. DOSEUNIT k turns 2.5E-7 into
    // 2.5E-8, and the letter is stored upper-cased.
    const Case cases[] = {
        {"", true, false, STANDARD_CONVERT, "", true},
        {"CONVERT= <\n", true, false, STANDARD_CONVERT, "", true},
        {"CONVERT= <RPC\n", false, true, STANDARD_CONVERT, "RPC", true},
        {"CONVERT= 2.5E-7\n", false, false, 2.5E-7, "", true},
        {"CONVERT= abc\n", true, false, STANDARD_CONVERT, "", false},
        {"CONVERT= -2.5E-7\n", true, false, STANDARD_CONVERT, "", false},
        {"CONVERT=2.5E-7\nDOSEUNIT= k\n", false, false, 2.5E-8, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.misc);
        EXPECT_EQ(load(std::string("$Refreshable parameters\n<RPC=1\n$Miscellaneous\n") + c.misc + "$End data\n"),
                  c.read);
        EXPECT_EQ(PAGE_FLAGS.CONVERT_STANDARD, c.standard);
        EXPECT_EQ(PAGE_FLAGS.CONVERT_REFRESHABLE, c.refreshable);
        EXPECT_DOUBLE_EQ(CASE_PARAMETERS.CONVERT, c.convert);
        EXPECT_EQ(RUN_STRINGS.CONVERT_RP_NAME, c.rp_name);
        EXPECT_EQ(LOAD_STATE.DROPPED.empty(), c.read);
    }
    EXPECT_EQ(PAGE_FLAGS.DOSE_UNIT_LETTER, 'K');
}

TEST_F(SecondPass, MissingGasConstantIsSuppliedAndCounted) {
    // R=0 makes the load return false, puts in the default gas constant and marks the case
    // modified.
    EXPECT_FALSE(load("$Miscellaneous\nR=0\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.R, DEFAULT_GAS_CONSTANT);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(SecondPass, TemperatureProgrammeRemovesAFixedTemperature) {
    // A TIME TEMP table sets the fixed TEMP to 0 and marks the case modified, without counting a
    // read error.
    ASSERT_TRUE(load("$Miscellaneous\nTABLETIMETEMP\nTEMP=300\n$Tabular data\nTABLE TIME TEMP\n0 300\n1 310\n"
                     "$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.TEMP, 0.0);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(LOAD_STATE.READ_ERRORS, 0);
}

}  // namespace
}  // namespace velkaspor
