// The fields of the settings pages as a user types into them, leaves them
// and leaves their pages: checks, corrections, messages and the case data.
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "casemodel/ui_case_arrays.h"
#include "shell/save_param.h"
#include "shell_fixture.h"

namespace velkaspor {
namespace {

class PageFields : public testing::ShellFixture {
protected:
    Dialog& integration() { return DLG(111); }
    Dialog& output() { return DLG(117); }
    Dialog& misc() { return DLG(118); }
    Dialog& irradiation() { return DLG(106); }
    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const BoxRequest& b : responder.boxes) texts.push_back(b.text);
        return texts;
    }
    void choose_tab(int tab) {
        choose(DLG(101), 1011, tab);
        process_events();
    }
    // Types KEY after the text already in field ID.
    void append_key(Dialog& d, int id, const char* key) { press_key(d.control(id), 0, Qt::NoModifier, key); }
    bool enabled(Dialog& d, int id) { return d.get_flag(id, Index::Enabled).value_or(false); }
    bool visible(Dialog& d, int id) { return d.get_flag(id, Index::Visible).value_or(false); }
};

TEST_F(PageFields, LeavingTheIntegrationPageTakesItsFieldsOrKeepsTheUserThere) {
    ASSERT_TRUE(start());
    choose_tab(TAB_INTEGRATION);
    CaseParameters& p = CASE_PARAMETERS;

    type_text(integration(), 1035, "2");
    type_text(integration(), 1027, "50");
    choose(integration(), 1119, 2);
    responder.boxes.clear();
    choose_tab(TAB_CONCENTRATIONS);
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, TAB_CONCENTRATIONS);
    EXPECT_EQ(p.TSTART, 2.0);
    EXPECT_EQ(p.TEND, 50.0);
    EXPECT_EQ(p.JT, 2);
    EXPECT_TRUE(JOB_FLAGS.CASE_TIMES_EDITED);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);

    // An accuracy of 0 is reset and the later fields wait for the next leave.
    choose_tab(TAB_INTEGRATION);
    integration().set_text(1024, "0");
    integration().set_text(1027, "70");
    responder.boxes.clear();
    choose_tab(TAB_CONCENTRATIONS);
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, TAB_INTEGRATION);
    EXPECT_EQ(warnings(), std::vector<std::string>{"Relative Accuracy is set to default"});
    EXPECT_EQ(p.EPS, DEFAULT_EPS);  // the one default, as every reader and the writer have it
    EXPECT_EQ(p.TEND, 50.0);

    // A final time before the end of the irradiation is moved behind it.
    p.TTRAIN = 10.0;
    p.EPS = 1.0e-5;
    integration().set_text(1024, "1.0E-05");
    integration().set_text(1035, "0");
    integration().set_text(1027, "5");
    responder.boxes.clear();
    choose_tab(TAB_CONCENTRATIONS);
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, TAB_INTEGRATION);
    EXPECT_EQ(warnings(), std::vector<std::string>{"Final time has been increased to fit Radiation time"});
    EXPECT_NEAR(p.TEND, 10.00001, 1e-12);
}

// A first step typed into its field was never taken when the page was left.
TEST_F(PageFields, ATypedFirstStepIsTakenWhenThePageIsLeft) {
    ASSERT_TRUE(start());
    choose_tab(TAB_INTEGRATION);
    click(integration(), 1044);
    EXPECT_FALSE(PAGE_FLAGS.FSTSTP_BY_SOLVER);
    type_text(integration(), 1025, "1e-9");
    choose_tab(TAB_CONCENTRATIONS);
    EXPECT_EQ(CASE_PARAMETERS.FSTSTP, 1e-9);
}

TEST_F(PageFields, CheckTimeAndCheckDose) {
    ASSERT_TRUE(start());
    CaseParameters& p = CASE_PARAMETERS;
    struct Case {
        double tstart, ttrain, tend;
        bool moved;
        double new_tend;
        const char* field;  // field 1027 afterwards, "" when unchanged
    } cases[] = {
        {0, 10, 5, true, 10.00001, ""},
        {20, 0, 10, false, 20.00001, "2.0000010E+01"},
        {0, 10, 20, false, 20, ""},
    };
    for (const Case& c : cases) {
        p.TSTART = c.tstart, p.TTRAIN = c.ttrain, p.TEND = c.tend, p.EPS = 1.0e-5;
        integration().set_text(1027, "");
        EXPECT_EQ(CHECK_TIME(), c.moved) << c.tend;
        EXPECT_NEAR(p.TEND, c.new_tend, 1e-9);
        EXPECT_EQ(rtrimmed(integration().get_text(1027).value_or("")), c.field);
    }
    p.NRR = 3, p.RADTIME = 2, p.TTRAIN = 5;
    EXPECT_TRUE(CHECK_DOSE());
    // Pulses that fill their train, as a run takes them: 3 * 0.1 is a
    // rounding above 0.3 in binary.
    p.NRR = 3, p.RADTIME = 0.1, p.TTRAIN = 0.3;
    EXPECT_FALSE(CHECK_DOSE());
    p.NRR = -1;
    EXPECT_FALSE(CHECK_DOSE());
}

TEST_F(PageFields, OutputControlFieldsAreCorrectedWhileTyped) {
    ASSERT_TRUE(start());
    CaseParameters& p = CASE_PARAMETERS;
    p.TEND = 100.0;  // a case without time span has no prints
    choose_tab(TAB_OUTPUT_CONTROL);
    struct Case {
        int field;
        const char* typed;
        const char* key;  // typed after it, or nullptr
        int value;
        const char* message;
    } cases[] = {
        {1067, "5", "+", 6, nullptr},
        {1067, "0", "-", 0, nullptr},
        {1067, "100000", "+", 100000, nullptr},
        {1067, "200000", nullptr, 100000, "Number of prints is limited to 100000"},
        // A digit count below 2 may still grow (to 10, 11 or 12): it waits.
        {1071, "1", nullptr, 1, nullptr},
        {1071, "10", nullptr, 10, nullptr},
        {1071, "0", nullptr, 0, nullptr},
        {1071, "20", nullptr, 12, "Number of digits is limited to 12"},
        {1085, "2000", nullptr, 1023, "Line length limited to 1023"},
        {1064, "3", "+", 4, nullptr},
        {1064, "200000", nullptr, 100000, "Number of Irradiation prints is limited to the number of prints"},
    };
    for (const Case& c : cases) {
        if (c.key) type_text(output(), c.field, c.typed);
        responder.boxes.clear();
        if (!c.key) type_text(output(), c.field, c.typed);
        if (c.key) append_key(output(), c.field, c.key);
        const int value = c.field == 1067 ? p.PRINTS : c.field == 1071 ? p.DIG : c.field == 1064 ? p.RADPRS : p.LINELE;
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(output().get_text(c.field), std::to_string(c.value)) << c.typed;
        if (c.message) EXPECT_EQ(warnings(), std::vector<std::string>{c.message}) << c.typed;
        else EXPECT_TRUE(warnings().empty()) << c.typed;
    }
    // Leaving the page with a digit count below 2 gives 2.
    type_text(output(), 1071, "1");
    responder.boxes.clear();
    choose_tab(TAB_CONCENTRATIONS);
    EXPECT_EQ(p.DIG, 2);
    EXPECT_EQ(output().get_text(1071), "2");
    EXPECT_EQ(warnings(), std::vector<std::string>{"Number of digits must be at least 2"});
    choose_tab(TAB_OUTPUT_CONTROL);

    // A letter leaves the width as it was; leaving it short gives 72.
    type_text(output(), 1085, "100");
    responder.boxes.clear();
    type_text(output(), 1085, "x");
    EXPECT_EQ(p.LINELE, 100);
    EXPECT_EQ(warnings(), std::vector<std::string>{"Syntax error in Linewidth"});
    type_text(output(), 1085, "50");
    responder.boxes.clear();
    leave(output(), 1085);
    EXPECT_EQ(p.LINELE, 72);
    EXPECT_EQ(warnings(), std::vector<std::string>{"Linewidth should be an integer at least 72"});
}

TEST_F(PageFields, StepButtonsAndAccuracyField) {
    ASSERT_TRUE(start());
    choose_tab(TAB_INTEGRATION);
    click(integration(), 1045);
    type_text(integration(), 1026, "2.5");
    choose_tab(TAB_CONCENTRATIONS);
    ASSERT_EQ(CASE_PARAMETERS.HMAX, 2.5);
    choose_tab(TAB_INTEGRATION);
    click(integration(), 1043);
    EXPECT_TRUE(PAGE_FLAGS.HMAX_INFINITE);
    EXPECT_FALSE(visible(integration(), 1026));
    CASE_PARAMETERS.HMAX = 0.0;
    click(integration(), 1045);
    EXPECT_EQ(CASE_PARAMETERS.HMAX, 2.5);
    EXPECT_EQ(integration().get_text(1026), "2.500000E+00");
    EXPECT_TRUE(visible(integration(), 1043));

    type_text(integration(), 1024, "1e-6");
    leave(integration(), 1024);
    EXPECT_EQ(integration().get_text(1024), "1.00000E-06");
    // Typing drops a minus; a pasted one is refused when the field is left.
    type_text(integration(), 1024, "-1");
    EXPECT_EQ(integration().get_text(1024), "1");
    integration().set_text(1024, "-1");
    responder.boxes.clear();
    leave(integration(), 1024);
    EXPECT_EQ(CASE_PARAMETERS.EPS, 1.0e-5);
    EXPECT_EQ(warnings(), std::vector<std::string>{"Relative Accuracy is set to default"});
}

TEST_F(PageFields, MiscellaneousAndIrradiationPages) {
    ASSERT_TRUE(start());
    choose_tab(TAB_MISCELLANEOUS);
    UI_CASE_ARRAYS.N_TABLES = 0;
    responder.boxes.clear();
    click(misc(), 1088);
    EXPECT_EQ(warnings(), std::vector<std::string>{"No tables available"});
    EXPECT_EQ(misc().get_flag(1088), false);
    EXPECT_FALSE(CASE_PARAMETERS.TABLETIMETEMP);

    type_text(misc(), 1066, "310 [K]");
    EXPECT_EQ(CASE_PARAMETERS.TEMP, 310.0);
    // An emptied field gives the case no temperature.
    type_text(misc(), 1066, "");
    choose_tab(TAB_IRRADIATION);
    EXPECT_EQ(CASE_PARAMETERS.TEMP, 0.0);

    type_text(irradiation(), 1054, "0");
    EXPECT_FALSE(enabled(irradiation(), 1034));
    EXPECT_FALSE(enabled(irradiation(), 1028));
    type_text(irradiation(), 1054, "2");
    EXPECT_EQ(CASE_PARAMETERS.NRR, 2);
    EXPECT_TRUE(enabled(irradiation(), 1034));
    EXPECT_TRUE(enabled(irradiation(), 1028));

    // Three pulses of 2 s do not fit into 5 s.
    type_text(irradiation(), 1054, "3");
    irradiation().set_text(1028, "2");
    irradiation().set_text(1034, "5");
    CASE_PARAMETERS.TEND = 100.0;
    DLG(111).set_text(1027, "100");
    responder.boxes.clear();
    choose_tab(TAB_CONCENTRATIONS);
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, TAB_IRRADIATION);
    EXPECT_EQ(warnings(), std::vector<std::string>{"Radiation finished before end of the last pulse"});
}

TEST_F(PageFields, PlotOptionsRewriteThePlotCommand) {
    std::string text = testing::read_file(example("water_single_pulse.vkc"));
    text.insert(text.find("$Miscellaneous"), "PLOT(TIME;PE1,PE2)\n");
    ASSERT_TRUE(start({write_case("plotted.vkc", text)}));
    ASSERT_GE(CASE_PARAMETERS.N_PLOT_COMMANDS, 1);
    Dialog& setup = DLG(143);
    setup.set_int(1218, 1);
    setup.set_flag(1239, true);
    CASE_FLAGS.CASE_MODIFIED = false;
    click(setup, 1219);
    const std::string command = CASE_ARRAYS.PLOT_LINES(1);
    EXPECT_NE(command.find("YLOG"), std::string::npos) << command;
    EXPECT_EQ(command.find("UNISCALE"), std::string::npos) << command;
    EXPECT_EQ(setup.get_flag(1239), false);
    EXPECT_EQ(setup.get_flag(1239, Index::Enabled), false);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

}  // namespace
}  // namespace velkaspor
