// The free text of a case edited through the program: the identification
// (Edit on the Identification page) and the comments of every data block
// (the Comment button of the data pages), stored, saved and read back.
// Also the case-model faults found beside them: a yield that is no number,
// long reaction lines and plot commands, a concentration of a species no
// reaction names.
#include <cstdlib>

#include <QCoreApplication>
#include <QKeyEvent>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/block_comments.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "casemodel/load_case.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"
#include "program_fixture.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int IDENTIFICATION_EDITOR = 116, IDENTIFICATION_TEXT = 1048, EDIT = 1045;
constexpr int COMMENT_EDITOR = 165, COMMENT_LABEL = 1280, COMMENT_TEXT = 1079, COMMENT = 1075;
constexpr int OK = 1, CANCEL = 2;

const char* const CASE_TEXT =
    "$Identification\n"
    "CASE: Editors\n"
    "First line\n"
    "\n"
    "$Chemical reactions\n"
    "! kept note\n"
    "RE1:A+B=C;A=1.0E9\n"
    "RE2:C=A+B;A=10\n"
    "\n"
    "$Concentrations\n"
    "CON(A)=1.0E-3\n"
    "CON(B)=1.0E-3\n"
    "\n"
    "$Integration\n"
    "TEND=1.0E-3\n"
    "$End data\n";

// Types TEXT into a multi-line field as a user would: the old text
// replaced, Enter starting each new line.
void type_lines(Dialog& d, int id, const std::string& text) {
    type_text(d, id, "");
    QWidget* w = d.control(id);
    for (QChar c : QString::fromStdString(text)) {
        if (c == '\n') {
            press_key(w, Qt::Key_Return, Qt::NoModifier, "\r");
            continue;
        }
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &key);
    }
}

std::vector<std::string> ident_lines() {
    std::vector<std::string> lines;
    for (int i = 1; i <= CASE_PARAMETERS.N_IDENT_LINES; ++i)
        lines.push_back(CASE_ARRAYS.IDENT_LINES(i));
    return lines;
}

// The kept comments of a group up to the last non-blank one (a blank line
// before the next header is read as one more, blank, comment).
std::vector<std::string> comments(int group) {
    std::vector<std::string> lines;
    for (int i = 1; i <= KEPT_COMMENTS.BLOCK_COMMENT_COUNTS[static_cast<size_t>(group)]; ++i)
        lines.push_back(KEPT_COMMENTS.BLOCK_COMMENTS(i, group));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The lines of TEXT that follow the line HEADER, up to the next blank line.
std::vector<std::string> block_after(const std::string& text, const std::string& header) {
    std::vector<std::string> block;
    bool in = false;
    for (const std::string& line : lines_of(text)) {
        if (in && (line.empty() || line[0] == '$')) break;
        if (in) block.push_back(line);
        if (line == header) in = true;
    }
    return block;
}

bool warned(const Responder& r, const std::string& part) {
    for (const BoxRequest& b : r.boxes)
        if (b.text.find(part) != std::string::npos) return true;
    return false;
}

class TextEditorsTest : public ProgramFixture {
  protected:
    void start_on(const std::string& text, bool loads = true) {
        ASSERT_TRUE(start({write_case("editors.vkc", text)}));
        ASSERT_EQ(CASE_FLAGS.CASE_PRESENT, loads);
    }
    // Saves as the program's save path does: the case file named, then written.
    std::string save_as(const std::string& name) {
        CASE_FILE.CASE_FILE_PATH = (folder / name).string();
        EXPECT_TRUE(SAVECASE());
        return read_file(folder / name);
    }
    // Loads the saved file again; true when it was read without a fault.
    bool read_back(const std::string& name) {
        CASE_FILE.CASE_FILE_PATH = (folder / name).string();
        return LOADCASE(false);
    }
    // The engine driver runs the saved case to its end.
    bool engine_runs(const std::string& name) {
        const std::string command =
            std::string(VELKASPOR_RUN) + " " + (folder / name).string() + " >/dev/null";
        return std::system(command.c_str()) == 0;
    }
};

TEST_F(TextEditorsTest, IdentificationEditedSavedAndReadBack) {
    start_on(CASE_TEXT);
    Dialog& page = show_page(TAB_IDENTIFICATION);
    std::string shown;
    bool enter_kept_dialog_open = false;
    responder.answer_dialog(IDENTIFICATION_EDITOR, [&](Dialog& d) {
        shown = d.get_text(IDENTIFICATION_TEXT).value_or("?");
        type_lines(d, IDENTIFICATION_TEXT, "\n  New title\nSecond line\n\nFourth\n");
        enter_kept_dialog_open = d.result() != OK;
        click(d, OK);
    });
    click(page, EDIT);
    settle();

    EXPECT_EQ(shown, "Editors\r\nFirst line\r\n");
    EXPECT_TRUE(enter_kept_dialog_open)
        << "Enter in the text must start a new line, not end the dialog";
    // The leading empty line is dropped; the text's last line break counts.
    EXPECT_EQ(ident_lines(),
              (std::vector<std::string>{"New title", "Second line", "", "Fourth", "", ""}));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(page.get_text(IDENTIFICATION_TEXT).value_or(""),
              "New title\r\nSecond line\r\n\r\nFourth\r\n");
    EXPECT_EQ(main_window().get_text(1099).value_or(""), "Case file   *");

    const std::string saved = save_as("saved.vkc");
    EXPECT_NE(saved.find(
                  "\n$Identification\nNew title\nSecond line\n\nFourth\n\n$Chemical"),
              std::string::npos)
        << saved;
    ASSERT_TRUE(read_back("saved.vkc")) << log();
    EXPECT_EQ(ident_lines(), (std::vector<std::string>{"New title", "Second line", "", "Fourth"}));
}

TEST_F(TextEditorsTest, IdentificationCancelLeavesTheCaseAsItWas) {
    start_on(CASE_TEXT);
    const std::vector<std::string> before = ident_lines();
    const std::string status = status_text(1);
    responder.answer_dialog(IDENTIFICATION_EDITOR, [](Dialog& d) {
        type_lines(d, IDENTIFICATION_TEXT, "Something else");
        click(d, CANCEL);
    });
    click(show_page(TAB_IDENTIFICATION), EDIT);
    settle();

    EXPECT_EQ(ident_lines(), before);
    // Typing in the editor marked the case as changed; Cancel undoes that too.
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(main_window().get_text(1099).value_or(""), "Case file");
    EXPECT_EQ(status_text(1), status);
}

// Lines the case file would not give back: a line too long for the reader,
// a second name (the reader refuses it and the case no longer loads), a
// line that would open a block.
TEST_F(TextEditorsTest, IdentificationRefusesWhatTheCaseFileCannotHold) {
    start_on(CASE_TEXT);
    const std::string overlong(1024, 'x');
    std::string shown_again;
    responder.answer_dialog(IDENTIFICATION_EDITOR, [&](Dialog& d) {
        type_lines(d, IDENTIFICATION_TEXT, "CASE: One\ncase: Two");
        click(d, OK);
    });
    responder.answer_dialog(IDENTIFICATION_EDITOR, [&](Dialog& d) {
        type_lines(d, IDENTIFICATION_TEXT, "Title\n  $Oops\n" + overlong);
        click(d, OK);
    });
    // The refused text comes back as typed, to be mended.
    responder.answer_dialog(IDENTIFICATION_EDITOR, [&](Dialog& d) {
        shown_again = d.get_text(IDENTIFICATION_TEXT).value_or("");
        type_lines(d, IDENTIFICATION_TEXT, "Title\n  $Oops\nMore");
        click(d, OK);
    });
    click(show_page(TAB_IDENTIFICATION), EDIT);
    settle();

    EXPECT_TRUE(warned(responder,
                       "Identification line 2 is a second \"CASE:\" line - a case has one name"));
    EXPECT_TRUE(warned(responder, "Identification line 3 is longer than 1023 characters"));
    EXPECT_EQ(shown_again, "Title\r\n  $Oops\r\n" + overlong);
    EXPECT_TRUE(
        warned(responder, "\"$\" is not allowed in the Identification - the line is blanked out"));
    EXPECT_EQ(ident_lines(), (std::vector<std::string>{"Title", "", "More"}));
    save_as("saved.vkc");
    ASSERT_TRUE(read_back("saved.vkc")) << log();
    EXPECT_EQ(ident_lines(), (std::vector<std::string>{"Title", "", "More"}));
}

// Each data page's Comment button edits the comments of its own block; the
// comments are written under the block's header, even where the block has
// no other line, read back, and the engine takes the file.
TEST_F(TextEditorsTest, CommentButtonOfEveryDataPageEditsItsBlock) {
    start_on(CASE_TEXT);
    struct Page {
        TabPosition section;
        const char* title;
        const char* header;
    } pages[] = {
        {TAB_REACTIONS, "Reaction System", "$Chemical reactions"},
        {TAB_CONCENTRATIONS, "Concentrations", "$Concentrations"},
        {TAB_INTEGRATION, "Integration Parameters", "$Integration"},
        {TAB_OUTPUT_CONTROL, "Output Control", "$Output control"},
        {TAB_GRAPHICS_SETUP, "Graphics Setup", "$Graphics"},
        {TAB_EXCHANGE, "Exchange Equations", "$Exchange equations"},
        {TAB_SYMBOLIC, "Symbolic Constants", "$Symbolic constants"},
        {TAB_REFRESHABLES, "Refreshable Parameters", "$Refreshable parameters"},
        {TAB_MISCELLANEOUS, "Miscellaneous", "$Miscellaneous"},
        {TAB_TABULAR, "Tabular Data", "$Tabular data"},
        {TAB_IRRADIATION, "Irradiation", "$Irradiation"},
        {TAB_ISOTOPES, "Isotopes", "$Isotopes"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.title);
        CASE_FLAGS.CASE_MODIFIED = false;
        std::string label, shown;
        responder.answer_dialog(COMMENT_EDITOR, [&](Dialog& d) {
            label = d.get_text(COMMENT_LABEL).value_or("");
            shown = d.get_text(COMMENT_TEXT).value_or("");
            type_lines(d, COMMENT_TEXT, std::string("Note on ") + p.title + "\n\n   second line\n");
            click(d, OK);
        });
        click(show_page(p.section), COMMENT);
        settle();
        EXPECT_EQ(label, std::string("Comments for ") + p.title);
        EXPECT_EQ(shown, p.section == TAB_REACTIONS ? "kept note\r\n" : "");
        EXPECT_EQ(comments(p.section),
                  (std::vector<std::string>{std::string("Note on ") + p.title, "", "second line"}));
        EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    }

    const std::string saved = save_as("saved.vkc");
    for (const Page& p : pages) {
        const std::vector<std::string> block = block_after(saved, p.header);
        ASSERT_GE(block.size(), 3u) << p.header << "\n" << saved;
        EXPECT_EQ(block[0], std::string("!Note on ") + p.title);
        EXPECT_EQ(block[1], "!");
        EXPECT_EQ(block[2], "!second line");
    }
    ASSERT_TRUE(read_back("saved.vkc")) << log();
    for (const Page& p : pages)
        EXPECT_EQ(comments(p.section),
                  (std::vector<std::string>{std::string("Note on ") + p.title, "", "second line"}))
            << p.title;
    // Saved again, the file is the same: nothing grows from save to save.
    EXPECT_EQ(save_as("again.vkc"), saved);
    EXPECT_TRUE(engine_runs("saved.vkc"));
}

TEST_F(TextEditorsTest, ClearedCommentsLeaveTheBlockWithoutAndCancelKeepsThem) {
    start_on(CASE_TEXT);
    Dialog& page = show_page(TAB_REACTIONS);
    responder.answer_dialog(COMMENT_EDITOR, [](Dialog& d) {
        type_lines(d, COMMENT_TEXT, "not taken");
        click(d, CANCEL);
    });
    click(page, COMMENT);
    settle();
    EXPECT_EQ(comments(GROUP_REACTIONS), (std::vector<std::string>{" kept note"}));
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);

    responder.answer_dialog(COMMENT_EDITOR, [](Dialog& d) {
        type_text(d, COMMENT_TEXT, "");
        click(d, OK);
    });
    click(page, COMMENT);
    settle();
    EXPECT_TRUE(comments(GROUP_REACTIONS).empty());
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(block_after(save_as("saved.vkc"), "$Chemical reactions"),
              (std::vector<std::string>{"RE1:A+B=C;A=1.0E9", "RE2:C=A+B;A=10"}));
}

TEST_F(TextEditorsTest, CommentEditorRefusesHeadersAndOverlongLines) {
    start_on(CASE_TEXT);
    bool open_after_refusal = false;
    responder.answer_dialog(COMMENT_EDITOR, [&](Dialog& d) {
        // A comment line is written after a "!": 1022 characters fit.
        type_lines(d, COMMENT_TEXT, "first\n" + std::string(1023, 'c'));
        click(d, OK);
        open_after_refusal = d.result() != OK;
        type_lines(d, COMMENT_TEXT, "first\n $no header\n" + std::string(1022, 'c'));
        click(d, OK);
    });
    click(show_page(TAB_CONCENTRATIONS), COMMENT);
    settle();

    EXPECT_TRUE(warned(responder, "Comment line 2 is longer than 1022 characters"));
    EXPECT_TRUE(open_after_refusal);
    EXPECT_TRUE(warned(responder, "\"$\" is not allowed in the Comment - the line is blanked out"));
    EXPECT_EQ(comments(GROUP_CONCENTRATIONS),
              (std::vector<std::string>{"first", "", std::string(1022, 'c')}));
    save_as("saved.vkc");
    EXPECT_TRUE(read_back("saved.vkc")) << log();
    EXPECT_EQ(comments(GROUP_CONCENTRATIONS),
              (std::vector<std::string>{"first", "", std::string(1022, 'c')}));
}

// A reaction comment "Re1 to Re5 ..." was written as "!Re1 to Re5 ...",
// which the reader takes for a disabled reaction: the case no longer loaded.
TEST_F(TextEditorsTest, CommentThatWouldReadAsADisabledItemIsRefused) {
    start_on(CASE_TEXT);
    struct Item {
        TabPosition section;
        const char* comment;
        const char* warning;
    } items[] = {
        {TAB_REACTIONS, "Re1 to Re2 from one source", "would be read as a disabled reaction"},
        {TAB_GRAPHICS_SETUP, "pe 3 shows the sum", "would be read as a disabled plot expression"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.comment);
        bool open_after_refusal = false;
        responder.answer_dialog(COMMENT_EDITOR, [&](Dialog& d) {
            type_lines(d, COMMENT_TEXT, std::string("first\n") + item.comment);
            click(d, OK);
            open_after_refusal = d.result() != OK;
            type_lines(d, COMMENT_TEXT, std::string("first\nNote: ") + item.comment);
            click(d, OK);
        });
        click(show_page(item.section), COMMENT);
        settle();
        EXPECT_TRUE(warned(responder, std::string("Comment line 2 ") + item.warning));
        EXPECT_TRUE(open_after_refusal);
        EXPECT_EQ(comments(item.section),
                  (std::vector<std::string>{"first", std::string("Note: ") + item.comment}));
    }
    save_as("saved.vkc");
    ASSERT_TRUE(read_back("saved.vkc")) << log();
    EXPECT_EQ(comments(GROUP_REACTIONS),
              (std::vector<std::string>{"first", "Note: Re1 to Re2 from one source"}));
    EXPECT_EQ(SLOT_LISTS.RE_LIST(1), "Re1:A+B=C;A=1.0E9");
}

// --- case-model faults ---------------------------------------------------------

// A yield that is no number was taken as a yield of 0.
TEST_F(TextEditorsTest, IsotopeYieldThatIsNoNumberIsALoadError) {
    // The case fails to load, as for any fault the reader finds.
    start_on(
        "$Chemical reactions\nRE1:A+B=C;A=1.0E9\n\n$Isotopes\nGB(A)=abc\nGG(B)=2.5\n$End data\n",
        false);
    EXPECT_EQ(LOAD_STATE.READ_ERRORS, 1);
    EXPECT_NE(log().find("ISOTOPE ERROR: INVALID NUMBER:"), std::string::npos) << log();
    EXPECT_NE(log().find(" - in line: GB(A)=abc"), std::string::npos) << log();
    EXPECT_TRUE(warned(responder, "Error in input: ISOTOPE ERROR: INVALID NUMBER:\rGB(A)=abc"));
    // The refused case leaves the empty case: no yield of it stays, of 0 or
    // any other value.
    EXPECT_FALSE(CASE_ARRAYS.GIS_VALUES.allocated());
    EXPECT_EQ(CASE_PARAMETERS.N_SPECIES, 0);
}

// Reaction lines past 1000 characters and plot commands past 200 were cut
// when written, and the reactions editor cut the reaction text and the
// comment to 80 characters and a value to 12.
TEST_F(TextEditorsTest, LongReactionLinesAndPlotCommandsAreKeptWhole) {
    const std::string note(900, 'n');
    const std::string title(240, 't');
    start_on("$Chemical reactions\nRE1:A+B=C;A=1.0E9\nRE2:C=A+B;A=10!" + note +
             "\n\n$Concentrations\nCON(A)=1.0E-3\n\n$Integration\nTEND=1.0E-3\n\n"
             "$Graphics\nPE1:C\nPLOT(TIME;PE1) ! " +
             title + "\n$End data\n");
    const std::string plot = "PLOT(TIME;PE1) ! " + title;
    EXPECT_EQ(CASE_ARRAYS.PLOT_LINES(1), plot);

    // Edit reaction 2: a longer reaction text and a value of 13 characters.
    Dialog& page = show_page(TAB_REACTIONS);
    std::string reaction = "C+C=A+B";
    for (int i = 1; i <= 4; ++i) reaction += "+Dlongspeciesname000" + std::to_string(i);
    ASSERT_GT(reaction.size(), 80u);
    responder.answer_dialog(113, [&](Dialog& d) {
        EXPECT_EQ(d.get_text(1079).value_or(""), note);
        type_text(d, 1074, reaction);
        type_text(d, 1075, "1.3806485e-23");
        click(d, OK);
    });
    double_click(page, 1012, 2);
    settle();
    const std::string line = "Re2:" + reaction + ";A=1.3806485e-23!" + note;
    ASSERT_GT(line.size(), 1000u);
    EXPECT_EQ(SLOT_LISTS.RE_LIST(2), line);
    EXPECT_TRUE(CASE_FLAGS.REACTIONS_EDITED);

    // A line that the case file cannot hold is refused, and nothing is stored.
    responder.answer_dialog(113, [&](Dialog& d) {
        type_text(d, 1079, note + std::string(100, 'm'));
        click(d, OK);
    });
    double_click(page, 1012, 2);
    settle();
    EXPECT_TRUE(warned(responder, "The Comment is too long: the line it makes would be"));
    EXPECT_EQ(SLOT_LISTS.RE_LIST(2), line);

    const std::string saved = save_as("saved.vkc");
    EXPECT_EQ(block_after(saved, "$Chemical reactions"),
              (std::vector<std::string>{"Re1:A+B=C;A=1.0E9", line}));
    EXPECT_NE(saved.find("\n" + plot + "\n"), std::string::npos);
    ASSERT_TRUE(read_back("saved.vkc")) << log();
    EXPECT_EQ(SLOT_LISTS.RE_LIST(2), line);
    EXPECT_EQ(CASE_ARRAYS.PLOT_LINES(1), plot);
    EXPECT_TRUE(engine_runs("saved.vkc"));
}

// Disabling a reaction line of full length cut its last character.
TEST_F(TextEditorsTest, AFullLengthReactionLineIsNotCutWhenDisabled) {
    const std::string line = "Re2:C=A+B;A=10!" + std::string(1008, 'n');
    ASSERT_EQ(line.size(), 1023u);
    start_on("$Chemical reactions\nRE1:A+B=C;A=1.0E9\n" + line + "\n$End data\n");
    Dialog& page = show_page(TAB_REACTIONS);
    bool opened_again = false;
    responder.answer_dialog(113, [](Dialog& d) { click(d, 4); });  // Disable
    responder.answer_dialog(113, [&](Dialog& d) {
        opened_again = true;
        click(d, CANCEL);
    });
    double_click(page, 1012, 2);
    settle();
    EXPECT_TRUE(warned(responder, "This reaction line is too long to be disabled"));
    EXPECT_TRUE(opened_again);
    EXPECT_EQ(SLOT_LISTS.RE_LIST(2), line);
    EXPECT_FALSE(CASE_FLAGS.REACTIONS_EDITED);
}

// A start concentration of a species that no reaction names was accepted
// without a word; the analysis then refused the case.
TEST_F(TextEditorsTest, ConcentrationOfASpeciesNoReactionNamesIsWarnedAtOnce) {
    start_on(CASE_TEXT);
    Dialog& page = show_page(TAB_CONCENTRATIONS);
    auto add_concentration = [&](const std::string& species) {
        responder.answer_dialog(115, [species](Dialog& d) {
            type_text(d, 1083, species);
            type_text(d, 1073, "1e-3");
            click(d, OK);
        });
        click(page, 1042);
        settle();
    };
    const std::string warning = "CON-VALUE ERROR: UNKNOWN SPECIES: ";

    add_concentration("C");
    EXPECT_FALSE(warned(responder, warning)) << "C is a product of reaction 1";
    add_concentration("XYZ");
    EXPECT_TRUE(warned(responder, warning + "XYZ"));
    EXPECT_EQ(CASE_PARAMETERS.N_START_CONCENTRATIONS, 4)
        << "the line is kept: a reaction may follow";

    // A species of a reaction added in this session counts.
    responder.answer_dialog(113, [](Dialog& d) {
        type_text(d, 1074, "C=D");
        type_text(d, 1075, "5");
        click(d, OK);
    });
    click(show_page(TAB_REACTIONS), 1042);
    settle();
    responder.boxes.clear();
    show_page(TAB_CONCENTRATIONS);
    add_concentration("D");
    EXPECT_FALSE(warned(responder, warning)) << "D is named by the new reaction 3";
}

}  // namespace
}  // namespace velkaspor::testing
