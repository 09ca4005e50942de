// The program as main() assembles it: every routine that the callback table
// names exists, and no page refresh is left to an empty hook.
#include <set>
#include <string>

#include "program_fixture.h"
#include "shell/callback_table.h"
#include "shell/hooks.h"
#include "shell/shell_state.h"

namespace velkaspor::testing {
namespace {

using AssemblyTest = ProgramFixture;

TEST_F(AssemblyTest, EveryRoutineOfTheCallbackTableExists) {
    std::set<std::string> missing;
    for (const DialogRow& row : DIALOG_TABLE())
        for (const Binding& b : row.bindings)
            if (find_routine(b.routine) == nullptr) missing.insert(b.routine);
    std::string names;
    for (const std::string& m : missing) names += m + " ";
    EXPECT_TRUE(missing.empty()) << "routines named in the callback table but missing: " << names;
}

// Without a settings file the Help menu's marks tell the state as it is:
// debug mode is off at start-up, button tips are on.
TEST_F(AssemblyTest, HelpMenuMarksMatchTheSettingsAtAFirstStart) {
    ASSERT_TRUE(start());
    EXPECT_FALSE(DLG(101).menu_item(30034)->isChecked());
    EXPECT_EQ(DLG(101).menu_item(30033)->isChecked(), SETTINGS.SHOW_TIPS);
    DLG(101).menu_item(30034)->trigger();
    EXPECT_TRUE(SETTINGS.DEBUG_MODE);
    EXPECT_TRUE(DLG(101).menu_item(30034)->isChecked());
    DLG(101).menu_item(30034)->trigger();
    EXPECT_FALSE(SETTINGS.DEBUG_MODE);
}

TEST_F(AssemblyTest, EveryPageRefreshHookIsFilled) {
    EXPECT_TRUE(HOOKS.SHOW_GRAPHICS_PAGES) << "Graphics Setup and Output";
    EXPECT_TRUE(HOOKS.SHOW_ISOTOPES_PAGE) << "Isotopes";
    EXPECT_TRUE(HOOKS.SHOW_TABULAR_PAGE) << "Tabular Data";
    EXPECT_TRUE(HOOKS.SHOW_JOB_STEPS) << "job steps";
    EXPECT_TRUE(HOOKS.VELKASPORCASEFILE) << "File-menu case commands";
    EXPECT_TRUE(HOOKS.LOADJOB) << "job files";
    EXPECT_TRUE(HOOKS.CHECKMOUSEACTION) << "mouse on the graph and table panes";
    EXPECT_TRUE(HOOKS.BALANCE_HANDLER) << "balance warning before a run";
    EXPECT_TRUE(HOOKS.BALANCE_ANALYSIS) << "balance analyzer";
}

}  // namespace
}  // namespace velkaspor::testing
