// The number formats of the Table Editor's inserted entries: the edit format
// a cell is written like (COMMON_FORMAT), a value written with it, and the
// point dropped from a whole number (FIX_DOT).
#include <gtest/gtest.h>

#include <string>

#include "casedata/fixed_text.h"
#include "tables/table_editor.h"

namespace velkaspor::testing {
namespace {

TEST(TableEditorFormat, AnInsertedValueTakesTheFormOfTheEntryBefore) {
    struct Case {
        const char* before;  // cell of the entry before (20 characters)
        double value;        // the mean written in its form
        const char* format;
        const char* written;  // after FIX_DOT
    };
    const Case cases[] = {
        // 11 decimals: every character after the point up to the exponent's end.
        {"2.0000000E+02", 210.0, "(es20.11E3)", "2.10000000000E+002"},
        {"300", 350.0, "(f20.0)", "350"},
        {"300.5", 350.5, "(f20.1)", "350.5"},
        {"1.5d-3", 2.0e-3, "(es20.4d2)", "2.0000E-03"},
        {"-4.25", -3.5, "(f20.2)", "-3.50"},
    };
    for (const Case& c : cases) {
        const std::string format = COMMON_FORMAT(pad(c.before, TABLE_CELL_WIDTH));
        EXPECT_EQ(format, c.format) << c.before;
        std::string written = write_with_format(format, c.value);
        EXPECT_EQ(written.size(), 20u) << c.before;
        FIX_DOT(written);
        EXPECT_EQ(written, c.written) << c.before;
    }
}

TEST(TableEditorFormat, AnExponentTooLongForItsDigitsFillsTheFieldWithStars) {
    EXPECT_EQ(write_with_format("(es12.3E1)", 1.0e15), std::string(12, '*'));
    EXPECT_EQ(write_with_format("(es12.3E2)", 1.0e-15), "   1.000E-15");
    EXPECT_EQ(write_with_format("(x)", 1.0), "");
}

}  // namespace
}  // namespace velkaspor::testing
