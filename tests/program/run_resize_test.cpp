// Resizing and maximising the window and switching its pages without pause
// while a large case is analysed: the layout, the pages and their drawings
// must not read the case data that the run's reader is replacing. The program keeps running, and the run
// ends as the engine driver ends it on the same case.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>

#include <QWidget>

#include "../runs/run_waiting.h"
#include "casemodel/case_flags.h"
#include "program_fixture.h"
#include "runs/run_state.h"
#include "shell/shell_state.h"

namespace velkaspor::testing {
namespace {

// A generated mechanism: REACTIONS reactions between SPECIES species, with
// rate constants spread over six decades; not balanced, so UNBAL.
std::string generated_case(int reactions, int species) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(1, species);
    std::uniform_real_distribution<double> decade(3.0, 9.0);
    std::ostringstream c;
    c << "$Identification\n GENERATED MECHANISM\n\n$Chemical reactions\n";
    for (int i = 1; i <= reactions; ++i) {
        const int a = pick(random), b = pick(random), p = pick(random);
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.3E", std::pow(10.0, decade(random)));
        c << "RE" << i << ":S" << a << "+S" << b << "=S" << p << "+S" << (a % species + 1) << ";A=" << rate << "\n";
    }
    c << "\n$Concentrations\n";
    for (int s = 1; s <= species; s += 3) c << "CON(S" << s << ")=1.0E-4\n";
    c << "\n$Integration\nTEND=1.0E-3\nEPS=1.0E-5\n\n$Output control\nPRINTS=20\nSAVE\n\n"
         "$Miscellaneous\nUNBAL\n$End data\n";
    return c.str();
}

// The save file without its second line, which holds the time of the run.
std::vector<std::string> end_state(const std::filesystem::path& save) {
    std::vector<std::string> lines = lines_of(read_file(save));
    if (lines.size() > 1) lines.erase(lines.begin() + 1);
    return lines;
}

using RunResizeTest = ProgramFixture;

TEST_F(RunResizeTest, ResizingAndSwitchingPagesDuringARunLeaveTheProgramAndTheResultWhole) {
    const std::string text = generated_case(2500, 400);
    const std::string path = write_case("big.vkc", text);
    ASSERT_TRUE(start({path}));
    reset_run_records();
    ASSERT_TRUE(CASE_FLAGS.CASE_PRESENT);

    click(main_window(), 1013);  // Analyze
    ASSERT_TRUE(RUN_ACTIVE.load() || !WORKER_THREAD.ENDED);
    QWidget* window = main_window().window();
    const QSize sizes[] = {{1400, 900}, {900, 600}, {1600, 1000}, {820, 560}};
    // Pages whose refresh or drawing reads the case data: the reactions and
    // formula panes, the graph, the tables, the isotopes, the settings.
    const int pages[] = {TAB_REACTIONS,  TAB_GRAPHICS_OUTPUT, TAB_TABULAR,    TAB_EXCHANGE,     TAB_REFRESHABLES,
                         TAB_GRAPHICS_SETUP, TAB_ISOTOPES,    TAB_INTEGRATION, TAB_IDENTIFICATION, TAB_CONCENTRATIONS};
    int resizes = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((RUN_RECORDS.RUN_TIMER != 0 || !WORKER_THREAD.ENDED) && std::chrono::steady_clock::now() < deadline) {
        window->resize(sizes[resizes % 4]);
        if (resizes % 5 == 4) window->showMaximized();
        choose(main_window(), 1011, WINDOW_STATE.TAB_POSITIONS[static_cast<size_t>(pages[resizes % std::size(pages)])]);
        ++resizes;
        settle();  // the layout and drawing timers and the run's poll
    }
    wait_for_run_end();
    EXPECT_GT(resizes, 3) << "the run ended before the window was resized";
    EXPECT_TRUE(RUN_RESULT.load()) << log();

    // The page chosen last during the run is the one the program works on
    // once the run has ended (its switch was put off, not lost).
    settle();
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, main_window().get_int(1011).value_or(0));

    // After the run every page is shown and drawn from the case it left.
    window->resize(sizes[0]);
    for (int page : pages) show_page(page);
    settle();
    EXPECT_EQ(WINDOW_STATE.SELECTED_TAB, WINDOW_STATE.TAB_POSITIONS[TAB_CONCENTRATIONS]);

    // The engine driver on a copy of the same case, in a folder of its own.
    const std::filesystem::path alone = folder / "alone";
    std::filesystem::create_directories(alone);
    std::ofstream(alone / "big.vkc", std::ios::binary) << text;
    const std::string command = std::string(VELKASPOR_RUN) + " " + (alone / "big.vkc").string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(end_state(folder / "big.sav"), end_state(alone / "big.sav"));
}

}  // namespace
}  // namespace velkaspor::testing
