/*
 * Checks the text helpers that build report records. CONCA appends a trimmed text within a field
 * length, BLKSUB turns each '#' into a blank, and the record builders lay out headings and
 * labelled values at fixed widths.
 */
#include "output/report_text.h"

#include <gtest/gtest.h>

namespace velkaspor {
namespace {

// Each case gives STRING, ADD, the field length, the expected STRING and the return value. On
// overflow STRING is replaced by the marker, not kept.
TEST(Conca, AppendsTrimmedTextsWithinTheField) {
    const struct {
        std::string string, add;
        int length;
        std::string result;
        bool appended;
    } cases[] = {
        {"D(A)/DT", "##=", 12, "D(A)/DT##=", true},
        // Leading blanks of ADD stay, trailing blanks of both go.
        {"X=", "  #K1   ", 12, "X=  #K1", true},
        {"ABC  ", "DEF", 6, "ABCDEF", true},
        {"ABC", "", 3, "ABC", true},
        {"ABC", "    ", 3, "ABC", true},
        // One character too many: the overflow marker.
        {"ABC", "DEFG", 6, "&", false},
    };
    for (const auto& c : cases) {
        std::string s = c.string;
        EXPECT_EQ(CONCA(s, c.add, c.length), c.appended) << c.string << "|" << c.add;
        EXPECT_EQ(s, c.result) << c.string << "|" << c.add;
    }
    // Called without a length, the field takes at least 1023 characters.
    std::string s(1000, 'x');
    EXPECT_TRUE(CONCA(s, std::string(23, 'y')));
    EXPECT_EQ(s.size(), 1023u);
}

TEST(Blksub, EveryPlaceholderBecomesABlank) {
    std::string s = "D(A)/DT##=  #K1*A#";
    BLKSUB(s);
    EXPECT_EQ(s, "D(A)/DT  =   K1*A ");
}

TEST(ReportText, HeadingsAndLabelledLines) {
    // 17 and 18 '=' around the 24-character text after a leading blank: 1 + 17 + 24 + 18 = 60
    // characters.
    EXPECT_EQ(heading_record(17, " MAXIMUM CONCENTRATIONS ", 18),
              " ================= MAXIMUM CONCENTRATIONS ==================");
    EXPECT_EQ(heading_record(17, " MAXIMUM CONCENTRATIONS ", 18).size(), 60u);
    EXPECT_EQ(count_line("NO. OF ISOTOPES", 3), " NO. OF ISOTOPES                  =          3");
    EXPECT_EQ(value_line("TOTAL DOSE", -1.5e-3), " TOTAL DOSE                       =-1.5000E-03");
    EXPECT_EQ(text_value_line("FIRST", "AUTOMATIC"),
              " FIRST                            =  AUTOMATIC");
    EXPECT_EQ(switch_line("INTEGRATION STATISTICS:", "OFF"),
              " INTEGRATION STATISTICS:                   OFF");
}

}  // namespace
}  // namespace velkaspor
