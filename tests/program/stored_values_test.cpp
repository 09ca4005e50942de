// Values the editors show are the values they give back: a stored value of
// any length, opened in its editor and accepted without a change, stays as
// the case held it, in the case data and in the file a save writes.
#include <functional>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "platform/message_box.h"
#include "program_fixture.h"
#include "tables/table_store.h"

namespace velkaspor::testing {
namespace {

constexpr int OK = 1, EDIT = 1039;

// Three species named by reactions and one start concentration; BLOCKS
// adds the rest of the case.
std::string case_with(const std::string& blocks, const std::string& concentration = "CON(A)=1.0") {
    return "$Chemical reactions\nRE1:A=B;A=1.0\nRE2:B=C;A=1.0\n$Concentrations\n" + concentration +
           "\n$Integration\nTEND=1.0\n" + blocks + "$End data\n";
}

// The value of a line "KEY(name)=value".
std::string value_of(const std::string& line) { return line.substr(line.find('=') + 1); }

bool holds_line(const std::string& text, const std::string& line) {
    for (const std::string& l : lines_of(text))
        if (l == line) return true;
    return false;
}

class StoredValues : public ProgramFixture {};

// Regression: Edit showed and took back only the first 20 characters of a
// yield, so OK made 2.700000000000000E-01 ten times larger.
TEST_F(StoredValues, ThePrimaryYieldsEditorGivesBackTheWholeValue) {
    constexpr int LIST = 1018, EDITOR = 114, VALUE = 1082;
    const std::vector<std::string> lines = {"G(A)=2.700000000000000E-01", "G(B)=1.234567890123456E-05",
                                            "G(C)=0.0000000000000000000012"};
    std::string irradiation = "$Irradiation\n";
    for (const std::string& line : lines) irradiation += line + "\n";
    irradiation += "TOTALDOSE=20.0\nNRR=1\nRADTIME=1.0E-8\n";
    ASSERT_TRUE(start({write_case("yields.vkc", case_with(irradiation))}));
    Dialog& page = show_page(TAB_IRRADIATION);
    for (int row = 1; row <= static_cast<int>(lines.size()); ++row) {
        const std::string& line = lines[static_cast<size_t>(row - 1)];
        SCOPED_TRACE(line);
        std::string shown;
        responder.answer_dialog(EDITOR, [&shown](Dialog& d) {
            shown = d.get_text(VALUE).value_or("?");
            click(d, OK);
        });
        choose(page, LIST, row);
        click(page, EDIT);
        settle();
        EXPECT_EQ(shown, value_of(line));
        EXPECT_EQ(CASE_ARRAYS.GVAL_LINES(row), line);
    }
    EXPECT_TRUE(box_texts().empty()) << ::testing::PrintToString(box_texts());
    ASSERT_EQ(CASE_PARAMETERS.N_PRIMARY_YIELDS, 3);
    const std::string saved = save_case_as("yields_saved.vkc");
    for (const std::string& line : lines) EXPECT_TRUE(holds_line(saved, line)) << line << " not in\n" << saved;
}

// Regression: a refused key put back only the first 30 (concentration) or
// 20 (heat capacity) characters of the value, and OK stored that.
TEST_F(StoredValues, ARefusedKeyPutsTheWholeValueBack) {
    const std::string con = "CON(A)=0.000000000000000000000000000000012";
    const std::string hcv = "HCV(B)=0.0000000000000000000012";
    const struct {
        const char* name;
        std::string text;  // the case
        std::string line;  // the line edited
        TabPosition tab;
        int list, edit, editor, value;
        std::function<std::string()> stored;
    } cases[] = {
        {"concentration", case_with("", con), con, TAB_CONCENTRATIONS, 1017, EDIT, 115, 1073,
         [] { return rtrim(CASE_ARRAYS.CONC_LINES(1)); }},
        {"heat capacity", case_with("$Miscellaneous\n" + hcv + "\n"), hcv, TAB_MISCELLANEOUS, 1096, 1406, 155,
         1096, [] { return rtrim(CASE_ARRAYS.HCV_LINES(1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start({write_case("typed.vkc", c.text)}));
        ASSERT_EQ(c.stored(), c.line);
        Dialog& page = show_page(c.tab);
        std::string put_back;
        responder.answer_dialog(c.editor, [&](Dialog& d) {
            // A comma typed in front of the value is refused.
            QWidget* field = d.control(c.value);
            press_key(field, Qt::Key_Home);
            press_key(field, Qt::Key_Comma, Qt::NoModifier, ",");
            put_back = d.get_text(c.value).value_or("?");
            click(d, OK);
        });
        choose(page, c.list, 1);
        click(page, c.edit);
        settle();
        EXPECT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());
        EXPECT_EQ(put_back, value_of(c.line));
        EXPECT_EQ(value_of(c.stored()), value_of(c.line));
        stop();
        responder.boxes.clear();
    }
}

// Regression: the Graphic Details dialog took back 80 characters of the
// graph's title: OK without a change cut it and marked the case changed;
// one typed too long for a case line was cut on its way to the file.
TEST_F(StoredValues, GraphicDetailsKeepsALongTitle) {
    const std::string title = std::string(60, 't') + " " + std::string(60, 'u');
    const std::string command = "PLOT(TIME;PE1) ! " + title;
    ASSERT_TRUE(start({write_case("plots.vkc", case_with("$Graphics\nPE1: A\n" + command + "\n"))}));
    Dialog& setup = show_page(TAB_GRAPHICS_SETUP);
    CASE_FLAGS.CASE_MODIFIED = false;
    std::string shown;
    responder.answer_dialog(144, [&shown](Dialog& d) {
        shown = d.get_text(1079).value_or("?");
        click(d, OK);
    });
    click(setup, 30023);  // Edit plot
    settle();
    EXPECT_EQ(shown, title);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    const std::string& line = CASE_ARRAYS.PLOT_LINES(1);
    EXPECT_EQ(line.substr(line.find('!') + 2), title);
    EXPECT_TRUE(holds_line(save_case_as("plots_saved.vkc"), command));

    // A title typed longer than a line of the case file holds is refused,
    // never cut: the dialog comes back with it, and closing it keeps the
    // command as it was.
    responder.answer_dialog(144, [](Dialog& d) {
        d.set_text(1079, std::string(1100, 'v'));
        click(d, OK);
    });
    responder.answer_dialog(144, [&shown](Dialog& d) {
        shown = d.get_text(1079).value_or("?");
        close_window(d);
    });
    click(setup, 30023);
    settle();
    EXPECT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(shown, std::string(1100, 'v'));
    EXPECT_TRUE(holds_line(save_case_as("plots_typed.vkc"), command));
}

// Regression: the Datafile Handler took back 280 characters of a data
// file's comment, and the comparison setup built its command in 100, so
// that a command accepted again lost the end of its comment.
TEST_F(StoredValues, TheDataFileAndComparisonEditorsKeepLongComments) {
    const std::string note = std::string(150, 'n') + " " + std::string(150, 'm');
    const std::string fit(78, 'f');  // the longest comment a comparison command keeps when it is read
    example("compare_data.vkc");     // brings the data file along
    ASSERT_TRUE(start({write_case(
        "compare.vkc", case_with("$Graphics\nPE10: A\nDF10:\"compare_data.csv\" ! " + note +
                                 "\nPLOT(TIME;PE10)\nSSD(DF10,PE10) ! " + fit + "\n"))}));
    ASSERT_EQ(SLOT_LISTS.DF_COMMENTS(10), note);
    ASSERT_EQ(CASE_ARRAYS.SSD_LINES(1), "SSD(DF10,PE10) ! " + fit);
    Dialog& setup = show_page(TAB_GRAPHICS_SETUP);

    std::string shown;
    responder.answer_dialog(161, [&shown](Dialog& d) {
        shown = d.get_text(1079).value_or("?");
        click(d, OK);
    });
    double_click(setup, 1155, 1);
    settle();
    EXPECT_EQ(shown, note);
    EXPECT_EQ(SLOT_LISTS.DF_COMMENTS(10), note);

    responder.answer_dialog(164, [&shown](Dialog& d) {
        choose(d, 1273, 1);
        shown = d.get_text(1277).value_or("?");
        click(d, 4);  // Accept: the same pair, written again
        click(d, OK);
    });
    click(setup, 1272);  // DF / PE Compare
    settle();
    EXPECT_EQ(shown, fit);
    ASSERT_EQ(CASE_PARAMETERS.N_SSD_COMMANDS, 1);
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(1), "SSD(DF10,PE10)       ! " + fit);
    EXPECT_TRUE(box_texts().empty()) << ::testing::PrintToString(box_texts());

    const std::string saved = save_case_as("compare_saved.vkc");
    EXPECT_TRUE(holds_line(saved, "DF10:\"compare_data.csv\" ! " + note)) << saved;
    EXPECT_TRUE(holds_line(saved, "SSD(DF10,PE10)       ! " + fit)) << saved;

    // Comments typed longer than a line of the case file holds are refused,
    // never cut: the data file's editor comes back with it, and the
    // comparison command is not taken.
    responder.answer_dialog(161, [](Dialog& d) {
        d.set_text(1079, std::string(1100, 'w'));
        click(d, OK);
    });
    responder.answer_dialog(161, [&shown](Dialog& d) {
        shown = d.get_text(1079).value_or("?");
        click(d, 2);
    });
    double_click(setup, 1155, 1);
    settle();
    EXPECT_EQ(shown, std::string(1100, 'w'));
    EXPECT_EQ(SLOT_LISTS.DF_COMMENTS(10), note);
    responder.boxes.clear();
    responder.answer_dialog(164, [](Dialog& d) {
        choose(d, 1273, 1);
        type_text(d, 1277, std::string(1100, 'g'));
        click(d, 4);
        click(d, OK);
    });
    click(setup, 1272);
    settle();
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_TRUE(box_texts()[0].starts_with("The Comment is too long: the line it makes would be 1123 characters"))
        << box_texts()[0];
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(1), "SSD(DF10,PE10)       ! " + fit);
}

// Regression: the Table Editor read an entry's first 100 characters and 20
// of its third cell; entering one entry and accepting wrote the others cut
// (2.9000000000000000000E+02 became 2.9, 3.1...E+02 became 3.1).
TEST_F(StoredValues, TheTableEditorWritesTheEntriesItDidNotChangeWhole) {
    constexpr int TABLES = 140, SELECTOR = 1499, EDIT_TABLE = 1419, EDITOR = 173, ENTER = 1459, ACCEPT = 1;
    const std::vector<std::vector<std::string>> tables = {
        {"TABLE TIME TEMP TEMP2", "0 300 2.9000000000000000000E+02", "10 310 2.9500000000000000000E+02"},
        {"TABLE TIME TEMP", "0 300", "10 3.1" + std::string(100, '0') + "E+02"},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table[0]);
        std::string block = "$Tabular data\n";
        for (const std::string& line : table) block += line + "\n";
        ASSERT_TRUE(start({write_case("table.vkc", case_with(block))}));
        show_page(TAB_TABULAR);
        choose(DLG(TABLES), SELECTOR, 2);
        settle();
        click(DLG(TABLES), EDIT_TABLE);
        ASSERT_TRUE(DLG(EDITOR).is_visible());
        click(DLG(EDITOR), ENTER);  // entry 1 entered as it stands
        responder.answer_box(ANSWER_YES);  // replace the table
        click(DLG(EDITOR), ACCEPT);
        settle();
        EXPECT_EQ(box_texts(), std::vector<std::string>{table[0] + " already exist - replace?"});
        ASSERT_EQ(table_count(), 1);
        std::vector<std::string> stored{table_header(1)};
        for (const std::string& e : table_entries(1)) stored.push_back(e);
        EXPECT_EQ(stored, table);
        stop();
        responder.boxes.clear();
    }
}

}  // namespace
}  // namespace velkaspor::testing
