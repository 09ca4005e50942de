/*
 * Tests LOAD_TABLE, which reads one table's entries from an open stream whose header has already
 * been read, checks them, and appends the table to the store. load_entries writes the entries to a
 * file, opens it, and puts the header into the member line before calling LOAD_TABLE. On failure
 * the loader hands the offending entry back through line, and the stream is closed on every path.
 * Cases cover the entry rules, header normalisation, and replacing a table with the same header
 * only after ASK_YN consent.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tables/table_loader.h"
#include "tables_fixture.h"

namespace velkaspor::testing {
namespace {

using Tables = std::vector<std::vector<std::string>>;

class TableLoaderTest : public TablesTest {
protected:
    // In: the header passed to LOAD_TABLE. Out: after a failure, the line that stopped the load,
    // which is empty when that line was blank.
    std::string line;

    // Loads ENTRIES (the file after its header line) with header HEADER.
    bool load_entries(const std::string& header, int ncol, const std::string& entries) {
        const std::string path = dir.file("entries.txt");
        write_file(path, entries);
        // Binary mode lets the \r\n line ends and the NUL byte of the cases reach the loader
        // unchanged.
        std::ifstream unit(path, std::ios::binary);
        line = header;
        const bool ok = LOAD_TABLE(unit, ncol, line, table_services);
        EXPECT_FALSE(unit.is_open());  // closed on every path
        return ok;
    }
};

TEST_F(TableLoaderTest, EntriesAreCheckedAndTheTableAppended) {
    const struct {
        std::string name, entries;
        int ncol;
        bool ok;
        std::vector<std::string> stored;  // entries of the new table when ok
        std::string offending;            // the line handed back when not ok
    } cases[] = {
        // Fault: an empty table, or one whose first values repeat a 0, was
        // stored and later divided by zero in the spline through it.
        {"end of file right after the header is refused", "", 2, true, {}, ""},
        {"one entry is refused", "1 2\n", 2, true, {}, ""},
        {"a zero after a zero fails", "0 1\n0 2\n5 3\n", 2, false, {}, "0 2"},
        {"a table may start at zero", "0 1\n5 3\n", 2, true, {"0 1", "5 3"}, ""},
        {"a repeated first value fails", "1 1\n1 2\n", 2, false, {}, "1 2"},
        {"a falling first value fails", "2 1\n1 2\n", 2, false, {}, "1 2"},
        {"a negative first entry passes", "-5 1\n3 2\n", 2, true, {"-5 1", "3 2"}, ""},
        {"semicolons, tabs and commas separate", "1;2\n2\t3\n3,4\n", 2, true, {"1 2", "2 3", "3,4"}, ""},
        {"two numbers of three fail first", "1 2\n", 3, false, {}, "1 2"},
        {"two numbers of three end the table", "1 2 3\n2 3 4\n3 4\n", 3, true, {"1 2 3", "2 3 4"}, ""},
        {"a blank line ends the table", "1 2\n2 3\n\n3 4\n", 2, true, {"1 2", "2 3"}, ""},
        {"a blank line first fails", "\n1 2\n", 2, false, {}, ""},
        {"trailing text ends the table", "1 2\n2 3\nend of data\n", 2, true, {"1 2", "2 3"}, ""},
        {"text first fails", "time temp\n", 2, false, {}, "time temp"},
        {"a NUL cuts the line", std::string("1 2\n2 3\0 junk\n", 15), 2, true, {"1 2", "2 3"}, ""},
        {"DOS line ends", "1 2\r\n2 3\r\n", 2, true, {"1 2", "2 3"}, ""},
        {"lines are read as 80 characters", "1 " + std::string(78, '2') + "9\n2 3\n", 2, true,
         {"1 " + std::string(78, '2'), "2 3"}, ""},
        {"single precision: 1 then 1.00000001 fails", "1 2\n1.00000001 3\n", 2, false, {}, "1.00000001 3"},
    };
    // Every case starts with one other table stored, so the checks can see both an appended table
    // and a store left untouched.
    for (const auto& c : cases) {
        load_tables("TABLE TEMP Re1\n280 1E9\n");
        warnings.clear();
        const bool ok = load_entries("TIME TEMP", c.ncol, c.entries);
        EXPECT_EQ(ok, c.ok) << c.name;
        // ok with no expected entries is the fewer-than-two-entries case: the call succeeds but
        // only warns, and nothing is appended.
        if (ok && c.stored.empty()) {
            EXPECT_EQ(warnings, std::vector<std::string>{"TABLE TIME TEMP has fewer than 2 entries and is not loaded"})
                << c.name;
            EXPECT_EQ(tables(), (Tables{{"TABLE TEMP Re1", "280 1E9"}})) << c.name;
        } else if (ok) {
            std::vector<std::string> table{"TABLE TIME TEMP"};
            table.insert(table.end(), c.stored.begin(), c.stored.end());
            EXPECT_EQ(tables(), (Tables{{"TABLE TEMP Re1", "280 1E9"}, table})) << c.name;
        } else {
            // The first column must rise strictly, compared in single precision, where 1.00000001
            // equals 1. A bad line ends the table once entries exist, but fails the load when it
            // comes first.
            EXPECT_EQ(line, c.offending) << c.name;
            EXPECT_EQ(tables(), (Tables{{"TABLE TEMP Re1", "280 1E9"}})) << c.name;
        }
    }
}

// The header gains or separates the TABLE prefix, is upper-cased with single blanks, and turns RE
// into Re.
TEST_F(TableLoaderTest, HeaderIsCompletedAndNormalised) {
    const struct {
        std::string given, header;
    } cases[] = {
        {"TIME TEMP", "TABLE TIME TEMP"},
        {"TABLE  time  temp TEMP2", "TABLE TIME TEMP TEMP2"},
        {"TABLETIME TEMP", "TABLE TIME TEMP"},
        {"temp re 12", "TABLE TEMP Re 12"},
    };
    for (const auto& c : cases) {
        load_tables("");
        ASSERT_TRUE(load_entries(c.given, 2, "1 2\n2 3\n"));
        ASSERT_EQ(table_count(), 1);
        EXPECT_EQ(table_header(1), c.header) << c.given;
    }
}

// The first question is answered No. The second call finds no scripted answers left, so the
// fixture says Yes.
TEST_F(TableLoaderTest, SameHeaderIsReplacedOnlyWithConsent) {
    load_tables("TABLE TIME TEMP\n0 300\n10 310\nTABLE TEMP Re4\n280 1E9\n");

    answers = {false};
    // A refused replacement still returns true and leaves both stored tables as they were.
    ASSERT_TRUE(load_entries("time temp", 2, "0 250\n10 260\n"));
    EXPECT_EQ(questions, std::vector<std::string>{"TABLE TIME TEMP already loaded - replace?"});
    EXPECT_EQ(tables(), (Tables{{"TABLE TIME TEMP", "0 300", "10 310"}, {"TABLE TEMP Re4", "280 1E9"}}));

    // Replacing moves the table to the end; the old lines wait as orphans.
    ASSERT_TRUE(load_entries("TABLE TIME TEMP", 2, "0 250\n10 260\n"));
    EXPECT_EQ(tables(), (Tables{{"TABLE TEMP Re4", "280 1E9"}, {"TABLE TIME TEMP", "0 250", "10 260"}}));
    DEFRAG_TABLES();
    // After packing, 5 lines remain: the Re4 header and entry, plus the new TIME TEMP header and
    // two entries.
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 5);
}

// Regression: the new header's "Re" is lower case, the stored one compared in
// upper case, so a rate table was added beside its twin instead of asking.
TEST_F(TableLoaderTest, RateTableOfTheSameReactionAsks) {
    load_tables("TABLE TEMP Re4\n280 1E9\n");
    // "TEMP RE4" is normalised to "TABLE TEMP Re4" before the comparison, so it matches the stored
    // header and triggers the question. The Yes answer leaves only the new entries.
    ASSERT_TRUE(load_entries("TEMP RE4", 2, "290 3E9\n300 4E9\n"));
    EXPECT_EQ(questions, std::vector<std::string>{"TABLE TEMP Re4 already loaded - replace?"});
    EXPECT_EQ(tables(), (Tables{{"TABLE TEMP Re4", "290 3E9", "300 4E9"}}));
}

}  // namespace
}  // namespace velkaspor::testing
