// The products of whole runs: save file, plot table, comparison.
#include <gtest/gtest.h>

#include <cmath>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

using testing::RecordingServices;
using testing::TempDir;

// A relative data-file name is found beside the case, whatever the current
// folder of the process.
TEST(RunProducts, DataFileBesideTheCase) {
    TempDir dir;
    testing::write_file(dir.file("decay.csv"), "time;A\n0.5;0.78\n1.0;0.60\n");
    RecordingServices services;
    auto run = testing::run_case_text(dir,
                                      "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=2\nEPS=1E-8\nHMAX=1E-3\n"
                                      "$GRAPHIC\nPE1:A\nDF1:\"decay.csv\"\nSSD(DF1,PE1)\n$ENDDATA\n",
                                      services);
    ASSERT_EQ(run.outcome, RunOutcome::Success) << RUN_STRINGS.RUN_ERROR_TEXT;
    // HMAX keeps the steps, and so the stored points, about 1 ms apart:
    // linear interpolation between them is exact to about 1e-7, so the sum
    // is that of the closed form A = exp(-t/2).
    const double d1 = std::exp(-0.25) - 0.78, d2 = std::exp(-0.5) - 0.60;
    EXPECT_NEAR(CASE_ARRAYS.SSD_RESULTS(1), d1 * d1 + d2 * d2, 1e-6);
}

}  // namespace
}  // namespace velkaspor
