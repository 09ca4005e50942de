// Faults of the case model's reader and writer that are mended: each test
// names the fault it guards against.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_model_fixture.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_flags.h"
#include "casemodel/default_values.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::CaseModelTest;
using Lines = std::vector<std::string>;

class FaultMends : public CaseModelTest {
protected:
    // Saves and loads the saved file again; the case must come back equal.
    void expect_same_after_save() {
        const std::string before = testing::case_snapshot();
        ASSERT_FALSE(testing::save_case_to(dir.file("again.vkc")).empty());
        ASSERT_TRUE(testing::load_case_file(dir.file("again.vkc")));
        EXPECT_EQ(testing::case_snapshot(), before);
    }
};

// A disabled reaction right under its header was read back as a comment.
TEST_F(FaultMends, DisabledReactionFirstInItsBlockStaysAReaction) {
    ASSERT_TRUE(load("$Chemical reactions\n! note\n!RE1: A = B ; A=1\nRE2: B = C ; A=2\n$End data\n"));
    EXPECT_EQ(KEPT_COMMENTS.BLOCK_COMMENT_COUNTS[2], 1);
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 2);
    EXPECT_EQ(SLOT_LISTS.RE_LIST(1), "!Re1: A = B ; A=1");
    expect_same_after_save();
}

// Disabled plot expressions were glued to the line before or dropped.
TEST_F(FaultMends, DisabledPlotExpressionsStayItems) {
    ASSERT_TRUE(load("$Graphics\n!PE1: A\nPE2: B\n!PE3: C\n\n!pe4: D\n$End data\n"));
    const SlotLists& S = SLOT_LISTS;
    ASSERT_EQ(S.PE_LIST_CAPACITY, 4);
    EXPECT_EQ(S.PE_LIST(1), "!PE1: A");
    EXPECT_EQ(S.PE_LIST(2), "PE2:B");
    EXPECT_EQ(S.PE_LIST(3), "!PE3: C");
    EXPECT_EQ(S.PE_LIST(4), "!PE4: D");
    expect_same_after_save();
}

// A disabled reaction after a blank line was dropped; a comment that merely
// begins with "RE" became a reaction.
TEST_F(FaultMends, DisabledItemsAreToldFromComments) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1: A = B ; A=1\n!Remember the rate\n\n!RE2: B = C ; A=2\n$End data\n"));
    ASSERT_EQ(CASE_PARAMETERS.N_REACTIONS, 2);
    EXPECT_EQ(CASE_ARRAYS.REACTION_LINES(1), "RE1:A=B;A=1 !Remember the rate");
    EXPECT_EQ(CASE_ARRAYS.REACTION_LINES(2), "!RE2: B = C ; A=2");
    EXPECT_TRUE(services.warnings.empty());
}

// A disabled reaction right after another list was taken into that list.
TEST_F(FaultMends, DisabledReactionEndsAListOfAnotherKind) {
    ASSERT_TRUE(load("$Concentrations\nCON(A)=1\n!RE2: B = C ; A=2\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.N_START_CONCENTRATIONS, 1);
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 1);
}

// Commas of a trailing comment counted as names: MAXCON(A,B,) was written.
TEST_F(FaultMends, CommasOfACommentAreNoListItems) {
    ASSERT_TRUE(load("$Miscellaneous\nMAXCON(A,B) ! see note, below\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.N_MAXCON, 2);
    EXPECT_TRUE(saved_has("MAXCON(A,B) ! see note, below"));
    expect_same_after_save();
}

// A list SPECLIST refuses lost its names; "MAXCON( )" became MAXCON() on the
// first save and vanished on the second. (Two more faults make the reader
// keep the useable data after its summary, rather than refuse the case.)
TEST_F(FaultMends, OutputListsKeepWhatWasWritten) {
    EXPECT_FALSE(load("$Miscellaneous\nMAXCON(A,A)\nFIRST=1\nSECOND=2\n$Output control\nPRINTONLY( )\n$End data\n"));
    EXPECT_TRUE(LOAD_STATE.INPUT_ERRORS_SHOWN);
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "ILLEGAL COMMAND SYNTAX OR DUPLICATE ITEM:");
    EXPECT_TRUE(saved_has("MAXCON(A,A)"));
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY, 0);
    EXPECT_TRUE(saved_has("PRINTONLY()"));
}

// Comparison commands matched data files by prefix: DF1 was taken for DF12.
TEST_F(FaultMends, ComparisonCommandsNameItemsExactly) {
    testing::write_file(dir.file("d.csv"), "t;c\n0;1\n1;2\n");
    ASSERT_TRUE(load("$Graphics\nPE1: A\nPE12: B\nDF12: \"d.csv\"\nSSD(DF1,PE1)\nSSD(DF12,PE1)\nSSD(DF12, PE1)\n"
                     "SSD(DF12,PE2)\n$End data\n"));
    EXPECT_EQ(services.warnings, (Lines{"Bad SSD command: SSD(DF1,PE1)", "Bad SSD command: SSD(DF12,PE2)"}));
    ASSERT_EQ(CASE_PARAMETERS.N_SSD_COMMANDS, 2);
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(1), "SSD(DF12,PE1)");
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(2), "SSD(DF12,PE1)");
}

// A numeric conversion factor given for doses in krad was multiplied by 10
// like the dose, so that their product grew a hundredfold; the factor for
// Gy is a tenth of the one for krad.
TEST_F(FaultMends, KradConversionKeepsTheProductOfDoseAndFactor) {
    ASSERT_TRUE(load("$Irradiation\nTOTALDOSE=2\nRADTIME=1\n$Miscellaneous\nDOSEUNIT=K\nCONVERT=1.0364268652044063E-06\n"
                     "$End data\n"));
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TOTALDOSE, 20.0);
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.CONVERT, STANDARD_CONVERT);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    services.warnings.clear();
    expect_same_after_save();
    EXPECT_TRUE(services.warnings.empty());  // the saved case is in Gy: no second conversion
}

// Item numbers were unbounded (a billion slots for RE999999999:) and a
// second item with the same number silently replaced the first.
TEST_F(FaultMends, ItemNumbersAreBoundedAndUnique) {
    EXPECT_FALSE(load("$Chemical reactions\n!RE999999999: A = B ; A=1\nRE3: A = C ; A=1\nRE3: A = D ; A=1\n"
                      "$Isotopes\nNR999999999: X = Y ; k=1\nNR2: X = Y ; k=1\n$Graphics\nPE99999: A\n$End data\n"));
    EXPECT_EQ(services.log_lines,
              (Lines{"Item number missing or out of range (1 to 99999):", "NR999999999:X=Y;k=1",
                     "Item number missing or out of range (1 to 99999):", "!RE999999999: A = B ; A=1",
                     "Item number used twice - the later line is kept:", "RE3:A=D;A=1"}));
    EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY, 3);
    EXPECT_EQ(CASE_PARAMETERS.N_NUCLEAR_REACTIONS, 2);
    EXPECT_EQ(SLOT_LISTS.PE_LIST_CAPACITY, 99999);
}

// A hand-written "PLOT (" command gave the unknown list "PLOT (" and ended
// the reading of the file.
TEST_F(FaultMends, PlotCommandsWithBlanksBeforeTheParenthesis) {
    ASSERT_TRUE(load("$Graphics\nPE1: A\nPE2: B\nPLOT (TIME; PE1)\nPLOT (TIME; PE2: YLOG)\n$Miscellaneous\nNEGTEST\n"
                     "$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 2);
    EXPECT_TRUE(CASE_PARAMETERS.NEGTEST);
    EXPECT_TRUE(services.warnings.empty());
}

// The writer writes list lines of up to 1023 characters, which the reader
// refused beyond 260 characters, losing the rest of the file.
TEST_F(FaultMends, LongLinesTheWriterMakesAreReadBack) {
    std::string names;
    for (int i = 1; i <= 60; ++i) names += (i > 1 ? ",SPECIES" : "SPECIES") + std::to_string(i);
    ASSERT_TRUE(load("$Output control\nPRINTONLY(" + names + ")\n$Miscellaneous\nNEGTEST\n$End data\n"));
    EXPECT_GT(names.size(), 260U);
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY, 60);
    expect_same_after_save();
    EXPECT_TRUE(CASE_PARAMETERS.NEGTEST);
}

// Reading stopped at an over-long line, yet the load counted as a success.
TEST_F(FaultMends, OverLongLineFailsTheLoad) {
    const std::string line = "RE1:" + std::string(1100, 'A');
    EXPECT_FALSE(load("$Chemical reactions\n" + line + "\n$Miscellaneous\nNEGTEST\n$End data\n"));
    EXPECT_EQ(services.warnings.front(), "Input line too long:\r" + line.substr(0, 66) + "...");
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "Input line too long");
    EXPECT_FALSE(CASE_PARAMETERS.NEGTEST);
    EXPECT_EQ(services.shown_results.size(), 1U);
}

// Indented table entries (as the example cases write them) were dropped.
TEST_F(FaultMends, IndentedTableEntriesAreKept) {
    ASSERT_TRUE(load("$Tabular data\nTABLE TEMP RE1\n  280 1.0\n\t300 2.0\n\n  ! note\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 4);
    EXPECT_EQ(CASE_ARRAYS.TABLE_LINES(3), "300 2.0");
    EXPECT_EQ(CASE_ARRAYS.TABLE_LINES(4), "! note");
}

// Blank lines at the end of the identification grew or shrank with each
// save, so a saved case did not read back the same.
TEST_F(FaultMends, IdentificationEndsAtItsLastText) {
    ASSERT_TRUE(load("$Identification\nFirst\n\nThird\n\n\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.N_IDENT_LINES, 3);
    expect_same_after_save();
}

// A plot command with one unknown y item lost its x item, and with it all
// of its curves.
TEST_F(FaultMends, PlotCommandKeepsItsXItemWhenAYItemIsDropped) {
    ASSERT_TRUE(load("$Graphics\nPE1: A\nPLOT(TIME;PE1,PE9)\n$End data\n"));
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 1);
    EXPECT_EQ(CASE_ARRAYS.PLOT_LINES(1), "PLOT(TIME;PE1)");
}

// Commands made for a case without plot commands listed disabled
// expressions as curves.
TEST_F(FaultMends, GeneratedPlotCommandsLeaveDisabledExpressionsOut) {
    ASSERT_TRUE(load("$Graphics\nPE1: A\n!PE2: B\nPE3: C\nOUTTYPE=1\n$End data\n"));
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 1);
    EXPECT_EQ(CASE_ARRAYS.PLOT_LINES(1), "PLOT(TIME;PE1,PE3)");
}

// The balance notice of UNBAL counted the disabled reactions as rows of the
// translated system and never came.
TEST_F(FaultMends, BalanceNoticeWithDisabledReactions) {
    ASSERT_TRUE(load("$Chemical reactions\nRE1: A + A = B ; A=1\n!RE2: A = Q ; A=1\n$Miscellaneous\nUNBAL\n$End data\n"));
    EXPECT_TRUE(saved_has("UNBAL"));
    EXPECT_EQ(services.warnings, Lines{"Reaction system is balanced - analysis continues"});
}

// A line indented with a tab was taken for a list with an unknown key.
TEST_F(FaultMends, TabsBeforeALineAreLeadingBlanks) {
    ASSERT_TRUE(load("$Chemical reactions\n\tRE1: A = B ; A=1\n$End data\n"));
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 1);
}

}  // namespace
}  // namespace velkaspor
