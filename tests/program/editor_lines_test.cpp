// The lines the editors build from their fields: an Edit closed with OK and
// nothing changed gives back every line it builds as it was, its comment
// included; a value or comment that would make a line longer than a case
// line is refused when OK is pressed, naming the field, never cut.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../casemodel/line_kinds.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "editor_routes.h"
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

class EditorLines : public WithEditorRoutes<ProgramFixture> {
protected:
    void load_case(const std::string& path) {
        responder.answer_file(path);
        click(main_window(), 30002);
        settle();
    }
    // What the program said, but for the balance check of a save and the
    // Table Editor's query before it replaces a table.
    std::vector<std::string> said() const {
        std::vector<std::string> texts = box_texts();
        std::erase(texts, "Reaction system is balanced - analysis continues");
        std::erase_if(texts, [](const std::string& t) { return t.ends_with(" already exist - replace?"); });
        return texts;
    }
};

const LineKind& kind_named(const std::string& name) {
    for (const LineKind& kind : line_kinds())
        if (kind.name == name) return kind;
    throw std::runtime_error("no line kind " + name);
}

// Regression: the nuclear reaction editor wrote the mother's ACTIVITY line
// anew without its comment, and the Table Editor dropped the comments of a
// table's header and entries, though nothing was changed.
TEST_F(EditorLines, EditAndOkWithNothingChangedGiveBackTheLineWithItsComment) {
    ASSERT_TRUE(start());
    write_case(DATA_FILE, DATA_FILE_TEXT);
    for (const Route& route : routes()) {
        const LineKind& kind = kind_named(route.kind);
        SCOPED_TRACE(kind.name);
        load_case(write_case("kind.vkc", case_text(kind)));
        const std::string unchanged = save_case_as("unchanged.vkc");
        ASSERT_EQ(line_kept(kind, unchanged), "") << unchanged;
        responder.boxes.clear();
        int runs = 0;
        open_editor(route, [&route, &runs](Dialog& d) {
            ++runs;
            route.in_editor(d);
        });
        EXPECT_EQ(runs, 1) << "the editor did not open";
        const std::string saved = save_case_as("edited.vkc");
        EXPECT_EQ(said(), std::vector<std::string>{});
        EXPECT_EQ(line_kept(kind, saved), "") << saved;
        EXPECT_EQ(same_lines(unchanged, saved), "");
    }
}

// A field typed too long for the line its editor builds, per editor: the
// kind of line, the field and the name the warning gives it, and the text.
struct LongField {
    const char* kind;
    int field;
    const char* name;
    std::string text;
};

// Regression: a comment of 1100 characters was taken without a word and the
// line cut to the 1023 characters of a case line on its way to the file.
TEST_F(EditorLines, AFieldTooLongForACaseLineIsRefusedAndKeptForShortening) {
    constexpr int COMMENT = 1079, DEFINITION = 1186, HEAT_CAPACITY = 1096, ACTIVITY = 1171;
    const std::string comment(1100, 'c'), number = "2." + std::string(1100, '0');
    const std::vector<LongField> fields = {
        {"rate constant", COMMENT, "Comment", comment},
        {"start concentration", COMMENT, "Comment", comment},
        {"primary yield", COMMENT, "Comment", comment},
        {"symbolic constant", COMMENT, "Comment", comment},
        {"exchange equation", COMMENT, "Comment", comment},
        {"refreshable parameter", DEFINITION, "Definition", number},
        {"nuclear reaction", COMMENT, "Comment", comment},
        {"activity", ACTIVITY, "Initial activity", number},
        {"plot expression", COMMENT, "Comment", comment},
        {"data file", COMMENT, "Comment", comment},
        {"plot command", COMMENT, "Comment", comment},
        // The heat capacity's field holds the line's comment after its value.
        {"heat capacity", HEAT_CAPACITY, "Value", "7.5 ! " + comment},
    };
    ASSERT_TRUE(start());
    write_case(DATA_FILE, DATA_FILE_TEXT);
    for (const LongField& f : fields) {
        SCOPED_TRACE(f.kind);
        const LineKind& kind = kind_named(f.kind);
        const Route* route = nullptr;
        for (const Route& r : routes())
            if (std::string(r.kind) == f.kind) route = &r;
        ASSERT_NE(route, nullptr);
        load_case(write_case("kind.vkc", case_text(kind)));
        const std::string unchanged = save_case_as("unchanged.vkc");
        responder.boxes.clear();
        std::string shown_again = "(not shown again)";
        open_editor(
            *route,
            [&f](Dialog& d) {
                type_text(d, f.field, f.text);
                click(d, EDITOR_OK);
            },
            // The run the refusal brings shows the field as typed; it is cancelled.
            [&f, &shown_again](Dialog& d) {
                shown_again = d.get_text(f.field).value_or("?");
                close_window(d);
            });
        const std::vector<std::string> warnings = said();
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_TRUE(warnings[0].starts_with("The " + std::string(f.name) + " is too long: the line it makes would be "))
            << warnings[0];
        EXPECT_NE(warnings[0].find("a case line holds 1023"), std::string::npos) << warnings[0];
        EXPECT_EQ(shown_again, f.text);
        // Nothing was stored: the case saves as it was loaded.
        EXPECT_EQ(same_lines(unchanged, save_case_as("edited.vkc")), "");
    }
}

}  // namespace
}  // namespace velkaspor::testing
