// The formula panes on their pages: the reactions pane with its rows and
// scroll bar, an expression pane with its scroll bar and debug trace, and
// the formula saved as a metafile.
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <QListWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "casemodel/case_file.h"
#include "platform/widgets.h"
#include "reaction_page_fixture.h"
#include "reactions/expression_drawing.h"
#include "reactions/formula_metafile.h"
#include "reactions/reaction_formula.h"

namespace velkaspor::testing {
namespace {

namespace fs = std::filesystem;

// Takes the picture of control 1016 on the given page. The cast is to a reference, so a control of
// another kind throws std::bad_cast instead of yielding null.
QImage pane_image(Dialog& page) { return dynamic_cast<DrawingPane*>(page.control(1016))->image(); }

// Counts the dark pixels: those whose qGray value is below 128. A blank pane gives 0, so the tests
// use this count to tell a drawn pane from an empty one.
int ink(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
}

// Reads a text file one line at a time, without the line ends. A file that cannot be opened ends
// the loop at once and gives an empty vector.
std::vector<std::string> lines_of(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Copies the whole file in binary mode, so no line-end translation changes the byte offsets that
// the metafile checks read.
std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The reaction page of the fixture plus the Refreshable Parameters page,
// in a folder of the test's own.
class FormulaPanes : public ReactionPage {
protected:
    // The base page is set up first. Dialog 138 is then built from its row in the dialog table,
    // with that row's callbacks, before it is created. Last, the test moves into a folder of its
    // own, so files written by bare name, such as the trace, land there.
    void SetUp() override {
        ReactionPage::SetUp();
        SETTINGS.PRINT_FONTS.formula = {"Arial", "12"};
        // Only the row with id 138 is used. A failed setup stops SetUp through the ASSERT.
        for (const DialogRow& row : DIALOG_TABLE()) {
            if (row.id != 138) continue;
            ASSERT_TRUE(DLG(138).setup(RESOURCES(), 138));
            register_callbacks(DLG(138), row);
        }
        DLG(138).create_modeless(nullptr, true);
        // Maps the refreshables tab to page position 11, so that show_tab(11) later selects this
        // page for SAVEFORMULA.
        WINDOW_STATE.TAB_POSITIONS[TAB_REFRESHABLES] = 11;
        // The process id keeps the folders of test processes that run side by side apart.
        folder = fs::temp_directory_path() / ("velkaspor_formulas_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        before = fs::current_path();
        fs::current_path(folder);
    }
    // TearDown undoes SetUp in reverse order. It leaves the folder before removing it, and it
    // clears DEBUG_MODE so that later tests write no trace.
    void TearDown() override {
        fs::current_path(before);
        fs::remove_all(folder);
        SETTINGS.DEBUG_MODE = false;
        DLG(138).release();
        ReactionPage::TearDown();
    }
    static Dialog& refreshables() { return DLG(138); }
    // Only records the selected tab. Nothing is drawn until a call reads it.
    void show_tab(int tab) { WINDOW_STATE.SELECTED_TAB = tab; }

    fs::path folder, before;
};

// The empty second entry gets no row, and "!Re3" is a disabled reaction. The pane is drawn only
// when the pending timers fire.
TEST_F(FormulaPanes, ReactionsAreDrawnOneARowFromTheScrollPosition) {
    set_case({"Re1:2*H2O=H2O2+H2;A=1", "", "!Re3:Fe[+++]+e[-]=Fe[++];", "Re4:SO4[--]=SO4[-]+e[-];"});
    choose(page(), REACTION_LIST, 1);
    fire_pending_timers();
    const QImage drawn = pane_image(page());
    EXPECT_GT(ink(drawn), 100);
    EXPECT_EQ(REACTION_FORMULA.FORMULA_COUNT, 4);
    // The pane holds one reaction per 24 pixels after a 10-pixel margin. For example, a 250-pixel
    // pane gives (250 - 10) / 24 = 10 rows.
    EXPECT_EQ(REACTION_FORMULA.FORMULA_LINES, (drawn.height() - 10) / 24);
    EXPECT_EQ(page().get_int(FORMULA_SCROLL, Index::RangeMax), 4);
    EXPECT_GT(REACTION_FORMULA.MARKED_FORMULA_WIDTH, 0);

    // the marked reaction is disabled: no width for its metafile
    choose(page(), REACTION_LIST, 2);
    // Row 2 is the disabled Re3, because the empty slot has no row.
    fire_pending_timers();
    EXPECT_EQ(REACTION_FORMULA.MARKED_FORMULA_WIDTH, 0);

    // the reaction count is above the used slots: the rows past them stay empty
    CASE_PARAMETERS.N_REACTIONS = 20;
    // With 20 reactions and the scroll position at 10, every row shown lies past the four used
    // slots, so nothing is drawn.
    DRAWREACTIONS(page(), FORMULA_PANE, 20);
    page().set_int(FORMULA_SCROLL, 10);
    page().fire(FORMULA_SCROLL, Event::Change);
    EXPECT_EQ(ink(pane_image(page())), 0);
}

// The bar scrolls in steps of 10 pixels. For example, a formula 1000 wide in a pane 399 wide gives
// a maximum of 1000 / 10 + 1 = 101 and a page step of (399 + 1) / 10 = 40.
TEST_F(FormulaPanes, AnExpressionWiderThanThePaneGetsItsScrollBar) {
    const std::string wide = "<k=" + std::string(60, 'a') + "+" + std::string(60, 'b');
    DRAWEXPRESSION(refreshables(), EXPRESSION_PANE, wide);
    const int pane_width = pane_image(refreshables()).width();
    const int width = EXPRESSION_DRAWING.EXPRESSION_WIDTH;
    ASSERT_GT(width, pane_width);
    EXPECT_EQ(refreshables().get_flag(EXPRESSION_SCROLL, Index::Visible), true);
    EXPECT_EQ(refreshables().get_int(EXPRESSION_SCROLL, Index::RangeMax), width / 10 + 1);
    EXPECT_EQ(refreshables().get_int(EXPRESSION_SCROLL, Index::PageStep), (pane_width + 1) / 10);

    // Scrolling to 5 redraws the formula 50 pixels further on. It uses LAST_EXPRESSION, so the
    // scroll event needs no text of its own.
    const QImage at_start = pane_image(refreshables());
    refreshables().set_int(EXPRESSION_SCROLL, 5);
    refreshables().fire(EXPRESSION_SCROLL, Event::Change);
    EXPECT_NE(pane_image(refreshables()), at_start);
    EXPECT_EQ(EXPRESSION_TREE.LAST_EXPRESSION, wide);

    // Regression: a narrow formula after scrolling a wide one was drawn
    // shifted out of the pane with no scroll bar to bring it back.
    DRAWEXPRESSION(refreshables(), EXPRESSION_PANE, "<k=a");
    // A formula that fits hides the bar and puts its position back to 0.
    EXPECT_EQ(refreshables().get_flag(EXPRESSION_SCROLL, Index::Visible), false);
    EXPECT_EQ(refreshables().get_int(EXPRESSION_SCROLL), 0);
    EXPECT_GT(ink(pane_image(refreshables())), 10);

    // An empty text leaves the pane blank.
    DRAWEXPRESSION(refreshables(), EXPRESSION_PANE, "");
    EXPECT_EQ(ink(pane_image(refreshables())), 0);
}

// Without debug mode no trace is written. The "! note" comment never reaches the trace, whose
// expression line reads "a+b". The node row gives the left part, operator code 5 with its "+"
// sign, the right part and the sub-expression.
TEST_F(FormulaPanes, DebugModeWritesTheTraceFile) {
    DRAWEXPRESSION(refreshables(), EXPRESSION_PANE, "a+b ! note");
    EXPECT_FALSE(fs::exists(folder / "Velkaspor.exp"));

    SETTINGS.DEBUG_MODE = true;
    DRAWEXPRESSION(refreshables(), EXPRESSION_PANE, "a+b ! note");
    const std::vector<std::string> trace = lines_of(folder / "Velkaspor.exp");
    const std::string node = "    1  a                         5 = +     b                       a+b";
    const std::vector<std::string> head = {
        "Velkaspor expression analysis",
        "",
        "Expression: a+b",
        "",
        "After AnalyzeExpression - line:   \\001",
        "",
        "    #  left_part                 operator  right_part               sub_expression",
        "  " + std::string(91, '-'),
        node,
        "",
        "After DropParentesis - line:   \\001",
        "",
        "    #  left_part                 operator  right_part",
        "  " + std::string(60, '-'),
        node,
        "",
        "After PositionExpression:",
        "",
        "    #  left: font  ih   iy   iw | operator: font  ih   iy   iw | right: font  ih   iy   iw",
        "  " + std::string(91, '-'),
    };
    ASSERT_GT(trace.size(), head.size() + 6);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + static_cast<long>(head.size())), head);
    // Node 1 in the position table, with its left part at level 0.
    EXPECT_EQ(trace[head.size()].substr(0, 16), "    1          0");  // node 1, left part at level 0
    EXPECT_EQ(trace[head.size() + 2], " calls of DrawItem");
    // the final pass: the node, its left part, the operator and the right part
    std::vector<std::string> calls;
    for (const std::string& line : trace)
        if (line.find('"') != std::string::npos) calls.push_back(line);
    ASSERT_EQ(calls.size(), 4u);
    // The first call starts at x 15 and draws the root reference \001 at level 0.
    EXPECT_EQ(calls[0].substr(0, 5), "   15");
    EXPECT_EQ(calls[0].substr(10), "    0 \"\\001\"");
    EXPECT_EQ(calls[3].substr(15), " \"b\"");
}

// Regression: the trace opened its name as it found it, and a FIFO there
// held the drawing (and the program) until something read it.
TEST_F(FormulaPanes, TheTraceIsNotWrittenIntoANameThatIsNoRegularFile) {
    // A FIFO stands where the trace would go. The drawing has to return anyway, leave the FIFO in
    // place and leave no ".part" file behind.
    ASSERT_EQ(::mkfifo((folder / "Velkaspor.exp").c_str(), 0644), 0);
    SETTINGS.DEBUG_MODE = true;
    DRAWEXPRESSION(refreshables(), EXPRESSION_PANE, "a+b");
    EXPECT_EQ(fs::symlink_status(folder / "Velkaspor.exp").type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(folder / "Velkaspor.exp.part"));
}

// The offered name comes from the case file's stem and the reaction's number.
TEST_F(FormulaPanes, SaveFormulaWritesTheShownFormulaAsAMetafile) {
    CASE_FILE.CASE_FILE_PATH = (folder / "case.vkc").string();
    set_case({"Re1:2*H2O=H2O2+H2;A=1"});
    choose(page(), REACTION_LIST, 1);
    fire_pending_timers();
    responder.answer_file((folder / "reaction").string());  // no extension: ".emf" is added
    SAVEFORMULA(page(), BUTTON_SAVE_FORMULA, Event::Click);
    ASSERT_EQ(responder.files.size(), 1u);
    EXPECT_EQ(responder.files[0].start, (folder / "case_Re1.emf").string());
    EXPECT_EQ(responder.files[0].title, "Velkaspor WMF Imagefile");
    const std::string reaction = bytes_of(folder / "reaction.emf");
    ASSERT_GT(reaction.size(), 100u);
    // An EMF header holds the signature " EMF" at byte offset 40.
    EXPECT_EQ(reaction.substr(40, 4), " EMF");

    // On the refreshables page, the offered name uses the parameter's name, taken from "<kf=" in
    // the shown formula.
    show_tab(11);
    PAGE_FLAGS.CURRENT_FORMULA[PANE_REFRESHABLES] = "<kf=A*exp(-Ea/T)";
    DRAWEXPRESSION(refreshables(), EXPRESSION_PANE, PAGE_FLAGS.CURRENT_FORMULA[PANE_REFRESHABLES]);
    responder.answer_file((folder / "rate.emf").string());
    SAVEFORMULA(refreshables(), BUTTON_SAVE_FORMULA, Event::Click);
    EXPECT_EQ(responder.files.back().start, (folder / "case_Refr_kf.emf").string());
    const std::string rate = bytes_of(folder / "rate.emf");
    ASSERT_GT(rate.size(), 100u);
    EXPECT_EQ(rate.substr(40, 4), " EMF");

    // a cancelled dialog writes nothing; a page without a formula is refused
    responder.answer_file("");
    // An empty answer stands for a cancelled dialog, so no file is written.
    SAVEFORMULA(refreshables(), BUTTON_SAVE_FORMULA, Event::Click);
    show_tab(5);
    // Tab 5 has no formula pane, so the save is refused with a message box.
    SAVEFORMULA(refreshables(), BUTTON_SAVE_FORMULA, Event::Click);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Internal error - SaveFormula from unknown window");
    // Only reaction.emf and rate.emf exist. case.vkc is only a path and is never written.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace velkaspor::testing
