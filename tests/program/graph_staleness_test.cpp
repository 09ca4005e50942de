// The graph of a run after the case's plot expressions or plot commands
// changed, without a new run: a curve is drawn only under the expression
// that produced it, or the graph says to analyze again; on the screen, on
// paper and in a saved metafile alike. A plot command that names only
// expressions the data still hold is drawn from them.
#include <QColor>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../reactions/recording_device.h"
#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/slot_lists.h"
#include "graphics/graphics_output_page.h"
#include "plotdata/graph_view.h"
#include "shell/shell_state.h"
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

constexpr int ANALYZE = 1013, BALANCE_WARNING = 178, GRAPH = 112, OK = 1;
constexpr int PE_LIST = 1063, EDIT = 1039, INSERT = 1072;
constexpr int EXPRESSION_EDITOR = 119, EXPRESSION = 1063, COMMENT = 1079;
constexpr int EDIT_PLOT = 30023, DETAILS = 144, X_LIST = 1196;
constexpr int SAVE_RESULT = 30028, PRINT = 30018;
constexpr int SCROLL_BAR = 1262, RANGE_RIGHT = 1266;
const char* const CHANGED = "The setup has changed";
const char* const AGAIN = "Analyze again";

// Records the texts, and the lines by the pen they were drawn with.
class ColourDevice : public RecordingDevice {
public:
    void set_pen(Colour colour, int, LineType) override { pen_ = colour; }
    void line_to(int x, int y) override {
        RecordingDevice::line_to(x, y);
        line_colours.push_back(pen_);
    }
    void fill_rect(int left, int top, int right, int bottom, Colour colour) override {
        RecordingDevice::fill_rect(left, top, right, bottom, colour);
        line_colours.clear();
    }
    std::vector<Colour> line_colours;  // since the last fill

private:
    Colour pen_ = 0;
};

// What the graph page draws: its texts and how many lines in each curve's colour.
struct Drawn {
    std::vector<std::string> texts;
    std::vector<RecordingDevice::Line> lines;
    int curve_lines[3] = {0, 0, 0};  // curves 1 to 3
    bool says(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
    // Some text begins with START: a legend names its expression with its
    // line ("PE1:e[-]").
    bool says_start(const std::string& start) const {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
    }
};

// The EMF text records hold their text in UTF-16.
bool emf_holds(const std::string& file, const std::string& text) {
    std::string wide;
    for (char c : text) wide += std::string{c, '\0'};
    return read_file(file).find(wide) != std::string::npos;
}

class GraphStaleness : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    // The water example run: PE1 e[-], PE2 OH, PE3 O2[-]+HO2 against time.
    void run_water() {
        ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
        // The case ignores the mass balance (UNBAL) and is warned of it: go on.
        responder.answer_dialog(BALANCE_WARNING, [](Dialog& d) { click(d, OK); });
        click(main_window(), ANALYZE);
        wait_for_run_end();
        settle();
        std::string said;
        for (const std::string& text : box_texts()) said += text + "\n";
        ASSERT_TRUE(CASE_ARRAYS.GRAPH_DATA.allocated()) << log() << said;
    }
    // Selects plot expression ROW on the Graphics Setup page, clicks BUTTON
    // and gives the editor EXPRESSION and COMMENT.
    void expression_editor(int row, int button, const std::string& expression, const std::string& comment = "") {
        Dialog& page = show_page(TAB_GRAPHICS_SETUP);
        responder.answer_dialog(EXPRESSION_EDITOR, [&](Dialog& d) {
            type_text(d, EXPRESSION, expression);
            type_text(d, COMMENT, comment);
            click(d, OK);
        });
        choose(page, PE_LIST, row);
        settle();
        click(page, button);
        settle();
    }
    // Graphic details on plot 1: X_ROW of the x list, then Y_ROWS of the y
    // lists in turn (each choice clears the names after it).
    void edit_plot(int x_row, std::vector<int> y_rows) {
        responder.answer_dialog(DETAILS, [&](Dialog& d) {
            if (x_row > 0) choose(d, X_LIST, x_row);
            for (size_t k = 0; k < y_rows.size(); ++k) choose(d, X_LIST + 1 + static_cast<int>(k), y_rows[k]);
            click(d, OK);
        });
        main_window().command(EDIT_PLOT);
        settle();
    }
    // The Graphics Output page shown, and what it draws.
    Drawn graph_page() {
        show_page(TAB_GRAPHICS_OUTPUT);
        ColourDevice dc;
        DRAW_GRAPH(dc, 800, 500);
        settle();
        Drawn d;
        for (const RecordingDevice::Text& t : dc.texts) d.texts.push_back(t.text);
        d.lines = dc.lines;
        for (Colour c : dc.line_colours)
            for (int i = 0; i < 3; ++i) d.curve_lines[i] += c == static_cast<Colour>(SETTINGS.CURVE_COLOURS[i + 1]);
        return d;
    }
    // The graph printed into a PDF file, as text.
    std::string printed() {
        responder.printer_proposals.clear();
        responder.print_to_proposed_file();
        click(main_window(), PRINT);
        settle();
        EXPECT_EQ(responder.printer_proposals.size(), 1u);
        if (responder.printer_proposals.empty()) return {};
        return command_output("pdftotext '" + responder.printer_proposals[0] + "' -");
    }
    // The graph saved as a metafile NAME.
    std::string saved(const std::string& name) {
        const std::string emf = (folder / name).string();
        responder.answer_file(emf);
        click(main_window(), SAVE_RESULT);
        settle();
        EXPECT_TRUE(std::filesystem::exists(emf));
        return emf;
    }
    // The graph of the run as it stands: three curves with their legends.
    static void expect_whole_graph(const Drawn& d) {
        for (const char* legend : {"PE1:", "PE2:OH", "PE3:O2[-]+HO2"}) EXPECT_TRUE(d.says_start(legend)) << legend;
        EXPECT_FALSE(d.says(CHANGED));
        for (int n : d.curve_lines) EXPECT_GT(n, 20);
        EXPECT_GT(graph_pixels_of(QColor(0, 255, 0)), 100) << "no second curve on the screen";
    }
    // The message in place of the curves: no curve, no legend.
    static void expect_analyze_again(const Drawn& d) {
        EXPECT_TRUE(d.says(CHANGED));
        EXPECT_TRUE(d.says(AGAIN));
        EXPECT_FALSE(d.says_start("PE"));
        for (int n : d.curve_lines) EXPECT_EQ(n, 0);
        EXPECT_EQ(graph_pixels_of(QColor(0, 255, 0)), 0) << "a curve on the screen";
    }
};

// Fault guarded: after a run, PE1 edited from e[-] to H2O2 drew the hydrated
// electron's curve labelled "PE1:H2O2"; an expression moved to another
// number by an insert before it was drawn the same way.
TEST_F(GraphStaleness, AnExpressionChangedAfterTheRunIsNotDrawnUnderItsNewText) {
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"edited", [this] { expression_editor(1, EDIT, "H2O2"); }},
        // e[-] becomes PE2, whose column holds OH; the command follows it.
        {"inserted before", [this] { expression_editor(1, INSERT, "H2O2"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        run_water();
        expect_whole_graph(graph_page());
        c.make();
        ASSERT_EQ(SLOT_LISTS.PE_LIST(1), "PE1:H2O2");
        expect_analyze_again(graph_page());
        stop();
    }
}

// The unchanged case is drawn as before, and so is one whose expression was
// typed back as the run had it (blanks and a comment aside).
TEST_F(GraphStaleness, AnExpressionTypedBackIsDrawnAgain) {
    run_water();
    const Drawn before = graph_page();
    expect_whole_graph(before);
    expression_editor(1, EDIT, "H2O2");
    expect_analyze_again(graph_page());
    expression_editor(1, EDIT, "e [-]", "typed back");
    const Drawn after = graph_page();
    expect_whole_graph(after);
    EXPECT_EQ(after.lines, before.lines);
}

// Printing and saving the graph follow the screen.
TEST_F(GraphStaleness, PrintedAndSavedGraphsFollowTheScreen) {
    run_water();
    show_page(TAB_GRAPHICS_OUTPUT);
    const std::string whole = printed();
    EXPECT_NE(whole.find("PE1:"), std::string::npos) << whole;
    EXPECT_TRUE(emf_holds(saved("whole.emf"), "PE1:e[-]"));

    expression_editor(1, EDIT, "H2O2");
    show_page(TAB_GRAPHICS_OUTPUT);
    const std::string text = printed();
    EXPECT_NE(text.find(CHANGED), std::string::npos) << text;
    EXPECT_NE(text.find(AGAIN), std::string::npos) << text;
    EXPECT_EQ(text.find("PE1:"), std::string::npos) << text;
    const std::string emf = saved("changed.emf");
    EXPECT_TRUE(emf_holds(emf, CHANGED));
    EXPECT_FALSE(emf_holds(emf, "PE1:"));
    EXPECT_FALSE(emf_holds(emf, "H2O2"));
}

// The graph data are kept per plot expression: a command edited after the
// run draws the expressions that still mean what they meant, and says to
// analyze again where it names one that does not, on either axis.
TEST_F(GraphStaleness, PlotCommandsEditedInGraphicDetailsDrawWhatTheDataHold) {
    run_water();
    expression_editor(1, EDIT, "H2O2");
    // Y1: PE2 of PE1..PE3; Y2: PE3 of "", PE1, PE3.
    edit_plot(0, {2, 3});
    ASSERT_EQ(trim(CASE_ARRAYS.PLOT_LINES(1)).rfind("PLOT (TIME;   PE2,   PE3)", 0), 0u) << CASE_ARRAYS.PLOT_LINES(1);
    const Drawn kept = graph_page();
    EXPECT_FALSE(kept.says(CHANGED));
    EXPECT_TRUE(kept.says("PE2:OH"));
    EXPECT_TRUE(kept.says("PE3:O2[-]+HO2"));
    EXPECT_GT(kept.curve_lines[0], 20);
    EXPECT_GT(kept.curve_lines[1], 20);
    EXPECT_TRUE(DLG(GRAPH).get_flag(SCROLL_BAR, Index::Visible).value_or(false));

    // x: PE1 of TIME, PE1..PE3; y: PE2 by default.
    edit_plot(2, {});
    ASSERT_EQ(trim(CASE_ARRAYS.PLOT_LINES(1)).rfind("PLOT (PE1;   PE2)", 0), 0u) << CASE_ARRAYS.PLOT_LINES(1);
    // The message alone: no heading, title, frame, axis or curve; nor the
    // page's range and scroll bar.
    const Drawn x_changed = graph_page();
    EXPECT_EQ(x_changed.texts, (std::vector<std::string>{CHANGED, AGAIN}));
    EXPECT_EQ(x_changed.lines.size(), 0u);
    EXPECT_FALSE(DLG(GRAPH).get_flag(SCROLL_BAR, Index::Visible).value_or(true));
    EXPECT_FALSE(DLG(GRAPH).get_flag(RANGE_RIGHT, Index::Visible).value_or(true));
    EXPECT_TRUE(GRAPH_VIEW_STATE.GRAPH_UNAVAILABLE);

    // x: PE2; y: PE3 of PE1, PE3: both as the run had them, drawn against each other.
    edit_plot(3, {2});
    ASSERT_EQ(trim(CASE_ARRAYS.PLOT_LINES(1)).rfind("PLOT (PE2;   PE3)", 0), 0u) << CASE_ARRAYS.PLOT_LINES(1);
    const Drawn x_kept = graph_page();
    EXPECT_FALSE(x_kept.says(CHANGED));
    EXPECT_TRUE(x_kept.says("PE3:O2[-]+HO2"));
    EXPECT_TRUE(x_kept.says("PE2:OH"));  // the x title
    EXPECT_GT(x_kept.lines.size(), 100u);
    EXPECT_FALSE(GRAPH_VIEW_STATE.GRAPH_UNAVAILABLE);
}

}  // namespace
}  // namespace velkaspor::testing
