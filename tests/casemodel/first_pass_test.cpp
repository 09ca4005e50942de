// The first pass: settings through the keyword table, block comments and
// identification, lists, list commands and tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_model_fixture.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_lists.h"
#include "casemodel/reader_work.h"
#include "casemodel/setting_keywords.h"
#include "casemodel/ui_case_arrays.h"

namespace velkaspor {
namespace {

using testing::CaseModelTest;
using Lines = std::vector<std::string>;

// Copies elements 1 to n of a case array into a vector, so a whole list can be checked with one
// EXPECT_EQ; an n of zero or less gives an empty vector.
Lines lines_of(const FArray<std::string>& a, int n) {
    Lines out;
    for (int i = 1; i <= n; ++i) out.push_back(a(i));
    return out;
}

class FirstPass : public CaseModelTest {};

// The name EPS finds entry 1 under blocks 4 and 5 but entry 18 under block 14, so the lookup
// depends on the block as well as the name. Lower case still matches, while a prefix (EP) or a
// longer name (EPSX) gives 0, the not-found result.
TEST_F(FirstPass, KeywordsAreWholeNamesFoundInTheirBlock) {
    BUILDPARSER();
    EXPECT_EQ(SETTING_KEYWORDS.COUNT, 31);
    EXPECT_EQ(find_setting_keyword("EPS", 4), 1);
    EXPECT_EQ(find_setting_keyword("EPS", 14), 18);
    EXPECT_EQ(find_setting_keyword("EPS", 5), 1);
    EXPECT_EQ(find_setting_keyword("eps", 4), 1);
    EXPECT_EQ(find_setting_keyword("EP", 4), 0);
    EXPECT_EQ(find_setting_keyword("EPSX", 4), 0);
    EXPECT_EQ(find_setting_keyword("TABLETIMETEMP", 0), 27);
}

TEST_F(FirstPass, SettingsAreStoredWhateverTheirLetterCase) {
    // Keywords in any letter case, blanks around "=", trailing comments and a D exponent are all
    // accepted here. For SAVE, the file name runs up to the comment.
    ASSERT_TRUE(load("$Integration\n  tend = 5.0E2 ! five hundred\nJt=3\n$Irradiation\neps=1.0D-7\nNRR=4\n"
                     "ttrain=1.0\n$Output control\nDIG=20\nLINELE=40\nSAVE   out.sav ! final\n$Graphics\n"
                     "MAXPLOTSTEPS=100\n$End data\n"));
    const CaseParameters& P = CASE_PARAMETERS;
    EXPECT_EQ(P.TEND, 500.0);
    EXPECT_EQ(P.JT, 3);
    EXPECT_EQ(P.EPS, 1.0E-7);
    EXPECT_EQ(P.NRR, 4);
    // DIG was given as 20 and LINELE as 40; the stored values are the bounded ones, while the
    // number format below is still built from the 20.
    EXPECT_EQ(P.DIG, 12);      // bounded after the read
    EXPECT_EQ(P.LINELE, 72);   // bounded after the read, as the engine bounds it
    EXPECT_TRUE(P.SAVE);
    EXPECT_EQ(RUN_STRINGS.SAVE_FILE_NAME, "out.sav");
    EXPECT_EQ(P.MAXPLOTSTEPS, 100);
    EXPECT_EQ(P.RESULT_NUMBER_FORMAT, "ES26.19");  // made from DIG as given
}

// A keyword is read without its blanks, as the engine reads it.
TEST_F(FirstPass, SettingWithBlankInItsNameIsReadAsTheEngineReadsIt) {
    // The empty log shows that the blank inside the name draws no complaint.
    ASSERT_TRUE(load("$Integration\nT END=5\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.TEND, 5.0);
    EXPECT_EQ(services.log_lines, Lines{});
}

TEST_F(FirstPass, FlagsAndTableTimeTempAreBareKeywords) {
    // Bare flags match whatever their letter case or blanks, and a trailing comment after a flag
    // is ignored.
    ASSERT_TRUE(load("$Miscellaneous\nTable Time Temp\nunbal\n$Output control\nDIFFEQ ! show\n$Isotopes\nDECAYPRINT\n"
                     "$Tabular data\nTABLE TIME TEMP\n0 300\n1 300\n$End data\n"));
    EXPECT_TRUE(CASE_PARAMETERS.TABLETIMETEMP);
    EXPECT_TRUE(CASE_PARAMETERS.UNBAL);
    EXPECT_TRUE(CASE_PARAMETERS.DIFFEQ);
    EXPECT_TRUE(CASE_PARAMETERS.DECAYPRINT);
}

// The whole second $Integration block is skipped, so TEND keeps its first value and the unknown
// FOO=1 raises no error. Reading picks up again at $Output control.
TEST_F(FirstPass, RepeatedBlockIsSkippedUpToTheNextHeader) {
    ASSERT_TRUE(load("$Integration\nTEND=1\n$Integration\nTEND=2\nFOO=1\n$Output control\nPRINTS=3\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.TEND, 1.0);
    EXPECT_EQ(CASE_PARAMETERS.PRINTS, 3);
}

TEST_F(FirstPass, NothingAfterTheEndHeaderIsRead) {
    // The end header is recognised with a blank after the "$" and in mixed case; the garbage after
    // it does not fail the load.
    ASSERT_TRUE(load("$Integration\nTEND=1\n$ End Data\nTEND=2\ngarbage\n"));
    EXPECT_EQ(CASE_PARAMETERS.TEND, 1.0);
}

TEST_F(FirstPass, IdentificationTakesItsCaseNameFirst) {
    struct Case {
        const char* block;
        Lines lines;
        int errors;
    };
    // Traced cases: a CASE: line moves to the front with its prefix stripped and a leading blank
    // line dropped. An indented " CASE:" is plain text, and "*" plus its blanks is stripped. An
    // empty CASE: becomes an empty line when a later name is given, and a second name is dropped
    // with one read error.
    const Case cases[] = {
        {"\nCASE: Test run\nSecond line\n", {"Test run", "Second line"}, 0},
        {"First line\ncase: X\n", {"X", "First line"}, 0},
        {" CASE: Y\n", {" CASE: Y"}, 0},
        {"*   remark\n", {"remark"}, 0},
        {"CASE:\nLine\nCASE: Z\n", {"Z", "", "Line"}, 0},
        {"CASE: A\nCASE: B\nLine\n", {"A", "Line"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // The load's result is not checked, since the last case counts a read error.
        load(std::string("$Identification\n") + c.block + "$End data\n");
        EXPECT_EQ(lines_of(CASE_ARRAYS.IDENT_LINES, CASE_PARAMETERS.N_IDENT_LINES), c.lines);
        EXPECT_EQ(LOAD_STATE.READ_ERRORS, c.errors);
    }
    // The second name is named as a line the case does not keep.
    EXPECT_EQ(services.log_lines,
              (Lines{"Double occurence of CASE:", "Line 3 is not kept by the case: the identification line B"}));
}

TEST_F(FirstPass, CommentLinesUnderAHeaderAreKept) {
    // Only the three lines between the header and RE1 are block comments: "!" is stripped but the
    // blank after it stays, and "*" is stripped too. The comment under RE1 belongs to that item
    // instead. Column 2 is the chemical reactions block and column 7 is graphics.
    ASSERT_TRUE(load("$Chemical reactions\n! note\n*star\n\nRE1: A = B ; A=1\n! its comment\n$Graphics\n$End data\n"));
    const KeptComments& K = KEPT_COMMENTS;
    ASSERT_EQ(K.BLOCK_COMMENT_COUNTS[2], 3);
    EXPECT_EQ(K.BLOCK_COMMENTS(1, 2), " note");
    EXPECT_EQ(K.BLOCK_COMMENTS(2, 2), "star");
    EXPECT_EQ(K.BLOCK_COMMENTS(3, 2), "");
    EXPECT_EQ(K.BLOCK_COMMENT_COUNTS[7], 0);  // a header as the last line before the end
}

// Storage grows only when the requested row reaches the current row count. 9 leaves 10 rows and 10
// gives 20, the text at (10, 16) survives, and the new rows start empty.
TEST_F(FirstPass, CommentStorageGrowsByTenLinesKeepingEveryGroup) {
    release_block_comments();
    BC_EXTEND(0);
    EXPECT_EQ(KEPT_COMMENTS.BLOCK_COMMENT_ROWS, 10);
    KEPT_COMMENTS.BLOCK_COMMENTS(10, 16) = "last";
    BC_EXTEND(9);
    EXPECT_EQ(KEPT_COMMENTS.BLOCK_COMMENT_ROWS, 10);
    BC_EXTEND(10);
    EXPECT_EQ(KEPT_COMMENTS.BLOCK_COMMENT_ROWS, 20);
    EXPECT_EQ(KEPT_COMMENTS.BLOCK_COMMENTS(10, 16), "last");
    EXPECT_EQ(KEPT_COMMENTS.BLOCK_COMMENTS(20, 1), "");
}

TEST_F(FirstPass, ListLinesLoseTheirDataBlanksAndGainTheirComment) {
    // Blanks are removed only before the "!"; the comment keeps its own blanks, including the two
    // before it.
    EXPECT_EQ(remove_list_blanks("RE1: H + OH = H2O ; 1.0E10  ! fast"), "RE1:H+OH=H2O;1.0E10  ! fast");
    EXPECT_EQ(remove_list_blanks("NOBLANKS"), "NOBLANKS");
    // Only the first comment line right after an item is joined to it, with one blank, so "! slow"
    // is not. The disabled !RE2 keeps its text verbatim. RE3 gets no comment because a blank line
    // follows it.
    ASSERT_TRUE(load("$Chemical reactions\nRE1: H + OH = H2O ; A=1.0E10\n! fast\n! slow\n!RE2: H + H = H2 ; A=5E9\n"
                     "RE3: H + H2O2 = OH + H2O ; A=1\n\n! note\n*\nRE4: OH + OH = H2O2 ; A=5E9\n$End data\n"));
    EXPECT_EQ(lines_of(CASE_ARRAYS.REACTION_LINES, CASE_PARAMETERS.N_REACTIONS),
              (Lines{"RE1:H+OH=H2O;A=1.0E10 ! fast", "!RE2: H + H = H2 ; A=5E9", "RE3:H+H2O2=OH+H2O;A=1",
                     "RE4:OH+OH=H2O2;A=5E9"}));
}

TEST_F(FirstPass, ManyListLinesAreCollectedInOneList) {
    std::string block = "$Chemical reactions\n";
    // The 25 reactions give 25 lines, and the last is stored with its blanks removed.
    for (int i = 1; i <= 25; ++i) block += "RE" + std::to_string(i) + ": A" + std::to_string(i) + " = B ; A=1\n";
    ASSERT_TRUE(load(block + "$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 25);
    EXPECT_EQ(CASE_ARRAYS.REACTION_LINES(25), "RE25:A25=B;A=1");
}

TEST_F(FirstPass, ListsAreStoredByTheirKind) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1: X = X ; A=1\n$Isotopes\nNR3: B = C ; k=1\nnr1: A = B ; k=2\n"
                     "GG(X)=1\n$Symbolic constants\n#K1 = 2.5 ! rate constant\n#K2=1.0E-3\n"
                     "$Refreshable parameters\n<K3 = 2*K1 ! scaled\n$Irradiation\nG(X)=2\n$Isotopes\nGA(X)=3\n"
                     "$End data\n"));
    const CaseArrays& A = CASE_ARRAYS;
    // Nuclear reactions sit in the slot of their number, whatever their order in the file, and the
    // prefix is upper-cased. The gap at 2 stays empty, and the capacity is the highest number
    // seen.
    EXPECT_EQ(lines_of(A.NUCREAC_LINES, CASE_PARAMETERS.N_NUCLEAR_REACTIONS),
              (Lines{"NR1:A=B;k=2", "", "NR3:B=C;k=1"}));
    EXPECT_EQ(UI_CASE_ARRAYS.NR_CAPACITY, 3);
    EXPECT_EQ(lines_of(A.SYMB_NAMES, CASE_PARAMETERS.N_SYMBOLIC_CONSTANTS), (Lines{"K1", "K2"}));
    EXPECT_EQ(A.SYMB_VALUES(1), 2.5);
    EXPECT_EQ(A.SYMB_VALUES(2), 1.0E-3);
    // A symbolic constant's comment is kept apart from its name and value, without the "!" and the
    // blank after it.
    EXPECT_EQ(UI_CASE_ARRAYS.SYMB_COMMENTS(1), "rate constant");
    EXPECT_EQ(UI_CASE_ARRAYS.SYMB_COMMENTS(2), "");
    EXPECT_EQ(A.REFR_NAMES(1), "K3");
    EXPECT_EQ(UI_CASE_ARRAYS.REFR_DEFS(1), "2*K1 ! scaled");
    // The second isotopes block is skipped whole.
    EXPECT_EQ(lines_of(READER_WORK.ISOTOPE_YIELD_LINES, READER_WORK.ISOTOPE_YIELD_LINE_COUNT), (Lines{"GG(X)=1"}));
}

TEST_F(FirstPass, IsotopeYieldLinesOfSeveralListsAreAllKept) {
    // Yield lines are gathered even when a reaction line interrupts them. The result is unchecked
    // because only the gathering matters here.
    load("$Isotopes\nGG(X)=1\nNR1: A = B ; k=1\nGA(X)=2\nGG(Y)=3\n$End data\n");
    EXPECT_EQ(lines_of(READER_WORK.ISOTOPE_YIELD_LINES, READER_WORK.ISOTOPE_YIELD_LINE_COUNT),
              (Lines{"GG(X)=1", "GA(X)=2", "GG(Y)=3"}));
}

TEST_F(FirstPass, ListCommandsAreKeptWithTheirCounts) {
    struct Case {
        const char* line;
        int count;
    };
    for (const Case& c : {Case{"MAXCON(H2O,OH,H)", 3}, Case{"maxcon(A)", 1}, Case{"MAXCON()", 0}}) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(load(std::string("$Miscellaneous\n") + c.line + "\n$End data\n"));
        EXPECT_EQ(CASE_PARAMETERS.N_MAXCON, c.count);
        // The command is kept as text, in upper case; "MAXCON()" is stored with no names.
        EXPECT_EQ(READER_WORK.MAXCON_COMMAND, c.line[0] == 'm' ? "MAXCON(A)" : c.line);
    }
    // DERIVATIVE leaves both PRINTONLY counts at -1 and stores no PRINTONLY command.
    ASSERT_TRUE(load("$Output control\nDERIVATIVE(A)\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY, -1);
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY_RP, -1);
    EXPECT_TRUE(READER_WORK.PRINTONLY_COMMAND.empty());
    ASSERT_TRUE(load("$Isotopes\nNR1: CO60 = NI60 ; k=1\nDOSERATEA(CO60)\nDOSERATEG(CO60)\n$End data\n"));
    // DOSERATEA is stored at index 0 and DOSERATEG at index 2. Giving DOSERATEG twice fails the
    // load, and a "^" marker line ends the log.
    EXPECT_EQ(READER_WORK.DOSERATE_COMMANDS[0], "DOSERATEA(CO60)");
    EXPECT_EQ(READER_WORK.DOSERATE_COMMANDS[2], "DOSERATEG(CO60)");
    EXPECT_FALSE(load("$Isotopes\nNR1: CO60 = NI60 ; k=1\nDOSERATEG(CO60)\nDOSERATEG(CO60)\n$End data\n"));
    EXPECT_EQ(services.log_lines.back(), "^");
}

TEST_F(FirstPass, KeywordTableRefusesAHundredAndFirstEntry) {
    BUILDPARSER();
    double target = 0.0;
    while (SETTING_KEYWORDS.COUNT < MAX_SETTING_KEYWORDS) ASSIGN_TO("X", 4, &target, VALUE_REAL);
    ASSIGN_TO("ONE MORE", 4, &target, VALUE_REAL);
    EXPECT_EQ(SETTING_KEYWORDS.COUNT, MAX_SETTING_KEYWORDS);
    EXPECT_EQ(services.warnings, Lines{"Too many entries in parser - no room for: ONE MORE"});
}

// Fault guarded: a second list of a kind replaced the first, and the lines
// of the first were lost without a word.
TEST_F(FirstPass, SecondListOfAKindJoinsTheFirst) {
    // Lists found outside their own block are appended to the list of their kind, so CON(B)
    // follows CON(C). NR1 from Miscellaneous takes slot 1 beside NR2.
    ASSERT_TRUE(load("$Concentrations\nCON(A)=1\nCON(C)=3\n$Integration\nTEND=1\nCON(B)=2\n$Symbolic constants\n"
                     "#K1=1\n$Output control\n#K2=2\n$Refreshable parameters\n<R1=1\n$Graphics\n<R2=2\n"
                     "$Isotopes\nNR2: A = B ; k=1\n$Miscellaneous\nNR1: B = C ; k=1\n$End data\n"));
    const CaseParameters& P = CASE_PARAMETERS;
    EXPECT_EQ(lines_of(CASE_ARRAYS.CONC_LINES, P.N_START_CONCENTRATIONS), (Lines{"CON(A)=1", "CON(C)=3", "CON(B)=2"}));
    EXPECT_EQ(lines_of(CASE_ARRAYS.SYMB_NAMES, P.N_SYMBOLIC_CONSTANTS), (Lines{"K1", "K2"}));
    EXPECT_EQ(CASE_ARRAYS.SYMB_VALUES(2), 2.0);
    EXPECT_EQ(lines_of(CASE_ARRAYS.REFR_NAMES, P.N_REFRESHABLES), (Lines{"R1", "R2"}));
    EXPECT_EQ(P.N_NUCLEAR_REACTIONS, 2);
    EXPECT_FALSE(is_blank(CASE_ARRAYS.NUCREAC_LINES(1)));
    EXPECT_FALSE(is_blank(CASE_ARRAYS.NUCREAC_LINES(2)));
    // Each list out of its block is told of at its first line.
    EXPECT_EQ(services.warnings, (Lines{"Misplaced Initial concentration at\rCON(B)=2",
                                        "Misplaced Symbolic Constant at\r#K2=2", "Misplaced Refreshable Value at\r<R2=2",
                                        "Misplaced Nuclear reaction at\rNR1:B=C;k=1"}));
}

TEST_F(FirstPass, ListAtTheEndOfTheFileIsStored) {
    // Without an end header the load fails, yet the reactions read up to end of file are still
    // stored.
    EXPECT_FALSE(load("$Chemical reactions\nRE1: A = B ; A=1\nRE2: B = C ; A=1"));
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 2);
    EXPECT_EQ(services.log_lines, Lines{"$End Data is missing"});
}

TEST_F(FirstPass, JobPlotCommandsAreCollectedFromTheirOwnFile) {
    InputChannel job;
    job.open_lines({"PLOT(TIME; PE2)", "! second", "plot(TIME;PE3)", "$End"});
    std::string line = "PLOT (TIME; PE1)";
    int count = 0, length = static_cast<int>(line.size());
    bool at_end = false;
    // The given line loses its blanks, and "! second" is joined to the line before it. The
    // lower-case plot line is kept as written. Collection stops at the first line not starting
    // with the key, and that line is handed back; at_end stays false because input did not run
    // out.
    COLLECTLIST(job, "PLOT(", count, length, line, at_end);
    EXPECT_EQ(lines_of(READER_WORK.LIST_BUFFER, count),
              (Lines{"PLOT(TIME;PE1)", "PLOT(TIME;PE2) ! second", "plot(TIME;PE3)"}));
    EXPECT_EQ(line, "$End");
    EXPECT_FALSE(at_end);
}

TEST_F(FirstPass, TablesAreIndexedByTheirHeaders) {
    ASSERT_TRUE(load("$Tabular data\nTABLE TEMP RE1\n1 2\n3 4\n5 6\ntable  temp re2\n1 2\n2 3\n3 4\n4 5\n5 6\n"
                     "$End data\n"));
    const UiCaseArrays& U = UI_CASE_ARRAYS;
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 10);
    ASSERT_EQ(U.N_TABLES, 2);
    EXPECT_EQ(U.TABLE_START(1), 1);
    EXPECT_EQ(U.TABLE_START(2), 5);
    EXPECT_EQ(U.TABLE_NENTRIES(1), 3);
    EXPECT_EQ(U.TABLE_NENTRIES(2), 5);
    // The header keeps its double blank, and the reaction name is stored as "Re2".
    EXPECT_EQ(CASE_ARRAYS.TABLE_LINES(5), "TABLE  TEMP Re2");
}

TEST_F(FirstPass, RepeatedTablesAreDroppedAfterTheFirst) {
    // Headers are compared by their exact text. The second and fourth copies of "TABLE TEMP RE1"
    // are dropped with a warning each, while the double-blank header counts as new. Dropped lines
    // are not stored, so table 2 starts at 4.
    ASSERT_TRUE(load("$Tabular data\nTABLE TEMP RE1\n1 2\n2 2\nTABLE TEMP RE1\n3 4\n4 4\nTABLE  TEMP RE1\n5 6\n"
                     "6 6\nTABLE TEMP RE1\n7 8\n8 8\n$End data\n"));
    EXPECT_EQ(services.warnings.size(), 2U);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(UI_CASE_ARRAYS.N_TABLES, 2);  // blanks make headers differ
    EXPECT_EQ(lines_of(CASE_ARRAYS.TABLE_LINES, CASE_PARAMETERS.N_TABLE_LINES),
              (Lines{"TABLE TEMP Re1", "1 2", "2 2", "TABLE  TEMP Re1", "5 6", "6 6"}));
    EXPECT_EQ(UI_CASE_ARRAYS.TABLE_START(2), 4);
}

TEST_F(FirstPass, TableLineOutsideTheTabularBlockIsACommand) {
    load("$Integration\nTABLE TEMP RE1\n$End data\n");
    // The line number is printed right-aligned in a fixed field.
    EXPECT_EQ(services.log_lines, Lines{"Unknown command in line      2: \"TABLE TEMP RE1\""});
}

}  // namespace
}  // namespace velkaspor
