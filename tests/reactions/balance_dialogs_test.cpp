// The analyzer's result list: the reactions grouped by their balance, the
// named species with what they were worked out to stand for, and the help.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_model_services.h"
#include "reactions/balance_dialogs.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

// Copies the lines into a 1-based FArray, so slot i+1 holds lines[i], and returns what
// analyzer_entries makes of that list, writing its analysis log at the given path.
std::vector<std::string> list_for(const std::vector<std::string>& lines, const std::string& log) {
    FArray<std::string> list(1, static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) list(static_cast<int>(i) + 1) = lines[i];
    return analyzer_entries(list.size(), list, log);
}

TEST(AnalyzerList, ReactionsAreGroupedAndSymbolsSaid) {
    // Quiet services are installed before any analysis so that its warnings go nowhere; they are
    // removed at the end of the test.
    SilentCaseModelServices quiet;
    set_case_model_services(&quiet);
    testing::TempDir dir;
    const std::string log = dir.file("Analysis.log");
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> entries;
    } cases[] = {
        {{}, {"The reactions list is empty"}},
        {{"", "Re2: 2*H2 + O2 = 2*H2O ; 1"}, {"All reactions are in balance"}},
        // Without ";" a reaction is classed but not listed.
        {{"Re1: H2O = OH ; 1", "Re2: H2O = OH"},
         {"\t\tList of obviously unbalanced reactions", "Re1:\t H2O\t=    OH\t      2*H    <>   1*H",
          "--------------"}},
        {{"Re1: H2O = H2 + w ; 1"},
         {"\t\tList of balanced reactions", "Re1:\t H2O\t=    H2 + w\t", "--------------",
          "\t\tList of nonatomic symbols", "\tO represents:\tw", "\tw represents:\tO"}},
        {{"Re1: H1 = H ; 1"},
         {"\t\tList of balanced reactions", "Re1:\t H1\t=    H\t", "--------------",
          "\t\tList of nonatomic symbols", "\tH1 represents:\tH", "\tH represents:\tH1"}},
        // The charge alone on one side: the heading without entries.
        {{"Re1: OH = OH[-] ; 1"},
         {"\t\tList of obviously unbalanced reactions", "Re1:\t OH\t=    OH[-]\t      0*c    <>  -1*c",
          "--------------", "\t\tList of nonatomic symbols"}},
    };
    // Every case reuses the same log path, and on a failure the reaction lines are printed. In the
    // entries, a blank before a side is kept, so " OH" after "=" gives "=    OH".
    for (const Case& c : cases) EXPECT_EQ(list_for(c.lines, log), c.entries) << ::testing::PrintToString(c.lines);
    set_case_model_services(nullptr);
}

// Guards: named species defined in terms of each other made every reaction
// "balanced" while the run refused the system as unbalanced.
TEST(AnalyzerList, ASystemTheRunRefusesIsNeverShownBalanced) {
    SilentCaseModelServices quiet;
    set_case_model_services(&quiet);
    testing::TempDir dir;
    // RE2 names ETHANOL on both sides, so the pair cannot be given positive masses; the verdict
    // and the note on ETHANOL lead the list.
    const std::vector<std::string> entries =
        list_for({"RE1:ESTER+OH[-]=ACETATE[-]+ETHANOL;A=0.11", "RE2:ACETATE[-]+ETHANOL=ESTER+OH[-]+ETHANOL;A=0.11"},
                 dir.file("Analysis.log"));
    // At least eight entries are required before entries[0] to entries[2] are read.
    ASSERT_GE(entries.size(), 8u);
    EXPECT_EQ(entries[0], "The run refuses this reaction system: no positive masses balance it");
    EXPECT_EQ(entries[1], "No positive mass can be given to: ETHANOL");
    EXPECT_EQ(entries[2].rfind("ESTER, ACETATE, ETHANOL: names, not formulas.", 0), 0u) << entries[2];
    // Returns an iterator to the entry equal to the text, or entries.end() if there is none.
    const auto at = [&](const std::string& e) { return std::find(entries.begin(), entries.end(), e); };
    const auto undecided = at("\t\tList of undecided reactions");
    ASSERT_NE(undecided, entries.end()) << ::testing::PrintToString(entries);
    // The undecided reactions follow their heading in list order: RE1 first, then RE2.
    EXPECT_EQ(*(undecided + 1), "RE1:\tESTER+OH[-]\t=   ACETATE[-]+ETHANOL\t");
    EXPECT_EQ(*(undecided + 2), "RE2:\tACETATE[-]+ETHANOL\t=   ESTER+OH[-]+ETHANOL\t");
    EXPECT_EQ(at("\t\tList of balanced reactions"), entries.end());
    EXPECT_NE(at("\tESTER is a name, not a formula"), entries.end());
    EXPECT_NE(at("\tO is undecided: it would stand for names that are not formulas"), entries.end());
    // No entry of the list is longer than 100 characters.
    for (const std::string& e : entries) EXPECT_LE(e.size(), 100u) << e;
    // The log file is read after the analysis has written it, so the refusal and the undecided RE2
    // must be found in the written text.
    const std::string log = testing::read_file(dir.file("Analysis.log"));
    EXPECT_NE(log.find("------ The run refuses the reaction system"), std::string::npos) << log;
    EXPECT_NE(log.find("------ Undecided reaction: RE2:"), std::string::npos) << log;

    // The first reaction alone the run accepts: balanced by what ESTER stands for.
    const std::vector<std::string> alone =
        list_for({"RE1:ESTER+OH[-]=ACETATE[-]+ETHANOL;A=0.11"}, dir.file("Analysis.log"));
    // With RE1 alone, the list opens with the balanced heading and RE1, and no verdict comes
    // first.
    ASSERT_GE(alone.size(), 2u);
    EXPECT_EQ(alone[0], "\t\tList of balanced reactions");
    EXPECT_EQ(alone[1], "RE1:\tESTER+OH[-]\t=   ACETATE[-]+ETHANOL\t");
    set_case_model_services(nullptr);
}

// Fault guarded: under UNBAL the list and the log said that the run refuses
// the system. Only the verdict differs from a case without UNBAL: the
// reactions and names stay as undecided as they were.
TEST(AnalyzerList, UnderUnbalTheVerdictSaysTheCaseAllowsTheSystem) {
    SilentCaseModelServices quiet;
    set_case_model_services(&quiet);
    testing::TempDir dir;
    const std::vector<std::string> system = {"RE1:ESTER+OH[-]=ACETATE[-]+ETHANOL;A=0.11",
                                             "RE2:ACETATE[-]+ETHANOL=ESTER+OH[-]+ETHANOL;A=0.11"};
    const std::string log = dir.file("Analysis.log");
    // The log is read right after the first run, because the run under UNBAL writes to the same
    // path.
    const std::vector<std::string> refused = list_for(system, log);
    std::string expected_log = testing::read_file(log);
    // UNBAL is switched on for the second run only and reset before any check, so a failing check
    // cannot leave it set.
    CASE_PARAMETERS.UNBAL = true;
    const std::vector<std::string> allowed = list_for(system, log);
    CASE_PARAMETERS.UNBAL = false;

    // Apart from its first entry, the list under UNBAL must equal the refused one.
    std::vector<std::string> expected = refused;
    ASSERT_FALSE(expected.empty());
    expected[0] = "This reaction system does not balance by mass: the case allows it (UNBAL), so the run may go on";
    EXPECT_EQ(allowed, expected);
    // The expected log is the first log with the refusal line replaced by the UNBAL verdict;
    // everything else must stay the same text.
    const std::string refusal = "------ The run refuses the reaction system: no positive masses balance it";
    const size_t at = expected_log.find(refusal);
    ASSERT_NE(at, std::string::npos) << expected_log;
    expected_log.replace(at, refusal.size(),
                         "------ The reaction system does not balance by mass: the case allows it (UNBAL), so the run "
                         "may go on");
    EXPECT_EQ(testing::read_file(log), expected_log);
    set_case_model_services(nullptr);
}

// An entry is the label through ":", a tab, the left side, a tab, "=   ", the right side and a
// tab. The text is cut at "!" or ";". A disabled line, a line without ";" and an empty line each
// give "". For example, "Re4:A+B=C!note;A=1" gives "Re4:\tA+B\t=   C\t".
TEST(AnalyzerList, ReactionEntriesCutAtTheCommentOrTheRate) {
    EXPECT_EQ(reaction_entry("Re4:A+B=C;A=1"), "Re4:\tA+B\t=   C\t");
    EXPECT_EQ(reaction_entry("Re4:A+B=C!note;A=1"), "Re4:\tA+B\t=   C\t");
    EXPECT_EQ(reaction_entry("!Re4:A+B=C;A=1"), "");
    EXPECT_EQ(reaction_entry("Re4:A+B=C"), "");
    EXPECT_EQ(reaction_entry(""), "");
}

// The help holds 22 lines; the fourth begins with the quoted text, and the last ends with a full
// stop.
TEST(AnalyzerList, TheHelpHasItsTwentyTwoLines) {
    ASSERT_EQ(HELP_LINES().size(), 22u);
    EXPECT_EQ(HELP_LINES()[3].substr(0, 48), "In Velkaspor it is allowed to use names like \"pr");
    EXPECT_EQ(HELP_LINES()[21].back(), '.');
}

}  // namespace
}  // namespace velkaspor
