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
#include "program_fixture.h"

namespace velkaspor::testing {
namespace {

constexpr int OK = 1, EDIT = 1039;

// How a line of a kind is opened in its editor: the page, the list that
// shows it and the start of its entry there (blanks aside, upper case), the
// command that opens the editor for the entry chosen, and the editor.
struct Route {
    const char* kind;
    TabPosition tab;
    int list;
    const char* entry;  // "" when the editor is opened without a choice
    int command;        // 0: a double click on the entry
    int editor;
    std::function<void(Dialog&)> in_editor = [](Dialog& d) { click(d, OK); };
    bool modeless = false;  // the editor is shown beside the page, not run
};

const std::vector<Route>& routes() {
    constexpr int REACTIONS = 1012, REACTION_EDITOR = 113;
    constexpr int CONCENTRATIONS = 1017, CONCENTRATION_EDITOR = 115;
    constexpr int YIELDS = 1018, YIELD_EDITOR = 114;
    constexpr int SYMBOLS = 1121, SYMBOL_EDITOR = 150;
    constexpr int EQUATIONS = 1120, EQUATION_EDITOR = 149;
    constexpr int PARAMETERS = 1113, PARAMETER_EDITOR = 151;
    constexpr int NUCLEAR = 1108, NUCLEAR_EDIT = 1171, NUCLEAR_EDITOR = 146;
    constexpr int ISOTOPE_YIELDS = 1109, ISOTOPE_YIELD_EDIT = 1040, ISOTOPE_YIELD_EDITOR = 148;
    constexpr int EXPRESSIONS = 1063, EXPRESSION_EDITOR = 119, DATA_FILES = 1155, DATA_FILE_EDITOR = 161;
    constexpr int EDIT_PLOT = 30023, DETAILS = 144, COMPARE = 1272, COMPARE_SETUP = 164;
    constexpr int HEAT_CAPACITIES = 1096, HEAT_CAPACITY_EDIT = 1406, HEAT_CAPACITY_EDITOR = 155;
    constexpr int TABLES = 1499, EDIT_TABLE = 1419, TABLE_EDITOR = 173;
    // The Table Editor's Accept, once an entry is entered as it stands,
    // replaces the table it was opened for.
    const auto accept_table = [](Dialog& d) {
        constexpr int ENTER = 1459;
        click(d, ENTER);
        Responder::current()->answer_box(ANSWER_YES);
        click(d, OK);
    };
    static const std::vector<Route> r = {
        {"rate constant", TAB_REACTIONS, REACTIONS, "RE2:", EDIT, REACTION_EDITOR},
        {"temperature exponent", TAB_REACTIONS, REACTIONS, "RE2:", EDIT, REACTION_EDITOR},
        {"activation energy", TAB_REACTIONS, REACTIONS, "RE2:", EDIT, REACTION_EDITOR},
        {"heat of reaction", TAB_REACTIONS, REACTIONS, "RE2:", EDIT, REACTION_EDITOR},
        {"rate from a table", TAB_REACTIONS, REACTIONS, "RE2:", EDIT, REACTION_EDITOR},
        {"rate from a refreshable parameter", TAB_REACTIONS, REACTIONS, "RE2:", EDIT, REACTION_EDITOR},
        {"start concentration", TAB_CONCENTRATIONS, CONCENTRATIONS, "CON(OH)", EDIT, CONCENTRATION_EDITOR},
        {"start concentration of a symbolic constant", TAB_CONCENTRATIONS, CONCENTRATIONS, "CON(OH)", EDIT,
         CONCENTRATION_EDITOR},
        {"primary yield", TAB_IRRADIATION, YIELDS, "G(OH)", EDIT, YIELD_EDITOR},
        {"symbolic constant", TAB_SYMBOLIC, SYMBOLS, "#K", EDIT, SYMBOL_EDITOR},
        {"exchange equation", TAB_EXCHANGE, EQUATIONS, "D(X)", EDIT, EQUATION_EDITOR},
        {"refreshable parameter", TAB_REFRESHABLES, PARAMETERS, "<KD", EDIT, PARAMETER_EDITOR},
        {"nuclear reaction", TAB_ISOTOPES, NUCLEAR, "NR2:", NUCLEAR_EDIT, NUCLEAR_EDITOR},
        // The activity of a mother isotope is a field of its reaction's editor.
        {"activity", TAB_ISOTOPES, NUCLEAR, "NR1:", NUCLEAR_EDIT, NUCLEAR_EDITOR},
        {"isotope yield", TAB_ISOTOPES, ISOTOPE_YIELDS, "OH", ISOTOPE_YIELD_EDIT, ISOTOPE_YIELD_EDITOR},
        {"isotope yield of a refreshable parameter", TAB_ISOTOPES, ISOTOPE_YIELDS, "OH", ISOTOPE_YIELD_EDIT,
         ISOTOPE_YIELD_EDITOR},
        {"plot expression", TAB_GRAPHICS_SETUP, EXPRESSIONS, "PE1:", EDIT, EXPRESSION_EDITOR},
        {"data file", TAB_GRAPHICS_SETUP, DATA_FILES, "DF1:", 0, DATA_FILE_EDITOR},
        {"plot command", TAB_GRAPHICS_SETUP, 0, "", EDIT_PLOT, DETAILS},
        {"comparison", TAB_GRAPHICS_SETUP, 0, "", COMPARE, COMPARE_SETUP,
         [](Dialog& d) {
             constexpr int COMMANDS = 1273, ACCEPT = 4;
             choose(d, COMMANDS, 1);
             click(d, ACCEPT);
             click(d, OK);
         }},
        {"heat capacity", TAB_MISCELLANEOUS, HEAT_CAPACITIES, "HCV(OH)", HEAT_CAPACITY_EDIT, HEAT_CAPACITY_EDITOR},
        {"rate table header", TAB_TABULAR, TABLES, "TABLETEMPRE2", EDIT_TABLE, TABLE_EDITOR, accept_table, true},
        {"rate table row", TAB_TABULAR, TABLES, "TABLETEMPRE2", EDIT_TABLE, TABLE_EDITOR, accept_table, true},
        {"temperature programme header", TAB_TABULAR, TABLES, "TABLETIMETEMP", EDIT_TABLE, TABLE_EDITOR,
         accept_table, true},
        {"temperature programme row", TAB_TABULAR, TABLES, "TABLETIMETEMP", EDIT_TABLE, TABLE_EDITOR, accept_table,
         true},
    };
    return r;
}

// The entry's text as a route names it: blanks and tabs removed, upper case.
std::string entry_key(std::string text) {
    text = COMPRESS(text);
    CAPS(text);
    return text;
}

class EditorLines : public ProgramFixture {
protected:
    void load_case(const std::string& path) {
        responder.answer_file(path);
        click(main_window(), 30002);
        settle();
    }
    // Row of the entry of PAGE's LIST that starts with KEY, 0 when none.
    static int row_of(const Dialog& page, int list, const std::string& key) {
        const int n = page.get_int(list, Index::Count).value_or(0);
        for (int k = 1; k <= n; ++k)
            if (entry_key(page.get_text(list, k).value_or("")).rfind(key, 0) == 0) return k;
        return 0;
    }
    // Opens the editor of the route's line and works it with ACT; a run
    // after it, with THEN.
    void open_editor(const Route& route, const std::function<void(Dialog&)>& act,
                     const std::function<void(Dialog&)>& then = {}) {
        Dialog& page = show_page(route.tab);
        if (!route.modeless) responder.answer_dialog(route.editor, act);
        if (then) responder.answer_dialog(route.editor, then);
        if (route.list != 0) {
            const int row = row_of(page, route.list, route.entry);
            ASSERT_GT(row, 0) << "no entry " << route.entry;
            if (route.command == 0) {
                double_click(page, route.list, row);
                settle();
                return;
            }
            choose(page, route.list, row);
            settle();
        }
        click(page, route.command);
        settle();
        if (!route.modeless) return;
        act(DLG(route.editor));
        settle();
        EXPECT_FALSE(DLG(route.editor).is_visible()) << "the editor did not take the line";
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
                click(d, OK);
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
