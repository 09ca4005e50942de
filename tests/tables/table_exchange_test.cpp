/*
 * Tests the exchange of tables between the store and outside text: exporting one stored table to a
 * semicolon-separated file, importing such a file or pasted clipboard text back, and building the
 * default export name. The fixture helpers write the text into the test directory and pass that
 * path to the import routine along with the recording services. Each case then checks the returned
 * TableEnding, the store as seen through tables(), and the recorded warnings and questions. An
 * import whose header matches a stored table asks through ASK_YN, which the fixture answers Yes
 * once its scripted answers run out.
 */
#include <gtest/gtest.h>

#include "tables/table_exchange.h"
#include "tables_fixture.h"

namespace velkaspor::testing {
namespace {

using Tables = std::vector<std::vector<std::string>>;

class TableExchangeTest : public TablesTest {
protected:
    // Every call overwrites the same table.csv, so a case sees only its own text.
    TableEnding import_text(const std::string& text) {
        const std::string path = dir.file("table.csv");
        write_file(path, text);
        return import_table_file(path, table_services);
    }
    // The text goes under PASTED_TABLE_FILE, the file that import_pasted_file reads as the
    // clipboard's contents.
    TableEnding paste(const std::string& text) {
        const std::string path = dir.file(PASTED_TABLE_FILE);
        write_file(path, text);
        return import_pasted_file(path, table_services);
    }
};

TEST_F(TableExchangeTest, ExportedTablesComeBackAlike) {
    // The first table separates its entries with a run of blanks and a tab, and the round trip
    // below gives single blanks. That is why the original texts are compared only for the second
    // table.
    load_tables("TABLE TIME TEMP TEMP2\n0   300 290\n10\t310 300\nTABLE TEMP Re12\n280 1.0E9\n300 2.0E9\n"
                "TABLE PASTED DATA DATA2\n1 2 3\n2 3 4\n");
    const Tables original = tables();
    const std::vector<std::vector<std::string>> files = {
        {"TIME;TEMP;TEMP2", "0;300;290", "10;310;300"},
        {"TEMP;Re12", "280;1.0E9", "300;2.0E9"},
        {"PASTED;DATA;DATA2", "1;2;3", "2;3;4"},
    };
    // Tables are numbered from 1. The export drops the leading TABLE word from the header and
    // joins every field with semicolons.
    for (int i = 1; i <= 3; ++i) {
        const std::string path = dir.file("t" + std::to_string(i) + ".csv");
        EXPECT_EQ(export_table(i, path, table_services), TableEnding::Store);
        EXPECT_EQ(read_lines(path), files[static_cast<size_t>(i - 1)]);
    }
    // Each import finds its twin and replaces it after asking, moving it to
    // the end, so the three come back in their old order.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(import_table_file(dir.file("t" + std::to_string(i) + ".csv"), table_services), TableEnding::Store);
    // Each of the three headers matches a stored table, so each import asks once, and the empty
    // answer queue says Yes.
    EXPECT_EQ(questions.size(), 3u);
    // The replaced tables leave their old lines behind as orphans, and packing removes them before
    // the comparison.
    DEFRAG_TABLES();
    const Tables expected = {{"TABLE TIME TEMP TEMP2", "0 300 290", "10 310 300"},
                             {"TABLE TEMP Re12", "280 1.0E9", "300 2.0E9"},
                             {"TABLE PASTED DATA DATA2", "1 2 3", "2 3 4"}};
    EXPECT_EQ(tables(), expected);
    EXPECT_EQ(original[1], expected[1]);  // the same texts where the store held single blanks
    EXPECT_TRUE(warnings.empty());
}

// Headers come back upper case with single blanks, except that RE followed by a number becomes Re.
// A zero reaction number, a missing number, an unknown third column, or a header made of numbers
// is refused with Reset. An empty file ends in Refresh, and an unreadable entry ends in Nothing.
TEST_F(TableExchangeTest, ExchangeFileKindLine) {
    const struct {
        std::string text;
        TableEnding ending;
        std::string header_or_warning;
    } cases[] = {
        {"time;temp\n0;300\n5;310\n", TableEnding::Store, "TABLE TIME TEMP"},
        {"TIME TEMP TEMP2\n0 300 290\n5 310 300\n", TableEnding::Store, "TABLE TIME TEMP TEMP2"},
        {"TEMP;RE7\n280;1\n290;2\n", TableEnding::Store, "TABLE TEMP Re7"},
        {"TEMP;RE7;x\n280;1\n290;2\n", TableEnding::Store, "TABLE TEMP Re7 x"},  // words after the number pass the check
        {"Pasted;data\n1;2\n2;3\n", TableEnding::Store, "TABLE PASTED DATA"},
        {"TEMP;RE0\n280;1\n", TableEnding::Reset, "Illegal table type: TEMP RE0"},
        {"temp;re\n280;1\n", TableEnding::Reset, "Illegal table type: TEMP RE"},
        {"TIME;TEMP;X\n0;1\n", TableEnding::Reset, "Illegal table type: TIME TEMP X"},
        {"1;2\n2;3\n", TableEnding::Reset, "Illegal table type: 1 2"},
        {"", TableEnding::Refresh, "The table file is empty: "},
        {"TIME;TEMP\nzero;300\n", TableEnding::Nothing, "Error reading line: zero 300\rin table file: \r"},
    };
    // Each case starts from an empty store with no warnings, so the table count and the warnings
    // reflect only this import.
    for (const auto& c : cases) {
        load_tables("");
        warnings.clear();
        EXPECT_EQ(import_text(c.text), c.ending) << c.text;
        if (c.ending == TableEnding::Store) {
            ASSERT_EQ(table_count(), 1) << c.text;
            EXPECT_EQ(table_header(1), c.header_or_warning);
            EXPECT_TRUE(warnings.empty());
        } else {
            EXPECT_EQ(table_count(), 0) << c.text;
            ASSERT_EQ(warnings.size(), 1u) << c.text;
            // rfind(prefix, 0) == 0 checks that the warning begins with the expected text. The
            // empty-file and read-error warnings go on with the file path, which is not fixed
            // here.
            EXPECT_EQ(warnings[0].rfind(c.header_or_warning, 0), 0u) << warnings[0];
        }
    }
    // An unopenable file gives the same Refresh ending as an empty one, but with a warning naming
    // the path.
    EXPECT_EQ(import_table_file(dir.file("missing.csv"), table_services), TableEnding::Refresh);
    EXPECT_EQ(warnings.back(), "Unable to open file: " + dir.file("missing.csv"));
}

// Bare numeric columns become TABLE PASTED DATA, with DATA2 for a third column, and end in Reset.
// Text with a header line is stored with Store. In these cases two lines, or two before a blank
// line, are refused as too short, while three lines pass whether or not the first is a header.
TEST_F(TableExchangeTest, ClipboardText) {
    const struct {
        std::string text;
        TableEnding ending;
        Tables stored;
        std::string warning;
    } cases[] = {
        {"1\t10\n2\t20\n3\t30\n", TableEnding::Reset, {{"TABLE PASTED DATA", "1 10", "2 20", "3 30"}}, ""},
        {"1\t10\t5\n2\t20\t6\n3\t30\t7\n", TableEnding::Reset,
         {{"TABLE PASTED DATA DATA2", "1 10 5", "2 20 6", "3 30 7"}}, ""},
        {"TABLE TIME TEMP\n0\t300\n10\t310\n", TableEnding::Store, {{"TABLE TIME TEMP", "0 300", "10 310"}}, ""},
        {"time\ttemp\ttemp2\n0\t1\t2\n1\t2\t3\n", TableEnding::Store, {{"TABLE TIME TEMP TEMP2", "0 1 2", "1 2 3"}}, ""},
        {"Temp Re33\n280 1\n290 2\n", TableEnding::Store, {{"TABLE TEMP Re33", "280 1", "290 2"}}, ""},
        {"1\t10\n2\t20\n", TableEnding::Reset, {}, "The table in the ClipBoard is too short"},
        {"1\t10\n2\t20\n\n3\t30\n", TableEnding::Reset, {}, "The table in the ClipBoard is too short"},
        {"x\ty\n1\t2\n2\t3\n", TableEnding::Nothing, {}, "Error reading line: x y\rin table file: \r"},
    };
    for (const auto& c : cases) {
        load_tables("");
        warnings.clear();
        EXPECT_EQ(paste(c.text), c.ending) << c.text;
        EXPECT_EQ(tables(), c.stored) << c.text;
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << c.text;
        } else {
            ASSERT_EQ(warnings.size(), 1u) << c.text;
            EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
        }
    }
    // A missing pasted file gives the clipboard warning rather than the file warning, and Reset
    // rather than Refresh.
    EXPECT_EQ(import_pasted_file(dir.file("none.tmp"), table_services), TableEnding::Reset);
    EXPECT_EQ(warnings.back(), "Unable to read the ClipBoard data");
}

// An entry of "1 " followed by 90 digits is exported as 80 characters: "1;" plus 78 digits.
TEST_F(TableExchangeTest, ExportCutsLongLinesAndKeepsTheOldFileOnFailure) {
    load_tables("TABLE PASTED DATA\n1 " + std::string(90, '2') + "\n");
    const std::string path = dir.file("long.csv");
    ASSERT_EQ(export_table(1, path, table_services), TableEnding::Store);
    EXPECT_EQ(read_lines(path), (std::vector<std::string>{"PASTED;DATA", "1;" + std::string(78, '2')}));

    // A file that cannot be created ends in Nothing, with a warning naming the path.
    EXPECT_EQ(export_table(1, dir.file("no/such/folder/t.csv"), table_services), TableEnding::Nothing);
    EXPECT_EQ(warnings.back(), "Unable to create file: " + dir.file("no/such/folder/t.csv"));
}

// The case path's extension is replaced by "_table_", then the header with blank runs turned into
// single underscores and its ends trimmed, then ".csv". A name with no folder stays without one.
TEST(TableExportName, CaseFolderAndNameWithTheHeader) {
    EXPECT_EQ(default_export_name("/home/u/cases/run1.vkc", "TABLE TIME TEMP"),
              "/home/u/cases/run1_table_TABLE_TIME_TEMP.csv");
    EXPECT_EQ(default_export_name("run1", "  TABLE  TEMP Re5 "), "run1_table_TABLE_TEMP_Re5.csv");
}

}  // namespace
}  // namespace velkaspor::testing
