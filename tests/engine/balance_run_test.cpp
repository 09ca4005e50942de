// Whole runs of generated mechanisms whose reactions all conserve integer
// masses: the balance verdict must hold at every size.
#include <gtest/gtest.h>

#include <algorithm>

#include "casedata/case_parameters.h"
#include "support/generated_mechanism.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

using testing::RecordingServices;
using testing::TempDir;

// Compares whole lines exactly, so the leading blank in " STATUS OF REACTION SYSTEM: ..." must
// match the report.
bool has_line(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// A floating-point simplex called such systems unbalanced from about 700
// species on and refused to run them.
TEST(BalanceRun, GeneratedMechanismsAreBalancedAtEverySize) {
    // The sizes lie on both sides of the roughly 700 species where the old check failed, and each
    // size gets its own mechanism, with 2n as the second argument and n as the third.
    for (const int n : {400, 800, 1200}) {
        TempDir dir;
        RecordingServices services;
        const testing::GeneratedMechanism g = testing::balanced_mechanism(n, 2 * n, static_cast<unsigned>(n));
        const testing::CaseRun run = testing::run_case_text(dir, testing::mechanism_case(g), services);
        // ASSERT ends the test at the first failing size and prints the run's error text with it.
        ASSERT_EQ(run.outcome, RunOutcome::Success) << n << ": " << RUN_STRINGS.RUN_ERROR_TEXT;
        EXPECT_EQ(CASE_PARAMETERS.N_CHEM_SPECIES, n);
        EXPECT_TRUE(has_line(run.report, " STATUS OF REACTION SYSTEM: BALANCED")) << n;
    }
}

TEST(BalanceRun, UnbalancedMechanismsAreRefusedOrAllowedWithUnbal) {
    for (const int n : {400, 1200}) {
        testing::GeneratedMechanism g = testing::balanced_mechanism(n, 2 * n, static_cast<unsigned>(n) + 1);
        // For n = 400 the arguments are 200, 133 and 399, because integer division truncates 400 /
        // 3.
        testing::unbalance(g, n / 2, n / 3, n - 1);
        {
            TempDir dir;
            RecordingServices services;
            const testing::CaseRun run = testing::run_case_text(dir, testing::mechanism_case(g), services);
            EXPECT_NE(run.outcome, RunOutcome::Success) << n;
            EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "STOICHIOMETRIC BALANCE FAILURE") << n;
            EXPECT_TRUE(has_line(run.report, " STATUS OF REACTION SYSTEM: UNBALANCED")) << n;
        }
        TempDir dir;
        RecordingServices services;
        const testing::CaseRun run =
            testing::run_case_text(dir, testing::mechanism_case(g, "$Miscellaneous\nUNBAL\n"), services);
        ASSERT_EQ(run.outcome, RunOutcome::Success) << n << ": " << RUN_STRINGS.RUN_ERROR_TEXT;
        EXPECT_TRUE(has_line(run.report, " STATUS OF REACTION SYSTEM: UNBALANCED")) << n;
    }
}

}  // namespace
}  // namespace velkaspor
