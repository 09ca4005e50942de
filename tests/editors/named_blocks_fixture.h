// The editors' fixture on a case with symbolic constants, refreshable
// parameters that isotope yields refer to, and an exchange equation; the
// pages are refilled by the program's own page refresh, and the formula
// drawing is recorded.
#pragma once

#include <string>
#include <vector>

#include "casemodel/case_file.h"
#include "casemodel/load_case.h"
#include "casemodel/ui_case_arrays.h"
#include "editors_fixture.h"
#include "shell/hooks.h"
#include "shell/page_refresh.h"

namespace velkaspor::testing {

inline const char* const NAMED_BLOCKS_CASE =
    "$Identification\n"
    " Named blocks\n"
    "$Symbolic constants\n"
    "#K1 = 2.0 ! first\n"
    "#b = 1.0\n"
    "$Refreshable parameters\n"
    "<k2 = K1*2\n"
    "<k1 = 3\n"
    "$Chemical reactions\n"
    "RE1:A+B=C;A=1.0E9\n"
    "$Exchange equations\n"
    "d(OH)/dt=k1*A   !   loss\n"
    "$Integration\n"
    "TEND=1.0E-3\n"
    "$Isotopes\n"
    "NR1: CO60 = NI60 ; k=4.17E-9\n"
    "GB(A)=<k2\n"
    "GG(B)=<k1\n"
    "$End data\n";

class NamedBlocksFixture : public EditorsFixture {
protected:
    void SetUp() override {
        EditorsFixture::SetUp();
        CASE_FILE.CASE_FILE_PATH = write_case("named.vkc", NAMED_BLOCKS_CASE);
        ASSERT_TRUE(LOADCASE(false));
        HOOKS.SHOW_PARAMETERS = [this] {
            ++refreshes;
            velkaspor::SHOW_PARAMETERS();
        };
        HOOKS.DRAWEXPRESSION = [this](Dialog& d, int pane, const std::string& text) {
            drawn.push_back(std::to_string(d.id()) + ":" + std::to_string(pane) + ":" + text);
        };
        HOOKS.SHOW_PARAMETERS();
        CASE_FLAGS.CASE_MODIFIED = false;
        refreshes = 0;
    }
    // Shows the tab of a section, as the tab control would.
    static void show_tab(TabPosition tab) { WINDOW_STATE.SELECTED_TAB = WINDOW_STATE.TAB_POSITIONS[tab]; }
    static std::vector<std::string> names(const FArray<std::string>& a, int n) { return block(a, n); }
    // Answers the next run of editor dialog `id`: types the texts into the
    // fields given (id, text), then clicks `button`.
    void answer(int id, std::vector<std::pair<int, std::string>> fields, int button = 1) {
        responder.answer_dialog(id, [=](Dialog& d) {
            for (const auto& [field, text] : fields) type_text(d, field, text);
            click(d, button);
        });
    }

    std::vector<std::string> drawn;  // "dialog:pane:formula" per drawing
};

}  // namespace velkaspor::testing
