/*
 * Tests GRAPHTAB, which evaluates every plot expression at each stored plot point into
 * CASE_ARRAYS.GRAPH_DATA and then writes a text table named after the case. The PlotTable fixture
 * reads a case and compiles its plot expressions and refreshable parameters. It places the case
 * name in a temporary directory and installs a Recorder as the engine services, so messages,
 * detail texts and progress calls can be compared afterwards. set_points fills the stored step
 * arrays directly, so each test chooses the values the expressions see.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "engine/expression_compiler.h"
#include "engine/refreshables.h"
#include "engine/ui_services.h"
#include "output/plot_table.h"
#include "support/read_case.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::read_case;
using testing::read_lines;
using testing::TempDir;

// Keeps the progress, message and detail calls in the order they arrive; every other service comes
// from SilentServices.
class Recorder : public SilentServices {
public:
    std::vector<std::string> messages, details;
    std::vector<std::pair<int, int>> progress_calls;
    void progress(int n, int total) override { progress_calls.emplace_back(n, total); }
    void message(const std::string& text) override { messages.push_back(text); }
    void detail(const std::string& text) override { details.push_back(text); }
};

class PlotTable : public ::testing::Test {
protected:
    // The engine is given a pointer to the fixture's Recorder. Clearing it keeps later code from
    // reaching that object once the fixture is destroyed.
    void TearDown() override { set_engine_services(nullptr); }

    // Reads the case and compiles its expressions as the integration does.
    void load(const std::string& text) {
        ASSERT_EQ(read_case(text), "");
        FArray<int> plot_derivs, rp_derivs;
        // ATOMIC and RPANALYS report failure through RUN_ERROR_TEXT rather than a result, so each
        // call is followed by its own check.
        ATOMIC(EXPR_PLOT, CASE_ARRAYS.PLOTEXPR_EXPR, CASE_PARAMETERS.N_PLOT_EXPRESSIONS, plot_derivs);
        ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
        RPANALYS(rp_derivs);
        ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
        // A fixed computation date makes the first line of the table file predictable.
        CASE_PARAMETERS.COMPUTATION_DATE = " 08-DEC-2026 19:41";
        set_case_path(dir.file("run1.vkc"));
        set_engine_services(&ui);
    }

    void set_case_path(const std::string& path) {
        RUN_STRINGS.RUN_CASE_NAME = path;
        // CASE_NAME_DOT is the index of the dot before a four-character extension. For
        // ".../run1.vkc" it points at the ".", so ".../run1" heads the table and gives the file
        // ".../run1.tbl".
        CASE_PARAMETERS.CASE_NAME_DOT = static_cast<int>(path.size()) - 4;
    }

    // Stored plot points (t, A, B) and the derivative of A at each.
    void set_points(const std::vector<std::vector<double>>& rows, const std::vector<double>& a_derivs) {
        CaseParameters& P = CASE_PARAMETERS;
        CaseArrays& A = CASE_ARRAYS;
        // The last point index, counted from 0: three rows give 2, one row gives 0.
        P.N_STORED_POINTS = static_cast<int>(rows.size()) - 1;
        A.PLOT_STEP_VALUES.allocate(0, P.MAXPLOTSTEPS, 0, P.N_EQUATIONS, 0.0);
        A.PLOT_STEP_EXTRA.allocate(0, P.MAXPLOTSTEPS, 1, 1, 0.0);
        A.PLOT_STEP_IRRADIATED.allocate(0, P.MAXPLOTSTEPS);
        // Maps equation 1 (A) to column 1 of PLOT_STEP_EXTRA, where a_derivs is stored, so the
        // expression A' reads these values.
        A.PLOT_DERIV_MAP.allocate(1, P.N_EQUATIONS);
        A.PLOT_DERIV_MAP(1) = 1;
        for (size_t i = 0; i < rows.size(); ++i) {
            for (size_t j = 0; j < rows[i].size(); ++j)
                A.PLOT_STEP_VALUES(static_cast<int>(i), static_cast<int>(j)) = rows[i][j];
            A.PLOT_STEP_EXTRA(static_cast<int>(i), 1) = a_derivs[i];
        }
    }

    std::string table_path() const { return dir.file("run1.tbl"); }

    TempDir dir;
    Recorder ui;
};

// A refreshable parameter read by a plot expression, a derivative, a value
// that falls below 1E-99, and a plot-expression name longer than a column.
constexpr const char* kCase =
    "$REFRESH\n<RP=2*A\n"
    "$CHEMICAL\nRE1:A=B;A=0.5\n"
    "$GRAPHIC\n"
    "PE2:RP+B\n"
    "PE00000000000000000001:B*1E-100\n"
    "PE3:A'\n"
    "$ENDDATA\n";

TEST_F(PlotTable, GraphDataAndTableFile) {
    load(kCase);
    // At the middle point B is 20, so B*1E-100 gives 2E-99 and stays, while 1E-100 and 3E-100 at
    // the other points fall below 1E-99. RP is 2*A, so PE2 there is 2*0.5 + 20 = 21.
    set_points({{0.0, 1.0, 1.0}, {1.0, 0.5, 20.0}, {2.0, 0.25, 3.0}}, {-0.5, -0.25, -0.125});
    GRAPHTAB();
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");

    // GRAPH_DATA is indexed (point, column), with column 0 the time and columns 1..3 the
    // expressions. The expressions are ordered by their numbers, not by the case text, so
    // PE00000000000000000001 comes first.
    const FArray2<double>& g = CASE_ARRAYS.GRAPH_DATA;
    ASSERT_EQ(g.ubound1(), 2);
    ASSERT_EQ(g.ubound2(), 3);
    const double expected[3][4] = {
        // time, B*1E-100 (below 1E-99 stored as 0), 2A + B, A'
        {0.0, 0.0, 3.0, -0.5},
        {1.0, 2.0e-99, 21.0, -0.25},
        {2.0, 0.0, 3.5, -0.125},
    };
    for (int i = 0; i <= 2; ++i)
        for (int e = 0; e <= 3; ++e) EXPECT_DOUBLE_EQ(g(i, e), expected[i][e]) << i << "," << e;

    const std::vector<std::string> lines = read_lines(table_path());
    const std::vector<std::string> expected_lines = {
        "# 08-DEC-2026 19:41 " + dir.file("run1"),
        // Names from columns 18, 30, 42; the first one is cut where the next begins.
        "#    TIME        PE0000000000PE2         PE3",
        "  0.0000E+00  0.0000E+00  3.0000E+00 -5.0000E-01",
        "  1.0000E+00  2.0000E-99  2.1000E+01 -2.5000E-01",
        "  2.0000E+00  0.0000E+00  3.5000E+00 -1.2500E-01",
    };
    EXPECT_EQ(lines, expected_lines);

    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Calculating Plotexpressions for Graphics", "Saving graphics table"}));
    EXPECT_EQ(ui.details, (std::vector<std::string>{"PE00000000000000000001", "PE2", "PE3"}));
    // Expressions 1..3 of (4*3) div 3, then rows 3N+i of 4N.
    const std::vector<std::pair<int, int>> progress = {{1, 4}, {2, 4}, {3, 4}, {6, 8}, {7, 8}, {8, 8}};
    // With N_STORED_POINTS = 2 the rows report 6, 7 and 8 of 8, after the expressions' 1, 2 and 3
    // of 4.
    EXPECT_EQ(ui.progress_calls, progress);
}

// Regression: times below 1E-99 were written 3.1623-303, which no reader of
// the table as a data file takes for that number. Every field of a row is
// now a number as written: strtod reads it whole, to the 5 digits shown.
TEST_F(PlotTable, TimesBelow1Em99KeepTheirExponentLetter) {
    load("$CHEMICAL\nRE1:A=B;A=0.5\n$GRAPHIC\nPE1:A\n$ENDDATA\n");
    const double times[] = {0.0, 3.16227766e-303, 1.0e-300};
    set_points({{times[0], 1.0, 0.0}, {times[1], 1.0, 0.0}, {times[2], 2.0e150, 0.0}}, {0.0, 0.0, 0.0});
    GRAPHTAB();
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    const std::vector<std::string> lines = read_lines(table_path());
    ASSERT_EQ(lines.size(), 5u);
    // A three-digit exponent takes over the leading blank, so the field stays 12 columns wide and
    // the next column starts at the same place.
    EXPECT_EQ(lines[3], " 3.1623E-303  1.0000E+00");
    EXPECT_EQ(lines[4], " 1.0000E-300 2.0000E+150");
    for (int i = 0; i < 3; ++i) {
        const char* p = lines[static_cast<size_t>(i) + 2].c_str();
        char* end = nullptr;
        // For the zero time the tolerance is 0, so it must read back exactly.
        EXPECT_NEAR(std::strtod(p, &end), times[i], times[i] * 1e-4) << p;
        EXPECT_EQ(*end, ' ') << p;  // the time ends where the next column begins
    }
}

// One point means N_STORED_POINTS = 0. Expression progress is 1 of (4*1) div 3 = 1, and the row
// progress 3N+i of 4N adds no call.
TEST_F(PlotTable, SinglePointHasOneRowAndNoSavingProgress) {
    load("$CHEMICAL\nRE1:A=B;A=0.5\n$GRAPHIC\nPE1:A+B\n$ENDDATA\n");
    set_points({{5.0, 1.0, 2.0}}, {0.0});
    GRAPHTAB();
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    const std::vector<std::string> lines = read_lines(table_path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "#    TIME        PE1");
    EXPECT_EQ(lines[2], "  5.0000E+00  3.0000E+00");
    EXPECT_EQ(ui.progress_calls, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(PlotTable, NothingWithoutPlotExpressions) {
    // Released first, so that allocated() afterwards reflects only what this GRAPHTAB call did.
    CASE_ARRAYS.GRAPH_DATA.release();
    load("$CHEMICAL\nRE1:A=B;A=0.5\n$ENDDATA\n");
    set_points({{0.0, 1.0, 0.0}}, {0.0});
    GRAPHTAB();
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    EXPECT_FALSE(CASE_ARRAYS.GRAPH_DATA.allocated());
    EXPECT_FALSE(std::filesystem::exists(table_path()));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.progress_calls.empty());
}

TEST_F(PlotTable, EvaluationFaultStopsBeforeTheFile) {
    load("$CHEMICAL\nRE1:A=B;A=0.5\n$GRAPHIC\nPE1:A\nPE2:1/(TIME-1)\n$ENDDATA\n");
    set_points({{0.0, 1.0, 0.0}, {1.0, 0.5, 0.5}, {2.0, 0.25, 0.75}}, {0.0, 0.0, 0.0});
    GRAPHTAB();
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "PLOT EXPRESSION FAILS WITH ZERO DIVISION:");
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_LINE, "PE2:1/(TIME-1)");
    // Expressions are filled one at a time over all points. PE1 has all three values when PE2
    // fails at TIME = 1, after storing 1/(0-1) = -1 at point 0.
    EXPECT_DOUBLE_EQ(CASE_ARRAYS.GRAPH_DATA(2, 1), 0.25);
    EXPECT_DOUBLE_EQ(CASE_ARRAYS.GRAPH_DATA(0, 2), -1.0);
    EXPECT_FALSE(std::filesystem::exists(table_path()));
}

TEST_F(PlotTable, TableFileThatCannotBeCreated) {
    load("$CHEMICAL\nRE1:A=B;A=0.5\n$GRAPHIC\nPE1:B\n$ENDDATA\n");
    // Replaces the path set by load with one in a folder that does not exist, so only the table
    // file fails to open.
    set_case_path(dir.file("no-such-folder/run1.vkc"));
    set_points({{0.0, 1.0, 0.0}, {1.0, 0.5, 0.5}}, {0.0, 0.0});
    GRAPHTAB();
    // Only the start of the text is compared; rfind from position 0 returns 0 only when the text
    // begins with that prefix.
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT.rfind("PLOT TABLE FILE COULD NOT BE OPENED (ERROR CODE =", 0), 0u);
    // The graph data is complete all the same.
    EXPECT_DOUBLE_EQ(CASE_ARRAYS.GRAPH_DATA(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(CASE_ARRAYS.GRAPH_DATA(1, 0), 1.0);
}

}  // namespace
}  // namespace velkaspor
