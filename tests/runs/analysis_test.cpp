// The Analyze command as a user gives it: the case is saved when changed,
// reloaded, run on the worker behind the progress dialog, and finished by
// the poll in one of its three outcomes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../shell/shell_fixture.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "engine/ui_services.h"
#include "runs/install.h"
#include "runs/run_state.h"
#include "run_waiting.h"
#include "shell/case_model_bridge.h"
#include "shell/status_toolbar.h"

namespace velkaspor {
namespace {

struct Shown {
    std::string file, caption;
    bool to_end, force;
};

// The shell's services, with the report viewer recorded.
class RecordingBridge : public ShellCaseModelServices {
public:
    void SHOW_RESULT(const std::string& file, const std::string& caption, bool to_end, bool force) override {
        shown.push_back({file, caption, to_end, force});
    }
    std::vector<Shown> shown;
};

class AnalysisRun : public testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        install_runs();
        testing::reset_run_records();
        CASE_FLAGS = CaseFlags{};
    }
    void TearDown() override {
        if (!WORKER_THREAD.ENDED) {
            STOP_REQUESTED = true;
            wait_for_end();
        }
        kill_timer(RUN_RECORDS.RUN_TIMER);
        RUN_ACTIVE = false;
        ShellFixture::TearDown();
    }
    // Starts the program on the example comparison case.
    std::string start_on_example() {
        example("compare_data.csv");
        const std::string path = example("compare_data.vkc");
        EXPECT_TRUE(start({path}));
        set_case_model_services(&bridge);
        return path;
    }
    void analyze() { click(DLG(101), 1013); }
    // Lets the worker run and the poll tick until the run is finished.
    void wait_for_end() { testing::wait_for_run_end(); }
    std::vector<std::string> log_lines() const { return testing::lines_of(log()); }
    bool log_has(const std::string& line) const {
        auto l = log_lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
    std::vector<std::string> file_lines(const std::string& name) const {
        return testing::lines_of(testing::read_file(folder / name));
    }

    RecordingBridge bridge;
};

TEST_F(AnalysisRun, UnchangedCaseRunsFromItsOwnFileAndSucceeds) {
    const std::string path = start_on_example();
    const std::string before = testing::read_file(path);
    analyze();
    EXPECT_TRUE(RUN_ACTIVE);
    Dialog& progress = DLG(108);
    EXPECT_TRUE(progress.is_visible());
    EXPECT_EQ(progress.get_text(1488), "Velkaspor case: compare_data");
    EXPECT_FALSE(progress.get_flag(1019, Index::Visible).value_or(true));
    wait_for_end();

    EXPECT_FALSE(RUN_ACTIVE);
    EXPECT_FALSE(STOP_REQUESTED);
    EXPECT_FALSE(progress.is_created());
    const auto log = log_lines();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "------------------");
    EXPECT_EQ(log[log.size() - 2], "Analysing " + path);
    EXPECT_EQ(log.back(), "- ok -");
    EXPECT_EQ(status_text(3), "Simulation completed - see Report");
    const std::string report = (folder / "compare_data.res").string();
    EXPECT_EQ(file_lines("compare_data.res").back(), "----------------- End of Vadu ------------------------");
    const auto table = file_lines("compare_data.tbl");
    ASSERT_GE(table.size(), 2u);
    EXPECT_EQ(table[table.size() - 2], "# SSD command                                    SSD value");
    EXPECT_EQ(table.back().substr(0, 46), "  SSD(DF1,PE1)                                ");
    ASSERT_EQ(bridge.shown.size(), 1u);
    EXPECT_EQ(bridge.shown[0].file, report);
    EXPECT_EQ(bridge.shown[0].caption, "Velkaspor output file: " + report);
    EXPECT_FALSE(bridge.shown[0].to_end);
    EXPECT_FALSE(bridge.shown[0].force);
    EXPECT_EQ(PATHS.SHOWN_RESULT_FILE, report);
    EXPECT_EQ(DLG(101).get_text(1011, 6), "Report");
    EXPECT_FALSE(DLG(109).get_flag(1072, Index::Enabled).value_or(true));  // the case writes no save file
    // The case's own file is run, not rewritten, and loaded again.
    EXPECT_EQ(testing::read_file(path), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "compare_data.tmp"));
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, path);
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);
    EXPECT_EQ(CASE_PARAMETERS.N_SSD_COMMANDS, 1);
}

TEST_F(AnalysisRun, ChangedCaseIsSavedAsTmpRunAndReloadedFromIt) {
    const std::string path = start_on_example();
    const std::string before = testing::read_file(path);
    // An edit of the case shows on its pages, which the save reads back.
    CASE_PARAMETERS.TEND = 900.0;
    HOOKS.SHOW_PARAMETERS();
    CASE_FLAGS.CASE_MODIFIED = true;
    analyze();
    wait_for_end();

    const std::string tmp = (folder / "compare_data.tmp").string();
    ASSERT_TRUE(std::filesystem::exists(tmp));
    // The run reads the copy; the main window names the user's file.
    EXPECT_EQ(DLG(101).get_text(1006), path);
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, tmp);
    EXPECT_TRUE(log_has("Analysing " + tmp));
    EXPECT_TRUE(log_has("- ok -"));
    EXPECT_TRUE(std::filesystem::exists(folder / "compare_data.res"));
    EXPECT_EQ(testing::read_file(path), before);
    // Reloaded from the saved copy: the change is there, and the case agrees with its file.
    EXPECT_DOUBLE_EQ(CASE_PARAMETERS.TEND, 900.0);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(AnalysisRun, ChangedCaseWithoutFileRunsAsVelkasporTmpInTheCurrentFolder) {
    start_on_example();
    std::filesystem::current_path(folder);
    DLG(101).set_text(1006, "");
    CASE_FLAGS.CASE_MODIFIED = true;
    analyze();
    wait_for_end();
    EXPECT_TRUE(std::filesystem::exists(folder / "Velkaspor.tmp"));
    EXPECT_EQ(CASE_FILE.CASE_FILE_PATH, "Velkaspor.tmp");
    EXPECT_EQ(DLG(101).get_text(1006), "Untitled");  // the case has no file of the user's yet
    EXPECT_TRUE(log_has("Analysing Velkaspor.tmp"));
    EXPECT_TRUE(log_has("- ok -"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Velkaspor.res"));
}

TEST_F(AnalysisRun, NothingToRunIsSaidAndNothingStarts) {
    start_on_example();
    const std::pair<const char*, const char*> cases[] = {
        {"", "No case file available - load or create one"},
        {"Untitled", "No data to analyze"},
    };
    for (const auto& [field, warning] : cases) {
        responder.boxes.clear();
        DLG(101).set_text(1006, field);
        CASE_FLAGS.CASE_MODIFIED = false;
        analyze();
        ASSERT_EQ(responder.boxes.size(), 1u) << field;
        EXPECT_EQ(responder.boxes[0].text, warning);
        EXPECT_FALSE(RUN_ACTIVE);
        EXPECT_FALSE(DLG(108).is_created());
    }
    EXPECT_EQ(log().find("Analysing"), std::string::npos);
}

TEST_F(AnalysisRun, BusyProgramIgnoresAnalyzeWithoutAWord) {
    start_on_example();
    auto& lib = BUSY_FLAGS.LIBRARIAN_OPEN;
    const std::pair<const char*, std::function<void(bool)>> blockers[] = {
        {"message box", [](bool on) { BUSY_FLAGS.MESSAGE_BOX_OPEN = on ? 1 : 0; }},
        {"case loading", [](bool on) { CASE_FLAGS.CASE_LOADING = on; }},
        {"run active", [](bool on) { RUN_ACTIVE = on; }},
        {"reactions librarian", [&lib](bool on) { lib[LIB_REACTIONS] = on; }},
        {"primary yields librarian", [&lib](bool on) { lib[LIB_PRIMARY_YIELDS] = on; }},
        {"isotope yields librarian", [&lib](bool on) { lib[LIB_ISOTOPE_YIELDS] = on; }},
        {"nuclear reactions librarian", [&lib](bool on) { lib[LIB_NUCLEAR_REACTIONS] = on; }},
        {"concentrations librarian", [&lib](bool on) { lib[LIB_CONCENTRATIONS] = on; }},
        // An error stop clears RUN_ACTIVE before the worker ends: a run started
        // then took over the poll, and the stopped run was never finished.
        {"last run finishing", [](bool on) { RUN_RECORDS.RUN_TIMER = on ? 99 : 0; }},
    };
    for (const auto& [name, set] : blockers) {
        set(true);
        analyze();
        set(false);
        EXPECT_TRUE(responder.boxes.empty()) << name;
        EXPECT_FALSE(DLG(108).is_created()) << name;
        EXPECT_EQ(RUN_RECORDS.RUN_TIMER, 0) << name;
    }
    EXPECT_EQ(log().find("Analysing"), std::string::npos);

    // The refreshable parameters feed no list of the run: it starts.
    lib[LIB_REFRESHABLES] = true;
    analyze();
    lib[LIB_REFRESHABLES] = false;
    wait_for_end();
    EXPECT_TRUE(log_has("- ok -"));
}

// Regression: in the gap after an error stop (RUN_ACTIVE already clear, the
// poll still pending) Exit and the restart went ahead under the ending run.
TEST_F(AnalysisRun, ExitAndRestartWaitForTheLastRunToFinish) {
    start_on_example();
    for (int command : {30001, 30027}) {
        RUN_RECORDS.RUN_TIMER = 99;
        responder.boxes.clear();
        click(DLG(101), command);
        RUN_RECORDS.RUN_TIMER = 0;
        ASSERT_EQ(responder.boxes.size(), 1u) << command;
        EXPECT_FALSE(WINDOW_STATE.QUIT_POSTED) << command;
        EXPECT_TRUE(LOG.is_open()) << command;
    }
}

TEST_F(AnalysisRun, StopEndsTheRunWithTheErrorSectionAndAnalyzeWorksAgain) {
    start_on_example();
    analyze();
    // The worker waits for the interface thread at its first message, so the
    // request is there before the integration's first stop test.
    click(DLG(108), 1114);
    EXPECT_TRUE(STOP_REQUESTED);
    wait_for_end();

    EXPECT_TRUE(RUN_ERROR);
    EXPECT_FALSE(RUN_ACTIVE);
    EXPECT_TRUE(STOP_REQUESTED);
    const auto report = file_lines("compare_data.res");
    auto at = std::find(report.begin(), report.end(), " VELKASPOR ERROR STOP:");
    ASSERT_NE(at, report.end());
    ASSERT_NE(at + 1, report.end());
    EXPECT_EQ(at[1], " Calculation stopped by user");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].title, "Velkaspor Error !");
    EXPECT_EQ(responder.boxes[0].text, "Velkaspor stopped after error - see Report");
    EXPECT_EQ(log_lines().back(), "- stopped with error(s) -");
    EXPECT_EQ(status_text(3), "Simulation stopped with error(s)");
    ASSERT_EQ(bridge.shown.size(), 1u);
    EXPECT_TRUE(bridge.shown[0].to_end);
    EXPECT_TRUE(bridge.shown[0].force);
    EXPECT_FALSE(DLG(108).is_created());
    EXPECT_TRUE(CASE_FLAGS.CASE_PRESENT);

    analyze();
    wait_for_end();
    EXPECT_EQ(log_lines().back(), "- ok -");
    EXPECT_FALSE(STOP_REQUESTED);
}

TEST_F(AnalysisRun, ReportThatCannotBeCreatedEndsInterruptedAndAnalyzeWorksAgain) {
    start_on_example();
    const auto report = folder / "compare_data.res";
    // The report is written under this name first: a folder there refuses
    // it. A write-protected old report is refused before that: the rename
    // that puts the new one in place would pass over its protection.
    const auto part = folder / "compare_data.res.part";
    // Fault guarded: the folder there was blamed on a read-only folder.
    const std::pair<bool, const char*> cases[] = {{true, "The old copy is probably read-only"},
                                                  {false, "A folder holds its temporary name compare_data.res.part"}};
    for (const auto& [old_copy, reason] : cases) {
        responder.boxes.clear();
        bridge.shown.clear();
        std::filesystem::remove(report);
        if (old_copy) {
            std::ofstream(report) << "old report\n";
            std::filesystem::permissions(report, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        }
        std::filesystem::create_directory(part);
        analyze();
        wait_for_end();

        ASSERT_EQ(responder.boxes.size(), 1u) << reason;
        EXPECT_EQ(responder.boxes[0].title, "Velkaspor Warning");
        EXPECT_EQ(responder.boxes[0].text, "Unable to create reportfile: " + report.string() + "\r" + reason);
        EXPECT_EQ(log_lines().back(), "- aborted -");
        EXPECT_EQ(status_text(3), "Simulation interrupted");
        EXPECT_FALSE(RUN_ACTIVE);
        // The file of the report's name, if any, is no report of this run:
        // it was shown as the report (and nothing under that title when
        // there was none).
        EXPECT_TRUE(bridge.shown.empty());
        EXPECT_FALSE(DLG(108).is_created());
        std::filesystem::remove(part);
        if (old_copy) std::filesystem::permissions(report, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
    analyze();
    wait_for_end();
    EXPECT_EQ(log_lines().back(), "- ok -");
}

TEST_F(AnalysisRun, SuccessOnTheGraphPageRedrawsTheGraph) {
    start_on_example();
    int redraws = 0;
    HOOKS.TIMERPROCG = [&redraws] { ++redraws; };
    choose(DLG(101), 1011, 8);
    ASSERT_EQ(WINDOW_STATE.SELECTED_TAB, 8);
    // Showing (and first painting) the page draws the graph; the run's own redraw is counted.
    process_events();
    fire_pending_timers();
    redraws = 0;
    analyze();
    wait_for_end();
    fire_pending_timers();
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(bridge.shown.size(), 1u);
    EXPECT_FALSE(bridge.shown[0].force);
    EXPECT_EQ(GRAPH_STATE.CURRENT_PLOT, 1);
}

TEST_F(AnalysisRun, ExitInTheBalanceWarningStartsNoRun) {
    const std::string path = write_case("unbalanced.vkc",
                                        "$Chemical reactions\r\nRE1:A=B;A=1.0\r\nRE2:A=B+C;A=1.0\r\n"
                                        "$Concentrations\r\nCON(A)=1.0\r\n"
                                        "$Integration\r\nTEND=1.0\r\n$End data\r\n");
    ASSERT_TRUE(start({path}));
    int asked = 0;
    HOOKS.BALANCE_HANDLER = [&asked](std::atomic<bool>& stop, bool) {
        ++asked;
        stop = true;
    };
    analyze();
    ASSERT_TRUE(CASE_FLAGS.BALANCE_FAILED);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(RUN_ACTIVE);
    EXPECT_FALSE(DLG(108).is_created());
    EXPECT_FALSE(log_has("Analysing " + path));
}

TEST_F(AnalysisRun, CaseThatLoadsWithErrorsIsNotRun) {
    const std::string path = start_on_example();
    std::ofstream(path, std::ios::binary) << "$Concentrations\r\nCON(A)=1.0\r\n$Nonsense\r\n$End data\r\n";
    analyze();
    EXPECT_FALSE(responder.boxes.empty());  // the reader tells what is wrong
    EXPECT_FALSE(RUN_ACTIVE);
    EXPECT_FALSE(DLG(108).is_created());
    EXPECT_FALSE(log_has("Analysing " + path));
}

}  // namespace
}  // namespace velkaspor
