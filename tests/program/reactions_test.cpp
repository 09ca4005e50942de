// The reaction system in the program as a user meets it: reactions merged
// from a library file, the balance analyzer behind its two buttons, the
// balance warning before a run, the rate of a reaction given by a
// refreshable parameter, the insertion of a reaction that keeps rate tables
// on their reactions, and a case with input errors that is not run.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <QListWidget>

#include "../runs/run_waiting.h"
#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "casemodel/load_case.h"
#include "casemodel/slot_lists.h"
#include "casemodel/ui_case_arrays.h"
#include "program_fixture.h"
#include "reactions/balance_analysis.h"
#include "reactions/balance_dialogs.h"
#include "reactions/reaction_page_state.h"
#include "shell/status_toolbar.h"

namespace velkaspor::testing {
namespace {

constexpr int REACTIONS = 105, REACTION_LIST = 1012, ADD_FROM_FILE = 1071, INSERT = 1072, BALANCE_CHECK = 1073,
              EDIT = 1039;
constexpr int LIBRARIAN = 121, LIB_FILE = 1098, LIB_LIST = 1097, ACCEPT = 4, ACCEPT_ALL = 5, RENUMBER = 1100;
constexpr int MISC = 118, CHECK_BALANCE = 1517, ANALYZE = 1013;
constexpr int EDITOR = 113, FIELD_REACTION = 1074, FIELD_A = 1075;
constexpr int OK = 1;

std::string case_text(const std::string& reactions, const std::string& more = "") {
    return "$Identification\nCASE: Reactions\n\n$Chemical reactions\n" + reactions +
           "\n$Concentrations\nCON(A)=1.0E-3\n\n$Integration\nTEND=1.0E-6\n" + more + "$End data\n";
}

std::vector<std::string> list_of(Dialog& d, int list) {
    std::vector<std::string> e;
    const int n = d.get_int(list, Index::Count).value_or(0);
    for (int i = 1; i <= n; ++i) e.push_back(d.get_text(list, i).value_or("?"));
    return e;
}

std::vector<std::string> entries(int dialog, int list) { return list_of(DLG(dialog), list); }

bool contains(const std::vector<std::string>& v, const std::string& part) {
    return std::any_of(v.begin(), v.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

std::string slot(int n) { return n <= SLOT_LISTS.RE_LIST_CAPACITY ? SLOT_LISTS.RE_LIST(n) : "(beyond the list)"; }

// The analyzer's verdict on a system that no positive masses balance, as
// its list's first entry and as a line of its log: the run refuses the
// system, or goes on as the case's UNBAL allows.
const std::string REFUSED = "The run refuses this reaction system: no positive masses balance it";
const std::string REFUSED_LOG = "------ The run refuses the reaction system: no positive masses balance it";
const std::string ALLOWED =
    "This reaction system does not balance by mass: the case allows it (UNBAL), so the run may go on";
const std::string ALLOWED_LOG =
    "------ The reaction system does not balance by mass: the case allows it (UNBAL), so the run may go on";

// What the analyzer says of the system: balanced when every reaction it
// reads balances, from the start or once the symbols and named species
// stand for what they were worked out to be, and it does not say that no
// positive masses balance the system.
bool analyzer_says_balanced() {
    const SlotLists& S = SLOT_LISTS;
    const std::vector<std::string> shown = analyzer_entries(S.RE_LIST_CAPACITY, S.RE_LIST, "verdict.log");
    if (!shown.empty() && (shown[0] == REFUSED || shown[0] == ALLOWED)) return false;
    for (int k = 1; k <= S.RE_LIST_CAPACITY; ++k) {
        const int s = BALANCE_RESULTS.BALANCE_STATUS(k);
        if (s == STATUS_UNBALANCED || s == STATUS_DUBIOUS || s == STATUS_NOT_ANALYSED || s == STATUS_UNDECIDED)
            return false;
    }
    return true;
}

class ReactionsProgram : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        reset_run_records();
    }
    void start_on(const std::string& text) {
        ASSERT_TRUE(start({write_case("reactions.vkc", text)}));
        ASSERT_TRUE(CASE_FLAGS.CASE_PRESENT) << log();
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> t;
        for (const BoxRequest& b : responder.boxes) t.push_back(b.text);
        return t;
    }
    // Opens the analyzer with BUTTON of the page of tab position SECTION;
    // the list it shows.
    std::vector<std::string> analyzer_shown(int section, int button) {
        std::vector<std::string> shown;
        responder.answer_dialog(ANALYZER_DIALOG, [&](Dialog& d) {
            shown = list_of(d, ANALYZER_LIST);
            click(d, 2);
        });
        click(show_page(section), button);
        settle();
        return shown;
    }
    // BUTTON (Add, Insert) of the Reaction System page, the editor given
    // REACTION with A=5.
    void enter_reaction(Dialog& page, int button, const std::string& reaction) {
        responder.answer_dialog(EDITOR, [reaction](Dialog& d) {
            type_text(d, FIELD_REACTION, reaction);
            type_text(d, FIELD_A, "5");
            click(d, OK);
        });
        click(page, button);
        settle();
    }
};

TEST_F(ReactionsProgram, AddFromFileMergesALibraryUnderFreeNumbers) {
    start_on(case_text("RE1:A=B;A=1\nRE2:B=A;A=2\n"));
    const std::string library = write_case("lib.sta",
                                           "$Chemical reactions\n"
                                           "RE1: A + OH = AOH ;A=1 !source x\n"
                                           "  re2:B=C;A=2\n"
                                           "!RE4: X=Y;A=4\n"
                                           "RE3:C=A;A=3\n"
                                           "RE7:A=C;A=7\n"
                                           "RE7:C=B;A=8\n"
                                           "CON(A)=1\n");
    Dialog& page = show_page(TAB_REACTIONS);
    responder.answer_file(library);
    click(page, ADD_FROM_FILE);
    settle();

    Dialog& lib = DLG(LIBRARIAN);
    ASSERT_TRUE(lib.is_visible());
    EXPECT_EQ(entries(LIBRARIAN, LIB_LIST),
              (std::vector<std::string>{"*RE1: A + OH = AOH ;A=1 !source x", "*re2:B=C;A=2", "RE3:C=A;A=3",
                                        "RE7:A=C;A=7", "RE7:C=B;A=8"}));
    EXPECT_EQ(lib.get_text(LIB_FILE).value_or(""), library);
    EXPECT_TRUE(lib.get_flag(RENUMBER).value_or(false));
    EXPECT_FALSE(lib.get_flag(ACCEPT, Index::Enabled).value_or(true));
    EXPECT_TRUE(lib.get_flag(ACCEPT_ALL, Index::Enabled).value_or(false));
    EXPECT_EQ(responder.files.at(0).title, "Reaction library - select file to add from");
    // While the librarian is open the page and Analyze do nothing.
    click(main_window(), ANALYZE);
    EXPECT_FALSE(RUN_ACTIVE.load());

    click(lib, ACCEPT_ALL);
    settle();
    EXPECT_FALSE(lib.is_visible());
    EXPECT_EQ(slot(1), "Re1:A=B;A=1");
    EXPECT_EQ(slot(3), "Re3:C=A;A=3");
    EXPECT_EQ(slot(7), "Re7:A=C;A=7");
    // Fault guarded: the second line of the same free number overwrote the
    // first silently; each now has a number of its own, and nothing is lost.
    std::multiset<std::string> stored;
    for (int k = 1; k <= SLOT_LISTS.RE_LIST_CAPACITY; ++k)
        if (!slot(k).empty()) stored.insert(slot(k).substr(slot(k).find(':')));
    EXPECT_EQ(stored, (std::multiset<std::string>{":A=B;A=1", ":B=A;A=2", ": A + OH = AOH ;A=1 !source x",
                                                  ":B=C;A=2", ":C=A;A=3", ":A=C;A=7", ":C=B;A=8"}));
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 7);
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(entries(REACTIONS, REACTION_LIST).size(), 7u);
}

TEST_F(ReactionsProgram, AcceptTakesOnlyTheSelectedLinesAndAMissingFileIsSaid) {
    start_on(case_text("RE1:A=B;A=1\n"));
    const std::string library = write_case("lib.sta", "RE5:A=C;A=5\nRE6:C=A;A=6\n");
    Dialog& page = show_page(TAB_REACTIONS);
    responder.answer_file((folder / "nothing.sta").string());
    click(page, ADD_FROM_FILE);
    settle();
    EXPECT_TRUE(contains(box_texts(), "Error opening library file: " + (folder / "nothing.sta").string()));
    EXPECT_FALSE(DLG(LIBRARIAN).is_visible());

    responder.answer_file(library);
    click(page, ADD_FROM_FILE);
    settle();
    Dialog& lib = DLG(LIBRARIAN);
    choose(lib, LIB_LIST, 2);
    EXPECT_TRUE(lib.get_flag(ACCEPT, Index::Enabled).value_or(false));
    click(lib, ACCEPT);
    settle();
    EXPECT_EQ(slot(6), "Re6:C=A;A=6");
    EXPECT_EQ(slot(5), "");
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 2);
}

// An unbalanced system: H2O = OH loses an H; with the two other reactions no
// weights of the species keep the mass either.
const char* const UNBALANCED = "RE1:H2O=OH;A=1\nRE2:OH+OH=H2O2;A=1\nRE3:H2O=OH+H;A=1\n";

TEST_F(ReactionsProgram, BothBalanceButtonsShowTheAnalyzerListAndWriteTheLog) {
    start_on(case_text(UNBALANCED));
    std::filesystem::remove("Analysis.log");
    EXPECT_EQ(analyzer_shown(TAB_REACTIONS, BALANCE_CHECK),
              (std::vector<std::string>{"The run refuses this reaction system: no positive masses balance it",
                                        "No positive mass can be given to: H", "--------------",
                                        "\t\tList of obviously unbalanced reactions",
                                        "Re1:\tH2O\t=   OH\t      2*H    <>   1*H", "--------------",
                                        "\t\tList of balanced reactions", "Re2:\tOH+OH\t=   H2O2\t",
                                        "Re3:\tH2O\t=   OH+H\t", "--------------"}));
    const std::string first_log = read_file("Analysis.log");
    EXPECT_NE(first_log.find("Reaction analysis of the case "), std::string::npos);
    EXPECT_NE(first_log.find("------ Unbalanced reaction: Re1:H2O=OH;A=1"), std::string::npos) << first_log;

    // The Miscellaneous page's button: the same list, and the case stays unchanged.
    std::filesystem::remove("Analysis.log");
    const bool modified = CASE_FLAGS.CASE_MODIFIED;
    EXPECT_TRUE(contains(analyzer_shown(TAB_MISCELLANEOUS, CHECK_BALANCE), "List of obviously unbalanced reactions"));
    EXPECT_TRUE(std::filesystem::exists("Analysis.log"));
    EXPECT_EQ(CASE_FLAGS.CASE_MODIFIED, modified);
    EXPECT_FALSE(contains(box_texts(), "Not yet programmed"));
}

// Fault guarded: the analyzer wrote "Analysis.log" beside the loaded case
// without a question, replacing a case or a data file of that name. The log
// goes beside the settings file, and there too it replaces none of them.
TEST_F(ReactionsProgram, TheAnalyzerLogReplacesNoneOfTheCasesFiles) {
    const std::string user_text = "a file of the user's\n";
    struct Layout {
        std::string folder;  // where the case lies: its own, or the program's
        bool case_is_log;    // the case itself is named like the log, else its data file is
    };
    for (const Layout& l : {Layout{"cases", true}, Layout{"cases", false}, Layout{"", true}, Layout{"", false}}) {
        SCOPED_TRACE(l.folder + (l.case_is_log ? ": the case" : ": a data file"));
        const std::filesystem::path where = folder / l.folder;
        std::filesystem::create_directories(where);
        const std::filesystem::path named = where / "Analysis.log";
        std::filesystem::path case_path = named;
        if (l.case_is_log) {
            std::ofstream(named) << case_text(UNBALANCED);
        } else {
            case_path = where / "r.vkc";
            std::ofstream(case_path) << case_text(UNBALANCED, "$Graphics\nPE1: A\nDF1:\"Analysis.log\"\n");
            std::ofstream(named) << user_text;
        }
        const std::string before = read_file(named);
        ASSERT_TRUE(start({case_path.string()}));
        responder.boxes.clear();
        EXPECT_TRUE(contains(analyzer_shown(TAB_REACTIONS, BALANCE_CHECK), "List of obviously unbalanced reactions"));
        EXPECT_EQ(read_file(named), before);
        const std::string log_path = (folder / "Analysis.log").string();
        if (l.folder.empty()) {
            EXPECT_EQ(box_texts(), std::vector<std::string>{"The analysis log " + log_path +
                                                            " is not written: it would replace " +
                                                            (l.case_is_log ? "the case file" : "a data file the case reads") +
                                                            "\r" + named.string()});
        } else {
            EXPECT_TRUE(box_texts().empty()) << box_texts().front();
            EXPECT_NE(read_file(log_path).find("Reaction analysis of the case " + case_path.string()),
                      std::string::npos);
        }
        stop();
        std::filesystem::remove_all(folder / "cases");
        for (const char* name : {"Analysis.log", "r.vkc", "Velkaspor.ini"}) std::filesystem::remove(folder / name);
    }
}

// Guards: with names defined in terms of each other the analyzer listed
// every reaction as balanced while Analyze refused the system.
TEST_F(ReactionsProgram, TheAnalyzerSaysWhatTheRunRefusesAndWhichNamesItCannotDecide) {
    std::string text = read_file(example("compare_data.vkc"));
    const std::string first = "RE1:ESTER+OH[-]=ACETATE[-]+ETHANOL;A=0.11\n";
    text.insert(text.find(first) + first.size(), "RE2:ACETATE[-]+ETHANOL=ESTER+OH[-]+ETHANOL;A=0.11\n");
    start_on(text);
    const std::vector<std::string> shown = analyzer_shown(TAB_REACTIONS, BALANCE_CHECK);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "The run refuses this reaction system: no positive masses balance it");
    EXPECT_EQ(shown[1], "No positive mass can be given to: ETHANOL");
    EXPECT_TRUE(contains(shown, "ESTER, ACETATE, ETHANOL: names, not formulas.")) << ::testing::PrintToString(shown);
    EXPECT_TRUE(contains(shown, "List of undecided reactions"));
    EXPECT_FALSE(contains(shown, "List of balanced reactions"));
    EXPECT_FALSE(contains(shown, "All reactions are in balance"));

    // Analyze refuses the same system: its warning offers the analyzer.
    responder.answer_dialog(178, [](Dialog& d) { click(d, 2); });
    click(main_window(), 1013);
    settle();
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_NE(std::find(responder.dialogs.begin(), responder.dialogs.end(), 178), responder.dialogs.end());
}

// Regression: the printed list was proposed as a PDF file in the home folder.
TEST_F(ReactionsProgram, AnalyzerPrintsBesideTheCaseAndOpensAgainOrSaysNothingPrinted) {
    start_on(case_text(UNBALANCED));
    const std::string pdf = (folder / "reactions_balance.pdf").string();
    responder.answer_dialog(ANALYZER_DIALOG, [](Dialog& d) { click(d, BUTTON_PRINT); });
    responder.print_to_proposed_file();
    responder.answer_dialog(ANALYZER_DIALOG, [](Dialog& d) { click(d, BUTTON_PRINT); });
    responder.answer_printer("");
    click(show_page(TAB_REACTIONS), BALANCE_CHECK);
    settle();
    EXPECT_EQ(responder.dialogs, (std::vector<int>{ANALYZER_DIALOG, ANALYZER_DIALOG}));
    EXPECT_EQ(responder.printer_proposals, (std::vector<std::string>{pdf, pdf}));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Nothing printed"});
}

// Fault guarded: the balance printouts bypassed the print job, so a printer
// that could not start was not reported as a set-up error.
TEST_F(ReactionsProgram, BalancePrintoutsReportAPrinterThatCannotStart) {
    start_on(case_text(UNBALANCED));
    responder.answer_dialog(ANALYZER_DIALOG, [](Dialog& d) { click(d, BUTTON_PRINT); });
    responder.answer_printer((folder / "no such folder" / "x.pdf").string());
    click(show_page(TAB_REACTIONS), BALANCE_CHECK);
    settle();
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Nothing printed - missing printer?", "Nothing printed"}));
    EXPECT_EQ(status_text(3), "Print setup error #4107");

    // The help, printed from the balance warning before a run, proposed
    // beside the case too.
    responder.boxes.clear();
    responder.printer_proposals.clear();
    const std::string pdf = (folder / "reactions_balance_help.pdf").string();
    responder.answer_dialog(WARNING_DIALOG, [](Dialog& d) { click(d, BUTTON_HELP); });
    responder.answer_dialog(HELP_DIALOG, [](Dialog& d) { click(d, BUTTON_PRINT); });
    responder.print_to_proposed_file();
    responder.answer_dialog(WARNING_DIALOG, [](Dialog& d) { click(d, BUTTON_EXIT); });
    show_page(TAB_INTEGRATION);
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    EXPECT_TRUE(box_texts().empty()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(responder.printer_proposals, std::vector<std::string>{pdf});
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

TEST_F(ReactionsProgram, AnalyzeOfAnUnbalancedCaseWarnsFirstAndExitRunsNothing) {
    start_on(case_text(UNBALANCED));
    ASSERT_FALSE(CASE_PARAMETERS.UNBAL);
    std::string warning_text;
    bool continue_enabled = true;
    std::vector<std::string> help;
    responder.answer_dialog(WARNING_DIALOG, [&](Dialog& d) {
        warning_text = d.get_text(WARNING_TEXT).value_or("");
        continue_enabled = d.get_flag(BUTTON_CONTINUE, Index::Enabled).value_or(true);
        click(d, BUTTON_ANALYZE);
    });
    responder.answer_dialog(ANALYZER_DIALOG, [](Dialog& d) { click(d, 2); });
    responder.answer_dialog(WARNING_DIALOG, [](Dialog& d) { click(d, BUTTON_HELP); });
    responder.answer_dialog(HELP_DIALOG, [&](Dialog& d) {
        help = list_of(d, HELP_LIST);
        click(d, 2);
    });
    responder.answer_dialog(WARNING_DIALOG, [](Dialog& d) { click(d, BUTTON_EXIT); });
    show_page(TAB_INTEGRATION);
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();

    EXPECT_EQ(responder.dialogs,
              (std::vector<int>{WARNING_DIALOG, ANALYZER_DIALOG, WARNING_DIALOG, HELP_DIALOG, WARNING_DIALOG}));
    EXPECT_EQ(warning_text, "Continuing with an unbalanced system is disabled.");
    EXPECT_FALSE(continue_enabled);
    ASSERT_EQ(help.size(), 22u);
    EXPECT_EQ(help[1], "Mass balance in Velkaspor");
    EXPECT_EQ(help[8], std::string(55, '_'));
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_FALSE(std::filesystem::exists(folder / "reactions.res"));
    EXPECT_EQ(log().find("Analysing"), std::string::npos);
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, WINDOW_STATE.TAB_POSITIONS[TAB_REACTIONS]);
}

TEST_F(ReactionsProgram, WithUnbalAllowedContinueRunsTheCase) {
    start_on(case_text(UNBALANCED, "$Miscellaneous\nUNBAL\n"));
    ASSERT_TRUE(CASE_PARAMETERS.UNBAL);
    std::string warning_text;
    responder.answer_dialog(WARNING_DIALOG, [&](Dialog& d) {
        warning_text = d.get_text(WARNING_TEXT).value_or("");
        EXPECT_TRUE(d.get_flag(BUTTON_CONTINUE, Index::Enabled).value_or(false));
        click(d, BUTTON_CONTINUE);
    });
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    EXPECT_EQ(warning_text, "If you continue with an unbalanced system, it may be unstable.");
    EXPECT_TRUE(std::filesystem::exists(folder / "reactions.res"));
    EXPECT_NE(log().find("Analysing"), std::string::npos);
}

// Fault guarded: under UNBAL the analyzer said that the run refuses the
// system, in its list and its log, and Continue then ran the case.
TEST_F(ReactionsProgram, TheAnalyzersVerdictIsWhatTheRunDoesUnderTheCasesUnbal) {
    struct Case {
        const char* name;
        bool unbal_in_file;  // the bundled case has UNBAL: water is a species
        bool toggled;        // UNBAL then ticked or unticked on the Miscellaneous page, not saved
    };
    const Case cases[] = {{"UNBAL in the file", true, false},
                          {"no UNBAL in the file", false, false},
                          {"UNBAL ticked, not saved", false, true},
                          {"UNBAL unticked, not saved", true, true}};
    const std::filesystem::path analysis_log = folder / "Analysis.log";
    // The log ends with the verdict and the species no positive mass can be
    // given to (here every one: water is a species).
    const auto expect_log_ends_with = [&](const std::string& verdict) {
        const std::vector<std::string> lines = lines_of(read_file(analysis_log));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], verdict);
        EXPECT_EQ(lines.back().rfind("------ No positive mass can be given to: e[-], H2O, H, OH[-],", 0), 0u)
            << lines.back();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_run_records();
        std::string text = read_file(example("water_single_pulse.vkc"));
        if (!c.unbal_in_file) text.erase(text.find("UNBAL\n"), 6);
        start_on(text);
        if (c.toggled) {
            click(show_page(TAB_MISCELLANEOUS), 1091);
            settle();
            ASSERT_NE(CASE_PARAMETERS.UNBAL, c.unbal_in_file);
            ASSERT_TRUE(CASE_FLAGS.CASE_MODIFIED);
        }
        const bool allowed = c.unbal_in_file != c.toggled;
        const std::string verdict = allowed ? ALLOWED : REFUSED;
        const std::string log_verdict = allowed ? ALLOWED_LOG : REFUSED_LOG;

        std::filesystem::remove(analysis_log);
        const std::vector<std::string> shown = analyzer_shown(TAB_MISCELLANEOUS, CHECK_BALANCE);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0], verdict);
        expect_log_ends_with(log_verdict);

        // Analyze: the warning's analyzer speaks of the run it stands before,
        // and Continue is there exactly when the run goes on.
        std::filesystem::remove(analysis_log);
        responder.dialogs.clear();
        std::vector<std::string> before_run;
        bool continue_enabled = !allowed;
        responder.answer_dialog(WARNING_DIALOG, [&](Dialog& d) {
            continue_enabled = d.get_flag(BUTTON_CONTINUE, Index::Enabled).value_or(!allowed);
            click(d, BUTTON_ANALYZE);
        });
        responder.answer_dialog(ANALYZER_DIALOG, [&](Dialog& d) {
            before_run = list_of(d, ANALYZER_LIST);
            click(d, 2);
        });
        responder.answer_dialog(WARNING_DIALOG,
                                [&](Dialog& d) { click(d, allowed ? BUTTON_CONTINUE : BUTTON_EXIT); });
        click(main_window(), ANALYZE);
        wait_for_run_end();
        settle();
        EXPECT_EQ(responder.dialogs, (std::vector<int>{WARNING_DIALOG, ANALYZER_DIALOG, WARNING_DIALOG}));
        EXPECT_EQ(continue_enabled, allowed);
        ASSERT_FALSE(before_run.empty());
        EXPECT_EQ(before_run[0], verdict);
        expect_log_ends_with(log_verdict);
        EXPECT_EQ(RUN_RESULT.load(), allowed) << log();
        EXPECT_EQ(log().find("Analysing") != std::string::npos, allowed) << log();
        stop();
    }
}

// Fault guarded: the editor lower-cased the A field, so "<KRATE" became
// "<krate" and OK was refused as an unknown refreshable parameter.
TEST_F(ReactionsProgram, ARateGivenByARefreshableParameterIsOkdUnchanged) {
    start_on(case_text("RE1:A=B;A=<KRATE\n", "$Refreshable parameters\n<KRATE=2.0E3\n"));
    Dialog& page = show_page(TAB_REACTIONS);
    choose(page, REACTION_LIST, 1);
    std::string shown;
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        shown = d.get_text(FIELD_A).value_or("");
        click(d, OK);
    });
    click(page, EDIT);
    settle();
    EXPECT_EQ(shown, "<KRATE");
    EXPECT_TRUE(box_texts().empty()) << ::testing::PrintToString(box_texts());
    EXPECT_EQ(responder.dialogs.size(), 1u);
    EXPECT_EQ(slot(1), "Re1:A=B;A=<KRATE");
}

// Fault guarded: after Add the row before the new reaction was selected
// (counted before the new line was stored), so Edit opened that reaction.
TEST_F(ReactionsProgram, AfterAddTheNewReactionIsSelectedAndEditOpensIt) {
    struct Added {
        const char* reactions;  // the case's; the new reaction takes the lowest free number
        int row;                // its row in the list
    };
    const Added cases[] = {{"RE1:A=B;A=1\nRE3:B=A;A=2\n", 2}, {"RE1:A=B;A=1\nRE2:B=A;A=2\n", 3}};
    for (const Added& c : cases) {
        SCOPED_TRACE(c.reactions);
        start_on(case_text(c.reactions));
        Dialog& page = show_page(TAB_REACTIONS);
        choose(page, REACTION_LIST, 1);
        settle();
        enter_reaction(page, BUTTON_ADD, "2B=A");
        // Numbers and rows agree here: the new reaction is slot and row c.row.
        ASSERT_EQ(slot(c.row), "Re" + std::to_string(c.row) + ":2B=A;A=5");
        ASSERT_EQ(page.get_text(REACTION_LIST, c.row).value_or("").rfind("Re" + std::to_string(c.row) + ":2B=A", 0), 0u);
        EXPECT_EQ(page.get_int(REACTION_LIST, 1).value_or(0), c.row) << "the first selected row";
        EXPECT_EQ(page.get_int(REACTION_LIST, 2).value_or(0), 0) << "no other row selected";
        EXPECT_EQ(REACTION_PAGE_STATE.MARKED_REACTION, c.row);
        std::string opened;
        responder.answer_dialog(EDITOR, [&](Dialog& d) {
            opened = d.get_text(FIELD_REACTION).value_or("");
            click(d, 2);
        });
        click(page, EDIT);
        settle();
        EXPECT_EQ(opened, "2B=A");
        stop();
    }
}

// Regression: with more reactions than the list shows, the reaction that
// Add selected lay below the rows shown, and the one that Remove selected
// (the reaction before the removed one) could lie above them.
TEST_F(ReactionsProgram, TheRowSelectedAfterAddOrRemoveIsInView) {
    constexpr int QUERY = 163, YES = 6;
    std::string reactions;
    for (int k = 1; k <= 40; ++k) {
        const std::string n = std::to_string(k);
        reactions += "RE" + n + ":A+X" + n + "=B;A=" + n + "\n";
    }
    start_on(case_text(reactions));
    Dialog& page = show_page(TAB_REACTIONS);
    auto* list = qobject_cast<QListWidget*>(page.control(REACTION_LIST));
    ASSERT_NE(list, nullptr);
    const auto in_view = [list](int row) {
        return list->viewport()->rect().contains(list->visualItemRect(list->item(row - 1)));
    };
    ASSERT_FALSE(in_view(40)) << "the list shows every reaction: nothing to scroll";

    enter_reaction(page, BUTTON_ADD, "2B=A");
    ASSERT_EQ(page.get_int(REACTION_LIST, 1).value_or(0), 41) << "Add selects the new reaction";
    EXPECT_TRUE(in_view(41)) << "the new reaction is out of sight";

    // The user scrolls reaction 20 to the top and removes it: the reaction
    // before it is selected, above the rows shown.
    list->scrollToItem(list->item(19), QAbstractItemView::PositionAtTop);
    choose(page, REACTION_LIST, 20);
    responder.answer_dialog(QUERY, [](Dialog& d) { click(d, YES); });
    click(page, BUTTON_REMOVE);
    settle();
    ASSERT_EQ(page.get_int(REACTION_LIST, Index::Count).value_or(0), 40);
    ASSERT_EQ(page.get_int(REACTION_LIST, 1).value_or(0), 19) << "Remove selects the reaction before";
    EXPECT_TRUE(in_view(19)) << "the reaction selected after Remove is out of sight";
}

// Fault guarded: inserting a reaction moved the ones after it up by one
// number, but their rate tables stayed under the old numbers.
TEST_F(ReactionsProgram, InsertingReaction3KeepsRateTablesPlotAndSsdCommandsOnTheirItems) {
    const std::string more =
        "$Graphics\nPE1: A\nPE2: B\nPLOT (TIME; PE1, PE2)\nDF1: data.csv\nSSD(DF1,PE1)\n"
        "$Tabular data\nTABLE TEMP RE3\n  273.15 1.0\n  373.15 2.0\nTABLE TEMP RE4\n  273.15 3.0\n  373.15 4.0\n";
    write_case("data.csv", "TIME,A\n0,1.0E-3\n1.0E-6,1.0E-3\n");
    start_on(case_text("RE1:A=B;A=1\nRE2:B=A;A=1\nRE3:A=C;A=TABLE\nRE4:C=A;A=TABLE\n", more));
    const std::string plot = CASE_ARRAYS.PLOT_LINES(1);
    const std::string ssd = CASE_ARRAYS.SSD_LINES(1);
    Dialog& page = show_page(TAB_REACTIONS);
    choose(page, REACTION_LIST, 3);
    enter_reaction(page, INSERT, "B=C");

    EXPECT_EQ(slot(3), "Re3:B=C;A=5");
    EXPECT_EQ(slot(4), "Re4:A=C;A=TABLE");
    EXPECT_EQ(slot(5), "Re5:C=A;A=TABLE");
    std::vector<std::string> headers;
    for (int t = 1; t <= UI_CASE_ARRAYS.N_TABLES; ++t)
        headers.push_back(CASE_ARRAYS.TABLE_LINES(UI_CASE_ARRAYS.TABLE_START(t)));
    EXPECT_EQ(headers, (std::vector<std::string>{"TABLE TEMP Re4", "TABLE TEMP Re5"}));
    // Plot and SSD commands name plot expressions and data files, which the
    // insertion leaves where they were.
    EXPECT_EQ(CASE_ARRAYS.PLOT_LINES(1), plot);
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(1), ssd);

    // The case as saved runs: each reaction finds its rate table.
    CASE_FILE.CASE_FILE_PATH = (folder / "inserted.vkc").string();
    ASSERT_TRUE(SAVECASE());
    const std::string saved = read_file(folder / "inserted.vkc");
    EXPECT_NE(saved.find("TABLE TEMP Re5"), std::string::npos) << saved;
    const std::string command = std::string(VELKASPOR_RUN) + " " + (folder / "inserted.vkc").string() + " >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file(folder / "inserted.res");
}

// Fault guarded: Analyze of a case with a broken reaction said "Reaction
// system is balanced - analysis continues" and then ran nothing without a
// word; the loaded case was marked changed although Exit did not ask.
TEST_F(ReactionsProgram, ACaseWithInputErrorsIsRefusedPlainlyAndNotMarkedChanged) {
    const std::string path = write_case(
        "broken.vkc", case_text("RE1:e[-]+H2O=H+OH[-];A=1.9E1\nRE7:e[-]+O2=O2[-;A=1.9E10\n",
                                "$Miscellaneous\nUNBAL\n"));
    ASSERT_TRUE(start({path}));
    EXPECT_FALSE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    responder.boxes.clear();
    click(main_window(), ANALYZE);
    wait_for_run_end();
    settle();
    const std::vector<std::string> said = box_texts();
    EXPECT_FALSE(contains(said, "analysis continues")) << ::testing::PrintToString(said);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().rfind("The analysis is not run: the case has input errors.", 0), 0u) << said.back();
    EXPECT_NE(said.back().find("Show Logfile"), std::string::npos);
    EXPECT_TRUE(responder.dialogs.empty()) << "no balance warning for a case that does not run";
    EXPECT_FALSE(RUN_ACTIVE.load());
    EXPECT_FALSE(std::filesystem::exists(folder / "broken.res"));

    // The caret of the log stands under the character the run's report marks.
    const std::vector<std::string> lines = lines_of(log());
    const auto at = std::find(lines.begin(), lines.end(), "RE7:e[-]+O2=O2[-;A=1.9E10");
    ASSERT_NE(at, lines.end()) << log();
    ASSERT_NE(at + 1, lines.end());
    const std::string command = std::string(VELKASPOR_RUN) + " " + path + " >/dev/null";
    EXPECT_NE(std::system(command.c_str()), -1);
    const std::vector<std::string> report = lines_of(read_file(folder / "broken.res"));
    const auto line = std::find(report.begin(), report.end(), " RE7:e[-]+O2=O2[-;A=1.9E10");
    ASSERT_NE(line, report.end());
    ASSERT_NE(line + 1, report.end());
    // The report writes the line after one blank.
    EXPECT_EQ((at + 1)->find('^') + 1, (line + 1)->find('^')) << *(at + 1) << "\n" << *(line + 1);
}

// Names that the case file would not give back as they were typed, and a
// rename that would leave a rate naming another parameter.
TEST_F(ReactionsProgram, RefreshableNamesAreSingleUniqueAndNotRenamedUnderTheirUsers) {
    start_on(case_text("RE1:A=B;A=<k2\n", "$Refreshable parameters\n<k1=1.0\n<k2=2.0\n"));
    Dialog& page = show_page(TAB_REFRESHABLES);
    constexpr int RP_EDITOR = 151, NAME = 1083, DEFINITION = 1186, RP_LIST = 1113;
    responder.answer_dialog(RP_EDITOR, [](Dialog& d) {
        type_text(d, NAME, "k9 x");
        type_text(d, DEFINITION, "3.0");
        click(d, OK);
    });
    responder.answer_dialog(RP_EDITOR, [](Dialog& d) {
        type_text(d, NAME, "k1");
        type_text(d, DEFINITION, "3.0");
        click(d, OK);
    });
    responder.answer_dialog(RP_EDITOR, [](Dialog& d) { click(d, 2); });
    click(page, 1042);
    settle();
    EXPECT_TRUE(contains(box_texts(), "Illegal syntax for Refreshable Parameter name: k9 x"));
    EXPECT_TRUE(contains(box_texts(), "We already have a Refreshable Parameter with this name"));
    EXPECT_EQ(CASE_PARAMETERS.N_REFRESHABLES, 2);

    // k2 renamed to k1: a second k1; renamed to k3: Re1 would name nothing.
    responder.boxes.clear();
    choose(page, RP_LIST, 2);
    responder.answer_dialog(RP_EDITOR, [](Dialog& d) {
        type_text(d, NAME, "k1");
        click(d, OK);
    });
    responder.answer_dialog(RP_EDITOR, [](Dialog& d) {
        type_text(d, NAME, "k3");
        click(d, OK);
    });
    responder.answer_dialog(RP_EDITOR, [](Dialog& d) { click(d, 2); });
    click(page, 1039);
    settle();
    EXPECT_TRUE(contains(box_texts(), "We already have a Refreshable Parameter with this name"));
    EXPECT_TRUE(contains(box_texts(), "The Refreshable Parameter k2 is not renamed: it is used in\rRe1:A=B;A=<k2"))
        << ::testing::PrintToString(box_texts());
    EXPECT_EQ(CASE_ARRAYS.REFR_NAMES(1), "k1");
    EXPECT_EQ(CASE_ARRAYS.REFR_NAMES(2), "k2");
}

// The analyzer and the engine's balance check come to the same verdict on
// the examples and on two systems of 60 reactions.
TEST_F(ReactionsProgram, TheAnalyzerAgreesWithTheEnginesVerdict) {
    std::vector<std::string> cases;
    for (const auto& entry : std::filesystem::directory_iterator(VELKASPOR_EXAMPLES))
        if (entry.path().extension() == ".vkc") cases.push_back(example(entry.path().filename().string()));
    // Alkanes losing an H to OH, and the radicals taking up O2: 60
    // reactions, every atom kept.
    std::string balanced, unbalanced;
    for (int n = 1; n <= 30; ++n) {
        const std::string c = n == 1 ? "C" : "C" + std::to_string(n);
        const std::string alkane = c + "H" + std::to_string(2 * n + 2), radical = c + "H" + std::to_string(2 * n + 1);
        balanced += "RE" + std::to_string(2 * n - 1) + ":" + alkane + "+OH=" + radical + "+H2O;A=1.0E9\n";
        balanced += "RE" + std::to_string(2 * n) + ":" + radical + "+O2=" + radical + "O2;A=1.0E9\n";
    }
    unbalanced = balanced + "RE61:C3H8+OH=C3H7+H2O+H;A=1.0E9\n";
    cases.push_back(write_case("balanced60.vkc", case_text(balanced)));
    // Named species that the run cannot weigh: the analyzer took them all for balanced.
    cases.push_back(write_case("names.vkc", case_text("RE1:ESTER+OH[-]=ACETATE[-]+ETHANOL;A=0.11\n"
                                                      "RE2:ACETATE[-]+ETHANOL=ESTER+OH[-]+ETHANOL;A=0.11\n")));
    cases.push_back(write_case("unbalanced61.vkc", case_text(unbalanced)));
    ASSERT_TRUE(start());
    for (const std::string& path : cases) {
        CASE_FILE.CASE_FILE_PATH = path;
        CASE_FLAGS.CASE_PRESENT = false;
        ASSERT_TRUE(LOADCASE(false)) << path << "\n" << log();
        const bool engine_balanced = !CASE_FLAGS.BALANCE_FAILED;
        EXPECT_EQ(analyzer_says_balanced(), engine_balanced) << path;
        if (path.find("/balanced60") != std::string::npos) {
            EXPECT_TRUE(engine_balanced);
        }
        if (path.find("unbalanced61") != std::string::npos || path.find("names.vkc") != std::string::npos) {
            EXPECT_FALSE(engine_balanced) << path;
        }
    }
}

}  // namespace
}  // namespace velkaspor::testing
