// Stop during an analysis: the run ends at its next step, and the files it
// was writing are put in place at once, as the engine driver puts them.
#include <filesystem>
#include <string>
#include <vector>

#include "../runs/run_waiting.h"
#include "program_fixture.h"
#include "runs/run_state.h"

namespace velkaspor::testing {
namespace {

constexpr int ANALYZE = 1013, PROGRESS = 108, STOP = 1114;

using RunStopTest = ProgramFixture;

// Fault guarded: after Stop the solver's messages stayed open as
// "message.ode.part" until the next run or Exit, while "message.ode" still
// held the run before.
TEST_F(RunStopTest, AStoppedRunsFilesAreInPlaceAtOnce) {
    const std::string path = write_case(
        "slow.vkc", "$Identification\n decay\n$Chemical reactions\nRE1:A=B;A=1.0E-2\n$Concentrations\n"
                    "CON(A)=1.0E-3\n$Integration\nTEND=1.0E4\nEPS=1.0E-10\n$Output control\nPRINTS=1000\n"
                    "MATHINFO\n$End data\n");
    const std::filesystem::path messages = folder / "message.ode";
    std::ofstream(messages) << "the run before\n";
    ASSERT_TRUE(start({path}));
    reset_run_records();
    // The box that tells of the stop waits for the user: the files are in
    // place while it shows, not only once it is answered.
    std::vector<std::string> parts_behind_the_box;
    responder.look_at_boxes = [&](const BoxRequest& box) {
        if (box.text.find("stopped") == std::string::npos) return;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".part") parts_behind_the_box.push_back(entry.path().string());
    };
    click(main_window(), ANALYZE);
    ASSERT_TRUE(RUN_ACTIVE.load() || !WORKER_THREAD.ENDED);
    // The worker waits for this thread at its first message: the stop comes
    // before its engine has run far.
    click(DLG(PROGRESS), STOP);
    wait_for_run_end();
    settle();
    ASSERT_TRUE(RUN_ERROR.load()) << log();
    EXPECT_NE(read_file(folder / "slow.res").find("Calculation stopped by user"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(messages.string() + ".part"));
    EXPECT_NE(read_file(messages), "the run before\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    EXPECT_TRUE(parts_behind_the_box.empty()) << parts_behind_the_box.front();
    EXPECT_FALSE(responder.boxes.empty());
}

}  // namespace
}  // namespace velkaspor::testing
