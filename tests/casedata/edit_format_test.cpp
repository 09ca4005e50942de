#include "casedata/edit_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

namespace velkaspor::edit {
namespace {

std::string format_with(const std::string& desc, double v) {
    // desc is like "ES12.5", "F5.2", "D21.13"
    size_t letters = desc.find_first_of("0123456789");
    std::string kind = desc.substr(0, letters);
    size_t dot = desc.find('.');
    int w = std::stoi(desc.substr(letters, dot - letters));
    int d = std::stoi(desc.substr(dot + 1));
    if (kind == "F") return F(v, w, d);
    if (kind == "E") return E(v, w, d);
    if (kind == "D") return D(v, w, d);
    if (kind == "ES") return ES(v, w, d);
    ADD_FAILURE() << "unknown descriptor " << desc;
    return {};
}

// The reference fields were written by a Fortran run time for values spread
// over the whole exponent range, ties and overflowing fields included.
TEST(EditFormat, RealFieldsMatchFortranRunTime) {
    std::ifstream in(std::string(VELKASPOR_TEST_DATA) + "/edit_format_cases.txt");
    ASSERT_TRUE(in) << "missing fixture";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t a = line.find('|');
        size_t b = line.find('|', a + 1);
        std::string desc = line.substr(0, a);
        double v = std::strtod(line.substr(a + 1, b - a - 1).c_str(), nullptr);
        std::string expected = line.substr(b + 1);
        EXPECT_EQ(format_with(desc, v), expected) << desc << " of " << line.substr(a + 1, b - a - 1);
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

TEST(EditFormat, ThreeDigitExponentsDropTheLetter) {
    EXPECT_EQ(ES(1.0e-100, 12, 4), "  1.0000-100");
    EXPECT_EQ(ES(-1.5e300, 12, 4), " -1.5000+300");
    EXPECT_EQ(E(1.0e100, 12, 4), "  0.1000+101");
}

// Regression: a file that is read back held 1.0000-300 for 1.0E-300, which
// a reader of decimal numbers takes for 1.0000 and stops at the "-". The
// letter stays; it takes a spare leading blank, or the field grows by one
// so that a blank still parts the number from the one before.
TEST(EditFormat, FieldsReadBackKeepTheExponentLetter) {
    const struct {
        double value;
        int w, d;
        const char* field;
    } cases[] = {
        {1.0e-300, 12, 4, " 1.0000E-300"},   {-1.0e-300, 12, 4, " -1.0000E-300"},
        {3.16227766e-303, 12, 4, " 3.1623E-303"}, {-1.0e100, 11, 4, "-1.0000E+100"},
        {1.0e-300, 13, 6, " 1.000000E-300"}, {1.0e-120, 24, 16, " 9.9999999999999998E-121"},
        // Two-digit exponents, zero and non-finite values are ESw.d as they stand.
        {1.5e-3, 12, 4, "  1.5000E-03"},     {-1.0e99, 12, 4, " -1.0000E+99"},
        {0.0, 12, 4, "  0.0000E+00"},        {std::numeric_limits<double>::infinity(), 12, 4, "    Infinity"},
    };
    for (const auto& c : cases) {
        const std::string field = ES_with_letter(c.value, c.w, c.d);
        EXPECT_EQ(field, c.field) << c.value;
        // The whole field is the number for any reader, to the digits written.
        char* end = nullptr;
        const double back = std::strtod(field.c_str(), &end);
        EXPECT_EQ(*end, '\0') << field;
        if (std::isfinite(c.value)) {
            EXPECT_NEAR(back, c.value, std::fabs(c.value) * 1e-4) << field;
        }
    }
}

// Fault guarded: values written to be read back came back longer than they
// went in (2.8E-7 as 2.8000000000000001E-07, 1.0E-6 as 9.9999999999999995E-07).
TEST(EditFormat, ShortestTextsReadBackAsTheSameValue) {
    struct Case {
        double value;
        const char* es;
        const char* f2;  // F_shortest with two decimals at most ("" none)
    };
    for (const Case& c : {Case{2.8e-7, "2.8E-07", ""}, {1.0e-6, "1.0E-06", ""}, {8.314472, "8.314472E+00", ""},
                          {2.0, "2.0E+00", "2.0"}, {2.25, "2.25E+00", "2.25"}, {-0.5, "-5.0E-01", "-0.5"},
                          {0.0, "0.0E+00", "0.0"}, {1.0e-100, "1.0E-100", ""}, {-1.5e300, "-1.5E+300", ""},
                          {0.1 + 0.2, "3.0000000000000004E-01", ""}, {298.15, "2.9815E+02", "298.15"},
                          {2.2250738585072014e-308, "2.2250738585072014E-308", ""},
                          {1.7976931348623157e308, "1.7976931348623157E+308", ""}}) {
        EXPECT_EQ(ES_shortest(c.value), c.es) << c.value;
        EXPECT_EQ(read_real(ES_shortest(c.value)), c.value) << c.es;
        EXPECT_EQ(F_shortest(c.value, 2).value_or(""), c.f2) << c.value;
    }
    EXPECT_EQ(ES_shortest(2.5, 16, true), " 2.5E+00");
    EXPECT_EQ(ES_shortest(-2.5, 16, true), "-2.5E+00");
    EXPECT_EQ(ES_shortest(1.0 / 3.0, 7), "3.3333333E-01");  // no more digits than the form allows
    EXPECT_EQ(ES_shortest(std::numeric_limits<double>::infinity()), "Infinity");
}

TEST(EditFormat, NonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ES(inf, 12, 5), "    Infinity");
    EXPECT_EQ(ES(-inf, 12, 5), "   -Infinity");
    EXPECT_EQ(F(-inf, 5, 2), " -Inf");
    EXPECT_EQ(ES(std::nan(""), 12, 5), "         NaN");
    EXPECT_EQ(F(inf, 2, 0), "**");
}

TEST(EditFormat, IntegerAndTextFields) {
    struct Case {
        long long v;
        int w, m;
        const char* expected;
    } cases[] = {
        {1234, 3, 1, "***"}, {7, 3, 3, "007"},    {-5, 2, 1, "-5"},     {-5, 1, 1, "*"},
        {5, 2, 2, "05"},     {12, 8, 1, "      12"}, {0, 4, 1, "   0"}, {-2147483648LL, 11, 1, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(I(c.v, c.w, c.m), c.expected) << c.v;
    EXPECT_EQ(A("abcdef", 3), "abc");
    EXPECT_EQ(A("xy", 8), "      xy");
    EXPECT_EQ(A("", 2), "  ");
}

TEST(EditFormat, ReadRealAcceptsFortranForms) {
    struct Case {
        const char* text;
        double v;
    } ok[] = {
        {"1.5D-3", 1.5e-3}, {"1.5d-3", 1.5e-3}, {"  -2.5 ", -2.5}, {"1+5", 1e5},   {"1.e2", 100.0},
        {".5", 0.5},        {"1 0", 10.0},      {"", 0.0},         {"   ", 0.0},  {"+7", 7.0},
        {"3E-2", 0.03},     {"0.0E-400", 0.0},  {"2.3E-308", 2.3e-308},
    };
    for (const Case& c : ok) {
        auto r = read_real(c.text);
        ASSERT_TRUE(r.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*r, c.v) << c.text;
    }
    for (const char* bad : {"E5", "1,5", "abc", "1.5E", "1.5E+", "+", ".", "1.2.3", "1e999", "inf", "nan",
                            "1.5x", "--1", "1-"})
        EXPECT_FALSE(read_real(bad).has_value()) << bad;
    // Values below the normal range used to read as denormals or as 0, and
    // such a time or rate then ran for ever or silently lost its value.
    for (const char* tiny : {"1.0E-310", "-4.9E-324", "1.0E-400", "2.2E-308"})
        EXPECT_FALSE(read_real(tiny).has_value()) << tiny;
    // Those and "1e999" are written as numbers and refused for their size
    // alone; a data file names them rather than ending its rows there.
    for (const char* beyond : {"1e999", "-1.5D+400", "1.0E-310", "-4.9E-324", "1.0E-400", "2.2E-308"})
        EXPECT_TRUE(real_out_of_range(beyond)) << beyond;
    for (const char* other : {"E5", "1,5", "abc", "inf", "1.5x", "1.5E+", "1.5D-3", "", "0.0E-400", "2.3E-308"})
        EXPECT_FALSE(real_out_of_range(other)) << other;
}

TEST(EditFormat, ReadIntAcceptsOnlyIntegers) {
    EXPECT_EQ(read_int(" 42 "), 42);
    EXPECT_EQ(read_int("-7"), -7);
    EXPECT_EQ(read_int(""), 0);
    EXPECT_EQ(read_int("-2147483648"), std::numeric_limits<int>::min());
    for (const char* bad : {"3.5", "2147483648", "1e3", "+", "x"}) EXPECT_FALSE(read_int(bad).has_value()) << bad;
}

}  // namespace
}  // namespace velkaspor::edit
