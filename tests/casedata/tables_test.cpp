/*
 * Checks the cubic spline pair CSPLIN/SEVAL, the index sort INSORT, and the tabular-block readers
 * TABTTEMP (time-temperature programme) and RATETAB (temperature-dependent rate table), ending
 * with a full run that uses both kinds of table. The spline tests use cubics, lines and parabolas,
 * which the fitted spline should reproduce, so exact values can be checked. The reader tests fill
 * the global TABLE_LINES as the case reader would. They call the readers and inspect
 * TEMPERATURE_PROGRAM, the reaction records and the RUN_STRINGS error. SetUp resets these globals,
 * and loops call it again so that no case sees what the previous one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/tables.h"
#include "casedata/temperature_program.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

// Shortcuts to the shared globals; P and A are writable because the fixture fills the table lines
// and the run settings through them.
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;
const RunStrings& S = RUN_STRINGS;
const TemperatureProgram& T = TEMPERATURE_PROGRAM;

// Builds a 1-based array from a list, the indexing FArray, CSPLIN and SEVAL use here.
FArray<double> array_of(std::initializer_list<double> values) {
    FArray<double> a(1, static_cast<int>(values.size()));
    int i = 1;
    for (double v : values) a(i++) = v;
    return a;
}

// Samples f at the knots into y, sizes b, c and d to n, and has CSPLIN fill them for the given end
// code. The call must come after the allocations because CSPLIN writes into those arrays.
// Evaluation goes through SEVAL with the same six arrays.
struct Spline {
    int n = 0;
    FArray<double> x, y, b, c, d;
    Spline(const FArray<double>& xs, const std::function<double(double)>& f, int iend) : n(xs.size()), x(xs) {
        y.allocate(1, n);
        for (int i = 1; i <= n; ++i) y(i) = f(x(i));
        b.allocate(1, n);
        c.allocate(1, n);
        d.allocate(1, n);
        CSPLIN(n, x, y, iend, b, c, d);
    }
    // Evaluates the spline at u with SEVAL, which also serves u outside [x(1), x(n)].
    double operator()(double u) const { return SEVAL(n, u, x, y, b, c, d); }
};

// Relative closeness with an absolute floor for values near zero.
void expect_close(double actual, double expected, double tol, const std::string& what) {
    // Scales the tolerance by |expected| only above 1: expected 1e9 with tol 1e-10 allows 0.1,
    // while expected 0.001 allows 1e-10.
    EXPECT_NEAR(actual, expected, tol * std::max(1.0, std::fabs(expected))) << what;
}

TEST(Spline, EndCode2ReproducesACubicAlsoBeyondTheEnds) {
    // The end rows match the third derivative of the cubic through the four
    // end points, so any cubic is reproduced exactly (up to rounding).
    struct Case {
        const char* name;
        std::function<double(double)> f;
        FArray<double> x;
    } cases[] = {
        {"x^3, uneven", [](double x) { return x * x * x; }, array_of({-1.0, 0.0, 0.5, 2.0, 3.5})},
        {"2 - x + 3x^2 - 0.5x^3, 4 points", [](double x) { return 2 - x + 3 * x * x - 0.5 * x * x * x; },
         array_of({0.0, 1.0, 1.5, 4.0})},
        {"Arrhenius-like range", [](double t) { return 1e-6 * (t - 300) * (t - 300) * (t - 350) + 5; },
         array_of({273.15, 298.15, 323.15, 348.15, 373.15, 398.15})},
    };
    for (const Case& k : cases) {
        // End code 2 throughout this test.
        const Spline s(k.x, k.f, 2);
        const double lo = k.x(1), hi = k.x(k.x.size());
        // Sweeps from half a range below the first knot to half a range above the last one in 37
        // steps per range; for knots -1..3.5 that runs from -3.25 to 5.75 in steps of 4.5/37.
        for (double u = lo - 0.5 * (hi - lo); u <= hi + 0.5 * (hi - lo); u += (hi - lo) / 37)
            expect_close(s(u), k.f(u), 1e-10, std::string(k.name) + " at " + std::to_string(u));
    }
}

TEST(Spline, CoefficientsAreTheDerivativesAtTheKnots) {
    // p(x) = 1 + 2x - x^2 + 0.25x^3: B = p', C = p''/2, D = p'''/6 = 0.25.
    auto p = [](double x) { return 1 + 2 * x - x * x + 0.25 * x * x * x; };
    const Spline s(array_of({0.0, 0.3, 1.0, 1.7, 3.0}), p, 2);
    // At x = 1, for example, B = 2 - 2 + 0.75 = 0.75, C = (-2 + 1.5)/2 = -0.25 and D = 0.25.
    for (int i = 1; i <= s.n; ++i) {
        const double xi = s.x(i);
        expect_close(s.b(i), 2 - 2 * xi + 0.75 * xi * xi, 1e-11, "B");
        expect_close(s.c(i), (-2 + 1.5 * xi) / 2, 1e-11, "C");
        expect_close(s.d(i), 0.25, 1e-11, "D");
    }
}

TEST(Spline, StraightLineHasNoCurvature) {
    // 4 - 0.5x on uneven knots: slope -0.5 everywhere, second and third derivative 0.
    const Spline s(array_of({0.0, 1.0, 3.0, 3.5, 10.0}), [](double x) { return 4 - 0.5 * x; }, 2);
    for (int i = 1; i <= s.n; ++i) {
        EXPECT_NEAR(s.b(i), -0.5, 1e-14);
        EXPECT_NEAR(s.c(i), 0.0, 1e-14);
        EXPECT_NEAR(s.d(i), 0.0, 1e-14);
    }
}

TEST(Spline, ThreePointsGiveTheirParabola) {
    // Through (0,1), (1,0), (3,4): q(x) = 1 - 2x + x^2 (check: q(3) = 4).
    auto q = [](double x) { return 1 - 2 * x + x * x; };
    const Spline s(array_of({0.0, 1.0, 3.0}), q, 2);
    // -2 and 5 lie outside the knots; the parabola still holds there, with q(-2) = 9 and q(5) =
    // 16.
    for (double u : {-2.0, 0.0, 0.4, 1.0, 2.2, 3.0, 5.0}) expect_close(s(u), q(u), 1e-13, std::to_string(u));
}

TEST(Spline, TwoPointsGiveTheLineForAnyEndCode) {
    // With two points every end code must give the straight line through them.
    for (int iend : {1, 2, 3}) {
        const Spline s(array_of({2.0, 4.0}), [](double x) { return 3 * x - 1; }, iend);
        // Through (2,5) and (4,11) the line is 3x - 1, so 0 gives -1 and 9 gives 26.
        for (double u : {0.0, 2.0, 3.0, 4.0, 9.0}) EXPECT_DOUBLE_EQ(s(u), 3 * u - 1) << iend;
        EXPECT_EQ(s.c(1), 0.0);
        EXPECT_EQ(s.d(2), 0.0);
    }
}

TEST(Spline, NaturalAndPeriodicEndCodes) {
    // Natural through (0,0), (1,1), (2,0): sigma(2) solves 4 sigma = -2, so
    // on [0,1] S = 1.5x - 0.5x^3 and S(0.5) = 0.6875.
    const Spline natural(array_of({0.0, 1.0, 2.0}), [](double x) { return x == 1.0 ? 1.0 : 0.0; }, 1);
    EXPECT_NEAR(natural(0.5), 0.6875, 1e-15);
    // The data are symmetric about x = 1, so 1.5 gives the same value as 0.5.
    EXPECT_NEAR(natural(1.5), 0.6875, 1e-15);
    // Natural ends: C, half the second derivative, is zero at both end knots.
    EXPECT_EQ(natural.c(1), 0.0);
    EXPECT_EQ(natural.c(3), 0.0);

    // Periodic through the same points: 4 s1 + 2 s2 = 2, 2 s1 + 4 s2 = -2
    // give s1 = 1, s2 = -1, so on [0,1] S = 3d^2 - 2d^3 and S(0.5) = 0.5.
    const Spline periodic(array_of({0.0, 1.0, 2.0}), [](double x) { return x == 1.0 ? 1.0 : 0.0; }, 3);
    EXPECT_NEAR(periodic(0.5), 0.5, 1e-15);
    EXPECT_NEAR(periodic.b(1), 0.0, 1e-15);
    EXPECT_NEAR(periodic.c(1), 3.0, 1e-15);
    // The periodic end code makes the last knot carry the first knot's coefficients exactly.
    EXPECT_EQ(periodic.b(3), periodic.b(1));
    EXPECT_EQ(periodic.c(3), periodic.c(1));
    EXPECT_EQ(periodic.d(3), periodic.d(1));

    // A full sine period: slope and curvature continue across the wrap.
    const double pi = std::acos(-1.0);
    FArray<double> x(1, 9);
    for (int i = 1; i <= 9; ++i) x(i) = 2 * pi * (i - 1) / 8;
    // Nine knots cover one period in 8 intervals of pi/4, with end code 4.
    const Spline sine(x, [](double u) { return std::sin(u); }, 4);
    const double h = x(9) - x(8);
    // The last piece's first derivative at its right end, b + 2ch + 3dh^2, must equal b(1) at the
    // start.
    EXPECT_NEAR(sine.b(8) + 2 * sine.c(8) * h + 3 * sine.d(8) * h * h, sine.b(1), 1e-12);
    // Second derivative of the last piece at its end, 2c + 6dh, against 2c(1) at the start.
    EXPECT_NEAR(2 * sine.c(8) + 6 * sine.d(8) * h, 2 * sine.c(1), 1e-12);
    // pi/8 lies midway between knots; 5e-3 is the interpolation error allowed there.
    EXPECT_NEAR(sine(pi / 8), std::sin(pi / 8), 5e-3);
}

TEST(Spline, EvaluationDoesNotDependOnTheRememberedInterval) {
    // Two tables evaluated alternately give what each gives alone; a stale
    // interval from a longer table is safe for a shorter one.
    const Spline a(array_of({0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}), [](double x) { return std::exp(-x); }, 2);
    const Spline b(array_of({10.0, 20.0, 30.0}), [](double x) { return x * x; }, 2);
    std::vector<double> alone_a, alone_b;
    const double ua[] = {6.5, 0.2, 3.3, 7.0, -1.0, 4.0, 9.0};
    const double ub[] = {25.0, 10.0, 31.0, 12.0, 5.0, 20.0, 29.9};
    for (double u : ua) alone_a.push_back(a(u));
    for (double u : ub) alone_b.push_back(b(u));
    // Evaluating a and b alternately must repeat the values each gave when evaluated alone.
    for (int k = 0; k < 7; ++k) {
        EXPECT_NEAR(a(ua[k]), alone_a[k], 1e-13 * std::fabs(alone_a[k])) << ua[k];
        EXPECT_NEAR(b(ub[k]), alone_b[k], 1e-12 * std::fabs(alone_b[k])) << ub[k];
    }
    // SEVAL_LAST_INTERVAL is a shared global; 1000 lies far beyond b's three knots.
    SEVAL_LAST_INTERVAL = 1000;
    // The x^2 spline gives 15^2 = 225 exactly, and afterwards the remembered interval is back
    // inside 1..3.
    EXPECT_DOUBLE_EQ(b(15.0), 225.0);
    EXPECT_GE(SEVAL_LAST_INTERVAL, 1);
    EXPECT_LE(SEVAL_LAST_INTERVAL, 3);
}

TEST(Insort, SortsIndicesInTheDocumentedOrder) {
    // Each case pairs keys with the exact index order INSORT must return. Equal keys need not keep
    // input order: {3,3,1,1} gives 4,3,2,1.
    struct Case {
        std::vector<int> keys, expected;
    } cases[] = {
        {{}, {}},
        {{7}, {1}},
        {{5, 5}, {1, 2}},
        {{2, 1}, {2, 1}},
        {{3, 3, 1, 1}, {4, 3, 2, 1}},
        {{2, 1, 2, 1, 2, 1}, {6, 2, 4, 3, 5, 1}},
        {{4, 1, 3, 1, 2, 9, 0, 7, 7, 5, 3}, {7, 4, 2, 5, 11, 3, 1, 10, 9, 8, 6}},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {}},  // 32 equal keys (an empty product list): any permutation, checked below
    };
    for (const Case& k : cases) {
        const int n = static_cast<int>(k.keys.size());
        FArray<int> key(1, n), index;
        for (int i = 1; i <= n; ++i) key(i) = k.keys[i - 1];
        // INSORT sizes index to n and fills it with key positions in sorted order.
        INSORT(n, key, index);
        ASSERT_EQ(index.size(), n);
        std::vector<int> got(index.begin(), index.end());
        // The 32-zero case has no expected list, so only the permutation and order checks below
        // apply to it.
        if (!k.expected.empty() || n == 0) {
            EXPECT_EQ(got, k.expected);
        }
        // Each index must fall in 1..n and occur once, which makes the result a permutation; keys
        // read through it must not decrease.
        std::vector<bool> seen(n + 1, false);
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(index(i) >= 1 && index(i) <= n);
            EXPECT_FALSE(seen[index(i)]);
            seen[index(i)] = true;
            if (i > 1) {
                EXPECT_LE(key(index(i - 1)), key(index(i)));
            }
        }
    }
}

TEST(Insort, LargeAndAdversarialInputsEndSorted) {
    // Sorted, reversed, organ-pipe and pseudo-random keys of many sizes.
    unsigned seed = 12345;
    // Linear congruential generator. The unsigned state wraps mod 2^32, and the top 16 bits taken
    // mod 1000 give keys 0..999 that repeat between runs.
    auto next = [&seed] { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 1000; };
    for (int n : {3, 4, 5, 17, 100, 1000, 5000}) {
        for (int pattern = 0; pattern < 4; ++pattern) {
            FArray<int> key(1, n), index;
            for (int i = 1; i <= n; ++i)
                key(i) = pattern == 0 ? i : pattern == 1 ? n - i : pattern == 2 ? std::min(i, n - i) : next();
            INSORT(n, key, index);
            for (int i = 2; i <= n; ++i) ASSERT_LE(key(index(i - 1)), key(index(i))) << n << " " << pattern;
        }
    }
}

// The tabular block as the reader stores it, with the run settings tables use.
class TableReading : public ::testing::Test {
protected:
    // Clears the case and error state and restores the global defaults before each test; cases in
    // loops call it again.
    void SetUp() override {
        CLEANUP();
        clear_error();
        INITGLOB();
    }
    void tables(std::initializer_list<const char*> lines) {
        P.N_TABLE_LINES = static_cast<int>(lines.size());
        A.TABLE_LINES.allocate(1, P.N_TABLE_LINES);
        int i = 1;
        for (const char* l : lines) A.TABLE_LINES(i++) = l;
    }
    // Turns the programme on, sets the run's time range, then has TABTTEMP build the spline for
    // that range.
    void programme(double tstart, double tend) {
        P.TABLETIMETEMP = true;
        P.TSTART = tstart;
        P.TEND = tend;
        TABTTEMP();
    }
    // Builds the rate table for reaction id into record slot 2 of three and returns that record;
    // the id and the slot are independent, so id 12 also lands in slot 2.
    ReactionRecord& rate_table(int id) {
        A.REACTION_RECORDS.allocate(1, 3);
        RATETAB(id, 2);
        return A.REACTION_RECORDS(2);
    }
};

TEST_F(TableReading, DefaultTemperatureWithoutProgramme) {
    // Without TABLETIMETEMP any programme, even a faulty one, is ignored.
    tables({"TABLE TIME TEMP", "0 300", "0 310"});
    struct Case {
        double setting, expected;
    } cases[] = {{0.0, 298.15}, {350.0, 350.0}, {-5.0, -5.0}};
    for (const Case& k : cases) {
        clear_error();
        P.TEMP = k.setting;
        TABTTEMP();
        EXPECT_EQ(S.RUN_ERROR_TEXT, "");
        EXPECT_EQ(P.TEMP, k.expected);
        // No programme points are built without TABTTEMP enabled.
        EXPECT_EQ(T.TIME_TEMP_POINTS, 0);
    }
}

TEST_F(TableReading, ProgrammeOfTwoPointsIsALineAndOfThreeAParabola) {
    // A comma also separates the two numbers of a record.
    tables({"TABLE TIME TEMP", "0.0 300", "10, 350"});
    programme(0.0, 10.0);  // both ends inclusive
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    ASSERT_EQ(T.TIME_TEMP_POINTS, 2);
    EXPECT_EQ(T.TIME_TEMP2_POINTS, 0);
    EXPECT_DOUBLE_EQ(SEVAL(2, 4.0, T.TIME_TEMP_TIMES, T.TIME_TEMP_VALUES, T.TIME_TEMP_B, T.TIME_TEMP_C,
                           T.TIME_TEMP_D),
                     320.0);
    EXPECT_EQ(P.TEMP, 0.0);  // the run sets TEMP from the programme

    // 300 + t^2 through t = 0, 1, 2.
    tables({"TABLE TIME TEMP", "0 300", "1 301", "2 304"});
    programme(0.0, 2.0);
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    // Three points reproduce 300 + t^2 exactly: 300 + 1.5^2 = 302.25.
    EXPECT_NEAR(SEVAL(3, 1.5, T.TIME_TEMP_TIMES, T.TIME_TEMP_VALUES, T.TIME_TEMP_B, T.TIME_TEMP_C,
                      T.TIME_TEMP_D),
                302.25, 1e-12);
}

TEST_F(TableReading, SecondTemperatureColumn) {
    // The header matches in lower case and with extra blanks. 1.6D2 reads as 160, and text after
    // the third number is ignored.
    tables({"  table time temp  temp2 ", "0 300 1.5E2", "1, 310, 1.6D2 extra text", "2 320 170"});
    programme(0.0, 2.0);
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    ASSERT_EQ(T.TIME_TEMP_POINTS, 3);
    ASSERT_EQ(T.TIME_TEMP2_POINTS, 3);
    EXPECT_EQ(T.TIME_TEMP_VALUES(2), 310.0);
    EXPECT_EQ(T.TIME_TEMP2_VALUES(2), 160.0);
    // TEMP2 is 150, 160, 170, a line, so t = 0.5 gives 155.
    EXPECT_NEAR(SEVAL(3, 0.5, T.TIME_TEMP_TIMES, T.TIME_TEMP2_VALUES, T.TIME_TEMP2_B, T.TIME_TEMP2_C,
                      T.TIME_TEMP2_D),
                155.0, 1e-12);
}

TEST_F(TableReading, CommentLinesAmongTablesArePassedOver) {
    // The tabular reader stores comment lines; they once counted as table
    // records and made a case with block comments unreadable.
    tables({"! Temperature course", "* written by the case writer", "TABLE TIME TEMP", "0 300", "! midway",
            "5 320", "   * indented note", "10 330", "! next table", "TABLE TEMP RE 4", "300 1.0", "400 2.0"});
    programme(0.0, 10.0);
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    // The three records 0, 5 and 10 are counted, and the comments between them are not.
    EXPECT_EQ(T.TIME_TEMP_POINTS, 3);
    EXPECT_EQ(T.TIME_TEMP_TIMES(3), 10.0);
    // The rate table after "! next table" is still found and built.
    EXPECT_EQ(rate_table(4).RATE_KIND, 2);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "");
}

TEST_F(TableReading, ProgrammeErrors) {
    struct Case {
        std::vector<const char*> lines;
        double tstart, tend;
        const char* error;
        // A null line means the error names no record, so RUN_ERROR_LINE keeps the "before" marker
        // set below.
        const char* line;  // nullptr: left unchanged
    } cases[] = {
        {{"TABLE TEMP RE 1", "300 1", "310 2"}, 0, 1, "TABLE ERROR: TABLE TIME TEMP HEADER NOT FOUND", nullptr},
        {{"TABLE TIME TEMP", "0 300", "TABLE TEMP RE 1"}, 0, 1, "TABLE ERROR: THERE MUST BE AT LEAST 2 RECORDS",
         nullptr},
        {{"TABLE TIME TEMP", "0 300", "1 x"}, 0, 1, "TABLE ERROR: BAD RECORD:", "1 x"},
        {{"TABLE TIME TEMP", "0 300", "1"}, 0, 1, "TABLE ERROR: BAD RECORD:", "1"},
        {{"TABLE TIME TEMP TEMP2", "0 300 1", "1 300"}, 0, 1, "TABLE ERROR: BAD RECORD:", "1 300"},
        {{"TABLE TIME TEMP", "0 300", "1 310", "1 320"}, 0, 1, "TABLE ERROR: TIME MUST BE INCREASING:", "1 320"},
        {{"TABLE TIME TEMP", "1 300", "2 310"}, 0.5, 2, "TABLE ERROR: TABLE TIME TEMP HAS INCOMPLETE TIME RANGE",
         nullptr},
        {{"TABLE TIME TEMP", "0 300", "2 310"}, 0, 2.5, "TABLE ERROR: TABLE TIME TEMP HAS INCOMPLETE TIME RANGE",
         nullptr},
    };
    for (const Case& k : cases) {
        SetUp();
        // A marker that shows whether the reader stored an offending line.
        RUN_STRINGS.RUN_ERROR_LINE = "before";
        P.N_TABLE_LINES = static_cast<int>(k.lines.size());
        A.TABLE_LINES.allocate(1, P.N_TABLE_LINES);
        for (int i = 1; i <= P.N_TABLE_LINES; ++i) A.TABLE_LINES(i) = k.lines[i - 1];
        programme(k.tstart, k.tend);
        EXPECT_EQ(S.RUN_ERROR_TEXT, k.error) << k.lines[1];
        EXPECT_EQ(S.RUN_ERROR_LINE, k.line ? k.line : "before") << k.lines[1];
        EXPECT_EQ(T.TIME_TEMP_POINTS, 0) << "a failed programme leaves no points behind";
    }
}

TEST_F(TableReading, SecondProgrammeIsRefusedButTheFirstStaysBuilt) {
    // A two-point TIME TEMP TEMP2 table, a rate table, then a second time table whose header is in
    // mixed case.
    tables({"TABLE TIME TEMP TEMP2", "0 300 1", "1 310 2", "TABLE TEMP RE 1", "300 1", "400 2", "Table Time Temp",
            "0 1", "1 2"});
    programme(0.0, 1.0);
    EXPECT_EQ(S.RUN_ERROR_TEXT, "TABLE ERROR: DUPLICATE TIME TEMP TABLE");
    EXPECT_EQ(S.RUN_ERROR_LINE, "Table Time Temp");
    EXPECT_EQ(T.TIME_TEMP_POINTS, 2);
    // The first programme's coefficients stay allocated after the second one is refused.
    EXPECT_TRUE(T.TIME_TEMP_D.allocated());
}

TEST_F(TableReading, RateTableHeadersAndSpline) {
    // k(T) = 1e9 + 2e6 (T - 300) + 3e3 (T - 300)^2 + 10 (T - 300)^3 on four
    // points is reproduced, also below and above the table.
    auto k = [](double t) {
        const double d = t - 300;
        return 1e9 + 2e6 * d + 3e3 * d * d + 10 * d * d * d;
    };
    std::vector<std::string> rows;
    // std::to_string writes six decimals, which keeps these values exact enough for the 1e-10
    // check.
    for (double t : {280.0, 300.0, 330.0, 370.0}) rows.push_back(std::to_string(t) + "  " + std::to_string(k(t)));
    // Id 12 written apart, joined, spaced letter by letter with a sign, and followed by a '!' note
    // must all find the same table.
    for (const char* header : {"TABLE TEMP RE 12", "table temp re12", " T A B L E TEMP RE +12 ! water"}) {
        SetUp();
        // A table for RE 3 comes first, so the search has to pass over it.
        tables({"TABLE TEMP RE 3", "1 1", "2 2", header, rows[0].c_str(), rows[1].c_str(), rows[2].c_str(),
                rows[3].c_str()});
        const ReactionRecord& rec = rate_table(12);
        ASSERT_EQ(S.RUN_ERROR_TEXT, "") << header;
        // Kind 4 for this four-point table; the three-point error cases below expect kind 0.
        ASSERT_EQ(rec.RATE_KIND, 4);
        EXPECT_EQ(rec.TEMPS(1), 280.0);
        // 250 and 400 lie outside the table's 280..370.
        for (double t : {250.0, 290.0, 345.0, 400.0})
            EXPECT_NEAR(SEVAL(4, t, rec.TEMPS, rec.VALUES, rec.SPL_B, rec.SPL_C, rec.SPL_D), k(t), 1e-10 * k(t));
    }
}

TEST_F(TableReading, TwoPointRateTableContinuesItsLine) {
    // The line through (300, 1e10) and (400, 2e10) has slope 1e8, so k = 1e8 T - 2e10: 200 gives 0
    // and 500 gives 3e10.
    tables({"TABLE TEMP RE 1", "300 1.0E10", "400 2.0E10"});
    const ReactionRecord& rec = rate_table(1);
    ASSERT_EQ(S.RUN_ERROR_TEXT, "");
    for (double t : {200.0, 350.0, 500.0})
        EXPECT_DOUBLE_EQ(SEVAL(2, t, rec.TEMPS, rec.VALUES, rec.SPL_B, rec.SPL_C, rec.SPL_D), 1.0e8 * t - 2.0e10);
}

TEST_F(TableReading, RateTableErrors) {
    struct Case {
        std::vector<const char*> lines;
        int id;
        const char* error;
        const char* line;  // nullptr: left unchanged
    } cases[] = {
        {{"TABLE TEMP RE 5", "1 1", "2 2", "TABLE TEMP RE12X", "1 1", "2 2"}, 5,
         "TABLE ERROR: BAD REACTION ID IN TABLE TEMP HEADER", "TABLE TEMP RE12X"},
        {{"TABLE TEMP RE", "1 1", "2 2"}, 5, "TABLE ERROR: BAD REACTION ID IN TABLE TEMP HEADER", "TABLE TEMP RE"},
        {{"TABLE TEMP RE 5", "1 1", "2 2", "TABLE TIME TEMP", "0 1", "1 1", "table temp re 05", "1 1", "2 2"}, 5,
         "TABLE ERROR: REPEATED REACTION ID IN TABLE TEMP HEADER", "table temp re 05"},
        {{"TABLE TEMP RE 5", "1 1", "2 2"}, 12, "TABLE ERROR: TABLE TEMP HEADER NOT FOUND FOR RE:   12", nullptr},
        {{"TABLE TEMP RE 5", "1 1", "2 2"}, 123456, "TABLE ERROR: TABLE TEMP HEADER NOT FOUND FOR RE:*****", nullptr},
        {{"TABLE TEMP RE 5", "1 1", "TABLE TEMP RE 6", "1 1", "2 2"}, 5,
         "TABLE ERROR: THERE MUST BE AT LEAST 2 RECORDS", nullptr},
        {{"TABLE TEMP RE 5", "300 1", "300 2"}, 5, "TABLE ERROR: TEMPERATURE MUST BE INCREASING:", "300 2"},
        {{"TABLE TEMP RE 5", "300 1", "290 2"}, 5, "TABLE ERROR: TEMPERATURE MUST BE INCREASING:", "290 2"},
        {{"TABLE TEMP RE 5", "300 1", "310"}, 5, "TABLE ERROR: BAD RECORD:", "310"},
        {{"TABLE TEMP RE 5", "300 1", "310,,2"}, 5, "TABLE ERROR: BAD RECORD:", "310,,2"},
    };
    for (const Case& k : cases) {
        SetUp();
        RUN_STRINGS.RUN_ERROR_LINE = "before";
        P.N_TABLE_LINES = static_cast<int>(k.lines.size());
        A.TABLE_LINES.allocate(1, P.N_TABLE_LINES);
        for (int i = 1; i <= P.N_TABLE_LINES; ++i) A.TABLE_LINES(i) = k.lines[i - 1];
        const ReactionRecord& rec = rate_table(k.id);
        EXPECT_EQ(S.RUN_ERROR_TEXT, k.error) << k.lines.back();
        EXPECT_EQ(S.RUN_ERROR_LINE, k.line ? k.line : "before") << k.lines.back();
        // A table that failed is left with RATE_KIND 0.
        EXPECT_EQ(rec.RATE_KIND, 0) << "a table that failed is no table rate";
    }
}

TEST(TemperatureProgrammeInARun, DrivesRateTablesAndParameters) {
    // TEMP = 300 + 1E-4 t^2 (three points: one parabola), TEMP2 = 100 + t/10;
    // k1 from a table straight in T: 1E-3 + 1E-5 (TEMP - 300) = 1E-3 + 1E-9 t^2;
    // k2 = TEMP2 * 1E-5 through a parameter = 1E-3 + 1E-6 t. First-order decay:
    //   A = 1E-2 exp(-(1E-3 t + 1E-9 t^3 / 3)), C = 1E-2 exp(-(1E-3 t + 5E-7 t^2)).
    const char* text =
        "$REFRESH\n<K2 = TEMP2*1.0E-5\n"
        "$CHEMICAL\nRE1:A=B;A=TABLE\nRE2:C=D;A=<K2\n"
        "$CONCENT\nCON(A)=1.0E-2\nCON(C)=1.0E-2\n"
        "$INTEGRA\nTEND=1000\nEPS=1.0E-9\n$OUTPUTC\nPRINTS=4\n"
        "$GRAPHIC\nPE1: TEMP\nPE2: TEMP2\n$MISCELL\nTABLE TIME TEMP\n"
        "$TABULAR\nTABLE TIME TEMP TEMP2\n0 300 100\n500 325 150\n1000 400 200\n"
        "TABLE TEMP RE1\n300 1.0E-3\n350 1.5E-3\n400 2.0E-3\n$ENDDATA\n";
    testing::TempDir dir;
    testing::RecordingServices services;
    // Runs the whole case in a temporary folder, with the recording services passed to the run.
    const auto run = testing::run_case_text(dir, text, services);
    ASSERT_EQ(run.outcome, RunOutcome::Success) << S.RUN_ERROR_TEXT;
    // PRINTS=4, and the loop reads output points 0 through 4. Column 0 is the time, and species
    // are numbered as first met: A is 1, C is 3.
    for (int j = 0; j <= 4; ++j) {
        const double t = A.OUTPUT_VALUES(0, j);
        const std::string at = " at t = " + std::to_string(t);
        expect_close(A.OUTPUT_VALUES(1, j) / 1e-2, std::exp(-(1e-3 * t + 1e-9 * t * t * t / 3)), 1e-6, "A" + at);
        expect_close(A.OUTPUT_VALUES(3, j) / 1e-2, std::exp(-(1e-3 * t + 5e-7 * t * t)), 1e-6, "C" + at);
    }
    // The plot expressions follow the programme at their own times.
    ASSERT_TRUE(A.GRAPH_DATA.allocated());
    // The graph keeps more points than the prints, so the programme is checked at times the
    // printed output does not contain.
    ASSERT_GT(P.N_STORED_POINTS, 10);
    for (int i = 0; i <= P.N_STORED_POINTS; ++i) {
        const double t = A.GRAPH_DATA(i, 0);
        EXPECT_NEAR(A.GRAPH_DATA(i, 1), 300 + 1e-4 * t * t, 1e-9) << t;
        EXPECT_NEAR(A.GRAPH_DATA(i, 2), 100 + t / 10, 1e-9) << t;
    }
}

}  // namespace
}  // namespace velkaspor
