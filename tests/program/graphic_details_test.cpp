// Plot commands made in the program: Graphics Setup > New plot, Edit plot
// (also from the main window's command and Alt+G), Delete plot, Delete all,
// Plot all, Max plotsteps, and the comparison setup behind "DF / PE Compare".
#include <QColor>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "plotdata/graph_view.h"
#include "platform/message_box.h"
#include "platform/widgets.h"
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr int ANALYZE = 1013, SETUP = 143, GRAPH = 112, DETAILS = 144, COMPARE_SETUP = 164;
// Control ids on the program's dialogs. The y lists of Graphic Details follow the x list, so
// X_LIST + k is the list for Y k, and PLOT_ALL and OK are buttons on that dialog.
constexpr int SPIN = 1218, COMMAND_TEXT = 1156, X_LIST = 1196, PER_PAGE = 1222, COMMENT = 1079, OK = 1;
constexpr int LOG_X = 1220, LOG_Y = 1219, MARKERS = 1150, GRID = 1151, UNISCALE = 1239, PLOT_ALL = 3;
constexpr int NEW_PLOT = 1043, EDIT_PLOT = 30023, DELETE_PLOT = 1044, DELETE_ALL = 1045;
constexpr int MAX_PLOTSTEPS = 1325, HALVE_DOUBLE = 1221, COMPARE = 1272;

// Ends every line with CR LF, so {"a", "b"} gives "a\r\nb\r\n" and an empty list gives an empty
// string.
std::string lines(std::initializer_list<const char*> text) {
    std::string s;
    for (const char* line : text) s += std::string(line) + "\r\n";
    return s;
}

// A small case with two reactions, A to B to C, that starts with A only. TEND defaults to 10.0,
// the given lines form the $Graphics section, and $End data closes the case.
std::string case_with(std::initializer_list<const char*> graphics, const char* tend = "TEND=10.0") {
    std::string s = lines({"$Chemical reactions", "RE1:A=B;A=1.0E-3", "RE2:B=C;A=5.0E-4", "$Concentrations",
                           "CON(A)=1.0", "$Integration", tend, "$Graphics"});
    return s + lines(graphics) + lines({"$End data"});
}

// Reads items 1 to Count of a list control. A missing count gives no entries, and a missing item
// reads as "?" so the comparison fails visibly.
Lines entries(const Dialog& d, int list) {
    Lines e;
    for (int i = 1; i <= d.get_int(list, Index::Count).value_or(0); ++i) e.push_back(d.get_text(list, i).value_or("?"));
    return e;
}
std::string text(const Dialog& d, int id) { return d.get_text(id).value_or("?"); }
// A flag that cannot be read counts as false, so checks expecting false also pass when the control
// is absent.
bool flag(const Dialog& d, int id, int index = Index::Value) { return d.get_flag(id, index).value_or(false); }
Lines commands() {
    Lines c;
    // PLOT_LINES is indexed from 1, up to N_PLOT_COMMANDS.
    for (int i = 1; i <= CASE_PARAMETERS.N_PLOT_COMMANDS; ++i) c.push_back(CASE_ARRAYS.PLOT_LINES(i));
    return c;
}

// Drawn pixels in the left half of the plot frame, away from its axes and
// ticks (the legend stands at the right): the curves, whatever their colour
// (one curve alone is drawn in the text colour).
int curve_pixels() {
    // Control 1023 of the graph dialog is the drawing pane. If it is not a DrawingPane the result
    // is -1, which fails every "more than N pixels" check.
    auto* pane = dynamic_cast<DrawingPane*>(DLG(GRAPH).control(1023));
    if (pane == nullptr) return -1;
    const QImage& image = pane->image();
    const PlotFrame& f = GRAPH_VIEW_STATE.PLOT_FRAME;
    // The 15-pixel inset keeps the axes and tick marks out of the count. Stopping at the frame's
    // middle column keeps the legend out, and stopping two rows above the bottom keeps the bottom
    // frame line out.
    const int inset = 15;
    int n = 0;
    for (int y = f.top + inset; y < f.bottom - 2; ++y)
        for (int x = f.left + inset; x < (f.left + f.right) / 2; ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) != QColor(Qt::white)) ++n;
    return n;
}

class GraphicDetails : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Runs after the fixture's own setup, so each test starts without the run records left by
        // another test.
        reset_run_records();
    }
    Dialog& setup_page(const std::string& case_text) {
        // EXPECT rather than ASSERT, because the function must still return the page reference
        // when start fails.
        EXPECT_TRUE(start({write_case("plots.vkc", case_text)}));
        return show_page(TAB_GRAPHICS_SETUP);
    }
    // Saves the case as NAME (File > Save case as) and loads it back.
    void save_and_load(const std::string& name) {
        // The same path is queued once for the save dialog and once for the load dialog, since
        // each file dialog takes one answer. Loading back drops the blanks the dialogs write:
        // "PLOT (TIME;   PE1)" returns as "PLOT(TIME;PE1)".
        responder.answer_file((folder / name).string());
        click(main_window(), 30005);
        settle();
        ASSERT_FALSE(CASE_FLAGS.CASE_MODIFIED);
        responder.answer_file((folder / name).string());
        main_window().command(30002);
        settle();
    }
    void analyze_and_wait() {
        click(main_window(), ANALYZE);
        wait_for_run_end();
        // The settle after the run's end lets the pages take in the new results before the test
        // looks at them.
        settle();
    }
};

TEST_F(GraphicDetails, NewPlotOffersTheExpressionsAndTheGraphShowsTheCommand) {
    Dialog& setup = setup_page(case_with({"PE1: A", "PE2: B", "PE4: C ! sparse number"}));
    ASSERT_EQ(CASE_PARAMETERS.N_PLOT_COMMANDS, 0);
    ASSERT_TRUE(flag(setup, NEW_PLOT, Index::Enabled));
    Lines x_entries, y1_entries, y2_entries;
    std::string shown;
    bool plot_all_shown = false;
    // The answer must be registered before the click that opens the modal dialog; the responder
    // then plays it inside that click.
    responder.answer_dialog(DETAILS, [&](Dialog& d) {
        x_entries = entries(d, X_LIST);
        y1_entries = entries(d, X_LIST + 1);
        shown = text(d, COMMAND_TEXT);
        // The fields are read before Y2 is chosen, so the shown command is still the default one:
        // x TIME and the first expression as Y1.
        plot_all_shown = flag(d, PLOT_ALL, Index::Visible);
        y2_entries = entries(d, X_LIST + 2);
        choose(d, X_LIST + 2, 3);  // Y2: PE4
        click(d, OK);
    });
    click(setup, NEW_PLOT);
    settle();
    // The x list offers TIME and each used slot, including the sparse PE4. The Y1 list leaves TIME
    // out.
    EXPECT_EQ(x_entries, (Lines{"TIME", "PE1", "PE2", "PE4"}));
    EXPECT_EQ(y1_entries, (Lines{"PE1", "PE2", "PE4"}));
    // Every used slot is offered, PE4 too; the x and Y1 names are not.
    EXPECT_EQ(y2_entries, (Lines{"", "PE2", "PE4"}));
    EXPECT_EQ(shown, "PLOT (TIME;   PE1)");
    EXPECT_TRUE(plot_all_shown);
    // The command the dialog writes puts three blanks after the separators.
    EXPECT_EQ(commands(), Lines{"PLOT (TIME;   PE1,   PE4)"});
    EXPECT_EQ(text(setup, COMMAND_TEXT), "PLOT (TIME;   PE1,   PE4)");
    EXPECT_EQ(setup.get_int(SPIN), 1);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);

    analyze_and_wait();
    ASSERT_TRUE(CASE_ARRAYS.GRAPH_DATA.allocated());
    // The run leaves the user's case as it was: the command as it was made.
    ASSERT_EQ(commands(), Lines{"PLOT (TIME;   PE1,   PE4)"});
    show_page(TAB_GRAPHICS_OUTPUT);
    // The first curve is drawn in red; the check counts its pixels on the screen.
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 1);
    EXPECT_GT(graph_pixels_of(QColor(255, 0, 0)), 100) << "no first curve on the graph page";
}

TEST_F(GraphicDetails, NewPlotCancelledLeavesTheCommandsAsTheyWere) {
    Dialog& setup = setup_page(case_with({"PE1: A", "PE2: B", "PLOT(TIME;PE1)"}));
    // Cleared first, so any marking by the cancelled dialog would show.
    CASE_FLAGS.CASE_MODIFIED = false;
    responder.answer_dialog(DETAILS, [](Dialog& d) {
        // LOG_Y is changed and the dialog is then closed without OK; neither the command list nor
        // the spin may change.
        click(d, LOG_Y);
        close_window(d);
    });
    click(setup, NEW_PLOT);
    settle();
    EXPECT_EQ(commands(), Lines{"PLOT(TIME;PE1)"});
    EXPECT_EQ(setup.get_int(SPIN), 1);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(GraphicDetails, EditPlotChangesTheOptionsAndCommentAndCancelPutsThemBack) {
    Dialog& setup = setup_page(case_with({"PE1: A", "PE2: B", "PLOT(TIME;PE1,PE2)", "PLOT(PE1;PE2) ! other"}));
    Lines names;
    responder.answer_dialog(DETAILS, [&](Dialog& d) {
        // Edit plot opens on the current command, so the three name lists show TIME, PE1 and PE2
        // from the first command.
        names = {text(d, X_LIST), text(d, X_LIST + 1), text(d, X_LIST + 2)};
        click(d, LOG_Y);
        click(d, MARKERS);
        click(d, GRID);
        type_text(d, COMMENT, "my title");
        click(d, OK);
    });
    click(setup, EDIT_PLOT);
    settle();
    EXPECT_EQ(names, (Lines{"TIME", "PE1", "PE2"}));
    // Options go after a colon and the typed comment after " ! ". The second command is left
    // untouched.
    EXPECT_EQ(commands(), (Lines{"PLOT (TIME;   PE1,   PE2:   YLOG,   MARK,   GRID) ! my title",
                                 "PLOT(PE1;PE2) ! other"}));
    EXPECT_TRUE(flag(setup, LOG_Y) && flag(setup, MARKERS) && flag(setup, GRID));
    save_and_load("edited.vkc");
    EXPECT_EQ(commands(), (Lines{"PLOT(TIME;PE1,PE2:YLOG,MARK,GRID) ! my title", "PLOT(PE1;PE2) ! other"}));

    // Edit plot from the main window (the toolbar's and Alt+G's command),
    // moved to the second command; Cancel takes back what the dialog wrote.
    const Lines before = commands();
    bool uniscale_enabled = false;
    std::string other_comment;
    responder.answer_dialog(DETAILS, [&](Dialog& d) {
        // Stepping the dialog's own spinner moves it to the second command, which is why its
        // comment reads "other".
        step_up_down(d, SPIN, 1);
        other_comment = text(d, COMMENT);
        uniscale_enabled = flag(d, UNISCALE, Index::Enabled);
        click(d, LOG_X);
        close_window(d);
    });
    main_window().command(EDIT_PLOT);
    settle();
    EXPECT_EQ(other_comment, "other");
    EXPECT_TRUE(uniscale_enabled);  // x is not the time, both axes linear
    EXPECT_EQ(commands(), before);
    // The dialog stepped to plot 2, but the cancel also keeps the current plot at 1.
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 1);

    // Looking at a command and leaving with OK marks nothing to save.
    CASE_FLAGS.CASE_MODIFIED = false;
    responder.answer_dialog(DETAILS, [&](Dialog& d) { click(d, OK); });
    main_window().command(EDIT_PLOT);
    settle();
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(GraphicDetails, ChoosingAnotherXClearsTheYNamesAndUniscaleFollowsTheAxes) {
    Dialog& setup = setup_page(case_with({"PE1: A", "PE2: B", "PE3: C", "PLOT(TIME;PE1,PE2,PE3)"}));
    Lines y;
    bool uniscale_enabled = false, uniscale_after_log = true;
    responder.answer_dialog(DETAILS, [&](Dialog& d) {
        // The third entry of {TIME, PE1, PE2, PE3} is PE2. Choosing it resets Y1 to the first name
        // left and empties Y2 and Y3.
        choose(d, X_LIST, 3);  // PE2
        y = {text(d, X_LIST + 1), text(d, X_LIST + 2), text(d, X_LIST + 3)};
        uniscale_enabled = flag(d, UNISCALE, Index::Enabled);
        // UNISCALE is checked while enabled. Turning on log x must uncheck and disable it, and
        // turning log x off again lets the second click check it once more.
        click(d, UNISCALE);
        click(d, LOG_X);
        uniscale_after_log = flag(d, UNISCALE) || flag(d, UNISCALE, Index::Enabled);
        click(d, LOG_X);
        click(d, UNISCALE);
        // The Y2 list leaves out the x name PE2 and the Y1 name PE1, so its second entry is PE3.
        choose(d, X_LIST + 2, 2);  // Y2: PE3 after PE1
        click(d, OK);
    });
    click(setup, EDIT_PLOT);
    settle();
    EXPECT_EQ(y, (Lines{"PE1", "", ""}));
    EXPECT_TRUE(uniscale_enabled);
    EXPECT_FALSE(uniscale_after_log);
    EXPECT_EQ(commands(), Lines{"PLOT (PE2;   PE1,   PE3:   UNISCALE)"});
}

TEST_F(GraphicDetails, PlotAllMakesCommandsForEveryExpression) {
    Dialog& setup = setup_page(case_with({"PE1: A", "PE2: B", "PE3: C", "PE5: A+B", "PE7: A+C"}));
    int per_page_max = 0;
    responder.answer_dialog(DETAILS, [&](Dialog& d) {
        // The spinner's maximum of 5 is the largest number of names per command.
        per_page_max = d.get_int(PER_PAGE, Index::RangeMax).value_or(0);
        click(d, LOG_Y);
        step_up_down(d, PER_PAGE, -3);  // 5 -> 2
        // PLOT_ALL ends the dialog by itself, so no OK click follows. The five expressions in
        // groups of two give three commands, and the last one holds PE7 alone.
        click(d, PLOT_ALL);
    });
    click(setup, NEW_PLOT);
    settle();
    EXPECT_EQ(per_page_max, 5);
    // Plot all writes its commands without the extra blanks that OK writes.
    EXPECT_EQ(commands(), (Lines{"PLOT (TIME;PE1,PE2:YLOG)", "PLOT (TIME;PE3,PE5:YLOG)", "PLOT (TIME;PE7:YLOG)"}));
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 1);
    // The setup spinner's range grows to the three new commands.
    EXPECT_EQ(setup.get_int(SPIN, Index::RangeMax), 3);
    save_and_load("all.vkc");
    EXPECT_EQ(commands(), (Lines{"PLOT(TIME;PE1,PE2:YLOG)", "PLOT(TIME;PE3,PE5:YLOG)", "PLOT(TIME;PE7:YLOG)"}));
}

TEST_F(GraphicDetails, PlotsPerPageFillsTheCommandWithTheNextNames) {
    Dialog& setup = setup_page(case_with({"PE1: A", "PE2: B", "PE3: C", "PLOT(TIME;PE1)"}));
    responder.answer_dialog(DETAILS, [](Dialog& d) {
        // Raising the count per command from one to three fills Y2 and Y3 with the names after
        // PE1.
        step_up_down(d, PER_PAGE, 2);
        click(d, OK);
    });
    click(setup, EDIT_PLOT);
    settle();
    EXPECT_EQ(commands(), Lines{"PLOT (TIME;   PE1,   PE2,   PE3)"});
}

TEST_F(GraphicDetails, DeletePlotAsksAndDeleteAllEmptiesTheList) {
    Dialog& setup =
        setup_page(case_with({"PE1: A", "PE2: B", "PLOT(TIME;PE1)", "PLOT(TIME;PE2)", "PLOT(TIME;PE1,PE2)"}));
    // Moves to plot 2, PLOT(TIME;PE2), which the deletes below act on.
    step_up_down(setup, SPIN, 1);
    settle();
    // Answering No leaves all three commands. The Yes that follows removes the selected one, and
    // the former third command becomes plot 2.
    responder.answer_box(ANSWER_NO);
    click(setup, DELETE_PLOT);
    settle();
    EXPECT_EQ(commands().size(), 3u);
    responder.answer_box(ANSWER_YES);
    click(setup, DELETE_PLOT);
    settle();
    EXPECT_EQ(commands(), (Lines{"PLOT(TIME;PE1)", "PLOT(TIME;PE1,PE2)"}));
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 2);
    EXPECT_EQ(setup.get_int(SPIN), 2);
    EXPECT_EQ(text(setup, COMMAND_TEXT), "PLOT(TIME;PE1,PE2)");
    ASSERT_FALSE(responder.boxes.empty());
    // front() is the box from the first, refused attempt; it quotes the command as written in the
    // case.
    EXPECT_EQ(responder.boxes.front().text, "Do you really want to remove the plotcommand: PLOT(TIME;PE2)");

    responder.answer_box(ANSWER_YES);
    click(setup, DELETE_ALL);
    settle();
    EXPECT_TRUE(commands().empty());
    // With no commands left the spinner shows 0 and Edit plot is disabled.
    EXPECT_EQ(setup.get_int(SPIN), 0);
    EXPECT_FALSE(flag(setup, EDIT_PLOT, Index::Enabled));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(GraphicDetails, MaxPlotstepsRefusesWhatIsNoPositiveIntegerAndHalvesOrDoubles) {
    Dialog& setup = setup_page(case_with({"PE1: A", "MAXPLOTSTEPS=500"}));
    ASSERT_EQ(text(setup, MAX_PLOTSTEPS), "500");
    struct Case {
        const char* typed;
        int steps;
        const char* shown;
        bool warned;
    };
    // "0" and "abc" are refused with a warning, and both the value and the text go back to 500. An
    // empty field keeps 500 silently and stays empty. "3" is taken.
    for (const Case& c : {Case{"0", 500, "500", true}, Case{"abc", 500, "500", true}, Case{"", 500, "", false},
                          Case{"3", 3, "3", false}}) {
        // Boxes are counted before each entry, so "warned" means that entry raised a new box.
        const size_t boxes = responder.boxes.size();
        type_text(setup, MAX_PLOTSTEPS, c.typed);
        settle();
        EXPECT_EQ(CASE_PARAMETERS.MAXPLOTSTEPS, c.steps) << c.typed;
        EXPECT_EQ(text(setup, MAX_PLOTSTEPS), c.shown) << c.typed;
        EXPECT_EQ(responder.boxes.size() > boxes, c.warned) << c.typed;
        if (c.warned) {
            EXPECT_EQ(responder.boxes.back().text, "You must enter a positive integer value");
        }
    }
    step_up_down(setup, HALVE_DOUBLE, -1);  // 3 halved, but not below 2
    settle();
    EXPECT_EQ(CASE_PARAMETERS.MAXPLOTSTEPS, 2);
    // The halve/double spinner shows the new step count as its value.
    EXPECT_EQ(setup.get_int(HALVE_DOUBLE), 2);
    type_text(setup, MAX_PLOTSTEPS, "10000");
    // 10000 doubled is 20000, which is clamped to 16384, and the text field follows.
    step_up_down(setup, HALVE_DOUBLE, 1);  // doubled, but not above 16384
    settle();
    EXPECT_EQ(CASE_PARAMETERS.MAXPLOTSTEPS, 16384);
    EXPECT_EQ(text(setup, MAX_PLOTSTEPS), "16384");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

// Alt+G on the graph page opens the Graphic Details dialog.
TEST_F(GraphicDetails, AltGOnTheGraphPageEditsThePlotShown) {
    setup_page(case_with({"PE1: A", "PE2: B", "PLOT(TIME;PE1)"}));
    show_page(TAB_GRAPHICS_OUTPUT);
    bool opened = false;
    responder.answer_dialog(DETAILS, [&](Dialog& d) {
        opened = true;
        // The Y2 list here is {"", PE2}, so entry 2 adds PE2 to the command of the plot shown.
        choose(d, X_LIST + 2, 2);
        click(d, OK);
    });
    // The key is sent to the main window with Alt held and "g" as its text, the way a real
    // keystroke arrives.
    press_key(main_window().window(), Qt::Key_G, Qt::AltModifier, "g");
    settle();
    EXPECT_TRUE(opened);
    EXPECT_EQ(commands(), Lines{"PLOT (TIME;   PE1,   PE2)"});
}

TEST_F(GraphicDetails, CompareSetupBuildsAnSsdCommandThatTheRunEvaluates) {
    // Called for its effect alone: it brings compare_data.csv into the test folder, where DF1
    // names it.
    example("compare_data.vkc");  // brings the data file along
    Dialog& setup = setup_page(
        case_with({"PE1: A", "PE2: B", "DF1:\"compare_data.csv\"", "PLOT(TIME;PE1)"}, "TEND=1800.0"));
    ASSERT_TRUE(flag(setup, COMPARE, Index::Enabled));
    Lines data_files, expressions;
    std::string built;
    responder.answer_dialog(COMPARE_SETUP, [&](Dialog& d) {
        // In the comparison dialog, 1276 lists the data files, 1275 the plot expressions, 1277 is
        // the comment, 1278 the built command, 1273 the list of SSD commands, 4 is Accept and 1070
        // is Remove.
        data_files = entries(d, 1276);
        expressions = entries(d, 1275);
        choose(d, 1276, 1);
        built = text(d, 1278);  // the plot expression is taken from PE1
        choose(d, 1275, 2);
        type_text(d, 1277, "fit");
        click(d, 4);  // Accept
        click(d, OK);
    });
    click(setup, COMPARE);
    settle();
    ASSERT_EQ(data_files.size(), 1u);
    // Entries show the slot name padded with blanks before its text.
    EXPECT_EQ(data_files[0].rfind("DF1:     ", 0), 0u) << data_files[0];
    EXPECT_EQ(expressions, (Lines{"PE1:       A", "PE2:       B"}));
    EXPECT_EQ(built, "SSD (DF1,PE1)");
    ASSERT_EQ(CASE_PARAMETERS.N_SSD_COMMANDS, 1);
    // The dialog writes the command padded before its comment. Saving and loading reduces the
    // padding to one blank.
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(1), "SSD(DF1,PE2)       ! fit");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    save_and_load("compared.vkc");
    ASSERT_EQ(CASE_PARAMETERS.N_SSD_COMMANDS, 1);
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(1), "SSD(DF1,PE2) ! fit");

    analyze_and_wait();
    // "- ok -" must come after "Analysing" in the log, so a message from an earlier step cannot
    // satisfy the check.
    ASSERT_NE(log().find("- ok -", log().find("Analysing")), std::string::npos) << log();
    const std::string report = read_file(folder / "compared.res");
    // The run's report, compared.res, has an SSD COMMAND section that names the command.
    // SSD_RESULTS(1) must be above zero.
    const size_t section = report.find("SSD COMMAND");
    ASSERT_NE(section, std::string::npos) << report;
    EXPECT_NE(report.find("SSD(DF1,PE2)", section), std::string::npos);
    ASSERT_TRUE(CASE_ARRAYS.SSD_RESULTS.allocated());
    EXPECT_GT(CASE_ARRAYS.SSD_RESULTS(1), 0.0);

    // Cancel puts the list back; the results of the run go either way.
    responder.answer_dialog(COMPARE_SETUP, [](Dialog& d) {
        // Removes the only command and then closes without OK. The list comes back with one
        // command, but the results of the run are freed all the same.
        choose(d, 1273, 1);
        click(d, 1070);  // Remove
        close_window(d);
    });
    click(setup, COMPARE);
    settle();
    EXPECT_EQ(CASE_PARAMETERS.N_SSD_COMMANDS, 1);
    EXPECT_FALSE(CASE_ARRAYS.SSD_RESULTS.allocated());
}

TEST_F(GraphicDetails, CompareListIsSortedAcceptReplacesTheSamePairAndRemoveTakesTheSelected) {
    example("compare_data.vkc");
    Dialog& setup = setup_page(case_with({"PE1: A", "PE2: B", "DF1:\"compare_data.csv\"", "PLOT(TIME;PE1)",
                                          "SSD(DF1,PE2)", "SSD(DF1,PE1) ! first try"},
                                         "TEND=1800.0"));
    Lines listed;
    std::string comment, built;
    bool remove_after_remove = true;
    responder.answer_dialog(COMPARE_SETUP, [&](Dialog& d) {
        // The list is sorted: PE1 comes before PE2, though the case gives them in the other order.
        listed = entries(d, 1273);
        choose(d, 1273, 1);
        // Selecting an entry loads its comment, and typing a new one rebuilds the command with the
        // padded comment.
        comment = text(d, 1277);
        type_text(d, 1277, "second try");
        built = text(d, 1278);
        click(d, 4);  // Accept: the same pair, so its entry is replaced
        choose(d, 1273, 2);
        // After a Remove nothing is selected, so Remove is disabled and the second click removes
        // nothing. Only SSD(DF1,PE1) remains.
        click(d, 1070);
        remove_after_remove = flag(d, 1070, Index::Enabled);
        click(d, 1070);  // no entry selected: nothing more goes
        click(d, OK);
    });
    click(setup, COMPARE);
    settle();
    EXPECT_EQ(listed, (Lines{"SSD(DF1,PE1) ! first try", "SSD(DF1,PE2)"}));
    EXPECT_EQ(comment, "first try");
    EXPECT_EQ(built, "SSD (DF1,PE1)       ! second try");
    EXPECT_FALSE(remove_after_remove);
    ASSERT_EQ(CASE_PARAMETERS.N_SSD_COMMANDS, 1);
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(1), "SSD(DF1,PE1)       ! second try");
}

// Every example shows a graph after its first Analyze: a new user opens it,
// runs it and sees its first plot drawn.
class ExampleGraph : public GraphicDetails, public ::testing::WithParamInterface<std::string> {};

TEST_P(ExampleGraph, FirstAnalyzeDrawsTheFirstPlot) {
    ASSERT_TRUE(start({example(GetParam())}));
    ASSERT_GT(CASE_PARAMETERS.N_PLOT_COMMANDS, 0) << GetParam() << " has no plot command";
    // A case that ignores the mass balance may be warned of it: go on.
    responder.answer_dialog(178, [](Dialog& d) { click(d, OK); });
    analyze_and_wait();
    std::string said;
    // The failure message collects every box text and every dialog id the run raised.
    for (const BoxRequest& box : responder.boxes) said += box.text + "\n";
    for (int dialog : responder.dialogs) said += "dialog " + std::to_string(dialog) + "\n";
    ASSERT_TRUE(CASE_ARRAYS.GRAPH_DATA.allocated()) << log() << said;
    show_page(TAB_GRAPHICS_OUTPUT);
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 1);
    // The first plot must leave more than 50 non-white pixels in the left half of its frame.
    EXPECT_GT(curve_pixels(), 50) << GetParam();
}

std::vector<std::string> example_cases() {
    std::vector<std::string> names;
    // Every .vkc file in the examples folder becomes one test case. Sorting gives a fixed order.
    for (const auto& entry : std::filesystem::directory_iterator(VELKASPOR_EXAMPLES))
        if (entry.path().extension() == ".vkc") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleGraph, ::testing::ValuesIn(example_cases()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Each test is named after its file up to the first dot:
                             // "compare_data.vkc" becomes "compare_data".
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
}  // namespace velkaspor::testing
