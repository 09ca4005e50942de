#include "output/report_maxima.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "casedata/edit_format.h"
#include "output/report_fixture.h"
#include "support/run_case.h"

namespace velkaspor {
namespace {

using testing::fresh_case;
using testing::report_of;
using testing::set_lines;
using testing::set_species;
CaseParameters& P = CASE_PARAMETERS;
CaseArrays& A = CASE_ARRAYS;

using Lines = std::vector<std::string>;

TEST(MaxTri, ParabolaOrLargestSample) {
    const struct {
        const char* what;
        std::array<double, 3> x, y;
        double xmax, ymax;
    } cases[] = {
        // y = 5 - (x - 2)^2: vertex (2, 5) inside and above the samples.
        {"vertex", {1.0, 2.5, 3.0}, {4.0, 4.75, 4.0}, 2.0, 5.0},
        // y = x^2 opens upward: the largest sample.
        {"upward", {1.0, 2.0, 3.0}, {1.0, 4.0, 9.0}, 3.0, 9.0},
        // y = -(x - 10)^2: vertex outside the window.
        {"outside", {1.0, 2.0, 3.0}, {-81.0, -64.0, -49.0}, 3.0, -49.0},
        // A straight line: no gain.
        {"flat", {1.0, 2.0, 3.0}, {1.0, 1.0, 1.0}, 1.0, 1.0},
        // y = (x - 2)^2: the first of the equal largest samples.
        {"tie", {1.0, 2.0, 3.0}, {1.0, 0.0, 1.0}, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        clear_error();
        double xmax = -1.0, ymax = -1.0;
        MAXTRI(c.x, c.y, xmax, ymax);
        EXPECT_FALSE(error_pending()) << c.what;
        EXPECT_NEAR(xmax, c.xmax, 1e-12) << c.what;
        EXPECT_NEAR(ymax, c.ymax, 1e-12) << c.what;
    }
}

TEST(MaxTri, AbscissaeMustIncrease) {
    clear_error();
    double xmax = -1.0, ymax = -2.0;
    MAXTRI({1.0, 1.0, 2.0}, {1.0, 2.0, 1.0}, xmax, ymax);
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "UNEXPECTED ERROR IN SUBROUTINE MAXTRI");
    EXPECT_EQ(xmax, -1.0);
    EXPECT_EQ(ymax, -2.0);
}

// PLOT_STEP_VALUES(s, 0) = time, (s, j) = species j.
void set_plot_steps(const std::vector<double>& times,
                    const std::vector<std::vector<double>>& species) {
    P.N_STORED_POINTS = static_cast<int>(times.size()) - 1;
    P.MAXPLOTSTEPS = P.N_STORED_POINTS + 3;
    A.PLOT_STEP_VALUES.allocate(0, P.MAXPLOTSTEPS, 0, static_cast<int>(species.size()));
    for (size_t s = 0; s < times.size(); ++s) {
        A.PLOT_STEP_VALUES(static_cast<int>(s), 0) = times[s];
        for (size_t j = 0; j < species.size(); ++j)
            A.PLOT_STEP_VALUES(static_cast<int>(s), static_cast<int>(j) + 1) = species[j][s];
    }
}

const std::string HEADING = " ================= MAXIMUM CONCENTRATIONS ==================";

// Records keep the blanks of the name field up to column 1036.
Lines trimmed_records(const Lines& report) {
    Lines records;
    for (size_t i = 4; i < report.size(); ++i) {
        EXPECT_EQ(report[i].size(), 1036u) << i;
        records.push_back(rtrim(report[i]));
    }
    EXPECT_EQ(Lines(report.begin(), report.begin() + 4), (Lines{"", "", HEADING, ""}));
    return records;
}

TEST(MaximumConcentrations, WindowsAroundTheLargestStep) {
    fresh_case();
    const std::string long_name = "ABCDEFGHIJKLMNOPQRSTUVWX";
    set_species({"A", "B", "C", long_name});
    P.N_SPECIES = P.N_CHEM_SPECIES = 4;
    // A = 5 - (t - 2.2)^2 peaks inside; B falls from the start; C = t^2
    // grows to the end; the long name is constant (the earliest step wins).
    set_plot_steps({0.0, 1.0, 2.0, 3.0, 4.0}, {{0.16, 3.56, 4.96, 4.36, 1.76},
                                               {4.0, 3.0, 2.0, 1.0, 0.0},
                                               {0.0, 1.0, 4.0, 9.0, 16.0},
                                               {0.5, 0.5, 0.5, 0.5, 0.5}});
    P.N_MAXCON = 5;
    set_lines(A.MAXCON_LINES, {"A", "B", "ZZ", "C", long_name});
    const Lines expected = {
        " MAXIMUM FOR A                       = 5.0000E+00 AT TIME= 2.2000E+00 SECS",
        " MAXIMUM FOR B                       = 4.0000E+00 AT TIME= 0.0000E+00 SECS",
        // ZZ is no species: nothing for it.
        " MAXIMUM FOR C                       = 1.6000E+01 AT TIME= 4.0000E+00 SECS",
        " MAXIMUM FOR ABCDEFGHIJKLMNOPQRSTUVWX= 5.0000E-01 AT TIME= 0.0000E+00 SECS",
    };
    EXPECT_EQ(trimmed_records(report_of(MAXICONC)), expected);
    EXPECT_FALSE(error_pending());
}

TEST(MaximumConcentrations, FewerThanThreeStepsTakeTheSample) {
    fresh_case();
    set_species({"A"});
    P.N_SPECIES = 1;
    set_plot_steps({0.0, 1.0}, {{2.0, 7.0}});
    P.N_MAXCON = 1;
    set_lines(A.MAXCON_LINES, {"A"});
    EXPECT_EQ(
        trimmed_records(report_of(MAXICONC)),
        (Lines{" MAXIMUM FOR A                       = 7.0000E+00 AT TIME= 1.0000E+00 SECS"}));
}

TEST(MaximumConcentrations, RefinementFailureStopsTheSection) {
    fresh_case();
    set_species({"A", "B", "C"});
    P.N_SPECIES = 3;
    // Steps 1 and 2 share a time: B's window 0..2 cannot be refined.
    set_plot_steps(
        {0.0, 1.0, 1.0, 3.0, 4.0},
        {{0.0, 1.0, 4.0, 9.0, 16.0}, {1.0, 5.0, 2.0, 1.0, 0.0}, {1.0, 1.0, 1.0, 1.0, 1.0}});
    P.N_MAXCON = 3;
    set_lines(A.MAXCON_LINES, {"A", "B", "C"});
    const Lines records = trimmed_records(report_of(MAXICONC));
    EXPECT_EQ(RUN_STRINGS.RUN_ERROR_TEXT, "UNEXPECTED ERROR IN SUBROUTINE MAXTRI");
    EXPECT_EQ(
        records,
        (Lines{" MAXIMUM FOR A                       = 1.6000E+01 AT TIME= 4.0000E+00 SECS"}));
}

TEST(MaximumConcentrations, IntermediateOfAnIntegratedRun) {
    // A -> B -> C with k1 = 2, k2 = 1 1/s from A = 1: B = 2 (exp(-t) - exp(-2 t))
    // peaks at t = ln 2 = 0.693147 s with B = 0.5.
    testing::TempDir dir;
    testing::RecordingServices services;
    const auto run =
        testing::run_case_text(dir,
                               "$CHEMICAL\nRE1:A=B;A=2\nRE2:B=C;A=1\n$CONCENT\nCON(A)=1\n"
                               "$INTEGRA\nTEND=5\nEPS=1E-9\n$MISCELL\nMAXCON(B)\n$ENDDATA\n",
                               services);
    ASSERT_EQ(run.outcome, RunOutcome::Success) << RUN_STRINGS.RUN_ERROR_TEXT;
    ASSERT_GE(P.N_STORED_POINTS, 2);
    const Lines records = trimmed_records(report_of(MAXICONC));
    ASSERT_EQ(records.size(), 1u);
    const std::string& record = records[0];
    ASSERT_EQ(record.substr(0, 38), " MAXIMUM FOR B                       =");
    const auto value = edit::read_real(record.substr(38, 11));
    const auto time = edit::read_real(record.substr(58, 11));
    ASSERT_TRUE(value && time) << record;
    // The solver's steps here are about 0.06 s apart: the parabola through
    // three of them is good to about 1E-5 in value and a few 1E-3 s in time,
    // and it beats the best stored sample.
    double best = 0.0;
    for (int i = 0; i <= P.N_STORED_POINTS; ++i) best = std::max(best, A.PLOT_STEP_VALUES(i, 2));
    EXPECT_GT(*value, best);
    EXPECT_NEAR(*value, 0.5, 2e-5);
    EXPECT_NEAR(*time, std::log(2.0), 5e-3);
}

}  // namespace
}  // namespace velkaspor
