// The main window's commands of the generic handler: Show menu, Print,
// Save Result, fonts and margins, the log file, Prev and Next.
#include <QImage>

#include <algorithm>
#include <filesystem>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "engine/ui_services.h"
#include "shell/command_handler.h"
#include "shell/status_toolbar.h"
#include "text_viewer_fixture.h"

namespace velkaspor {
namespace {

using testing::lines_of;
using testing::read_file;

// Each test starts from the shell set up by the text viewer fixture with every command seam reset,
// so a SAVEJOB or PLOT_GRAPH replaced by an earlier test never reaches the next one.
class Commands : public testing::TextViewerFixture {
protected:
    void SetUp() override {
        TextViewerFixture::SetUp();
        COMMAND_SEAMS = CommandSeams{};
    }
    // Start-up with a copy of an example case loaded.
    void start_with_case() {
        // The case is a copy in the fixture folder; base is that copy's path without extension, to
        // which the tests append .tbl, .vkt and .emf.
        case_path = example("water_single_pulse.vkc");
        ASSERT_TRUE(start({case_path}));
        base = (folder / "water_single_pulse").string();
    }
    Dialog& main() { return DLG(101); }
    // A section is looked up in TAB_POSITIONS to find its tab position, rather than being used as
    // a tab index itself.
    void show_tab(int section) { choose(main(), 1011, WINDOW_STATE.TAB_POSITIONS[static_cast<size_t>(section)]); }
    // Reads the caption of the text output tab, or an empty string when there is none.
    std::string tab_title() { return main().get_text(1011, WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT]).value_or(""); }
    // Returns the texts of the message boxes raised so far and clears them, so each check sees
    // only the boxes since the previous call.
    std::vector<std::string> box_texts() {
        std::vector<std::string> t;
        for (const BoxRequest& b : responder.boxes) t.push_back(b.text);
        responder.boxes.clear();
        return t;
    }
    // Plot commands and graph data as a finished run leaves them.
    void graphs(int plot_commands) {
        // Only the plot count varies between callers: with 3 plots a metafile name carries the
        // plot number, with 1 it does not.
        CASE_PARAMETERS.N_PLOT_COMMANDS = plot_commands;
        CASE_PARAMETERS.N_PLOT_EXPRESSIONS = 2;
        CASE_ARRAYS.GRAPH_DATA.allocate(0, 3, 0, 2);
    }
    std::string case_path, base;
};

// The limit shown is 100 characters: "Case file: " (11) plus the 70-character path is 81, so the
// path goes to a second line; the 90-character path with a slash keeps its first 59 characters,
// "..." and its file name; a 90-character name without a slash is simply cut to 100.
TEST(LongTitle, ShortLongAndBrokenCaptions) {
    const std::string prefix = "Case file: ";  // 11 characters
    const std::string tail = "/x.res";        // 6 characters
    const std::string path70 = "/" + std::string(69, 'a');
    const std::string path90 = "/" + std::string(83, 'b') + tail;
    const std::string bare90(90, 'c');
    EXPECT_EQ(LONG_TITLE(prefix, "/a/b.vkc"), "Case file: /a/b.vkc");
    EXPECT_EQ(LONG_TITLE(prefix, path70), prefix + "\r\n" + path70);
    EXPECT_EQ(LONG_TITLE(prefix, path90), prefix + path90.substr(0, 59) + "..." + tail);
    EXPECT_EQ(LONG_TITLE(prefix, bare90), (prefix + bare90).substr(0, 100));
}

TEST_F(Commands, ShowMenuShowsEachFileWithItsTitleCaptionAndTip) {
    start_with_case();
    // The report before any run.
    click(main(), 1149);
    // Clicking 1149 before any run reports that there is no analysis report, instead of showing a
    // tab.
    EXPECT_EQ(box_texts(), std::vector<std::string>{"No Analysis Report available"});
    EXPECT_EQ(START_VALUES.SAVE_RESULT_TIP, "Save Present Report as (CTRL+S)");
    click(main(), 1107);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"No graphics table available"});

    // With the table file written, the same command shows it on the text output tab and records it
    // as the shown result file.
    write_case("water_single_pulse.tbl", "time A\n1 2\n");
    click(main(), 1107);
    EXPECT_EQ(tab_title(), "Graphics Table");
    EXPECT_EQ(selected_tab(), WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT]);
    EXPECT_EQ(PATHS.SHOWN_RESULT_FILE, base + ".tbl");
    EXPECT_EQ(shown().at(0), "time A");
    EXPECT_EQ(RESULT_VIEW.SHOWN_RESULT_CAPTION, LONG_TITLE("Table file: ", base + ".tbl"));
    EXPECT_FALSE(START_VALUES.CASE_TEXT_SHOWN);

    // The stored case offers Edit text.
    click(main(), 30008);
    EXPECT_EQ(tab_title(), "Original Casefile");
    EXPECT_EQ(PATHS.SHOWN_RESULT_FILE, case_path);
    EXPECT_TRUE(START_VALUES.CASE_TEXT_SHOWN);
    // The flag of control 1039 is read as visible while the stored case is shown; the next check
    // confirms the Save tooltip changes with it.
    EXPECT_TRUE(main().get_flag(1039, Index::Visible).value_or(false));
    EXPECT_EQ(START_VALUES.SAVE_RESULT_TIP, "Save Original Casefile as");

    // The log is shown from its end.
    for (int i = 0; i < 200; ++i) LOG.line("log line " + std::to_string(i));
    click(main(), 1146);
    EXPECT_EQ(tab_title(), "Logfile");
    EXPECT_EQ(PATHS.SHOWN_RESULT_FILE, LOG.path());
    EXPECT_FALSE(START_VALUES.CASE_TEXT_SHOWN);
    EXPECT_GT(position(), 1);
    const auto tail = shown();
    EXPECT_NE(std::find(tail.begin(), tail.end(), "log line 199"), tail.end());
    EXPECT_TRUE(responder.boxes.empty());
}

// An unmodified case is shown from its own file and writes no .vkt; a modified one is saved to
// base.vkt with the page values, while the case file, its path and the modified flag stay as they
// were.
TEST_F(Commands, PresentCaseWritesAViewFileOnlyForAChangedCaseAndKeepsThePathAndFlags) {
    start_with_case();
    click(main(), 30019);
    EXPECT_EQ(PATHS.SHOWN_RESULT_FILE, case_path);
    EXPECT_FALSE(std::filesystem::exists(base + ".vkt"));

    CASE_FLAGS.CASE_MODIFIED = true;
    DLG(PAGE_DIALOG_IDS[TAB_INTEGRATION]).set_text(1027, "7.25E-06");  // Final Time, read back by the save
    click(main(), 30019);
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(tab_title(), "Present Casefile");
    EXPECT_EQ(PATHS.SHOWN_RESULT_FILE, base + ".vkt");
    EXPECT_NE(read_file(base + ".vkt").find("7.25"), std::string::npos);
    EXPECT_EQ(read_file(case_path).find("7.25"), std::string::npos);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, case_path);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_TRUE(START_VALUES.CASE_TEXT_SHOWN);
    // The status line keeps the asterisk that marks the case as modified.
    EXPECT_EQ(main().get_text(1099), "Case file   *");

    // The default case has nothing to show.
    main().set_text(1006, "Untitled");
    CASE_FLAGS.CASE_MODIFIED = false;
    click(main(), 30019);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"No case to show"});
}

TEST_F(Commands, PresentJobIsWrittenBesideTheCaseAndTheJobKeepsItsPath) {
    start_with_case();
    const std::string job = write_case("steps.vkj", "$Job\n");
    JOB_FLAGS.JOB_FILE_PATH = job;
    JOB_FLAGS.JOB_OPEN = true;
    JOB_FLAGS.JOB_MODIFIED = true;
    std::string written;
    // The seam records where the job is written and writes its own text, so the shown first line
    // proves the view reads the written file.
    COMMAND_SEAMS.SAVEJOB = [&written](const std::string& path) {
        written = path;
        std::ofstream(path) << "job as edited\n";
        return true;
    };
    click(main(), 30024);
    EXPECT_EQ(written, base + ".vkt");
    EXPECT_EQ(JOB_FLAGS.JOB_FILE_PATH, job);
    EXPECT_EQ(tab_title(), "Present Jobfile");
    EXPECT_EQ(shown().at(0), "job as edited");
    EXPECT_EQ(START_VALUES.SAVE_RESULT_TIP, "Save Present Jobfile as (CTRL+S)");

    // A failing save raises an error box naming base.vkt and still leaves the job's own path
    // unchanged.
    COMMAND_SEAMS.SAVEJOB = [](const std::string&) { return false; };
    click(main(), 30024);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Error saving Velkaspor Job " + base + ".vkt"});
    EXPECT_EQ(JOB_FLAGS.JOB_FILE_PATH, job);
}

TEST_F(Commands, PrintAndSaveOfATextPage) {
    start_with_case();
    show_tab(TAB_IDENTIFICATION);
    // With no shown file, both Print and Save Result refuse, each with its own box.
    PATHS.SHOWN_RESULT_FILE.clear();
    click(main(), 30018);
    click(main(), 30028);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"There is nothing to print", "There is nothing ready to save"}));

    click(main(), 30008);
    // The printer answer is a PDF path, so a printed page shows up as a non-empty file.
    responder.answer_printer((folder / "case.pdf").string());
    click(main(), 30018);
    EXPECT_EQ(responder.printer_requests, 1);
    EXPECT_GT(std::filesystem::file_size(folder / "case.pdf"), 0u);
    EXPECT_TRUE(box_texts().empty());

    // Save Result copies the shown file; a name without extension gets its extension.
    responder.answer_file((folder / "copy").string());
    click(main(), 30028);
    EXPECT_EQ(read_file(folder / "copy.vkc"), read_file(case_path));
    EXPECT_EQ(responder.files.back().title, "Save a copy of water_single_pulse.vkc");
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(Commands, GraphsArePrintedAllOrOneAndSavedAsMetafiles) {
    start_with_case();
    show_tab(TAB_GRAPHICS_OUTPUT);
    // Without graph data, print and save refuse before asking anything.
    CASE_ARRAYS.GRAPH_DATA.release();
    click(main(), 30018);
    click(main(), 30028);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"No graphics to print", "No graphics to save"}));

    graphs(3);
    std::vector<int> drawn;
    // Records CURRENT_PLOT on every draw and draws a rectangle, so the metafile and the PDF have
    // content.
    COMMAND_SEAMS.PLOT_GRAPH = [&drawn](DrawDevice& dc, float, int left, int bottom, int right, int top, bool) {
        drawn.push_back(GRAPH_STATE.CURRENT_PLOT);
        dc.set_pen(0);
        dc.rectangle(left, top, right, bottom);
    };
    // Plot 2 is the one shown; answering Yes prints all three plots in order, then restores the
    // shown plot.
    DLG(PAGE_DIALOG_IDS[TAB_GRAPHICS_SETUP]).set_int(1218, 2);
    responder.answer_box(ANSWER_YES);
    responder.answer_printer((folder / "all.pdf").string());
    click(main(), 30018);
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 2);  // the plot shown, not the last one printed
    EXPECT_TRUE(std::filesystem::exists(folder / "all.pdf"));
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Print all pages (Yes) or just the present (No)"});

    drawn.clear();
    responder.answer_box(ANSWER_NO);
    // No asks for the present plot only, but the printer dialog is cancelled, so nothing is drawn
    // and "Nothing printed" is the last box.
    responder.answer_printer("");  // the printer dialog cancelled
    click(main(), 30018);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(box_texts().back(), "Nothing printed");

    // The metafile of the plot shown: proposed with its number, a name without
    // extension gets it too.
    responder.answer_file((folder / "mine").string());
    click(main(), 30028);
    EXPECT_EQ(responder.files.back().start, base + "_2.emf");
    EXPECT_EQ(responder.files.back().filter, "WMF file (*.emf)|*.emf||");
    EXPECT_GT(std::filesystem::file_size(folder / "mine_2.emf"), 0u);
    EXPECT_EQ(drawn, std::vector<int>{2});

    // With one plot the proposed name has no number.
    graphs(1);
    responder.answer_file("");
    click(main(), 30028);
    EXPECT_EQ(responder.files.back().start, base + ".emf");
    EXPECT_TRUE(responder.boxes.empty());
}

TEST(GraphBoxes, GraphsOfThreeToTwoFollowDownThePage) {
    // A4 at 100 units per cm: 2100 x 2970; margins 2 cm: 200 units.
    const auto boxes = graph_boxes(4, 100.0f, 2100, 2970, {2.0f, 2.0f, 2.0f, 2.0f});
    // Each row of expected values is new_page, left, top, right, bottom; left and right are the
    // 200 margin and 2100 - 200 = 1900.
    ASSERT_EQ(boxes.size(), 4u);
    // GW = min(2100, 4455) = 2100, GH = min(2970, 1400) = 1400.
    const int expected[4][5] = {{0, 200, 200, 1900, 1200},
                                {0, 200, 1400, 1900, 2400},   // top = 200 + 1200, bottom = 1400 + 1400 - 400
                                {1, 200, 200, 1900, 1200},    // 3400 would pass 2970 - 200
                                {0, 200, 1400, 1900, 2400}};
    for (size_t k = 0; k < boxes.size(); ++k) {
        const GraphBox& b = boxes[k];
        EXPECT_EQ((std::array<int, 5>{b.new_page, b.left, b.top, b.right, b.bottom}),
                  (std::array<int, 5>{expected[k][0], expected[k][1], expected[k][2], expected[k][3], expected[k][4]}))
            << "graph " << k + 1;
    }
}

TEST_F(Commands, PageSetupRefusesAnIllegalSizeAndShowsTheStoredValuesAgain) {
    start_with_case();
    std::vector<std::string> sizes_shown;
    // Each answer_dialog queues one response; a refused size brings the dialog back, so one click
    // on 30021 runs all three in order, and two refusals give two boxes.
    responder.answer_dialog(136, [&sizes_shown](Dialog& d) {
        sizes_shown.push_back(d.get_text(1037).value_or(""));
        type_text(d, 1030, "1.5");
        d.set_text(1037, "12");
        d.set_text(1039, "T");  // a logical, not a size
        click(d, 1);
    });
    responder.answer_dialog(136, [&sizes_shown](Dialog& d) {
        sizes_shown.push_back(d.get_text(1037).value_or(""));
        d.set_text(1039, "abc");
        click(d, 1);
    });
    responder.answer_dialog(136, [&sizes_shown](Dialog& d) {
        sizes_shown.push_back(d.get_text(1037).value_or(""));
        // The margin typed in the first round is still shown after the refusals.
        EXPECT_EQ(d.get_text(1030), "1.5");
        d.set_text(1039, "14");
        click(d, 1);
    });
    click(main(), 30021);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Illegal fontsize", "Illegal fontsize"}));
    // The accepted report size is stored at once and shown when the dialog comes back.
    EXPECT_EQ(sizes_shown, (std::vector<std::string>{"10", "12", "12"}));
    EXPECT_EQ(SETTINGS.PRINT_FONTS.report.size, "12");
    EXPECT_EQ(SETTINGS.PRINT_FONTS.graphics.size, "14");
    EXPECT_FLOAT_EQ(SETTINGS.PAGE_MARGINS[0], 1.5f);

    // Cancel keeps everything.
    responder.answer_dialog(136, [](Dialog& d) {
        d.set_text(1037, "20");
        click(d, 2);
    });
    click(main(), 30021);
    EXPECT_EQ(SETTINGS.PRINT_FONTS.report.size, "12");
}

TEST_F(Commands, ClearLogEmptiesTheShownLogAndLaterLinesFollowTheNewHeader) {
    start_with_case();
    click(main(), 1146);
    click(main(), 30029);
    EXPECT_EQ(page().get_text(REPORT_FIELD), " ");
    LOG.line("after clearing");
    const auto lines = lines_of(read_file(LOG.path()));
    ASSERT_EQ(lines.size(), 3u);
    // rfind with position 0 checks the prefix only, since the rest of the header line differs from
    // run to run.
    EXPECT_EQ(lines[0].rfind("Velkaspor (Version 0.10) - started on ", 0), 0u);
    EXPECT_EQ(lines[1], "  --- Error log ---");
    EXPECT_EQ(lines[2], "after clearing");
}

TEST_F(Commands, PrevAndNextStayWithinThePlotsAndRunsRefuseOtherCommands) {
    start_with_case();
    CASE_PARAMETERS.N_PLOT_COMMANDS = 2;
    GRAPH_STATE.CURRENT_PLOT = 1;
    int redraws = 0;
    HOOKS.TIMERPROCG = [&redraws] { ++redraws; };
    // Starting on plot 1 of 2, 1153 steps up and 1152 down, and the second click at each end goes
    // nowhere: 2, 2, 1, 1, which keeps the plot inside 1..2.
    for (int id : {1153, 1153, 1152, 1152}) click(main(), id);
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 1);
    EXPECT_EQ(DLG(PAGE_DIALOG_IDS[TAB_GRAPHICS_SETUP]).get_int(1218), 1);
    // The redraw waits for a timer, so four quick clicks cause one TIMERPROCG call.
    fire_pending_timers();
    EXPECT_EQ(redraws, 1);  // one redraw for the burst

    // During a run the Show commands do nothing, not even the status line.
    CASE_FLAGS.CASE_MODIFIED = true;
    RUN_ACTIVE = true;
    click(main(), 30008);
    RUN_ACTIVE = false;
    EXPECT_NE(PATHS.SHOWN_RESULT_FILE, case_path);
    EXPECT_EQ(main().get_text(1099), "Case file");
}

}  // namespace
}  // namespace velkaspor
