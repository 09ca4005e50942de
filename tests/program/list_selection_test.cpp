// The entry lists of the pages after their editors: what shows selected is
// selected, and the buttons that act on a selection follow it.
#include <string>
#include <vector>

#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

struct EditorList {
    TabPosition tab;
    int page, list, edit, remove, editor;
    int entry = 1;  // the first entry of the case (the yields list has a heading above it)
};

void PrintTo(const EditorList& c, std::ostream* os) { *os << "page " << c.page << " list " << c.list; }

class ListAfterEditor : public ProgramFixture, public ::testing::WithParamInterface<EditorList> {};

// Regression: after OK in an editor the edited entry was shown selected
// again while Edit and Remove stayed disabled.
TEST_P(ListAfterEditor, TheEditedEntryIsSelectedWithItsButtons) {
    const EditorList& c = GetParam();
    const std::string rich = read_file(std::filesystem::path(VELKASPOR_EXAMPLES) / "../tests/data/all_blocks.vkc");
    ASSERT_TRUE(start({write_case("rich.vkc", rich)}));
    Dialog& page = show_page(c.tab);
    ASSERT_GE(page.get_int(c.list, Index::Count).value_or(0), c.entry);
    choose(page, c.list, c.entry);
    settle();
    ASSERT_TRUE(page.get_flag(c.edit, Index::Enabled).value_or(false));
    responder.answer_dialog(c.editor, [](Dialog& d) { click(d, 1); });
    click(page, c.edit);
    settle();
    ASSERT_EQ(responder.dialogs, std::vector<int>{c.editor});
    const size_t selected = page.selected_entries(c.list).size();
    EXPECT_EQ(page.get_flag(c.edit, Index::Enabled).value_or(false), selected == 1) << selected << " selected";
    EXPECT_EQ(page.get_flag(c.remove, Index::Enabled).value_or(false), selected >= 1) << selected << " selected";
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().text;
}

INSTANTIATE_TEST_SUITE_P(Pages, ListAfterEditor,
                         ::testing::Values(EditorList{TAB_REACTIONS, 105, 1012, 1039, 1070, 113},
                                           EditorList{TAB_CONCENTRATIONS, 109, 1017, 1039, 1070, 115},
                                           EditorList{TAB_IRRADIATION, 106, 1018, 1039, 1070, 114},
                                           EditorList{TAB_GRAPHICS_SETUP, 143, 1063, 1039, 1070, 119},
                                           EditorList{TAB_EXCHANGE, 142, 1120, 1039, 1070, 149},
                                           EditorList{TAB_SYMBOLIC, 141, 1121, 1039, 1070, 150},
                                           EditorList{TAB_REFRESHABLES, 138, 1113, 1039, 1070, 151},
                                           EditorList{TAB_ISOTOPES, 137, 1108, 1171, 1172, 146},
                                           EditorList{TAB_ISOTOPES, 137, 1109, 1040, 1173, 148, 2}),
                         [](const ::testing::TestParamInfo<EditorList>& info) {
                             return "Page" + std::to_string(info.param.page) + "List" + std::to_string(info.param.list);
                         });

}  // namespace
}  // namespace velkaspor::testing
