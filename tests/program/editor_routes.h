// The editor of every kind of list line, as a user opens it: the page, the
// list that shows the line, the command that opens its editor, and the
// editor; and a fixture that opens a line's editor and works it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "casedata/text_helpers.h"
#include "program_fixture.h"

namespace velkaspor::testing {

inline constexpr int EDITOR_OK = 1, EDIT_LINE = 1039;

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
    std::function<void(Dialog&)> in_editor = [](Dialog& d) { click(d, EDITOR_OK); };
    bool modeless = false;  // the editor is shown beside the page, not run
};

inline const std::vector<Route>& routes() {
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
        click(d, EDITOR_OK);
    };
    static const std::vector<Route> r = {
        {"rate constant", TAB_REACTIONS, REACTIONS, "RE2:", EDIT_LINE, REACTION_EDITOR},
        {"temperature exponent", TAB_REACTIONS, REACTIONS, "RE2:", EDIT_LINE, REACTION_EDITOR},
        {"activation energy", TAB_REACTIONS, REACTIONS, "RE2:", EDIT_LINE, REACTION_EDITOR},
        {"heat of reaction", TAB_REACTIONS, REACTIONS, "RE2:", EDIT_LINE, REACTION_EDITOR},
        {"rate from a table", TAB_REACTIONS, REACTIONS, "RE2:", EDIT_LINE, REACTION_EDITOR},
        {"rate from a refreshable parameter", TAB_REACTIONS, REACTIONS, "RE2:", EDIT_LINE, REACTION_EDITOR},
        {"start concentration", TAB_CONCENTRATIONS, CONCENTRATIONS, "CON(OH)", EDIT_LINE, CONCENTRATION_EDITOR},
        {"start concentration of a symbolic constant", TAB_CONCENTRATIONS, CONCENTRATIONS, "CON(OH)", EDIT_LINE,
         CONCENTRATION_EDITOR},
        {"primary yield", TAB_IRRADIATION, YIELDS, "G(OH)", EDIT_LINE, YIELD_EDITOR},
        {"symbolic constant", TAB_SYMBOLIC, SYMBOLS, "#K", EDIT_LINE, SYMBOL_EDITOR},
        {"exchange equation", TAB_EXCHANGE, EQUATIONS, "D(X)", EDIT_LINE, EQUATION_EDITOR},
        {"refreshable parameter", TAB_REFRESHABLES, PARAMETERS, "<KD", EDIT_LINE, PARAMETER_EDITOR},
        {"nuclear reaction", TAB_ISOTOPES, NUCLEAR, "NR2:", NUCLEAR_EDIT, NUCLEAR_EDITOR},
        // The activity of a mother isotope is a field of its reaction's editor.
        {"activity", TAB_ISOTOPES, NUCLEAR, "NR1:", NUCLEAR_EDIT, NUCLEAR_EDITOR},
        {"isotope yield", TAB_ISOTOPES, ISOTOPE_YIELDS, "OH", ISOTOPE_YIELD_EDIT, ISOTOPE_YIELD_EDITOR},
        {"isotope yield of a refreshable parameter", TAB_ISOTOPES, ISOTOPE_YIELDS, "OH", ISOTOPE_YIELD_EDIT,
         ISOTOPE_YIELD_EDITOR},
        {"plot expression", TAB_GRAPHICS_SETUP, EXPRESSIONS, "PE1:", EDIT_LINE, EXPRESSION_EDITOR},
        {"data file", TAB_GRAPHICS_SETUP, DATA_FILES, "DF1:", 0, DATA_FILE_EDITOR},
        {"plot command", TAB_GRAPHICS_SETUP, 0, "", EDIT_PLOT, DETAILS},
        {"comparison", TAB_GRAPHICS_SETUP, 0, "", COMPARE, COMPARE_SETUP,
         [](Dialog& d) {
             constexpr int COMMANDS = 1273, ACCEPT = 4;
             choose(d, COMMANDS, 1);
             click(d, ACCEPT);
             click(d, EDITOR_OK);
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
inline std::string entry_key(std::string text) {
    text = COMPRESS(text);
    CAPS(text);
    return text;
}

// The routes' editors over a program fixture BASE.
template <class Base>
class WithEditorRoutes : public Base {
protected:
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
        Dialog& page = this->show_page(route.tab);
        if (!route.modeless) this->responder.answer_dialog(route.editor, act);
        if (then) this->responder.answer_dialog(route.editor, then);
        if (route.list != 0) {
            const int row = row_of(page, route.list, route.entry);
            ASSERT_GT(row, 0) << "no entry " << route.entry;
            if (route.command == 0) {
                double_click(page, route.list, row);
                this->settle();
                return;
            }
            choose(page, route.list, row);
            this->settle();
        }
        click(page, route.command);
        this->settle();
        if (!route.modeless) return;
        act(DLG(route.editor));
        this->settle();
        EXPECT_FALSE(DLG(route.editor).is_visible()) << "the editor did not take the line";
    }
};

}  // namespace velkaspor::testing
