// Values typed into the editors that a run would refuse in the line the
// editor builds: the Reaction editor and the heat-capacity editor of the
// program as main() assembles it warn when OK is pressed, name the field,
// run again and store nothing until the value is one a run takes.
#include <functional>
#include <string>
#include <vector>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/slot_lists.h"
#include "program_fixture.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int REACTION_LIST = 1012, ADD = 1042, EDIT = 1039, ANALYZE = 1013;
constexpr int REACTION_EDITOR = 113, FIELD_NUMBER = 1080, FIELD_REACTION = 1074, FIELD_A = 1075, FIELD_EA = 1076,
              FIELD_B = 1077, FIELD_Q = 1078, USE_TABLE = 1235;
constexpr int HCV_LIST = 1096, HCV_ADD = 1404, HCV_EDIT = 1406;
constexpr int HCV_EDITOR = 155, HCV_SPECIES = 1160, HCV_VALUE = 1096;
constexpr int OK = 1, CANCEL = 2;

// Reaction 1 has a rate table, reaction 2 a refreshable rate constant, and
// a temperature programme sets the temperature.
const std::string kCase =
    "$CHEMICAL\nRE1:A=B;A=1\nRE2:B=A;A=<KRATE,EA=<KRATE\n$REFRESH\n<KRATE=2.0E3\n"
    "$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1\n$MISCELL\nTABLE TIME TEMP\n"
    "$TABULAR\nTABLE TEMP RE1\n290 1.0\n310 2.0\nTABLE TIME TEMP\n0 300\n1 320\n$ENDDATA\n";

class EditorValues : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    // Answers the next run of EDITOR with ACT and OK, and the run after it
    // (the one a refusal brings) by reading FIELD and cancelling.
    void answer_refused(int editor, const std::function<void(Dialog&)>& act, int field, std::string& shown) {
        responder.answer_dialog(editor, [act](Dialog& d) {
            act(d);
            click(d, OK);
        });
        responder.answer_dialog(editor, [field, &shown](Dialog& d) {
            shown = d.get_text(field).value_or("?");
            click(d, CANCEL);
        });
    }
};

// Regression: the editor took A=-1, EA=<name, EA beside a rate table and Q
// beside a temperature programme, building lines every run refused.
TEST_F(EditorValues, TheReactionEditorRefusesWhatARunRefuses) {
    const struct {
        const char* name;
        int row;  // edited list row; 0 adds reaction 3
        std::function<void(Dialog&)> act;
        int field;               // the field the warning names
        const char* warning;     // the first line of the warning
        const char* field_after; // what that field shows when the editor runs again
    } cases[] = {
        {"new negative A", 0,
         [](Dialog& d) {
             type_text(d, FIELD_NUMBER, "3");
             type_text(d, FIELD_REACTION, "A=B");
             type_text(d, FIELD_A, "-1");
         },
         FIELD_A, "A negative A-value is not allowed", ""},
        {"edited negative A", 1, [](Dialog& d) { type_text(d, FIELD_A, "-2.5E3"); }, FIELD_A,
         "A negative A-value is not allowed", "1"},
        {"EA naming a parameter", 2, [](Dialog&) {}, FIELD_EA, "You must fill in a proper EA-value", ""},
        {"B naming a parameter", 1,
         [](Dialog& d) { d.set_text(FIELD_B, "<KRATE"); }, FIELD_B, "You must fill in a proper B-value", ""},
        {"EA beside a rate table", 1,
         [](Dialog& d) {
             d.set_flag(USE_TABLE, true);
             type_text(d, FIELD_EA, "5000");
         },
         FIELD_EA, "The EA-value must be blank when the rate constant comes from a table", ""},
        {"Q beside a temperature programme", 1, [](Dialog& d) { type_text(d, FIELD_Q, "1000"); }, FIELD_Q,
         "The Q-value must be blank or 0 while the temperature comes from a table (Table time temp)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start({write_case("values.vkc", kCase)}));
        responder.boxes.clear();  // the load's own word on reaction 2
        const std::vector<std::string> before = {SLOT_LISTS.RE_LIST(1), SLOT_LISTS.RE_LIST(2)};
        Dialog& page = show_page(TAB_REACTIONS);
        std::string shown;
        answer_refused(REACTION_EDITOR, c.act, c.field, shown);
        if (c.row == 0) {
            click(page, ADD);
        } else {
            choose(page, REACTION_LIST, c.row);
            click(page, EDIT);
        }
        settle();
        ASSERT_EQ(box_texts().size(), 1u) << ::testing::PrintToString(box_texts());
        EXPECT_EQ(box_texts()[0].substr(0, box_texts()[0].find('\r')), c.warning);
        EXPECT_EQ(responder.dialogs.size(), 2u);
        EXPECT_EQ(shown, c.field_after);
        EXPECT_EQ((std::vector<std::string>{SLOT_LISTS.RE_LIST(1), SLOT_LISTS.RE_LIST(2)}), before);
        EXPECT_TRUE(SLOT_LISTS.RE_LIST_CAPACITY < 3 || SLOT_LISTS.RE_LIST(3).empty());
        stop();
        responder.boxes.clear();
        responder.dialogs.clear();
    }
}

// Regression: A=<NAME was written before the other items, where the
// reader takes them as part of the name. What the editor stores runs.
TEST_F(EditorValues, ALineTheReactionEditorStoresIsOneARunTakes) {
    ASSERT_TRUE(start({write_case("values.vkc", kCase)}));
    responder.boxes.clear();
    Dialog& page = show_page(TAB_REACTIONS);
    responder.answer_dialog(REACTION_EDITOR, [](Dialog& d) {
        EXPECT_EQ(d.get_text(FIELD_EA), "<KRATE");
        click(d, OK);
    });
    responder.answer_dialog(REACTION_EDITOR, [](Dialog& d) {
        type_text(d, FIELD_EA, "-500");  // an apparent activation energy
        type_text(d, FIELD_Q, "0");
        click(d, OK);
    });
    choose(page, REACTION_LIST, 2);
    click(page, EDIT);
    settle();
    // The parameter's name runs to the end of the line for the reader: it
    // goes last.
    EXPECT_EQ(SLOT_LISTS.RE_LIST(2), "Re2:B=A;Ea=-500,Q=0,A=<KRATE");
    click(main_window(), ANALYZE);
    settle();
    wait_for_run_end();
    settle();
    EXPECT_EQ(status_text(3), "Simulation completed - see Report") << ::testing::PrintToString(box_texts());
}

// Regression: the heat-capacity editor stored any text, a negative value
// or an unfinished number such as "1.5e", which every run refused.
TEST_F(EditorValues, TheHeatCapacityEditorRefusesWhatARunRefuses) {
    ASSERT_TRUE(start({write_case("heat.vkc", "$CHEMICAL\nRE1:A=B;A=1\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=1\n"
                                              "$MISCELL\nHCV(B)=2\n$ENDDATA\n")}));
    Dialog& page = show_page(TAB_MISCELLANEOUS);
    const auto hcv = [] {
        std::vector<std::string> lines;
        for (int i = 1; i <= CASE_PARAMETERS.N_HEAT_CAPACITIES; ++i) lines.push_back(CASE_ARRAYS.HCV_LINES(i));
        return lines;
    };
    // Add: -1, then 1.5e, then 4.18 is stored.
    std::string shown;
    for (const char* typed : {"-1", "1.5e"}) {
        responder.answer_dialog(HCV_EDITOR, [typed](Dialog& d) {
            type_text(d, HCV_SPECIES, "A");
            type_text(d, HCV_VALUE, typed);
            click(d, OK);
        });
    }
    responder.answer_dialog(HCV_EDITOR, [&shown](Dialog& d) {
        shown = d.get_text(HCV_VALUE).value_or("?");
        type_text(d, HCV_VALUE, "4.18");
        click(d, OK);
    });
    click(page, HCV_ADD);
    settle();
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                              "A negative heat capacity is not allowed\rPlease enter a value of 0 or more",
                              "Please enter a proper value for the heat capacity"}));
    EXPECT_EQ(shown, "1.5e");  // the editor runs again with the value as typed
    EXPECT_EQ(hcv(), (std::vector<std::string>{"HCV(B)=2", "HCV(A)=4.18"}));

    // Edit: -2 is refused and Cancel keeps the line as it was.
    responder.boxes.clear();
    answer_refused(HCV_EDITOR, [](Dialog& d) { type_text(d, HCV_VALUE, "-2"); }, HCV_VALUE, shown);
    choose(page, HCV_LIST, 2);  // the list is sorted: HCV(B)=2 is second
    click(page, HCV_EDIT);
    settle();
    EXPECT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(shown, "-2");
    EXPECT_EQ(hcv(), (std::vector<std::string>{"HCV(B)=2", "HCV(A)=4.18"}));
}

// Regression: "Table time temp" was ticked beside a reaction with Q=, a
// case every run refused; after the heat is taken away it is taken.
TEST_F(EditorValues, ATemperatureProgrammeIsRefusedBesideAHeatOfReaction) {
    constexpr int TIME_TABLE = 1088;
    ASSERT_TRUE(start({write_case("heat.vkc", "$CHEMICAL\nRE1:A=B;A=1,Q=1000\n$CONCENT\nCON(A)=1\n$INTEGRA\n"
                                              "TEND=1\n$MISCELL\nHCV(A)=1\n$TABULAR\nTABLE TIME TEMP\n0 300\n"
                                              "1 320\n$ENDDATA\n")}));
    Dialog& misc = show_page(TAB_MISCELLANEOUS);
    click(misc, TIME_TABLE);
    settle();
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"You may not use a table for the temperature while a reaction "
                                                     "has a heat of reaction (Q):\rRE1:A=B;A=1,Q=1000"}));
    EXPECT_FALSE(misc.get_flag(TIME_TABLE).value_or(true));
    EXPECT_FALSE(CASE_PARAMETERS.TABLETIMETEMP);

    responder.answer_dialog(REACTION_EDITOR, [](Dialog& d) {
        type_text(d, FIELD_Q, "");
        click(d, OK);
    });
    Dialog& reactions = show_page(TAB_REACTIONS);
    choose(reactions, REACTION_LIST, 1);
    click(reactions, EDIT);
    settle();
    responder.boxes.clear();
    click(show_page(TAB_MISCELLANEOUS), TIME_TABLE);
    settle();
    EXPECT_TRUE(box_texts().empty()) << ::testing::PrintToString(box_texts());
    EXPECT_TRUE(CASE_PARAMETERS.TABLETIMETEMP);
}

}  // namespace
}  // namespace velkaspor::testing
