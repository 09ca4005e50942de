/*
 * Tests DEFRAG_TABLES, which packs the table store. Lines of tables taken out remain as orphans
 * and are still counted in N_TABLE_LINES until packing. Packing keeps the live tables in order,
 * recounts N_TABLE_LINES, and resets each table's TABLE_START. Cases check repeated packing, the
 * empty store, and a save-and-reload round trip.
 */
#include <gtest/gtest.h>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "tables_fixture.h"

namespace velkaspor::testing {
namespace {

using Tables = std::vector<std::vector<std::string>>;

class TableStoreTest : public TablesTest {};

TEST_F(TableStoreTest, PackingDropsOrphansAndKeepsTablesInOrder) {
    // TABLE TEMP Re2 has no entries and survives packing as a header alone.
    load_tables("TABLE TIME TEMP\n0 300\n10 310\nTABLE TEMP Re1\n280 1E9\n300 2E9\nTABLE TEMP Re2\n");
    append_table("TABLE PASTED DATA", {"1 2", "2 3"});
    take_table_out(2);  // its two entries and header become orphans between tables
    take_table_out(1);
    append_table("TABLE TIME TEMP TEMP2", {"0 300 290"});
    // 12 lines: TIME TEMP 3, Re1 3, Re2 1, PASTED 3, TIME TEMP TEMP2 2, including the 6 orphan
    // lines of the two tables taken out.
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 12);

    DEFRAG_TABLES();
    const Tables packed = {{"TABLE TEMP Re2"}, {"TABLE PASTED DATA", "1 2", "2 3"},
                           {"TABLE TIME TEMP TEMP2", "0 300 290"}};
    EXPECT_EQ(tables(), packed);
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 6);
    EXPECT_EQ(UI_CASE_ARRAYS.TABLE_START(1), 1);
    EXPECT_EQ(UI_CASE_ARRAYS.TABLE_START(3), 5);

    DEFRAG_TABLES();  // packing a packed store changes nothing
    EXPECT_EQ(tables(), packed);
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 6);
}

TEST_F(TableStoreTest, EmptyStoreStaysEmpty) {
    load_tables("");
    DEFRAG_TABLES();
    EXPECT_EQ(table_count(), 0);
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 0);

    load_tables("TABLE TIME TEMP\n0 300\n");
    take_table_out(1);
    DEFRAG_TABLES();
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 0);
    // Once no table lines are left, the saved case contains no tabular data block.
    EXPECT_FALSE(saved_has("$Tabular data"));
}

TEST_F(TableStoreTest, PackedStoreSurvivesWritingAndReading) {
    load_tables("TABLE TIME TEMP\n0 300\n10 310\n");
    append_table("TABLE TEMP Re7", {});  // a table without entries keeps its header
    append_table("TABLE PASTED DATA DATA2", {"1 2 3"});
    take_table_out(1);
    DEFRAG_TABLES();
    const Tables before = tables();

    const std::string saved = dir.file("saved.vkc");
    save_case_to(saved);
    ASSERT_TRUE(load_case_file(saved));
    EXPECT_EQ(tables(), before);
}

}  // namespace
}  // namespace velkaspor::testing
