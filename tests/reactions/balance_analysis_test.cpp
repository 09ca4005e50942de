// The balance analyzer: sides read into counts, symbols defined, reactions
// classed, and the analysis log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casemodel/case_file.h"
#include "casemodel/case_model_services.h"
#include "reactions/balance_analysis.h"
#include "support/temp_files.h"

namespace velkaspor {
namespace {

class WarningRecorder : public SilentCaseModelServices {
public:
    std::vector<std::string> warnings;
    WarningRecorder() { set_case_model_services(this); }
    ~WarningRecorder() override { set_case_model_services(nullptr); }
    void WARN(const std::string& text) override { warnings.push_back(text); }
};

class BalanceAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override { CASE_FILE.CASE_FILE_PATH = "/cases/water.vkc"; }
    void TearDown() override { CASE_FILE.CASE_FILE_PATH.clear(); }

    // Analyses the reaction lines as slots 1, 2, ...
    bool analyse(const std::vector<std::string>& lines) {
        FArray<std::string> list(1, static_cast<int>(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i) list(static_cast<int>(i) + 1) = lines[i];
        return REACTION_ANALYSIS(list.size(), list, status, dir.file("Analysis.log"));
    }
    std::vector<std::string> log() const { return testing::read_lines(dir.file("Analysis.log")); }
    static int content(const std::string& kind, const std::string& of) {
        return BALANCE_TABLES.KIND_CONTENT(kind_number(kind), kind_number(of));
    }

    testing::TempDir dir;
    WarningRecorder services;
    FArray<int> status;
};

// Counts of one side, by kind name.
struct SideCase {
    const char* side;
    std::vector<std::pair<std::string, int>> counts;
};

TEST_F(BalanceAnalysisTest, ReadsTheItemsOfASide) {
    const SideCase cases[] = {
        {"2*H2 + O2", {{"H", 4}, {"O", 2}}},
        {"Fe[+++]", {{"Fe", 1}, {"c", 3}}},
        {"O[2-]", {{"O", 1}, {"c", -1}}},
        {"O2g", {{"O", 2}}},
        {"NaCl + H1", {{"Na", 1}, {"Cl", 1}, {"H1", 1}}},
        {"eaq[-] + 3*e", {{"#1", 1}, {"c", -1}, {"#2", 3}}},
        // One symbol counts once per side; the first occurrence's factor applies.
        {"2*e + e", {{"#1", 2}}},
        // Without "*" a factor takes the rest of the side with it.
        {"2 OH", {}},
        {"H12O", {{"H", 12}, {"O", 1}}},
    };
    for (const SideCase& c : cases) {
        BALANCE_TABLES = BalanceTables{};
        KindCounts counts{};
        bool ok = true;
        PARSE_REACTION(c.side, 1, counts, ok);
        EXPECT_TRUE(ok) << c.side;
        int total_kinds = 0;
        for (const auto& [kind, count] : c.counts) {
            ASSERT_GT(kind_number(kind), 0) << c.side << " " << kind;
            EXPECT_EQ(counts[static_cast<size_t>(kind_number(kind))], count) << c.side << " " << kind;
            ++total_kinds;
        }
        EXPECT_EQ(static_cast<int>(BALANCE_TABLES.ATOM_KINDS.size()), total_kinds) << c.side;
    }
    EXPECT_TRUE(services.warnings.empty());
}

TEST_F(BalanceAnalysisTest, ASideThatCannotBeReadAddsNothing) {
    struct Bad {
        const char* side;
        const char* warning;  // blank: no message
    } cases[] = {{"2OH", ""}, {"Fe[+++", ""}, {"(OH)", "Problem parsing: (OH)"}, {"H2 - O", "Problem parsing: H2 - O"}};
    for (const Bad& c : cases) {
        services.warnings.clear();
        BALANCE_TABLES = BalanceTables{};
        KindCounts counts{};
        bool ok = true;
        PARSE_REACTION(c.side, 1, counts, ok);
        EXPECT_FALSE(ok) << c.side;
        EXPECT_EQ(counts, KindCounts{}) << c.side;
        EXPECT_EQ(services.warnings, std::string(c.warning).empty() ? std::vector<std::string>{}
                                                                    : std::vector<std::string>{c.warning});
    }
}

// A symbol right after "OH+" (no blank) was read differently from one after
// "OH + ": both are the same species list.
TEST_F(BalanceAnalysisTest, ASymbolDirectlyAfterAPlusIsASymbol) {
    KindCounts tight{}, spaced{};
    bool ok = true;
    BALANCE_TABLES = BalanceTables{};
    PARSE_REACTION("OH+e[-]", 1, tight, ok);
    PARSE_REACTION("OH + e[-]", 1, spaced, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(tight, spaced);
    EXPECT_EQ(tight[static_cast<size_t>(kind_number("#1"))], 1);
}

TEST_F(BalanceAnalysisTest, BalancedReactionsLeaveOnlyTheTitleInTheLog) {
    EXPECT_TRUE(analyse({"", "Re2: 2*H2 + O2 = 2*H2O ; k=1.0E10", "", "Re4: Fe[+++] + OH[-] = Fe[++] + OH ; 1E9"}));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(status(k), STATUS_BALANCED) << k;
    const std::string title = "Reaction analysis of the case /cases/water.vkc";
    EXPECT_EQ(log(), (std::vector<std::string>{"", title, std::string(title.size(), '-')}));
}

TEST_F(BalanceAnalysisTest, ClassesAndLogsEachReaction) {
    EXPECT_FALSE(analyse({
        "Re1: H2O = OH ; 1.0",
        "!Re2: H2O = H ; 1.0",
        "Re3: H1 = H ; 1.0",
        "Re4: OH[-] = OH ; 1.0",
    }));
    EXPECT_EQ(status(1), STATUS_UNBALANCED);
    EXPECT_EQ(BALANCE_RESULTS.BALANCE_NOTE(1), "      2*H    <>   1*H  ");
    EXPECT_EQ(status(2), STATUS_DISABLED);
    EXPECT_EQ(BALANCE_RESULTS.BALANCE_NOTE(2), "");
    // H1 stands for one H (found on both sides elsewhere), so the reaction
    // balances, yet it is logged as dubious: H1 occurs on one side only.
    EXPECT_EQ(status(3), STATUS_BALANCED);
    EXPECT_EQ(content("H", "H1"), -1);
    // A charge missing on one side is no kind on one side only.
    EXPECT_EQ(status(4), STATUS_UNBALANCED);
    EXPECT_EQ(BALANCE_RESULTS.BALANCE_NOTE(4), "     -1*c    <>   0*c  ");

    const std::string title = "Reaction analysis of the case /cases/water.vkc";
    const std::vector<std::string> expected = {
        "",
        title,
        std::string(title.size(), '-'),
        "Checking reaction: Re1: H2O = OH ; 1.0",
        "",
        "------ Unbalanced reaction: Re1: H2O = OH ; 1.0      2*H    <>   1*H",
        "",
        "Atoms [ H  O  H1 c  ] - left count: (2 1 0 0) - right count: (1 1 0 0)",
        "Checking reaction: Re3: H1 = H ; 1.0",
        "",
        "------ Dubious reaction: Re3: H1 = H ; 1.0",
        "",
        "Atoms [ H  O  H1 c  ] - left count: (0 0 1 0) - right count: (1 0 0 0)",
        "Checking reaction: Re4: OH[-] = OH ; 1.0",
        "",
        "------ Unbalanced reaction: Re4: OH[-] = OH ; 1.0     -1*c    <>   0*c",
        "",
        "Atoms [ H  O  H1 c  ] - left count: (1 1 0 -1) - right count: (1 1 0 0)",
    };
    EXPECT_EQ(log(), expected);
}

TEST_F(BalanceAnalysisTest, SymbolsAreDefinedByTheReactionsThatNeedThem) {
    EXPECT_FALSE(analyse({"Re1: H2O = H2 + w ; 1.0"}));
    EXPECT_EQ(status(1), STATUS_BALANCED);
    EXPECT_EQ(BALANCE_TABLES.SYMBOL_NAMES, std::vector<std::string>{"w"});
    EXPECT_TRUE(BALANCE_TABLES.KIND_DEFINED[static_cast<size_t>(kind_number("#1"))]);
    EXPECT_EQ(content("O", "#1"), -1);  // w stands for one O ...
    EXPECT_EQ(content("#1", "O"), -1);  // ... and O, on the left only, for one w
    EXPECT_EQ(content("H", "#1"), 0);
    EXPECT_EQ(log()[5], "------ Dubious reaction: Re1: H2O = H2 + w ; 1.0");

    // A symbol defined once carries its content into later reactions.
    EXPECT_FALSE(analyse({"Re1: OH + eaq = OH[-] ; 1.0", "Re2: 2*eaq = H2 + 2*OH[-] ; 1.0"}));
    EXPECT_EQ(status(2), STATUS_DUBIOUS);
    EXPECT_EQ(content("c", "#1"), 1);  // eaq carries one negative charge

    // With no kind on both sides, H1 and H each stand for the other.
    EXPECT_FALSE(analyse({"Re1: H1 = H ; 1.0"}));
    EXPECT_EQ(status(1), STATUS_BALANCED);
    EXPECT_EQ(content("H", "H1"), -1);
    EXPECT_EQ(content("H1", "H"), -1);
}

// Fault guarded: a reaction balanced by the content put in for the last
// one-sided kind stayed "dubious".
TEST_F(BalanceAnalysisTest, BalancedByTheLastKindPutIn) {
    analyse({"Re1: H2O = H2O ; 1.0", "Re2: H2 + O = H2 + w ; 1.0"});
    EXPECT_EQ(status(2), STATUS_BALANCED);
}

TEST_F(BalanceAnalysisTest, AFailedSideStopsTheReadingOfLaterReactions) {
    EXPECT_TRUE(analyse({"Re1: H = H ; 1", "Re2: (H) = H ; 1", "!Re3: x", "Re4: H2O = OH ; 1", "Re5: 2OH = H ; 1"}));
    EXPECT_EQ(status(1), STATUS_BALANCED);
    EXPECT_EQ(status(2), STATUS_NOT_ANALYSED);
    // A line the list disables is disabled even without its "=".
    EXPECT_EQ(status(3), STATUS_DISABLED);
    EXPECT_EQ(status(4), STATUS_NOT_ANALYSED);
    EXPECT_EQ(status(5), STATUS_NOT_ANALYSED);
    EXPECT_EQ(services.warnings, std::vector<std::string>{"Problem parsing:  (H)"});
    EXPECT_EQ(log().size(), 3u);

    // A line without "=" reads its number as part of the right side.
    services.warnings.clear();
    analyse({"Re1: H2O ; 1"});
    EXPECT_EQ(status(1), STATUS_NOT_ANALYSED);
    EXPECT_EQ(services.warnings, std::vector<std::string>{"Problem parsing: Re1: H2O"});
}

TEST_F(BalanceAnalysisTest, LimitsAndLargeNumbersDoNotBreakTheAnalysis) {
    // More than 50 symbols: the side that brings the 51st is refused with a
    // message.
    std::string first, second;
    for (int i = 0; i < 30; ++i) {
        first += std::string(i ? "+" : "") + char('a' + i / 10) + char('0' + i % 10);
        second += std::string(i ? "+" : "") + char('k' + i / 10) + char('0' + i % 10);
    }
    analyse({"Re1: H = H ; 1", "Re2: " + first + " = H ; 1", "Re3: " + second + " = H ; 1"});
    EXPECT_EQ(status(1), STATUS_BALANCED);
    EXPECT_EQ(status(3), STATUS_NOT_ANALYSED);
    ASSERT_EQ(services.warnings.size(), 1u);
    EXPECT_EQ(services.warnings[0].rfind("Too many symbols (at most 50) in: ", 0), 0u);

    // Factors near the integer limit and counts wider than the note's columns.
    services.warnings.clear();
    analyse({"Re1: 2147483647*H99 + 999*w = H ; 1", "Re2: 1000*H = H ; 1"});
    EXPECT_EQ(BALANCE_RESULTS.BALANCE_NOTE(2), "    ****H    <>   1*H  ");
    EXPECT_TRUE(services.warnings.empty());
}

TEST_F(BalanceAnalysisTest, ALogThatCannotBeCreatedIsReportedAndTheAnalysisGoesOn) {
    FArray<std::string> list(1, 1);
    list(1) = "Re1: H2O = OH ; 1";
    const std::string path = dir.file("missing/Analysis.log");
    EXPECT_FALSE(REACTION_ANALYSIS(1, list, status, path));
    EXPECT_EQ(status(1), STATUS_UNBALANCED);
    EXPECT_EQ(services.warnings, std::vector<std::string>{"Unable to create the analysis log " + path});
}

}  // namespace
}  // namespace velkaspor

namespace velkaspor {
namespace {

// Species named rather than written as formulas (their capitals are not all
// element symbols) are items of their own, like the lower-case symbols.
TEST_F(BalanceAnalysisTest, NamedSpeciesAreItemsOfTheirOwn) {
    KindCounts counts{};
    bool ok = true;
    PARSE_REACTION("ESTER + OH[-] + 2*DUMMY", 1, counts, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(BALANCE_TABLES.SYMBOL_NAMES, (std::vector<std::string>{"ESTER", "DUMMY"}));
    EXPECT_EQ(counts[static_cast<size_t>(kind_number("#1"))], 1);
    EXPECT_EQ(counts[static_cast<size_t>(kind_number("#2"))], 2);
    EXPECT_EQ(counts[static_cast<size_t>(kind_number("O"))], 1);
    EXPECT_EQ(kind_number("E"), 0);  // no atom "E"
    // Formulas stay formulas, a name after a formula's "+" too.
    counts = {};
    PARSE_REACTION("NaCl+CO2+PRODUCT", 1, counts, ok);
    EXPECT_EQ(counts[static_cast<size_t>(kind_number("Na"))], 1);
    EXPECT_EQ(counts[static_cast<size_t>(kind_number("C"))], 1);
    EXPECT_EQ(counts[static_cast<size_t>(kind_number("#3"))], 1);
}

// A reaction that defines a named species balances by that definition,
// however many names it holds; a reaction that leaves atoms over does not.
TEST_F(BalanceAnalysisTest, AReactionBalancesByTheNamesItDefines) {
    analyse({"Re1: ESTER + OH[-] = ACETATE[-] + ETHANOL ; 1", "Re2: e[-] + H = H2 + OH[-] ; 1",
             "Re3: H + OH[-] = e[-] + H2O ; 1"});
    EXPECT_EQ(status(1), STATUS_BALANCED);
    EXPECT_EQ(status(2), STATUS_DUBIOUS);
    EXPECT_EQ(status(3), STATUS_BALANCED);
}

}  // namespace
}  // namespace velkaspor
