// After an analysis the report is on the Text Output page.
#include <chrono>
#include <thread>

#include "casemodel/case_flags.h"
#include "engine/ui_services.h"
#include "platform/timers.h"
#include "runs/install.h"
#include "runs/run_state.h"
#include "../runs/run_waiting.h"
#include "text_viewer_fixture.h"

namespace velkaspor {
namespace {

using TextViewerAfterRun = testing::TextViewerFixture;

TEST_F(TextViewerAfterRun, TheReportOfASuccessfulRunIsShown) {
    install_runs();
    testing::reset_run_records();
    CASE_FLAGS = CaseFlags{};
    example("compare_data.csv");
    ASSERT_TRUE(start({example("compare_data.vkc")}));
    EXPECT_EQ(selected_tab(), 1);

    click(DLG(101), 1013);  // Analyze
    testing::wait_for_run_end();
    ASSERT_TRUE(WORKER_THREAD.ENDED);
    if (WORKER_THREAD.thread.joinable()) WORKER_THREAD.thread.join();

    const std::string report = (folder / "compare_data.res").string();
    EXPECT_EQ(selected_tab(), 6);
    EXPECT_EQ(page().get_text(REPORT_FILE_LABEL), report);
    EXPECT_EQ(position(), 1);
    const auto file = testing::lines_of(testing::read_file(report));
    ASSERT_GT(file.size(), 10u);
    EXPECT_EQ(RESULT_VIEW.RESULT_LINE_COUNT, static_cast<int>(file.size()));
    // The field starts with the report's first line that is not a blank first record.
    const std::string first = file[0].find_first_not_of(' ') == std::string::npos ? file[1] : file[0];
    EXPECT_EQ(shown().at(0), first.substr(0, first.find_last_not_of(' ') + 1));
    EXPECT_EQ(RESULT_VIEW.WATCHED_FILE, report);
}

}  // namespace
}  // namespace velkaspor
