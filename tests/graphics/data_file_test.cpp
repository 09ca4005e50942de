// Experimental data files: analysis (separator, columns, header, rows),
// loading into cells and values, and column names from the header.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "casemodel/case_file.h"
#include "plotdata/data_file.h"
#include "plotdata/loaded_data_file.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

using testing::TempDir;
using testing::write_file;
using Lines = std::vector<std::string>;

class DataFile : public ::testing::Test {
protected:
    void SetUp() override {
        saved_case_path = CASE_FILE.CASE_FILE_PATH;
        CASE_FILE.CASE_FILE_PATH = "Untitled";
        LOADED_DATA_FILE = LoadedDataFile{};
    }
    void TearDown() override { CASE_FILE.CASE_FILE_PATH = saved_case_path; }

    WarnSink recorder() {
        return [this](const std::string& text) { warnings.push_back(text); };
    }
    std::string data(const std::string& text, const std::string& name = "data.csv") {
        write_file(dir.file(name), text);
        return dir.file(name);
    }
    struct Analysis {
        bool ok = false;
        std::string header;
        int ncols = 99, nrows = 99;
    };
    Analysis analyze(const std::string& text) {
        Analysis a;
        std::string file = data(text);
        a.ok = ANALYZE_DF(file, a.header, a.ncols, a.nrows, true, recorder());
        return a;
    }

    TempDir dir;
    Lines warnings;
    std::string saved_case_path;
};

TEST_F(DataFile, AnalysisFindsSeparatorColumnsHeaderAndRows) {
    const std::string long_line = "1" + std::string(199, ' ') + "2\n";  // the 2 lies beyond character 200
    struct Case {
        const char* what;
        std::string text;
        std::string header;
        int ncols, nrows;
    } cases[] = {
        {"semicolons, decimal commas", "Time;Conc\n0;1,5\n10;2,25\n", "Time;Conc", 2, 2},
        {"commas", "t,c\n0,1.5\n", "t,c", 2, 1},
        {"blanks, no header", "0 1\n1 2.5E-3\n2 1.0D+02\n", "", 2, 3},
        {"first line short of the columns", "1 2\n1 2 3\n4 5 6\n", "1 2", 3, 2},
        {"a blank line ends the data", "t c\n1 2\n3 4\n5 6\n7 8\n9 10\n\n11 12\n", "t c", 2, 5},
        {"further values are ignored", "t c\n0 1\n1 2 3 4\n", "t c", 2, 2},
        {"a word ends the data", "t c\n0 1\n1 x\n2 3\n", "t c", 2, 1},
        {"no number on the second line", "a\nx y\nfoo\n", "a", 0, 2},
        {"a tab makes the first line a header", "1\t2\n3 4\n", "1\t2", 2, 1},
        {"tabs separate values in rows", "t c\n0\t1\n1\t2\n", "t c", 2, 2},
        {"line ends CR LF", "t;c\r\n0;1\r\n1;2\r\n", "t;c", 2, 2},
        {"a byte-order mark is no header", "\xEF\xBB\xBF" "0 1\n1 2\n", "", 2, 2},
        {"only 200 characters of a line count", "t c\n" + long_line + long_line, "t c", 1, 2},
        {"beyond the single range", "t c\n0 1\n1 1E39\n2 1E-40\n", "t c", 2, 3},
        {"one line has no columns", "1 2\n", "", 0, 0},
        {"empty file", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        const Analysis a = analyze(c.text);
        EXPECT_TRUE(a.ok) << c.what;
        EXPECT_EQ(a.header, c.header) << c.what;
        EXPECT_EQ(a.ncols, c.ncols) << c.what;
        EXPECT_EQ(a.nrows, c.nrows) << c.what;
    }
    EXPECT_TRUE(warnings.empty());
}

// Regression: values were held in single precision, so a value above
// 3.4E38 ended the rows without a word and one below 1E-38 read as 0 (or
// lost its digits); a number beyond the range of doubles still ends the rows,
// but is named with its file and line.
TEST_F(DataFile, NumbersBeyondTheRangeOfDoublesAreNamedWithTheirLine) {
    const std::string file = dir.file("data.csv");
    struct Case {
        const char* what;
        std::string text;
        std::string header;
        int nrows;
        std::string warning;
    } cases[] = {
        {"too large", "t c\n0 1\n1 1E400\n2 3\n", "t c", 1, "line 3 of datafile: " + file + "\r1E400"},
        {"too small", "t c\n0 1E-400\n", "t c", 0, "line 2 of datafile: " + file + "\r1E-400"},
        {"on the first line", "0 -1E400\n1 2\n", "", 0, "line 1 of datafile: " + file + "\r-1E400"},
        {"a decimal comma", "t;c\n0;1\n1;2,5E-999\n", "t;c", 1, "line 3 of datafile: " + file + "\r2.5E-999"},
    };
    for (const Case& c : cases) {
        warnings.clear();
        const Analysis a = analyze(c.text);
        EXPECT_TRUE(a.ok) << c.what;
        EXPECT_EQ(a.header, c.header) << c.what;
        EXPECT_EQ(a.nrows, c.nrows) << c.what;
        EXPECT_EQ(warnings, Lines{"Number out of range in " + c.warning}) << c.what;
    }

    // Loading a file changed since its analysis names the number too.
    warnings.clear();
    EXPECT_FALSE(LOAD_DF(data("t c\n0 1\n1 1E999\n"), "t c", 2, 2, recorder()));
    EXPECT_EQ(warnings, Lines{"Number out of range in line 3 of datafile: " + file + "\r1E999"});

    // Within the range of doubles every value keeps its digits.
    warnings.clear();
    ASSERT_TRUE(LOAD_DF(data("0 1E39\n1 1.5E-40\n"), "", 2, 2, recorder()));
    EXPECT_EQ(LOADED_DATA_FILE.DF_VALUES(2, 1), 1e39);
    EXPECT_EQ(LOADED_DATA_FILE.DF_VALUES(2, 2), 1.5e-40);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DataFile, FileThatCannotBeOpenedIsReportedWithCountsMinusOne) {
    for (const bool hint : {true, false}) {
        for (const std::string& name : {dir.file("missing.csv"), dir.path().string(), std::string()}) {
            std::string file = name, header = "old";
            int ncols = 5, nrows = 5;
            EXPECT_FALSE(ANALYZE_DF(file, header, ncols, nrows, hint, recorder())) << name;
            EXPECT_EQ(header, "");
            EXPECT_EQ(ncols, -1);
            EXPECT_EQ(nrows, -1);
            EXPECT_EQ(warnings.back(), "Unable to open datafile: " + name + (hint ? "\rCheck Graphics Setup" : ""));
        }
    }
    EXPECT_FALSE(LOAD_DF(dir.file("missing.csv"), "", 2, 2, recorder()));
    EXPECT_EQ(warnings.back(), "Unable to open datafile: " + dir.file("missing.csv") + "\rCheck Graphics Setup");
    EXPECT_EQ(LOADED_DATA_FILE.LOADED_DF_FILE, "");
}

TEST_F(DataFile, FileInTheCaseFolderIsNamedRelativeToIt) {
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());  // as a case load does
    CASE_FILE.CASE_FILE_PATH = dir.file("case.vkc");
    std::string file = data("t c\n0 1\n");
    std::string header;
    int ncols = 0, nrows = 0;
    EXPECT_TRUE(ANALYZE_DF(file, header, ncols, nrows, true, recorder()));
    EXPECT_EQ(file, "./data.csv");
    EXPECT_EQ(nrows, 1);

    // Another folder keeps its name, also one differing in letter case only
    // (Linux would open another file).
    std::filesystem::create_directories(dir.path() / "sub");
    std::string other = data("t c\n0 1\n", "sub/other.csv");
    EXPECT_TRUE(ANALYZE_DF(other, header, ncols, nrows, true, recorder()));
    EXPECT_EQ(other, dir.file("sub/other.csv"));
    CASE_FILE.CASE_FILE_PATH = dir.file("SUB/case.vkc");
    EXPECT_TRUE(ANALYZE_DF(other, header, ncols, nrows, true, recorder()));
    EXPECT_EQ(other, dir.file("sub/other.csv"));
    std::filesystem::current_path(start);
}

TEST_F(DataFile, LoadFillsCellsAndValues) {
    const std::string file = data("Time;Conc\n0;1,5\n10;2,25\n");
    ASSERT_TRUE(LOAD_DF(file, "Time;Conc", 2, 2, recorder()));
    const LoadedDataFile& D = LOADED_DATA_FILE;
    EXPECT_EQ(D.LOADED_DF_FILE, file);
    EXPECT_EQ((Lines{D.DF_CELLS(1, 1), D.DF_CELLS(2, 1), D.DF_CELLS(1, 2), D.DF_CELLS(2, 2)}),
              (Lines{"0", "1.5", "10", "2.25"}));
    EXPECT_EQ(D.DF_VALUES(2, 1), 1.5);
    EXPECT_EQ(D.DF_VALUES(1, 2), 10.0);

    // Without a header the first line is row 1; values beyond the columns are
    // not kept; a value is read in double precision, the one the comparison
    // of the run reads; a cell keeps 20 characters.
    const std::string plain = data("1.23456789 -2 7\n1.000000000000000000000001 3\n", "plain.txt");
    ASSERT_TRUE(LOAD_DF(plain, "", 2, 2, recorder()));
    EXPECT_EQ(D.DF_VALUES(1, 1), 1.23456789);
    EXPECT_EQ(D.DF_VALUES(2, 1), -2.0);
    EXPECT_EQ(D.DF_CELLS(2, 1), "-2");
    EXPECT_EQ(D.DF_CELLS(1, 2), "1.000000000000000000");
    EXPECT_EQ(D.DF_VALUES(1, 2), 1.0);
    EXPECT_EQ(D.DF_CELLS.ubound1(), 2);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DataFile, EveryFileTheAnalysisCountsLoadsWithItsRows) {
    // Regression: a header without ";" over semicolon rows was counted in
    // semicolon mode but loaded in comma mode, so it never loaded.
    const Lines texts{"Time Conc\n0;1,5\n10;2,25\n", "t;c\n0 1,5\n10 2\n", "0;1,5\n10;2,25\n",
                      "t c\n0\t1\n1\t2\n", "a\nx y\nfoo\n"};
    for (const std::string& text : texts) {
        std::string file = data(text), header;
        int ncols = 0, nrows = 0;
        ASSERT_TRUE(ANALYZE_DF(file, header, ncols, nrows, false, recorder()));
        EXPECT_TRUE(LOAD_DF(file, header, ncols, nrows, recorder())) << text;
        EXPECT_EQ(LOADED_DATA_FILE.LOADED_DF_FILE, file);
    }
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(LOADED_DATA_FILE.DF_VALUES.ubound2(), 2);
}

TEST_F(DataFile, LoadThatRunsShortSaysSoAndKeepsTheRowsRead) {
    // The file lost a row, then got a bad one, since it was analysed.
    for (const std::string& text : {std::string("t c\n0 1\n1 2\n"), std::string("t c\n0 1\n1 2\nx 3\n")}) {
        warnings.clear();
        LOADED_DATA_FILE.LOADED_DF_FILE = "before";
        EXPECT_FALSE(LOAD_DF(data(text), "t c", 2, 3, recorder()));
        EXPECT_EQ(warnings, Lines{"Unexpected end of datafile"});
        EXPECT_EQ(LOADED_DATA_FILE.LOADED_DF_FILE, "");
        EXPECT_EQ(LOADED_DATA_FILE.DF_VALUES(2, 2), 2.0);
    }
    // An empty file loads as nothing.
    EXPECT_TRUE(LOAD_DF(data(""), "", 2, 0, recorder()));
    EXPECT_EQ(LOADED_DATA_FILE.LOADED_DF_FILE, dir.file("data.csv"));
}

TEST_F(DataFile, HeaderGivesColumnNamesAndTheRestAreGenerated) {
    struct Case {
        std::string header;
        int count, df;
        Lines names;
    } cases[] = {
        {"Time;Conc A;;Conc B", 3, 1, {"Time", "Conc A", "Conc B"}},
        {"t x y", 2, 1, {"t", "x"}},
        {"  t   x ", 3, 2, {"t", "x", "DF2(3)"}},
        {"t\tx", 2, 1, {"t", "x"}},
        {"t; y", 2, 1, {"t", " y"}},
        {"a", 3, 4, {"a", "DF4(2)", "DF4(3)"}},
        {"", 2, 3, {"DF3(1)", "DF3"}},
        {"", 3, 3, {"DF3(1)", "DF3(2)", "DF3(3)"}},
        {"time (s);ester (mol/dm3)", 2, 1, {"time (s)", "ester (mol/dm3)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SPLIT_HEADER(c.header, c.count, c.df), c.names) << c.header;
    EXPECT_EQ(SPLIT_HEADER("Concentration", 2, 12, 5), (Lines{"Conce", "DF12"}));
}

}  // namespace
}  // namespace velkaspor
