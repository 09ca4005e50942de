// The Tabular Data page and the import choice, driven as a user would:
// choose a table, switch views, zoom, remove, export and import.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "casemodel/ui_case_arrays.h"
#include "engine/ui_services.h"
#include "plotdata/graph_view.h"
#include "platform/file_dialogs.h"
#include "platform/draw_device.h"
#include "platform/message_box.h"
#include "shell/command_handler.h"
#include "shell/shell_fixture.h"
#include "tables/install.h"
#include "tables/table_exchange.h"
#include "tables/table_store.h"
#include "tables/tables_page.h"

namespace velkaspor::testing {
namespace {

constexpr int SELECTOR = 1499, AS_TABLE = 1501, AS_GRAPH = 1502, SUMMARY = 1165, KIND_TEXT = 1268,
              STATUS_TEXT = 1261, HEAD_TEXT = 1164, ENTRIES = 1117, PANE = 1023, IMPORT = 1258, REMOVE = 1259,
              CHANGE_TYPE = 1274, EXPORT = 1260, SCROLL_BAR = 1262, ZOOM_BAR = 1263;
constexpr int PASTE = 1273, FROM_FILE = 1258;

const std::string TWO_TABLES =
    "TABLE TIME TEMP\n0 300\n10 350\n20 400\n"
    "TABLE TEMP Re1\n300 1.0E3\n400 2.0E3\n";

class TablesPageTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        install_tables_pages();
    }
    void TearDown() override {
        RUN_ACTIVE = false;
        ShellFixture::TearDown();
    }
    // Starts the program on a case whose tabular block is BLOCK.
    void start_with(const std::string& block) {
        std::string text = "$Chemical reactions\nRE1: A = B ; A=1\n$Concentrations\nCON(A)=1\n$Integration\nTEND=10\n";
        if (!block.empty()) text += "$Tabular data\n" + block;
        const std::string path = write_case("case.vkc", text + "$End data\n");
        ASSERT_TRUE(start({path}));
    }
    static Dialog& page() { return DLG(TABLES_PAGE); }
    static Dialog& choice() { return DLG(IMPORT_CHOICE); }
    static std::vector<std::string> entries(int list) {
        std::vector<std::string> e;
        const int n = page().get_int(list, Index::Count).value_or(0);
        for (int i = 1; i <= n; ++i) e.push_back(page().get_text(list, i).value_or("?"));
        return e;
    }
    static bool enabled(int id) { return page().get_flag(id, Index::Enabled).value_or(false); }
    static bool visible(int id) { return page().get_flag(id, Index::Visible).value_or(false); }
    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const BoxRequest& box : responder.boxes)
            if (box.title == "Velkaspor Warning") texts.push_back(box.text);
        return texts;
    }
};

TEST_F(TablesPageTest, SelectorListsTheTablesAndShowsTheChosenOne) {
    start_with(TWO_TABLES);
    EXPECT_EQ(entries(SELECTOR),
              (std::vector<std::string>{" Select a table to view", "TABLE TIME TEMP", "TABLE TEMP Re1"}));
    EXPECT_EQ(page().get_text(SUMMARY), "The present case contains 2 table(s)");
    for (int id : {REMOVE, EXPORT, AS_TABLE, AS_GRAPH}) EXPECT_FALSE(enabled(id)) << id;

    choose(page(), SELECTOR, 2);
    EXPECT_EQ(PAGE_FLAGS.SELECTED_TABLE, 1);
    EXPECT_EQ(TABLES_PAGE_STATE.SELECTED_TABLE_HEADER, "TABLE TIME TEMP");
    EXPECT_EQ(page().get_text(SUMMARY), "Showing table number 1 out of 2 table(s)");
    EXPECT_EQ(page().get_text(KIND_TEXT), "Temperature table");
    EXPECT_EQ(page().get_text(STATUS_TEXT), "with 3 entries");
    // The head's words stand in the entries' tab columns.
    EXPECT_EQ(page().get_text(HEAD_TEXT), "TABLE\tTIME\tTEMP");
    EXPECT_EQ(entries(ENTRIES), (std::vector<std::string>{"0\t300", "10\t350", "20\t400"}));
    for (int id : {REMOVE, EXPORT, AS_TABLE, AS_GRAPH}) EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(visible(CHANGE_TYPE));

    choose(page(), SELECTOR, 3);
    EXPECT_EQ(page().get_text(KIND_TEXT), "Reaction table");

    // The placeholder chooses no table again.
    choose(page(), SELECTOR, 1);
    EXPECT_EQ(PAGE_FLAGS.SELECTED_TABLE, 0);
    EXPECT_EQ(page().get_text(SUMMARY), "The present case contains 2 table(s)");
    EXPECT_FALSE(enabled(REMOVE));
    EXPECT_TRUE(entries(ENTRIES).empty());
}

TEST_F(TablesPageTest, OnlyATableOfUnknownKindOffersChangeType) {
    start_with("TABLE PASTED DATA\n1 2\n3 4\n");
    choose(page(), SELECTOR, 2);
    EXPECT_EQ(page().get_text(SUMMARY), "Showing the only table");
    EXPECT_EQ(page().get_text(KIND_TEXT), "Unknown table type");
    EXPECT_TRUE(visible(CHANGE_TYPE));
}

TEST_F(TablesPageTest, ACaseWithoutTablesSaysSo) {
    start_with("");
    EXPECT_EQ(entries(SELECTOR), (std::vector<std::string>{" There are no tables in this case"}));
    EXPECT_EQ(page().get_text(SUMMARY), " No tables available");
}

TEST_F(TablesPageTest, RemoveAsksAndTakesTheTableOut) {
    start_with(TWO_TABLES);
    choose(page(), SELECTOR, 2);
    CASE_FLAGS.CASE_MODIFIED = false;
    responder.answer_box(ANSWER_NO);
    click(page(), REMOVE);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Do you really want to remove the TABLE TIME TEMP");
    EXPECT_EQ(UI_CASE_ARRAYS.N_TABLES, 2);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);  // a No still marks the case, as the zoom is reset

    responder.answer_box(ANSWER_YES);
    click(page(), REMOVE);
    EXPECT_EQ(UI_CASE_ARRAYS.N_TABLES, 1);
    EXPECT_EQ(table_header(1), "TABLE TEMP Re1");
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 3);  // packed: no orphan lines left to be saved
    EXPECT_EQ(PAGE_FLAGS.SELECTED_TABLE, 0);
    EXPECT_EQ(entries(SELECTOR), (std::vector<std::string>{" Select a table to view", "TABLE TEMP Re1"}));

    choose(page(), SELECTOR, 2);
    responder.answer_box(ANSWER_YES);
    click(page(), REMOVE);
    EXPECT_EQ(UI_CASE_ARRAYS.N_TABLES, 0);
    EXPECT_EQ(CASE_PARAMETERS.N_TABLE_LINES, 0);
    EXPECT_EQ(page().get_text(SUMMARY), " No tables available");
}

// Switching the view once marked the case, so Exit asked to save a case
// that was only looked at: the case file keeps no view.
TEST_F(TablesPageTest, GraphViewHidesTheEntriesAndLeavesTheCaseUnmarked) {
    start_with(TWO_TABLES);
    CASE_FLAGS.CASE_MODIFIED = false;
    choose(page(), SELECTOR, 2);
    click(page(), AS_GRAPH);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_FALSE(visible(ENTRIES));
    EXPECT_FALSE(visible(HEAD_TEXT));
    EXPECT_TRUE(visible(PANE));
    EXPECT_TRUE(visible(ZOOM_BAR));
    click(page(), AS_TABLE);
    EXPECT_TRUE(visible(ENTRIES));
    EXPECT_FALSE(visible(PANE));
    EXPECT_FALSE(visible(ZOOM_BAR));
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(TablesPageTest, ZoomKeepsTheMiddleOfTheVisiblePart) {
    start_with(TWO_TABLES);
    choose(page(), SELECTOR, 2);
    click(page(), AS_GRAPH);
    struct Case { int zoom, span, position; };
    // From the full view (position 0, span 1000) the middle 500 stays put.
    for (const Case& c : {Case{2, 500, 250}, Case{1, 707, 147}}) {
        move_to(page(), SCROLL_BAR, 0);
        page().set_int(SCROLL_BAR, 1000, Index::PageStep);
        move_to(page(), ZOOM_BAR, c.zoom);
        EXPECT_EQ(page().get_int(SCROLL_BAR, Index::PageStep), c.span) << c.zoom;
        EXPECT_EQ(page().get_int(SCROLL_BAR), c.position) << c.zoom;
    }
    // int(1000 / s^z), s the square root of 2 in single precision.
    const int spans[] = {1000, 707, 500, 353, 250, 176, 125, 88, 62};
    for (int z = 0; z <= 8; ++z) EXPECT_EQ(table_zoom_span(z), spans[z]) << z;
}

// Whether the image holds a pixel of the first curve's blue.
// Whether the frame of a graph (its left edge, from top to bottom) is drawn.
bool has_frame(const QImage& image) {
    const PlotFrame& f = GRAPH_VIEW_STATE.PLOT_FRAME;
    int dark = 0;
    for (int y = f.top; y <= f.bottom; ++y) dark += image.valid(f.left, y) && qGray(image.pixel(f.left, y)) < 100;
    return dark > (f.bottom - f.top) / 2;
}

TEST_F(TablesPageTest, GraphDrawsTheChosenTableInTheVisibleWindow) {
    start_with(TWO_TABLES);
    QImage image(600, 400, QImage::Format_RGB32);
    const auto draw = [&] {
        image.fill(Qt::white);
        auto dc = image_device(image);
        COMMAND_SEAMS.PLOT_TABLE(*dc, 40.0f, 0, 400, 600, 0, false);
        dc->finish();
    };
    draw();
    EXPECT_FALSE(has_frame(image));  // no table chosen: the message only

    choose(page(), SELECTOR, 2);
    click(page(), AS_GRAPH);
    draw();
    EXPECT_TRUE(has_frame(image));
    // The full view shows the nice range of the table's x values 0 to 20:
    // 0 to 30 in steps of 5.
    EXPECT_EQ(trim(page().get_text(1267).value_or("")), "0.00000E+00");
    EXPECT_EQ(trim(page().get_text(1266).value_or("")), "3.00000E+01");
    // Zoom position 2 shows the middle half: 7.5 to 22.5.
    move_to(page(), ZOOM_BAR, 2);
    draw();
    EXPECT_EQ(trim(page().get_text(1267).value_or("")), "7.50000E+00");
    EXPECT_EQ(trim(page().get_text(1266).value_or("")), "2.25000E+01");

    // A logarithmic x axis shows the exponents of the limits; Auto is off.
    choose(page(), SELECTOR, 3);  // temperatures 300 to 400
    click(page(), 1463);
    EXPECT_FALSE(enabled(1410));
    draw();
    EXPECT_TRUE(has_frame(image));
    // 300 to 400 lie in the decade 1e2..1e3; the axis shows at least two
    // decades: exponents 1 to 3.
    EXPECT_EQ(trim(page().get_text(1267).value_or("")), "1.00000E+00");
    EXPECT_EQ(trim(page().get_text(1266).value_or("")), "3.00000E+00");
    EXPECT_TRUE(visible(1468));
}

TEST_F(TablesPageTest, ExportedTableComesBackThroughTheImport) {
    start_with(TWO_TABLES);
    choose(page(), SELECTOR, 2);
    const std::string file = (folder / "out.csv").string();
    responder.answer_file(file);
    click(page(), EXPORT);
    ASSERT_FALSE(responder.files.empty());
    EXPECT_EQ(responder.files[0].title, "Export table");
    EXPECT_EQ(responder.files[0].start, (folder / "case_table_TABLE_TIME_TEMP.csv").string());
    EXPECT_EQ(read_file(file), "TIME;TEMP\n0;300\n10;350\n20;400\n");

    // Import the file again: the case has the table, so the loader asks.
    click(page(), IMPORT);
    EXPECT_TRUE(choice().is_visible());
    responder.answer_file(file);
    responder.answer_box(ANSWER_YES);
    click(choice(), FROM_FILE);
    EXPECT_FALSE(choice().is_visible());
    EXPECT_EQ(responder.files.back().title, "Table file to import");
    EXPECT_EQ(UI_CASE_ARRAYS.N_TABLES, 2);
    EXPECT_EQ(table_entries(2), (std::vector<std::string>{"0 300", "10 350", "20 400"}));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(TablesPageTest, ImportFaultsAreWarned) {
    start_with(TWO_TABLES);
    const std::string file = write_case("bad.csv", "temp;re0\n1;2\n");
    click(page(), IMPORT);
    responder.answer_file(file);
    click(choice(), FROM_FILE);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Illegal table type: TEMP RE0"}));
    EXPECT_EQ(UI_CASE_ARRAYS.N_TABLES, 2);

    // Cancel in the file dialog changes nothing.
    click(page(), IMPORT);
    click(choice(), FROM_FILE);
    EXPECT_EQ(UI_CASE_ARRAYS.N_TABLES, 2);
}

TEST_F(TablesPageTest, ClipboardColumnsBecomeAPastedTable) {
    start_with(TWO_TABLES);
    std::filesystem::current_path(folder);
    set_clipboard_text("1\t10\n2\t20\n3\t30\n");
    click(page(), IMPORT);
    click(choice(), PASTE);
    EXPECT_FALSE(choice().is_visible());
    ASSERT_EQ(UI_CASE_ARRAYS.N_TABLES, 3);
    EXPECT_EQ(table_header(3), "TABLE PASTED DATA");
    EXPECT_EQ(table_entries(3), (std::vector<std::string>{"1 10", "2 20", "3 30"}));
    EXPECT_EQ(read_file(folder / PASTED_TABLE_FILE), "1\t10\n2\t20\n3\t30\n");
    EXPECT_EQ(entries(SELECTOR).back(), "TABLE PASTED DATA");

    set_clipboard_text("TIME TEMP\n0 300\n");
    click(page(), IMPORT);
    click(choice(), PASTE);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"The table in the ClipBoard is too short"}));
}

TEST_F(TablesPageTest, CancelHidesTheChoiceAndARunRefusesTheWays) {
    start_with(TWO_TABLES);
    click(page(), IMPORT);
    click(choice(), 2);
    EXPECT_FALSE(choice().is_visible());

    // The choice still shows during a run, but its ways change nothing.
    RUN_ACTIVE = true;
    click(page(), IMPORT);
    EXPECT_TRUE(choice().is_visible());
    set_clipboard_text("1 10\n2 20\n3 30\n");
    click(choice(), PASTE);
    EXPECT_EQ(UI_CASE_ARRAYS.N_TABLES, 2);
    choose(page(), SELECTOR, 2);
    EXPECT_EQ(PAGE_FLAGS.SELECTED_TABLE, 0);
}

}  // namespace
}  // namespace velkaspor::testing
