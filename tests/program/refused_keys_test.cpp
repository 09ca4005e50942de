// Keys a field does not take, typed as a user types them, in the program as
// main() starts it: a "-" in a field of a number that is never negative is
// told and taken back, the selection kept for the next key; a blank or "!"
// in a name is told and stays to be mended, never joined into the name.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <ostream>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "program_fixture.h"
#include "shell/command_handler.h"

namespace velkaspor::testing {
namespace {

constexpr int OK = 1, ADD = 1042, HEAT_CAPACITY_ADD = 1404;

// Every field below in use: a temperature, prints, pulses and the
// conversion factor given by the refreshable parameter KC.
constexpr const char* CASE = R"($Chemical reactions
RE1:A=B;A=1.0E3
$Concentrations
CON(A)=1.0E-3
$Integration
TEND=1.0
$Output control
PRINTS=20
RADPRS=4
$Irradiation
G(B)=1.0
TOTALDOSE=10.0
NRR=1
RADTIME=1.0E-3
$Refreshable parameters
<KC=1.0E-7
$Miscellaneous
CONVERT=<KC
TEMP=310
$End data
)";

QLineEdit* edit_of(Dialog& page, int id) { return qobject_cast<QLineEdit*>(page.control(id)); }

// Keys typed where the caret is, one key each, as from the keyboard.
void keys(Dialog& page, int id, const std::string& text) {
    for (const char c : text) press_key(page.control(id), 0, Qt::NoModifier, std::string(1, c));
}

class RefusedKeys : public ProgramFixture {
protected:
    // The page of SECTION in front and field ID given the keyboard focus.
    Dialog& focus(TabPosition section, int id) {
        Dialog& page = show_page(section);
        QApplication::setActiveWindow(main_window().window());
        page.control(id)->setFocus();
        return page;
    }
};

// A field of a number that is never negative, and what is typed over its
// selected number after the "-".
struct MinusField {
    TabPosition page;
    int field;
    const char* name;
    const char* message;  // as a letter typed there is told
    const char* typed_next;
};

void PrintTo(const MinusField& c, std::ostream* os) { *os << c.name; }

class MinusKeys : public RefusedKeys, public ::testing::WithParamInterface<MinusField> {};

// Regression: a "-" typed over the selected number was dropped without a
// word and took the selection with it ("-" then "3" over "20" gave 203), or
// stepped the number down, or left the field emptied.
TEST_P(MinusKeys, AreToldAndTakenBackWithTheSelectionKept) {
    const MinusField& c = GetParam();
    ASSERT_TRUE(start({write_case("signs.vkc", CASE)}));
    Dialog& page = focus(c.page, c.field);
    const std::string before = page.get_text(c.field).value_or("");
    ASSERT_FALSE(before.empty());
    type_text(page, c.field, "-");  // over the whole number, selected
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(page.get_text(c.field), before);
    EXPECT_EQ(edit_of(page, c.field)->selectedText().toStdString(), before);
    keys(page, c.field, c.typed_next);
    settle();
    EXPECT_EQ(page.get_text(c.field), c.typed_next);
    EXPECT_EQ(box_texts(), std::vector<std::string>{c.message});
}

constexpr const char* NOT_NEGATIVE = "Negative values are not allowed here";

INSTANTIATE_TEST_SUITE_P(
    SettingsPages, MinusKeys,
    ::testing::Values(
        MinusField{TAB_OUTPUT_CONTROL, 1067, "NumberOfPrints", "Number of prints must be a nonnegative integer", "3"},
        MinusField{TAB_OUTPUT_CONTROL, 1064, "IrradiationPrints",
                   "Number of Irradiation prints must be a nonnegative integer", "3"},
        MinusField{TAB_OUTPUT_CONTROL, 1071, "NumberOfDigits", "Syntax error in Number of digits", "3"},
        MinusField{TAB_OUTPUT_CONTROL, 1085, "Linewidth", "Syntax error in Linewidth", "80"},
        MinusField{TAB_MISCELLANEOUS, 1066, "Temperature", NOT_NEGATIVE, "300"},
        MinusField{TAB_IRRADIATION, 1054, "NumberOfPulses", NOT_NEGATIVE, "3"},
        MinusField{TAB_IRRADIATION, 1053, "TotalDose", NOT_NEGATIVE, "3"},
        MinusField{TAB_INTEGRATION, 1027, "FinalTime", NOT_NEGATIVE, "3"},
        MinusField{TAB_GRAPHICS_SETUP, 1325, "MaxPlotsteps", "You must enter a positive integer value", "300"}),
    [](const ::testing::TestParamInfo<MinusField>& info) { return std::string(info.param.name); });

// Regression: "-5.0" in the temperature became 5.0 K, which the next command
// saved: the minus was cut off instead of the text refused.
TEST_F(RefusedKeys, ANegativeTemperatureNeverBecomesAPositiveOne) {
    constexpr int TEMPERATURE = 1066;
    ASSERT_TRUE(start({write_case("signs.vkc", CASE)}));
    Dialog& page = focus(TAB_MISCELLANEOUS, TEMPERATURE);
    const std::string shown = page.get_text(TEMPERATURE).value_or("");

    // Pasted over the temperature: the field keeps the one it had.
    QApplication::clipboard()->setText("-5.0");
    edit_of(page, TEMPERATURE)->selectAll();
    press_key(page.control(TEMPERATURE), Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{NOT_NEGATIVE});
    EXPECT_EQ(page.get_text(TEMPERATURE), shown);
    EXPECT_EQ(CASE_PARAMETERS.TEMP, 310.0);

    // A minus typed before a typed number: the number stays as typed.
    responder.boxes.clear();
    type_text(page, TEMPERATURE, "5.0");
    edit_of(page, TEMPERATURE)->setCursorPosition(0);
    keys(page, TEMPERATURE, "-");
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{NOT_NEGATIVE});
    EXPECT_EQ(page.get_text(TEMPERATURE), "5.0");
    EXPECT_EQ(edit_of(page, TEMPERATURE)->cursorPosition(), 0);

    // The command goes on with the temperature the field shows, never with
    // one made of "-5.0".
    type_text(page, TEMPERATURE, shown);
    QApplication::clipboard()->setText("-5.0");
    edit_of(page, TEMPERATURE)->selectAll();
    press_key(page.control(TEMPERATURE), Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(case_setting(save_case_as("saved.vkc"), "TEMP="), 310.0);
}

// A "-" or "+" typed after the number still steps it.
TEST_F(RefusedKeys, ASignTypedAfterTheNumberOfPrintsStepsIt) {
    constexpr int PRINTS = 1067;
    ASSERT_TRUE(start({write_case("signs.vkc", CASE)}));
    Dialog& page = focus(TAB_OUTPUT_CONTROL, PRINTS);
    edit_of(page, PRINTS)->end(false);
    keys(page, PRINTS, "-");
    settle();
    EXPECT_EQ(page.get_text(PRINTS), "19");
    keys(page, PRINTS, "+");
    settle();
    EXPECT_EQ(page.get_text(PRINTS), "20");
    EXPECT_EQ(CASE_PARAMETERS.PRINTS, 20);
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

// Regression: the name of the conversion factor's parameter was taken with
// its blanks left out and up to a "!", and the field refilled at each key:
// "KC ! typed note" became the name KCtypednote, which the run refused.
TEST_F(RefusedKeys, ABlankOrCommentInTheConversionNameIsToldAndStaysToBeMended) {
    constexpr int CONVERSION_NAME = 1070;
    const std::string told = "Refreshable name \"KC !\": a name holds no blank and no \"!\"";
    ASSERT_TRUE(start({write_case("signs.vkc", CASE)}));
    Dialog& page = focus(TAB_MISCELLANEOUS, CONVERSION_NAME);
    ASSERT_EQ(page.get_text(CONVERSION_NAME), "KC");
    type_text(page, CONVERSION_NAME, "KC ! typed note");
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{told});
    EXPECT_EQ(page.get_text(CONVERSION_NAME), "KC ! typed note");
    EXPECT_EQ(RUN_STRINGS.CONVERT_RP_NAME, "KC");
    leave(page, CONVERSION_NAME);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{told});

    // A command keeps the user on the page with the name typed.
    responder.boxes.clear();
    click(main_window(), 30005);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{
                               "Refreshable name \"KC ! typed note\": a name holds no blank and no \"!\""});
    EXPECT_TRUE(responder.files.empty());
    EXPECT_TRUE(page_in_front(TAB_MISCELLANEOUS));
    EXPECT_EQ(page.get_text(CONVERSION_NAME), "KC ! typed note");

    // A blank inside the name is told alike, and shown as typed.
    responder.boxes.clear();
    type_text(page, CONVERSION_NAME, "K C");
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Refreshable name \"K C\": a name holds no blank and no \"!\""});
    EXPECT_EQ(page.get_text(CONVERSION_NAME), "K C");

    // Mended, the name is taken and saved.
    responder.boxes.clear();
    type_text(page, CONVERSION_NAME, "KC");
    const std::string saved = save_case_as("saved.vkc");
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
    EXPECT_NE(saved.find("CONVERT=<KC\n"), std::string::npos) << saved;
}

// A name field of an entry editor, typed into before OK.
struct NameField {
    TabPosition page;
    int opener;  // the page's button that opens the editor to add an entry
    int editor, field, other_field;
    const char* name;
    std::string typed;
    const char* other;  // the editor's other field
    std::string told;
};

void PrintTo(const NameField& c, std::ostream* os) { *os << c.name; }

class EditorNameKeys : public RefusedKeys, public ::testing::WithParamInterface<NameField> {};

// Regression: a species typed with a blank or a "!" was stored as typed,
// and read back joined up ("A B" as AB) or cut at the "!"; or cut to a
// width first, so that what followed a blank there was dropped unseen; and
// the Primary Yields editor came back with its first species in place of
// the one typed.
TEST_P(EditorNameKeys, AreToldAtOKAndTheEditorShowsTheNameAgain) {
    const NameField& c = GetParam();
    ASSERT_TRUE(start({write_case("names.vkc", CASE)}));
    Dialog& page = show_page(c.page);
    std::vector<std::string> shown;
    responder.answer_dialog(c.editor, [&](Dialog& d) {
        type_text(d, c.field, c.typed);
        type_text(d, c.other_field, c.other);
        click(d, OK);
    });
    responder.answer_dialog(c.editor, [&](Dialog& d) {
        shown.push_back(d.get_text(c.field).value_or(""));
        click(d, 2);
    });
    const std::string before = save_case_as("before.vkc");
    click(page, c.opener);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{c.told});
    EXPECT_EQ(shown, std::vector<std::string>{c.typed});
    EXPECT_EQ(save_case_as("after.vkc"), before);
}

std::string broken_name(const std::string& field, const std::string& typed) {
    return field + " \"" + typed + "\": a name holds no blank and no \"!\"";
}

// A name with a blank past the width the editor used to cut it to.
std::string blank_past(int width) { return "A" + std::string(static_cast<size_t>(width), ' ') + "B"; }

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorNameKeys,
    ::testing::Values(
        NameField{TAB_CONCENTRATIONS, ADD, 115, 1083, 1073, "ConcentrationBlank", "A B", "1.0",
                  broken_name("Concentration species", "A B")},
        NameField{TAB_CONCENTRATIONS, ADD, 115, 1083, 1073, "ConcentrationComment", "B ! typed", "1.0",
                  broken_name("Concentration species", "B ! typed")},
        NameField{TAB_EXCHANGE, ADD, 149, 1083, 1186, "ExchangeBlank", "A B", "1.0",
                  broken_name("Exchange Species", "A B")},
        NameField{TAB_EXCHANGE, ADD, 149, 1083, 1186, "ExchangeBlankPastItsOldWidth", blank_past(80), "1.0",
                  broken_name("Exchange Species", blank_past(80))},
        NameField{TAB_MISCELLANEOUS, HEAT_CAPACITY_ADD, 155, 1160, 1096, "HeatCapacityComment", "B ! typed", "1.0",
                  broken_name("Heat Capacity species", "B ! typed")},
        NameField{TAB_MISCELLANEOUS, HEAT_CAPACITY_ADD, 155, 1160, 1096, "HeatCapacityBlankPastItsOldWidth",
                  blank_past(30), "1.0", broken_name("Heat Capacity species", blank_past(30))},
        NameField{TAB_IRRADIATION, ADD, 114, 1230, 1082, "PrimaryYieldBlank", "A B", "1.0",
                  broken_name("Primary Yield species", "A B")},
        NameField{TAB_IRRADIATION, ADD, 114, 1230, 1082, "PrimaryYieldComment", "A ! typed", "1.0",
                  broken_name("Primary Yield species", "A ! typed")}),
    [](const ::testing::TestParamInfo<NameField>& info) { return std::string(info.param.name); });

// An isotope name typed key by key into the nuclear reaction editor.
struct IsotopeNameField {
    int field;
    const char* name;
    const char* typed;
    std::vector<std::string> told;  // while typing, then at OK
};

void PrintTo(const IsotopeNameField& c, std::ostream* os) { *os << c.name; }

class IsotopeNameKeys : public RefusedKeys, public ::testing::WithParamInterface<IsotopeNameField> {};

constexpr int MOTHER = 1181, DAUGHTER = 1182, RATE = 1066;

// Regression: a blank or "!" typed into a mother or daughter isotope was
// warned about as an illegal character and taken out with what followed
// it: "Co 60" became "Co ", and each key after the blank brought a box.
TEST_P(IsotopeNameKeys, AreToldOnceAndStayToBeMended) {
    const IsotopeNameField& c = GetParam();
    ASSERT_TRUE(start({write_case("names.vkc", CASE)}));
    Dialog& page = show_page(TAB_ISOTOPES);
    std::vector<std::string> typed_shown, shown_again;
    responder.answer_dialog(146, [&](Dialog& d) {
        type_text(d, MOTHER, "Co60");
        type_text(d, DAUGHTER, "Ni60");
        type_text(d, RATE, "1e-3");
        type_text(d, c.field, "");
        keys(d, c.field, c.typed);
        typed_shown.push_back(d.get_text(c.field).value_or(""));
        click(d, OK);
    });
    responder.answer_dialog(146, [&](Dialog& d) {
        shown_again.push_back(d.get_text(c.field).value_or(""));
        click(d, 2);
    });
    const std::string before = save_case_as("before.vkc");
    click(page, 1174);
    settle();
    EXPECT_EQ(box_texts(), c.told);
    EXPECT_EQ(typed_shown, std::vector<std::string>{c.typed});
    EXPECT_EQ(shown_again, std::vector<std::string>{c.typed});
    EXPECT_EQ(save_case_as("after.vkc"), before);
}

INSTANTIATE_TEST_SUITE_P(
    NuclearReactions, IsotopeNameKeys,
    ::testing::Values(IsotopeNameField{MOTHER, "MotherBlank", "Co 60",
                                       {broken_name("Mother-isotope", "Co 6"), broken_name("Mother-isotope", "Co 60")}},
                      IsotopeNameField{DAUGHTER, "DaughterComment", "Ni60!x",
                                       {broken_name("Daughter-isotope", "Ni60!"),
                                        broken_name("Daughter-isotope", "Ni60!x")}}),
    [](const ::testing::TestParamInfo<IsotopeNameField>& info) { return std::string(info.param.name); });

// A species name longer than any species of a case: 90 characters.
const std::string LONG_NAME = "Radical" + std::string(83, 'x');

// Regression: the heat capacity editor cut a typed species to 30
// characters and stored the line so, naming the cut name as unknown.
TEST_F(RefusedKeys, ALongHeatCapacitySpeciesIsStoredWhole) {
    ASSERT_TRUE(start({write_case("names.vkc", CASE)}));
    Dialog& page = show_page(TAB_MISCELLANEOUS);
    responder.answer_dialog(155, [](Dialog& d) {
        type_text(d, 1160, LONG_NAME);
        type_text(d, 1096, "1.0");
        click(d, OK);
    });
    click(page, HEAT_CAPACITY_ADD);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"HCV-ERROR: UNKNOWN SPECIES: " + LONG_NAME +
                                                    "\rNo reaction of the case names this species: an analysis "
                                                    "refuses the heat capacity until one does"});
    const std::string saved = save_case_as("saved.vkc");
    EXPECT_NE(saved.find("\nHCV(" + LONG_NAME + ")=1.0\n"), std::string::npos) << saved;
}

// Regression: the exchange equation editor cut a typed species to 80
// characters and named the cut name in its refusal, without saying why.
TEST_F(RefusedKeys, ALongExchangeSpeciesIsToldWholeWithTheLimit) {
    ASSERT_TRUE(start({write_case("names.vkc", CASE)}));
    Dialog& page = show_page(TAB_EXCHANGE);
    std::vector<std::string> shown;
    responder.answer_dialog(149, [](Dialog& d) {
        type_text(d, 1083, LONG_NAME);
        type_text(d, 1186, "1.0");
        click(d, OK);
    });
    responder.answer_dialog(149, [&](Dialog& d) {
        shown.push_back(d.get_text(1083).value_or(""));
        click(d, 2);
    });
    const std::string before = save_case_as("before.vkc");
    click(page, ADD);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Illegal syntax for the species name: " + LONG_NAME +
                                                    "\rA species name holds at most 24 characters"});
    EXPECT_EQ(shown, std::vector<std::string>{LONG_NAME});
    EXPECT_EQ(save_case_as("after.vkc"), before);
}

}  // namespace
}  // namespace velkaspor::testing
