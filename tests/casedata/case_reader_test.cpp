/*
 * Drives the case reader through read_case, which returns the error text, or "" on success, and
 * leaves what it read in CASE_PARAMETERS, CASE_ARRAYS and RUN_STRINGS. The tests check the block
 * frame, the first blocks' storage and errors, empty values in every block, and the defaults that
 * INITGLOB restores. They also check CLEANUP's deallocations, STORECON on a hand-built species
 * list, and R_INA's resizing of ISOTOPE_NAMES. Each check reads the global state left by the call
 * just before it.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/temperature_program.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using testing::read_case;
// P, A and S are references to the globals, so they reflect every later read_case without being
// fetched again.
const CaseParameters& P = CASE_PARAMETERS;
const CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

// The echoed line loses its blanks ("!acomment"). A repeated block name is echoed as its first
// eight characters, so "$CONCENTRATIONS" shows as "$CONCENT". A file without an end-data line
// reports end of file, and "$END" is not taken as end data.
TEST(CaseReaderFrame, StructureErrors) {
    struct Case {
        const char* text;
        const char* error;
        const char* line;
    } cases[] = {
        {"$IDENTIFICATION\nhello\n", "END OF FILE WHEN READING INPUT DATA", ""},
        {"$IDENTIFICATION\n$FOO\n$ENDDATA\n", "ILLEGAL DATA BLOCK NAME:", "$FOO"},
        {"$Concentrations\n$CONCENTRATIONS\n$ENDDATA\n", "MULTIPLE DATA BLOCKS FOUND WITH NAME:", "$CONCENT"},
        {"$OUTPUTCONTROL\n$OUTPUTC\n$ENDDATA\n", "MULTIPLE DATA BLOCKS FOUND WITH NAME:", "$OUTPUTC"},
        {"TEND=1\n$INTEGRATION\n$ENDDATA\n", "MISPLACED COMMAND BEFORE FIRST BLOCK", "TEND=1"},
        {"! a comment\n$INTEGRATION\n$ENDDATA\n", "MISPLACED COMMAND BEFORE FIRST BLOCK", "!acomment"},
        {"$END\n$ENDDATA\n", "ILLEGAL DATA BLOCK NAME:", "$END"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_case(c.text), c.error) << c.text;
        EXPECT_EQ(S.RUN_ERROR_LINE, c.line) << c.text;
    }
}

TEST(CaseReaderFrame, AcceptedStructures) {
    // Comments and blank lines before the first block, any header spelling,
    // any end-data spelling, and nothing read after it.
    for (const char* text : {
             "* comment\n\n$ Chemical reactions\n$End data\n$FOO\ngarbage\n",
             "$identification\nx\n$enddata\n",
             "$ENDDATA\n",
             "\r\n$Integration\r\n* windows line ends\r\n$End data\r\n",
         }) {
        EXPECT_EQ(read_case(text), "") << text;
    }
}

// A case with only an identification block leaves every default in place.
TEST(CaseReaderFrame, DefaultsAndDerivedMembers) {
    ASSERT_EQ(read_case("$Identification\n$End data\n"), "");
    EXPECT_EQ(P.RESULT_NUMBER_FORMAT, "ES11.04");
    EXPECT_EQ(P.NRR, 0);  // not given: no pulses
    EXPECT_EQ(P.N_PRINTONLY, -1);
    EXPECT_EQ(P.N_PRINTONLY_RP, -1);
    EXPECT_EQ(P.CURRENT_TIME, -1.0);
    // No reactions and no exchange equations: TIME, TEMP, TEMP2.
    ASSERT_EQ(A.SPECIES_NAMES.lbound(), 0);
    // With no species read, the names array holds exactly the three fixed entries at 0..2.
    ASSERT_EQ(A.SPECIES_NAMES.ubound(), 2);
    EXPECT_EQ(A.SPECIES_NAMES(0), "TIME");
    EXPECT_EQ(A.SPECIES_NAMES(1), "TEMP");
    EXPECT_EQ(A.SPECIES_NAMES(2), "TEMP2");
}

// A 1500-character identification line is kept as its first 1023 characters.
TEST(CaseReaderFrame, LongLinesAreCutAt1023) {
    std::string ident(1500, 'x');
    ASSERT_EQ(read_case("$IDENTIF\n" + ident + "\n$ENDDATA\n"), "");
    ASSERT_EQ(P.N_IDENT_LINES, 1);
    EXPECT_EQ(A.IDENT_LINES(1).size(), 1023u);
}

TEST(FirstBlocks, IdentificationKeepsLinesAsWritten) {
    // Leading and doubled blanks, "!" and "*" text, and an empty line all stay as identification
    // lines, giving three lines.
    ASSERT_EQ(read_case("$IDENTIFICATION\n  Water  radiolysis ! pulse\n\n* star\n$ENDDATA\n"), "");
    ASSERT_EQ(P.N_IDENT_LINES, 3);
    EXPECT_EQ(A.IDENT_LINES(1), "  Water  radiolysis ! pulse");
    EXPECT_EQ(A.IDENT_LINES(2), "");
    EXPECT_EQ(A.IDENT_LINES(3), "* star");
}

TEST(FirstBlocks, SymbolicConstants) {
    // The reader drops blanks after "#" ("# KX" gives "KX"), drops the "!" comment, and reads 2E3
    // as 2000.
    ASSERT_EQ(read_case("$SYMBOLIC\n#K = -1.5 ! note\n# KX=2E3\n$ENDDATA\n"), "");
    ASSERT_EQ(P.N_SYMBOLIC_CONSTANTS, 2);
    EXPECT_EQ(A.SYMB_NAMES(1), "K");
    EXPECT_EQ(A.SYMB_VALUES(1), -1.5);
    EXPECT_EQ(A.SYMB_NAMES(2), "KX");
    EXPECT_EQ(A.SYMB_VALUES(2), 2000.0);

    struct Case {
        const char* body;
        const char* error;
        const char* line;
    } errors[] = {
        {"K=1", "UNDEFINED OR MISPLACED COMMAND:", "K=1"},
        {"#2K=1", "BAD SYNTAX FOR SYMBOLIC CONSTANT:", "#2K=1"},
        {"#TEMP=1", "BAD SYNTAX FOR SYMBOLIC CONSTANT:", "#TEMP=1"},
        {"#K=1\n#K=2", "DUPLICATE COMMAND:", "#K=2"},
        {"#K=1,5", "INVALID NUMBER:", "#K=1,5"},
        {"#K=", "INVALID NUMBER:", "#K="},
    };
    for (const Case& c : errors) {
        std::string text = std::string("$SYMBOLI\n") + c.body + "\n$ENDDATA\n";
        EXPECT_EQ(read_case(text), c.error) << c.body;
        EXPECT_EQ(S.RUN_ERROR_LINE, c.line) << c.body;
    }
}

TEST(FirstBlocks, TabularDataIsStoredRaw) {
    // Of the seven lines between the block name and the end, the empty one is not stored, giving
    // six. Leading blanks, commas and "!" comments are kept raw.
    ASSERT_EQ(read_case("$TABULAR\n! my tables\nTABLE TIME TEMP\n 0  300\n\n 10, 310 ! warm\n"
                        "table temp re 1\n300 1e5\n$ENDDATA\n"),
              "");
    ASSERT_EQ(P.N_TABLE_LINES, 6);
    EXPECT_EQ(A.TABLE_LINES(1), "! my tables");
    EXPECT_EQ(A.TABLE_LINES(3), " 0  300");
    EXPECT_EQ(A.TABLE_LINES(4), " 10, 310 ! warm");

    // An entry before any header, and a header of an unknown kind, are both refused, while a
    // header with TEMP2 as a third column is accepted.
    for (const char* bad : {"$TABULAR\n1 2\n$ENDDATA\n", "$TABULAR\nTABLE TIME PRESSURE\n1 2\n$ENDDATA\n"})
        EXPECT_EQ(read_case(bad), "BAD OR MISPLACED RECORD IN TABULAR DATA BLOCK") << bad;
    EXPECT_EQ(read_case("$TABULAR\nTABLE TIME TEMP TEMP2\n0 1 2\n$ENDDATA\n"), "");
}

// Regression: an indented end line must end the last block, not run to the
// end of the file.
TEST(FirstBlocks, IndentedEndDataEndsTheTables) {
    // The garbage line after the indented end-data line is never read, leaving the header and one
    // entry.
    ASSERT_EQ(read_case("$TABULAR\nTABLE TIME TEMP\n0 300\n  $ENDDATA\ngarbage after the end\n"), "");
    EXPECT_EQ(P.N_TABLE_LINES, 2);
}

// Regression: lines of tables are not items of other blocks, so table text
// can never raise a count beyond what the readers store.
TEST(FirstBlocks, TableLinesDoNotCountAsItems) {
    // These entry lines look like a yield, a symbolic constant and a refreshable parameter, yet
    // none of those counts rises.
    ASSERT_EQ(read_case("$TABULAR\nTABLE TIME TEMP\nG(1) 300\n#1 2\n<3 4\n$ENDDATA\n"), "");
    EXPECT_EQ(P.N_PRIMARY_YIELDS, 0);
    EXPECT_EQ(P.N_SYMBOLIC_CONSTANTS, 0);
    EXPECT_EQ(P.N_REFRESHABLES, 0);
}

TEST(FirstBlocks, RefreshableParameters) {
    ASSERT_EQ(read_case("$REFRESH\n<K1 = 2*TEMP\n<K2=K1+1 ! c\n$ENDDATA\n"), "");
    ASSERT_EQ(P.N_REFRESHABLES, 2);
    EXPECT_EQ(A.REFR_NAMES(1), "K1");
    // The expression TEXT is a character sequence, copied into a string here, and it is held
    // without blanks or the "!" comment.
    EXPECT_EQ(std::string(A.REFR_EXPR(1).TEXT.begin(), A.REFR_EXPR(1).TEXT.end()), "2*TEMP");
    EXPECT_EQ(std::string(A.REFR_EXPR(2).TEXT.begin(), A.REFR_EXPR(2).TEXT.end()), "K1+1");

    struct Case {
        const char* body;
        const char* error;
    } errors[] = {
        {"K1=2", "UNDEFINED OR MISPLACED COMMAND:"},
        {"<1K=2", "BAD SYNTAX FOR RP NAME:"},
        {"<K=1\n<K=2", "DUPLICATE COMMAND:"},
    };
    for (const Case& c : errors) {
        EXPECT_EQ(read_case(std::string("$REFRESH\n") + c.body + "\n$ENDDATA\n"), c.error) << c.body;
        // These refusals give no error column.
        EXPECT_EQ(P.RUN_ERROR_COLUMN, 0);
    }
}

TEST(FirstBlocks, ConcentrationLinesLaterValueWins) {
    // No reaction defines the species here: the lines are stored, then
    // resolving them fails on the first unknown name.
    ASSERT_EQ(read_case("$CONCENT\nCON(OH)=1\nCON(H)=3\nCON(OH)=2\n$ENDDATA\n"),
              "CON-VALUE ERROR: UNKNOWN SPECIES:");
    ASSERT_EQ(P.N_START_CONCENTRATIONS, 2);
    EXPECT_EQ(A.CONC_LINES(1), "CON(OH)=2");
    EXPECT_EQ(A.CONC_LINES(2), "CON(H)=3");

    EXPECT_EQ(read_case("$CONCENT\nC(OH)=1\n$ENDDATA\n"), "UNDEFINED OR MISPLACED COMMAND:");
    // A line with no "=" after "CON(OH)" is refused for the missing ")=".
    EXPECT_EQ(read_case("$CONCENT\nCON(OH)1\n$ENDDATA\n"), ")= EXPECTED IN:");
}

TEST(FirstBlocks, StoreconResolvesNamesAndConstants) {
    // STORECON on a species list of its own (the reactions block fills it in a run).
    auto setup = [](const std::vector<std::string>& lines) {
        CLEANUP();
        clear_error();
        INITGLOB();
        CaseParameters& Pm = CASE_PARAMETERS;
        CaseArrays& Am = CASE_ARRAYS;
        Pm.N_SPECIES = 2;
        Am.SPECIES_NAMES.allocate(0, 4);
        Am.SPECIES_NAMES(0) = "TIME";
        Am.SPECIES_NAMES(1) = "OH";
        Am.SPECIES_NAMES(2) = "H";
        Pm.N_SYMBOLIC_CONSTANTS = 1;
        Am.SYMB_NAMES.allocate(1, 1);
        Am.SYMB_VALUES.allocate(1, 1);
        Am.SYMB_NAMES(1) = "KX";
        Am.SYMB_VALUES(1) = 7.5;
        Pm.N_START_CONCENTRATIONS = static_cast<int>(lines.size());
        Am.CONC_LINES.allocate(1, Pm.N_START_CONCENTRATIONS);
        for (size_t i = 0; i < lines.size(); ++i) Am.CONC_LINES(static_cast<int>(i) + 1) = lines[i];
        STORECON();
        return RUN_STRINGS.RUN_ERROR_TEXT;
    };
    ASSERT_EQ(setup({"CON(OH)=#KX", "CON(H)=-1.5"}), "");
    // START_CONC follows the species numbering: OH (1) takes KX's 7.5 through "#KX", and H (2)
    // takes -1.5.
    EXPECT_EQ(A.START_CONC(1), 7.5);
    EXPECT_EQ(A.START_CONC(2), -1.5);
    EXPECT_EQ(setup({"CON(OH)=#KY"}), "CON-VALUE ERROR: UNKNOWN SYMBOLIC CONSTANT IN:");
    EXPECT_EQ(setup({"CON(OH)=1,5"}), "CON-VALUE ERROR: INVALID NUMBER IN:");
    EXPECT_EQ(setup({"CON(O2)=1"}), "CON-VALUE ERROR: UNKNOWN SPECIES:");
    // The line of the last failing call stays in RUN_ERROR_LINE.
    EXPECT_EQ(S.RUN_ERROR_LINE, "CON(O2)=1");
}

// Regression: a value left empty ran as 0 without a word, in every block.
TEST(CaseReaderFrame, AnEmptyValueIsRefusedNamingItsLine) {
    // The reaction defines the species A, and the isotope line defines SR90, so the species-bound
    // lines below reach their number parsing.
    const std::string reaction = "$CHEMICAL\nRE1:A=B;A=1\n";
    const std::string isotopes = "$ISOTOPES\nNR1:SR90=Y90;K=1E-9\n";
    struct Case {
        std::string text;
        const char* error;
        const char* line;
    } cases[] = {
        {"$INTEGRA\nTSTART=\n", "INVALID NUMBER:", "TSTART="},
        {"$INTEGRA\nTEND=\n", "INVALID NUMBER:", "TEND="},
        {"$OUTPUTC\nPRINTS=\n", "INVALID NUMBER:", "PRINTS="},
        {"$OUTPUTC\nPRINTS=2\nRADPRS=\n", "INVALID NUMBER:", "RADPRS="},
        {"$IRRADIA\nNRR=\n", "INVALID NUMBER:", "NRR="},
        {"$IRRADIA\nTOTALDOSE=\n", "INVALID NUMBER:", "TOTALDOSE="},
        {reaction + "$CONCENT\nCON(A)=\n", "CON-VALUE ERROR: INVALID NUMBER IN:", "CON(A)="},
        {reaction + "$IRRADIA\nG(A)=\n", "G-VALUE ERROR: INVALID NUMBER IN:", "G(A)="},
        {reaction + "$MISCELL\nHCV(A)=\n", "HCV-ERROR: INVALID NUMBER IN:", "HCV(A)="},
        {reaction + isotopes + "ACTIVITY(SR90)=\n", "INVALID ACTIVITY DATA IN:", "ACTIVITY(SR90)="},
        {reaction + isotopes + "GB(A)=\n", "ISOTOPE ERROR: INVALID NUMBER:", "GB(A)="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_case(c.text + "$ENDDATA\n"), c.error) << c.text;
        EXPECT_EQ(S.RUN_ERROR_LINE, c.line) << c.text;
    }
}

TEST(CaseReaderFrame, ResultNumberFormatFollowsDigits) {
    EXPECT_EQ(read_case("$ENDDATA\n"), "");
    EXPECT_EQ(P.RESULT_NUMBER_FORMAT, "ES11.04");
}

// INITGLOB restores EPS, NRR, CURRENT_TIME and CONVERT_RP_NAME but leaves UNBAL, DECAYPRINT and
// N_IDENT_LINES as it found them.
TEST(CaseParameters, InitglobResetsEngineDefaultsOnly) {
    CaseParameters& Pm = CASE_PARAMETERS;
    Pm.UNBAL = true;
    Pm.DECAYPRINT = true;
    Pm.EPS = 1.0;
    Pm.NRR = 4;
    Pm.N_IDENT_LINES = 9;
    Pm.CURRENT_TIME = 3.0;
    RUN_STRINGS.CONVERT_RP_NAME = "<X";
    INITGLOB();
    EXPECT_TRUE(Pm.UNBAL);       // cleared by the miscellaneous reader, not here
    EXPECT_TRUE(Pm.DECAYPRINT);  // cleared by the isotope reader
    EXPECT_EQ(Pm.EPS, 1.0e-5);
    EXPECT_EQ(Pm.NRR, -1);
    EXPECT_EQ(Pm.N_IDENT_LINES, 9);
    EXPECT_EQ(Pm.CURRENT_TIME, -1.0);
    EXPECT_EQ(RUN_STRINGS.CONVERT_RP_NAME, "");
}

// Every engine default at once: a wrong default changes the numbers of every
// case that leaves the setting out, so each member is spoiled first and must
// come back to its default; the members without a default must keep theirs.
TEST(CaseParameters, InitglobGivesEveryEngineDefault) {
    CaseParameters& Pm = CASE_PARAMETERS;
    // Pointers to members let one table per type drive both the spoiling and the checking.
    struct Flag { bool CaseParameters::*member; bool value; };
    struct Real { double CaseParameters::*member; double value; };
    struct Count { int CaseParameters::*member; int value; };
    using C = CaseParameters;
    const Flag flags[] = {
        {&C::DOSE_IN_GY, true}, {&C::TABLETIMETEMP, false}, {&C::REACTION_HEAT, false},
        {&C::NEGTEST, false}, {&C::ISOTOPES_PRESENT, false}, {&C::IONIC, false},
        {&C::MATHINFO, false}, {&C::DIFFEQ, false}, {&C::TEMP_DEPENDENT_RATES, false},
        {&C::SAVE, false},
    };
    const Real reals[] = {
        {&C::TTRAIN, 0.0}, {&C::TSTART, 0.0}, {&C::TOTALDOSE, 0.0}, {&C::CURRENT_TIME, -1.0},
        {&C::TEND, 0.0}, {&C::TEMP2, 0.0}, {&C::TEMP, 0.0}, {&C::RADTIME, 0.0},
        {&C::HMAX, 0.0}, {&C::R, 0.0}, {&C::FSTSTP, 0.0}, {&C::EPS, 1.0e-5},
        {&C::CONVERT, 0.0}, {&C::NEG_MIN_VALUE, 0.0},
    };
    const Count counts[] = {
        {&C::N_NUCLEAR_REACTIONS, 0}, {&C::N_TABLE_LINES, 0}, {&C::N_KINETIC_TERMS, 0},
        {&C::N_SSD_COMMANDS, 0}, {&C::N_CHEM_SPECIES, 0}, {&C::N_SYMBOLIC_CONSTANTS, 0},
        {&C::N_SPECIES, 0}, {&C::NRR, -1}, {&C::N_PRINTONLY_RP, -1},
        {&C::N_REFRESHABLES, 0}, {&C::N_REACTIONS, 0}, {&C::N_PLOT_COMMANDS, 0},
        {&C::N_PLOT_EXPRESSIONS, 0}, {&C::N_MAXCON, 0}, {&C::N_PRIMARY_YIELDS, 0},
        {&C::N_ISOTOPE_YIELDS, 0}, {&C::N_EXCHANGE_EQUATIONS, 0}, {&C::N_DATAFILES, 0},
        {&C::N_DERIVATIVE, 0}, {&C::N_PRINTONLY, -1}, {&C::N_EQUATIONS, 0},
        {&C::N_HEAT_CAPACITIES, 0}, {&C::N_START_CONCENTRATIONS, 0}, {&C::N_ACTIVITY_LINES, 0},
        {&C::MAXPLOTSTEPS, 2048}, {&C::N_DISTINCT_LAMBDAS, 0}, {&C::N_ISOTOPES, 0},
        {&C::LINELE, 72}, {&C::IONIC_EXPR_LENGTH, -1}, {&C::JT, 1},
        {&C::CONVERT_RP_INDEX, 0}, {&C::RADPRS, 0}, {&C::PRINTS, 0}, {&C::DIG, 5},
    };
    // Members that only their own Parts set.
    const Real kept_reals[] = {{&C::DOSE_PER_PULSE, 7.0}, {&C::NEG_MIN_TIME, 7.0}, {&C::HEAT_RATE, 7.0}};
    const Count kept_counts[] = {{&C::N_IDENT_LINES, 7}, {&C::N_INITIAL_ACTIVITIES, 7},
                                 {&C::CASE_NAME_DOT, 7}, {&C::N_STORED_POINTS, 7},
                                 {&C::RUN_ERROR_COLUMN, 7}};

    // Flags are set to their opposite and reals and counts to 123, so each default must be written
    // back. Members with no default start at 7 and must still hold 7 afterwards.
    for (const Flag& f : flags) Pm.*f.member = !f.value;
    for (const Real& r : reals) Pm.*r.member = 123.0;
    for (const Count& c : counts) Pm.*c.member = 123;
    for (const Real& r : kept_reals) Pm.*r.member = r.value;
    for (const Count& c : kept_counts) Pm.*c.member = c.value;
    // The two temperature program counts must come back to 0, and the other run strings must keep
    // their values.
    TEMPERATURE_PROGRAM.TIME_TEMP_POINTS = 4;
    TEMPERATURE_PROGRAM.TIME_TEMP2_POINTS = 4;
    RUN_STRINGS.CONVERT_RP_NAME = "RPX";
    RUN_STRINGS.RUN_ERROR_TEXT = "KEPT";
    RUN_STRINGS.SAVE_FILE_NAME = "kept.sav";

    INITGLOB();

    for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(Pm.*flags[i].member, flags[i].value) << "flag " << i;
    for (size_t i = 0; i < std::size(reals); ++i) EXPECT_EQ(Pm.*reals[i].member, reals[i].value) << "real " << i;
    for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(Pm.*counts[i].member, counts[i].value) << "count " << i;
    for (const Real& r : kept_reals) EXPECT_EQ(Pm.*r.member, r.value);
    for (const Count& c : kept_counts) EXPECT_EQ(Pm.*c.member, c.value);
    EXPECT_EQ(TEMPERATURE_PROGRAM.TIME_TEMP_POINTS, 0);
    EXPECT_EQ(TEMPERATURE_PROGRAM.TIME_TEMP2_POINTS, 0);
    EXPECT_EQ(RUN_STRINGS.CONVERT_RP_NAME, "");
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "KEPT");
    EXPECT_EQ(RUN_STRINGS.SAVE_FILE_NAME, "kept.sav");
    clear_error();
}

TEST(CaseArrays, CleanupKeepsGraphDataAndComparisons) {
    CaseArrays& Am = CASE_ARRAYS;
    Am.GRAPH_DATA.allocate(0, 3, 0, 1);
    Am.SSD_RESULTS.allocate(1, 2);
    Am.CONC_LINES.allocate(1, 2);
    // CLEANUP deallocates CONC_LINES but leaves GRAPH_DATA and SSD_RESULTS allocated.
    CLEANUP();
    EXPECT_TRUE(Am.GRAPH_DATA.allocated());
    EXPECT_TRUE(Am.SSD_RESULTS.allocated());
    EXPECT_FALSE(Am.CONC_LINES.allocated());
}

TEST(CaseReaderFrame, RinaGrowsAndCutsKeepingNames) {
    CLEANUP();
    R_INA(2);
    CaseArrays& Am = CASE_ARRAYS;
    Am.ISOTOPE_NAMES(1) = "CO60";
    Am.ISOTOPE_NAMES(2) = "NI60";
    // Growing to 4 keeps "NI60" at index 2, and cutting to 1 keeps only "CO60".
    R_INA(4);
    EXPECT_EQ(Am.ISOTOPE_NAMES(2), "NI60");
    R_INA(1);
    EXPECT_EQ(Am.ISOTOPE_NAMES.size(), 1);
    EXPECT_EQ(Am.ISOTOPE_NAMES(1), "CO60");
}

}  // namespace
}  // namespace velkaspor
