// The page refresh of the Graphics Setup and Output pages, the Isotopes page
// and the Tabular Data page, and the page resets of a load, in the program
// as main() assembles it.
#include <QColor>
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "../reactions/recording_device.h"
#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "graphics/graphics_output_page.h"
#include "platform/widgets.h"
#include "program_fixture.h"
#include "shell/tab_split.h"

namespace velkaspor::testing {
namespace {

constexpr int MAIN = 101, ANALYZE = 1013;
constexpr int SETUP = 143, GRAPH = 112, TABLES = 140, ISOTOPES = 137;
constexpr int NUMBER = 1217, SPIN = 1218, COMMAND_TEXT = 1156, MAX_PLOTSTEPS = 1325;
constexpr int LOG_X = 1220, LOG_Y = 1219, MARKERS = 1150, GRID = 1151, UNISCALE = 1239;

std::string lines(std::initializer_list<const char*> text) {
    std::string s;
    for (const char* line : text) s += std::string(line) + "\r\n";
    return s;
}

// Two plot expressions and two plot commands on one reaction.
const std::string TWO_PLOTS = lines({"$Chemical reactions", "RE1:A=B;A=1.0", "$Concentrations", "CON(A)=1.0",
                                     "$Integration", "TEND=10.0", "$Graphics", "PE1: A", "PE2: B",
                                     "PLOT(TIME;PE1,PE2:YLOG,MARK)", "PLOT(PE1;PE2)", "MAXPLOTSTEPS=500",
                                     "$End data"});

bool flag(int dialog, int id, int index = Index::Value) { return DLG(dialog).get_flag(id, index).value_or(false); }
std::string text(int dialog, int id, int index = Index::Value) { return DLG(dialog).get_text(id, index).value_or("?"); }
int count(int dialog, int id) { return DLG(dialog).get_int(id, Index::Count).value_or(-1); }
std::vector<std::string> entries(int dialog, int list) {
    std::vector<std::string> e;
    for (int i = 1; i <= count(dialog, list); ++i) e.push_back(text(dialog, list, i));
    return e;
}
std::string command(int k) { return CASE_ARRAYS.PLOT_LINES(k); }
bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

class PageRefresh : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    void analyze_and_wait() {
        click(main_window(), ANALYZE);
        wait_for_run_end();
        settle();
    }
    // Loads PATH as File > Load case does it, without saving the case left.
    void load(const std::string& path) {
        if (CASE_FLAGS.CASE_MODIFIED) responder.answer_box(ANSWER_NO);
        responder.answer_file(path);
        main_window().command(30002);
        settle();
    }
};

// Fault: after Analyze the graph page stayed grey, since nothing had set the
// plot spin and the drawing took plot 0.
TEST_F(PageRefresh, AnalyzeShowsTheGraphWithoutAnotherClick) {
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    EXPECT_EQ(DLG(SETUP).get_int(SPIN), 1);
    analyze_and_wait();
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 1);
    ASSERT_TRUE(CASE_ARRAYS.GRAPH_DATA.allocated());
    show_page(TAB_GRAPHICS_OUTPUT);
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 1);
    EXPECT_EQ(DLG(SETUP).get_int(SPIN), 1);
    EXPECT_GT(graph_pixels_of(QColor(255, 0, 0)), 100) << "no curve on the graph page";
    EXPECT_TRUE(flag(GRAPH, 1262, Index::Visible));
}

// Regression: after a stopped run the graph page kept the last graph's x
// range, scroll and zoom under "No graphics data available", with "???"
// and "Data" as axis titles.
TEST_F(PageRefresh, AStoppedRunShowsNothingOfTheGraphBefore) {
    ASSERT_TRUE(start({write_case("two.vkc", TWO_PLOTS)}));
    analyze_and_wait();
    show_page(TAB_GRAPHICS_OUTPUT);
    constexpr int RANGE_LEFT = 1267, RANGE_RIGHT = 1266, SCROLL_BAR = 1262, ZOOM_BAR = 1263, AUTO = 1410;
    const std::vector<int> x_controls{RANGE_LEFT, RANGE_RIGHT, SCROLL_BAR, ZOOM_BAR, AUTO};
    for (int id : x_controls) ASSERT_TRUE(flag(GRAPH, id, Index::Visible)) << id;
    ASSERT_FALSE(is_blank(text(GRAPH, RANGE_RIGHT)));

    // The worker waits for this thread at its first message: Stop comes first.
    click(main_window(), ANALYZE);
    click(DLG(108), 1114);
    wait_for_run_end();
    settle();
    ASSERT_TRUE(RUN_ERROR.load());
    show_page(TAB_GRAPHICS_OUTPUT);
    RecordingDevice dc;
    DRAW_GRAPH(dc, 800, 500);
    std::vector<std::string> drawn;
    for (const RecordingDevice::Text& t : dc.texts) drawn.push_back(t.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"No graphics data available",
                                               "Analyze with Plot Expressions or Experimental data"}));
    for (int id : x_controls) EXPECT_FALSE(flag(GRAPH, id, Index::Visible)) << id;

    // The next graph brings them back.
    analyze_and_wait();
    show_page(TAB_GRAPHICS_OUTPUT);
    for (int id : x_controls) EXPECT_TRUE(flag(GRAPH, id, Index::Visible)) << id;
}

TEST_F(PageRefresh, SetupPageShowsThePlotCommandItsOptionsAndMaxPlotsteps) {
    ASSERT_TRUE(start({write_case("two.vkc", TWO_PLOTS)}));
    show_page(TAB_GRAPHICS_SETUP);
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 2);
    EXPECT_EQ(text(SETUP, COMMAND_TEXT), command(1));
    EXPECT_TRUE(has(command(1), "YLOG") && has(command(1), "MARK")) << command(1);
    EXPECT_EQ(text(SETUP, NUMBER), "1");
    EXPECT_EQ(DLG(SETUP).get_int(SPIN, Index::RangeMin), 1);
    EXPECT_EQ(DLG(SETUP).get_int(SPIN, Index::RangeMax), 2);
    EXPECT_EQ(text(SETUP, MAX_PLOTSTEPS), "500");
    EXPECT_FALSE(flag(SETUP, LOG_X));
    EXPECT_TRUE(flag(SETUP, LOG_Y));
    EXPECT_TRUE(flag(SETUP, MARKERS));
    EXPECT_FALSE(flag(SETUP, GRID));
    for (int id : {LOG_X, LOG_Y, MARKERS, GRID}) EXPECT_TRUE(flag(SETUP, id, Index::Enabled)) << id;
    // Time on the x axis never takes a common scale.
    EXPECT_FALSE(flag(SETUP, UNISCALE, Index::Enabled));
    EXPECT_EQ(entries(SETUP, 1063).size(), 2u);
    // Without a data file there is nothing to compare.
    EXPECT_FALSE(flag(SETUP, 1272, Index::Enabled));

    // The spin shows the second command: linear axes and x not the time.
    step_up_down(DLG(SETUP), SPIN, 1);
    settle();
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 2);
    EXPECT_EQ(text(SETUP, COMMAND_TEXT), command(2));
    EXPECT_EQ(text(SETUP, NUMBER), "2");
    for (int id : {LOG_X, LOG_Y, MARKERS, GRID, UNISCALE}) EXPECT_FALSE(flag(SETUP, id)) << id;
    EXPECT_TRUE(flag(SETUP, UNISCALE, Index::Enabled));
    // The spin stops at the last command.
    step_up_down(DLG(SETUP), SPIN, 1);
    settle();
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 2);
}

// Fault: a click on one option box wrote the command again from boxes that
// no refresh had set, so YLOG and MARK were lost.
TEST_F(PageRefresh, TickingOneOptionKeepsTheOthersInTheCommand) {
    ASSERT_TRUE(start({write_case("two.vkc", TWO_PLOTS)}));
    show_page(TAB_GRAPHICS_SETUP);
    click(DLG(SETUP), GRID);
    settle();
    EXPECT_TRUE(has(command(1), "YLOG") && has(command(1), "MARK") && has(command(1), "GRID")) << command(1);
    EXPECT_EQ(text(SETUP, COMMAND_TEXT), command(1));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    click(DLG(SETUP), MARKERS);
    settle();
    EXPECT_TRUE(has(command(1), "YLOG") && has(command(1), "GRID")) << command(1);
    EXPECT_FALSE(has(command(1), "MARK")) << command(1);
    EXPECT_FALSE(flag(SETUP, MARKERS));
    // A logarithmic x axis hides the graph page's zoom and scroll.
    click(DLG(SETUP), LOG_X);
    settle();
    EXPECT_TRUE(has(command(1), "XLOG")) << command(1);
    for (int id : {1262, 1263, 1410}) EXPECT_FALSE(flag(GRAPH, id, Index::Visible)) << id;
    click(DLG(SETUP), LOG_X);
    settle();
    for (int id : {1262, 1263, 1410}) EXPECT_TRUE(flag(GRAPH, id, Index::Visible)) << id;
}

TEST_F(PageRefresh, CaseWithoutPlotCommandsShowsNone) {
    ASSERT_TRUE(start({write_case("none.vkc", lines({"$Chemical reactions", "RE1:A=B;A=1.0", "$Concentrations",
                                                      "CON(A)=1.0", "$Integration", "TEND=10.0", "$End data"}))}));
    show_page(TAB_GRAPHICS_SETUP);
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 0);
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 0);
    EXPECT_EQ(DLG(SETUP).get_int(SPIN), 0);
    EXPECT_EQ(DLG(SETUP).get_int(SPIN, Index::RangeMax), 0);
    EXPECT_EQ(text(SETUP, NUMBER), " ");
    EXPECT_EQ(text(SETUP, COMMAND_TEXT), " ");
    EXPECT_EQ(text(SETUP, MAX_PLOTSTEPS), "2048");
    for (int id : {LOG_X, LOG_Y, MARKERS, GRID, UNISCALE}) {
        EXPECT_FALSE(flag(SETUP, id)) << id;
        EXPECT_FALSE(flag(SETUP, id, Index::Enabled)) << id;
    }
}

// Removing a plot expression corrects the commands that plot it: a command
// left with no curve is dropped, and the page then shows the command that
// took its place with that command's own options. Fault guarded: the boxes
// kept the dropped command's options and the next click wrote them into the
// command that was left.
TEST_F(PageRefresh, CommandLeftEmptyByARemovedExpressionIsDropped) {
    ASSERT_TRUE(start({write_case("drop.vkc",
                                  lines({"$Chemical reactions", "RE1:A=B;A=1.0", "$Concentrations", "CON(A)=1.0",
                                         "$Integration", "TEND=10.0", "$Graphics", "PE1: A", "PE2: B",
                                         "PLOT(TIME;PE1)", "PLOT(TIME;PE2:YLOG,MARK)", "$End data"}))}));
    Dialog& setup = show_page(TAB_GRAPHICS_SETUP);
    step_up_down(setup, SPIN, 1);
    settle();
    ASSERT_EQ(GRAPH_STATE.CURRENT_PLOT, 2);
    ASSERT_TRUE(flag(SETUP, MARKERS));
    choose(setup, 1063, 2);
    responder.answer_dialog(163, [](Dialog& d) { click(d, 6); });
    click(setup, 1070);
    settle();
    ASSERT_TRUE(CASE_ARRAYS.PLOT_LINES.in_range(1));
    EXPECT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 1);
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 1);
    EXPECT_EQ(DLG(SETUP).get_int(SPIN), 1);
    EXPECT_EQ(text(SETUP, COMMAND_TEXT), command(1));
    EXPECT_FALSE(flag(SETUP, MARKERS));
    EXPECT_FALSE(flag(SETUP, LOG_Y));
    ASSERT_FALSE(responder.boxes.empty());
    EXPECT_TRUE(has(responder.boxes.back().text, "PE2")) << responder.boxes.back().text;
    click(setup, GRID);
    settle();
    EXPECT_TRUE(has(command(1), "GRID")) << command(1);
    EXPECT_FALSE(has(command(1), "MARK") || has(command(1), "YLOG")) << command(1);
}

TEST_F(PageRefresh, IsotopesPageListsTheIsotopeData) {
    ASSERT_TRUE(start({example("isotope_chain.vkc")}));
    show_page(TAB_ISOTOPES);
    EXPECT_TRUE(flag(ISOTOPES, 1112));
    const std::vector<std::string> reactions = entries(ISOTOPES, 1108);
    ASSERT_EQ(reactions.size(), 2u);
    EXPECT_EQ(reactions[0], "NR1:SR90=Y90\tk=7.630E-10,DB=2.10E-5\tInitial activity= 1.0E10");
    EXPECT_EQ(reactions[1], "NR2:Y90=ZR90\tk=3.006E-6,DB=1.00E-4\tInitial activity= 1.0E10");
    const std::vector<std::string> yields = entries(ISOTOPES, 1109);
    ASSERT_EQ(yields.size(), 9u);  // the head and the eight species with a beta yield
    EXPECT_EQ(yields[0], "Species\t    A\t    B\t    G\t    N");
    EXPECT_NE(std::find(yields.begin(), yields.end(), "e[-]\t    -\t2.6\t    -\t    -"), yields.end());
    EXPECT_NE(std::find(yields.begin(), yields.end(), "H2O\t    -\t-4.14\t    -\t    -"), yields.end());
    EXPECT_EQ(entries(ISOTOPES, 1110), std::vector<std::string>{"DOSERATEB(SR90, Y90)"});
    EXPECT_EQ(text(ISOTOPES, 1170), "Replace from file");
}

TEST_F(PageRefresh, IsotopeEntriesOfYieldsByParameterAndMissingActivities) {
    ASSERT_TRUE(start({write_case(
        "iso.vkc", lines({"$Chemical reactions", "RE1:A=B;A=1.0", "$Concentrations", "CON(A)=1.0",
                          "$Integration", "TEND=10.0", "$Refreshable parameters", "<YIELDOFALONGNAMEDSPECIES=2.0",
                          "$Isotopes", "NR1:X1=X2;k=1.0E-3", "NR2:X2=X3;k=1.0E-4", "ACTIVITY(X2)=5.0E3 ! start",
                          "GG(A)=<YIELDOFALONGNAMEDSPECIES", "GN(B)=0.5", "DOSERATEG(X2,X1)", "$End data"}))}));
    show_page(TAB_ISOTOPES);
    EXPECT_FALSE(flag(ISOTOPES, 1112));
    EXPECT_EQ(entries(ISOTOPES, 1108),
              (std::vector<std::string>{"NR1:X1=X2\tk=1.0E-3\tInitial activity= mother isotope not ide",
                                        "NR2:X2=X3\tk=1.0E-4\tInitial activity= 5.0E3"}));
    EXPECT_EQ(entries(ISOTOPES, 1109),
              (std::vector<std::string>{"Species\t    A\t    B\t    G\t    N",
                                        "A\t    -\t    -\t<YIELDOFALONGNAM\t    -",
                                        "B\t    -\t    -\t    -\t0.5"}));
    // Isotopes in isotope order, whatever the order of the command.
    EXPECT_EQ(entries(ISOTOPES, 1110), std::vector<std::string>{"DOSERATEG(X1, X2)"});
}

// Fault: every save dropped DECAYPRINT, read back from a box that nothing
// had set; so did the copy an analysis of a changed case runs from.
TEST_F(PageRefresh, SavedCaseKeepsDecayprint) {
    const std::string path = example("isotope_chain.vkc");
    ASSERT_TRUE(start({path}));
    Dialog& integration = show_page(TAB_INTEGRATION);
    type_text(integration, 1027, "1.0E3");
    leave(integration, 1027);
    settle();
    ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    analyze_and_wait();
    const std::string copy = read_file(folder / "isotope_chain.tmp");
    EXPECT_TRUE(has(copy, "\nDECAYPRINT")) << copy;
    EXPECT_TRUE(has(copy, "DOSERATEB(SR90,Y90)")) << copy;
    EXPECT_TRUE(CASE_PARAMETERS.DECAYPRINT);

    const std::string saved = (folder / "saved.vkc").string();
    responder.answer_file(saved);
    main_window().command(30005);
    settle();
    EXPECT_TRUE(has(read_file(saved), "\nDECAYPRINT")) << read_file(saved);
}

// Fault: the run copy of a changed case took Max plotsteps from a field no
// refresh had filled, and so lost the case's own MAXPLOTSTEPS.
TEST_F(PageRefresh, RunCopyOfAChangedCaseKeepsMaxPlotsteps) {
    ASSERT_TRUE(start({write_case("two.vkc", TWO_PLOTS)}));
    show_page(TAB_GRAPHICS_SETUP);
    click(DLG(SETUP), GRID);
    settle();
    ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    analyze_and_wait();
    const std::string copy = read_file(folder / "two.tmp");
    EXPECT_TRUE(has(copy, "MAXPLOTSTEPS=500")) << copy;
    EXPECT_TRUE(has(copy, "GRID")) << copy;
}

TEST(TabSplit, SeparatorsBecomeTabsUpToTheGivenNumber) {
    struct Case {
        const char* line;
        char sep;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {"one ; two ; three ; four", ';', 2, "one\ttwo\t"},
        {"one ; two ; three ; four", ';', 3, "one\ttwo\tthree\tfour"},
        {"one ; two ; three ; four", ';', 9, "one\ttwo\tthree\tfour"},
        {"one ; two", ';', 0, "one\ttwo"},  // one separator even for 0
        {"  no\tseparator  here", ';', 2, "no separator  here"},
        {"   ", ';', 2, ""},
        {"a;;b", ';', 3, "a\t\tb"},
        {"a ;", ';', 3, "a\t"},
        {"TABLE TIME TEMP TEMP2", ' ', 3, "TABLE\tTIME\tTEMP\tTEMP2"},
        {"  0.0    298.15   ", ' ', 1, "0.0\t298.15"},
        {"1 2 3", ' ', 1, "1\t"},
        {"NR1:SR90=Y90;k=7.6E-10", ';', 2, "NR1:SR90=Y90\tk=7.6E-10"},
    };
    for (const Case& c : cases) EXPECT_EQ(TABSPLIT(c.line, c.sep, c.n), c.expected) << c.line << " / " << c.n;
    EXPECT_EQ(TABSPLIT(std::string(1100, 'x') + ";y", ';', 1).size(), 1023u);
}

TEST_F(PageRefresh, TablesPageShowsTheChosenTableInTabColumns) {
    ASSERT_TRUE(start({example("temperature_ramp.vkc")}));
    Dialog& page = show_page(TAB_TABULAR);
    EXPECT_EQ(text(TABLES, 1165), "The present case contains 2 table(s)");
    choose(page, 1499, 2);
    settle();
    EXPECT_EQ(text(TABLES, 1165), "Showing table number 1 out of 2 table(s)");
    EXPECT_EQ(text(TABLES, 1164), "TABLE\tTIME\tTEMP");
    EXPECT_EQ(text(TABLES, 1268), "Temperature table");
    EXPECT_EQ(text(TABLES, 1261), "with 4 entries");
    EXPECT_EQ(text(TABLES, 1117, 2), "1200.0\t311.48333333333");
    EXPECT_FALSE(flag(TABLES, 1274, Index::Visible));
    // Back to no table: nothing of the table shown before stays in view.
    choose(page, 1499, 1);
    settle();
    EXPECT_EQ(count(TABLES, 1117), 0);
    EXPECT_EQ(text(TABLES, 1164), " ");
    EXPECT_FALSE(flag(TABLES, 1502, Index::Enabled));
}

// The resets of a load: the table page back to its table view, the graph
// panes' x window back to the whole range, Markers and Grid following the
// new case's command.
TEST_F(PageRefresh, LoadResetsTheTableViewTheGraphPanesAndTheMarkers) {
    ASSERT_TRUE(start({example("temperature_ramp.vkc")}));
    Dialog& tables = show_page(TAB_TABULAR);
    choose(tables, 1499, 2);
    click(tables, 1502);
    move_to(tables, 1263, 5);
    settle();
    ASSERT_TRUE(flag(TABLES, 1502));
    ASSERT_NE(DLG(TABLES).get_int(1262, Index::PageStep), 1000);
    Dialog& graph = DLG(GRAPH);
    move_to(graph, 1263, 4);
    settle();
    ASSERT_NE(graph.get_int(1262, Index::PageStep), 1000);
    DLG(SETUP).set_flag(MARKERS, true);
    DLG(SETUP).set_flag(GRID, true);

    load(write_case("two.vkc", TWO_PLOTS));
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 2);
    EXPECT_TRUE(flag(TABLES, 1501));
    EXPECT_FALSE(flag(TABLES, 1502));
    EXPECT_EQ(text(TABLES, 1164), " ");
    for (int page : {GRAPH, TABLES}) {
        EXPECT_EQ(DLG(page).get_int(1262), 0) << page;
        EXPECT_EQ(DLG(page).get_int(1262, Index::PageStep), 1000) << page;
        EXPECT_EQ(DLG(page).get_int(1263), 0) << page;
        EXPECT_EQ(DLG(page).get_int(1263, Index::RangeMax), 16) << page;
    }
    // The first command plots with markers and no grid.
    EXPECT_TRUE(flag(SETUP, MARKERS));
    EXPECT_FALSE(flag(SETUP, GRID));

    load(write_case("plain.vkc", lines({"$Chemical reactions", "RE1:A=B;A=1.0", "$Concentrations", "CON(A)=1.0",
                                        "$Integration", "TEND=10.0", "$Graphics", "PE1: A", "PLOT(TIME;PE1)",
                                        "$End data"})));
    EXPECT_FALSE(flag(SETUP, MARKERS));
    EXPECT_FALSE(flag(SETUP, GRID));
}

}  // namespace
}  // namespace velkaspor::testing
