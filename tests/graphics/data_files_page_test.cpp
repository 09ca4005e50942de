// The data files of the Graphics Setup page and the Datafile Handler.
#include <fstream>
#include <string>
#include <vector>

#include <QTreeWidget>

#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "graphics_page_fixture.h"

namespace velkaspor {
namespace {

using Lines = std::vector<std::string>;
// A click on FIND_NEW_FILE opens dialog 161, DROP_FILE removes the entry chosen in LIST after a
// yes, and entries(LIST) reads the shown list.
constexpr int LIST = 1155, FIND_NEW_FILE = 1040, DROP_FILE = 1041;
// Controls of dialog 161: NUMBER, FILE_NAME and COMMENT are read as text, FIND_FILE takes the path
// the responder answers, and PREVIEW is the QTreeWidget the tests read.
constexpr int NUMBER = 1225, FILE_NAME = 1084, FIND_FILE = 4, COMMENT = 1079, PREVIEW = 1226;

class DataFiles : public testing::GraphicsPageFixture {
protected:
    // A file of NROWS rows "t;v1;v2..." (NCOLS columns) after HEADER.
    std::string data_file(const std::string& name, const std::string& header, int nrows, int ncols) const {
        // An empty HEADER writes no header line, so the first line is already data.
        std::ofstream out(folder / name);
        if (!header.empty()) out << header << "\n";
        for (int r = 1; r <= nrows; ++r) {
            out << r;
            // Row r holds r and then r*10+c for each further column c; with three columns row 3
            // reads "3;32;33", so the first cell of a row equals its number.
            for (int c = 2; c <= ncols; ++c) out << ";" << r * 10 + c;
            out << "\n";
        }
        return (folder / name).string();
    }
    // Reads the titles in the preview's header item, the index column included.
    static Lines header_of(const QTreeWidget& view) {
        Lines titles;
        for (int c = 0; c < view.columnCount(); ++c) titles.push_back(view.headerItem()->text(c).toStdString());
        return titles;
    }
    // Takes column 0 of each top-level row, which holds the row number or the text of the gap row.
    static Lines first_cells(const QTreeWidget& view) {
        Lines cells;
        for (int r = 0; r < view.topLevelItemCount(); ++r) cells.push_back(view.topLevelItem(r)->text(0).toStdString());
        return cells;
    }
};

TEST_F(DataFiles, FindNewFileInACaseWithoutDataFilesAddsNumberOneWithItsPreview) {
    start_with("PE1: A\n");
    const std::string path = data_file("series.csv", "time;A;B", 100, 3);
    Lines titles, rows;
    std::string offered, separator;
    responder.answer_file(path);
    // The lambda runs when the page opens dialog 161; clicking 1 closes it and keeps the entry.
    responder.answer_dialog(161, [&](Dialog& d) {
        offered = d.get_text(NUMBER).value_or("");
        type_text(d, COMMENT, std::string(300, 'c'));
        click(d, FIND_FILE);
        QTreeWidget& view = *d.list_view(PREVIEW);
        titles = header_of(view);
        rows = first_cells(view);
        // Item 50 comes right after rows 1 to 50; its column 1 holds the gap text.
        separator = view.topLevelItem(50)->text(1).toStdString();
        click(d, 1);
    });
    click(page(), FIND_NEW_FILE);
    EXPECT_EQ(offered, "1");
    EXPECT_EQ(titles, (Lines{"index", "time", "A", "B"}));
    ASSERT_EQ(rows.size(), 62u);  // 1..50, the separator, 90..100
    EXPECT_EQ(rows[49], "50");
    EXPECT_EQ(rows[50], "51");
    EXPECT_EQ(separator, "... part of table not shown ...");
    EXPECT_EQ(rows[51], "90");
    EXPECT_EQ(rows.back(), "100");
    const SlotLists& S = SLOT_LISTS;
    ASSERT_EQ(S.DF_LIST_CAPACITY, 1);
    // The label holds the full path, though the file lies in the case's folder.
    EXPECT_EQ(S.DF_LABELS(1), "DF1:" + path);  // the full path, even in the case's folder
    EXPECT_EQ(S.DF_COMMENTS(1), std::string(300, 'c'));  // whole: the case file's line holds it
    EXPECT_EQ(S.DF_HEADERS(1), "time;A;B");
    EXPECT_EQ(S.DF_NROWS(1), 100);
    EXPECT_EQ(S.DF_NCOLS(1), 3);
    EXPECT_EQ(CASE_PARAMETERS.N_DATAFILES, 1);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    // A list entry is the label, a tab, the path, a tab and "! " before the comment.
    EXPECT_EQ(entries(LIST), Lines{"DF1:\t" + path + "\t! " + std::string(300, 'c')});
}

TEST_F(DataFiles, DroppedNumberIsTheNextOneAddedAndTheOthersKeepTheirs) {
    data_file("a.csv", "", 5, 2);
    data_file("b.csv", "", 5, 2);
    data_file("c.csv", "", 5, 2);
    start_with("DF1: a.csv\nDF2: b.csv\nDF3: c.csv\n");
    choose(page(), LIST, 2);
    // Drop File is enabled only once an entry of LIST is chosen.
    ASSERT_TRUE(page().get_flag(DROP_FILE, Index::Enabled).value_or(false));
    responder.answer_box(ANSWER_YES);
    click(page(), DROP_FILE);
    EXPECT_EQ(responder.boxes.back().text, "Do you really want to remove \tb.csv from the list");
    const SlotLists& S = SLOT_LISTS;
    EXPECT_EQ(S.DF_LABELS(1), "DF1:a.csv");
    // The dropped slot is left empty and DF3 keeps its number instead of moving up.
    EXPECT_EQ(S.DF_LABELS(2), "");
    EXPECT_EQ(S.DF_LABELS(3), "DF3:c.csv");
    EXPECT_EQ(entries(LIST), (Lines{"DF1:\ta.csv", "DF3:\tc.csv"}));

    const std::string path = data_file("d.csv", "", 4, 2);
    std::string offered;
    responder.answer_file(path);
    responder.answer_dialog(161, [&](Dialog& d) {
        offered = d.get_text(NUMBER).value_or("");
        click(d, FIND_FILE);
        click(d, 1);
    });
    click(page(), FIND_NEW_FILE);
    // The lowest empty slot is offered, so the new file fills number 2 again.
    EXPECT_EQ(offered, "2");
    EXPECT_EQ(S.DF_LABELS(2), "DF2:" + path);
    EXPECT_EQ(S.DF_NROWS(2), 4);
    // Three files are in use again after one was dropped and one added.
    EXPECT_EQ(CASE_PARAMETERS.N_DATAFILES, 3);
}

TEST_F(DataFiles, UnusableFilesAreRefusedWithTheirMessage) {
    start_with("PE1: A\n");
    const std::string one_column = data_file("one.csv", "", 5, 1);
    // A header line with no rows after it leaves nothing to plot.
    const std::string no_rows = data_file("none.csv", "just a title", 0, 2);
    // The file is never written, so opening it fails.
    const std::string missing = (folder / "missing.csv").string();
    const struct {
        std::string path;
        Lines warnings;
    } cases[] = {
        {one_column, {"The file \"" + one_column +
                      "\" does not contain at least two coloumns of data\r - it may not be used as datafile"}},
        {no_rows, {"The file \"" + no_rows + "\" does not contain useable data\r - it may not be used as datafile"}},
        // The name in the case's folder is the short one ANALYZE_DF reports.
        {missing, {"Unable to open datafile: ./missing.csv",
                   "The file \"" + missing + "\" does not contain useable data\r - it may not be used as datafile"}},
    };
    for (const auto& c : cases) {
        responder.boxes.clear();
        responder.answer_file(c.path);
        std::string left;
        bool ok_enabled = true;
        responder.answer_dialog(161, [&](Dialog& d) {
            click(d, FIND_FILE);
            left = d.get_text(FILE_NAME).value_or("?");
            // Button 1 is read before it is clicked; a refused file leaves it disabled.
            ok_enabled = d.get_flag(1, Index::Enabled).value_or(true);
            click(d, 1);
        });
        click(page(), FIND_NEW_FILE);
        EXPECT_EQ(box_texts("Velkaspor Warning"), c.warnings) << c.path;
        // The file name field is cleared again after the refusal.
        EXPECT_EQ(left, "") << c.path;
        EXPECT_FALSE(ok_enabled) << c.path;
        // No slot is filled, whichever file was refused.
        EXPECT_EQ(SLOT_LISTS.DF_LABELS(1), "") << c.path;
    }
}

TEST_F(DataFiles, EditPreviewsTheFileAndStoresTheNewOnesHeaderAndCounts) {
    data_file("old.csv", "", 5, 2);
    start_with("DF1: old.csv ! first try\n");
    const std::string path = data_file("new.csv", "t A", 7, 3);
    Lines titles, fields;
    // The fields and first titles are read before FIND_FILE, so they show the stored entry; the
    // file answer is set inside the lambda so that only this Find picks new.csv.
    responder.answer_dialog(161, [&](Dialog& d) {
        fields = {d.get_text(NUMBER).value_or(""), d.get_text(FILE_NAME).value_or(""),
                  d.get_text(COMMENT).value_or("")};
        titles = header_of(*d.list_view(PREVIEW));
        responder.answer_file(path);
        click(d, FIND_FILE);
        // "|" splits the titles of the old preview from those of the new one in a single list.
        titles.push_back("|");
        for (const std::string& t : header_of(*d.list_view(PREVIEW))) titles.push_back(t);
        click(d, 1);
    });
    double_click(page(), LIST, 1);
    EXPECT_EQ(fields, (Lines{"1", "old.csv", "first try"}));
    // old.csv has no header, so both names are made up, the last as plain DF1; new.csv names two
    // of its three columns and the third is made up as DF1(3).
    EXPECT_EQ(titles, (Lines{"index", "DF1(1)", "DF1", "|", "index", "t", "A", "DF1(3)"}));
    const SlotLists& S = SLOT_LISTS;
    EXPECT_EQ(S.DF_LABELS(1), "DF1:" + path);
    EXPECT_EQ(S.DF_HEADERS(1), "t A");
    EXPECT_EQ(S.DF_NROWS(1), 7);
    EXPECT_EQ(S.DF_NCOLS(1), 3);
    // The comment stays, though the file and its counts change.
    EXPECT_EQ(S.DF_COMMENTS(1), "first try");
}

}  // namespace
}  // namespace velkaspor
