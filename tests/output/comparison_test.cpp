#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "output/channel_capture.h"
#include "output/comparison.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::records_of;
using testing::TempDir;
using testing::write_file;

constexpr double kUnset = -1.0;

class Comparison : public ::testing::Test {
protected:
    // A run that stored four plot points, times 0, 1, 2, 4, with
    //   PE1: 0, 2, 4, 0 (a tent) and PE2: 10 everywhere.
    void SetUp() override {
        CLEANUP();
        clear_error();
        INITGLOB();
        RUN_STRINGS = RunStrings{};
        set_graph({{0.0, 0.0, 10.0}, {1.0, 2.0, 10.0}, {2.0, 4.0, 10.0}, {4.0, 0.0, 10.0}});
        set_plot_expressions({"PE1:X", "PE2:Y"});
        set_data_files({});
    }

    void set_graph(const std::vector<std::vector<double>>& rows) {
        FArray2<double>& g = CASE_ARRAYS.GRAPH_DATA;
        CASE_PARAMETERS.N_STORED_POINTS = static_cast<int>(rows.size()) - 1;
        g.allocate(0, CASE_PARAMETERS.N_STORED_POINTS, 0, static_cast<int>(rows[0].size()) - 1);
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t e = 0; e < rows[i].size(); ++e) g(static_cast<int>(i), static_cast<int>(e)) = rows[i][e];
    }

    void set_plot_expressions(const std::vector<std::string>& texts) {
        const int n = static_cast<int>(texts.size());
        CASE_PARAMETERS.N_PLOT_EXPRESSIONS = n;
        CASE_ARRAYS.PLOTEXPR_EXPR.allocate(1, n);
        for (int k = 1; k <= n; ++k) STOE(texts[static_cast<size_t>(k - 1)], CASE_ARRAYS.PLOTEXPR_EXPR(k));
    }

    // Data-file lines "DFn:" + path, as the graphics reader stores them.
    void set_data_files(const std::vector<std::string>& lines) {
        const int n = static_cast<int>(lines.size());
        CASE_PARAMETERS.N_DATAFILES = n;
        CASE_ARRAYS.DATAFILE_LINES.allocate(1, n);
        for (int l = 1; l <= n; ++l) CASE_ARRAYS.DATAFILE_LINES(l) = lines[static_cast<size_t>(l - 1)];
    }

    std::string data_file(const std::string& name, const std::string& content) {
        const std::string path = dir.file(name);
        write_file(path, content);
        return path;
    }

    void set_commands(const std::vector<std::string>& commands) {
        const int n = static_cast<int>(commands.size());
        CASE_PARAMETERS.N_SSD_COMMANDS = n;
        CASE_ARRAYS.SSD_LINES.allocate(1, n);
        CASE_ARRAYS.SSD_RESULTS.allocate(1, n, kUnset);
        for (int i = 1; i <= n; ++i) CASE_ARRAYS.SSD_LINES(i) = commands[static_cast<size_t>(i - 1)];
    }

    // The report records of SSDCALC.
    std::vector<std::string> run() {
        return records_of(RUN_FILES.report, [] { SSDCALC(); });
    }

    // The sum of one command SSD(DF1,PE1) over a data file with CONTENT.
    double sum_of(const std::string& content) {
        set_data_files({"DF1:" + data_file("one.dat", content)});
        set_commands({"SSD(DF1,PE1)"});
        (void)run();
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "") << content;
        return CASE_ARRAYS.SSD_RESULTS(1);
    }

    TempDir dir;
};

const std::vector<std::string> kHead = {
    "",
    " ================ SUM OF SQUARED DEVIATIONS ================",
    "",
    std::string(9, ' ') + "SSD COMMAND" + std::string(29, ' ') + "SSD VALUE",  // columns 10 and 50
};

// The command from column 10, the sum in columns 47 to 60.
std::string result_line(const std::string& command, const std::string& sum) {
    return std::string(9, ' ') + command + std::string(static_cast<size_t>(46 - 9 - command.size()), ' ') + sum;
}

// Hand computation for data.dat against PE1 (linear between the stored
// points), the data lines out of time order:
//   t = 3   : between (2, 4) and (4, 0), y = 2;  (2 - 1.0)^2   = 1
//   t = 0.5 : between (0, 0) and (1, 2), y = 1;  (1 - 1.2)^2   = 0.04
//   t = 4   : the last point, y = 0;            (0 - 0.5)^2   = 0.25
//   t = 1   : a stored point, y = 2;            (2 - 2.5)^2   = 0.25
//                                                        sum = 1.54
// and against PE2 (10 everywhere):
//   8.8^2 + 9.5^2 + 9.0^2 + 7.5^2 = 77.44 + 90.25 + 81 + 56.25 = 304.94.
// The line after the blank line is not read (it lies out of range).
TEST_F(Comparison, SumsOfSquaredDeviations) {
    const std::string data = data_file("data.dat",
                                       "time;value\n"
                                       "3 1.0 99\n"
                                       "0.5;1.2\n"
                                       "4,0.5\n"
                                       "1\t2.5\n"
                                       "\n"
                                       "9 9\n");
    // DF1 must not select the line of DF10.
    set_data_files({"DF10:" + data_file("other.dat", "0 100\n"), "DF1:" + data});
    set_commands({"SSD(DF1,PE1)", "ssd(df1,pe2)"});
    const std::vector<std::string> report = run();
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    EXPECT_NEAR(CASE_ARRAYS.SSD_RESULTS(1), 1.54, 1e-12);
    EXPECT_NEAR(CASE_ARRAYS.SSD_RESULTS(2), 304.94, 1e-10);
    std::vector<std::string> expected = kHead;
    expected.push_back(result_line("SSD(DF1,PE1)", " 1.5400000E+00"));
    expected.push_back(result_line("ssd(df1,pe2)", " 3.0494000E+02"));
    EXPECT_EQ(report, expected);
    EXPECT_EQ(RUN_STRINGS.EXPERIMENTAL_FILE_NAME, data);
}

// Regression: a first line of numbers that the graph draws as a point
// ("0.5;100") was skipped here unless it held only digits, signs and
// blanks. The first line is a point by the rule of the graphs: nothing but
// number characters once the separators are blanks, and as many values as
// the second line has columns.
TEST_F(Comparison, FirstLineIsAPointAsTheGraphsReadIt) {
    // First line at t = 1 against y = 2: (2 - 3)^2 = 1 when it counts; the
    // second line lies on the curve.
    const struct {
        const char* first;
        const char* second;
        double sum;
    } cases[] = {
        {"1 3", "2 4", 1.0},       {" +1  +3 ", "2 4", 1.0}, {"1 -3", "2 4", 25.0},   {"1.0 3.0", "2 4", 1.0},
        {"1,3", "2,4", 1.0},       {"1 3E0", "2 4", 1.0},    {"1;3", "2;4", 1.0},     {"1;3,0", "2;4", 1.0},
        {"1D0 0.3d1", "2 4", 1.0},
        // Headings: a character no number holds, or too few values.
        {"1\t3", "2 4", 0.0},      {"1;3", "2 4", 0.0},      {"time value", "2 4", 0.0}, {"TIME;PE1", "2;4", 0.0},
        {"1 x", "2 4", 0.0},       {"1", "2 4", 0.0},        {"", "2 4", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(sum_of(std::string(c.first) + "\n" + c.second + "\n"), c.sum) << c.first << " / " << c.second;
    // An empty file and a heading alone give 0; a file of one row is a point.
    EXPECT_EQ(sum_of(""), 0.0);
    EXPECT_EQ(sum_of("t y\n"), 0.0);
    EXPECT_DOUBLE_EQ(sum_of("1 3\n"), 1.0);
    // A byte-order mark before the first row is not part of it.
    EXPECT_DOUBLE_EQ(sum_of("\xEF\xBB\xBF" "1 3\n2 4\n"), 1.0);
}

// Regression: in a file of semicolons the comma is a decimal comma, as the
// graph reads it, not a separator ("1;2,5" was t = 1, y = 2).
TEST_F(Comparison, SemicolonFilesHaveDecimalCommas) {
    // PE1 at t = 0.5 is 1 and at t = 1 is 2: (1 - 1.5)^2 + (2 - 2.25)^2 = 0.3125.
    EXPECT_DOUBLE_EQ(sum_of("Time;Conc\n0,5;1,5\n1;2,25\n"), 0.3125);
}

TEST_F(Comparison, TimesAtTheEndsOfTheRun) {
    EXPECT_DOUBLE_EQ(sum_of("0 1\n4 -1\n"), 2.0);  // the first and the last stored values
}

// Guards the interpolation of a run of zero length, whose stored times are
// all equal: no 0/0.
TEST_F(Comparison, EqualStoredTimes) {
    set_graph({{5.0, 1.0}, {5.0, 3.0}});
    EXPECT_DOUBLE_EQ(sum_of("5 1\n"), 4.0);
}

// Regression: the first line was held in single precision, so a point
// beyond its range (1E39) or too small for it (1E-400 as much as 1E-40) was
// taken for a heading and left out of the sum without a word; a number no
// double holds elsewhere was a reading error that did not say where.
TEST_F(Comparison, NumbersBeyondTheRangeOfDoublesAreNamedWithTheirLine) {
    // At t = 1 PE1 is 2: (2 - 1E39)^2.
    EXPECT_DOUBLE_EQ(sum_of("1 1E39\n2 4\n"), (2 - 1e39) * (2 - 1e39));
    const struct {
        std::string text;
        std::string named;  // line and value
    } cases[] = {
        {"1 1E-400\n2 4\n", "LINE 1 OF DATA FILE " + dir.file("range.dat") + ": 1E-400"},
        {"t y\n1 2\n2 1E400\n", "LINE 3 OF DATA FILE " + dir.file("range.dat") + ": 1E400"},
        {"t;y\n1;2\n-1,5E999;4\n", "LINE 3 OF DATA FILE " + dir.file("range.dat") + ": -1.5E999"},
    };
    for (const auto& c : cases) {
        clear_error();
        set_data_files({"DF1:" + data_file("range.dat", c.text)});
        set_commands({"SSD(DF1,PE1)"});
        (void)run();
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "NUMBER OUT OF RANGE IN " + c.named) << c.text;
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_LINE, "SSD(DF1,PE1)") << c.text;
        EXPECT_EQ(CASE_ARRAYS.SSD_RESULTS(1), kUnset) << c.text;
    }
}

TEST_F(Comparison, Faults) {
    const std::string good = "DF1:" + data_file("good.dat", "1 2\n");
    const std::string missing = "DF2:" + dir.file("missing.dat");
    const std::string bad = "DF3:" + data_file("bad.dat", "1 2\nabc 3\n");
    const std::string late = "DF4:" + data_file("late.dat", "1 2\n4.001 0\n");
    const std::string early = "DF5:" + data_file("early.dat", "t y\n-0.1 0\n");
    // A lone word is not a number: a fault, not the end of the data.
    const std::string word = "DF6:" + data_file("word.dat", "t y\n1 2\nEND\n");
    set_data_files({good, missing, bad, late, early, word});
    const struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"SSD(DF1)", "DATA FILE COULD NOT BE RETRIEVED"},
        {"SSD(XX1,PE1)", "DATA FILE COULD NOT BE RETRIEVED"},
        {"SSD(DF9,PE1)", "DATA FILE COULD NOT BE RETRIEVED"},
        {"SSD(DF1,PE1)X", "PLOT EXPRESSION COULD NOT BE RETRIEVED"},
        {"SSD(DF1,PE1", "PLOT EXPRESSION COULD NOT BE RETRIEVED"},
        {"SSD(DF1,QE1)", "PLOT EXPRESSION COULD NOT BE RETRIEVED"},
        {"SSD(DF1,PE7)", "PLOT EXPRESSION COULD NOT BE RETRIEVED"},
        {"SSD(DF2,PE1)", "EXPERIMENTAL FILE COULD NOT BE OPENED (ERROR CODE ="},
        {"SSD(DF3,PE1)", "ERROR READING DATA FILE"},
        {"SSD(DF6,PE1)", "ERROR READING DATA FILE"},
        {"SSD(DF4,PE1)", "TIME VALUE IN DATA FILE OUT OF RANGE"},
        {"SSD(DF5,PE1)", "TIME VALUE IN DATA FILE OUT OF RANGE"},
    };
    for (const auto& c : cases) {
        clear_error();
        // A good command first: it is reported and stored, the failing one
        // is not, and the one after it is not processed.
        set_commands({"SSD(DF1,PE1)", c.command, "SSD(DF1,PE2)"});
        const std::vector<std::string> report = run();
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT.rfind(c.message, 0), 0u) << c.command << ": " << RUN_STRINGS.RUN_ERROR_TEXT;
        EXPECT_EQ(RUN_STRINGS.RUN_ERROR_LINE, c.command);
        EXPECT_EQ(report.size(), kHead.size() + 1) << c.command;
        EXPECT_EQ(CASE_ARRAYS.SSD_RESULTS(1), 0.0);
        EXPECT_EQ(CASE_ARRAYS.SSD_RESULTS(2), kUnset);
        EXPECT_EQ(CASE_ARRAYS.SSD_RESULTS(3), kUnset);
        EXPECT_FALSE(RUN_FILES.experimental.is_open());
    }
}

TEST_F(Comparison, RunWithoutStoredStepsAfterTheStart) {
    set_graph({{0.0, 1.0}});
    set_data_files({"DF1:" + data_file("zero.dat", "0 1\n")});
    set_commands({"SSD(DF1,PE1)"});
    (void)run();
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "TIME VALUE IN DATA FILE OUT OF RANGE");
}

TEST_F(Comparison, LongCommandIsCutInTheReport) {
    set_plot_expressions({"PE000000000000000000000000001:X"});
    set_data_files({"DF1:" + data_file("d.dat", "1 2\n")});
    const std::string command = "SSD(DF1,PE000000000000000000000000001)";
    set_commands({command});
    const std::vector<std::string> report = run();
    ASSERT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
    EXPECT_EQ(report.back(), result_line(command.substr(0, 35), " 0.0000000E+00"));
}

TEST_F(Comparison, NoCommandsNoSection) {
    set_commands({});
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "");
}

TEST(Replace, EveryCharacterOfFromBecomesItsPartner) {
    std::string s = "1;2\t3;;4";
    REPLACE(s, ";\t", "  ");
    EXPECT_EQ(s, "1 2 3  4");
    s = "abc";
    REPLACE(s, "ac", "x");  // TO shorter: a blank
    EXPECT_EQ(s, "xb ");
}

}  // namespace
}  // namespace velkaspor
