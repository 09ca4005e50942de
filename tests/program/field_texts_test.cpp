// Texts typed into number fields, in the program as main() starts it: every
// command that saves, runs or leaves the case takes the text of the page in
// front first and never drops one it cannot take without a word (one that
// leaves the case goes on to its question all the same); a fault typed into
// a field brings one warning, not one per key.
#include <QApplication>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../runs/run_waiting.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "program_fixture.h"
#include "engine/ui_services.h"
#include "shell/command_handler.h"
#include "shell/number_fields.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int MAIN = 101, CASE_PATH_LABEL = 1006;
constexpr int INTEGRATION = 111, FINAL_TIME = 1027;
constexpr const char* SHOWN_TEND = "5.0000000E-06";  // water_single_pulse.vkc's TEND=5.0E-6

class FieldTexts : public ProgramFixture {
protected:
    // Types TEXT into field ID of the page of SECTION, the field keeping the
    // keyboard focus, as when a command follows from the keyboard or a
    // toolbar button that takes no focus.
    Dialog& type_into(TabPosition section, int id, const std::string& text) {
        Dialog& page = show_page(section);
        QApplication::setActiveWindow(main_window().window());
        page.control(id)->setFocus();
        type_text(page, id, text);
        settle();
        return page;
    }
    // The value of "KEY=" in the case file at PATH, when it has that line.
    std::optional<double> setting(const std::string& path, const std::string& key) {
        for (const std::string& line : lines_of(read_file(path)))
            if (line.rfind(key + "=", 0) == 0) return std::stod(line.substr(key.size() + 1));
        return std::nullopt;
    }
};

// A command as the user gives it while the focus stays in the field.
struct Command {
    const char* name;
    std::function<void(Dialog& field_page)> give;
    // The end of the question of a command that leaves the case ("Do you
    // want to save the case file ... before leaving?"); nullptr for one that
    // saves, runs or shows the case.
    const char* leaving = nullptr;
};

void PrintTo(const Command& c, std::ostream* os) { *os << c.name; }

void menu(int id) { click(DLG(MAIN), id); }
void key(Dialog& page, Qt::Key k, Qt::KeyboardModifiers m, const char* text = "") {
    press_key(page.control(FINAL_TIME), k, m, text);
}

const Command COMMANDS[] = {
    {"SaveCaseAs", [](Dialog&) { menu(30005); }},
    {"ToolbarSave", [](Dialog&) { WINDOW_STATE.TOOLBAR->press(3); }},
    {"AltS", [](Dialog& p) { key(p, Qt::Key_S, Qt::AltModifier, "s"); }},
    {"Exit", [](Dialog&) { menu(30001); }, " before leaving?"},
    {"CloseBox", [](Dialog&) { close_window(DLG(MAIN)); }, " before leaving?"},
    {"LoadCase", [](Dialog&) { menu(30002); }, " before loading another?"},
    {"RecentFile", [](Dialog&) { menu(30009); }, " before loading another?"},
    {"NewCase", [](Dialog&) { menu(30022); }, " before starting a new case?"},
    {"StartWithoutIniFile", [](Dialog&) { menu(30027); }, " before starting afresh?"},
    {"Analyze", [](Dialog&) { menu(1013); }},
    {"CtrlF5", [](Dialog& p) { key(p, Qt::Key_F5, Qt::ControlModifier); }},
    {"NewJob", [](Dialog&) { menu(1046); }},
    {"LoadJob", [](Dialog&) { menu(30045); }, " before leaving?"},
    {"SaveJobAs", [](Dialog&) { menu(30046); }},
    {"ShowPresentCase", [](Dialog&) { menu(30019); }},
};

class RefusedTextBeforeACommand : public FieldTexts, public ::testing::WithParamInterface<Command> {};

// Regression: "1,5" left in Final Time was dropped without a word by Save
// case as, the toolbar, the keys, Exit and every command that leaves the
// case; only Analyze refused it. A command that leaves the case was then
// held up by the field: it goes on to its question (here cancelled), the
// case keeping the value the field shows again.
TEST_P(RefusedTextBeforeACommand, IsNamedWithTheFieldRestoredAndOnlyACommandLeavingTheCaseGoesOn) {
    const std::string water = example("water_single_pulse.vkc");
    ASSERT_TRUE(start({water}));
    const std::string before = read_file(water);
    Dialog& page = type_into(TAB_INTEGRATION, FINAL_TIME, "1,5");
    ASSERT_EQ(box_texts(), std::vector<std::string>{"Comma is illegal"});
    ASSERT_EQ(page.get_text(FINAL_TIME), "1,5");
    responder.boxes.clear();

    std::vector<std::string> said{"Syntax error in Final Time"};
    if (const char* ending = GetParam().leaving) {
        responder.press_enter();              // the field's warning
        responder.answer_box(ANSWER_CANCEL);  // save the changed case first? Cancel
        said.push_back("Do you want to save the case file " + water + ending);
    }
    GetParam().give(page);
    settle();
    EXPECT_EQ(box_texts(), said);
    // It went no further: no file dialog, no run, no end.
    EXPECT_TRUE(responder.files.empty());
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_FALSE(WINDOW_STATE.QUIT_POSTED);
    EXPECT_EQ(DLG(MAIN).get_text(CASE_PATH_LABEL), water);
    EXPECT_EQ(read_file(water), before);
    // The page stays in front, the field showing the final time it had.
    EXPECT_TRUE(page_in_front(TAB_INTEGRATION));
    EXPECT_EQ(page.get_text(FINAL_TIME), SHOWN_TEND);
    EXPECT_EQ(CASE_PARAMETERS.TEND, 5.0e-6);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, RefusedTextBeforeACommand, ::testing::ValuesIn(COMMANDS),
                         [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

// Once the field shows its value again, the command goes on with it.
TEST_F(FieldTexts, TheCommandGivenAgainSavesTheValueShown) {
    ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
    type_into(TAB_INTEGRATION, FINAL_TIME, "1,5");
    menu(30005);
    settle();
    const std::string saved = (folder / "saved.vkc").string();
    responder.answer_file(saved);
    menu(30005);
    settle();
    EXPECT_EQ(setting(saved, "TEND"), 5.0e-6);
}

// Regression: a tab switch refused for a text the page left could not take
// showed the page asked for behind the warning before the page left came back.
TEST_F(FieldTexts, ARefusedTabSwitchKeepsThePageLeftInFrontBehindItsWarning) {
    constexpr int PRINTS = 1067;  // a field that only leaving the page takes
    ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
    Dialog& page = show_page(TAB_OUTPUT_CONTROL);
    const std::string shown = page.get_text(PRINTS).value_or("");
    type_into(TAB_OUTPUT_CONTROL, PRINTS, "1x");
    responder.boxes.clear();
    QWidget* window = DLG(MAIN).window();
    QWidget* asked = DLG(PAGE_DIALOG_IDS[TAB_CONCENTRATIONS]).window();
    std::vector<std::string> behind;  // the tab chosen and the pages shown while a box is up
    responder.look_at_boxes = [&](const BoxRequest&) {
        behind.push_back(std::to_string(DLG(MAIN).get_int(1011).value_or(0)) +
                         (page.window()->isVisibleTo(window) ? " left" : "") + (asked->isVisibleTo(window) ? " asked" : ""));
    };
    auto choose_concentrations = [&] {
        choose(DLG(MAIN), 1011, WINDOW_STATE.TAB_POSITIONS[TAB_CONCENTRATIONS]);
        settle();
    };
    choose_concentrations();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Syntax error in Number of prints"});
    EXPECT_EQ(behind, std::vector<std::string>{std::to_string(WINDOW_STATE.TAB_POSITIONS[TAB_OUTPUT_CONTROL]) + " left"});
    EXPECT_TRUE(page_in_front(TAB_OUTPUT_CONTROL));
    EXPECT_EQ(page.get_text(PRINTS), shown);

    // A text the page takes lets the switch go on, and brings no box.
    responder.boxes.clear();
    type_text(page, PRINTS, "7");
    settle();
    choose_concentrations();
    EXPECT_TRUE(box_texts().empty()) << box_texts().at(0);
    EXPECT_TRUE(page_in_front(TAB_CONCENTRATIONS));
    EXPECT_TRUE(asked->isVisibleTo(window));
    EXPECT_FALSE(page.window()->isVisibleTo(window));
    EXPECT_EQ(CASE_PARAMETERS.PRINTS, 7);
}

// Regression: a typed 0 was saved as no TEND line at all, which reads back
// as another final time; the save now adjusts it as the analysis does.
TEST_F(FieldTexts, AFinalTimeOfZeroIsAdjustedAsTheAnalysisAdjustsIt) {
    ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
    Dialog& page = type_into(TAB_INTEGRATION, FINAL_TIME, "0");
    responder.boxes.clear();
    const std::string saved = (folder / "saved.vkc").string();
    responder.answer_file(saved);
    menu(30005);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Final time has been adjusted to fit Start time"});
    const std::optional<double> tend = setting(saved, "TEND");
    ASSERT_TRUE(tend) << read_file(saved);
    EXPECT_GT(*tend, CASE_PARAMETERS.TSTART);
    EXPECT_EQ(*tend, CASE_PARAMETERS.TEND);
    double shown = 0.0;
    EXPECT_TRUE(DLGGETREAL8(page, FINAL_TIME, shown));
    EXPECT_EQ(shown, *tend);
}

// A blank Max plotsteps field given to a command in one of the ways a user
// gives it.
struct BlankPlotSteps {
    const char* name;
    bool changed_before;  // another edit has changed the case already
    bool leave_page;      // the user goes to another page before the command
    bool analyze;         // Analyze, else Save case as
};

void PrintTo(const BlankPlotSteps& c, std::ostream* os) { *os << c.name; }

class BlankPlotStepsField : public FieldTexts, public ::testing::WithParamInterface<BlankPlotSteps> {};

// Regression: a blank Max plotsteps ran as no MAXPLOTSTEPS line (2048) when
// Analyze saved a changed case, while Save case as (and Analyze of an
// unchanged case) kept the case's 500 under the blank field.
TEST_P(BlankPlotStepsField, MeansTheDefaultForEveryCommand) {
    const BlankPlotSteps& c = GetParam();
    constexpr int MAX_PLOTSTEPS = 1325, GRID = 1151;
    std::string text = read_file(std::string(VELKASPOR_EXAMPLES) + "/water_single_pulse.vkc");
    text.insert(text.find("$Graphics") + 9, "\nMAXPLOTSTEPS=500");
    const std::string path = write_case("steps.vkc", text);
    reset_run_records();
    ASSERT_TRUE(start({path}));
    ASSERT_EQ(CASE_PARAMETERS.MAXPLOTSTEPS, 500);
    if (c.changed_before) {
        click(show_page(TAB_GRAPHICS_SETUP), GRID);
        settle();
        ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    }
    Dialog& setup = type_into(TAB_GRAPHICS_SETUP, MAX_PLOTSTEPS, "");
    if (c.leave_page) show_page(TAB_INTEGRATION);
    std::string written;
    if (c.analyze) {
        constexpr int BALANCE_WARNING = 178;  // the example declares itself unbalanced: water is a species
        responder.answer_dialog(BALANCE_WARNING, [](Dialog& d) { click(d, 1); });
        menu(1013);
        wait_for_run_end();
        settle();
        written = read_file(folder / "steps.tmp");
        EXPECT_NE(written, "") << "Analyze ran no copy of the changed case";
        const std::string report = read_file(folder / "steps.res");
        EXPECT_NE(report.find("MAXIMUM NUMBER OF PLOTTER STEPS  =       2048\n"), std::string::npos) << report;
    } else {
        written = save_case_as("saved.vkc");
    }
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
    EXPECT_EQ(written.find("MAXPLOTSTEPS"), std::string::npos) << written;
    EXPECT_EQ(CASE_PARAMETERS.MAXPLOTSTEPS, 2048);
    EXPECT_EQ(setup.get_text(MAX_PLOTSTEPS), "2048");
}

INSTANTIATE_TEST_SUITE_P(Commands, BlankPlotStepsField,
                         ::testing::Values(BlankPlotSteps{"SaveCaseAs", false, false, false},
                                           BlankPlotSteps{"SaveCaseAsFromAnotherPage", false, true, false},
                                           BlankPlotSteps{"AnalyzeUnchangedCase", false, false, true},
                                           BlankPlotSteps{"AnalyzeChangedCase", true, false, true},
                                           BlankPlotSteps{"AnalyzeFromAnotherPage", true, true, true}),
                         [](const ::testing::TestParamInfo<BlankPlotSteps>& info) { return std::string(info.param.name); });

// Fields whose texts the page's field events do not take: a command finds
// each refused, named, and shown as it was.
struct PendingText {
    TabPosition page;
    int field;
    const char* typed;
    const char* message;  // of the command's check
};

void PrintTo(const PendingText& c, std::ostream* os) { *os << "field " << c.field << " typed \"" << c.typed << '"'; }

class PendingTexts : public FieldTexts, public ::testing::WithParamInterface<PendingText> {};

// Regression: the save kept the case's value of these fields without a word
// while the field showed the text.
TEST_P(PendingTexts, AreRefusedBySaveCaseAs) {
    const PendingText& c = GetParam();
    ASSERT_TRUE(start({example("water_single_pulse.vkc")}));
    Dialog& page = show_page(c.page);
    const std::string shown = page.get_text(c.field).value_or("");
    type_into(c.page, c.field, c.typed);
    responder.boxes.clear();
    menu(30005);
    settle();
    EXPECT_EQ(box_texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(responder.files.empty());
    EXPECT_EQ(page.get_text(c.field), shown);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsPages, PendingTexts,
    ::testing::Values(PendingText{TAB_INTEGRATION, 1024, "1,5", "Syntax error in Relative Accuracy"},
                      PendingText{TAB_INTEGRATION, 1035, "1,5", "Syntax error in Initial Time"},
                      PendingText{TAB_IRRADIATION, 1053, "1,5", "Syntax error in Total Dose"},
                      PendingText{TAB_IRRADIATION, 1054, "1,5", "Syntax error in Number of Pulses"},
                      PendingText{TAB_MISCELLANEOUS, 1066, "1,5", "Syntax error in Temperature"},
                      PendingText{TAB_OUTPUT_CONTROL, 1067, "1x", "Syntax error in Number of prints"}),
    [](const ::testing::TestParamInfo<PendingText>& info) { return "Field" + std::to_string(info.param.field); });

// The number fields of the entry editors, each opened as the user opens it.
struct EditorField {
    const char* example;
    TabPosition tab;
    int list;    // double-clicked to open the editor on an entry; 0: Add opens it
    int editor;  // the dialog
    int field;
    const char* warning;
};

void PrintTo(const EditorField& c, std::ostream* os) { *os << "editor " << c.editor << " field " << c.field; }

class EditorFields : public FieldTexts, public ::testing::WithParamInterface<EditorField> {};

// Regression: a field put back after a refused key took the next key after
// the text put back, and warned again: "abc" gave three boxes.
TEST_P(EditorFields, ATextTypedOnAfterAFaultBringsNoFurtherWarning) {
    const EditorField& c = GetParam();
    ASSERT_TRUE(start({example(c.example)}));
    Dialog& page = show_page(c.tab);
    responder.answer_dialog(c.editor, [&](Dialog& d) {
        type_text(d, c.field, "abc");
        click(d, 2);
    });
    responder.boxes.clear();
    constexpr int ADD = 1042, HEAT_CAPACITY_ADD = 1404;
    if (c.list != 0) double_click(page, c.list, 2);
    else click(page, c.tab == TAB_MISCELLANEOUS ? HEAT_CAPACITY_ADD : ADD);
    settle();
    ASSERT_FALSE(responder.dialogs.empty());
    EXPECT_EQ(box_texts(), std::vector<std::string>{c.warning});
}

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorFields,
    ::testing::Values(
        EditorField{"water_single_pulse.vkc", TAB_CONCENTRATIONS, 0, 115, 1073, "You must enter a proper (real) value"},
        EditorField{"water_single_pulse.vkc", TAB_REACTIONS, 0, 113, 1076, "You must enter a proper (real) value"},
        EditorField{"water_single_pulse.vkc", TAB_MISCELLANEOUS, 0, 155, 1096, "Please enter a proper value"},
        EditorField{"isotope_chain.vkc", TAB_ISOTOPES, 1108, 146, 1066, "You must enter a proper number"},
        EditorField{"isotope_chain.vkc", TAB_ISOTOPES, 1108, 146, 1171, "You must enter a proper number"}),
    [](const ::testing::TestParamInfo<EditorField>& info) {
        return "Editor" + std::to_string(info.param.editor) + "Field" + std::to_string(info.param.field);
    });

}  // namespace
}  // namespace velkaspor::testing
