/*
 * Checks TABPRINT, which writes the values of several quantities against time as titled blocks of
 * columns. The helpers turn plain vectors into the arrays TABPRINT takes: names from 1, times from
 * 0, and VALUES(k, t) with quantity k from 1 and time index t from 0. table_of captures the report
 * that TABPRINT writes. The column width follows the longest name and DIG, and the line length
 * LINELE sets the columns per record. Quantities that do not fit beside the time go to further
 * blocks that repeat the title.
 */
#include "output/table_print.h"

#include <gtest/gtest.h>

#include "output/report_fixture.h"

namespace velkaspor {
namespace {

using testing::fresh_case;
using testing::report_of;
using testing::set_lines;
// A reference to the shared case parameters, so the tests can set DIG, LINELE and PRINTS before a
// table is written.
CaseParameters& P = CASE_PARAMETERS;

using Lines = std::vector<std::string>;

// VALUES(k, t) from rows of quantities.
FArray2<double> value_table(const std::vector<std::vector<double>>& rows) {
    FArray2<double> values;
    // The time bounds come from the first row, so every row must have the same length.
    values.allocate(1, static_cast<int>(rows.size()), 0, static_cast<int>(rows[0].size()) - 1);
    for (size_t k = 0; k < rows.size(); ++k)
        for (size_t t = 0; t < rows[k].size(); ++t)
            values(static_cast<int>(k) + 1, static_cast<int>(t)) = rows[k][t];
    return values;
}

FArray<double> time_list(const std::vector<double>& times) {
    FArray<double> list;
    list.allocate(0, static_cast<int>(times.size()) - 1);
    for (size_t t = 0; t < times.size(); ++t) list(static_cast<int>(t)) = times[t];
    return list;
}

Lines table_of(const std::vector<std::string>& names, const std::vector<double>& times,
               const std::vector<std::vector<double>>& rows, const std::string& title) {
    FArray<std::string> name_list;
    set_lines(name_list, names);
    const FArray<double> time_values = time_list(times);
    const FArray2<double> values = value_table(rows);
    // PRINTS is the last time index: three times give PRINTS = 2 and three records in each block.
    P.PRINTS = static_cast<int>(times.size()) - 1;
    return report_of(
        [&] { TABPRINT(static_cast<int>(names.size()), name_list, time_values, values, title); });
}

// Expected tables laid out by hand: W = max(longest name, DIG + 5) + 2,
// LINELE div W columns per record, numbers ES(DIG + 6).(DIG - 1) with
// (W - DIG - 5) div 2 - 1 blanks before them.

TEST(TablePrint, SevenQuantitiesInTwoBlocks) {
    fresh_case();
    std::vector<std::vector<double>> rows;
    // Quantity k (counted from 0) holds 1E-3 (k+1) at the first time, -2.5E-9 (k+1) at the second
    // and Avogadro's number over k+1 at the third. The exception is the third quantity, whose last
    // value is 1.23456789E-120, printed 1.2346-120 without its E.
    for (int k = 0; k < 7; ++k)
        rows.push_back({1e-3 * (k + 1), -2.5e-9 * (k + 1),
                        k == 2 ? 1.23456789e-120 : 6.02214076e23 / (k + 1)});
    const Lines expected = {
        "",
        " RESULT TABLE",
        " ------------",
        "     TIME         OH          H          e[-]        H2O2         O2",
        "  0.0000E+00  1.0000E-03  2.0000E-03  3.0000E-03  4.0000E-03  5.0000E-03",
        "  5.0000E-07 -2.5000E-09 -5.0000E-09 -7.5000E-09 -1.0000E-08 -1.2500E-08",
        "  1.0000E-03  6.0221E+23  3.0111E+23  1.2346-120  1.5055E+23  1.2044E+23",
        "",
        " RESULT TABLE",
        " ------------",
        "     TIME        HO2         TEMP",
        "  0.0000E+00  6.0000E-03  7.0000E-03",
        "  5.0000E-07 -1.5000E-08 -1.7500E-08",
        "  1.0000E-03  1.0037E+23  8.6031E+22",
    };
    const Lines table = table_of({"OH", "H", "e[-]", "H2O2", "O2", "HO2", "TEMP"},
                                 {0.0, 5.0e-7, 1.0e-3}, rows, "RESULT TABLE");
    EXPECT_EQ(table, expected);
    // Six 12-character columns fill the 72-character line: the time and five quantities, with HO2
    // and TEMP left for the second block.
    EXPECT_EQ(table[4].size(), 72u);
}

TEST(TablePrint, LongNameWidensEveryColumn) {
    fresh_case();
    const Lines expected = {
        "",
        " DERIVATIVE TABLE",
        " ----------------",
        "       TIME             A         VERYLONGNAME12        B",
        "    0.0000E+00      5.0000E-01      2.0000E+00      1.0000E+10",
        "    1.0000E+01      3.3333E-01     -7.0000E+00      1.0000E+05",
        "",
        " DERIVATIVE TABLE",
        " ----------------",
        "       TIME             C",
        "    0.0000E+00      0.0000E+00",
        "    1.0000E+01      1.0000E-05",
    };
    // The 14-character name widens every column to 16, so only three quantities fit beside the
    // time. Also, 99999.95 rounds up to 1.0000E+05.
    EXPECT_EQ(table_of({"A", "VERYLONGNAME12", "B", "C"}, {0.0, 10.0},
                       {{0.5, 1.0 / 3.0}, {2.0, -7.0}, {1e10, 99999.95}, {0.0, 1e-5}},
                       "DERIVATIVE TABLE"),
              expected);
}

TEST(TablePrint, DigitsAndLineLengthSetTheLayout) {
    fresh_case();
    // With 12 digits a column is 19 wide, so 80 characters hold the time and three quantities; 1/7
    // shows 12 significant digits.
    P.DIG = 12;
    P.LINELE = 80;
    EXPECT_EQ(
        table_of({"X", "Y", "Z"}, {0.0}, {{1.0 / 7.0}, {2.0 / 3.0}, {-1e-300}}, "RP TABLE"),
        (Lines{"", " RP TABLE", " --------",
               "        TIME                 X                  Y                  Z",
               "  0.00000000000E+00  1.42857142857E-01  6.66666666667E-01 -1.00000000000-300"}));
    // Two digits give 9-character columns and numbers with one decimal: 0.126 prints as 1.3E-01.
    P.DIG = 2;
    P.LINELE = 72;
    EXPECT_EQ(table_of({"X", "Y"}, {0.0}, {{0.126}, {-0.5}}, "RP TABLE"),
              (Lines{"", " RP TABLE", " --------", "   TIME       X        Y",
                     "  0.0E+00  1.3E-01 -5.0E-01"}));
}

TEST(TablePrint, NoQuantitiesNoTable) {
    fresh_case();
    FArray<std::string> names;
    // Empty ranges: with no quantities nothing is written, not even the title.
    names.allocate(1, 0);
    const FArray<double> times = time_list({0.0});
    FArray2<double> values;
    values.allocate(1, 0, 0, 0);
    EXPECT_TRUE(report_of([&] { TABPRINT(0, names, times, values, "RESULT TABLE"); }).empty());
}

// Guards against a division by zero: a column wider than half a line still
// gets one quantity per block.
TEST(TablePrint, ColumnWiderThanHalfALine) {
    fresh_case();
    P.LINELE = 72;
    const std::string name(40, 'N');
    // The 40-character name makes each column wider than half the 72-character line, so no second
    // quantity fits. Each quantity gets a block of its own, and each block takes five records.
    const Lines table = table_of({name, "B"}, {0.0}, {{1.0}, {2.0}}, "RESULT TABLE");
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[3], std::string(20, ' ') + "TIME" + std::string(20, ' ') + name);
    EXPECT_EQ(table[4], std::string(17, ' ') + "0.0000E+00" + std::string(32, ' ') + "1.0000E+00");
    EXPECT_EQ(table[9], std::string(17, ' ') + "0.0000E+00" + std::string(32, ' ') + "2.0000E+00");
}

}  // namespace
}  // namespace velkaspor
