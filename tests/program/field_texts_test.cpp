// Texts typed into number fields, in the program as main() starts it: a
// fault typed into a field brings one warning, not one per key.
#include <ostream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

class FieldTexts : public ProgramFixture {
protected:
    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const BoxRequest& b : responder.boxes) texts.push_back(b.text);
        return texts;
    }
};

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
    EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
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
