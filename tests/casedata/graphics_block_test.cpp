/*
 * Reads small cases through read_case and checks what the graphics block leaves in the global case
 * parameters, arrays and run strings: plot expressions, data file lines, plot and SSD commands and
 * MAXPLOTSTEPS. read_case returns the error text, empty on success, and the reported line and
 * column are read back from the globals afterwards, so each check has to follow its own read.
 */
#include <gtest/gtest.h>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "support/read_case.h"

namespace velkaspor {
namespace {

using testing::read_case;
const CaseParameters& P = CASE_PARAMETERS;
const CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;

// Copies the whole TEXT buffer, so the expected strings hold exactly what the reader stored, with
// the blank after the colon already removed.
std::string text_of(const ExpressionRecord& rec) { return std::string(rec.TEXT.begin(), rec.TEXT.end()); }

TEST(GraphicsBlock, ItemsAreOrderedByNumber) {
    ASSERT_EQ(read_case("$GRAPHICS\n"
                        "PE2: OH*2\n"
                        "PE1: H2O2\n"
                        "DF3:\"/data/my pulse run.csv\"  ! measured\n"
                        "DF1: \"  a.txt\"\n"
                        "DF2: \"\tb.txt\t\"\t! tabs round a name are blanks, one inside is the name's\n"
                        "DF4: \"c\td.txt\"\n"
                        "PLOT(PE1,PE2)\n"
                        "SSD(DF1,PE1)\n"
                        "MAXPLOTSTEPS=500\n"
                        "$ENDDATA\n"),
              "");
    // PE2 comes before PE1 in the input, yet slot 1 holds PE1: slots follow the id number, not the
    // order the lines were read.
    ASSERT_EQ(P.N_PLOT_EXPRESSIONS, 2);
    EXPECT_EQ(text_of(A.PLOTEXPR_EXPR(1)), "PE1:H2O2");
    EXPECT_EQ(text_of(A.PLOTEXPR_EXPR(2)), "PE2:OH*2");
    ASSERT_EQ(P.N_DATAFILES, 4);
    // Quotes, blanks and tabs around a name and the text after the ! are dropped, while a blank or
    // tab inside the quotes stays part of the name.
    EXPECT_EQ(A.DATAFILE_LINES(1), "DF1:a.txt");
    EXPECT_EQ(A.DATAFILE_LINES(2), "DF2:b.txt");
    EXPECT_EQ(A.DATAFILE_LINES(3), "DF3:/data/my pulse run.csv");  // blanks kept
    EXPECT_EQ(A.DATAFILE_LINES(4), "DF4:c\td.txt");
    ASSERT_EQ(P.N_PLOT_COMMANDS, 1);
    EXPECT_EQ(A.PLOT_LINES(1), "PLOT(PE1,PE2)");
    ASSERT_EQ(P.N_SSD_COMMANDS, 1);
    EXPECT_EQ(A.SSD_LINES(1), "SSD(DF1,PE1)");
    EXPECT_EQ(P.MAXPLOTSTEPS, 500);
}

TEST(GraphicsBlock, Errors) {
    struct Case {
        const char* body;
        const char* error;
        const char* line;
        int column;
    } cases[] = {
        {"PE1:A\nPE1:B", "BAD ID NUMBER OR NO COLON IN PLOT EXPRESSION:", "PE1:B", 3},
        {"PE1 A", "BAD ID NUMBER OR NO COLON IN PLOT EXPRESSION:", "PE1A", 3},
        {"PEX:A", "BAD ID NUMBER OR NO COLON IN PLOT EXPRESSION:", "PEX:A", 3},
        {"DF0:\"a\"", "BAD ID NUMBER OR NO COLON IN PLOT EXPRESSION:", "DF0:\"a\"", 3},
        {"DF1:a.txt", "ILLEGAL SPECIFICATION OF DATA FILE NAME:", "DF1:a.txt", 0},
        {"DF1:\"a.txt", "ILLEGAL SPECIFICATION OF DATA FILE NAME:", "DF1:\"a.txt", 0},
        {"DF1: \"a.txt\" x", "ILLEGAL SPECIFICATION OF DATA FILE NAME:", "DF1: \"a.txt\" x", 0},
        {"MAXPLOTSTEPS=0", "INVALID NUMBER:", "MAXPLOTSTEPS=0", 0},
        {"XYPLOT(1,2)", "ILLEGAL COMMAND OR GUI EXTENSION:", "XYPLOT(1,2)", 0},
    };
    for (const Case& c : cases) {
        // The block is opened here as $GRAPHIC; the expected line is the item as the reader holds
        // it, so "PE1 A" comes back without its blank, and the column is 3 for id errors and 0 for
        // the rest.
        EXPECT_EQ(read_case(std::string("$GRAPHIC\n") + c.body + "\n$ENDDATA\n"), c.error) << c.body;
        EXPECT_EQ(S.RUN_ERROR_LINE, c.line) << c.body;
        EXPECT_EQ(P.RUN_ERROR_COLUMN, c.column) << c.body;
    }
}

TEST(GraphicsBlock, AbsentBlockLeavesEmptyLists) {
    ASSERT_EQ(read_case("$ENDDATA\n"), "");
    EXPECT_EQ(P.N_PLOT_EXPRESSIONS, 0);
    // Even with no block, the arrays are allocated and MAXPLOTSTEPS takes 2048.
    EXPECT_TRUE(A.PLOTEXPR_EXPR.allocated());
    EXPECT_TRUE(A.SSD_RESULTS.allocated());
    EXPECT_EQ(P.MAXPLOTSTEPS, 2048);
}

}  // namespace
}  // namespace velkaspor
